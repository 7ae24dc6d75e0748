#include "annexes/rgf/RgfAnexo3.h"

#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/MontaAnexoRgf3.h"
#include "platform/ClientDataSet.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <functional>
#include <optional>

namespace {

const QString kTabela = QStringLiteral("ANEXO_RGF_03");
const QString kNomeAnexo = QStringLiteral("ANEXO III - RGF");
const QString kSaldoAnterior = QStringLiteral("SALDO_ANTERIOR");
// The position in this list is the period minus one. Calculation and report index it with 0 to 2,
// so it keeps three entries for six-monthly periods too.
const QStringList kQuad{QStringLiteral("QUAD_1"), QStringLiteral("QUAD_2"), QStringLiteral("QUAD_3")};

double r2(double v)
{
    return Money::round(v, 2);
}

} // namespace

RgfAnexo3::RgfAnexo3(const PedidoAnexo& pedido, const Periodo& periodo)
    : AnexoRgfPeriodo(pedido, kTabela, colunasValores(), periodo)
{
    setObjectName(QStringLiteral("DM_RGF_ANEXO3"));
    montaRelatorio();
}

RgfAnexo3::~RgfAnexo3() = default;

QStringList RgfAnexo3::colunasValores()
{
    return QStringList{kSaldoAnterior} + kQuad;
}

QString RgfAnexo3::preparar()
{
    // An empty text lets the run go on; any other text is the reason for refusing it, and the
    // catalogue is then not defined.
    if (const QString recusa = recusaDoPeriodo(kNomeAnexo); !recusa.isEmpty())
        return recusa;
    // The last period's December is the exercise's own: the previous exercise is not computed again.
    const bool ultimo = periodo() == (seisMeses() ? 2 : 3);
    // anteriorResponde is asked only where the answer matters: periods 1 and 2 of a four-monthly
    // year, period 1 of a six-monthly one. calcular passes the flag to buscaRcl, so it has to be
    // settled here.
    m_temAnoAnterior = !ultimo && anteriorResponde();
    defineCatalogo(std::make_unique<MontaAnexoRgf3>(contextoCatalogo(), mesesDosPeriodos()));
    return {};
}

// A "SQL" line: the balances of its accounts, divided and rounded.
void RgfAnexo3::calculaLinha(int codigo, const QString& secao)
{
    Q_UNUSED(secao);
    const RegistroConsulta r = leLinha(codigo);
    ClientDataSet& cds = linhas();
    cds.field(kSaldoAnterior).setFloat(valorLido(r.valor(QStringLiteral("SALDO_ANT"))));
    for (int i = 0; i < 3; ++i)
        cds.field(kQuad.at(i)).setFloat(valorLido(r.valor(QStringLiteral("SALDO_QUADRIMESTRE_%1").arg(i + 1))));
}

void RgfAnexo3::calcular()
{
    const QString& garantias = MontaAnexoRgf3::kGarantias;
    const QString& contra = MontaAnexoRgf3::kContraGarantias;
    insereLinhas(catalogo().linhas());
    preparaRegras();
    calculaLinhasSql(garantias);
    aplicaSomas(catalogo().somas(garantias));
    const BuscaRcl::Valores rcl =
        buscaRcl(BuscaRcl::anexo3(ano(), layoutStn(), uf(), periodo(), seisMeses(), m_temAnoAnterior));
    calculaRcl(rcl);
    // This has to follow calculaRcl, which writes all four columns: cleared any earlier, the
    // previous December's column would be filled with zeros again.
    if (rcl.semDezembroAnterior)
        semDezembroAnterior();
    calculaLinhasSql(contra);
    aplicaSomas(catalogo().somas(contra));
}

