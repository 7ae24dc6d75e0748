#include "annexes/rreo/RreoAnexo6.h"

#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/engine/ParametrosStn.h"
#include "annexes/engine/ServicoAnexos.h"
#include "platform/ClientDataSet.h"
#include "platform/DateText.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QDate>
#include <QRegularExpression>

namespace {

const QString kTabela = QStringLiteral("ANEXO_RREO_06");

const char* const kReceita = "RECEITA";
const char* const kDespesa = "DESPESA";
const char* const kJurosNominais = "JUROS_NOMINAIS";
const char* const kCalculoNominal = "CALCULO_NOMINAL";
const char* const kAjuste = "AJUSTE_METODOLOGICO";
const char* const kInfAdicional = "INF_ADICIONAL";
const char* const kMetaPrimaria = "META_PRIMARIA";
const char* const kMetaNominal = "META_NOMINAL";
// The primary result above the line, among the expense lines of the national list.
const int kLinhaPrimario = 56;

double r(double x)
{
    return Money::round(x, 2);
}

// "Jan", "Fev" .. "Dez": the first three letters of the month's long name.
QString mesCurto(int mes)
{
    return ImpressaoAnexo::kMesesExtenso.value(mes - 1).left(3);
}

} // namespace

RreoAnexo6::RreoAnexo6(const PedidoAnexo& pedido, const Valores& valores)
    : AnnexModule(pedido, kTabela, colunasValores(), pedido.layoutStn),
      m_dataIni(DateText::forStatement(pedido.periodo.inicio)), m_dataFim(DateText::forStatement(pedido.periodo.fim)),
      m_bimestre(QString::number(pedido.periodo.bimestre)), m_bimestreReferencia(m_bimestre), m_valores(valores)
{
    FbDatabase& conn = conexao();
    setObjectName(QStringLiteral("DM_RREO_ANEXO6"));
    usaMovimentosAgrupados(true);
    m_dmSTN = std::make_unique<ParametrosStn>(conn);
    montaRelatorios();
    m_impressao = std::make_unique<ImpressaoAnexo>(conn, *m_dmSTN, m_relatorio);
    m_impressaoJuvyk = std::make_unique<ImpressaoAnexo>(conn, *m_dmSTN, m_relJuvyk);
}

RreoAnexo6::~RreoAnexo6() = default;

QStringList RreoAnexo6::colunasValores()
{
    // The expense sums add every amount column but the balances.
    return MontaAnexo6::colunasDoTipo(2) + QStringList{QStringLiteral("SALDO_ANT"), QStringLiteral("SALDO_BIM")};
}

ChavePeriodo RreoAnexo6::chavePeriodo() const
{
    const QString layout = layoutStn().isEmpty() ? QStringLiteral("S") : layoutStn();
    return ChavePeriodo().coluna(QStringLiteral("BIMESTRE"), m_bimestre).coluna(QStringLiteral("LAYOUT_STN"), layout);
}

const FormaAnexo6* RreoAnexo6::forma() const
{
    return MontaAnexo6::formaDe(VarianteAnexo::de(contextoCatalogo()));
}

bool RreoAnexo6::layoutEstadualSP() const
{
    const FormaAnexo6* f = forma();
    return f && f->razaoSp;
}

const MontaAnexo6& RreoAnexo6::catalogo6() const
{
    return static_cast<const MontaAnexo6&>(catalogo());
}

