/*
 * Lists additional credits and the annulments that fund them, by decree, with the nature of the
 * credit and the origin of the money. The statement does the classifying and ordering; the
 * constructor maps its result onto the inherited dataset and a portrait table, and imprimir runs
 * it as it stands.
 */
#include "statements/Modelo22_012_2016.h"

#include "statements/RelatorioDemonstrativo.h"

namespace RD = RelatorioDemonstrativo;

// The first half takes the positive entries of origins 1 to 4, the second only the negative
// entries of origin 1. Keeping them apart with UNION ALL stops a credit of 500 and an annulment of
// -500 on the same FUNCIONAL from summing to 0. ORDER BY 1,7 DESC then sorts by decree and by
// falling value: 500, 300, -800. An allocation above 0 makes the credit Suplementar whatever its
// code; ES and EX count only when the allocation is 0. Both CASE blocks are repeated, so a change
// to one half belongs in the other.
const QString Modelo22_012_2016::kSql =
    QStringLiteral("SELECT A.DECRETONUM AS DECRETO, A.LEI, A.DATAPUB,\r\n"
                   "        X.CODLO||' - '||X.CFPRO AS FUNCIONAL,\r\n"
                   "        CASE WHEN ((X.dotac > 0) OR (X.dotac = 0 AND X.credito NOT IN ('ES','EX'))) THEN"
                   " 'Suplementar'\r\n"
                   "            WHEN (X.dotac = 0 AND X.credito IN ('ES')) THEN 'Especial'\r\n"
                   "            WHEN (X.dotac = 0 AND X.credito IN ('EX')) THEN 'Extraordinário'\r\n"
                   "            ELSE ''\r\n"
                   "        END AS NATUREZA,\r\n"
                   "        CASE WHEN Z.IE = '1' THEN 'Anulação Total ou Parcial'\r\n"
                   "            WHEN Z.IE = '2' THEN 'Excesso de Arrecadação'\r\n"
                   "            WHEN Z.IE = '3' THEN 'Superávit Financeiro'\r\n"
                   "            WHEN Z.IE = '4' THEN 'Operação de Crédito'\r\n"
                   "            ELSE ''\r\n"
                   "        END AS ORIGEM,\r\n"
                   "            SUM(Z.VALOR) AS VALOR\r\n"
                   "FROM DESALD Z\r\n"
                   "INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO\r\n"
                   "INNER JOIN DESDIS X ON X.ficha = Z.ficha \r\n"
                   "WHERE\r\n"
                   "(Z.IE >= 1 AND Z.IE < 5)\r\n"
                   "AND Z.VALOR > 0\r\n"
                   "GROUP BY 1,2,3,4,5,6\r\n"
                   "\r\n"
                   "UNION ALL\r\n"
                   "\r\n"
                   "SELECT A.DECRETONUM AS DECRETO, A.LEI, A.DATAPUB,\r\n"
                   "        X.CODLO||' - '||X.CFPRO AS FUNCIONAL,\r\n"
                   "        CASE WHEN ((X.dotac > 0) OR (X.dotac = 0 AND X.credito NOT IN ('ES','EX'))) THEN"
                   " 'Suplementar'\r\n"
                   "            WHEN (X.dotac = 0 AND X.credito IN ('ES')) THEN 'Especial'\r\n"
                   "            WHEN (X.dotac = 0 AND X.credito IN ('EX')) THEN 'Extraordinário'\r\n"
                   "            ELSE ''\r\n"
                   "        END AS NATUREZA,\r\n"
                   "        CASE WHEN Z.IE = '1' THEN 'Anulação Total ou Parcial'\r\n"
                   "            WHEN Z.IE = '2' THEN 'Excesso de Arrecadação'\r\n"
                   "            WHEN Z.IE = '3' THEN 'Superávit Financeiro'\r\n"
                   "            WHEN Z.IE = '4' THEN 'Operação de Crédito'\r\n"
                   "            ELSE ''\r\n"
                   "        END AS ORIGEM,\r\n"
                   "            SUM(Z.VALOR) AS VALOR\r\n"
                   "FROM DESALD Z\r\n"
                   "INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO\r\n"
                   "INNER JOIN DESDIS X ON X.ficha = Z.ficha \r\n"
                   "WHERE\r\n"
                   "(Z.IE = 1)\r\n"
                   "AND Z.VALOR < 0\r\n"
                   "GROUP BY 1,2,3,4,5,6\r\n"
                   "ORDER BY 1,7 DESC");

