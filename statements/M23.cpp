/*
 * Builds and prints a report of unpaid commitments carried over in three sections, inscribed, paid
 * and cancelled, each split into processed and non-processed amounts. The SQL of each section is
 * joined from shared fragments, with an optional entity condition and an optional HAVING clause.
 * The constructor declares the fields of the three datasets and lays out the report over them
 * once. Each print then checks the typed fields, reloads the datasets and adjusts a few report
 * elements before handing the report over, so the public fields must be set before imprimir.
 */
#include "statements/M23.h"

#include "app/ConvertError.h"
#include "app/ImprimeRelatorio.h"
#include "platform/SqlConnection.h"
#include "statements/RelatorioDemonstrativo.h"

#include <QDate>

#include <memory>

namespace RD = RelatorioDemonstrativo;

namespace {

// With VADEM 100, VALIQ 60, VAPAG 25 and no annulments, INSCR_NAOPROC is (100 - 25) - (60 - 25) =
// 40 and INSCR_PROC is 75 - (75 - 35) = 35. The annulment columns are added, so the sums count on
// them carrying their own negative sign. COALESCE falls back to C's own code where the lookup
// gives no JUV code.
const QString kSelectInscr =
    QStringLiteral("SELECT A.NEMPG, B.DATAE, D.NOME AS DESFORNOME, C.CODLO AS UNIDADE,        C.FONINDUSO || '.' ||"
                   " COALESCE(FG.FONGRUPOJUV, C.FONGRUPO) || '.' || COALESCE(FC.FONCODIGOJUV, C.FONCODIGO) AS FONTE,   "
                   "     COALESCE(TF.FUNCAO_JUV,C.FUNCAO) || '.' || COALESCE(TS.SUBFUNCAO_JUV,C.SUBFUNCAO) || '.' ||"
                   " SUBSTRING(C.CFPRO FROM 8 FOR 14) AS FUNCIONAL,        CAST(SUM(((A.vadem + A.vademanula) -"
                   " (A.VAPAG + A.VAPAGANULA)) - ((A.VALIQ + A.VALIQANULA) - (A.VAPAG + A.VAPAGANULA))) AS"
                   " NUMERIC(18,2)) AS \"INSCR_NAOPROC\",        CAST(SUM(((A.VADEM + A.VADEMANULA) - (A.VAPAG +"
                   " A.VAPAGANULA)) - (((A.vadem + A.vademanula) - (A.VAPAG + A.VAPAGANULA)) - ((A.VALIQ +"
                   " A.VALIQANULA) - (A.VAPAG + A.VAPAGANULA)))) AS NUMERIC(18,2)) AS \"INSCR_PROC\" ");
// RPROC decides the column: 'S' counts as processed, 'N' or null as non-processed, and another
// value adds to neither. Unit, source and function come from B here (CODLO_ANT, FRI, cfpro_ant),
// not from C as in kSelectInscr.
const QString kSelectPagos =
    QStringLiteral("SELECT A.NEMPG, B.DATAE, D.NOME AS DESFORNOME,  B.CODLO_ANT AS UNIDADE,       "
                   " B.FRI||'.'||fg.fongrupojuv ||'.'|| fc.foncodigojuv AS FONTE,        tf.funcao_juv ||'.'||"
                   " ts.subfuncao_juv ||'.'|| SUBSTRING(B.cfpro_ant FROM 8 FOR 14) AS FUNCIONAL,        SUM(CASE WHEN"
                   " C.RPROC IS NULL OR RPROC = 'N' THEN COALESCE(A.VAPAG, 0) + COALESCE(A.VAPAGANULA, 0) ELSE 0 END)"
                   " AS \"PAGO_NAOPROC\",        SUM(CASE WHEN C.RPROC = 'S' THEN COALESCE(A.VAPAG, 0) +"
                   " COALESCE(A.VAPAGANULA, 0) ELSE 0 END) AS \"PAGO_PROC\" ");
// The sign is turned by * -1, so a VADEMANULA of -30 is shown as 30.
const QString kSelectCanc =
    QStringLiteral("SELECT A.NEMPG, B.DATAE, D.NOME AS DESFORNOME,  B.CODLO_ANT AS UNIDADE,       "
                   " B.FRI||'.'||fg.fongrupojuv ||'.'|| fc.foncodigojuv AS FONTE,        tf.funcao_juv ||'.'||"
                   " ts.subfuncao_juv ||'.'|| SUBSTRING(B.cfpro_ant FROM 8 FOR 14) AS FUNCIONAL,        SUM(CASE WHEN"
                   " C.RPROC IS NULL OR RPROC = 'N' THEN (A.VADEMANULA) * -1 ELSE 0 END) AS \"ANULA_NAOPROC\",       "
                   " SUM(CASE WHEN C.RPROC = 'S' THEN (A.VADEMANULA) * -1 ELSE 0 END) AS \"ANULA_PROC\" ");
const QString kDe = QStringLiteral("FROM CALCULA_SITUACAO_COM_ANULACAO(:DATA) A ");
// Inner joins: a commitment without its row in DESPES, DESDIS or DESFOR drops out of the section.
const QString kJuncoes =
    QStringLiteral("INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESFOR"
                   " D ON D.CODIF = A.CODIF ");
const QString kJuncoesInscr =
    QStringLiteral("LEFT JOIN FONGRUPO FG ON FG.FONGRUPO = C.FONGRUPO LEFT JOIN FONCODIGO FC ON FC.FONCODIGO ="
                   " C.FONCODIGO LEFT JOIN TABFUNCAO TF ON TF.FUNCAO = C.FUNCAO LEFT JOIN TABSUBFUNCAO TS ON"
                   " TS.SUBFUNCAO = C.SUBFUNCAO ");
// The lookups cut cfpro_ant by position: a value starting '04.122.' gives '04' for the function
// and '122' for the subfunction, and the selects take the rest from position 8. LEFT JOIN keeps a
// commitment whose code has no lookup row, but || with a null then makes its whole FONTE or
// FUNCIONAL null.
const QString kJuncoesOrigem =
    QStringLiteral("LEFT JOIN fongrupo fg ON fg.fongrupo = B.frg LEFT JOIN foncodigo fc ON fc.foncodigo = B.FRC LEFT"
                   " JOIN tabfuncao tf ON tf.funcao = CAST(SUBSTRING(B.cfpro_ant FROM 1 FOR 2) AS VARCHAR(2)) LEFT JOIN"
                   " tabsubfuncao ts ON ts.subfuncao = CAST(SUBSTRING(B.cfpro_ant FROM 4 FOR 3) AS VARCHAR(3)) ");
// Both WHERE fragments must hold a condition, because kFiltroEmpresa is appended with AND.
const QString kOndeInscr = QStringLiteral("WHERE (C.EXTRA = 'N') ");
const QString kOndeOrigem = QStringLiteral("WHERE (C.EXTRA = 'S' AND C.BALCO LIKE '3211%') ");
// Positions 1 to 6 are the columns before the two amounts, in the same order in all three selects.
// A column added before the amounts must be counted here too.
const QString kAgrupa = QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6 ");
const QString kOrdena = QStringLiteral(" ORDER BY 1, 2, 3 ");
// Repeats the two sums of kSelectInscr, so a change to one must be made in the other; kH2 and kH3
// are tied to their selects in the same way. A group stays when either amount is not zero: 40 and
// 0 is kept, 0 and 0 is dropped.
const QString kH1 =
    QStringLiteral("HAVING(((CAST(SUM(((A.vadem + A.vademanula) - (A.VAPAG + A.VAPAGANULA)) - ((A.VALIQ + A.VALIQANULA)"
                   " - (A.VAPAG + A.VAPAGANULA))) AS NUMERIC(18,2))) <> 0)         OR ((CAST(SUM(((A.VADEM +"
                   " A.VADEMANULA) - (A.VAPAG + A.VAPAGANULA)) - (((A.vadem + A.vademanula) - (A.VAPAG + A.VAPAGANULA))"
                   " - ((A.VALIQ + A.VALIQANULA) - (A.VAPAG + A.VAPAGANULA))))  AS NUMERIC(18,2))) <> 0)) ");
const QString kH2 =
    QStringLiteral("HAVING (((SUM(CASE WHEN C.RPROC IS NULL OR RPROC = 'N' THEN COALESCE(A.VAPAG, 0) +"
                   " COALESCE(A.VAPAGANULA, 0) ELSE 0 END)) <> 0)          OR ((SUM(CASE WHEN C.RPROC = 'S' THEN"
                   " COALESCE(A.VAPAG, 0) + COALESCE(A.VAPAGANULA, 0) ELSE 0 END)) <> 0)) ");
const QString kH3 =
    QStringLiteral(" HAVING (((SUM(CASE WHEN C.RPROC IS NULL OR RPROC = 'N' THEN (A.VADEMANULA) * -1 ELSE 0 END)) <> 0)"
                   "          OR ((SUM(CASE WHEN C.RPROC = 'S' THEN (A.VADEMANULA) * -1 ELSE 0 END)) <> 0)) ");

const QString kFiltroEmpresa = QStringLiteral(" AND C.EMPRESA = :EMPRESA ");

// The order of the pieces is the clause order SQL demands. The fragments carry their own blanks at
// the joints, and an empty having simply leaves that clause out.
QString monta(const QString& select, const QString& juncoes, const QString& onde, bool filtraEmpresa,
              const QString& having)
{
    return select + kDe + kJuncoes + juncoes + onde + (filtraEmpresa ? kFiltroEmpresa : QString()) + kAgrupa + having +
           kOrdena;
}

// The names and their order follow the select lists. FmtBcd amounts get scale 2 and precision 18,
// to match the CAST to NUMERIC(18,2); for Float both are 0.
void declara(ClientDataSet& cds, const char* naoProc, const char* proc, FieldType tipo)
{
    cds.addField(QStringLiteral("NEMPG"), FieldType::Int32);
    cds.addField(QStringLiteral("DATAE"), FieldType::SqlTimeStamp, 0, true);
    cds.addField(QStringLiteral("DESFORNOME"), FieldType::String, 50);
    cds.addField(QStringLiteral("UNIDADE"), FieldType::String, 7);
    cds.addField(QStringLiteral("FONTE"), FieldType::String, 20);
    cds.addField(QStringLiteral("FUNCIONAL"), FieldType::String, 28);
    cds.addField(QString::fromLatin1(naoProc), tipo, tipo == FieldType::FmtBcd ? 2 : 0, false,
                 tipo == FieldType::FmtBcd ? 18 : 0);
    cds.addField(QString::fromLatin1(proc), tipo, tipo == FieldType::FmtBcd ? 2 : 0, false,
                 tipo == FieldType::FmtBcd ? 18 : 0);
}

} // namespace

