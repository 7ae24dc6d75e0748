/*
 * Computes one bimester's credit revenue against capital expense, stores it in ANEXO_RREO_09 and
 * prints it. preparar checks the period and installs the line catalogue; calcular then fills the
 * queried groups and the typed incentives, applies the sums and works out the golden rule last,
 * because the last two steps read what the earlier ones wrote. Printing does not use the computed
 * dataset: imprimir queries the stored rows again, and a hook set by montaRelatorio fills in the
 * month captions just before the report prints.
 */
#include "annexes/rreo/RreoAnexo9.h"

#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/rreo/MontaAnexo9.h"
#include "platform/ClientDataSet.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

namespace {

const QString kTabela = QStringLiteral("ANEXO_RREO_09");
// These are columns of the annex table. DOT_ATUAL and DEMP_ACUMULADA are also the names under
// which the expense query returns its amounts, so renaming one here changes what calcular reads as
// well as what it writes.
const QString kDotAtual = QStringLiteral("DOT_ATUAL");
const QString kAcumulada = QStringLiteral("ACUMULADA");
const QString kDempAcumulada = QStringLiteral("DEMP_ACUMULADA");
const QString kSaldoNao = QStringLiteral("SALDO_NAO");

// The two "Até o Bimestre" heads, which print the months of the period.
const QString kCabecalhoRealizadas = QStringLiteral("ppLabel9");
const QString kCabecalhoEmpenhadas = QStringLiteral("ppLabel20");

} // namespace

RreoAnexo9::RreoAnexo9(const PedidoAnexo& pedido, const Incentivos& incentivos)
    : AnexoBimestral(pedido, kTabela, colunasValores()), m_valorDot1(incentivos.dotacao1),
      m_valorDot2(incentivos.dotacao2), m_valorEmp1(incentivos.empenho1), m_valorEmp2(incentivos.empenho2)
{
    setObjectName(QStringLiteral("DM_RREO_ANEXO9"));
    montaRelatorio();
}

RreoAnexo9::~RreoAnexo9() = default;

QStringList RreoAnexo9::colunasValores()
{
    return {kDotAtual, kAcumulada, kDempAcumulada, kSaldoNao};
}

// An empty text lets the run go on and any other text refuses it. The catalogue is installed only
// after disponivel has accepted it, so a refusal leaves the module with whatever catalogue it had.
QString RreoAnexo9::preparar()
{
    if (const QString recusa = recusaDoPeriodo(QStringLiteral("ANEXO IX - RREO")); !recusa.isEmpty())
        return recusa;
    auto catalogo = std::make_unique<MontaAnexo9>(contextoCatalogo(), m_dataFim);
    if (!catalogo->disponivel())
        return textoIndisponivel(QStringLiteral("ANEXO IX - RREO"));
    defineCatalogo(std::move(catalogo));
    return {};
}

void RreoAnexo9::calcular()
{
    ClientDataSet& cds = linhas();
    insereLinhas(catalogo().linhas());

    // The credit revenue: its balance from the amounts as read, divided and rounded once.
    passaGrupo(QStringLiteral("RECEITA"), MontaAnexo9::Receita, [&](const RegistroConsulta& r) {
        const double atualizado = r.valor(QStringLiteral("VlAtualizado"));
        const double acumulado = r.valor(QStringLiteral("VlAcumulado"));
        cds.field(kDotAtual).setFloat(valorLido(atualizado));
        cds.field(kAcumulada).setFloat(valorLido(acumulado));
        // The balance comes from the unrounded amounts, so it can differ in the last digit from
        // the two beside it. With a divisor of 1000 and two decimals, 10,004 and 5,006 become
        // 10.00 and 5.01, yet the balance is 4.998, shown as 5.00 and not 4.99.
        cds.field(kSaldoNao).setFloat(valorLido(atualizado - acumulado));
    });
    // The capital expense by class, its balance likewise.
    passaGrupo(QStringLiteral("DESPESA"), MontaAnexo9::Despesa, [&](const RegistroConsulta& r) {
        const double dotacao = r.valor(kDotAtual);
        const double empenhada = r.valor(kDempAcumulada);
        cds.field(kDotAtual).setFloat(valorLido(dotacao));
        cds.field(kDempAcumulada).setFloat(valorLido(empenhada));
        cds.field(kSaldoNao).setFloat(valorLido(dotacao - empenhada));
    });

    // The tax incentives are typed in already in the report's unit.
    atribuiLinha(6, {{kDotAtual, m_valorDot1}, {kDempAcumulada, m_valorEmp1}, {kSaldoNao, m_valorDot1 - m_valorEmp1}});
    // Both incentive lines must be set before the sums, so that a total drawing on them finds
    // their amounts.
    atribuiLinha(7, {{kDotAtual, m_valorDot2}, {kDempAcumulada, m_valorEmp2}, {kSaldoNao, m_valorDot2 - m_valorEmp2}});

    aplicaSomas(catalogo().somas());

    // The golden rule: net capital expense less credit revenue, the committed expense against the
    // realised revenue.
    atribuiLinha(9, {{kDotAtual, valorLinha(8, kDotAtual) - valorLinha(1, kDotAtual)},
                     {kDempAcumulada, valorLinha(8, kDempAcumulada) - valorLinha(1, kAcumulada)},
                     {kSaldoNao, valorLinha(8, kSaldoNao) - valorLinha(1, kSaldoNao)}});
}

