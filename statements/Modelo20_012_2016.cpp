/*
 * Prints a landscape statement that sets the money of each action beside its physical targets,
 * grouped by program. The constructor only describes the work: it gives the inherited dataset its
 * fields, statement and percentage handler, and the inherited report its columns, headings and
 * group. Nothing is read until imprimir takes the year of the connection, turns it into a date
 * range and calls executa. The percentage comes from cdsRelCalcFields, which the dataset calls
 * back, so its source fields must keep the names used there.
 */
#include "statements/Modelo20_012_2016.h"

#include "statements/RelatorioDemonstrativo.h"

#include <QDate>

namespace RD = RelatorioDemonstrativo;

// TABELA stacks two halves: the first carries money with both targets at 0, the second carries
// targets with both amounts at 0. The outer SUM folds them into one row where PROGRAMA, ACAO,
// PRODUTO and MEDIDA are equal as text: 1000 and 800 from the first half and 50 and 40 from the
// second give 1000, 800, 50, 40. The planned target follows the distance from ANOINI to MEXER:
// 2023 against 2022 gives 1, hence META2_FINAL; a distance outside 0 to 3 gives null, which SUM
// skips.
const QString Modelo20_012_2016::kSql =
    QStringLiteral("WITH RECURSIVE TABELA AS (     SELECT C.PROGRAMA||' - '||C.NOME AS PROGRAMA,            "
                   " D.PROJATIV||' - '||D.NOME AS ACAO,             D.INDICADOR AS PRODUTO, G.DESCRICAO AS MEDIDA, ''"
                   " AS COMENTARIO,                 SUM(A.DOTAC) + SUM(A.ALTDO) AS DOTAC_ATUAL,                "
                   " SUM(A.LIQATUAL) AS LIQUIDADO,                 0 AS META_PREVISTA, 0 AS META_REALIZADA     FROM"
                   " DESPESA_NIVEL(:INICIO, :FIM) A     INNER JOIN DESDIS B ON B.FICHA = A.FICHA     INNER JOIN"
                   " TABPROGRAMA C ON C.PROGRAMA = B.PROGRAMA     INNER JOIN TABPROJATIV D ON D.PROJATIV = B.PROJATIV  "
                   "   LEFT JOIN PPA_CADUNIMEDIDA G ON G.CODIGO = D.CODCADUNIMEDIDA     GROUP BY 1,2,3,4,5      UNION"
                   " ALL      SELECT Z.PROGRAMA||' - '||Z.NOMEPROGRAMA AS PROGRAMA,             Z.PROJATIV||' -"
                   " '||Z.NOMEPROJATIV AS ACAO,             D.INDICADOR AS PRODUTO, G.DESCRICAO AS MEDIDA,"
                   " CAST(F.JUSTIF AS VARCHAR(1024)) AS COMENTARIO,             0 AS DOTAC_ATUAL, 0 AS LIQUIDADO,      "
                   "       CASE WHEN CAST((SELECT MEXER FROM CADCLI) AS INTEGER) - CAST(E.ANOINI AS INTEGER) = 0 THEN"
                   " Z.META1_FINAL                 WHEN CAST((SELECT MEXER FROM CADCLI) AS INTEGER) - CAST(E.ANOINI AS"
                   " INTEGER) = 1 THEN Z.META2_FINAL                 WHEN CAST((SELECT MEXER FROM CADCLI) AS INTEGER) -"
                   " CAST(E.ANOINI AS INTEGER) = 2 THEN Z.META3_FINAL                 WHEN CAST((SELECT MEXER FROM"
                   " CADCLI) AS INTEGER) - CAST(E.ANOINI AS INTEGER) = 3 THEN Z.META4_FINAL             END AS"
                   " META_PREVISTA,             COALESCE(F.INDICEDEZ, 0) AS META_REALIZADA     FROM"
                   " PPA_LISTA_ACOES('A',:FIM) Z     INNER JOIN TABPROJATIV D ON D.PROJATIV = Z.PROJATIV     INNER JOIN"
                   " ppa_cadastro E ON E.TIPO_LANC = 'NV' AND E.MODULO = 'PPA'     LEFT JOIN PPA_ACOES_EXEC F ON"
                   " F.codacao = Z.codacao     LEFT JOIN PPA_CADUNIMEDIDA G ON G.CODIGO = D.CODCADUNIMEDIDA ) SELECT"
                   " PROGRAMA, ACAO, PRODUTO, MEDIDA, CAST(LIST(DISTINCT COMENTARIO,' ') AS VARCHAR(1024)) AS"
                   " COMENTARIO,     SUM(DOTAC_ATUAL) AS DOTAC_ATUAL,     SUM(LIQUIDADO) AS LIQUIDADO,    "
                   " SUM(META_PREVISTA) AS META_PREVISTA,     SUM(META_REALIZADA) AS META_REALIZADA FROM TABELA GROUP"
                   " BY 1,2,3,4 ");