QString M23::sqlInscr(bool filtraEmpresa, bool ckValor)
{
    return monta(kSelectInscr, kJuncoesInscr, kOndeInscr, filtraEmpresa, ckValor ? kH1 : QString());
}

QString M23::sqlPagos(bool filtraEmpresa, bool ckValor)
{
    return monta(kSelectPagos, kJuncoesOrigem, kOndeOrigem, filtraEmpresa, ckValor ? kH2 : QString());
}

QString M23::sqlCanc(bool filtraEmpresa, bool ckValor)
{
    return monta(kSelectCanc, kJuncoesOrigem, kOndeOrigem, filtraEmpresa, ckValor ? kH3 : QString());
}

// The instance lives until the program ends and keeps its public fields between prints, so a
// caller must set each field it depends on.
M23& M23::instancia()
{
    static std::unique_ptr<M23> unica;
    if (!unica)
        unica = std::make_unique<M23>();
    return *unica;
}

M23::M23()
{
    // The amount names must equal the quoted aliases of the selects. Only the inscribed sums are
    // cast to NUMERIC in SQL, hence FmtBcd here and Float for the other two.
    declara(m_cdsInscr, "INSCR_NAOPROC", "INSCR_PROC", FieldType::FmtBcd);
    declara(m_cdsPagos, "PAGO_NAOPROC", "PAGO_PROC", FieldType::Float);
    declara(m_cdsCanc, "ANULA_NAOPROC", "ANULA_PROC", FieldType::Float);
    montaRelatorio();
}

