/*
 * Fills and prints the statement of credit operations in three sections: the operations, the
 * verification of their limits and the other operations of the debt. A run goes through preparar,
 * which refuses exercises without an edition, and then calcular, which reads the ledger lines
 * through calculaLinha and the revenue through buscaRcl. The verification depends on the
 * operations' stored lines, so that section is completed first. Sections share one table but not
 * their columns: the verification uses VALOR and PERC_RCL, the other two NO_QUAD and ATE_QUAD. The
 * report is laid out in the constructor and its period labels are set at print time.
 */
#include "annexes/rgf/RgfAnexo4.h"

#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/MontaAnexoRgf4.h"
#include "platform/ClientDataSet.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <functional>
#include <optional>

namespace {

const QString kTabela = QStringLiteral("ANEXO_RGF_04");
const QString kNomeAnexo = QStringLiteral("ANEXO IV - RGF");
const QString kNoQuad = QStringLiteral("NO_QUAD");
const QString kAteQuad = QStringLiteral("ATE_QUAD");
const QString kValor = QStringLiteral("VALOR");
const QString kPercRcl = QStringLiteral("PERC_RCL");

double r2(double v)
{
    return Money::round(v, 2);
}

} // namespace

RgfAnexo4::RgfAnexo4(const PedidoAnexo& pedido, const Periodo& periodo)
    : AnexoRgfPeriodo(pedido, kTabela, colunasValores(), periodo)
{
    setObjectName(QStringLiteral("DM_RGF_ANEXO4"));
    montaRelatorio();
}

RgfAnexo4::~RgfAnexo4() = default;

QStringList RgfAnexo4::colunasValores()
{
    return {kNoQuad, kAteQuad, kValor, kPercRcl};
}

QString RgfAnexo4::mesFim() const
{
    // The last month is the period times its length, padded to two digits: four-monthly period 2
    // gives 8, "08"; six-monthly period 2 gives "12". Period 0 gives an empty text.
    const int p = periodo();
    return p ? QStringLiteral("%1").arg(p * (seisMeses() ? 6 : 4), 2, 10, QLatin1Char('0')) : QString();
}

// The period's months: four-monthly 01-04, 05-08, 09-12; six-monthly 01-06, 07-12. Period 3 of
// either kind starts in September.
QString RgfAnexo4::mesIni() const
{
    const int p = periodo();
    if (!p)
        return {};
    // Outside period 3 the start is the month after the previous period's end: four-monthly period
    // 2 gives 1 * 4 + 1 = 5, "05", and six-monthly period 2 gives 1 * 6 + 1 = 7, "07".
    const int inicio = p == 3 ? 9 : (p - 1) * (seisMeses() ? 6 : 4) + 1;
    return QStringLiteral("%1").arg(inicio, 2, 10, QLatin1Char('0'));
}

QString RgfAnexo4::preparar()
{
    if (const QString recusa = recusaDoPeriodo(kNomeAnexo); !recusa.isEmpty())
        return recusa;
    // edicao gives null for a variant without lines. Refusing here is what lets calculaRcl
    // dereference the same result without a test.
    if (!MontaAnexoRgf4::edicao(varianteAnexo()))
        return textoIndisponivel(kNomeAnexo);
    // The months are fixed in the catalogue when it is built, so a catalogue serves one period
    // only.
    defineCatalogo(std::make_unique<MontaAnexoRgf4>(contextoCatalogo(), periodo(), mesIni(), mesFim()));
    return {};
}

// A "SQL" line: the period's and the year-to-date credit balance; the verification's lines take
// only the period's, as their amount.
void RgfAnexo4::calculaLinha(int codigo, const QString& secao)
{
    const RegistroConsulta r = leLinha(codigo);
    ClientDataSet& cds = linhas();
    const double noPeriodo = valorLido(r.valor(QStringLiteral("SALDO_NO_QUADRIMESTRE")));
    // Leaving early keeps NO_QUAD and ATE_QUAD unwritten on the verification's lines; calculaRcl
    // later reads their amount from VALOR.
    if (secao == MontaAnexoRgf4::kApuracao) {
        cds.field(kValor).setFloat(noPeriodo);
        return;
    }
    cds.field(kNoQuad).setFloat(noPeriodo);
    cds.field(kAteQuad).setFloat(valorLido(r.valor(QStringLiteral("SALDO_ATE_QUADRIMESTRE"))));
}