// --- report ---------------------------------------------------------------------------------

namespace {

// The three amount columns of a section, with their heads in three rows: title, period, letter.
void colunas(ReportSection& s, const QString& titulo, const QStringList& campos, const QStringList& cabecalhos)
{
    // The widths add up to 184 (88 plus three times 32). The result section repeats them, which
    // keeps its amounts in line with those of the two sections above it.
    s.columns.push_back({QStringLiteral("DESCRICAO"), 88, ReportAlign::Left, -1, true});
    for (const QString& campo : campos)
        s.columns.push_back({campo, 32, ReportAlign::Right, 2});
    s.heads.push_back({QString(), 0, 0, 1, 3, titulo});
    // cabecalhos is a flat list with four entries per amount column: three texts from top to
    // bottom, then the name of the middle cell. For c = 1 the texts are entries 4 to 6 and the
    // name is entry 7. The list must hold 12 entries, because at() requires a valid index.
    for (int c = 0; c < 3; ++c)
        for (int linha = 0; linha < 3; ++linha)
            s.heads.push_back(
                {linha == 1 ? cabecalhos.at(c * 4 + 3) : QString(), linha, c + 1, 1, 1, cabecalhos.at(c * 4 + linha)});
    s.headRowHeight = 3.5;
}

} // namespace

