// The two reports of RREO annex 12 and their printing.

#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/engine/ParametrosStn.h"
#include "annexes/rreo/RreoAnexo12.h"

namespace {

// Field behind the first column of every section built by secao.
const QString kDescricao = QStringLiteral("DESCRICAO");
// Section name shared by the landscape report's construction and the lookup in
// relatorioBeforePrint. The table in imprimir and the portrait report spell the same text out, so
// a rename has to reach them too, or the rows and the section no longer meet.
const QString kApuracao = QStringLiteral("ValoresReferentes");

// One value column of a section. The field name does double duty: secao uses it for the column and
// again for the head placed above it.
struct Coluna
{
    const char* campo;
    // May hold line breaks, which secao counts to size the head row, and may be empty, as in the
    // sections that show a single untitled value.
    QString cabecalho;
};

// A section of the report on the rows of one group: its heading over the descriptions, its columns
// with their heads, the totals in bold by print style and a thin rule under each print group.
void secao(Report& r, const QString& nome, const QStringList& titulo, const QVector<Coluna>& colunas,
           double larguraDescricao)
{
    // The name is the key by which imprimir hands a reader's rows to the section, so it must match
    // an entry of the table there.
    ReportSection& s = r.addSection(nome);
    s.columns.push_back({kDescricao, larguraDescricao, ReportAlign::Left, -1, true});
    // The value columns share equally what the description leaves: with 203 mm printable, a 64 mm
    // description and four columns, each gets 139 / 4 = 34.75 mm. The page width is read here, so
    // margins and orientation must be settled before the first section is added. The test for no
    // columns avoids dividing by zero.
    const double largura = colunas.isEmpty() ? 0 : (r.printableWidthMm() - larguraDescricao) / colunas.size();
    int linhas = titulo.size();
    for (const Coluna& c : colunas) {
        s.columns.push_back({QString::fromLatin1(c.campo), largura, ReportAlign::Right, 2});
        // The tallest head decides: line breaks plus one, against the number of title lines.
        // "PARCELA\nCONSIDERADA\nNO LIMITE" counts 3 and beats a two-line title.
        linhas = std::max(linhas, int(c.cabecalho.count(QLatin1Char('\n'))) + 1);
    }
    if (!titulo.isEmpty() || !colunas.isEmpty()) {
        // The title sits in head column 0, over the descriptions, which is why the value heads
        // below start at i + 1.
        s.heads.push_back({QString(), 0, 0, 1, 1, titulo.join(QLatin1Char('\n'))});
        for (int i = 0; i < colunas.size(); ++i)
            s.heads.push_back({QString::fromLatin1(colunas.at(i).campo), 0, i + 1, 1, 1, colunas.at(i).cabecalho});
        // Height grows with the line count: three lines give 3.2 * 3 + 0.6 = 10.2. The floor of
        // one line keeps a usable height when the title is empty.
        s.headRowHeight = 3.2 * std::max(linhas, 1) + 0.6;
    }
    ReportRowStyle total;
    total.bold = true;
    // TIPO_IMPRESSAO drives both the bold style and the grouping below. Values 2 to 7 print bold;
    // another value finds no style registered here.
    s.styleField = QStringLiteral("TIPO_IMPRESSAO");
    for (const char* estilo : {"2", "3", "4", "5", "6", "7"})
        s.styles.insert(QString::fromLatin1(estilo), total);
    ReportGroup grupo;
    grupo.field = QStringLiteral("TIPO_IMPRESSAO");
    grupo.ruleAfter = true;
    s.groups.push_back(grupo);
}

// The apuração block of the 2020 report: the committed amounts in the sixth bimester, the
// liquidated ones before it, the paid ones only on line 53 (which carries all three). The minimum
// and the difference to it (lines 49 to 51) are kept in the liquidated column and the limit not met
// (line 52) in the committed one whatever the bimester: each prints in the column the bimester shows.
class ApuracaoPorBimestre : public ReportRowSource
{
public:
    // Shares ownership of the wrapped rows, so they live as long as the section holds this source.
    // The bimester is fixed at construction.
    ApuracaoPorBimestre(std::shared_ptr<ReportRowSource> linhas, bool sexto)
        : m_linhas(std::move(linhas)), m_sexto(sexto)
    {
    }
    int rowCount() const override { return m_linhas->rowCount(); }
    // Answers from the wrapped rows, changing only the three amount columns and only by line code.
    // Nothing is copied or stored, so the underlying rows stay as they were read.
    QVariant value(int row, const QString& field) const override
    {
        static const QString kDemp = QStringLiteral("DEMP_ACUMULADA");
        static const QString kDliq = QStringLiteral("DLIQ_ACUMULADA");
        const int codigo = m_linhas->value(row, QStringLiteral("CODIGO")).toInt();
        // Upper-cased so that the comparisons below do not depend on how the caller spells the
        // field. The wrapped source still gets the spelling it was asked with, except where a
        // column is swapped.
        const QString f = field.toUpper();
        if (codigo == 53)
            return m_linhas->value(row, field);
        const QString& executada = m_sexto ? kDemp : kDliq;
        // An invalid value, not 0, for the paid column and for whichever of the other two the
        // bimester does not show, so the cell carries no amount.
        if (f == QLatin1String("DPAG_ACUMULADA") || ((f == kDemp || f == kDliq) && f != executada))
            return {};
        if (f == executada && codigo >= 49 && codigo <= 52)
            return m_linhas->value(row, codigo == 52 ? kDemp : kDliq);
        // Descriptions, print types and the shown amount of lines outside 49 to 53 pass through
        // unchanged.
        return m_linhas->value(row, field);
    }
    void disableControls() override { m_linhas->disableControls(); }
    void enableControls() override { m_linhas->enableControls(); }
    const std::shared_ptr<ReportRowSource>& linhas() const { return m_linhas; }

private:
    std::shared_ptr<ReportRowSource> m_linhas;
    bool m_sexto;
};

// Of the seven fixed notes only the first and the last have known texts; the others are left out
// rather than printed with words nobody has checked.
const QString kNotasFixas =
    QStringLiteral("1) Essa linha apresentará valor somente no Relatório Resumido da Execução Orçamentária do último "
                   "bimestre do exercício.\n"
                   "7) Essa coluna poderá ser apresentada somente no último bimestre");

// Adds the fixed notes to the report's summary bands. Call it after
// ImpressaoAnexo::montaRelatorio: the insertion point is counted back from the last band, so at
// least one must already be there.
void notasFixas(Report& r)
{
    // Held as a copy, because the band is taken out of the summary on the next line and put back
    // at another position.
    ReportBand notas = r.addNoteRegion(QStringLiteral("ppNotas"), QStringLiteral("Notas:"));
    r.summary.pop_back();
    // The text has to be set before the insertion, which stores a copy of this band; a later
    // change to the local one would not reach the report.
    notas.element(QStringLiteral("TEXTO"))->text = kNotasFixas;
    // Between the signers and the explanatory note.
    r.summary.insert(r.summary.end() - 1, notas);
}

} // namespace

