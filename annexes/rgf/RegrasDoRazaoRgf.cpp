/*
 * Builds the conditions and signed balance parts that the ledger lines of the fiscal-management
 * annexes are made of, without reading an entry itself. The small functions each return one piece,
 * and saldos joins them with the caller's conditions into a rule of four values.
 */
#include "annexes/rgf/RegrasDoRazaoRgf.h"

using regras::Coluna;
using regras::Condicao;
using regras::Origem;
using regras::Parcela;
using regras::Regra;

namespace razaoRgf {

Parcela saldo(Origem origem, Saldo saldo, const Condicao& condicao)
{
    return {origem, condicao, saldo == Saldo::Credor ? 1 : -1, {}};
}

Condicao abertura()
{
    return Condicao::menor(Coluna::EventoRazao, 4);
}

Condicao semEventos(const QStringList& eventos)
{
    return Condicao::nao(Condicao::em(Coluna::EventoRazao, eventos));
}

Condicao ateOMes(int mes)
{
    // A strict comparison with the next month: for 12 it asks for a month below 13.
    return Condicao::menor(Coluna::MesRazao, mes + 1);
}

Condicao entreMeses(int primeiro, int ultimo)
{
    return Condicao::e({Condicao::nao(Condicao::menor(Coluna::MesRazao, primeiro)), ateOMes(ultimo)});
}

Condicao semPrevidencia()
{
    return Condicao::nao(Condicao::em(Coluna::TipoEntidadeRazao, {QStringLiteral("8")}));
}

Condicao contas(const QStringList& inclui, const QStringList& exclui)
{
    return Condicao::prefixos(Coluna::ContaRazao, inclui, exclui);
}

QString colunaQuadrimestre(int i)
{
    return QStringLiteral("SALDO_QUADRIMESTRE_%1").arg(i);
}

Regra saldos(Origem origem, Saldo direcao, const std::optional<Condicao>& aoAbrir, const QStringList& meses,
             const std::function<Condicao(int coluna)>& doPeriodo)
{
    Regra r;
    regras::ValorRegra anterior{QStringLiteral("SALDO_ANT"), {}};
    // Without an opening condition SALDO_ANT still enters the rule, with no parts.
    if (aoAbrir)
        anterior.parcelas << saldo(origem, direcao, Condicao::e({*aoAbrir, abertura()}));
    r.valores << anterior;
    for (int i = 1; i <= 3; ++i) {
        regras::ValorRegra v{colunaQuadrimestre(i), {}};
        // With two closing months, columns 1 and 2 get a part and column 3 stays empty; doPeriodo
        // is not called past the last closing month.
        if (i <= meses.size())
            v.parcelas << saldo(origem, direcao, Condicao::e({doPeriodo(i), ateOMes(meses.at(i - 1).toInt())}));
        r.valores << v;
    }
    return r;
}

} // namespace razaoRgf
