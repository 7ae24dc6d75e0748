#pragma once

#include "annexes/engine/CatalogoAnexo.h"
#include "annexes/engine/EdicaoDeTabela.h"
#include "annexes/engine/VarianteAnexo.h"

#include <QStringList>

struct EdicaoRgf4;

// The lines of RGF annex 4 (credit operations) for an exercise of 2019 to 2022: the operations
// realised, the verification of the limits against the net current revenue and the other
// operations of the consolidated debt, with the ledger condition of each computed line and the sum
// lists. 2019 numbers the verification without the adjusted revenue; 2022 adds line 32 and reads
// the credit operations by the revenue codes of that exercise, those of state "RS" apart. Other
// years have no line.
//
// A "SQL" line's rule gives SALDO_NO_QUADRIMESTRE, the credit balance of the period's months without
// opening and closing entries, and SALDO_ATE_QUADRIMESTRE, from January up to the period's last month
// without the closing entries, of every entry whatever its entity.
class MontaAnexoRgf4 : public CatalogoAnexo
{
public:
    static const QString kOperacoesCredito; // "OPERACOES_CREDITO"
    static const QString kApuracao;         // "APURACAO"
    static const QString kOutrasOperacoes;  // "OUTRAS_OPERACOES"

    // A line's ledger condition: accounts (BALCO prefixes), optionally restricted to revenue codes
    // (CODRE prefixes), optionally widened by further accounts.
    struct Condicao
    {
        QStringList contas;
        QStringList receitas;
        QStringList outrasContas;
        bool vazia() const { return contas.isEmpty(); }
    };

    // quadrimestre the period number (period 3 widens line 6); mesIni and mesFim its first and last
    // month, two digits. Empty months give no rule.
    MontaAnexoRgf4(const ContextoCatalogo& contexto, int quadrimestre, const QString& mesIni, const QString& mesFim);

    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;
    // The rule of a "SQL" line (whatever `tipo`). Nothing for any other line, or without the period's
    // months.
    std::optional<regras::Regra> regraDoTipo(int codigo, int tipo) const override;

    // The condition of a "SQL" line of the year's variant; empty for any other line.
    Condicao condicao(int codigo) const;
    // The edition of a year; null when there is none (before 2019 and after 2022).
    static const EdicaoRgf4* edicao(const VarianteAnexo& variante);
    // The limit lines of the year's edition, in the year's numbering, each with the share of the net
    // current revenue it states (16 is 16 %), in the table's order; empty without an edition.
    static QVector<QPair<int, double>> limites(const VarianteAnexo& variante);
    // The changes of the editions' condition tables that do not fit the table they change; empty for
    // sound tables.
    static QStringList problemasDasEdicoes();

private:
    const EdicaoRgf4* edicao() const;

    int m_quadrimestre;
    QString m_mesIni;
    QString m_mesFim;
};

// One edition of the annex: its assessment lines, the lines of the other operations and their sum,
// and the accounts of each line.
struct EdicaoRgf4
{
    bool numeracao2019 = false; // the assessment without the adjusted revenue; lines after 18 two codes earlier
    int primeiraOutras = 27;    // the first line of the other operations
    bool linha32 = false;       // the other social contributions
    const char* somaOutras = "";
    // The conditions of the lines by their code in the numbering of 2020: the national chart's, and
    // the one the clients of RS keep.
    const EdicaoDeTabela<MontaAnexoRgf4::Condicao>* condicoes = nullptr;
    const EdicaoDeTabela<MontaAnexoRgf4::Condicao>* condicoesRs = nullptr;
    // The limits the Senate's resolutions and the fiscal-responsibility law set, in per cent of the
    // net current revenue, by the line's code in the numbering of 2020.
    const EdicaoDeTabela<double>* limites = nullptr;
    // What the internal loans' line 6 takes besides its own in the last period of the exercise.
    const QStringList* aroNoUltimoPeriodo = nullptr;
};