// Builds both layouts whatever the edition; imprimir later picks one. Only structure is set here,
// the rows come at printing. Both reports use the same ten section names, which lets imprimir
// serve them from one table.
void RreoAnexo12::montaRelatorios()
{
    const QStringList titulos{QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                              QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"),
                              QStringLiteral("DEMONSTRATIVO DA RECEITA DE IMPOSTOS E DAS DESPESAS PRÓPRIAS COM SAÚDE")};

    // The 2019 style, A4 portrait.
    Report& r = m_relatorio;
    r.name = QStringLiteral("Relatorio");
    r.title = QStringLiteral("RREO - Anexo 12 - Despesas com Saúde");
    r.margins = QMarginsF(4.5, 2.5, 2.5, 2.5);
    // Has to precede notasFixas, which places its band relative to the summary bands already in
    // the report.
    ImpressaoAnexo::montaRelatorio(r, titulos, QStringLiteral("RREO – ANEXO 12 (LC 141/2012, art. 35)"),
                                   QPageLayout::Portrait);
    const QVector<Coluna> receita{{"DOT_INICIAL", QStringLiteral("PREVISÃO\nINICIAL")},
                                  {"DOT_ATUAL", QStringLiteral("PREVISÃO\nATUALIZADA (a)")},
                                  {"ACUMULADA", QStringLiteral("RECEITAS REALIZADAS\nATÉ BIMESTRE (b)")},
                                  {"PERC1", QStringLiteral("% (b/a)")}};
    // Heads shared by the three expense sections, which differ only in column letters. The first
    // and third arguments are appended to a fixed head, giving "ATÉ BIMESTRE (f)"; the second and
    // fourth are the whole head of a percentage column.
    const auto despesa = [](const QString& a, const QString& b, const QString& c, const QString& d) {
        return QVector<Coluna>{{"DOT_INICIAL", QStringLiteral("DOTAÇÃO\nINICIAL")},
                               {"DOT_ATUAL", QStringLiteral("DOTAÇÃO\nATUALIZADA (e)")},
                               {"DEMP_ACUMULADA", QStringLiteral("DESPESAS EMPENHADAS\nATÉ BIMESTRE ") + a},
                               {"PERC1", b},
                               {"DLIQ_ACUMULADA", QStringLiteral("DESPESAS LIQUIDADAS\nATÉ BIMESTRE ") + c},
                               {"PERC2", d},
                               {"RP_NAO_PROCESSADO", QStringLiteral("INSCRITOS EM RESTOS A\nPAGAR NÃO PROCESSADOS")}};
    };
    // Only the middle head carries a letter, (j) or (k), so both control sections share the rest.
    const auto controle = [](const QString& letra) {
        return QVector<Coluna>{
            {"DOT_INICIAL", QStringLiteral("Saldo Inicial")},
            {"DEMP_ACUMULADA", QStringLiteral("Despesas custeadas no\nexercício de referência ") + letra},
            {"VALOR", QStringLiteral("Saldo Final\n(Não Aplicado)")}};
    };
    secao(r, QStringLiteral("ReceitaAplicacao"),
          {QStringLiteral("RECEITAS PARA APURAÇÃO DA APLICAÇÃO EM SERVIÇOS"), QStringLiteral("PÚBLICOS DE SAÚDE")},
          receita, 64);
    secao(r, QStringLiteral("ReceitasAdicionais"), {QStringLiteral("RECEITAS ADICIONAIS PARA FINANCIAMENTO DA SAÚDE")},
          {{"DOT_INICIAL", QStringLiteral("PREVISÃO\nINICIAL")},
           {"DOT_ATUAL", QStringLiteral("PREVISÃO\nATUALIZADA (c)")},
           {"ACUMULADA", QStringLiteral("RECEITAS REALIZADAS\nATÉ BIMESTRE (d)")},
           {"PERC1", QStringLiteral("% (d/c) x 100")}},
          64);
    secao(r, QStringLiteral("DespesasSaude"),
          {QStringLiteral("DESPESAS COM SAÚDE"), QStringLiteral("(Por Grupo de Natureza da Despesa)")},
          despesa(QStringLiteral("(f)"), QStringLiteral("% (f/e) x 100"), QStringLiteral("(g)"),
                  QStringLiteral("% (g/e) x 100")),
          50);
    secao(r, QStringLiteral("DespesasNaoComputadas"),
          {QStringLiteral("DESPESAS COM SAÚDE NÃO COMPUTADAS PARA FINS DE"),
           QStringLiteral("APURAÇÃO DO PERCENTUAL MÍNIMO")},
          despesa(QStringLiteral("(h)"), QStringLiteral("% (h/IVf)\nx 100"), QStringLiteral("(i)"),
                  QStringLiteral("% (i/IVg)\nx 100")),
          50);
    // No title and an empty head: the section is just a description and one value. The percentage
    // comes from PERC1 here, while the landscape section of the same name shows VALOR.
    secao(r, QStringLiteral("PercentualAplic"), {}, {{"PERC1", QString()}}, 160);
    secao(r, QStringLiteral("ValoresReferentes"), {}, {{"VALOR", QString()}}, 160);
    secao(r, QStringLiteral("RP_Processados"),
          {QStringLiteral("EXECUÇÃO DOS RESTOS A PAGAR NÃO PROCESSADOS"),
           QStringLiteral("INSCRITOS COM DISPONIBILIDADE DE CAIXA")},
          {{"INSCRITOS", QStringLiteral("INSCRITOS")},
           {"CANCELADOS", QStringLiteral("CANCELADOS/\nPRESCRITOS")},
           {"PAGOS", QStringLiteral("PAGOS")},
           {"APAGAR", QStringLiteral("A PAGAR")},
           {"PARCELA", QStringLiteral("PARCELA\nCONSIDERADA\nNO LIMITE")}},
          70);
    secao(r, QStringLiteral("RP_Cancelado"),
          {QStringLiteral("CONTROLE DOS RESTOS A PAGAR CANCELADOS OU PRESCRITOS PARA "),
           QStringLiteral("FINS DE APLICAÇÃO DA DISPONIBILIDADE DE CAIXA"),
           QStringLiteral("CONFORME ARTIGO 24, § 1º e 2º")},
          controle(QStringLiteral("(j)")), 100);
    secao(r, QStringLiteral("Controle"),
          {QStringLiteral("CONTROLE DO VALOR REFERENTE AO PERCENTUAL MÍNIMO NÃO CUMPRIDO EM"),
           QStringLiteral("EXERCÍCIOS ANTERIORES PARA FINS DE APLICAÇÃO DOS RECURSOS VINCULADOS"),
           QStringLiteral("CONFORME ARTIGOS 25 E 26")},
          controle(QStringLiteral("(k)")), 100);
    secao(r, QStringLiteral("DespesasSub"), {QStringLiteral("DESPESAS COM SAÚDE"), QStringLiteral("(Por Subfunção)")},
          despesa(QStringLiteral("(l)"), QStringLiteral("% (l/total)\nx 100"), QStringLiteral("(m)"),
                  QStringLiteral("% (m/total)\nx 100")),
          50);
    notasFixas(r);
    // Captures the module, which owns the report as a member, so the callback cannot outlive what
    // it points to.
    r.beforePrint = [this](Report& rel) { relatorioBeforePrint(rel); };

    // 2020 to 2022, A4 landscape.
    Report& n = m_relatorioNovo;
    n.name = QStringLiteral("RelatorioNovo");
    n.title = QStringLiteral("RREO - Anexo 12 - Despesas com Saúde");
    n.margins = QMarginsF(4.5, 2.5, 2.5, 2.5);
    ImpressaoAnexo::montaRelatorio(n, titulos, QStringLiteral("RREO – ANEXO XII (LC n° 141/2012 art.35)"),
                                   QPageLayout::Landscape);
    const QVector<Coluna> receitaNova{{"DOT_INICIAL", QStringLiteral("PREVISÃO\nINICIAL")},
                                      {"DOT_ATUAL", QStringLiteral("PREVISÃO\nATUALIZADA (a)")},
                                      {"ACUMULADA", QStringLiteral("RECEITAS REALIZADAS\nAté o Bimestre (b)")},
                                      {"PERC1", QStringLiteral("(%)\n(b/a)x100")}};
    // Used unchanged by all three expense sections of the landscape report, letters included.
    // Compared with the portrait heads it adds the paid amount and its percentage, making nine
    // value columns.
    const QVector<Coluna> despesaNova{
        {"DOT_INICIAL", QStringLiteral("DOTAÇÃO\nINICIAL")},
        {"DOT_ATUAL", QStringLiteral("DOTAÇÃO\nATUALIZADA (c)")},
        {"DEMP_ACUMULADA", QStringLiteral("DESPESAS EMPENHADAS\nATÉ BIMESTRE (d)")},
        {"PERC1", QStringLiteral("% (d/c)\nx 100")},
        {"DLIQ_ACUMULADA", QStringLiteral("DESPESAS LIQUIDADAS\nATÉ BIMESTRE (e)")},
        {"PERC2", QStringLiteral("% (e/c)\nx 100")},
        {"DPAG_ACUMULADA", QStringLiteral("DESPESAS PAGAS\nATÉ BIMESTRE (f)")},
        {"PERC3", QStringLiteral("% (f/c)\nx 100")},
        {"RP_NAO_PROCESSADO", QStringLiteral("INSCRITOS EM RESTOS A\nPAGAR NÃO\nPROCESSADOS\n(g)")}};
    // Expects five letters, one per column in order; at() does not tolerate a shorter list.
    const auto controleNovo = [](const QStringList& letras) {
        return QVector<Coluna>{
            {"DOT_INICIAL", QStringLiteral("Saldo Inicial\n(no Exercicio atual) ") + letras.at(0)},
            {"DEMP_ACUMULADA",
             QStringLiteral("Despesas Custeadas no\nExercício de Referência\nEmpenhadas ") + letras.at(1)},
            {"DLIQ_ACUMULADA", QStringLiteral("Liquidadas ") + letras.at(2)},
            {"DPAG_ACUMULADA", QStringLiteral("Pagas ") + letras.at(3)},
            {"VALOR", QStringLiteral("Saldo Final\n(não aplicado) ") + letras.at(4)}};
    };
    secao(n, QStringLiteral("ReceitaAplicacao"),
          {QStringLiteral("RECEITAS RESULTANTES DE IMPOSTOS E TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS")}, receitaNova,
          140);
    secao(n, QStringLiteral("DespesasSaude"),
          {QStringLiteral("DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE (ASPS)"),
           QStringLiteral("POR SUBFUNÇÃO E CATEGORIA ECONÔMICA")},
          despesaNova, 90);
    // All three amount columns are declared whatever the bimester. ApuracaoPorBimestre, put over
    // the rows just before printing, empties the ones that do not apply.
    secao(n, kApuracao, {QStringLiteral("APURAÇÃO DO CUMPRIMENTO DO LIMITE MÍNIMO PARA APLICAÇÃO EM ASPS")},
          {{"DEMP_ACUMULADA", QStringLiteral("Despesas Empenhadas (d)")},
           {"DLIQ_ACUMULADA", QStringLiteral("Despesas Liquidadas (e)")},
           {"DPAG_ACUMULADA", QStringLiteral("Despesas Pagas (f)")}},
          160);
    // The names RP_Cancelado and Controle trade contents between the layouts: here RP_Cancelado
    // holds the control of the minimum percentage and Controle the cancelled commitments, the
    // reverse of the portrait report. The table in imprimir follows the same exchange, so change
    // both together.
    secao(n, QStringLiteral("RP_Cancelado"),
          {QStringLiteral("CONTROLE DO VALOR REFERENTE AO PERCENTUAL MÍNIMO"),
           QStringLiteral(" NÃO CUMPRIDO EM EXERCÍCIOS ANTERIORES PARA FINS DE APLICAÇÃO"),
           QStringLiteral(" DOS RECURSOS VINCULADOS CONFOME ARTIGOS 25 E 26 DA LC 141/2012")},
          controleNovo({"(h)", "(i)", "(j)", "(k)", "(l) = (h - (i ou j))"}), 110);
    // Ten columns headed by letters alone, hence the narrow 60 mm description: 290 mm printable
    // would leave 23 mm for each.
    secao(n, QStringLiteral("RP_Processados"),
          {QStringLiteral("EXECUÇÃO DE RESTOS A PAGAR"), QStringLiteral("EXERCÍCIO DO EMPENHO")},
          {{"DOT_INICIAL", QStringLiteral("(m)")},
           {"DOT_ATUAL", QStringLiteral("(n)")},
           {"ACUMULADA", QStringLiteral("(o)")},
           {"DEMP_ACUMULADA", QStringLiteral("(p)")},
           {"DLIQ_ACUMULADA", QStringLiteral("(q)")},
           {"INSCRITOS", QStringLiteral("(r)")},
           {"PAGOS", QStringLiteral("(s)")},
           {"APAGAR", QStringLiteral("(t)")},
           {"CANCELADOS", QStringLiteral("(u)")},
           {"RP_NAO_PROCESSADO", QStringLiteral("(v)")}},
          60);
    secao(n, QStringLiteral("PercentualAplic"), {}, {{"VALOR", QString()}}, 240);
    secao(n, QStringLiteral("Controle"),
          {QStringLiteral("CONTROLE DE RESTOS A PAGAR CANCELADOS OU PRESCRITOS"),
           QStringLiteral("CONSIDERADOS PARA FINS DE APLICAÇÃO DA DISPONIBILIDADE DE CAIXA"),
           QStringLiteral("CONFORME ARTIGO 24§ 1º e 2º DA LC 141/2012")},
          controleNovo({"(w)", "(x)", "(y)", "(z)", "(aa) = (w - (x ou y))"}), 110);
    secao(n, QStringLiteral("ReceitasAdicionais"),
          {QStringLiteral("RECEITAS ADICIONAIS PARA O FINANCIAMENTO DA SAÚDE NÃO COMPUTADAS NO CÁLCULO DO MÍNIMO")},
          receitaNova, 140);
    secao(n, QStringLiteral("DespesasNaoComputadas"),
          {QStringLiteral("DESPESAS COM SAUDE POR SUBFUNÇÕES E CATEGORIA ECONÔMICA"),
           QStringLiteral("NÃO COMPUTADAS NO CÁLCULO DO MÍNIMO")},
          despesaNova, 90);
    secao(n, QStringLiteral("DespesasSub"),
          {QStringLiteral("DESPESAS TOTAIS COM SAÚDE EXECUTADAS COM COM RECURSOS PRÓPRIOS"),
           QStringLiteral("E COM RECURSOS TRANSFERIDOS DE OUTROS ENTES")},
          despesaNova, 90);
    notasFixas(n);
    n.beforePrint = [this](Report& rel) { relatorioBeforePrint(rel); };
}

