/*
 * Builds the text of one SQL statement that returns a single row of ledger balances; nothing is
 * executed here. The chained calls only record columns, joins and an optional treasury item, and
 * sql() turns them into text at the end. An inner table expression computes each column once per
 * source row, and the outer SELECT adds those rows up. Columns are known by name, so naming one
 * again changes it in place and keeps its position.
 */
#include "annexes/rgf/SaldosRazaoRgf.h"

// "P.UG + 0": the handful of entities would otherwise lead the join and intersect a third of the
// ledger's unit index with the accounts' entries, for every entity; the account index alone is the
// cheap path.
const QString SaldosRazaoRgf::kJuncaoEntidade = QStringLiteral(" INNER JOIN TABEMPRESA T ON T.EMPRESA = P.UG + 0 ");
const QString SaldosRazaoRgf::kJuncaoPlanoEntidade =
    QStringLiteral(" INNER JOIN CONPLA_JUV C ON C.BALCO = P.BALCO  INNER JOIN TABEMPRESA T ON T.EMPRESA = P.UG + 0 ");
const QString SaldosRazaoRgf::kAbertura = QStringLiteral(" AND P.IE <= '3'");

namespace {

// RDB$DATABASE has exactly one row in every database, so a line that names its accounts is summed
// once even where the client table holds more than one row.
const QString kUmaLinha = QStringLiteral(" FROM RDB$DATABASE ");

QString expressaoSaldo(SaldosRazaoRgf::Saldo saldo)
{
    // The two directions mirror each other: debits of 100 and credits of 30 give 70 as Devedor and
    // -70 as Credor.
    return saldo == SaldosRazaoRgf::Saldo::Devedor ? QStringLiteral("SUM(P.DEBIT) - SUM(P.CREDI)")
                                                   : QStringLiteral("SUM(P.CREDI) - SUM(P.DEBIT)");
}

} // namespace

SaldosRazaoRgf::SaldosRazaoRgf(Saldo saldo) : m_saldo(saldo), m_juncoes(kJuncaoEntidade) {}

SaldosRazaoRgf& SaldosRazaoRgf::juncoes(const QString& juncoes)
{
    // Applies to the whole statement, since sql() reads it last; columns declared earlier are
    // joined the same way.
    m_juncoes = juncoes;
    return *this;
}

SaldosRazaoRgf::Coluna& SaldosRazaoRgf::coluna(const QString& nome)
{
    for (Coluna& c : m_colunas)
        if (c.nome == nome)
            return c;
    // The reference returned lasts only until the next new column, as appending may move the
    // vector's elements.
    m_colunas.append({nome, {}, m_saldo, {}});
    return m_colunas.last();
}

SaldosRazaoRgf& SaldosRazaoRgf::soma(const QString& nome, const QString& condicao)
{
    return soma(nome, condicao, m_saldo);
}

SaldosRazaoRgf& SaldosRazaoRgf::soma(const QString& nome, const QString& condicao, Saldo saldo)
{
    Coluna& c = coluna(nome);
    c.condicao = condicao;
    c.saldo = saldo;
    return *this;
}

SaldosRazaoRgf& SaldosRazaoRgf::zero(const QString& nome)
{
    // Only the condition is cleared; a constant given by total() still replaces the 0 in the
    // result.
    coluna(nome).condicao.clear();
    return *this;
}

SaldosRazaoRgf& SaldosRazaoRgf::quadrimestres(const QStringList& meses,
                                              const std::function<QString(int coluna)>& condicao)
{
    // All three columns are declared whatever the period. With meses {"04", "08"}, column 1 sums
    // up to April, column 2 up to August and column 3 is 0. condicao(i) must already hold its
    // WHERE, because ateMes adds an AND.
    for (int i = 1; i <= 3; ++i) {
        if (i <= meses.size())
            soma(colunaQuadrimestre(i), condicao(i) + ateMes(meses.at(i - 1)));
        else
            zero(colunaQuadrimestre(i));
    }
    return *this;
}

