/*
 * Prints the bank balances of one exercise, split into cash and investments, with totals at the
 * foot. The constructor prepares everything that does not depend on the year: the fields of
 * m_cdsRel, the query, the columns, the heads and the sums. imprimir() then turns m_exercicio into
 * the closing date and runs the statement, so the year and the connection must be set before it is
 * called.
 */
#include "statements/Quadro03.h"

#include "statements/RelatorioDemonstrativo.h"

#include <QDate>

namespace RD = RelatorioDemonstrativo;

// Two branches give the same columns, each filling one balance and leaving the other zero, and the
// outer select adds them per account and source. An account with 100.00 in cash and 250.00 in 3114
// under one source gives one row: 100.00, 250.00 and a SALDO of 350.00. UNION ALL matters because
// a plain UNION would merge two details with equal values and lose one balance. GROUP BY goes by
// position, so the first five columns must remain the keys.
const QString Quadro03::kSql =
    QStringLiteral("WITH RECURSIVE TABELA AS ( SELECT A.BANCO, COALESCE(A.AGENCIA, '00000') AS AGENCIA,        "
                   " COALESCE(A.CONTAC, A.CONTA) AS CONTA, A.RECUR AS DENOMINACAO,         DD.FONINDUSO || '.' ||"
                   " DD.FONGRUPO || '.' || DD.FONCODIGO AS FONTE,         CAST((SELECT (SUM(B.CREDI) - SUM(B.DEBIT))   "
                   "      FROM ORDCAI B         WHERE B.CONTA = DD.CONTA           AND B.CONTAD = DD.CONTAD          "
                   " AND B.DTLAN <= :DATA) AS NUMERIC(18,2)) AS DISPONIVEL,        CAST(0 AS NUMERIC(18,2)) AS"
                   " APLICACAO FROM DESCON_DETALHE DD INNER JOIN DESCON A ON A.CONTA = DD.CONTA WHERE"
                   " SUBSTRING(DD.BALCO_BRUX FROM 1 FOR 4) NOT IN ('3114', '3111')  UNION ALL SELECT A.BANCO,"
                   " COALESCE(A.AGENCIA, '00000') AS AGENCIA,         COALESCE(A.CONTAC, A.CONTA) AS CONTA, A.RECUR AS"
                   " DENOMINACAO,         DD.FONINDUSO || '.' || DD.FONGRUPO || '.' || DD.FONCODIGO AS FONTE,        "
                   " CAST(0 AS NUMERIC(18,2)) AS DISPONIVEL,         CAST((SELECT (SUM(B.CREDI) - SUM(B.DEBIT))        "
                   " FROM ORDCAI B         WHERE B.CONTA = DD.CONTA           AND B.CONTAD = DD.CONTAD           AND"
                   " B.DTLAN <= :DATA) AS NUMERIC(18,2)) AS APLICACAO FROM DESCON_DETALHE DD INNER JOIN DESCON A ON"
                   " A.CONTA = DD.CONTA WHERE SUBSTRING(DD.BALCO_BRUX FROM 1 FOR 4) = '3114' ) SELECT BANCO, AGENCIA,"
                   " CONTA, DENOMINACAO, FONTE,        SUM(DISPONIVEL) AS DISPONIVEL, SUM(APLICACAO) AS APLICACAO,     "
                   "   SUM(DISPONIVEL) + SUM(APLICACAO) AS SALDO FROM TABELA GROUP BY 1,2,3,4,5 ");