bool RreoAnexo12::usaRelatorioNovo() const
{
    // Decided by the edition's choices, not by comparing years here, so a state layout can keep
    // the portrait report in a year when the national one uses the landscape.
    return m_escolhas.relatorioPorSubfuncao;
}

// Runs from the beforePrint callback of either report. It relies on m_impressao, which imprimir
// creates before it prints.
void RreoAnexo12::relatorioBeforePrint(Report& relatorio)
{
    m_impressao->preencheCabecalho();
    if (&relatorio != &m_relatorioNovo)
        return;
    ReportSection* apuracao = relatorio.section(kApuracao);
    if (apuracao && apuracao->rows && !std::dynamic_pointer_cast<ApuracaoPorBimestre>(apuracao->rows))
        apuracao->rows = std::make_shared<ApuracaoPorBimestre>(apuracao->rows, m_bimestre == QLatin1String("6"));
}

void RreoAnexo12::imprimir()
{
    // Taken once and used for the report, the header and the row types, so the three agree.
    const bool novo = usaRelatorioNovo();
    Report& relatorio = novo ? m_relatorioNovo : m_relatorio;
    // The header, signers, note and errata are prepared once per module.
    if (!m_impressao) {
        m_impressao = std::make_unique<ImpressaoAnexo>(conexao(), *m_dmSTN, relatorio);
        // The bimester goes into the header call only for the portrait report; the landscape one
        // passes a null value. Both get their period caption two lines below.
        m_impressao->cabecalhoDoModulo(*this, QStringLiteral("XII"), novo ? QVariant() : QVariant(m_bimestre));
        ImpressaoAnexo::Cabecalho& c = m_impressao->m_cabecalho;
        c.periodo = ImpressaoAnexo::periodoDoBimestre(m_bimestre.toInt(), ano(), m_bimestreReferencia);
        // Every signer by its own flag; signer 4 to the left when signer 5 does not sign.
        c.regiaoUnicaAssinantes = true;
        c.esquerdaAssinante4 = 75.485;
    }

    // Section name, then the TIPO_RELATORIO values to read for it: first for the portrait report,
    // second for the landscape one. A wrong value leaves the section without its rows, since the
    // type is matched exactly.
    static const QVector<QPair<QString, QPair<const char*, const char*>>> grupos{
        {QStringLiteral("ReceitaAplicacao"), {"RECEITA_APLICACAO", "RECEITA_IMPOSTOS"}},
        {QStringLiteral("ReceitasAdicionais"), {"RECEITAS_ADICIONAIS", "RECEITA_FINANCIAMENTO"}},
        {QStringLiteral("DespesasSaude"), {"DESPESA_SAUDE", "DESPESAS_ACOES"}},
        {QStringLiteral("DespesasNaoComputadas"), {"DESPESA_NAO_COMPUTADAS", "DESPESAS_NAO_COMPUTADAS"}},
        {QStringLiteral("PercentualAplic"), {"PERCENTUAL_APLICACAO", "TOTAL_RESTOS"}},
        {QStringLiteral("ValoresReferentes"), {"VALOR_REFERENTE", "APURACAO"}},
        {QStringLiteral("RP_Processados"), {"RP_INSCRITOS", "EXECUCAO_RESTOS"}},
        {QStringLiteral("RP_Cancelado"), {"RP_CANCELADOS", "CONTROLE_PERCENTUAL"}},
        {QStringLiteral("Controle"), {"CONTROLE_DESPESA_RECURSOS", "CONTROLE_RESTOS"}},
        {QStringLiteral("DespesasSub"), {"DESPESA_SUBFUNCAO", "DESPESA_TOTAIS"}}};
    QVector<ImpressaoAnexo::Leitor> leitores;
    // One reader per section, bound in the order of the placeholders: type, bimester, layout. The
    // statement has no ORDER BY; the three level fields travel separately with the reader. The
    // loop variable secao hides the function of that name.
    for (const auto& [secao, tipos] : grupos)
        leitores.append({secao,
                         QStringLiteral("SELECT * FROM ANEXO_RREO_12 WHERE TIPO_RELATORIO = ? AND BIMESTRE = ? AND "
                                        "LAYOUT_STN = ?"),
                         {QString::fromLatin1(novo ? tipos.second : tipos.first), m_bimestre, layoutStn()},
                         {QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3")}});
    m_impressao->imprime(leitores);
    // Hands the printing's outcome to the module, so it must come after imprime.
    definePassou(m_impressao->passou());
}
