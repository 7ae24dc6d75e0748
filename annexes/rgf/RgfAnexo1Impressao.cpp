/*
 * Prints the annex from its stored rows in ANEXO_RGF_01, without computing the main lines again.
 * The report is built once with its sections and empty month headings, and imprimir then loads,
 * sorts and attaches the rows for each print. The before-print hook fills the headings, shows
 * either the plain or the detailed revenue block and picks at most one trajectory sub-report.
 * Because the same Report serves repeated prints, rows, headings and visibility left by an earlier
 * print have to be reset or overwritten. m_prep supplies the filter, limits and line codes
 * throughout.
 */
#include "annexes/rgf/RgfAnexo1.h"

#include "annexes/engine/ParametrosStn.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/RclDetalhada.h"
#include "annexes/rgf/TrajetoriaAnexo1.h"
#include "app/FuncoesNumero.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/Money.h"
#include "platform/ReportTable.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <cmath>

namespace {

// These section names are lookup keys: r.section() finds by them what addSection created, and the
// result is dereferenced without a check, so creation and lookup must share the constants.
const QString kDespesa = QStringLiteral("despesa");
const QString kRcl = QStringLiteral("rcl");
const QString kRclDetalhada = QStringLiteral("rclDetalhada");
const QString kDtpDetalhe = QStringLiteral("dtpDetail");
// Indexed like kColunasTrajetoria. m_subTrajetoria counts from 1, with 0 for none, so its section
// is at m_subTrajetoria - 1.
const QString kTrajetoria[3] = {QStringLiteral("trajetoria1"), QStringLiteral("trajetoria2"),
                                QStringLiteral("trajetoria3")};
const QString kTituloConsolidado = QStringLiteral("DEMONSTRATIVO CONSOLIDADO DA DESPESA COM PESSOAL");
const QString kTitulo = QStringLiteral("DEMONSTRATIVO DA DESPESA COM PESSOAL");

QString mesColuna(int n)
{
    return QStringLiteral("MES%1").arg(n);
}

double r2(double v)
{
    return Money::round(v, 2);
}

// "ABR/2021" for the month code 42021 (month followed by the four-digit year).
QString cabecalhoDoMes(const QVariant& codigo)
{
    // Padding to six digits makes one-digit and two-digit months split alike: 42021 becomes
    // "042021", giving month 04 and year 2021. A zero code becomes "000000", whose month 0 yields
    // an empty heading.
    const QString texto = zeroEsquerda(qRound64(AnnexModule::paraDouble(codigo)), 6);
    const int mes = texto.left(2).toInt();
    if (mes < 1 || mes > 12)
        return {};
    return ImpressaoAnexo::kMesesAbreviados.at(mes - 1) + texto.mid(2, 4);
}

// Loads the whole result into memory so callers can sort, change and combine rows. Keys are
// upper-cased column names, so every later lookup must spell the field in capitals.
QVector<QVariantMap> leLinhas(FbDatabase& db, const QString& sql, const QVariantList& parametros)
{
    QVector<QVariantMap> linhas;
    SqlQuery q(db, sql, parametros);
    while (q.next()) {
        QVariantMap m;
        for (const FbColumn& c : q.statement().columns())
            m.insert(c.name.toUpper(), q.value(c.name));
        linhas << m;
    }
    return linhas;
}

void ordena(QVector<QVariantMap>& linhas)
{
    // The queries of ANEXO_RGF_01 and ANEXO_RREO_03 carry no ORDER BY, so this gives the print
    // order. A missing or null level counts as 0 and comes first in its group; rows equal on all
    // three levels keep the order in which they were read.
    std::stable_sort(linhas.begin(), linhas.end(), [](const QVariantMap& a, const QVariantMap& b) {
        for (const char* c : {"NIVEL_1", "NIVEL_2", "NIVEL_3"}) {
            const int x = a.value(QLatin1String(c)).toInt();
            const int y = b.value(QLatin1String(c)).toInt();
            if (x != y)
                return x < y;
        }
        return false;
    });
}

// Copies the rows into a new table with the values in the order of campos. A field a row lacks
// becomes an invalid QVariant, and a row field not named in campos is dropped.
std::shared_ptr<ReportTable> tabelaDe(const QStringList& campos, const QVector<QVariantMap>& linhas)
{
    auto t = std::make_shared<ReportTable>(campos);
    for (const QVariantMap& l : linhas) {
        QVariantList v;
        for (const QString& c : campos)
            v << l.value(c);
        t->append(v);
    }
    return t;
}

// Captions of the trajectory sub-reports: the labels of each one in print order with their heads.
struct Coluna
{
    // Key into m_variaveisTrajetoria as well as the report column's field name. It is read as
    // Latin-1, while cabecalho is read as UTF-8 because the captions have accents.
    const char* campo;
    const char* cabecalho;
};
// The first table serves a reference period before the first return period, the second one from
// there until the second return period, the third the second return period itself. A key that
// escolheTrajetoria does not fill prints as empty text.
const std::vector<Coluna> kColunasTrajetoria[3] = {
    {{"Qd1", "PERÍODO DO EXCESSO"},
     {"NAno1", "EXERCÍCIO"},
     {"DTP_E", "% DTP/RCL AJUSTADA"},
     {"ppLMT1", "LIMITE MÁXIMO"},
     {"ppVariable3", "EXCESSO"},
     {"ppVariable4", "1/3 DO EXCESSO A REDUZIR"},
     {"ppVariable2", "% A ALCANÇAR NO 1º PERÍODO"}},
    {{"Qd2", "PERÍODO DO EXCESSO"},
     {"NAno2", "EXERCÍCIO"},
     {"DTP_E", "% DTP/RCL AJUSTADA"},
     {"ppLMT1", "LIMITE MÁXIMO"},
     {"Qd3", "1º PERÍODO DE RETORNO"},
     {"NAno3", "EXERCÍCIO"},
     {"ppLMT2", "% A ALCANÇAR"},
     {"ppVariable5", "REDUÇÃO A FAZER"},
     {"ppVariable6", "1/3 DA REDUÇÃO"},
     {"ppVariable1", "% APÓS A REDUÇÃO"}},
    {{"Qd4", "PERÍODO DO EXCESSO"},
     {"NAno4", "EXERCÍCIO"},
     {"DTP_E", "% DTP/RCL AJUSTADA"},
     {"ppLMT1", "LIMITE MÁXIMO"},
     {"Qd5", "1º PERÍODO DE RETORNO"},
     {"NAno5", "EXERCÍCIO"},
     {"ppLMT2", "% A ALCANÇAR"},
     {"DTP_2", "% APURADO"},
     {"Qd6", "2º PERÍODO DE RETORNO"},
     {"NAno6", "EXERCÍCIO"},
     {"ppLMT3", "LIMITE MÁXIMO"},
     {"ppVariable7", "EXCESSO REMANESCENTE"},
     {"DTP_3", "% APURADO"},
     {"ppLMT4", "LIMITE MÁXIMO"}},
};

} // namespace