QString RreoAnexo6::preparar()
{
    // The bimester chooses the rules' windows and the end date ends them: only well-formed ones pass.
    static const QRegularExpression bimestreValido(QStringLiteral("^[1-6]$"));
    if (!bimestreValido.match(m_bimestre).hasMatch())
        return QStringLiteral("Bimestre inválido para o ANEXO VI: \"%1\".").arg(m_bimestre);
    const QDate fim = DateText::fromStatement(m_dataFim);
    if (!fim.isValid())
        return QStringLiteral("Data final do período inválida para o ANEXO VI: \"%1\".").arg(m_dataFim);
    if (layoutStn().isEmpty())
        defineLayoutStn(QStringLiteral("S"));

    const int b = m_bimestre.toInt();
    if (layoutEstadualSP()) {
        m_dtf = b == 1 ? QStringLiteral("01.01.%1").arg(ano())
                       : DateText::forStatement(QDate(ano(), 2 * b - 2, 1).addMonths(1).addDays(-1));
    }
    if (const FormaAnexo6* f = forma())
        m_linhaSuperavit = f->linhaSuperavit;

    auto catalogo = std::make_unique<MontaAnexo6>(contextoCatalogo(), PeriodoAnexo6{m_dataFim, m_bimestre, m_dtf});
    if (!catalogo->disponivel())
        return textoIndisponivel(QStringLiteral("ANEXO VI - RREO"));
    defineCatalogo(std::move(catalogo));
    return {};
}

// --- filling --------------------------------------------------------------------------------

bool RreoAnexo6::existe(int codigo)
{
    ClientDataSet& cds = linhas();
    cds.setFiltered(false);
    return cds.locate(QStringLiteral("CODIGO"), codigo);
}

void RreoAnexo6::escreve(int codigo, std::initializer_list<std::pair<const char*, QVariant>> valores)
{
    if (!existe(codigo))
        return;
    ClientDataSet& cds = linhas();
    cds.edit();
    for (const auto& [coluna, valor] : valores) {
        DataField& campo = cds.field(QLatin1String(coluna));
        if (valor.isValid())
            campo.setFloat(valor.toDouble());
        else
            campo.clear();
    }
    cds.post();
}

void RreoAnexo6::passa(const char* grupo, const QVector<std::pair<const char*, const char*>>& colunas)
{
    const QString secao = QLatin1String(grupo);
    passaDoTipo(secao, catalogo6().tipoDaSecao(secao), [&](const RegistroConsulta& r) {
        ClientDataSet& cds = linhas();
        for (const auto& [coluna, origem] : colunas)
            cds.field(QLatin1String(coluna)).setFloat(valorLido(r.valor(QLatin1String(origem))));
    });
}

bool RreoAnexo6::doRazao(int tipo) const
{
    return catalogo6().forma().razaoSp || tipo == 3;
}

void RreoAnexo6::passaDoTipo(const QString& secao, int tipo, const AtribuicaoLinha& atribui)
{
    if (!doRazao(tipo)) {
        passaGrupo(secao, tipo, atribui);
        return;
    }
    for (const LinhaAnexo& l : catalogo().linhas(secao)) {
        if (l.filtro != QLatin1String("SQL"))
            continue;
        const std::optional<regras::Regra> regra = catalogo().regraDoTipo(l.codigo, tipo);
        if (!regra || !existe(l.codigo))
            continue;
        const std::optional<QVariantMap> valores = primeiroRegistro(regra->consulta());
        if (!valores)
            continue;
        linhas().edit();
        atribui(RegistroConsulta(*valores));
        linhas().post();
    }
}

// Every line read from the database is the catalogue's rule. The revenue and expense lines are
// answered from the run's reading of the movements; without the option each runs its rule's statement
// instead, which the tests compare the reading with.
std::optional<QVariantMap> RreoAnexo6::registroDaLinha(int codigo, int tipo)
{
    if (!agrupaMovimentos())
        if (const std::optional<regras::Regra> regra = catalogo().regraDoTipo(codigo, tipo))
            return primeiroRegistro(regra->consulta());
    return AnnexModule::registroDaLinha(codigo, tipo);
}

// The revenue and expense rules are prepared together, before the first pass: each origin's movements
// are read once for both sections.
void RreoAnexo6::preparaRegras()
{
    if (!agrupaMovimentos())
        return;
    const MontaAnexo6& c = catalogo6();
    QVector<regras::Regra> regras;
    for (const LinhaAnexo& l : c.linhas()) {
        const int tipo = c.tipoDaSecao(l.tipoRelatorio);
        if (l.filtro != QLatin1String("SQL") || !tipo || doRazao(tipo))
            continue;
        if (std::optional<regras::Regra> r = c.regraDoTipo(l.codigo, tipo))
            regras << *r;
    }
    if (!regras.isEmpty())
        execucao().prepara(conexao(), leitura(conexao()), regras);
}

