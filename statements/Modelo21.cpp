/*
 * Lists the transfers received by entities of kind 2 in month order, each beside the whole budget
 * of the receiver, and closes with the total received. The constructor binds the statement's
 * columns to the inherited dataset and report, and imprimir runs it without parameters.
 */
#include "statements/Modelo21.h"

#include "statements/RelatorioDemonstrativo.h"

namespace RD = RelatorioDemonstrativo;

// The month number comes first so that ORDER BY 1 puts JANEIRO ahead of ABRIL, which sorting by
// name would not. The filter on B.TIPO also drops transfers whose destination is not in
// TABEMPRESA, despite the LEFT JOIN. VALOR_PREVISTO sums the receiver's DESORC rows anew for each
// transfer, so the same figure repeats on each of its lines.
const QString Modelo21::kSql =
    QStringLiteral("SELECT extract(month from T.DTLAN), CASE    WHEN extract(month from T.DTLAN) = 1 THEN 'JANEIRO'   "
                   " WHEN extract(month from T.DTLAN) = 2 THEN 'FEVEREIRO'    WHEN extract(month from T.DTLAN) = 3 THEN"
                   " 'MARÇO'    WHEN extract(month from T.DTLAN) = 4 THEN 'ABRIL'    WHEN extract(month from T.DTLAN) ="
                   " 5 THEN 'MAIO'    WHEN extract(month from T.DTLAN) = 6 THEN 'JUNHO'    WHEN extract(month from"
                   " T.DTLAN) = 7 THEN 'JULHO'    WHEN extract(month from T.DTLAN) = 8 THEN 'AGOSTO'    WHEN"
                   " extract(month from T.DTLAN) = 9 THEN 'SETEMBRO'    WHEN extract(month from T.DTLAN) = 10 THEN"
                   " 'OUTUBRO'    WHEN extract(month from T.DTLAN) = 11 THEN 'NOVEMBRO'    ELSE 'DEZEMBRO' END AS MES,"
                   " B.NOME AS UNIDADE_RECEBE, T.DTLAN AS DATA, (SELECT SUM(D.DOTAC) FROM DESORC D WHERE D.EMPRESA ="
                   " B.EMPRESA) AS VALOR_PREVISTO, T.VALOR AS VALOR_RECEBIDO FROM TRANSFENTIDADE T LEFT JOIN TABEMPRESA"
                   " A ON A.EMPRESA=T.ENTIDADEORIGEM LEFT JOIN TABEMPRESA B ON B.EMPRESA=T.ENTIDADEDESTINO WHERE B.TIPO"
                   " = 2 ORDER BY 1, 2 ");

Modelo21::Modelo21()
    : ModeloDemonstrativo(QStringLiteral("Rel"),
                          {QStringLiteral("MODELO 21 - MAPA DEMONSTRATIVO DO REPASSE DO DUODÉCIMO ORÇAMENTÁRIO")},
                          QPageSize::A4, QPageLayout::Landscape)
{
    // This is the unaliased month number, under the name Firebird gives it; it serves the sort and
    // is not printed.
    m_cdsRel.addField(QStringLiteral("EXTRACT"), FieldType::Int16);
    // Nine is the length of the longest month name, FEVEREIRO.
    m_cdsRel.addField(QStringLiteral("MES"), FieldType::FixedChar, 9, true);
    m_cdsRel.addField(QStringLiteral("DATA"), FieldType::Date);
    m_cdsRel.addField(QStringLiteral("VALOR_PREVISTO"), FieldType::Float);
    m_cdsRel.addField(QStringLiteral("VALOR_RECEBIDO"), FieldType::Float);
    m_cdsRel.addField(QStringLiteral("UNIDADE_RECEBE"), FieldType::String, 80);
    m_sql = kSql;
    ReportSection& s = secao();
    s.columns = {
        RD::texto(QStringLiteral("MES"), 30, false),     RD::texto(QStringLiteral("UNIDADE_RECEBE"), 134),
        RD::texto(QStringLiteral("DATA"), 30, false),    RD::valor(QStringLiteral("VALOR_PREVISTO"), 45),
        RD::valor(QStringLiteral("VALOR_RECEBIDO"), 45),
    };
    s.heads.push_back({QStringLiteral("cab1"), 0, 0, 1, 1, QStringLiteral("MÊS")});
    s.heads.push_back({QStringLiteral("cab2"), 0, 1, 1, 1, QStringLiteral("UNIDADE ORÇAMENTÁRIA")});
    s.heads.push_back({QStringLiteral("cab3"), 0, 2, 1, 1, QStringLiteral("DATA")});
    s.heads.push_back({QStringLiteral("cab4"), 0, 3, 1, 1, QStringLiteral("VALOR PREVISTO")});
    s.heads.push_back({QStringLiteral("cab5"), 0, 4, 1, 1, QStringLiteral("VALOR REPASSADO")});
    s.summary.height = 5;
    // The label spans the first four columns, 30 + 134 + 30 + 45 = 239 mm, so TOTAL: ends where
    // the received column starts. A changed column width must be carried into both rectangles.
    s.summary.addLabel(QStringLiteral("ppTotal"), QRectF(0, 0.5, 239, 4), QStringLiteral("TOTAL:"), RD::fonte(7, true),
                       ReportAlign::Right);
    // Only the received amount is totalled. An entity with a budget of 1200 and twelve transfers
    // of 100 shows 1200 on twelve lines, so adding up the planned column would give 14400.
    RD::rotuloSoma(s.summary, QStringLiteral("ppSomaRecebido"), QRectF(239, 0.5, 45, 4), m_cdsRel,
                   QStringLiteral("VALOR_RECEBIDO"));
}

void Modelo21::imprimir()
{
    executa();
}