SaldosRazaoRgf& SaldosRazaoRgf::total(const QString& nome, const QString& constante)
{
    coluna(nome).total = constante;
    return *this;
}

SaldosRazaoRgf& SaldosRazaoRgf::itemStn(const QString& anexo, int item)
{
    m_anexoStn = anexo;
    m_itemStn = item;
    return *this;
}

QString SaldosRazaoRgf::ateMes(const QString& mes)
{
    return QStringLiteral(" AND (EXTRACT(MONTH FROM P.DATAE) <= '%1')").arg(mes);
}

QString SaldosRazaoRgf::prefixos(const QString& campo, const QStringList& inclui, const QStringList& exclui)
{
    // The outer parentheses keep the exclusions applying to every prefix, as AND binds tighter
    // than OR. Prefixes 1 and 2 without 21 give ((x LIKE '1%') OR (x LIKE '2%')) AND (x NOT LIKE
    // '21%'). An empty inclui would leave "()", which is not valid SQL.
    QStringList testes;
    for (const QString& p : inclui)
        testes << QStringLiteral("(%1 LIKE '%2%')").arg(campo, p);
    QString texto = QLatin1Char('(') + testes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    for (const QString& p : exclui)
        texto += QStringLiteral(" AND (%1 NOT LIKE '%2%')").arg(campo, p);
    return texto;
}

QString SaldosRazaoRgf::colunaQuadrimestre(int i)
{
    return QStringLiteral("SALDO_QUADRIMESTRE_%1").arg(i);
}

QStringList SaldosRazaoRgf::colunas() const
{
    QStringList nomes;
    for (const Coluna& c : m_colunas)
        nomes << c.nome;
    return nomes;
}

// The item's rows of STN_SQL, after "WHERE".
QString SaldosRazaoRgf::origemItem() const
{
    return QStringLiteral("STN_SQL.ANEXO = '%1'  AND STN_SQL.EXERCICIO = (SELECT FIRST 1 CADCLI.MEXER FROM CADCLI)  "
                          "AND STN_SQL.ITEM = %2  AND STN_SQL.TIPO in ('U', 'S')  AND STN_SQL.SUBTRAIR IS NULL ")
        .arg(m_anexoStn)
        .arg(m_itemStn);
}

QString SaldosRazaoRgf::sql() const
{
    QStringList internas;
    QStringList externas;
    for (const Coluna& c : m_colunas) {
        const QString expressao = c.condicao.isEmpty()
                                      ? QStringLiteral("0")
                                      : QStringLiteral("COALESCE((SELECT CAST(COALESCE(") + expressaoSaldo(c.saldo) +
                                            QStringLiteral(", 0) AS NUMERIC(14,2))  FROM CONDIA_JUV P ") + m_juncoes +
                                            QLatin1Char(' ') + c.condicao + QStringLiteral(") ,0)");
        internas << expressao + QStringLiteral(" AS ") + c.nome;
        // The outer COALESCE matters when the item has no mapped rows: SUM over nothing is null,
        // and the column still comes out as 0.
        externas << (c.total.isEmpty() ? QStringLiteral("COALESCE(SUM(%1), 0)").arg(c.nome) : c.total) +
                        QStringLiteral(" AS ") + c.nome;
    }
    // Item 0 means that no item was set, so the one-row source is used. At least one column must
    // have been declared, or the SELECT lists would be empty.
    const QString origem = m_itemStn ? QStringLiteral(" FROM STN_SQL  WHERE ") + origemItem() : kUmaLinha;
    return QStringLiteral("WITH RECURSIVE CONTAS AS (  SELECT '' AS TIPO,  ") + internas.join(QStringLiteral(",  ")) +
           QLatin1Char(' ') + origem + QStringLiteral(") SELECT ") + externas.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM CONTAS ");
}