void RreoAnexo6::calcular()
{
    insereLinhas(catalogo().linhas());
    preparaRegras();
    if (catalogo6().forma().razaoSp)
        preencheSp();
    else
        preencheNacional();
}

void RreoAnexo6::preencheNacional()
{
    const MontaAnexo6& c = catalogo6();
    passa(kReceita, {{"DOT_ATUAL", "VLATUALIZADO"}, {"PERIODO", "VLPERIODO"}});
    aplicaSomas(c.somasDoTipo(1));
    passa(kDespesa, {{"DOT_ATUAL", "DOT_ATUAL"},
                     {"DEMP_ACUMULADA", "DEMP_ACUMULADA"},
                     {"DLIQ_ACUMULADA", "DLIQ_ACUMULADA"},
                     {"DPAG_ACUMULADA", "DPAG_ACUMULADA"},
                     {"RP_PROCESSADO_PAGO", "PAGO_RESTOS_PROC"},
                     {"RP_NAO_PROCESSADO_LIQUIDADO", "LIQUIDADO_RESTOS_NPROC"},
                     {"RP_NAO_PROCESSADO_PAGOS", "PAGO_RESTOS_NPROC"}});
    aplicaSomas(c.somasDoTipo(2));

    // The primary result above the line: revenue collected less expense paid, kept in the last
    // column; the other expense columns of its line stay blank.
    const double primario =
        valorLinha(39, QStringLiteral("PERIODO")) -
        (valorLinha(55, QStringLiteral("DPAG_ACUMULADA")) + valorLinha(55, QStringLiteral("RP_PROCESSADO_PAGO")) +
         valorLinha(55, QStringLiteral("RP_NAO_PROCESSADO_PAGOS")));
    escreve(kLinhaPrimario, {{"DOT_ATUAL", QVariant()},
                             {"DEMP_ACUMULADA", QVariant()},
                             {"DLIQ_ACUMULADA", QVariant()},
                             {"DPAG_ACUMULADA", QVariant()},
                             {"RP_PROCESSADO_PAGO", QVariant()},
                             {"RP_NAO_PROCESSADO_LIQUIDADO", QVariant()},
                             {"RP_NAO_PROCESSADO_PAGOS", r(primario)}});
    meta(true);

    passa(kJurosNominais, {{"SALDO_BIM", "SALDO_BIM"}});
    const double nominal = valorLinha(58, QStringLiteral("SALDO_BIM")) - valorLinha(59, QStringLiteral("SALDO_BIM")) +
                           valorLinha(kLinhaPrimario, QStringLiteral("RP_NAO_PROCESSADO_PAGOS"));
    escreve(60, {{"SALDO_BIM", r(nominal)}});
    meta(false);

    passa(kCalculoNominal, {{"SALDO_ANT", "SALDO_ANT"}, {"SALDO_BIM", "SALDO_BIM"}});
    const auto v = [this](int codigo, const char* coluna) { return valorLinha(codigo, QLatin1String(coluna)); };
    // Cash less the unpaid processed commitments (and, from 2022, the restitutable deposits); a
    // shortfall counts as no cash at all.
    const double caixaAnt = v(65, "SALDO_ANT") - v(66, "SALDO_ANT");
    double caixaBim = v(65, "SALDO_BIM") - v(66, "SALDO_BIM");
    const FormaAnexo6& edicao = catalogo6().forma();
    if (edicao.linhaDepositos)
        caixaBim -= v(edicao.linhaDepositos, "SALDO_BIM");
    if (caixaAnt > 0)
        escreve(64, {{"SALDO_ANT", r(caixaAnt)}});
    if (caixaBim > 0)
        escreve(64, {{"SALDO_BIM", r(caixaBim)}});
    {
        const double ant = v(64, "SALDO_ANT") + v(67, "SALDO_ANT");
        const double bim = v(64, "SALDO_BIM") + v(67, "SALDO_BIM");
        escreve(63, {{"SALDO_ANT", r(ant)}, {"SALDO_BIM", r(bim)}});
    }
    {
        const double ant = v(62, "SALDO_ANT") - v(63, "SALDO_ANT");
        const double bim = v(62, "SALDO_BIM") - v(63, "SALDO_BIM");
        escreve(68, {{"SALDO_ANT", r(ant)}, {"SALDO_BIM", r(bim)}});
    }
    {
        const double bim = v(68, "SALDO_ANT") - v(68, "SALDO_BIM");
        escreve(69, {{"SALDO_ANT", QVariant()}, {"SALDO_BIM", r(bim)}});
    }

    passa(kAjuste, {{"SALDO_BIM", "SALDO_BIM"}});
    ajusteMetodologico();

    // The surplus used for additional credits is an amount of the exercise, not an opening balance.
    passaDoTipo(QLatin1String(kInfAdicional), catalogo6().tipoDaSecao(QLatin1String(kInfAdicional)),
                [this](const RegistroConsulta& r) {
                    DataField& saldo = linhas().field(QStringLiteral("SALDO_ANT"));
                    const bool superavit = linhas().field(QStringLiteral("CODIGO")).asInteger() == m_linhaSuperavit;
                    saldo.setFloat(
                        valorLido(r.valor(superavit ? QStringLiteral("SALDO_BIM") : QStringLiteral("SALDO_ANT"))));
                });
    const int superavit = edicao.linhaSuperavit;
    escreve(superavit - 2, {{"SALDO_ANT", r(v(superavit - 1, "SALDO_ANT") + v(superavit, "SALDO_ANT"))}});
}

