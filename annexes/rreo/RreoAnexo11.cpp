#include "annexes/rreo/RreoAnexo11.h"

#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/rreo/MontaAnexo11.h"
#include "platform/ClientDataSet.h"
#include "platform/Money.h"

// The report layout is built once, here; what depends on the year is left to
// relatorioBeforePrint().
RreoAnexo11::RreoAnexo11(const PedidoAnexo& pedido)
    : AnexoBimestral(pedido, QStringLiteral("ANEXO_RREO_11"), colunasValores())
{
    setObjectName(QStringLiteral("DM_RREO_ANEXO11"));
    montaRelatorio();
}

RreoAnexo11::~RreoAnexo11() = default;

// Static, because the constructor passes the list to the base class before this object's own part
// exists.
QStringList RreoAnexo11::colunasValores()
{
    return {QStringLiteral("DOT_ATUAL"),
            QStringLiteral("ACUMULADA"),
            QStringLiteral("DEMP_ACUMULADA"),
            QStringLiteral("DLIQ_ACUMULADA"),
            QStringLiteral("DPAG_ACUMULADA"),
            QStringLiteral("RP_NAO_PROCESSADOS"),
            QStringLiteral("RP_PAGOS"),
            QStringLiteral("VALOR"),
            QStringLiteral("SALDO"),
            QStringLiteral("DOT_EXERCICIO_ANT"),
            QStringLiteral("VALOR_EXERC_ATUAL")};
}

// An empty result means the run may go on; any other text is the reason it is refused.
QString RreoAnexo11::preparar()
{
    if (const QString recusa = recusaDoPeriodo(QStringLiteral("ANEXO XI - RREO")); !recusa.isEmpty())
        return recusa;
    // The catalogue is tested while still local, so a refusal leaves the one in place untouched.
    auto catalogo = std::make_unique<MontaAnexo11>(contextoCatalogo(), m_dataFim);
    if (!catalogo->disponivel())
        return textoIndisponivel(QStringLiteral("ANEXO XI - RREO"));
    defineCatalogo(std::move(catalogo));
    return {};
}

void RreoAnexo11::calcular()
{
    const CatalogoAnexo& c = catalogo();
    // The lines go in before the passes, which write their amounts into them.
    insereLinhas(c.linhas());
    ClientDataSet& cds = linhas();
    // Writes to the line the dataset stands on, so it is meant for use inside a passaGrupo
    // callback.
    const auto grava = [&cds, this](const char* coluna, double lido) {
        cds.field(QLatin1String(coluna)).setFloat(valorLido(lido));
    };
    // The balances are differences of the amounts as read, divided and rounded like them.
    passaGrupo(MontaAnexo11::kReceita, MontaAnexo11::Receita, [&](const RegistroConsulta& r) {
        grava("DOT_ATUAL", r.valor(QStringLiteral("VLATUALIZADO")));
        grava("ACUMULADA", r.valor(QStringLiteral("VLACUMULADO")));
        grava("SALDO", r.valor(QStringLiteral("VLATUALIZADO")) - r.valor(QStringLiteral("VLACUMULADO")));
    });
    aplicaSomas(c.somas(MontaAnexo11::kReceita));
    passaGrupo(MontaAnexo11::kDespesa, MontaAnexo11::Despesa, [&](const RegistroConsulta& r) {
        // These four columns bear the same name in the query and in the dataset; the two below do
        // not.
        for (const char* coluna : {"DOT_ATUAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA"})
            grava(coluna, r.valor(QLatin1String(coluna)));
        grava("RP_NAO_PROCESSADOS", r.valor(QStringLiteral("NPROCESSADA")));
        grava("RP_PAGOS", r.valor(QStringLiteral("RP_PAGA")));
        grava("SALDO", r.valor(QStringLiteral("DOT_ATUAL")) - r.valor(QStringLiteral("DEMP_ACUMULADA")));
    });
    aplicaSomas(c.somas(MontaAnexo11::kDespesa));
    calculaSaldo();
}

// Line 13: the balance carried from the previous exercise (the disposal resources' opening cash
// balance) and the one the exercise produced, the revenue realised less what line 6 paid, of the
// exercise and of earlier exercises' unpaid commitments.
void RreoAnexo11::calculaSaldo()
{
    const std::optional<QVariantMap> saldo = registroDaLinha(13, MontaAnexo11::Saldo);
    const double anterior = saldo ? valorLido(saldo->value(QStringLiteral("DOT_ATUAL"))) : 0.0;
    const double exercicio =
        Money::round(valorLinha(1, QStringLiteral("ACUMULADA")) -
                         (valorLinha(6, QStringLiteral("DPAG_ACUMULADA")) + valorLinha(6, QStringLiteral("RP_PAGOS"))),
                     2);
    atribuiLinha(13, {{QStringLiteral("DOT_EXERCICIO_ANT"), anterior},
                      {QStringLiteral("VALOR_EXERC_ATUAL"), exercicio},
                      {QStringLiteral("SALDO"), Money::round(anterior + exercicio, 2)}});
}

// --- report ---------------------------------------------------------------------------------

