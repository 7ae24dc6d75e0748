/*
 * Sets up a one-section A4 portrait list of bank accounts: the constructor gives the base class
 * its fields, statement and columns, and imprimir starts the base class's run.
 */
#include "statements/Modelo05_012_2016.h"

#include "statements/RelatorioDemonstrativo.h"

namespace RD = RelatorioDemonstrativo;

// Grouping by bank, agency and account gives one row per account, with its sources joined by LIST:
// two sources X and Y become "X, Y", each named once however many detail rows repeat it. The cast
// to 1024 matches the FINALIDADE field.
const QString Modelo05_012_2016::kSql =
    QStringLiteral("SELECT DISTINCT B.BANCO, B.AGENCIA, A.CONTA, CAST(LIST(DISTINCT C.FONCODIGODESC,', ') AS"
                   " VARCHAR(1024)) AS FINALIDADE\r\n"
                   "FROM DESCON_DETALHE A\r\n"
                   "INNER JOIN DESCON B ON B.CONTA = A.CONTA\r\n"
                   "INNER JOIN FONCODIGO C ON C.FONCODIGO = A.FONCODIGO\r\n"
                   "GROUP BY 1,2,3");

Modelo05_012_2016::Modelo05_012_2016()
    : ModeloDemonstrativo(QStringLiteral("Rel"), {QStringLiteral("MODELO 05 - RELAÇÃO DAS CONTAS BANCÁRIAS")},
                          QPageSize::A4, QPageLayout::Portrait)
{
    m_cdsRel.addField(QStringLiteral("BANCO"), FieldType::String, 3, true);
    m_cdsRel.addField(QStringLiteral("AGENCIA"), FieldType::String, 6);
    m_cdsRel.addField(QStringLiteral("CONTA"), FieldType::String, 12, true);
    m_cdsRel.addField(QStringLiteral("FINALIDADE"), FieldType::String, 1024);
    m_sql = kSql;
    ReportSection& s = secao();
    // The widths add up to 197 of A4's 210 mm, so widening one column means narrowing another.
    s.columns = {
        RD::texto(QStringLiteral("BANCO"), 20, false),
        RD::texto(QStringLiteral("AGENCIA"), 25, false),
        RD::texto(QStringLiteral("CONTA"), 35, false),
        RD::texto(QStringLiteral("FINALIDADE"), 117),
    };
    s.heads.push_back({QStringLiteral("cab1"), 0, 0, 1, 1, QStringLiteral("Banco")});
    s.heads.push_back({QStringLiteral("cab2"), 0, 1, 1, 1, QStringLiteral("Agência")});
    s.heads.push_back({QStringLiteral("cab3"), 0, 2, 1, 1, QStringLiteral("Conta")});
    s.heads.push_back({QStringLiteral("cab4"), 0, 3, 1, 1, QStringLiteral("Finalidade")});
}

void Modelo05_012_2016::imprimir()
{
    executa();
}