// The adjustments between the result below the line and the primary result, in the order of the
// statement: each line reads the lines computed before it.
void RreoAnexo6::ajusteMetodologico()
{
    const auto b = [this](int codigo) { return valorLinha(codigo, QStringLiteral("SALDO_BIM")); };
    escreve(71, {{"SALDO_BIM", r(valorLinha(30, QStringLiteral("PERIODO")))}});
    escreve(70, {{"SALDO_BIM",
                  r(valorLinha(66, QStringLiteral("SALDO_ANT")) - valorLinha(66, QStringLiteral("SALDO_BIM")))}});
    escreve(74, {{"SALDO_BIM", r(m_valores.pagamento)}});
    if (!catalogo6().forma().ajustesRelativos) {
        escreve(75, {{"SALDO_BIM", r(m_valores.outrosAjustes)}});
        escreve(76, {{"SALDO_BIM", r(b(69) - b(70) - b(71) + b(72) + b(73) - b(74) - b(75))}});
        escreve(77, {{"SALDO_BIM", r(b(76) - (b(58) - b(59)))}});
    } else {
        escreve(75, {{"SALDO_BIM", r(m_valores.ajustesRelativos)}});
        escreve(76, {{"SALDO_BIM", r(m_valores.outrosAjustes)}});
        escreve(77, {{"SALDO_BIM", r(b(69) - b(70) - b(71) + b(72) + b(73) - b(74) + b(75) + b(76))}});
        escreve(78, {{"SALDO_BIM", r(b(77) - (b(58) - b(59)))}});
    }
}