// Later calls return the same object, so anything that varies from print to print belongs in
// imprimir or relatorioBeforePrint, not in montaRelatorio.
Report& RgfAnexo1::relatorio()
{
    if (!m_relatorio)
        montaRelatorio();
    return *m_relatorio;
}

void RgfAnexo1::montaRelatorio()
{
    m_relatorio = std::make_unique<Report>(QStringLiteral("Relatorio"));
    Report& r = *m_relatorio;
    ImpressaoAnexo::montaRelatorio(r,
                                   {QStringLiteral("RELATÓRIO DE GESTÃO FISCAL"), kTitulo,
                                    QStringLiteral("ORÇAMENTOS FISCAL E DA SEGURIDADE SOCIAL")},
                                   QStringLiteral("RGF - ANEXO 1 (LRF, art. 55, inciso I, alínea \"a\")"));
    r.title = QStringLiteral("RGF - Anexo 1 - Despesa com Pessoal");
    // The title line has no name of its own yet. Naming it lets relatorioBeforePrint find it and
    // switch between the consolidated and the plain title.
    for (ReportElement& e : r.pageHeader.elements)
        if (e.text == kTitulo)
            e.name = QStringLiteral("ppDesmonMES");

    // With a 70-wide description, twelve months and two totals the expense table is 70 + 12 × 14.5
    // + 2 × 19 = 282 wide. The detailed block and the share row below it use the same widths so
    // that their months line up.
    constexpr double kMes = 14.5;
    constexpr double kTotal = 19;
    // Adds columns MES1 to MES12 and one blank heading for each, named prefix plus number, for
    // relatorioBeforePrint to fill. Headings sit at grid columns 1 to 12, so this must run right
    // after the description column is added and before the totals.
    const auto meses = [](ReportSection& s, const QString& prefixo, int linha) {
        for (int n = 1; n <= 12; ++n) {
            s.columns.push_back({mesColuna(n), kMes, ReportAlign::Right, 2});
            s.heads.push_back({prefixo + QString::number(n), linha, n, 1, 1, QString()});
        }
    };

    ReportSection& despesa = r.addSection(kDespesa);
    despesa.columns.push_back({QStringLiteral("DESCRICAO"), 70, ReportAlign::Left, -1, true, true});
    despesa.heads.push_back({QStringLiteral("ppDespesaPessoal"), 0, 0, 1, 2, QStringLiteral("DESPESA COM PESSOAL")});
    // Spans 14 grid columns: the twelve months, the total and the unprocessed commitments. The
    // description heading spans both heading rows instead.
    despesa.heads.push_back(
        {QStringLiteral("ppExecutadas"), 0, 1, 14, 1, QStringLiteral("DESPESAS EXECUTADAS (Últimos 12 Meses)")});
    meses(despesa, QStringLiteral("ppMes"), 1);
    despesa.columns.push_back({QStringLiteral("TOTAL"), kTotal, ReportAlign::Right, 2});
    despesa.columns.push_back({QStringLiteral("RNPROC"), kTotal, ReportAlign::Right, 2});
    despesa.heads.push_back(
        {QStringLiteral("ppTotal"), 1, 13, 1, 1, QStringLiteral("TOTAL\n(ÚLTIMOS 12\nMESES)\n(a)")});
    despesa.heads.push_back({QStringLiteral("ppRnproc"), 1, 14, 1, 1,
                             QStringLiteral("INSCRITAS EM\nRESTOS A PAGAR\nNÃO PROCESSADOS\n(b)")});
    despesa.levelFields = {QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3")};
    despesa.styleField = QStringLiteral("TIPO_IMPRESSAO");
    ReportRowStyle total;
    total.bold = true;
    total.ruleAbove = true;
    despesa.styles.insert(QStringLiteral("2"), total);
    despesa.font.pointSize = 6;
    despesa.headRowHeight = 5;
    // The RO court's lines 16 to 18 print only when their switch is on.
    despesa.beforeRow = [this](int linha, ReportRowStyle& estilo) {
        if (!chavesRo())
            return;
        // CODIGO is not a printed column; imprimir puts it in the table's fields so that this
        // lookup works. The row number must refer to the table as sorted and attached there.
        const int codigo = m_relatorio->section(kDespesa)->rows->value(linha, QStringLiteral("CODIGO")).toInt();
        // Only the exact value "N" hides a line. An empty switch, as when PARAMSTN has no row,
        // leaves it printed.
        if ((codigo == 16 && m_prep.estadual.irrf == QLatin1String("N")) ||
            (codigo == 17 && m_prep.estadual.pacs == QLatin1String("N")) ||
            (codigo == 18 && m_prep.estadual.verbas == QLatin1String("N")))
            estilo.hidden = true;
    };

    ReportSection& rcl = r.addSection(kRcl);
    rcl.columns.push_back({QStringLiteral("DESCRICAO"), 180, ReportAlign::Left, -1, true, true});
    rcl.columns.push_back({QStringLiteral("VALOR"), 52, ReportAlign::Right, 2});
    rcl.columns.push_back({QStringLiteral("PERC1"), 52, ReportAlign::Right, 2});
    rcl.heads.push_back(
        {QStringLiteral("ppApuracao"), 0, 0, 1, 1, QStringLiteral("APURAÇÃO DO CUMPRIMENTO DO LIMITE LEGAL")});
    rcl.heads.push_back({QStringLiteral("ppValor"), 0, 1, 1, 1, QStringLiteral("VALOR")});
    rcl.heads.push_back({QStringLiteral("ppPercRcl"), 0, 2, 1, 1, QStringLiteral("% SOBRE A RCL AJUSTADA")});
    // The revenue blocks reuse the level and style settings of the expense section, so despesa
    // must be complete by this point and its reference must stay valid while further sections are
    // added.
    rcl.levelFields = despesa.levelFields;
    rcl.styleField = despesa.styleField;
    rcl.styles = despesa.styles;

    // Month by month, and the period's amount and share as the plain block prints them.
    ReportSection& detalhada = r.addSection(kRclDetalhada);
    // Stays hidden until relatorioBeforePrint turns it on for a detailed print. The same holds for
    // the expense share section that follows.
    detalhada.visible = false;
    detalhada.columns.push_back({QStringLiteral("DESCRICAO"), 70, ReportAlign::Left, -1, true, true});
    detalhada.heads.push_back(
        {QStringLiteral("ppApuracaoDet"), 0, 0, 1, 1, QStringLiteral("APURAÇÃO DO CUMPRIMENTO DO LIMITE LEGAL")});
    meses(detalhada, QStringLiteral("ppMesRcl"), 0);
    detalhada.columns.push_back({QStringLiteral("VALOR"), kTotal, ReportAlign::Right, 2});
    detalhada.columns.push_back({QStringLiteral("PERC1"), kTotal, ReportAlign::Right, 2});
    detalhada.heads.push_back({QStringLiteral("ppValorDet"), 0, 13, 1, 1, QStringLiteral("VALOR")});
    detalhada.heads.push_back({QStringLiteral("ppPercRclDet"), 0, 14, 1, 1, QStringLiteral("% SOBRE A RCL AJUSTADA")});
    detalhada.levelFields = despesa.levelFields;
    detalhada.styleField = despesa.styleField;
    detalhada.styles = despesa.styles;
    detalhada.font.pointSize = 6;

    // Has no headings because it prints below the detailed block and shares its column layout.
    ReportSection& dtp = r.addSection(kDtpDetalhe);
    dtp.visible = false;
    dtp.columns.push_back({QStringLiteral("DESCRICAO"), 70, ReportAlign::Left, -1, true});
    for (int n = 1; n <= 12; ++n)
        dtp.columns.push_back({mesColuna(n), kMes, ReportAlign::Right, 2});
    dtp.columns.push_back({QStringLiteral("VALOR"), kTotal, ReportAlign::Right, 2});
    dtp.columns.push_back({QStringLiteral("PERC1"), kTotal, ReportAlign::Right, 2});
    dtp.font.pointSize = 6;

    for (int t = 0; t < 3; ++t) {
        ReportSection& s = r.addSection(kTrajetoria[t]);
        s.visible = false;
        ReportFont negrito;
        negrito.bold = true;
        s.title.height = 6;
        s.title.addLabel(QString(), QRectF(0, 1.5, r.printableWidthMm(), 4),
                         QStringLiteral("TRAJETÓRIA DE RETORNO AO LIMITE DA DESPESA TOTAL COM PESSOAL"), negrito);
        // The columns of each sub-report share the printable width equally: 7, 10 or 14 of them. A
        // column added to kColunasTrajetoria therefore narrows the others instead of overflowing
        // the page.
        const double largura = r.printableWidthMm() / double(kColunasTrajetoria[t].size());
        int n = 0;
        for (const Coluna& c : kColunasTrajetoria[t]) {
            s.columns.push_back({QString::fromLatin1(c.campo), largura, ReportAlign::Center, -1});
            s.heads.push_back({QString(), 0, n++, 1, 1, QString::fromUtf8(c.cabecalho)});
        }
        s.headRowHeight = 7;
    }

    ImpressaoAnexo::descricoesOcupamAPagina(r);
    r.beforePrint = [this](Report&) { relatorioBeforePrint(); };
    m_impressao = std::make_unique<ImpressaoAnexo>(conexao(), *m_dmSTN, r);
}

// The signers' row: the executive's or the chamber's entity for those scopes, row 0 for the
// consolidated one, the unit's own for one unit; none (the first row) otherwise.
std::optional<int> RgfAnexo1::idAssinantes()
{
    // The letter maps to TABEMPRESA's TIPO: "E" looks up 1 and "L" looks up 2. When no entity is
    // registered the result is 0, the same row the consolidated scope uses.
    if (m_tipoEntidade == QLatin1String("E") || m_tipoEntidade == QLatin1String("L")) {
        const int tipo = m_tipoEntidade == QLatin1String("E") ? 1 : 2;
        return SqlQuery::firstValue(
                   conexao(), QStringLiteral("SELECT COALESCE(EMPRESA,0) ENTIDADE FROM TABEMPRESA WHERE TIPO = ?"),
                   {tipo})
            .value_or(0)
            .toInt();
    }
    if (m_tipoEntidade == QLatin1String("C"))
        return 0;
    if (!m_entidade.isEmpty())
        return m_entidade.toInt();
    return std::nullopt;
}

void RgfAnexo1::imprimir()
{
    // Must come first, since building the report also creates m_impressao, which the rest of the
    // method uses.
    Report& r = relatorio();
    trajetoria();
    // What the report reads by, also where the preparation refused (a layout computed elsewhere).
    if (m_prep.filtroTipoEntidade.sql.isEmpty()) {
        // Either form has one placeholder and one value. The SQL and its values have to change
        // together, because they are spliced into the middle of the positional parameters below.
        m_prep.filtroTipoEntidade = m_tipoEntidade == QLatin1String("UG")
                                        ? BoundSql{QStringLiteral(" AND ENTIDADE = ?"), {m_entidade}}
                                        : BoundSql{QStringLiteral(" AND TIPO_ENTIDADE = ?"), {m_tipoEntidade}};
    }
    if (chavesRo() && m_prep.estadual.irrf.isEmpty()) {
        SqlQuery q(conexao(), QStringLiteral("SELECT IRRF, PACS, VERBAS FROM PARAMSTN"));
        if (q.next()) {
            m_prep.estadual.irrf = q.text(QStringLiteral("IRRF"));
            m_prep.estadual.pacs = q.text(QStringLiteral("PACS"));
            m_prep.estadual.verbas = q.text(QStringLiteral("VERBAS"));
        }
    }

    // The order of chave must follow the placeholders of condicao: month, entity filter, layout,
    // year. Both queries below share the two, so a new condition needs its value at the same
    // position.
    QVariantList chave{m_mes};
    chave += m_prep.filtroTipoEntidade.values;
    chave << layoutStn() << QString::number(ano());
    const QString condicao = QStringLiteral(" AND MES = ?") + m_prep.filtroTipoEntidade.sql +
                             QStringLiteral(" AND LAYOUT_STN = ? AND ANO = ?");
    // The row with FILTRO 'MES' holds month codes for the headings, not amounts, and is read apart
    // in relatorioBeforePrint. In SQL the <> test also drops rows whose FILTRO is null.
    QVector<QVariantMap> despesa = leLinhas(
        conexao(),
        QStringLiteral("SELECT * FROM ANEXO_RGF_01 WHERE FILTRO <> 'MES' AND TIPO_RELATORIO = 'DESPESA'") + condicao,
        chave);
    QVector<QVariantMap> rcl = leLinhas(
        conexao(), QStringLiteral("SELECT * FROM ANEXO_RGF_01 WHERE TIPO_RELATORIO = 'RCL'") + condicao, chave);
    ordena(despesa);
    ordena(rcl);

    QStringList campos{QStringLiteral("CODIGO"),  QStringLiteral("NIVEL_1"),   QStringLiteral("NIVEL_2"),
                       QStringLiteral("NIVEL_3"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO_IMPRESSAO")};
    for (const QString& c : colunasValores())
        campos << c;
    ReportSection* secaoDtp = r.section(kDtpDetalhe);
    // Clears the share row of an earlier detailed print, since a plain print does not fill this
    // section.
    secaoDtp->rows.reset();
    // Has to run before the tables are built: it receives rcl by reference for the monthly values
    // to be filled in, and tabelaDe copies whatever the rows hold at that moment.
    if (m_rclDetalhada)
        preencheRclDetalhada(rcl, despesa);
    r.section(kDespesa)->rows = tabelaDe(campos, despesa);
    // Both revenue sections receive the same rows; relatorioBeforePrint shows only one of them.
    r.section(kRcl)->rows = tabelaDe(campos, rcl);
    r.section(kRclDetalhada)->rows = tabelaDe(campos, rcl);

    // The conversion to a number and back drops a leading zero, so "04" is passed as "4".
    m_impressao->cabecalhoDoModulo(*this, QStringLiteral("I"), QString::number(m_mes.toInt()));
    m_impressao->m_cabecalho.tipo = QStringLiteral("RGF");
    m_impressao->m_cabecalho.anexoNota = QStringLiteral("ANEXO I -%");
    m_impressao->m_cabecalho.anexoErrata = QStringLiteral("ANEXO I - Despesas com Pessoal");
    m_impressao->m_cabecalho.regraAssinantes = true;
    m_impressao->m_cabecalho.idAssinantes = idAssinantes();
    m_impressao->m_cabecalho.primeiraSeVazio = true;
    // For the chamber the client name is that of the entity with tipo 2. This comes after
    // cabecalhoDoModulo so that the general header setup does not replace it.
    if (m_tipoEntidade == QLatin1String("L"))
        m_impressao->m_cabecalho.nomeCliente =
            SqlQuery::firstValue(conexao(), QStringLiteral("select nome from tabempresa where tipo = 2"))
                .value_or(QVariant())
                .toString();
    // The header fields and section rows must be in place before this call; definePassou then
    // hands on the outcome ImpressaoAnexo reports.
    m_impressao->imprime({});
    definePassou(m_impressao->passou());
}

void RgfAnexo1::relatorioBeforePrint()
{
    m_impressao->preencheCabecalho([this] {
        Report& r = *m_relatorio;
        // The list is rebuilt for every print. It must end with exactly twelve entries, since the
        // loop over the headings reads positions 0 to 11.
        m_cabecalhosMeses.clear();
        {
            // Here the year comes before the layout, the reverse of the order in imprimir, so the
            // two parameter lists are not interchangeable.
            QVariantList p{m_mes};
            p += m_prep.filtroTipoEntidade.values;
            p << QString::number(ano()) << layoutStn();
            SqlQuery q(conexao(),
                       QStringLiteral("SELECT MES1,MES2,MES3,MES4,MES5,MES6,MES7,MES8,MES9,MES10,MES11,MES12 FROM "
                                      "ANEXO_RGF_01 WHERE FILTRO = 'MES' AND MES = ?") +
                           m_prep.filtroTipoEntidade.sql + QStringLiteral(" AND ANO = ? AND LAYOUT_STN = ?"),
                       p);
            // When the month row is missing, twelve empty strings are added, so the indexed reads
            // and the first and last entries below stay valid.
            const bool achou = q.next();
            for (int n = 0; n < 12; ++n)
                m_cabecalhosMeses << (achou ? cabecalhoDoMes(q.value(n)) : QString());
        }
        ReportSection& despesa = *r.section(kDespesa);
        ReportSection& detalhada = *r.section(kRclDetalhada);
        for (int n = 1; n <= 12; ++n) {
            despesa.head(QStringLiteral("ppMes%1").arg(n))->text = m_cabecalhosMeses.at(n - 1);
            detalhada.head(QStringLiteral("ppMesRcl%1").arg(n))->text = m_cabecalhosMeses.at(n - 1);
        }
        // The period runs from the first heading to the last: if MES12 holds 42021, it ends in
        // "ABR/2021".
        if (ReportElement* periodo = r.element(ImpressaoAnexo::kPeriodo))
            periodo->text = m_cabecalhosMeses.first() + QStringLiteral(" A ") + m_cabecalhosMeses.last();
        if (ReportElement* titulo = r.element(QStringLiteral("ppDesmonMES")))
            titulo->text = m_tipoEntidade == QLatin1String("C") ? kTituloConsolidado : kTitulo;

        // The three flags are assigned on every print, not only when turned on, because
        // m_rclDetalhada can differ between prints of the same report.
        r.section(kRcl)->visible = !m_rclDetalhada;
        detalhada.visible = m_rclDetalhada;
        r.section(kDtpDetalhe)->visible = m_rclDetalhada;

        escolheTrajetoria();
    });
}

// --- detailed net current revenue ------------------------------------------------------------

namespace {

// How the detailed block is filled (the SP court's layouts apart), and whether it copies annex 3's
// revenue line of the month alone (2019) or the lines from it up to the report's last one.
struct RclDetalhadaRgf1
{
    RclDetalhada::Caso caso;
    bool umaLinha;
};
// The narrow rows stand before the wide ones: SP in 2019 fits all four rows and is meant to take
// the first. The last row must stay, since both users dereference the lookup's result without
// testing it.
const Edicao<RclDetalhadaRgf1> kRclDetalhadaRgf1[] = {
    {2019, 2019, "SP", {RclDetalhada::Caso::Sp2019, true}},
    {2019, 2019, layouts::kTodos, {RclDetalhada::Caso::Outro2019, true}},
    {0, kSemFim, "SP", {RclDetalhada::Caso::Sp, false}},
    {0, kSemFim, layouts::kTodos, {RclDetalhada::Caso::Outro, false}},
};

} // namespace

// The lines of annex 3 the detailed block copies: the net current revenue line of the month (2019),
// or the lines from it up to the report's last revenue line. Read again after annex 3 is computed
// when the line is missing or doubled. Layout "X" reads layout "N"'s rows.
QVector<QVariantMap> RgfAnexo1::leAnexo3Detalhado()
{
    const QString layout = layoutRcl();
    const bool umaLinha = edicaoDe(varianteAnexo(), kRclDetalhadaRgf1)->umaLinha;
    const auto le = [&] {
        QString sql = QStringLiteral("SELECT * FROM ANEXO_RREO_03 WHERE MES = ? AND ANO = ? AND LAYOUT_STN = ? AND ");
        QVariantList p{m_mes, QString::number(ano()), layout};
        if (umaLinha) {
            sql += QStringLiteral("CODIGO = ?");
            p << m_prep.codigoLinha.toInt();
        } else {
            sql += QStringLiteral("CODIGO >= ? AND CODIGO < ?");
            p << m_prep.codigoLinha.toInt() << m_prep.codigoLinhaFim.toInt();
        }
        QVector<QVariantMap> l = leLinhas(conexao(), sql, p);
        ordena(l);
        return l;
    };
    QVector<QVariantMap> linhas = le();
    // Codes are compared as text here but as numbers in the query, so codigoLinha must be written
    // without padding: "20" matches the stored 20, "020" would not.
    const int daLinha = int(std::count_if(linhas.begin(), linhas.end(), [this](const QVariantMap& l) {
        return l.value(QStringLiteral("CODIGO")).toString() == m_prep.codigoLinha;
    }));
    // Anything but exactly one revenue row, whether none or two, triggers one recomputation and
    // one new read. The second result is not counted again, and without a service the rows of the
    // first read are returned as they are.
    if (daLinha != 1 && m_servico) {
        PedidoAnexo pedido;
        pedido.conexao = &m_conexao;
        pedido.conexaoAnterior = m_conexaoAnt;
        pedido.periodo.mes = m_mes.toInt();
        pedido.layoutStn = layout;
        pedido.recalcula = true;
        pedido.servico = m_servico;
        m_servico->garanteAnexo(Anexo::RreoAnexo3, pedido);
        linhas = le();
    }
    return linhas;
}

// The transfers for individual amendments of each month of the window (column 1 .. 12), which the
// detailed revenue of the edition that deducts them shows, divided and rounded: the months of the
// rule the limit lines sum (regraDasEmendas), by its statement, on the exercise's database and on the
// previous exercise's; without that database, the previous exercise's months from its stored December
// transfer line (its MESk is calendar month k).
QVector<double> RgfAnexo1::transferenciasDeEmendasPorMes()
{
    // Thirteen entries let the index equal the column number; entry 0 is unused. A month for which
    // nothing is found keeps 0.
    QVector<double> porColuna(13, 0.0);
    const JanelaDozeMeses janela = this->janela();
    const auto le = [&](FbDatabase& db, bool atual) {
        // The rule may not exist for the exercise; its months then stay at zero, as they do when
        // its query returns no row.
        const std::optional<regras::Regra> regra = regraDasEmendas(atual, false);
        if (!regra)
            return;
        const BoundSql consulta = regra->consulta();
        SqlQuery q(db, consulta.sql, consulta.values);
        if (!q.next())
            return;
        for (const regras::ValorRegra& v : regra->valores) {
            // The value's name carries the calendar month after its three-letter prefix, so "MES7"
            // gives 7. The window turns that into a report column, and a column of 0 means the
            // month lies outside the window and is skipped.
            const int mes = v.nome.mid(3).toInt();
            if (const int coluna = atual ? janela.colunaDoExercicio(mes) : janela.colunaDoAnterior(mes))
                porColuna[coluna] = r2(AnnexModule::paraDouble(q.value(v.nome)) / opcoes().divisor);
        }
    };
    le(conexao(), true);
    // A window that ends in December lies within one year and is finished here. With reference
    // month 4, months 5 to 12 of the previous year still have to fill columns 1 to 8.
    if (!janela.alcancaAnterior())
        return porColuna;
    if (temAnoAnterior()) {
        le(anterior(), false);
    } else {
        // The December row's twelve months run from January to December, which is why its MES
        // columns can be read by calendar month. The values follow the placeholders: year, layout,
        // then entity filter.
        QVariantList p{QString::number(ano() - 1), layoutAnterior()};
        p += m_prep.filtroTipoEntidade.values;
        SqlQuery q(conexao(),
                   QStringLiteral("SELECT MES1, MES2,MES3,MES4,MES5,MES6,MES7,MES8,MES9,MES10,MES11,MES12 FROM "
                                  "ANEXO_RGF_01 WHERE CODIGO = 18 AND ANO = ? AND MES = '12' AND LAYOUT_STN = ?") +
                       m_prep.filtroTipoEntidade.sql,
                   p);
        // The field index starts at 0, so month 5 is read from position 4. The amount is divided
        // before rounding: 1234567 with a divisor of 1000 becomes 1234.57.
        if (q.next())
            for (int mes = janela.primeiroMesAnterior(); mes <= 12; ++mes)
                porColuna[janela.colunaDoAnterior(mes)] =
                    r2(AnnexModule::paraDouble(q.value(mes - 1)) / opcoes().divisor);
    }
    return porColuna;
}

// The month-by-month revenue block: annex 3's rows of the month, the transfers (2019), the limits'
// shares, and the expense's share of the revenue.
void RgfAnexo1::preencheRclDetalhada(QVector<QVariantMap>& rcl, const QVector<QVariantMap>& despesa)
{
    const QVector<QVariantMap> anexo3 = leAnexo3Detalhado();
    const RclDetalhada::Caso caso = edicaoDe(varianteAnexo(), kRclDetalhadaRgf1)->caso;
    // Only this case needs the amendments' queries. The others pass zeros in the same 13-entry
    // shape, so RclDetalhada::preenche can index by column in every case.
    const QVector<double> transf =
        caso == RclDetalhada::Caso::Outro2019 ? transferenciasDeEmendasPorMes() : QVector<double>(13, 0.0);
    QVector<double> gasto(13, 0.0);
    // Collects the total expense of each month at the same index as its column. If no row has the
    // code codigoLinhaDtp, the expense stays at zero in all months.
    for (const QVariantMap& l : despesa)
        if (l.value(QStringLiteral("CODIGO")).toInt() == m_prep.codigoLinhaDtp)
            for (int k = 1; k <= 12; ++k)
                gasto[k] = AnnexModule::paraDouble(l.value(mesColuna(k)));

    // The limits go in the order maximum, prudential, alert. The returned row with the expense's
    // share is optional; without it the section below gets an empty table.
    const std::optional<QVariantMap> participacao =
        RclDetalhada::preenche(caso, rcl, anexo3, transf, gasto, {m_prep.lmtMax, m_prep.lmtPru, m_prep.lmtAlert});
    QStringList campos{QStringLiteral("DESCRICAO")};
    for (int k = 1; k <= 12; ++k)
        campos << mesColuna(k);
    m_relatorio->section(kDtpDetalhe)->rows =
        tabelaDe(campos, participacao ? QVector<QVariantMap>{*participacao} : QVector<QVariantMap>());
}

// --- trajectory sub-reports ------------------------------------------------------------------

namespace {

// A period and its year as one comparable number.
int periodoNoTempo(int ano, double periodo)
{
    // Keeps the order across years: period 3 of 2020 gives 202030, below 202110 for period 1 of
    // 2021. One decimal of the period survives, so 1.33 in 2021 gives 202113 and falls between
    // periods 1 and 2.
    return int(std::lround(ano * 100 + periodo * 10));
}

} // namespace

// The trajectory row the report shows and its sub-report: the December of an excess, the combined
// row of last year's excess with this year's share in its return periods, else last year's rows,
// else this year's; the sub-report by where the reference month stands in the row's return periods.
void RgfAnexo1::escolheTrajetoria()
{
    Report& r = *m_relatorio;
    // Choice, variables and visibility are cleared first, so each early return below leaves all
    // three sub-reports hidden.
    m_subTrajetoria = 0;
    m_variaveisTrajetoria.clear();
    for (const QString& nome : kTrajetoria)
        r.section(nome)->visible = false;

    const int mes = m_mes.toInt();
    const int y = ano();
    // Sorting by QUAD downwards makes first() the latest period of the year. ENTIDADE is matched
    // with the scope letter in m_tipoEntidade, not with the unit's number in m_entidade.
    const QString sql = QStringLiteral("SELECT * FROM ANEXO_RGF_01_TRAJETORIA WHERE ANO = ? AND ENTIDADE = ? AND "
                                       "LAYOUT_STN = ? ORDER BY QUAD DESC");
    const QVector<QVariantMap> desteAno = leLinhas(conexao(), sql, {y, m_tipoEntidade, layoutStn()});
    const QVector<QVariantMap> doAnterior = leLinhas(conexao(), sql, {y - 1, m_tipoEntidade, layoutStn()});
    const auto texto = [](const QVariantMap& l, const char* c) {
        return l.value(QLatin1String(c)).toString().trimmed();
    };

    std::optional<QVariantMap> linha;
    if (mes == 12 && !desteAno.isEmpty()) {
        linha = desteAno.first();
    } else if (!m_prep.semestral && (mes == 4 || mes == 8)) {
        // Last year's excess whose return periods reach into this year, with this year's share.
        const auto combinada = [&](int quad, const QString& prazoInicio) -> std::optional<QVariantMap> {
            // Picks the row by the period of the excess and by the start of PRAZO, whose first
            // five characters are the first return period and its year: "12021" is period 1 of
            // 2021.
            for (const QVariantMap& b : doAnterior) {
                if (b.value(QStringLiteral("QUAD")).toInt() != quad || !texto(b, "PRAZO").startsWith(prazoInicio))
                    continue;
                // Works on a copy so that doAnterior stays as read for the fallback below. If this
                // year has no row yet, DTP_3 keeps its stored value.
                QVariantMap c = b;
                if (!desteAno.isEmpty())
                    c.insert(QStringLiteral("DTP_3"), texto(desteAno.first(), "DTP_E"));
                return c;
            }
            return std::nullopt;
        };
        // In April 2021 the first candidate is the excess of period 2 of 2020 with a return
        // starting "32020", whose second return period is now due. In August only the excess of
        // period 3, with a return starting "12021", can apply.
        if (mes == 4) {
            linha = combinada(2, QStringLiteral("3") + QString::number(y - 1));
            // A first candidate without DTP_2 is replaced even when the second search finds
            // nothing; linha is then empty and the general fallbacks decide.
            if (!linha || texto(*linha, "DTP_2").isEmpty())
                linha = combinada(3, QStringLiteral("1") + QString::number(y));
        } else {
            linha = combinada(3, QStringLiteral("1") + QString::number(y));
        }
    }
    if (!linha && !doAnterior.isEmpty())
        linha = doAnterior.first();
    if (!linha && !desteAno.isEmpty())
        linha = desteAno.first();
    if (!linha || !QList<int>{1, 4, 6, 8, 12}.contains(mes))
        return;

    // PRAZO is read by position: period digit at 0, year at 1 to 4, one separating character, then
    // the second period at 6 and its year at 7 to 10. That makes 11 characters, the length tested
    // below.
    const QString prazo = texto(*linha, "PRAZO");
    // Turns the month into a period number: with mesTrajetoria 4, April is 1 and August is 2. The
    // division is done in double because a month need not close a period.
    const double atual = double(mes) / m_prep.mesTrajetoria;
    const int agora = periodoNoTempo(y, atual);
    const int primeiro = periodoNoTempo(prazo.mid(1, 4).toInt(), prazo.mid(0, 1).toInt());
    const int segundo = periodoNoTempo(prazo.mid(7, 4).toInt(), prazo.mid(6, 1).toInt());
    // The length test comes first because a short PRAZO parses to zeros. For return periods 1 and
    // 2 of 2021 the marks are 202110 and 202120: December 2020 (202030) chooses 1, April 2021
    // chooses 2, August 2021 chooses 3. After the second period the value stays 0 and nothing is
    // shown.
    if (prazo.size() < 11)
        m_subTrajetoria = 0;
    else if (agora < primeiro)
        m_subTrajetoria = 1;
    else if (agora < segundo)
        m_subTrajetoria = 2;
    else if (agora == segundo)
        m_subTrajetoria = 3;
    if (m_subTrajetoria == 0 && m_prep.semestral && r2(atual) != 1.33 && prazo.size() >= 11 && agora < primeiro)
        m_subTrajetoria = 1;
    if (m_subTrajetoria == 0)
        return;

    // Captions and variables; an empty first operand reads the row's DTP_E, an empty second its RM.
    QMap<QString, QString>& v = m_variaveisTrajetoria;
    // Figures travel as text: each step parses the formatted result of the step before, so the
    // arithmetic follows the percentages as printed, including their rounding.
    const auto P = [](const QString& t) { return TrajetoriaAnexo1::lePercentual(t); };
    const auto pct = [](double x) { return TrajetoriaAnexo1::percentual(x); };
    const auto menos = [&](const QString& a, const QString& b) {
        return pct(P(a.isEmpty() ? texto(*linha, "DTP_E") : a) - P(b.isEmpty() ? texto(*linha, "RM") : b));
    };
    const auto terco = [&](const QString& a) { return pct(P(a.isEmpty() ? texto(*linha, "RR") : a) / 3); };
    const int quad = linha->value(QStringLiteral("QUAD")).toInt();
    // In half-yearly reports a stored QUAD of 3 stands for the year's second period and is printed
    // as 2.
    const QString nomeQuad =
        (m_prep.semestral && quad == 3 ? QStringLiteral("2") : QString::number(quad)) + m_prep.nomeQuad;
    const QString lmt = pct(m_prep.lmtMax);
    const QString anoLinha = linha->value(QStringLiteral("ANO")).toString();
    // The row's own fields go into the same map as the computed variables, so the column tables
    // can name either kind.
    for (const char* c : {"DTP_E", "DTP_M", "EXED", "RM", "DTP_L", "DTP_2", "RR", "DTP_3"})
        v.insert(QLatin1String(c), texto(*linha, c));
    v.insert(QStringLiteral("ppLMT1"), lmt);
    v.insert(QStringLiteral("ppLMT2"), texto(*linha, "DTP_L"));
    v.insert(QStringLiteral("ppLMT3"), lmt);
    v.insert(QStringLiteral("ppLMT4"), lmt);
    // The order matters, as each line uses results of earlier ones. With DTP_E 60 and DTP_M 54 the
    // excess is 6, a third of it 2, and the target 58. With DTP_L 57 the reduction is 3, a third
    // 1, and the share after it 59. ppVariable7 falls back to DTP_E when DTP_2 is empty.
    v.insert(QStringLiteral("ppVariable3"), menos(texto(*linha, "DTP_E"), texto(*linha, "DTP_M")));
    v.insert(QStringLiteral("ppVariable4"), terco(v.value(QStringLiteral("ppVariable3"))));
    v.insert(QStringLiteral("ppVariable2"), menos(texto(*linha, "DTP_E"), v.value(QStringLiteral("ppVariable4"))));
    v.insert(QStringLiteral("ppVariable5"), menos(texto(*linha, "DTP_E"), v.value(QStringLiteral("ppLMT2"))));
    v.insert(QStringLiteral("ppVariable6"), terco(v.value(QStringLiteral("ppVariable5"))));
    v.insert(QStringLiteral("ppVariable1"), menos(texto(*linha, "DTP_E"), v.value(QStringLiteral("ppVariable6"))));
    v.insert(QStringLiteral("ppVariable7"), menos(texto(*linha, "DTP_2"), v.value(QStringLiteral("ppLMT3"))));
    const QString periodo1 = prazo.mid(0, 1) + QStringLiteral("º Quadrimestre");
    const QString periodo2 = prazo.mid(6, 1) + QStringLiteral("º Quadrimestre");
    // The same period and year are stored under several names because each sub-report's columns
    // use their own labels.
    v.insert(QStringLiteral("Qd1"), nomeQuad);
    v.insert(QStringLiteral("NAno1"), anoLinha);
    v.insert(QStringLiteral("Qd2"), nomeQuad);
    v.insert(QStringLiteral("NAno2"), anoLinha);
    v.insert(QStringLiteral("Qd3"), periodo1);
    v.insert(QStringLiteral("NAno3"), prazo.mid(1, 4));
    v.insert(QStringLiteral("Qd4"), nomeQuad);
    v.insert(QStringLiteral("NAno4"), anoLinha);
    v.insert(QStringLiteral("Qd5"), periodo1);
    v.insert(QStringLiteral("NAno5"), prazo.mid(1, 4));
    v.insert(QStringLiteral("Qd6"), periodo2);
    v.insert(QStringLiteral("NAno6"), prazo.mid(7, 4));

    ReportSection& s = *r.section(kTrajetoria[m_subTrajetoria - 1]);
    QStringList campos;
    QVariantMap valores;
    // Builds a single row holding only the chosen sub-report's columns, so the other variables in
    // the map do not reach the table.
    for (const Coluna& c : kColunasTrajetoria[m_subTrajetoria - 1]) {
        campos << QString::fromLatin1(c.campo);
        valores.insert(QString::fromLatin1(c.campo), v.value(QString::fromLatin1(c.campo)));
    }
    s.rows = tabelaDe(campos, {valores});
    s.visible = true;
}
