/*
 * Sets up a one-section landscape inventory of movable goods taken from commitment items. The
 * constructor fills the base class's dataset, statement and section, and imprimir only starts the
 * base class's run, so layout and SQL must agree by field name.
 */
#include "statements/Modelo06.h"

#include "statements/RelatorioDemonstrativo.h"

namespace RD = RelatorioDemonstrativo;

const QString Modelo06::kSql = QStringLiteral("SELECT A.NEMPG || ' - ' || D.ITEM AS ITEM, \r\n"
                                              "       D.DESCR AS ESPECIFICACAO,\r\n"
                                              "       D.QTD AS QUANTIDADE,     \r\n"
                                              "       '' AS TOMBO,\r\n"
                                              "       '' AS LOCALIZACAO,\r\n"
                                              "       D.VLUNIT AS VALORUNITARIO,\r\n"
                                              "       D.VLTOTAL AS VALORTOTAL\r\n"
                                              "FROM DESPES A\r\n"
                                              "INNER JOIN DESPESITEM D ON D.PKEMP = A.PKEMP \r\n"
                                              "INNER JOIN TABCATEC B ON B.CATEC = A.CATEC \r\n"
                                              "WHERE B.CATEC LIKE '4.4.90.52%'\r\n"
                                              "ORDER BY 1, 2");

Modelo06::Modelo06()
    : ModeloDemonstrativo(QStringLiteral("relatorio"), {QStringLiteral("MODELO 06 - INVETÁRIO ANUAL DE BENS MÓVEIS")},
                          QPageSize::Letter, QPageLayout::Landscape)
{
    // These fields also show through m_cdsAnexo16, which is a reference to this same dataset.
    m_cdsRel.addField(QStringLiteral("ITEM"), FieldType::String, 25, true);
    m_cdsRel.addField(QStringLiteral("ESPECIFICACAO"), FieldType::String, 1024);
    m_cdsRel.addField(QStringLiteral("QUANTIDADE"), FieldType::Float);
    m_cdsRel.addField(QStringLiteral("TOMBO"), FieldType::FixedChar, 1, true);
    m_cdsRel.addField(QStringLiteral("LOCALIZACAO"), FieldType::FixedChar, 1, true);
    m_cdsRel.addField(QStringLiteral("VALORUNITARIO"), FieldType::Float);
    m_cdsRel.addField(QStringLiteral("VALORTOTAL"), FieldType::Float);
    m_sql = kSql;
    ReportSection& s = secao();
    // The widths add up to 262 of the 279 mm of a landscape Letter page.
    s.columns = {
        RD::texto(QStringLiteral("ITEM"), 25, false), RD::texto(QStringLiteral("ESPECIFICACAO"), 99),
        RD::valor(QStringLiteral("QUANTIDADE"), 22),  RD::texto(QStringLiteral(""), 25, false),
        RD::texto(QStringLiteral(""), 35, false),     RD::valor(QStringLiteral("VALORUNITARIO"), 28),
        RD::valor(QStringLiteral("VALORTOTAL"), 28),
    };
    // Heads are tied to columns by index (the third value, 0 to 6), not by field name, so moving a
    // column means moving its head.
    s.heads.push_back({QStringLiteral("cab1"), 0, 0, 1, 1, QStringLiteral("ITEM")});
    s.heads.push_back({QStringLiteral("cab2"), 0, 1, 1, 1, QStringLiteral("ESPECIFICAÇÃO")});
    s.heads.push_back({QStringLiteral("cab3"), 0, 2, 1, 1, QStringLiteral("QUANTIDADE")});
    s.heads.push_back({QStringLiteral("cab4"), 0, 3, 1, 1, QStringLiteral("TOMBO")});
    s.heads.push_back({QStringLiteral("cab5"), 0, 4, 1, 1, QStringLiteral("LOCALIZAÇÃO")});
    s.heads.push_back({QStringLiteral("cab6"), 0, 5, 1, 1, QStringLiteral("VALOR UNITÁRIO")});
    s.heads.push_back({QStringLiteral("cab7"), 0, 6, 1, 1, QStringLiteral("VALOR TOTAL")});
}

void Modelo06::imprimir()
{
    executa();
}