void RreoAnexo6::preencheSp()
{
    // The ledger's three columns: the start of the exercise, the update, what was realised.
    const QVector<std::pair<const char*, const char*>> fiscais{
        {"VALOR", "VALOR_1"}, {"DOT_ATUAL", "VALOR_2"}, {"PERIODO", "VALOR_3"}};
    const MontaAnexo6& c = catalogo6();
    passa(kReceita, fiscais);
    aplicaSomas(c.somasDoTipo(1));
    passa(kDespesa, fiscais);
    aplicaSomas(c.somasDoTipo(2));
    meta(true);
    passa(kCalculoNominal, {{"SALDO_ANT", "VALOR_1"}, {"SALDO_BIM", "VALOR_3"}});
    // The debt at the previous bimester's end: the same lines, up to that day.
    passaDoTipo(QLatin1String(kCalculoNominal), MontaAnexo6::kDividaAnteriorSp, [this](const RegistroConsulta& r) {
        linhas().field(QStringLiteral("VALOR")).setFloat(valorLido(r.valor(QStringLiteral("VALOR_2"))));
    });
    aplicaSomas(c.somasDoTipo(3));

    // The nominal result from the net fiscal debt: its change in the bimester and since December.
    // Amounts already divided: not divided again.
    const int divida = c.forma().linhaDividaSp;
    const double dividaAnt = valorLinha(divida, QStringLiteral("SALDO_ANT"));
    const double dividaAnterior = valorLinha(divida, QStringLiteral("VALOR"));
    const double dividaBim = valorLinha(divida, QStringLiteral("SALDO_BIM"));
    escreve(divida + 1, {{"SALDO_ANT", r(dividaBim - dividaAnterior)}, {"SALDO_BIM", r(dividaBim - dividaAnt)}});
    meta(false);
}

namespace {

// The codes of LDO_META's two targets; AM and PI take the amounts the caller passed.
struct CodigosMeta
{
    bool daLdo = true;
    int primaria = 0;
    int nominal = 0;
};

const Edicao<CodigosMeta> kCodigosMeta[] = {
    {0, kSemFim, "AM", {false, 0, 0}},
    {0, kSemFim, "PI", {false, 0, 0}},
    {2019, 2020, layouts::kTodos, {true, 5, 6}},
    {2021, 2021, "SP", {true, 5, 6}},
    {0, kSemFim, layouts::kTodos, {true, 16, 19}},
};

} // namespace

// A target of the budget-guidelines law: LDO_META's amount of the exercise for the year's code, or
// for AM and PI the amount the caller passed. Targets are whole amounts: never divided.
void RreoAnexo6::meta(bool primaria)
{
    const FormaAnexo6& edicao = catalogo6().forma();
    const int linha = primaria ? edicao.linhaMetaPrimaria : edicao.linhaMetaNominal;
    double& valor = primaria ? m_valores.metaPrimaria : m_valores.metaNominal;
    // By the state the entity is in, whatever the layout.
    const CodigosMeta& codigos = *edicaoDe(VarianteAnexo::doEstado(ano(), uf()), kCodigosMeta);
    if (codigos.daLdo) {
        SqlQuery q(leitura(conexao()), QStringLiteral("SELECT VCRRA FROM LDO_META WHERE ANO = ? AND COD = ?"),
                   {QString::number(ano()), primaria ? codigos.primaria : codigos.nominal});
        valor = q.next() ? paraDouble(q.value(0)) : 0.0;
    }
    escreve(linha, {{"VALOR", r(valor)}});
}

// --- report ---------------------------------------------------------------------------------

namespace {

struct Cabeca
{
    const char* nome; // the element's name, for the heads set when printed; empty otherwise
    const char* texto;
};

// A section of an annex-6 report: over its columns their heads, boxed as the table (the first names
// the section; heads that name the period are filled when printed), its lines grouped by print type.
ReportSection& secao(Report& relatorio, const char* nome, const QVector<std::pair<const char*, double>>& colunas,
                     const QVector<Cabeca>& cabecas)
{
    ReportSection& s = relatorio.addSection(QLatin1String(nome));
    for (const auto& [campo, mm] : colunas) {
        ReportColumn c{QLatin1String(campo), mm, ReportAlign::Right, 2};
        if (QLatin1String(campo) == QLatin1String("DESCRICAO"))
            c = ReportColumn{QLatin1String(campo), mm, ReportAlign::Left, -1, true};
        s.columns.push_back(c);
    }
    for (int i = 0; i < colunas.size() && i < cabecas.size(); ++i) {
        const QString nomeCabeca = *cabecas.at(i).nome ? QString::fromLatin1(cabecas.at(i).nome)
                                                       : QStringLiteral("%1Cabeca%2").arg(QLatin1String(nome)).arg(i);
        s.heads.push_back({nomeCabeca, 0, i, 1, 1, QString::fromUtf8(cabecas.at(i).texto)});
    }
    s.font.pointSize = 6.5;
    s.styleField = QStringLiteral("TIPO_IMPRESSAO");
    ReportRowStyle total;
    total.bold = true;
    total.ruleAbove = true;
    s.styles.insert(QStringLiteral("2"), total);
    s.styles.insert(QStringLiteral("3"), total);
    s.groups.push_back({QStringLiteral("TIPO_IMPRESSAO"), QString(), true});
    return s;
}

} // namespace