// The revenue and limit lines, column by column: the previous December in SALDO_ANTERIOR and the
// closing month of each period in QUAD_1 .. QUAD_3 (0 beyond the period). Values read from annex 3
// are divided once; shares and limits are computed from the stored (divided) lines.
void RgfAnexo3::calculaRcl(const BuscaRcl::Valores& valores)
{
    // Index 0 is the previous December and 1 to 3 are the periods, position by position as in
    // colunasValores(). With one month found, entries 2 and 3 are default values, so the lambdas
    // below can index 0 to 3 without a check.
    QVector<BuscaRcl::Valor> colunas{valores.dezembroAnterior};
    for (int i = 0; i < 3; ++i)
        colunas << (i < valores.meses.size() ? valores.meses.at(i) : BuscaRcl::Valor());
    const QStringList nomes = colunasValores();
    // Writes one line in all four columns. Lines computed through guardado read what earlier calls
    // stored, so the order of the escreve calls matters.
    const auto escreve = [&](int codigo, const std::function<double(int coluna)>& valor) {
        QVector<QPair<QString, double>> v;
        for (int c = 0; c < nomes.size(); ++c)
            v.append({nomes.at(c), valor(c)});
        atribuiLinha(codigo, v, MontaAnexoRgf3::kGarantias);
    };
    const auto guardado = [&](int codigo, int coluna) {
        return valorLinha(codigo, nomes.at(coluna), MontaAnexoRgf3::kGarantias);
    };
    const auto percentual = [&](int base) {
        // base is captured by value because it is a parameter of the enclosing lambda and is gone
        // when the returned one runs; guardado is a local of calculaRcl and still exists then.
        return [&, base](int c) {
            const double b = guardado(base, c);
            // Guarantees of 55,000.00 on a base of 1,000,000.00 give 5.50; a base of zero or less
            // gives 0 instead of a division.
            return b > 0 ? r2(guardado(11, c) / b * 100) : 0.0;
        };
    };
    const auto limite = [&](int base, double perc) {
        // On a base of 1,000,000.00, 22 gives 220,000.00 and 19.8 gives 198,000.00, nine tenths of
        // the limit.
        return [&, base, perc](int c) { return r2(guardado(base, c) * perc / 100); };
    };

    escreve(12, [&](int c) { return valorLido(colunas.at(c).rcl); });
    if (!MontaAnexoRgf3::edicao(varianteAnexo()).rclAjustada) {
        escreve(13, percentual(12));
        escreve(14, limite(12, 22));
        escreve(15, limite(12, 19.8));
        return;
    }
    escreve(13, [&](int c) { return valorLido(colunas.at(c).deducao); });
    escreve(14, [&](int c) { return valorLido(colunas.at(c).rcl - colunas.at(c).deducao); });
    escreve(15, percentual(14));
    escreve(16, limite(14, 22));
    escreve(17, limite(14, 19.8));
}

void RgfAnexo3::semDezembroAnterior()
{
    // Without the previous December's revenue its column has no revenue, share or limit: they are
    // kept empty, not 0.
    const int ultima = MontaAnexoRgf3::edicao(varianteAnexo()).primeiraContraGarantia - 1;
    for (int linha = 12; linha <= ultima; ++linha)
        limpaLinha(linha, {kSaldoAnterior}, MontaAnexoRgf3::kGarantias);
}

// --- report ---------------------------------------------------------------------------------

