#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The ledger-balance statement of the fiscal-management annexes (debt, guarantees, credit
// operations): one row whose columns are balances of the court ledger CONDIA_JUV (alias P) over the
// accounts of one line. Each column is a correlated sum inside a common table expression that runs
// over a source: once (a one-row source) for a line that names its accounts itself, or once per
// account of a treasury item of STN_SQL, whose accounts the condition joins by STN_SQL.BALCO. The
// outer select adds each column up over the source's rows, 0 when there is none.
//
//   SaldosRazaoRgf s(SaldosRazaoRgf::Saldo::Credor);
//   s.soma("SALDO_ANT", "WHERE STN_SQL.BALCO = P.BALCO " + SaldosRazaoRgf::kAbertura)
//    .quadrimestres(meses, [](int) { return QStringLiteral("WHERE STN_SQL.BALCO = P.BALCO "); })
//    .origem(SaldosRazaoRgf::origemItemStn("RGF02", 2));
//
// The text is built only from the program's own constants (account prefixes, months, item numbers);
// nothing a user typed reaches it.
class SaldosRazaoRgf
{
public:
    // Debit balance SUM(P.DEBIT) - SUM(P.CREDI) (assets, control accounts) or credit balance.
    enum class Saldo { Devedor, Credor };

    // The one-row source: each column is computed once.
    static const QString kUmaLinha;
    // The joins most lines take: the entry's unit must be an entity of TABEMPRESA (alias T).
    static const QString kJuncaoEntidade;
    // The same with the court's chart (alias C), for conditions on the account's attributes.
    static const QString kJuncaoPlanoEntidade;
    // The opening entries (kinds up to 3), whatever their date: the balance carried over.
    static const QString kAbertura;

    explicit SaldosRazaoRgf(Saldo saldo = Saldo::Devedor);

    // The joins after "FROM CONDIA_JUV P" (default kJuncaoEntidade; empty for none).
    SaldosRazaoRgf& juncoes(const QString& juncoes);
    // A column summed from the ledger: `condicao` follows the joins ("WHERE ..." and its "AND ...").
    SaldosRazaoRgf& soma(const QString& coluna, const QString& condicao);
    // The same with its own balance direction.
    SaldosRazaoRgf& soma(const QString& coluna, const QString& condicao, Saldo saldo);
    // A column with a constant value inside the expression ("0": a period the annex does not reach).
    SaldosRazaoRgf& constante(const QString& coluna, const QString& valor = QStringLiteral("0"));
    // The columns SALDO_QUADRIMESTRE_1 .. _3: column i, while the period reaches it (i <= the number
    // of closing months), sums `condicao(i)` up to the closing month meses[i - 1]; the columns after
    // it are the constant 0.
    SaldosRazaoRgf& quadrimestres(const QStringList& meses, const std::function<QString(int coluna)>& condicao);
    // The outer select's expression of a column in place of its sum (a constant opening balance).
    SaldosRazaoRgf& total(const QString& coluna, const QString& expressao);
    // The rows the expression runs over (default kUmaLinha), as "FROM ...".
    SaldosRazaoRgf& origem(const QString& origem);

    // The accounts of a treasury item of STN_SQL for the exercise of CADCLI, rows typed in ('U') and
    // seeded ('S') alike, less those marked to be subtracted.
    static QString origemItemStn(const QString& anexo, int item);
    // " AND (EXTRACT(MONTH FROM P.DATAE) <= 'mm')": the entries up to the end of month `mes`.
    static QString ateMes(const QString& mes);
    // "((campo LIKE 'a%') OR (campo LIKE 'b%')) AND (campo NOT LIKE 'x%') ...": an account (or a
    // code) beginning with one of the included prefixes and with none of the excluded ones.
    static QString prefixos(const QString& campo, const QStringList& inclui, const QStringList& exclui = {});
    // "SALDO_QUADRIMESTRE_i".
    static QString colunaQuadrimestre(int i);

    // The complete statement; the columns in the order they were declared.
    QString sql() const;
    QStringList colunas() const;

private:
    struct Coluna
    {
        QString nome;
        QString expressao; // inside the common table expression
        QString total;     // in the outer select
    };
    Coluna& coluna(const QString& nome);

    Saldo m_saldo;
    QString m_juncoes;
    QString m_origem;
    QVector<Coluna> m_colunas;
};