Quadro03::Quadro03()
    : ModeloDemonstrativo(QStringLiteral("RelQuadro03"),
                          {QStringLiteral("QUADRO 03"), QStringLiteral("Demonstrativo Analítico das Contas Bancárias")},
                          QPageSize::A4, QPageLayout::Portrait)
{
    m_cdsRel.addField(QStringLiteral("BANCO"), FieldType::String, 3, true);
    m_cdsRel.addField(QStringLiteral("AGENCIA"), FieldType::String, 6);
    m_cdsRel.addField(QStringLiteral("CONTA"), FieldType::String, 16);
    m_cdsRel.addField(QStringLiteral("DENOMINACAO"), FieldType::String, 16);
    m_cdsRel.addField(QStringLiteral("DISPONIVEL"), FieldType::FmtBcd, 2, false, 15);
    m_cdsRel.addField(QStringLiteral("APLICACAO"), FieldType::FmtBcd, 2, false, 15);
    m_cdsRel.addField(QStringLiteral("FONTE"), FieldType::String, 20);
    m_cdsRel.addField(QStringLiteral("SALDO"), FieldType::FmtBcd, 2, false, 18);
    m_sql = kSql;
    ReportSection& s = secao();
    linhas().m_zeros.insert(QStringLiteral("BANCO"), 3);
    // The widths add up to 180, and the summary labels below repeat the resulting positions by
    // hand. The first three columns take 14 + 30 + 26 = 70, which is where the DISPONIVEL sum
    // starts.
    s.columns = {
        RD::texto(QStringLiteral("BANCO"), 14, false), RD::texto(QStringLiteral("CONTA"), 30, false),
        RD::texto(QStringLiteral("FONTE"), 26, false), RD::valor(QStringLiteral("DISPONIVEL"), 30),
        RD::valor(QStringLiteral("APLICACAO"), 30),    RD::texto(QStringLiteral(""), 20, false),
        RD::valor(QStringLiteral("SALDO"), 30),
    };
    // After the name come row, column, columns spanned and rows spanned. The heads take three
    // rows: cab4 and cab5 cover columns 3 and 4 in rows 0 and 1, above cab6 and cab7 in row 2,
    // while the other heads span all three rows.
    s.heads.push_back({QStringLiteral("cab1"), 0, 0, 1, 3, QStringLiteral("Banco")});
    s.heads.push_back({QStringLiteral("cab2"), 0, 1, 1, 3, QStringLiteral("Conta Corrente")});
    s.heads.push_back({QStringLiteral("cab3"), 0, 2, 1, 3, QStringLiteral("Fonte")});
    s.heads.push_back({QStringLiteral("cab4"), 0, 3, 2, 1, QStringLiteral("Saldo R$")});
    s.heads.push_back({QStringLiteral("cab5"), 1, 3, 2, 1, QStringLiteral("Em Conta Corrente")});
    s.heads.push_back({QStringLiteral("cab6"), 2, 3, 1, 1, QStringLiteral("Conta-Corrente")});
    s.heads.push_back({QStringLiteral("cab7"), 2, 4, 1, 1, QStringLiteral("Aplicação Financeira")});
    s.heads.push_back({QStringLiteral("cab8"), 0, 5, 1, 3, QStringLiteral("Ajustes")});
    s.heads.push_back({QStringLiteral("cab9"), 0, 6, 1, 3, QStringLiteral("Conciliado")});
    s.summary.height = 5;
    s.summary.addLabel(QStringLiteral("ppSoma"), QRectF(0, 0.5, 70, 4), QStringLiteral("SOMA"), RD::fonte(7, true));
    RD::rotuloSoma(s.summary, QStringLiteral("ppSomaDisponivel"), QRectF(70, 0.5, 30, 4), m_cdsRel,
                   QStringLiteral("DISPONIVEL"));
    RD::rotuloSoma(s.summary, QStringLiteral("ppSomaAplicacao"), QRectF(100, 0.5, 30, 4), m_cdsRel,
                   QStringLiteral("APLICACAO"));
    // Starts at 150, not 130, to step over the 20 wide column between APLICACAO and SALDO.
    RD::rotuloSoma(s.summary, QStringLiteral("ppSomaSaldo"), QRectF(150, 0.5, 30, 4), m_cdsRel,
                   QStringLiteral("SALDO"));
}

void Quadro03::imprimir()
{
    // An exercise of "2016" gives 31 December 2016, used for both :DATA placeholders. Text that is
    // not a number turns into year 0, for which QDate has no valid date.
    executa({QDate(m_exercicio.trimmed().toInt(), 12, 31)}, {QStringLiteral("DATA")});
}