void RgfAnexo4::calcular()
{
    const QString& operacoes = MontaAnexoRgf4::kOperacoesCredito;
    const QString& outras = MontaAnexoRgf4::kOutrasOperacoes;
    insereLinhas(catalogo().linhas());
    preparaRegras();
    calculaLinhasSql(operacoes);
    aplicaSomas(catalogo().somas(operacoes));
    // The verification's ledger lines must be stored before calculaRcl, which computes their
    // shares from VALOR. No sums are applied to this section: its total is computed in calculaRcl.
    calculaLinhasSql(MontaAnexoRgf4::kApuracao);
    const BuscaRcl::Valores valores = buscaRcl(BuscaRcl::anexo4(ano(), layoutStn(), uf(), mesFim()));
    // When no month is found a default value stands in, so the verification lines are still
    // written.
    calculaRcl(valores.meses.isEmpty() ? BuscaRcl::Valor() : valores.meses.first());
    calculaLinhasSql(outras);
    aplicaSomas(catalogo().somas(outras));
}

// The verification against the net current revenue of the period's last month. The revenue and the
// limits computed from it are divided once; the total and every share are computed from the stored
// (divided) lines, a share against the divided revenue, and 0 when there is no revenue.
void RgfAnexo4::calculaRcl(const BuscaRcl::Valor& valor)
{
    const QString& secao = MontaAnexoRgf4::kApuracao;
    const auto guardado = [&](int codigo, const QString& coluna) { return valorLinha(codigo, coluna, secao); };
    // std::nullopt keeps a column out of the list given to atribuiLinha. Lines whose VALOR was
    // read from the ledger are passed that way, with their share alone.
    const auto escreve = [&](int codigo, std::optional<double> v, std::optional<double> perc) {
        QVector<QPair<QString, double>> valores;
        if (v)
            valores.append({kValor, *v});
        if (perc)
            valores.append({kPercRcl, *perc});
        atribuiLinha(codigo, valores, secao);
    };
    const QString& oc = MontaAnexoRgf4::kOperacoesCredito;
    const auto total = [&](int vedadas) {
        return r2(valorLinha(17, kAteQuad, oc) + guardado(vedadas, kValor) - valorLinha(10, kAteQuad, oc) -
                  valorLinha(16, kAteQuad, oc));
    };

    if (MontaAnexoRgf4::edicao(varianteAnexo())->numeracao2019) {
        const double rcl = valor.rcl;
        // The amounts in the lines are already divided, so the revenue has to be divided too
        // before a share is taken. With a revenue of 50,000,000 and a divisor of 1000 the base is
        // 50,000, and a line of 4,000 is 8.00 %.
        const double base = rcl / opcoes().divisor;
        // In this numbering a revenue of zero or less gives no share at all, not 0: escreve then
        // leaves PERC_RCL out.
        const auto parte = [&](double x) -> std::optional<double> {
            if (rcl > 0)
                return r2(x / base * 100);
            return std::nullopt;
        };
        escreve(18, valorLido(rcl), rcl > 0 ? std::optional<double>(100) : std::nullopt);
        escreve(19, std::nullopt, parte(guardado(19, kValor)));
        const double t = total(19);
        escreve(20, t, parte(t));
        escreve(23, std::nullopt, parte(guardado(23, kValor)));
        // The limit is taken on the undivided revenue and valorLido divides the result; applying
        // the percentage to base as well would divide twice. PERC_RCL receives the percentage
        // itself, whatever the revenue.
        for (const auto& [codigo, percentual] : MontaAnexoRgf4::limites(varianteAnexo()))
            escreve(codigo, valorLido(rcl * percentual / 100), percentual);
        return;
    }

    // From here on everything is measured against the revenue less the deduction. The two
    // additional revenue lines, 19 and 20, shift the later ones by two: the ledger lines are 21
    // and 25 and the total is 22.
    const double r = valor.rcl - valor.deducao;
    const double base = r / opcoes().divisor;
    // Testing r for zero avoids the division and gives a share of 0, so here PERC_RCL is written
    // even without revenue.
    const auto parte = [&](double x) { return r == 0 ? 0.0 : r2(x / base * 100); };
    escreve(18, valorLido(valor.rcl), std::nullopt);
    escreve(19, valorLido(valor.deducao), std::nullopt);
    escreve(20, valorLido(r), std::nullopt);
    escreve(21, std::nullopt, parte(guardado(21, kValor)));
    const double t = total(21);
    escreve(22, t, parte(t));
    escreve(25, std::nullopt, parte(guardado(25, kValor)));
    for (const auto& [codigo, percentual] : MontaAnexoRgf4::limites(varianteAnexo()))
        escreve(codigo, valorLido(r * percentual / 100), percentual);
}