namespace {

const QString kSecaoGarantias = QStringLiteral("cdsGARANTIAS");
const QString kSecaoContra = QStringLiteral("cdsCONTRA_GARANTIAS");
const QString kSecaoExportacao = QStringLiteral("cdsExportacaoSICONFI");

// A section of guarantees or counter-guarantees: the description, the previous exercise's balance and
// the balances of the exercise's periods under one head that names the year.
void secaoSaldos(Report& r, const QString& nome, const QString& titulo, const QString& sufixo)
{
    ReportSection& s = r.addSection(nome);
    const double largura = r.printableWidthMm();
    // The description takes what four columns of 30 mm leave: 70 mm on a printable width of 190.
    s.columns.push_back({QStringLiteral("DESCRICAO"), largura - 4 * 30, ReportAlign::Left, -1, true, true});
    s.columns.push_back({kSaldoAnterior, 30, ReportAlign::Right, 2});
    for (const QString& q : kQuad)
        s.columns.push_back({q, 30, ReportAlign::Right, 2});
    // The heads form a grid of three rows. The title and the opening balance span all three; the
    // year spans the period columns in the first, over two rows for each period. The names carry
    // the suffix because relatorioBeforePrint looks them up by it.
    s.heads.push_back({QStringLiteral("ppTitulo") + sufixo, 0, 0, 1, 3, titulo});
    s.heads.push_back(
        {QStringLiteral("ppSaldoAnterior") + sufixo, 0, 1, 1, 3, QStringLiteral("SALDO DO   EXERCÍCIO ANTERIOR")});
    s.heads.push_back(
        {QStringLiteral("ppSaldoExercicio") + sufixo, 0, 2, 3, 1, QStringLiteral("SALDO DO EXERCÍCIO DE")});
    for (int i = 0; i < 3; ++i) {
        s.heads.push_back({QStringLiteral("ppAte%1").arg(i + 1) + sufixo, 1, 2 + i, 1, 1, QStringLiteral("Até o")});
        s.heads.push_back({QStringLiteral("ppPeriodo%1").arg(i + 1) + sufixo, 2, 2 + i, 1, 1,
                           QStringLiteral("%1º Quadrimestre").arg(i + 1)});
    }
    s.levelFields = {QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2")};
    s.styleField = QStringLiteral("TIPO_IMPRESSAO");
    ReportRowStyle total;
    total.bold = true;
    total.ruleAbove = true;
    s.styles.insert(QStringLiteral("2"), total);
    // Each print group (a heading with its details, a total, each revenue and limit line) is kept together.
    ReportGroup grupo;
    grupo.field = QStringLiteral("TIPO_IMPRESSAO");
    grupo.ruleAfter = false;
    grupo.keepTogether = true;
    s.groups.push_back(grupo);
    s.font.pointSize = 7;
}

} // namespace

void RgfAnexo3::montaRelatorio()
{
    ImpressaoAnexo::montaRelatorio(
        m_relatorio,
        {QStringLiteral("RELATÓRIO DE GESTÃO FISCAL"), QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"),
         QStringLiteral("DEMONSTRATIVO DAS GARANTIAS E CONTRAGARANTIAS DE VALORES")},
        QStringLiteral("RGF – ANEXO 3 (LRF, art. 55, inciso I, alínea \"c\" e art. 40, § 1º)"), QPageLayout::Portrait);
    m_relatorio.name = QStringLiteral("Relatorio");
    m_relatorio.title = QStringLiteral("RGF - Anexo 3 - Garantias e Contragarantias de Valores");
    secaoSaldos(m_relatorio, kSecaoGarantias, QStringLiteral("GARANTIAS CONCEDIDAS"), QStringLiteral("G"));
    secaoSaldos(m_relatorio, kSecaoContra, QStringLiteral("CONTRAGARANTIAS RECEBIDAS"), QStringLiteral("C"));
    // Every layout's rows of the period, for the export; not printed.
    m_relatorio.addSection(kSecaoExportacao).visible = false;
    m_relatorio.beforePrint = [this](Report&) { relatorioBeforePrint(); };
}

void RgfAnexo3::relatorioBeforePrint()
{
    m_impressao->preencheCabecalho([this] {
        // this-> is needed: the local variable hides the method of the same name, even in its own
        // initializer.
        const QString ano = QString::number(this->ano());
        // The "-" of the six-monthly list only keeps index 2 valid for the loop below; its column
        // and heads are hidden.
        const QStringList periodos =
            seisMeses() ? QStringList{QStringLiteral("1º Semestre"), QStringLiteral("2º Semestre"), QStringLiteral("-")}
                        : QStringList{QStringLiteral("1º Quadrimestre"), QStringLiteral("2º Quadrimestre"),
                                      QStringLiteral("3º Quadrimestre")};
        for (const auto& [secao, sufixo] :
             {std::pair{kSecaoGarantias, QStringLiteral("G")}, std::pair{kSecaoContra, QStringLiteral("C")}}) {
            ReportSection* s = m_relatorio.section(secao);
            s->head(QStringLiteral("ppSaldoExercicio") + sufixo)->text = QStringLiteral("SALDO DO EXERCÍCIO DE ") + ano;
            // The year's head must span just the visible period columns, two or three.
            s->head(QStringLiteral("ppSaldoExercicio") + sufixo)->span = seisMeses() ? 2 : 3;
            for (int i = 0; i < 3; ++i)
                s->head(QStringLiteral("ppPeriodo%1").arg(i + 1) + sufixo)->text = periodos.at(i);
            // Six-monthly periods have no third column.
            s->column(kQuad.at(2))->visible = !seisMeses();
            s->head(QStringLiteral("ppAte3") + sufixo)->visible = !seisMeses();
            s->head(QStringLiteral("ppPeriodo3") + sufixo)->visible = !seisMeses();
        }
    });
}

void RgfAnexo3::imprimir()
{
    cabecalho(QStringLiteral("III"), 71.431);
    const QStringList ordem{QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2")};
    // The export statement's values are bound by position: the period first, then its kind.
    m_impressao->imprime({leitor(kSecaoGarantias, MontaAnexoRgf3::kGarantias, ordem),
                          leitor(kSecaoContra, MontaAnexoRgf3::kContraGarantias, ordem),
                          {kSecaoExportacao,
                           QStringLiteral("SELECT * FROM ANEXO_RGF_03 WHERE QUADRIMESTRE = ? AND SEMESTRAL = ?"),
                           {quadrimestre(), semestral()},
                           {}}});
    definePassou(m_impressao->passou());
}