void RreoAnexo9::montaRelatorio()
{
    ImpressaoAnexo::montaRelatorio(m_relatorio,
                                   {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                                    QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"),
                                    QStringLiteral("DEMONSTRATIVO DAS RECEITAS OP. CRÉDITO E DESPESA DE CAPITAL")},
                                   QStringLiteral("RREO – ANEXO 9 (LRF, art.53, § 1º, inciso I)"),
                                   QPageLayout::Portrait);
    m_relatorio.name = QStringLiteral("Relatorio");
    m_relatorio.title = QStringLiteral("RREO - Anexo 9 - Operações de Crédito e Despesas de Capital");

    // Each head's fourth entry names the cell of its middle row.
    ReportSection& receita = m_relatorio.addSection(QStringLiteral("receita"));
    colunas(receita, QStringLiteral("RECEITAS"), {kDotAtual, kAcumulada, kSaldoNao},
            {QStringLiteral("PREVISÃO"), QStringLiteral("ATUALIZADA"), QStringLiteral("(a)"), QString(),
             QStringLiteral("RECEITAS REALIZADAS"), QStringLiteral("Até o Bimestre"), QStringLiteral("(b)"),
             kCabecalhoRealizadas, QStringLiteral("SALDO NÃO "), QStringLiteral("REALIZADO"),
             QStringLiteral("(c) = (a-b)"), QString()});

    ReportSection& despesa = m_relatorio.addSection(QStringLiteral("despesa"));
    colunas(despesa, QStringLiteral("DESPESAS"), {kDotAtual, kDempAcumulada, kSaldoNao},
            {QStringLiteral("DOTAÇÃO"), QStringLiteral("ATUALIZADA"), QStringLiteral("(d)"), QString(),
             QStringLiteral("DESPESAS EMPENHADAS"), QStringLiteral("Até o Bimestre"), QStringLiteral("(e)"),
             kCabecalhoEmpenhadas, QStringLiteral("SALDO NÃO "), QStringLiteral("EXECUTADO"),
             QStringLiteral("(f) = (d-e)"), QString()});
    ReportRowStyle total;
    total.bold = true;
    despesa.styleField = QStringLiteral("NIVEL_2");
    despesa.styles.insert(QStringLiteral("0"), total);

    // Line 9 alone, its columns named by the formulas that give them.
    ReportSection& resultado = m_relatorio.addSection(QStringLiteral("total"));
    resultado.columns = {{QStringLiteral("DESCRICAO"), 88, ReportAlign::Left, -1, true},
                         {kDotAtual, 32, ReportAlign::Right, 2},
                         {kDempAcumulada, 32, ReportAlign::Right, 2},
                         {kSaldoNao, 32, ReportAlign::Right, 2}};
    resultado.heads = {{QString(), 0, 0, 1, 1, QString()},
                       {QString(), 0, 1, 1, 1, QStringLiteral("<(d - a)>")},
                       {QString(), 0, 2, 1, 1, QStringLiteral("<(e - b)>")},
                       {QString(), 0, 3, 1, 1, QStringLiteral("<(f - c)>")}};
    resultado.headRowHeight = 3.5;
    resultado.styleField = QStringLiteral("FILTRO");
    resultado.styles.insert(QStringLiteral("SOMA"), total);

    // The fixed notes go between the signers and the explanatory note.
    ReportBand notas = m_relatorio.addNoteRegion(QStringLiteral("ppNotas"), QStringLiteral("Notas:"));
    // notas is a copy of the band that addNoteRegion has just appended, so the original can be
    // dropped, the text set on the copy, and the copy inserted ahead of the last remaining band.
    m_relatorio.summary.pop_back();
    notas.element(QStringLiteral("TEXTO"))->text =
        QStringLiteral("1 < Operações de Crédito descritas na CF, art. 167, inciso III>");
    m_relatorio.summary.insert(m_relatorio.summary.end() - 1, notas);

    m_relatorio.beforePrint = [this](Report&) { relatorioBeforePrint(); };
}

void RreoAnexo9::relatorioBeforePrint()
{
    // The month index counts from 0: bimester 3 gives 2 * 3 - 1 = 5, the sixth month, and bimester
    // 1 gives 1, the second. The heads are looked up by the names that montaRelatorio gave them.
    m_impressao->preencheCabecalho([this] {
        // "JAN A JUN" for the third bimester: the months the amounts accumulate.
        const QString meses =
            (QStringLiteral("Jan a ") + ImpressaoAnexo::kMesesExtenso.value(2 * m_bimestre.toInt() - 1).left(3))
                .toUpper();
        m_relatorio.section(QStringLiteral("receita"))->head(kCabecalhoRealizadas)->text = meses;
        m_relatorio.section(QStringLiteral("despesa"))->head(kCabecalhoEmpenhadas)->text = meses;
    });
}

void RreoAnexo9::imprimir()
{
    cabecalho(QStringLiteral("IX"));
    const QStringList ordem{QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2")};
    m_impressao->imprime(
        {{QStringLiteral("receita"),
          QStringLiteral("SELECT * FROM ANEXO_RREO_09 WHERE TIPO_RELATORIO = 'RECEITA' AND BIMESTRE = ?"),
          {m_bimestre},
          ordem},
         {QStringLiteral("despesa"),
          QStringLiteral(
              "SELECT * FROM ANEXO_RREO_09 WHERE TIPO_RELATORIO = 'DESPESA' AND CODIGO <> 9 AND BIMESTRE = ?"),
          {m_bimestre},
          ordem},
         {QStringLiteral("total"),
          QStringLiteral("SELECT * FROM ANEXO_RREO_09 WHERE CODIGO = 9 AND BIMESTRE = ?"),
          {m_bimestre},
          ordem}});
    definePassou(m_impressao->passou());
}