void RreoAnexo6::montaRelatorios()
{
    const QStringList titulos{QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                              QStringLiteral("DEMONSTRATIVO DOS RESULTADOS PRIMÁRIO E NOMINAL"),
                              QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL")};

    // The national statement.
    ImpressaoAnexo::montaRelatorio(m_relatorio, titulos, QStringLiteral("RREO - ANEXO 6 (LRF, art 53, inciso III)"));
    m_relatorio.name = QStringLiteral("Relatorio");
    m_relatorio.title = QStringLiteral("RREO - Anexo 6 - Resultados Primário e Nominal");
    secao(m_relatorio, "receita", {{"DESCRICAO", 164}, {"DOT_ATUAL", 60}, {"PERIODO", 60}},
          {{"", "RECEITAS PRIMÁRIAS"}, {"", "PREVISÃO ATUALIZADA"}, {"ppLabel88", ""}});
    secao(m_relatorio, "despesa",
          {{"DESCRICAO", 88},
           {"DOT_ATUAL", 28},
           {"DEMP_ACUMULADA", 28},
           {"DLIQ_ACUMULADA", 28},
           {"RP_PROCESSADO_PAGO", 28},
           {"RP_NAO_PROCESSADO_LIQUIDADO", 28},
           {"RP_NAO_PROCESSADO_PAGOS", 28},
           {"DPAG_ACUMULADA", 28}},
          {{"", "DESPESAS PRIMÁRIAS"},
           {"", "DOTAÇÃO ATUALIZADA"},
           {"", "EMPENHADAS"},
           {"", "LIQUIDADAS"},
           {"", "RP PROCESSADOS PAGOS"},
           {"", "RP NÃO PROCESSADOS LIQUIDADOS"},
           {"", "RP NÃO PROCESSADOS PAGOS"},
           {"", "PAGAS"}});
    // The primary result above the line is kept in the column of the non-processed commitments paid,
    // but it is no expense: it prints on its own, under its own caption.
    secao(m_relatorio, "primario", {{"DESCRICAO", 224}, {"RP_NAO_PROCESSADO_PAGOS", 60}},
          {{"", "RESULTADO PRIMÁRIO"}, {"", "Até o Bimestre"}});
    secao(m_relatorio, "mPrimaria", {{"DESCRICAO", 224}, {"VALOR", 60}},
          {{"", "META FISCAL PARA O RESULTADO PRIMÁRIO"}, {"", "VALOR CORRENTE"}});
    secao(m_relatorio, "nominais", {{"DESCRICAO", 224}, {"SALDO_BIM", 60}},
          {{"", "JUROS NOMINAIS"}, {"", "Até o Bimestre"}});
    secao(m_relatorio, "mNominal", {{"DESCRICAO", 224}, {"VALOR", 60}},
          {{"", "META FISCAL PARA O RESULTADO NOMINAL"}, {"", "VALOR CORRENTE"}});
    secao(m_relatorio, "calculo", {{"DESCRICAO", 164}, {"SALDO_ANT", 60}, {"SALDO_BIM", 60}},
          {{"", "CÁLCULO DO RESULTADO NOMINAL"}, {"ppLabel47", ""}, {"ppLabel48", ""}});
    secao(m_relatorio, "ajuste", {{"DESCRICAO", 224}, {"SALDO_BIM", 60}},
          {{"", "AJUSTE METODOLÓGICO"}, {"", "Até o Bimestre"}});
    secao(m_relatorio, "inf", {{"DESCRICAO", 224}, {"SALDO_ANT", 60}}, {{"", "INFORMAÇÕES ADICIONAIS"}, {"", "VALOR"}});
    m_relatorio.beforePrint = [this](Report& r) {
        m_impressao->preencheCabecalho([this, &r] { cabecasDoPeriodo(r); });
        definePassou(true);
    };

    // The state court's statement of SP.
    ImpressaoAnexo::montaRelatorio(m_relJuvyk, titulos, QStringLiteral("RREO – Anexo 6 (LDB, Art. 72)"));
    m_relJuvyk.name = QStringLiteral("RelJuvyk");
    m_relJuvyk.title = QStringLiteral("RREO - Anexo 6 - Resultados Primário e Nominal");
    const QVector<std::pair<const char*, double>> fiscais{
        {"DESCRICAO", 164}, {"VALOR", 40}, {"DOT_ATUAL", 40}, {"PERIODO", 40}};
    secao(m_relJuvyk, "receita", fiscais,
          {{"", "RECEITAS FISCAIS"}, {"", "PREVISÃO INICIAL"}, {"", "PREVISÃO ATUALIZADA"}, {"ppLabel88", ""}});
    secao(m_relJuvyk, "despesa", fiscais,
          {{"", "DESPESAS FISCAIS"}, {"", "DOTAÇÃO INICIAL"}, {"", "DOTAÇÃO ATUALIZADA"}, {"", "LIQUIDADAS"}});
    secao(m_relJuvyk, "calculo", {{"DESCRICAO", 164}, {"SALDO_BIM", 40}, {"VALOR", 40}, {"SALDO_ANT", 40}},
          {{"", "DÍVIDA FISCAL LÍQUIDA"}, {"ppLabel52", ""}, {"ppLabel55", ""}, {"ppLabel47", ""}});
    secao(m_relJuvyk, "nominais", {{"DESCRICAO", 204}, {"SALDO_ANT", 40}, {"SALDO_BIM", 40}},
          {{"", "RESULTADO NOMINAL"}, {"", "No Bimestre"}, {"", "Até o Bimestre"}});
    secao(m_relJuvyk, "mPrimaria", {{"DESCRICAO", 244}, {"VALOR", 40}},
          {{"", "DISCRIMINAÇÃO DA META FISCAL PARA O RESULTADO PRIMÁRIO"}, {"", "VALOR CORRENTE"}});
    secao(m_relJuvyk, "mNominal", {{"DESCRICAO", 244}, {"VALOR", 40}},
          {{"", "DISCRIMINAÇÃO DA META FISCAL PARA O RESULTADO NOMINAL"}, {"", "VALOR CORRENTE"}});
    m_relJuvyk.beforePrint = [this](Report& r) {
        m_impressaoJuvyk->preencheCabecalho([this, &r] { cabecasDoPeriodo(r); });
        definePassou(true);
    };
}

void RreoAnexo6::cabecasDoPeriodo(Report& relatorio) const
{
    for (ReportSection& s : relatorio.sections) {
        for (ReportHead& h : s.heads) {
            if (h.name == QLatin1String("ppLabel47"))
                ppLabel47Print(h);
            else if (h.name == QLatin1String("ppLabel48"))
                ppLabel48Print(h);
            else if (h.name == QLatin1String("ppLabel52"))
                ppLabel52Print(h);
            else if (h.name == QLatin1String("ppLabel55"))
                ppLabel55Print(h);
            else if (h.name == QLatin1String("ppLabel88"))
                ppLabel88Print(h);
        }
    }
}

void RreoAnexo6::ppLabel47Print(ReportHead& label) const
{
    label.text = QStringLiteral("Em 31/Dez/%1 (a)").arg(ano() - 1);
}

void RreoAnexo6::ppLabel48Print(ReportHead& label) const
{
    label.text = QStringLiteral("Jan a %1/%2 (b)").arg(mesCurto(2 * m_bimestre.toInt())).arg(ano());
}

void RreoAnexo6::ppLabel52Print(ReportHead& label) const
{
    const int b = m_bimestre.toInt();
    label.text = QStringLiteral("%1 a %2/%3").arg(mesCurto(2 * b - 1), mesCurto(2 * b)).arg(ano());
}

void RreoAnexo6::ppLabel55Print(ReportHead& label) const
{
    const int b = m_bimestre.toInt();
    label.text = b == 1 ? QStringLiteral("%1 a %2/%3").arg(mesCurto(11), mesCurto(12)).arg(ano() - 1)
                        : QStringLiteral("%1 a %2/%3").arg(mesCurto(2 * b - 3), mesCurto(2 * b - 2)).arg(ano());
}

void RreoAnexo6::ppLabel88Print(ReportHead& label) const
{
    label.text = QStringLiteral("Jan a %1/%2").arg(mesCurto(2 * m_bimestre.toInt())).arg(ano());
}

void RreoAnexo6::preparaCabecalho(ImpressaoAnexo& impressao, bool juvyk)
{
    ImpressaoAnexo::Cabecalho& c = impressao.m_cabecalho;
    c.empresa = SqlQuery::firstValue(conexao(), QStringLiteral("select empresa from cadcli")).value_or(0).toInt();
    c.nomeCliente = nomeCliente();
    c.periodo = ImpressaoAnexo::periodoAte(2 * m_bimestre.toInt()) + QLatin1Char(' ') + QString::number(ano()) +
                QStringLiteral("/BIMESTRE ") + m_bimestreReferencia;
    c.divisor = opcoes().divisor;
    c.numeralAnexo = QStringLiteral("VI");
    // The state court's report takes the first note of annex VI, whatever its period.
    c.periodoNota = juvyk ? QVariant() : QVariant(m_bimestre);
    c.notaExp = opcoes().notaExp;
    c.errata = opcoes().errata;
}

void RreoAnexo6::imprimir()
{
    const bool juvyk = layoutEstadualSP();
    ImpressaoAnexo& impressao = juvyk ? *m_impressaoJuvyk : *m_impressao;
    preparaCabecalho(impressao, juvyk);
    const QString layout = layoutStn().isEmpty() ? QStringLiteral("S") : layoutStn();
    const QString sql = QStringLiteral("SELECT * FROM ANEXO_RREO_06 WHERE TIPO_RELATORIO = ? AND BIMESTRE = ? AND "
                                       "LAYOUT_STN = ?");
    // Lines that share their outline position (ITBI and IRRF in 2019) print in their codes' order.
    const QStringList ordem{QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3"),
                            QStringLiteral("CODIGO")};
    const std::pair<const char*, const char*> secoes[] = {
        {"receita", kReceita},        {"despesa", kDespesa},        {"primario", kDespesa},
        {"mPrimaria", kMetaPrimaria}, {"nominais", kJurosNominais}, {"mNominal", kMetaNominal},
        {"calculo", kCalculoNominal}, {"ajuste", kAjuste},          {"inf", kInfAdicional}};
    Report& rel = juvyk ? m_relJuvyk : m_relatorio;
    // Where the primary result has a section of its own, it leaves the expense lines.
    const bool primarioAParte = rel.section(QStringLiteral("primario")) != nullptr;
    QVector<ImpressaoAnexo::Leitor> leitores;
    for (const auto& [nome, tipo] : secoes) {
        const QString secao = QLatin1String(nome);
        if (!rel.section(secao))
            continue;
        QString texto = sql;
        QVariantList parametros{QLatin1String(tipo), m_bimestre, layout};
        if (primarioAParte && (secao == QLatin1String("despesa") || secao == QLatin1String("primario"))) {
            texto += secao == QLatin1String("primario") ? QStringLiteral(" AND CODIGO = ?")
                                                        : QStringLiteral(" AND CODIGO <> ?");
            parametros << kLinhaPrimario;
        }
        leitores.append({secao, texto, parametros, ordem});
    }
    impressao.imprime(leitores);
}