// --- report ---------------------------------------------------------------------------------

namespace {

const QString kSecaoOperacoes = QStringLiteral("cdsOP_CREDITOS");
const QString kSecaoApuracao = QStringLiteral("cdsAPURACAO");
const QString kSecaoOutras = QStringLiteral("cdsOUTRAS_OP");
const QString kSecaoExportacao = QStringLiteral("cdsExportacaoSICONFI");

// Builds what the three sections have in common: the description, two value columns of 36 mm and a
// title over three head rows. Rows whose NIVEL_2 is 0 print in bold. The caller finishes with the
// returned reference before the next section is added.
ReportSection& secao(Report& r, const QString& nome, const QString& titulo, const QStringList& campos)
{
    ReportSection& s = r.addSection(nome);
    const double largura = r.printableWidthMm();
    s.columns.push_back({QStringLiteral("DESCRICAO"), largura - 2 * 36, ReportAlign::Left, -1, true, true});
    for (const QString& c : campos)
        s.columns.push_back({c, 36, ReportAlign::Right, 2});
    s.heads.push_back({nome + QStringLiteral("Titulo"), 0, 0, 1, 3, titulo});
    s.levelFields = {QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3")};
    s.styleField = QStringLiteral("NIVEL_2");
    ReportRowStyle titulo0;
    titulo0.bold = true;
    s.styles.insert(QStringLiteral("0"), titulo0);
    s.font.pointSize = 7;
    return s;
}

// The realised amounts of a section of operations: in the period and up to its end, (a).
void colunasRealizadas(ReportSection& s, const QString& sufixo)
{
    // The named heads are the ones relatorioBeforePrint rewrites; the suffix separates the two
    // sections. The unnamed ones hold text that fits either kind of period.
    s.heads.push_back({QStringLiteral("ppValorRealizado") + sufixo, 0, 1, 2, 1, QStringLiteral("VALOR REALIZADO")});
    s.heads.push_back({QStringLiteral("ppNoQuad") + sufixo, 1, 1, 1, 1, QStringLiteral("No Quadrimestre")});
    s.heads.push_back({QString(), 2, 1, 1, 1, QStringLiteral("de Referência")});
    s.heads.push_back({QStringLiteral("ppAteQuad") + sufixo, 1, 2, 1, 1, QStringLiteral("Até o Quadrimestre")});
    s.heads.push_back({QString(), 2, 2, 1, 1, QStringLiteral("de Referência (a)")});
}

} // namespace

void RgfAnexo4::montaRelatorio()
{
    ImpressaoAnexo::montaRelatorio(
        m_relatorio,
        {QStringLiteral("RELATÓRIO DE GESTÃO FISCAL"), QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"),
         QStringLiteral("DEMONSTRATIVO DAS OPERAÇÕES DE CRÉDITO")},
        QStringLiteral("RGF – ANEXO 4 (LRF, art. 55, inciso I, alínea \"d\" e inciso III alínea \"c\")"),
        QPageLayout::Portrait);
    m_relatorio.name = QStringLiteral("Relatorio");
    m_relatorio.title = QStringLiteral("RGF - Anexo 4 - Operações de Crédito");

    colunasRealizadas(secao(m_relatorio, kSecaoOperacoes, QStringLiteral("OPERAÇÕES DE CRÉDITO"), {kNoQuad, kAteQuad}),
                      QStringLiteral("1"));

    ReportSection& apuracao =
        secao(m_relatorio, kSecaoApuracao, QStringLiteral("APURAÇÃO DO CUMPRIMENTO DOS LIMITES"), {kValor, kPercRcl});
    // This section has a single row of heads, so the title that secao pushed first must not span
    // three.
    apuracao.heads.front().rowSpan = 1;
    apuracao.heads.push_back({QStringLiteral("ppValor"), 0, 1, 1, 1, QStringLiteral("VALOR")});
    apuracao.heads.push_back({QStringLiteral("ppPercRcl"), 0, 2, 1, 1, QStringLiteral("% SOBRE A RCL")});
    // The bold for NIVEL_2 set up by secao is not wanted here, so the field and its styles are
    // both cleared.
    apuracao.styleField.clear();
    apuracao.styles.clear();
    // Each print group of the verification is kept together.
    ReportGroup grupo;
    grupo.field = QStringLiteral("TIPO_IMPRESSAO");
    grupo.ruleAfter = false;
    grupo.keepTogether = true;
    apuracao.groups.push_back(grupo);

    colunasRealizadas(secao(m_relatorio, kSecaoOutras,
                            QStringLiteral("OUTRAS OPERAÇÕES QUE INTEGRAM A DÍVIDA "
                                           "CONSOLIDADA"),
                            {kNoQuad, kAteQuad}),
                      QStringLiteral("2"));
    m_relatorio.addSection(kSecaoExportacao).visible = false;
    m_relatorio.beforePrint = [this](Report&) { relatorioBeforePrint(); };
}

void RgfAnexo4::relatorioBeforePrint()
{
    m_impressao->preencheCabecalho([this] {
        const bool s = seisMeses();
        // Neither the section nor the head is tested for null: the names used below must match
        // those given in montaRelatorio.
        const auto texto = [this](const QString& secao, const QString& cabeca, const QString& valor) {
            m_relatorio.section(secao)->head(cabeca)->text = valor;
        };
        texto(kSecaoOperacoes, QStringLiteral("ppNoQuad1"),
              s ? QStringLiteral("No Semestre") : QStringLiteral("No Quadrimestre"));
        texto(kSecaoOperacoes, QStringLiteral("ppAteQuad1"),
              s ? QStringLiteral("Até o Semestre") : QStringLiteral("Até o Quadrimestre"));
        texto(kSecaoOutras, QStringLiteral("ppNoQuad2"),
              s ? QStringLiteral("No Semestre;") : QStringLiteral("No Quadrimestre"));
        texto(kSecaoOutras, QStringLiteral("ppAteQuad2"),
              s ? QStringLiteral("Até o Semestre") : QStringLiteral("Até o Quadrimestre"));
    });
}

void RgfAnexo4::imprimir()
{
    cabecalho(QStringLiteral("IV"), 71.226);
    // The rows are ordered by three levels, the same ones the sections declare in levelFields.
    const QStringList ordem{QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3")};
    m_impressao->imprime({leitor(kSecaoOperacoes, MontaAnexoRgf4::kOperacoesCredito, ordem),
                          leitor(kSecaoApuracao, MontaAnexoRgf4::kApuracao, ordem),
                          leitor(kSecaoOutras, MontaAnexoRgf4::kOutrasOperacoes, ordem),
                          {kSecaoExportacao,
                           QStringLiteral("SELECT * FROM ANEXO_RGF_04 WHERE QUADRIMESTRE = ? AND SEMESTRAL = ?"),
                           {quadrimestre(), semestral()},
                           {}}});
    definePassou(m_impressao->passou());
}
