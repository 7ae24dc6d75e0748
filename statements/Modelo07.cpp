/*
 * Sets up a one-section landscape inventory of real estate, valued by summing the movements of
 * each property. Most of the work is in the SQL, which turns movement codes and free descriptions
 * into the printed categories. The constructor then declares matching fields and lays out twelve
 * columns under a two-row head, and imprimir starts the base class's run.
 */
#include "statements/Modelo07.h"

#include "statements/RelatorioDemonstrativo.h"

namespace RD = RelatorioDemonstrativo;

// Gives one row per property and kind of movement, not one per property: an 'A' of 100000 with two
// 'R' of 20000 and 5000 gives two rows, 100000 and 25000. Grouping is on the finished CASE text,
// so different codes that fall under 'OUTROS' are summed together. HAVING drops a kind whose sum
// is zero or negative, while the property's other kinds stay. In TIPO the first matching word
// wins: "CASA EM TERRENO" is 'CASA'. A null description ends in 'URBANO' and 'OUTROS'. GROUP BY
// counts the eleven columns before VALOR, so a new one must be added there.
const QString Modelo07::kSql = QStringLiteral("SELECT\r\n"
                                              "P.CODIGO_PAT AS ORDEM,\r\n"
                                              "P.CHAPA_PAT AS SEQUENCIAL,\r\n"
                                              "P.NREGIS_PAT AS REGISTRO_CARTORIO,\r\n"
                                              "CASE \t\r\n"
                                              "\tWHEN M.TIPO_MOV = 'A' THEN 'ARQUISIÇÃO'\r\n"
                                              "\tWHEN M.TIPO_MOV = 'R' THEN 'REAVALIAÇÃO'\r\n"
                                              "\tWHEN M.TIPO_MOV = 'T' THEN 'TRANSFERÊNCIA'\r\n"
                                              "\tWHEN M.TIPO_MOV = 'B' THEN 'BAIXA'\r\n"
                                              "\tELSE 'OUTROS'\r\n"
                                              "END AS MOVIMENTACAO,\r\n"
                                              "P.CIDADE_PAT AS MUNICIPIO, \r\n"
                                              "R.DESCRICAO || ' - ' || P.NUMERO_RUA_PAT AS ENDERECO,\r\n"
                                              "CASE \t\r\n"
                                              "\tWHEN P.DISCR_PAT LIKE '%RURAL%' THEN 'RURAL'\r\n"
                                              "\tELSE 'URBANO'\r\n"
                                              "END AS AREA,\t\r\n"
                                              "'PRÓPRIO' AS PROPRIEDADE,\r\n"
                                              "'OCUPADO' AS USO,\r\n"
                                              "CASE \t\r\n"
                                              "\tWHEN P.DISCR_PAT LIKE '%PREDIO%' THEN 'PRÉDIO'\r\n"
                                              "\tWHEN P.DISCR_PAT LIKE '%CASA%' THEN 'CASA'\r\n"
                                              "\tWHEN P.DISCR_PAT LIKE '%TERRENO%' THEN 'TERRENO'\r\n"
                                              "\tWHEN P.DISCR_PAT LIKE '%SALA%' THEN 'SALA'\r\n"
                                              "\tWHEN P.DISCR_PAT LIKE '%GALPAO%' THEN 'GALPÃO'\r\n"
                                              "\tWHEN P.DISCR_PAT LIKE '%BOX%' THEN 'BOX'\r\n"
                                              "\tWHEN P.DISCR_PAT LIKE '%RESERVATORIO%' THEN 'RESERVATÓRIO'\r\n"
                                              "\tWHEN P.DISCR_PAT LIKE '%ESTACAO%' THEN 'ESTAÇÃO'\r\n"
                                              "\tWHEN P.DISCR_PAT LIKE '%LOTE%' THEN 'LOTE'\r\n"
                                              "\tWHEN P.DISCR_PAT LIKE '%POCO%' THEN 'POÇO'\r\n"
                                              "\tWHEN P.DISCR_PAT LIKE '%QUADRA%' THEN 'QUADRA POLIESPORTIVA'\r\n"
                                              "\tWHEN P.DISCR_PAT LIKE '%TERMINAL%' THEN 'TERMINAL RODOVIÁRIO'\r\n"
                                              "\tELSE 'OUTROS'\r\n"
                                              "END AS TIPO,\t\r\n"
                                              "P.AREATOT_PAT AS M2,\r\n"
                                              "SUM(0 + M.VALOR_MOV) AS VALOR\r\n"
                                              "FROM PT_MOVBEM M\r\n"
                                              "INNER JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV\r\n"
                                              "LEFT JOIN CADRUA R ON R.CODIGO = P.CODIGO_RUA_PAT\r\n"
                                              "WHERE P.CODIGO_CPL_PAT LIKE '1232%'\r\n"
                                              "GROUP BY 1,2,3,4,5,6,7,8,9,10,11\r\n"
                                              "HAVING SUM(0 + M.VALOR_MOV) > 0\r\n"
                                              "ORDER BY 1,2,3");

