#pragma once

#include "annexes/engine/Regra.h"

#include <QMap>
#include <QString>
#include <QVariant>

// A ledger entry as the rules of the ledger lines read it: on an account of the court's chart, of an
// entity there is that is no pension scheme (kind 1), unless a column is set otherwise with `com`; a
// column not set is null.
struct LancamentoNaRegra
{
    QMap<regras::Coluna, QVariant> colunas;

    LancamentoNaRegra(const QString& conta, int mes, int evento = 10)
    {
        using regras::Coluna;
        colunas = {{Coluna::ContaRazao, conta}, {Coluna::ContaNoPlanoRazao, conta},
                   {Coluna::EntidadeRazao, 1},  {Coluna::TipoEntidadeRazao, 1},
                   {Coluna::MesRazao, mes},     {Coluna::EventoRazao, evento}};
    }

    LancamentoNaRegra& com(regras::Coluna coluna, const QVariant& valor)
    {
        colunas[coluna] = valor;
        return *this;
    }

    // How the entry counts in the value `nome` of `regra`: +1 for each term of a credit balance that
    // admits it, -1 for each of a debit balance; 0 where none does, or the rule has no such value.
    int em(const regras::Regra& regra, const QString& nome) const
    {
        int vezes = 0;
        for (const regras::ValorRegra& v : regra.valores)
            if (v.nome == nome)
                for (const regras::Parcela& p : v.parcelas)
                    if (p.condicao.avalia([this](regras::Coluna c) { return colunas.value(c); }).value_or(false))
                        vezes += p.sinal;
        return vezes;
    }
};