void RreoAnexo11::montaRelatorio()
{
    ImpressaoAnexo::montaRelatorio(
        m_relatorio,
        {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
         QStringLiteral("DEMONSTRATIVO DA RECEITA DE ALIENAÇÃO DE ATIVOS E APLICAÇÃO DOS RECURSOS"),
         QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL")},
        QStringLiteral("RREO – ANEXO 11(LRF, art. 53, § 1º, inciso III )"));
    m_relatorio.name = QStringLiteral("Relatorio");
    m_relatorio.title = QStringLiteral("RREO - Anexo 11 - Alienação de Ativos");
    const double largura = m_relatorio.printableWidthMm();

    ReportRowStyle soma;
    soma.bold = true;
    // Adds a section with a description column and equal value columns, and returns it by
    // reference. Each pair holds a field name and its head text.
    const auto secao = [&](const QString& nome, const QString& especificacao,
                           const QVector<QPair<QString, QString>>& colunas, double descricao) -> ReportSection& {
        ReportSection& s = m_relatorio.addSection(nome);
        s.columns.push_back({QStringLiteral("DESCRICAO"), descricao, ReportAlign::Left, -1, true});
        s.heads.push_back({QStringLiteral("ppEspecificacao") + nome, 0, 0, 1, 1, especificacao});
        // The value columns share what the description leaves: with 260 mm printable, a
        // description of 140 and three columns, each gets 40 mm. The list must not be empty, as
        // its size is the divisor.
        const double w = (largura - descricao) / colunas.size();
        for (int i = 0; i < colunas.size(); ++i) {
            s.columns.push_back({colunas.at(i).first, w, ReportAlign::Right, 2});
            // Head column 0 belongs to the description, hence i + 1. The name "pp" plus the field
            // is how relatorioBeforePrint() finds the heads it fills.
            s.heads.push_back({QStringLiteral("pp") + colunas.at(i).first, 0, i + 1, 1, 1, colunas.at(i).second});
        }
        s.headRowHeight = 9.0;
        // The row's FILTRO value picks its style, so rows marked SOMA print in bold.
        s.styleField = QStringLiteral("FILTRO");
        s.styles.insert(QStringLiteral("SOMA"), soma);
        return s;
    };
    secao(QStringLiteral("receita"), QStringLiteral("RECEITAS"),
          {{QStringLiteral("DOT_ATUAL"), QStringLiteral("PREVISÃO ATUALIZADA\n(a)")},
           {QStringLiteral("ACUMULADA"), QStringLiteral("RECEITAS REALIZADAS\n(b)")},
           {QStringLiteral("SALDO"), QStringLiteral("SALDO\n(c) = (a - b)")}},
          140);
    secao(QStringLiteral("despesa"), QStringLiteral("APLICAÇÃO DOS RECURSOS"),
          {{QStringLiteral("DOT_ATUAL"), QStringLiteral("DOTAÇÃO ATUALIZADA\n(d)")},
           {QStringLiteral("DEMP_ACUMULADA"), QStringLiteral("DESPESAS EMPENHADAS\n(e)")},
           {QStringLiteral("DLIQ_ACUMULADA"), QStringLiteral("DESPESAS LIQUIDADAS\n(f)")},
           {QStringLiteral("DPAG_ACUMULADA"), QStringLiteral("DESPESAS PAGAS\n(g)")},
           {QStringLiteral("RP_NAO_PROCESSADOS"), QStringLiteral("INSCRITAS EM RESTOS A PAGAR NÃO PROCESSADOS\n(h)")},
           {QStringLiteral("RP_PAGOS"), QStringLiteral("PAGAMENTO DE RESTOS A PAGAR\n(i)")},
           {QStringLiteral("SALDO"), QStringLiteral("SALDO\n(j) = (d - e)")}},
          80);
    // The balance heads carry the years, filled with the header.
    secao(QStringLiteral("saldo"), QStringLiteral("SALDO FINANCEIRO A APLICAR"),
          {{QStringLiteral("DOT_EXERCICIO_ANT"), QString()},
           {QStringLiteral("VALOR_EXERC_ATUAL"), QString()},
           {QStringLiteral("SALDO"), QStringLiteral("SALDO ATUAL")}},
          140);

    // The callback holds this object's pointer, so the report must not be printed after the object
    // is gone.
    m_relatorio.beforePrint = [this](Report&) { relatorioBeforePrint(); };
}

void RreoAnexo11::relatorioBeforePrint()
{
    m_impressao->preencheCabecalho([this] {
        // Section and heads are dereferenced unchecked: their names must stay in step with those
        // montaRelatorio() creates.
        ReportSection& saldo = *m_relatorio.section(QStringLiteral("saldo"));
        saldo.head(QStringLiteral("ppDOT_EXERCICIO_ANT"))->text = QString::number(ano() - 1);
        saldo.head(QStringLiteral("ppVALOR_EXERC_ATUAL"))->text = QString::number(ano());
    });
}

// The period is given as the bimester's last month: bimester 3 passes 6.
void RreoAnexo11::imprimir()
{
    // The period without the year.
    cabecalho(QStringLiteral("XI")).periodo = ImpressaoAnexo::periodoAte(2 * m_bimestre.toInt());
    // Each section takes as many leading levels as it needs: two for revenue, three for expenses,
    // one for the balance.
    const QStringList niveis{QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3")};
    m_impressao->imprime(
        {{QStringLiteral("receita"),
          QStringLiteral("select * from ANEXO_RREO_11 where TIPO_RELATORIO = 'RECEITA' AND bimestre = ?"),
          {m_bimestre},
          niveis.mid(0, 2)},
         {QStringLiteral("despesa"),
          QStringLiteral("select * from ANEXO_RREO_11 where TIPO_RELATORIO = 'DESPESA' AND bimestre = ?"),
          {m_bimestre},
          niveis},
         {QStringLiteral("saldo"),
          QStringLiteral("select * from ANEXO_RREO_11 where codigo = '13' and bimestre = ?"),
          {m_bimestre},
          niveis.mid(0, 1)}});
    definePassou(m_impressao->passou());
}
