#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The ledger-balance statement of the fiscal-management annexes (debt, guarantees, credit
// operations): one row whose columns are balances of the court ledger CONDIA_JUV (alias P) over the
// accounts of one line, each column with its own condition on the entries. The accounts are those
// the conditions name (a line that names its accounts itself) or those of a treasury item of
// STN_SQL, which the conditions join by STN_SQL.BALCO, each mapped row counted once.
//
//   SaldosRazaoRgf s(SaldosRazaoRgf::Saldo::Credor);
//   s.soma("SALDO_ANT", "WHERE STN_SQL.BALCO = P.BALCO " + SaldosRazaoRgf::kAbertura)
//    .quadrimestres(meses, [](int) { return QStringLiteral("WHERE STN_SQL.BALCO = P.BALCO "); })
//    .itemStn("RGF02", 2);
//
// Each column is a correlated sum inside a common table expression that runs once (one-row source)
// or once per mapped account, each reading the line's entries again. The modules compute these
// lines through their rules; the statements remain the catalogues' written form of each line, which
// the rules are checked against.
//
// The text is built only from the program's own constants (account prefixes, months, item numbers);
// nothing a user typed reaches it.
class SaldosRazaoRgf
{
public:
    // Debit balance SUM(P.DEBIT) - SUM(P.CREDI) (assets, control accounts) or credit balance.
    enum class Saldo { Devedor, Credor };

    // The joins most lines take: the entry's unit must be an entity of TABEMPRESA (alias T).
    static const QString kJuncaoEntidade;
    // The same with the court's chart (alias C), for conditions on the account's attributes.
    static const QString kJuncaoPlanoEntidade;
    // The opening entries (kinds up to 3), whatever their date: the balance carried over.
    static const QString kAbertura;

    explicit SaldosRazaoRgf(Saldo saldo = Saldo::Devedor);

    // The joins after "FROM CONDIA_JUV P" (default kJuncaoEntidade; empty for none).
    SaldosRazaoRgf& juncoes(const QString& juncoes);
    // A column summed from the ledger: `condicao` follows the joins, "WHERE ..." and its "AND ...".
    SaldosRazaoRgf& soma(const QString& coluna, const QString& condicao);
    // The same with its own balance direction.
    SaldosRazaoRgf& soma(const QString& coluna, const QString& condicao, Saldo saldo);
    // A column that sums nothing: 0 (a period the annex does not reach).
    SaldosRazaoRgf& zero(const QString& coluna);
    // The columns SALDO_QUADRIMESTRE_1 .. _3: column i, while the period reaches it (i <= the number
    // of closing months), sums `condicao(i)` up to the closing month meses[i - 1]; the columns after
    // it are 0.
    SaldosRazaoRgf& quadrimestres(const QStringList& meses, const std::function<QString(int coluna)>& condicao);
    // A constant in place of the column's sum (a constant opening balance): an expression of the
    // program's own that reads no column.
    SaldosRazaoRgf& total(const QString& coluna, const QString& constante);
    // The accounts of a treasury item of STN_SQL for the exercise of CADCLI, rows typed in ('U') and
    // seeded ('S') alike, less those marked to be subtracted; the conditions join them by
    // STN_SQL.BALCO. Without it the line's conditions name the accounts, and the sums run once.
    SaldosRazaoRgf& itemStn(const QString& anexo, int item);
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
        QString condicao; // after the joins; empty for a column of 0
        Saldo saldo = Saldo::Devedor;
        QString total; // a constant in place of the sum
    };
    Coluna& coluna(const QString& nome);
    QString origemItem() const;

    Saldo m_saldo;
    QString m_juncoes;
    QString m_anexoStn;
    int m_itemStn = 0;
    QVector<Coluna> m_colunas;
};
