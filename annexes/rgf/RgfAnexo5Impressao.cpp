// The printed RGF annex 5: the stored lines of the module's layout and entity type in one of two
// sub-reports (the chamber's national layout has no insufficiency column), the RO court's group and
// total lines shaded.

#include "annexes/rgf/RgfAnexo5.h"

#include "annexes/engine/ParametrosStn.h"
#include "platform/FbDatabase.h"
#include "platform/SqlQuery.h"

#include <QColor>
#include <QMap>

namespace {

const QString kSub1 = QStringLiteral("ppSubReport1");
const QString kSub2 = QStringLiteral("ppSubReport2");
const QString kTitulo = QStringLiteral("DEMONSTRATIVO DA DISPONIBILIDADE DE CAIXA E DOS RESTOS A PAGAR");
const QString kTituloConsolidado =
    QStringLiteral("DEMONSTRATIVO CONSOLIDADO DA DISPONIBILIDADE DE CAIXA E DOS RESTOS A PAGAR");
const QString kOrcamentos = QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL");
const double kEsquerdaAssinante4 = 122.767;

// The column heads of a sub-report; `comInsuficiencia` false gives the chamber's, whose letters
// after (e) shift by one.
void cabecalhos(ReportSection& s, bool comInsuficiencia)
{
    const auto coluna = [&s](const QString& campo, double largura) {
        s.columns.push_back({campo, largura, ReportAlign::Right, 2});
    };
    // Both sub-reports fill nearly the same width: 70 + 10 × 20.5 = 275 with the insufficiency
    // column, 82 + 9 × 21.3 = 273.7 without it. A column added or dropped here calls for new
    // widths.
    s.columns.push_back({QStringLiteral("DESCRICAO"), comInsuficiencia ? 70.0 : 82.0, ReportAlign::Left, -1, true});
    const double largura = comInsuficiencia ? 20.5 : 21.3;
    coluna(QStringLiteral("DISP_CAIXA"), largura);
    coluna(QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"), largura);
    coluna(QStringLiteral("RESTOS_LIQUIDADOS_EXERC"), largura);
    coluna(QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"), largura);
    coluna(QStringLiteral("RESTOS_DEMAIS_OBRIG"), largura);
    // The flag that drops this column must also drop its head ppInsuficiencia below, or every
    // later head would stand over its neighbour's values.
    if (comInsuficiencia)
        coluna(QStringLiteral("RESTOS_INSU"), largura);
    coluna(QStringLiteral("RESTOS_DISP_LIQ_ANT"), largura);
    coluna(QStringLiteral("RESTOS_EMPENHADOS_EXERC"), largura);
    coluna(QStringLiteral("RESTOS_CANCELADOS"), largura);
    coluna(QStringLiteral("RESTOS_DISP_LIQ_APOS"), largura);

    // Running index of the value column a head stands over, so the heads must be added in the
    // order of the columns above. It runs 0 to 10 with the insufficiency column and 0 to 9 without
    // it; ppDispAntes lands on 7 or 6 accordingly.
    int c = 0;
    const auto cabeca = [&s](const QString& nome, int linha, int col, int span, int rowSpan, const QString& texto) {
        s.heads.push_back({nome, linha, col, span, rowSpan, texto});
    };
    cabeca(QStringLiteral("ppDestinacao"), 0, c++, 1, 3, QStringLiteral("DESTINAÇÃO DE RECURSOS"));
    cabeca(QStringLiteral("ppDispBruta"), 0, c++, 1, 3, QStringLiteral("DISPONIBILIDADE\nDE CAIXA BRUTA\n(a)"));
    // The two spanning heads pass c without advancing it, since the heads beneath them cover the
    // same columns: this one spans 2 to 5, ppLiquidados 2 and 3. The row spans down each column
    // add up to three, for example 1 + 1 + 1 for (b) and 1 + 2 for (d).
    cabeca(QStringLiteral("ppObrigacoes"), 0, c, 4, 1, QStringLiteral("OBRIGAÇÕES FINANCEIRAS"));
    cabeca(QStringLiteral("ppLiquidados"), 1, c, 2, 1, QStringLiteral("Restos a Pagar Liquidados e Não Pagos"));
    cabeca(QStringLiteral("ppAnteriores"), 2, c++, 1, 1, QStringLiteral("De Exercícios\nAnteriores\n(b)"));
    cabeca(QStringLiteral("ppExercicio"), 2, c++, 1, 1, QStringLiteral("Do Exercício\n(c)"));
    cabeca(QStringLiteral("ppEmpenhadosAnteriores"), 1, c++, 1, 2,
           QStringLiteral("Restos a Pagar\nEmpenhados e Não\nLiquidados  de \nExercícios Anteriores\n(d)"));
    cabeca(QStringLiteral("ppDemais"), 1, c++, 1, 2, QStringLiteral("Demais\nObrigações\nFinanceiras\n(e)"));
    if (comInsuficiencia)
        cabeca(QStringLiteral("ppInsuficiencia"), 0, c++, 1, 3,
               QStringLiteral("INSUFICIÊNCIA\nFINANCEIRA\nVERIFICADA\nNO CONSÓRCIO\nPÚBLICO\n(f)"));
    cabeca(QStringLiteral("ppDispAntes"), 0, c++, 1, 3,
           QStringLiteral("DISPONIBILIDADE\nDE CAIXA LÍQUIDA\n(Antes da Inscrição \nem Restos a Pagar\nNão "
                          "Processados)\n") +
               (comInsuficiencia ? QStringLiteral("(g)=(a-(b+c+d+e)-f)") : QStringLiteral("(f)=(a-(b+c+d+e))")));
    cabeca(QStringLiteral("ppEmpenhadosExercicio"), 0, c++, 1, 3,
           QStringLiteral("RESTOS A \nPAGAR\nEMPENHADOS E  NÃO\nLIQUIDADOS\nDO EXERCÍCIO\n") +
               (comInsuficiencia ? QStringLiteral("(h)") : QStringLiteral("(g)")));
    // This column carries no letter because neither net cash formula uses it; the next head
    // subtracts only the exercise's commitments not liquidated.
    cabeca(QStringLiteral("ppCancelados"), 0, c++, 1, 3,
           QStringLiteral("EMPENHOS NÃO\nLIQUIDADOS\nCANCELADOS\n (Não Inscritos \npor Insuficiência\nFinanceira)"));
    cabeca(QStringLiteral("ppDispApos"), 0, c++, 1, 3,
           QStringLiteral("DISPONIBILIDADE\nDE CAIXA LÍQUIDA\n(Após a Inscrição \nem Restos a Pagar\nNão "
                          "Processados)\n") +
               (comInsuficiencia ? QStringLiteral("(i) = (g - h)") : QStringLiteral("(h) = (f - g)")));

    s.levelFields = {QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3")};
    s.styleField = QStringLiteral("TIPO_IMPRESSAO");
    ReportRowStyle total;
    total.bold = true;
    total.ruleAbove = true;
    // The keys are compared with the row's TIPO_IMPRESSAO as text; a row with another value gets
    // neither the bold type nor the rule above.
    for (const char* tipo : {"1", "3", "5", "7"})
        s.styles.insert(QLatin1String(tipo), total);
    s.font.pointSize = 6;
    s.headRowHeight = 5;
    // Both sub-reports start hidden; relatorioBeforePrint shows exactly one of them at each print.
    s.visible = false;
}

} // namespace

Report& RgfAnexo5::relatorio()
{
    // Built on first use and kept for later prints, so whatever depends on the entity type has to
    // be set again at each print, not in montaRelatorio.
    if (!m_relatorio)
        montaRelatorio();
    return *m_relatorio;
}

bool RgfAnexo5::sombreia(const QString& filtro) const
{
    // The layout is tested first, so a stored SOMA line of a layout without a relation is never
    // shaded. The markers are matched whole and in upper case.
    return temRelacao() &&
           (filtro == QLatin1String("SOMA") || filtro == QLatin1String("SOMA2") || filtro == QLatin1String("SOMA3"));
}

void RgfAnexo5::montaRelatorio()
{
    m_relatorio = std::make_unique<Report>(QStringLiteral("Relatorio"));
    Report& r = *m_relatorio;
    ImpressaoAnexo::montaRelatorio(r, {QStringLiteral("RELATÓRIO DE GESTÃO FISCAL"), kOrcamentos, kTitulo},
                                   QStringLiteral("RGF – ANEXO 5 (LRF, art. 55, Inciso III, alínea \"a\")"));
    r.title = QStringLiteral("RGF - Anexo 5 - Disponibilidade de Caixa e Restos a Pagar");
    // The heading elements are recognised by the very texts passed to
    // ImpressaoAnexo::montaRelatorio above. relatorioBeforePrint later finds the title by the name
    // ppANEXO_DES; if the text passed and kTitulo came to differ, the name would not be given and
    // the consolidated title would silently not appear.
    for (ReportElement& e : r.pageHeader.elements) {
        if (e.text == kTitulo)
            e.name = QStringLiteral("ppANEXO_DES");
        else if (e.text == kOrcamentos)
            e.name = QStringLiteral("ppLabel47");
    }

    cabecalhos(r.addSection(kSub1), true);
    cabecalhos(r.addSection(kSub2), false);
    // The shade behind the RO court's group and total lines (ppShape2).
    r.section(kSub1)->beforeRow = [this](int linha, ReportRowStyle& estilo) {
        // Read from the section's current rows at print time, as the rows are loaded only by
        // imprimir. kSub2 needs no such hook: it is shown only in the national layout, which has
        // no shaded lines.
        const QString filtro = m_relatorio->section(kSub1)->rows->value(linha, QStringLiteral("FILTRO")).toString();
        if (sombreia(filtro))
            estilo.background = QColor(217, 217, 217);
    };

    r.beforePrint = [this](Report&) { relatorioBeforePrint(); };
    // The helper works on the report just built and takes *m_dmSTN, which must therefore exist
    // before the first call of relatorio().
    m_impressao = std::make_unique<ImpressaoAnexo>(conexao(), *m_dmSTN, r);
}

void RgfAnexo5::imprimir()
{
    // Called for its effect: m_impressao is null until the report has been built. The header
    // fields are then assigned after cabecalhoDoModulo, so that the values given here are the ones
    // that stand.
    relatorio();
    m_impressao->cabecalhoDoModulo(*this, QStringLiteral("V"), QStringLiteral("1"));
    ImpressaoAnexo::Cabecalho& c = m_impressao->m_cabecalho;
    c.tipo = QStringLiteral("RGF");
    c.anexoNota = QStringLiteral("ANEXO V -%");
    c.anexoErrata = QStringLiteral("ANEXO V -%");
    c.periodo = QStringLiteral("Referência: JANEIRO A DEZEMBRO /") + QString::number(ano());
    c.regraAssinantes = true;
    c.primeiraSeVazio = true;
    c.regiaoUnicaAssinantes = true;
    c.esquerdaAssinante4 = kEsquerdaAssinante4;
    // The signers of the entity type's entity; the consolidated annex's are those of row 0.
    c.idAssinantes.reset();
    // A type found here takes its signers from the TABEMPRESA row of that TIPO, for example "O"
    // from TIPO 11. No row, or a null EMPRESA, gives 0, the id the consolidated annex uses. A
    // letter that is neither in the map nor "C" leaves the id unset, which is why it is reset
    // first: the helper outlives a single print.
    const QMap<QString, int> tipos = {{QStringLiteral("E"), 1}, {QStringLiteral("L"), 2}, {QStringLiteral("O"), 11}};
    if (tipos.contains(m_tipoEntidade))
        c.idAssinantes =
            SqlQuery::firstValue(conexao(),
                                 QStringLiteral("SELECT COALESCE(EMPRESA,0) ENTIDADE FROM TABEMPRESA WHERE TIPO = ?"),
                                 {tipos.value(m_tipoEntidade)})
                .value_or(0)
                .toInt();
    else if (m_tipoEntidade == QLatin1String("C"))
        c.idAssinantes = 0;
    if (m_tipoEntidade == QLatin1String("L"))
        c.nomeCliente = SqlQuery::firstValue(conexao(), QStringLiteral("select nome from tabempresa where tipo = 2"))
                            .value_or(QVariant())
                            .toString();

    const QString sql = QStringLiteral("select * from ANEXO_RGF_05 WHERE LAYOUT_STN = ? AND TIPO_ENTIDADE = ?");
    const QVariantList chave{layoutStn(), m_tipoEntidade};
    const QStringList ordem{QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3")};
    // Both sections get the same rows, key and order, since the choice between them is made only
    // in relatorioBeforePrint; they differ in the columns they show, not in the data.
    m_impressao->imprime({{kSub1, sql, chave, ordem}, {kSub2, sql, chave, ordem}});
    definePassou(m_impressao->passou());
}

void RgfAnexo5::relatorioBeforePrint()
{
    m_impressao->preencheCabecalho([this] {
        Report& r = *m_relatorio;
        if (ReportElement* titulo = r.element(QStringLiteral("ppANEXO_DES")))
            titulo->text = m_tipoEntidade == QLatin1String("C") ? kTituloConsolidado : kTitulo;
        // Both conditions are needed: the chamber in the state court's layout still prints
        // ppSubReport1, with the insufficiency column. Both visible flags are written each time
        // because the report is reused and would otherwise keep the previous print's choice.
        const bool camaraNacional = m_tipoEntidade == QLatin1String("L") && varianteAnexo().nacional();
        m_subRelatorio = camaraNacional ? kSub2 : kSub1;
        r.section(kSub1)->visible = !camaraNacional;
        r.section(kSub2)->visible = camaraNacional;
    });
}