Modelo07::Modelo07()
    : ModeloDemonstrativo(QStringLiteral("relatorio"), {QStringLiteral("MODELO 07 - INVETÁRIO ANUAL DE BENS IMÓVEIS")},
                          QPageSize::Letter, QPageLayout::Landscape)
{
    // The LEFT JOIN to CADRUA keeps a property without a street row, whose ENDERECO is then null
    // because || with a null gives null; this field is therefore one that can come empty.
    m_cdsRel.addField(QStringLiteral("ORDEM"), FieldType::Int32, 0, true);
    m_cdsRel.addField(QStringLiteral("SEQUENCIAL"), FieldType::String, 6, true);
    m_cdsRel.addField(QStringLiteral("REGISTRO_CARTORIO"), FieldType::String, 30);
    // The FixedChar sizes are the length of the longest text the SQL can give: 13 for
    // 'TRANSFERÊNCIA' here, 6 for 'URBANO', 7 for 'PRÓPRIO' and 'OCUPADO', 20 for 'QUADRA
    // POLIESPORTIVA'. A longer text in a CASE needs a larger size.
    m_cdsRel.addField(QStringLiteral("MOVIMENTACAO"), FieldType::FixedChar, 13, true);
    m_cdsRel.addField(QStringLiteral("MUNICIPIO"), FieldType::String, 120);
    m_cdsRel.addField(QStringLiteral("ENDERECO"), FieldType::String, 173);
    m_cdsRel.addField(QStringLiteral("AREA"), FieldType::FixedChar, 6, true);
    m_cdsRel.addField(QStringLiteral("PROPRIEDADE"), FieldType::FixedChar, 7, true);
    m_cdsRel.addField(QStringLiteral("USO"), FieldType::FixedChar, 7, true);
    m_cdsRel.addField(QStringLiteral("TIPO"), FieldType::FixedChar, 20, true);
    // Three decimals at precision 18, while VALOR below is a Float sum.
    m_cdsRel.addField(QStringLiteral("M2"), FieldType::FmtBcd, 3, false, 18);
    m_cdsRel.addField(QStringLiteral("VALOR"), FieldType::Float);
    m_sql = kSql;
    // The twelve widths below add up to 259 of the 279 mm of a landscape Letter page, which leaves
    // about 20 for the margins.
    ReportSection& s = secao();
    // Each column at least as wide as its head.
    s.columns = {
        RD::texto(QStringLiteral("ORDEM"), 12, false),
        RD::texto(QStringLiteral("SEQUENCIAL"), 18, false),
        RD::texto(QStringLiteral("REGISTRO_CARTORIO"), 20),
        RD::texto(QStringLiteral("MOVIMENTACAO"), 24, false),
        RD::texto(QStringLiteral("MUNICIPIO"), 24),
        RD::texto(QStringLiteral("ENDERECO"), 40),
        RD::texto(QStringLiteral("AREA"), 14, false),
        RD::texto(QStringLiteral("PROPRIEDADE"), 21, false),
        RD::texto(QStringLiteral("USO"), 16, false),
        RD::texto(QStringLiteral("TIPO"), 26),
        RD::valor(QStringLiteral("M2"), 20),
        RD::valor(QStringLiteral("VALOR"), 24),
    };
    // The numbers are row, column, columns spanned and rows spanned. A head without subheads spans
    // both rows, as this one does.
    s.heads.push_back({QStringLiteral("cab1"), 0, 0, 1, 2, QStringLiteral("ORDEM")});
    s.heads.push_back({QStringLiteral("cab2"), 0, 1, 1, 2, QStringLiteral("SEQUENCIAL")});
    s.heads.push_back({QStringLiteral("cab3"), 0, 2, 1, 2, QStringLiteral("REG. CARTÓRIO")});
    s.heads.push_back({QStringLiteral("cab4"), 0, 3, 1, 2, QStringLiteral("MOVIMENTAÇÃO")});
    s.heads.push_back({QStringLiteral("cab5"), 0, 4, 1, 2, QStringLiteral("MUNICIPIO")});
    s.heads.push_back({QStringLiteral("cab6"), 0, 5, 1, 2, QStringLiteral("ENDEREÇO")});
    // Group head over columns 6 to 9, whose own heads follow in row 1. Its span of 4 must change
    // if a column is added to or taken from the group, and the column indexes after it shift as
    // well.
    s.heads.push_back({QStringLiteral("cab7"), 0, 6, 4, 1, QStringLiteral("PATRIMÔNIO")});
    s.heads.push_back({QStringLiteral("cab8"), 1, 6, 1, 1, QStringLiteral("ÁREA")});
    s.heads.push_back({QStringLiteral("cab9"), 1, 7, 1, 1, QStringLiteral("PROPRIEDADE")});
    s.heads.push_back({QStringLiteral("cab10"), 1, 8, 1, 1, QStringLiteral("USO")});
    s.heads.push_back({QStringLiteral("cab11"), 1, 9, 1, 1, QStringLiteral("TIPO")});
    // Back in row 0 at column 10, the first after the group (6 + 4).
    s.heads.push_back({QStringLiteral("cab12"), 0, 10, 1, 2, QStringLiteral("M2(TOTAL)")});
    s.heads.push_back({QStringLiteral("cab13"), 0, 11, 1, 2, QStringLiteral("VALOR")});
}

// Needs the connection set beforehand; the statement and layout are already in place from the
// constructor.
void Modelo07::imprimir()
{
    executa();
}