Modelo20_012_2016::Modelo20_012_2016()
    : ModeloDemonstrativo(QStringLiteral("Rel"), {QStringLiteral("MODELO 20 - RELATÓRIO DE DESEMPENHO DE GESTÃO")},
                          QPageSize::A4, QPageLayout::Landscape)
{
    // Field names must match the aliases of the outer SELECT, since the columns, the group and the
    // calculated field all find their data by these names.
    m_cdsRel.addField(QStringLiteral("PROGRAMA"), FieldType::String, 127);
    m_cdsRel.addField(QStringLiteral("ACAO"), FieldType::String, 127);
    m_cdsRel.addField(QStringLiteral("PRODUTO"), FieldType::String, 100);
    m_cdsRel.addField(QStringLiteral("MEDIDA"), FieldType::String, 100);
    // The length equals that of the CAST around LIST in the statement; change both together.
    m_cdsRel.addField(QStringLiteral("COMENTARIO"), FieldType::String, 1024);
    m_cdsRel.addField(QStringLiteral("DOTAC_ATUAL"), FieldType::Float);
    m_cdsRel.addField(QStringLiteral("LIQUIDADO"), FieldType::Float);
    m_cdsRel.addField(QStringLiteral("META_PREVISTA"), FieldType::Float);
    m_cdsRel.addField(QStringLiteral("META_REALIZADA"), FieldType::Float);
    m_sql = kSql;
    ReportSection& s = secao();
    // PERCENTUAL has no column in the statement and is filled by the handler. The lambda may hold
    // this because the dataset is a member of the same object, which cannot be copied.
    m_cdsRel.addCalculatedField(QStringLiteral("PERCENTUAL"), FieldType::Currency);
    m_cdsRel.setCalcFieldsHandler([this](ClientDataSet&) { cdsRelCalcFields(); });
    // PROGRAMA is left out here because the group header prints it. The widths add up to 284 mm,
    // so widening one column means narrowing another to keep the total.
    s.columns = {
        RD::texto(QStringLiteral("ACAO"), 50),           RD::valor(QStringLiteral("DOTAC_ATUAL"), 28),
        RD::valor(QStringLiteral("LIQUIDADO"), 28),      RD::valor(QStringLiteral("PERCENTUAL"), 16),
        RD::texto(QStringLiteral("PRODUTO"), 32),        RD::valor(QStringLiteral("META_PREVISTA"), 24),
        RD::valor(QStringLiteral("META_REALIZADA"), 24), RD::texto(QStringLiteral("COMENTARIO"), 44),
        RD::texto(QStringLiteral("MEDIDA"), 38),
    };
    // The second number of each heading runs from 0 to 8 in the order of s.columns; moving a
    // column means moving its heading too.
    s.heads.push_back({QStringLiteral("cab1"), 0, 0, 1, 1, QStringLiteral("Ações")});
    s.heads.push_back({QStringLiteral("cab2"), 0, 1, 1, 1, QStringLiteral("Dotação Autorizada")});
    s.heads.push_back({QStringLiteral("cab3"), 0, 2, 1, 1, QStringLiteral("Despesa Liquidada")});
    s.heads.push_back({QStringLiteral("cab4"), 0, 3, 1, 1, QStringLiteral("%")});
    s.heads.push_back({QStringLiteral("cab5"), 0, 4, 1, 1, QStringLiteral("Produto")});
    s.heads.push_back({QStringLiteral("cab6"), 0, 5, 1, 1, QStringLiteral("Meta Física Prevista")});
    s.heads.push_back({QStringLiteral("cab7"), 0, 6, 1, 1, QStringLiteral("Meta Física Realizada")});
    s.heads.push_back({QStringLiteral("cab8"), 0, 7, 1, 1, QStringLiteral("Comentário")});
    s.heads.push_back({QStringLiteral("cab9"), 0, 8, 1, 1, QStringLiteral("Indicador do Programa")});
    ReportGroup programa;
    programa.field = QStringLiteral("PROGRAMA");
    programa.headerField = QStringLiteral("PROGRAMA");
    programa.headerPrefix = QStringLiteral("PROGRAMA:");
    // PERCENTUAL is not summed, since percentages of different allocations do not add up: 50 of
    // 100 and 90 of 100 are 50% and 90%, but together 70%.
    programa.sumFields = {QStringLiteral("DOTAC_ATUAL"), QStringLiteral("LIQUIDADO"), QStringLiteral("META_PREVISTA"),
                          QStringLiteral("META_REALIZADA")};
    programa.keepTogether = true;
    s.groups.push_back(programa);
}

void Modelo20_012_2016::imprimir()
{
    // The connection is dereferenced here, before executa runs, so m_conexao must already be set.
    // The dates cover the whole year and pair with the names by position. They do not choose the
    // target column, which the statement picks from MEXER in CADCLI.
    const int ano = RD::exercicio(*m_conexao).toInt();
    executa({QDate(ano, 1, 1), QDate(ano, 12, 31)}, {QStringLiteral("INICIO"), QStringLiteral("FIM")});
}

void Modelo20_012_2016::cdsRelCalcFields()
{
    DataField& percentual = m_cdsRel.field(QStringLiteral("PERCENTUAL"));
    const DataField& liquidado = m_cdsRel.field(QStringLiteral("LIQUIDADO"));
    const DataField& dotacao = m_cdsRel.field(QStringLiteral("DOTAC_ATUAL"));
    // Null is read as 0, so a missing amount ends in the empty branch below.
    const Decimal l = liquidado.isNull() ? Decimal() : liquidado.asDecimal();
    const Decimal d = dotacao.isNull() ? Decimal() : dotacao.asDecimal();
    // A liquidation over a zero allocation has no percentage either.
    if (l.isZero() || d.isZero()) {
        // Clearing leaves the cell without a value instead of 0, and returning here keeps a zero
        // divisor away from razao. An action with 1000 allocated and nothing liquidated therefore
        // shows no percentage.
        percentual.clear();
        return;
    }
    // With 750 liquidated of 1000 allocated the result is 75; with 1 of 3 it is 33.3333.
    percentual.setDecimal(RD::razao(l, d, 100));
}