// Both checks come before the datasets are touched, so a bad entity or date throws with the
// previous data still in place. An entity text "0012 - X" gives the code "0012" and the parameter
// 12.
void M23::imprimir()
{
    const QString codigo = m_empresa.left(4);
    const bool filtra = !codigo.isEmpty() && codigo != QLatin1String("0000");
    bool ok = false;
    const int empresa = codigo.toInt(&ok);
    if (filtra && !ok)
        throw ConvertError(QStringLiteral("'%1' não é um código de entidade válido").arg(codigo));
    // The format wants two-digit day and month, and the day must exist: "31/02/2016" is rejected.
    const QDate data = QDate::fromString(m_data.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        throw ConvertError(QStringLiteral("'%1' não é uma data válida").arg(m_data));
    // With m_exercicio "2016" and m_data "30/06/2016", the inscribed section is read at 31/12/2016
    // and the other two at 30/06/2016.
    const QDate fimExercicio(m_exercicio.trimmed().toInt(), 12, 31);

    const struct
    {
        ClientDataSet* cds;
        QString sql;
        QDate data;
    } secoes[] = {
        // Inscribed at 31 December whatever the date chosen.
        {&m_cdsInscr, sqlInscr(filtra, m_ckValor), fimExercicio},
        {&m_cdsPagos, sqlPagos(filtra, m_ckValor), data},
        {&m_cdsCanc, sqlCanc(filtra, m_ckValor), data},
    };
    // Each dataset is closed first, since it may still be open from an earlier print, and gets its
    // text before its parameters. If one fails to open, those before it stay open until the next
    // print closes them.
    for (const auto& s : secoes) {
        s.cds->close();
        s.cds->setConnection(m_conexao);
        s.cds->setCommandText(s.sql);
        s.cds->setParam(QStringLiteral("DATA"), s.data);
        // The same flag put :EMPRESA into the text, so parameter and statement must keep depending
        // on it together.
        if (filtra)
            s.cds->setParam(QStringLiteral("EMPRESA"), empresa);
        s.cds->open();
    }
    // Set on every print in both directions, because the report object is reused and would
    // otherwise keep the last caller's choice.
    for (const char* nome : {"ppLabel31", "ppLabel32", "ppLine1", "ppLine2"})
        if (ReportElement* e = m_relatorio.element(QString::fromLatin1(nome)))
            e->visible = m_justificativas;
    if (ReportElement* e = m_relatorio.element(QStringLiteral("ppEntidade")))
        e->text = m_conexao ? RD::nomeEntidade(*m_conexao) : QString();
    imprimeRelatorio(m_relatorio);
}

// Overwrites the public fields and leaves them so for later prints. "2016" gives m_data
// "31/12/2016", so all three sections are read at the same date.
void M23::imprimeExercicio(SqlConnection& conexao, const QString& exercicio, const QString& empresa)
{
    m_conexao = &conexao;
    m_exercicio = exercicio;
    m_empresa = empresa;
    m_data = QStringLiteral("31/12/") + exercicio.trimmed();
    m_ckValor = true;
    m_justificativas = false;
    imprimir();
}

void M23::montaRelatorio()
{
    Report& r = m_relatorio;
    r.name = QStringLiteral("Relatorio");
    r.title = QStringLiteral("RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS");
    r.orientation = QPageLayout::Landscape;
    // Read after the orientation is set, as landscape changes the printable width that the
    // positions below are computed from.
    const double w = r.printableWidthMm();
    r.pageHeader.height = 6;
    r.pageHeader.addLabel(QStringLiteral("ppEntidade"), QRectF(0, 0, w, 5), QString(), RD::fonte(9, true),
                          ReportAlign::Center);
    r.titleBand.height = 8;
    r.titleBand.addLabel(QStringLiteral("ppTitulo"), QRectF(0, 1, w, 5), r.title, RD::fonte(9, true),
                         ReportAlign::Center);
    r.pageFooter.height = 5;
    r.pageFooter.add(ReportElement::PageNumber, QStringLiteral("ppPagina"), QRectF(w - 40, 1, 40, 3.5)).align =
        ReportAlign::Right;

    // What differs between the sections. nome is the prefix of the element names, such as
    // ppInscrTitulo, ppInscrCab1 and ppInscrSomaProc, which keeps them distinct within the report.
    // proc comes before naoProc, the reverse of declara; both are plain strings, so a swap would
    // compile and exchange the columns.
    struct Secao
    {
        const char* nome;
        const char* titulo;
        const char* total;
        ClientDataSet* dados;
        const char* proc;
        const char* naoProc;
    };
    const Secao secoes[] = {
        {"ppInscr", "Restos a Pagar Inscritos", "Total dos restos a pagar processados e não processados inscritos",
         &m_cdsInscr, "INSCR_PROC", "INSCR_NAOPROC"},
        {"ppPagos", "Restos a Pagar Pagos", "Total dos restos a pagar processados e não processados pagos", &m_cdsPagos,
         "PAGO_PROC", "PAGO_NAOPROC"},
        {"ppCanc", "Restos a Pagar Cancelados", "Total dos restos a pagar processados e não processados cancelados",
         &m_cdsCanc, "ANULA_PROC", "ANULA_NAOPROC"},
    };
    const double larguras[] = {24, 28, 18, 22, 40};
    double fixas = 0;
    for (double l : larguras)
        fixas += l;
    const double valor = 32;
    // The creditor takes what is left: the fixed columns add up to 132 and the amounts to 64, so a
    // w of 277 would leave 81.
    const double credor = w - fixas - 2 * valor;
    for (const Secao& s : secoes) {
        ReportSection& sec = r.addSection(QString::fromLatin1(s.nome));
        sec.rows = RD::linhas(*s.dados);
        sec.font = RD::fonte(6.5);
        sec.title.height = 7;
        sec.title.addLabel(QString::fromLatin1(s.nome) + QStringLiteral("Titulo"), QRectF(0, 2, w, 4),
                           QString::fromUtf8(s.titulo), RD::fonte(8, true));
        sec.columns = {RD::texto(QStringLiteral("UNIDADE"), larguras[0], false),
                       RD::texto(QStringLiteral("FONTE"), larguras[1], false),
                       RD::texto(QStringLiteral("NEMPG"), larguras[2], false),
                       RD::texto(QStringLiteral("DATAE"), larguras[3], false),
                       RD::texto(QStringLiteral("FUNCIONAL"), larguras[4], false),
                       RD::texto(QStringLiteral("DESFORNOME"), credor),
                       RD::valor(QString::fromLatin1(s.proc), valor),
                       RD::valor(QString::fromLatin1(s.naoProc), valor)};
        // Entry i heads column i, so this list, sec.columns and the loop's bound of 8 must change
        // together.
        const char* const cabecas[] = {"Unidade Orçamentária", "Fonte de Recurso",        "Empenho",
                                       "Data Inscrição",       "Classificação Funcional", "Credor",
                                       "Valor Processado",     "Valor Não Processado"};
        for (int i = 0; i < 8; ++i)
            sec.heads.push_back({QString::fromLatin1(s.nome) + QStringLiteral("Cab%1").arg(i + 1), 0, i, 1, 1,
                                 QString::fromUtf8(cabecas[i])});
        sec.summary.height = 5;
        sec.summary.addLabel(QString::fromLatin1(s.nome) + QStringLiteral("Total"), QRectF(0, 0.5, w - 2 * valor, 4),
                             QString::fromUtf8(s.total), RD::fonte(7, true), ReportAlign::Right);
        // The two sums sit at w - 64 and w - 32, right under the last two columns, and the total's
        // label ends where the first begins.
        RD::rotuloSoma(sec.summary, QString::fromLatin1(s.nome) + QStringLiteral("SomaProc"),
                       QRectF(w - 2 * valor, 0.5, valor, 4), *s.dados, QString::fromLatin1(s.proc));
        RD::rotuloSoma(sec.summary, QString::fromLatin1(s.nome) + QStringLiteral("SomaNaoProc"),
                       QRectF(w - valor, 0.5, valor, 4), *s.dados, QString::fromLatin1(s.naoProc));
    }
    // imprimir finds these four elements by name and skips a name it cannot find, so a renamed one
    // would silently stop being hidden. Each rule starts at 90, where its label ends, and lies on
    // the label's lower edge (4 + 4 = 8, 14 + 4 = 18).
    ReportBand& j = r.addSummary(QStringLiteral("ppJustificativas"), 24);
    j.addLabel(QStringLiteral("ppLabel31"), QRectF(0, 4, 90, 4), QStringLiteral("Justificativa para os cancelamentos:"),
               RD::fonte(8, true));
    j.addRule(QStringLiteral("ppLine1"), QRectF(90, 8, w - 90, 0));
    j.addLabel(QStringLiteral("ppLabel32"), QRectF(0, 14, 90, 4),
               QStringLiteral("Justificativa para pendências de exercícios anteriores:"), RD::fonte(8, true));
    j.addRule(QStringLiteral("ppLine2"), QRectF(90, 18, w - 90, 0));
}