Modelo22_012_2016::Modelo22_012_2016()
    : ModeloDemonstrativo(QStringLiteral("Rel"), {QStringLiteral("MODELO 22 - DEMONSTRATIVO DE CRÉDITOS ADICIONAIS")},
                          QPageSize::A4, QPageLayout::Portrait)
{
    // This holds DECRETONUM under an alias, not the DECRETO key that joins DESALD to CADDECRETO.
    m_cdsRel.addField(QStringLiteral("DECRETO"), FieldType::Int32, 0, true);
    m_cdsRel.addField(QStringLiteral("LEI"), FieldType::Int32);
    m_cdsRel.addField(QStringLiteral("DATAPUB"), FieldType::Date);
    // FUNCIONAL is one of the grouping columns, so several fichas with the same CODLO and CFPRO
    // merge into one line when decree, nature and origin also agree.
    m_cdsRel.addField(QStringLiteral("FUNCIONAL"), FieldType::String, 32);
    // Fourteen is the length of Extraordinário, the longest nature the statement yields.
    m_cdsRel.addField(QStringLiteral("NATUREZA"), FieldType::FixedChar, 14, true);
    // Twenty-five is the length of Anulação Total ou Parcial, the longest origin; a longer text in
    // the CASE needs a wider field.
    m_cdsRel.addField(QStringLiteral("ORIGEM"), FieldType::FixedChar, 25, true);
    m_cdsRel.addField(QStringLiteral("VALOR"), FieldType::Float);
    m_sql = kSql;
    ReportSection& s = secao();
    // The printed order differs from the SELECT: the law stands ahead of the decree, though the
    // rows are sorted by decree. Fields are found by name, so only the headings below depend on
    // this order.
    s.columns = {
        RD::texto(QStringLiteral("LEI"), 20, false),     RD::texto(QStringLiteral("DECRETO"), 20, false),
        RD::texto(QStringLiteral("DATAPUB"), 22, false), RD::texto(QStringLiteral("NATUREZA"), 25, false),
        RD::texto(QStringLiteral("ORIGEM"), 35),         RD::texto(QStringLiteral("FUNCIONAL"), 45),
        RD::valor(QStringLiteral("VALOR"), 30),
    };
    s.heads.push_back({QStringLiteral("cab1"), 0, 0, 1, 1, QStringLiteral("Lei Autorizativa")});
    s.heads.push_back({QStringLiteral("cab2"), 0, 1, 1, 1, QStringLiteral("Decreto Executivo")});
    s.heads.push_back({QStringLiteral("cab3"), 0, 2, 1, 1, QStringLiteral("Data da Publicação")});
    s.heads.push_back({QStringLiteral("cab4"), 0, 3, 1, 1, QStringLiteral("Natureza do Crédito")});
    s.heads.push_back({QStringLiteral("cab5"), 0, 4, 1, 1, QStringLiteral("Origem do Recurso")});
    s.heads.push_back({QStringLiteral("cab6"), 0, 5, 1, 1, QStringLiteral("Dotação Suplementada")});
    s.heads.push_back({QStringLiteral("cab7"), 0, 6, 1, 1, QStringLiteral("Valor")});
}

void Modelo22_012_2016::imprimir()
{
    // The statement has no parameters, so both lists stay empty, and no period limits the rows:
    // each matching entry of the connected database is printed.
    executa();
}
