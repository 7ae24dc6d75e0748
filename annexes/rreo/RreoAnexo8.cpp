#include "annexes/rreo/RreoAnexo8.h"

#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/engine/ParametrosStn.h"
#include "annexes/engine/RestosSemCaixa.h"
#include "annexes/engine/ServicoAnexos.h"
#include "platform/ClientDataSet.h"
#include "platform/DateText.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QDate>

namespace {

const QString kTabela = QStringLiteral("ANEXO_RREO_08");
const QString kNome = QStringLiteral("ANEXO VIII - RREO");
// The FUNDEB's net result (item 12) in the temporary FUNDEB's lists, national and GO's alike.
constexpr int kLinhaResultadoFundeb = 49;

const QString kDotInicial = QStringLiteral("DOT_INICIAL");
const QString kDotAtual = QStringLiteral("DOT_ATUAL");
const QString kAcumulada = QStringLiteral("ACUMULADA");
const QString kPerc1 = QStringLiteral("PERC1");
const QString kPerc2 = QStringLiteral("PERC2");
const QString kDemp = QStringLiteral("DEMP_ACUMULADA");
const QString kDliq = QStringLiteral("DLIQ_ACUMULADA");
const QString kDpag = QStringLiteral("DPAG_ACUMULADA");
const QString kRpNaoProcessado = QStringLiteral("RP_NAO_PROCESSADO");
const QString kValor = QStringLiteral("VALOR");
const QString kSaldoBimestre = QStringLiteral("SALDO_BIMESTRE");
const QString kCancelado = QStringLiteral("CANCELADO_EXER");
const QString kFundeb = QStringLiteral("FUNDEB");
const QString kSalario = QStringLiteral("SALARIO_EDUCACAO");

// The personnel categories the education statements tell apart (each followed by %).
const char* const kCategoriasPessoal[] = {
    "3.1.90.01",    "3.1.90.03",    "3.1.90.91.09", "3.1.90.91.10", "3.1.90.91.12", "3.1.90.91.13", "3.1.90.91.15",
    "3.1.90.91.16", "3.1.90.91.18", "3.1.90.91.19", "3.1.90.91.23", "3.1.90.91.24", "3.1.90.91.28", "3.1.90.91.29",
    "3.1.90.91.30", "3.1.90.91.31", "3.1.90.91.36", "3.1.90.91.37", "3.1.90.92.01", "3.1.90.92.03", "3.1.90.92.59",
    "3.1.90.94.03", "3.1.90.94.04", "3.1.90.94.06", "3.1.90.94.13"};

double pct(double parte, double todo)
{
    return Money::round(parte / todo * 100.0, 2);
}

} // namespace

RreoAnexo8::RreoAnexo8(const PedidoAnexo& pedido, const Valores& valores)
    : AnnexModule(pedido, kTabela, colunasValores(), pedido.layoutStn),
      m_dataIni(DateText::forStatement(pedido.periodo.inicio)), m_dataFim(DateText::forStatement(pedido.periodo.fim)),
      m_bimestre(QString::number(pedido.periodo.bimestre)), m_bimestreRefer(m_bimestre), m_valores(valores),
      m_dmSTN(std::make_unique<ParametrosStn>(conexao()))
{
    setObjectName(QStringLiteral("DM_RREO_ANEXO8"));
    // The layout and the year choose the form and the report; an empty layout is the national one.
    m_fundebPermanente = MontaAnexo8::formaPara(VarianteAnexo::de(
                             ano(), pedido.layoutStn.isEmpty() ? QStringLiteral("S") : pedido.layoutStn, uf())) ==
                         FormaAnexo8::FundebPermanente;
}

RreoAnexo8::~RreoAnexo8() = default;

QStringList RreoAnexo8::colunasValores()
{
    return {kDotInicial, kDotAtual,        kAcumulada, kPerc1,         kPerc2,     kDemp,   kDliq,
            kDpag,       kRpNaoProcessado, kValor,     kSaldoBimestre, kCancelado, kFundeb, kSalario};
}

const QStringList& RreoAnexo8::categoriasDePessoal()
{
    static const QStringList categorias = [] {
        QStringList c;
        for (const char* p : kCategoriasPessoal)
            c << QString::fromLatin1(p);
        return c;
    }();
    return categorias;
}

ChavePeriodo RreoAnexo8::chavePeriodo() const
{
    const QString layout = layoutStn().isEmpty() ? QStringLiteral("S") : layoutStn();
    return ChavePeriodo().coluna(QStringLiteral("BIMESTRE"), m_bimestre).coluna(QStringLiteral("LAYOUT_STN"), layout);
}

const MontaAnexo8& RreoAnexo8::catalogo8() const
{
    return static_cast<const MontaAnexo8&>(catalogo());
}

namespace {

// The two last expense sections of the permanent FUNDEB's report: from 2022 the other and the whole
// education spending.
const Edicao<bool> kOutrasDespesasDe2022[] = {
    {2022, kSemFim, layouts::kTodos, true},
};

// GO's court takes the committed expense (and the unprocessed column) in every bimester, not only in
// the sixth.
const Edicao<bool> kEmpenhadoEmTodoBimestre[] = {
    {0, kSemFim, "GO", true},
};

// The bank accounts of the education resources when they are told apart by their detail's source (LIKE
// patterns): the FUNDEB's and the salário-educação's.
struct ContasPorFonte
{
    QStringList fundeb;
    QStringList salario;
};

const QStringList kContasFundeb2021{"_.112%", "_.113%", "_.114%", "_.115%", "_.116%", "_.117%"};

const Edicao<ContasPorFonte> kContasPorFonte[] = {
    {2022, 2022, layouts::kTodos, {{"_.540%", "_.541%", "_.542%"}, {"_.550%"}}},
    // The national layout also counts the FUNDEB's own sources.
    {0, 2021, layouts::kNacional, {kContasFundeb2021 + QStringList{"_.118%", "_.119%", "_.129%"}, {"_.120%"}}},
    {0, 2021, layouts::kEstaduais, {kContasFundeb2021, {"_.120%"}}},
};

} // namespace

MontaAnexo8::Pecas RreoAnexo8::pecasSql(const QString& bimestre, const QString& layout, const QString& uf, int ano,
                                        const QString& tipoConta)
{
    const VarianteAnexo variante = VarianteAnexo::de(ano, layout, uf);
    MontaAnexo8::Pecas pecas;
    pecas.naoProcessada = bimestre == QLatin1String("6") || edicaoDe(variante, kEmpenhadoEmTodoBimestre);
    if (tipoConta == QLatin1String("S")) {
        pecas.contasPorTipo = true;
        return pecas;
    }
    if (const ContasPorFonte* contas = edicaoDe(variante, kContasPorFonte)) {
        pecas.fontesFundeb = contas->fundeb;
        pecas.fontesSalario = contas->salario;
    }
    return pecas;
}

QStringList RreoAnexo8::problemasDasEdicoes()
{
    return variantesSemLinha(QStringLiteral("kContasPorFonte"), MontaAnexo8::variantesDasEdicoes(), kContasPorFonte);
}

QString RreoAnexo8::preparar()
{
    // The bimester and the end date reach the statements as literals: only well-formed ones pass.
    static const QStringList bimestres{"1", "2", "3", "4", "5", "6"};
    if (!bimestres.contains(m_bimestre))
        return QStringLiteral("Bimestre inválido para o %1: \"%2\".").arg(kNome, m_bimestre);
    if (!DateText::fromStatement(m_dataFim).isValid())
        return QStringLiteral("Data final do período inválida para o %1: \"%2\".").arg(kNome, m_dataFim);
    if (layoutStn().isEmpty())
        defineLayoutStn(QStringLiteral("S"));
    if (ano() == 0)
        return QStringLiteral("O %1 não pode ser calculado: a entidade não está cadastrada (CADCLI sem registro), "
                              "sem exercício nem estado (layout %2).")
            .arg(kNome, layoutStn());

    // PARAMSTN without a row counts as accounts told apart by their source.
    QString tipoConta;
    {
        SqlQuery q(conexao(), QStringLiteral("select tipo_conta from PARAMSTN"));
        if (q.next())
            tipoConta = q.value(0).toString().trimmed();
    }
    m_pecas = pecasSql(m_bimestre, layoutStn(), uf(), ano(), tipoConta);
    const bool empenhado = edicaoDe(VarianteAnexo::de(contextoCatalogo()), kEmpenhadoEmTodoBimestre);
    m_valorAPegar = m_bimestre == QLatin1String("6") || empenhado ? kDemp : kDliq;

    ContextoCatalogo contexto = contextoCatalogo();
    contexto.depuracao = m_depuracao;
    auto catalogo = std::make_unique<MontaAnexo8>(contexto, m_dataFim, m_bimestre, m_pecas);
    // The national layout from 2021 on computes the permanent FUNDEB's form (none from 2023, which is
    // refused).
    m_fundebPermanente = catalogo->fundebPermanente();
    // A year, layout or state without lines and statements (the state layouts of 2022 have lines
    // without statements, whose zeros would pass for an annex) changes nothing.
    if (!catalogo->disponivel())
        return textoIndisponivel(kNome);
    defineCatalogo(std::move(catalogo));
    return {};
}

// A deduction for the constitutional limit read by its rule (DeducaoDoLimite; 0 without one): its value
// `valor`, VALOR unless given.
double RreoAnexo8::deducaoDoLimite(int codigo, const QString& valor)
{
    const std::optional<regras::Regra> regra = catalogo8().regra(codigo, MontaAnexo8::DeducaoDoLimite);
    return regra ? valorDaRegra(*regra, valor.isEmpty() ? kValor : valor) : 0;
}

// A value of `regra` from the run's reading: the unpaid commitments at a day are read once per run,
// database and day.
double RreoAnexo8::valorDaRegra(const regras::Regra& regra, const QString& valor)
{
    return paraDouble(execucao().valores(conexao(), leitura(conexao()), regra).value(valor.toUpper()));
}

// The value of a line of a group of values, from the rules of the line: a FUNDEB deduction of the
// temporary FUNDEB (DeducaoFundeb), or the control of its resources (ControleRecursos), the value of the
// line's rule. The FUNDEB's commitments registered without cash (58 and 59) are those unpaid beyond the
// cash of their sources; what the previous exercise's surplus paid (61 and 62 outside GO's layout), none
// where the commitments carried into the exercise took all the cash of their sources on 1 January.
double RreoAnexo8::valorDaLinha(int codigo, int tipo)
{
    const MontaAnexo8& c = catalogo8();
    if (const std::optional<regras::Regra> r = c.regra(codigo, tipo))
        return valorDaRegra(*r, r->valores.first().nome);
    if (tipo != MontaAnexo8::DeducaoFundeb)
        return 0;
    const std::optional<regras::Regra> aPagar = c.regra(codigo, MontaAnexo8::APagarNaData);
    if (!aPagar)
        return 0;
    const double empenhos = valorDaRegra(*aPagar, QStringLiteral("APAGAR"));
    const double caixa = valorDaRegra(*aPagar, QStringLiteral("CAIXA"));
    if (codigo == 58 || codigo == 59)
        return RestosSemCaixa::descoberto(empenhos, caixa);
    if (empenhos > caixa)
        return 0;
    const std::optional<regras::Regra> pago = c.regra(codigo, MontaAnexo8::PagoPelaConta);
    return pago ? valorDaRegra(*pago, kFundeb) : 0;
}

// --- line lookups ---------------------------------------------------------------------------

double RreoAnexo8::vp(int codigo)
{
    return valorLinha(codigo, m_valorAPegar);
}

double RreoAnexo8::valor(int codigo)
{
    return valorLinha(codigo, kValor);
}

double RreoAnexo8::acumulada(int codigo)
{
    return valorLinha(codigo, kAcumulada);
}

void RreoAnexo8::poeValor(int codigo, double v)
{
    atribuiLinha(codigo, {{kValor, v}});
}

// --- groups ---------------------------------------------------------------------------------

void RreoAnexo8::receitas(const QString& grupo)
{
    ClientDataSet& cds = linhas();
    const bool fundeb = grupo == QLatin1String("RECEITA_FUNDEB");
    passaGrupo(grupo, MontaAnexo8::Receita, [&](const RegistroConsulta& r) {
        const double previsto = r.valor(QStringLiteral("VlPrevisto"));
        const double atualizado = r.valor(QStringLiteral("VlAtualizado"));
        const double acumulado = r.valor(QStringLiteral("VlAcumulado"));
        if (!fundeb) {
            cds.field(kDotInicial).setFloat(valorLido(previsto));
            cds.field(kDotAtual).setFloat(valorLido(atualizado));
            cds.field(kAcumulada).setFloat(valorLido(acumulado));
            if (atualizado > 0)
                cds.field(kPerc1).setFloat(pct(acumulado, atualizado));
            return;
        }
        // The shares that go to the fund are deductions: stored positive except what it pays back.
        const int codigo = int(cds.field(QStringLiteral("CODIGO")).asInteger());
        const double sinal = codigo == 46 || codigo == 47 || codigo == 48 ? 1.0 : -1.0;
        const double dotAtual = valorLido(atualizado) * sinal;
        const double acum = valorLido(acumulado) * sinal;
        cds.field(kDotInicial).setFloat(valorLido(previsto) * sinal);
        cds.field(kDotAtual).setFloat(dotAtual);
        cds.field(kAcumulada).setFloat(acum);
        if (dotAtual > 0)
            cds.field(kPerc1).setFloat(pct(acum, dotAtual));
    });
}

// Line 49, the FUNDEB's net result, is the sum 46 - 38 of block 3, which replaces every amount its own
// rule gives but the percentage, and that only where the sum has no updated forecast to measure one on.
// The rule totals every revenue sheet of the exercise (the most expensive reading of the annex), so it
// is read only then, after the sum.
void RreoAnexo8::resultadoFundeb()
{
    if (valorLinha(kLinhaResultadoFundeb, kDotAtual) != 0)
        return;
    const std::optional<regras::Regra> regra = catalogo8().regra(kLinhaResultadoFundeb, MontaAnexo8::Receita);
    if (!regra)
        return;
    // What the group's pass would have stored: the line's amounts with the sign of a deduction. The
    // rule is not prepared with the others: its terms admit every budget sheet, and each is read alone.
    const RegistroConsulta r(execucao().valores(conexao(), leitura(conexao()), *regra));
    const double dotAtual = -valorLido(r.valor(QStringLiteral("VlAtualizado")));
    if (dotAtual > 0)
        atribuiLinha(kLinhaResultadoFundeb,
                     {{kPerc1, pct(-valorLido(r.valor(QStringLiteral("VlAcumulado"))), dotAtual)}});
}

void RreoAnexo8::despesas(const QString& grupo, int tipo)
{
    ClientDataSet& cds = linhas();
    passaGrupo(grupo, tipo, [&](const RegistroConsulta& r) {
        const double dot = r.valor(kDotAtual);
        const double demp = r.valor(kDemp);
        const double dliq = r.valor(kDliq);
        cds.field(kDotInicial).setFloat(valorLido(r.valor(kDotInicial)));
        cds.field(kDotAtual).setFloat(valorLido(dot));
        cds.field(kDemp).setFloat(valorLido(demp));
        cds.field(kDliq).setFloat(valorLido(dliq));
        cds.field(kDpag).setFloat(valorLido(r.valor(kDpag)));
        if (dot > 0) {
            cds.field(kPerc1).setFloat(pct(demp, dot));
            cds.field(kPerc2).setFloat(pct(dliq, dot));
        }
        // Committed and not liquidated: the statement has it in bimester 6 and in GO's layout.
        if (r.temColuna(QStringLiteral("NPROCESSADA")))
            cds.field(kRpNaoProcessado).setFloat(valorLido(r.valor(QStringLiteral("NPROCESSADA"))));
    });
}

void RreoAnexo8::valores(const QString& grupo, int tipo)
{
    m_tipoValor = tipo;
    calculaLinhasSql(grupo);
    m_tipoValor = 0;
}

void RreoAnexo8::calculaLinha(int codigo, const QString& secao)
{
    if (m_tipoValor == 0) {
        AnnexModule::calculaLinha(codigo, secao);
        return;
    }
    const double v = valorDaLinha(codigo, m_tipoValor);
    // The FUNDEB deductions are stored as computed; the carry-over in the report's unit.
    linhas().field(kValor).setFloat(m_tipoValor == MontaAnexo8::DeducaoFundeb ? v : valorLido(v));
}

void RreoAnexo8::bloco(int numero)
{
    for (const SomaAnexo& s : catalogo8().somasDoBloco(numero)) {
        fazSoma(s.alvo, s.lista, {}, s.colunas, s.leitura);
        const double dot = valorLinha(s.alvo, kDotAtual);
        if (s.colunas == MontaAnexo8::colunasSoma()) {
            if (dot != 0)
                atribuiLinha(s.alvo, {{kPerc1, pct(valorLinha(s.alvo, kAcumulada), dot)}});
        } else if (s.colunas == MontaAnexo8::colunasSomaDespesa()) {
            if (dot > 0)
                atribuiLinha(s.alvo, {{kPerc1, pct(valorLinha(s.alvo, kDemp), dot)},
                                      {kPerc2, pct(valorLinha(s.alvo, kDliq), dot)}});
            // The surplus typed for item 23 goes to lines 56 and 57 of the permanent FUNDEB's list; in
            // the temporary FUNDEB's, line 56 is the FUNDEB expense's total.
            if (m_fundebPermanente) {
                atribuiLinha(56, {{kDemp, Money::round(m_valores.linha23Superavit, 2)},
                                  {kDliq, Money::round(m_valores.linha23Aplicado, 2)}});
                atribuiLinha(57, {{kDemp, Money::round(m_valores.linha232Superavit, 2)},
                                  {kDliq, Money::round(m_valores.linha232Aplicado, 2)}});
            }
        }
    }
}

void RreoAnexo8::calcular()
{
    // The revenue and expense lines of every group read their movements together, before the first
    // group.
    QVector<regras::Regra> regras;
    for (const LinhaAnexo& l : catalogo().linhas()) {
        for (int tipo : {MontaAnexo8::Receita, MontaAnexo8::Despesa})
            if (const std::optional<regras::Regra> r = catalogo().regraDoTipo(l.codigo, tipo))
                regras << *r;
        // The unpaid commitments of each day are read once, for every line that sums them; the cash and
        // the payments of the bank accounts' details at each day in one reading of the details; the
        // deductions with the other commitments and liquidations. The control of the FUNDEB's resources
        // and its surplus are not prepared: each of their terms is read alone, by its statement, since
        // their carried-over commitments on 1 January, prepared with the others, would have a small
        // base's reading read every commitment of every sheet for them.
        for (int tipo : {MontaAnexo8::APagarNaData, MontaAnexo8::PagoPelaConta, MontaAnexo8::Disponibilidade,
                         MontaAnexo8::DeducaoDoLimite, MontaAnexo8::DeducaoFundeb})
            if (const std::optional<regras::Regra> r = catalogo8().regra(l.codigo, tipo))
                regras << *r;
    }
    if (!regras.isEmpty())
        execucao().prepara(conexao(), leitura(conexao()), regras);
    if (m_fundebPermanente)
        calculaFundebPermanente();
    else
        calculaFundebTemporario();
}

// --- the temporary FUNDEB's form ------------------------------------------------------------

void RreoAnexo8::calculaFundebTemporario()
{
    insereLinhas(catalogo().linhas());
    const MontaAnexo8::Apuracao apuracao = MontaAnexo8::apuracaoPara(contextoCatalogo());
    const bool go = apuracao.deducoesLegais;
    const bool pi = apuracao.complementacaoPelasReceitas;
    const bool nacional = !go && !pi;

    receitas(QStringLiteral("RECEITA_IMPOSTOS"));
    bloco(1);
    receitas(QStringLiteral("RECEITA_FINANCIAMENTO"));
    bloco(2);
    receitas(QStringLiteral("RECEITA_FUNDEB"));
    bloco(3);
    resultadoFundeb();
    despesas(QStringLiteral("DESPESA_FUNDEB"), MontaAnexo8::Despesa);
    bloco(4);
    valores(QStringLiteral("DEDUCAO_FUNDEB"), MontaAnexo8::DeducaoFundeb);
    if (go) {
        blocoD();
        blocoE();
    } else {
        blocoA();
        blocoB();
    }
    valores(QStringLiteral("CONTROLE_RECURSOS"), MontaAnexo8::ControleRecursos);
    despesas(QStringLiteral("TIPICAS_MDE"), MontaAnexo8::Despesa);
    bloco(5);
    if (m_temConsorcio) {
        despesas(QStringLiteral("CONSORCIO_TIPICAS"), MontaAnexo8::Consorcio);
        bloco(8);
    }
    if (go) {
        blocoF();
    } else {
        blocoC(!pi, pi);
        if (m_temConsorcio && nacional)
            blocoC(false, false);
    }
    despesas(QStringLiteral("FINANCIAMENTO_ENSINO"), MontaAnexo8::Despesa);
    bloco(6);

    ClientDataSet& cds = linhas();
    passaGrupo(QStringLiteral("RESTOS"), MontaAnexo8::Restos, [&](const RegistroConsulta& r) {
        cds.field(kSaldoBimestre).setFloat(valorLido(r.valor(QStringLiteral("VALOR1"))));
        cds.field(kCancelado).setFloat(valorLido(r.valor(QStringLiteral("CANCELADA"))));
    });
    bloco(7);
    passaGrupo(QStringLiteral("DISP_FINANCEIRA"), MontaAnexo8::Disponibilidade, [&](const RegistroConsulta& r) {
        cds.field(kFundeb).setFloat(valorLido(r.valor(kFundeb)));
        cds.field(kSalario).setFloat(valorLido(r.valor(kSalario)));
    });
    bloco(8);
}

// Block A: the FUNDEB deductions' totals, as computed.
void RreoAnexo8::blocoA()
{
    poeValor(57, valor(59) + valor(58));
    poeValor(60, valor(62) + valor(61));
    poeValor(63, valor(60) + valor(57));
}

// Block B: the FUNDEB spending for the limits and its shares of the fund's receipts.
void RreoAnexo8::blocoB()
{
    poeValor(64, Money::round(vp(56) - valor(63), 2));
    const double recebidas = acumulada(45);
    if (recebidas > 0) {
        poeValor(65, Money::round((vp(50) - (valor(61) + valor(58))) / recebidas * 100.0, 2));
        poeValor(66, Money::round((vp(53) - (valor(62) + valor(59))) / recebidas * 100.0, 2));
    }
    poeValor(67, Money::round(100.0 - (valor(66) + valor(65)), 2));
}

// Block C (and PI's G): the deductions for the constitutional limit, lines 85 to 93.
void RreoAnexo8::blocoC(bool comOrdpag, bool pi)
{
    const MontaAnexo8& c = catalogo8();
    poeValor(85, acumulada(49));
    if (pi) {
        // PI: the FUNDEB receipts not spent on its 60 % share, within the union's complement.
        const double v = valor(64) - acumulada(46) - acumulada(48);
        const double complemento = acumulada(47);
        poeValor(86, v >= 0 && v <= complemento ? v : complemento);
    } else {
        poeValor(86, valorLido(deducaoDoLimite(86)));
    }
    poeValor(87, m_valores.linha31);
    poeValor(88, valorLido(deducaoDoLimite(88, comOrdpag ? QStringLiteral("COM_ORDEM") : QString())));
    if (m_bimestre == QLatin1String("6")) {
        // The year's unpaid commitments of the taxes' own education resources and their cash.
        const regras::Regra regra = *c.regra(89, MontaAnexo8::APagarNaData);
        const double empenhos = valorDaRegra(regra, QStringLiteral("APAGAR"));
        const double saldo = valorDaRegra(regra, QStringLiteral("CAIXA"));
        poeValor(89, valorLido(RestosSemCaixa::descoberto(empenhos, saldo)));
    }
    poeValor(90, valorLido(deducaoDoLimite(90)));
    poeValor(91, Money::round(valor(86) + valor(85) + valor(87) + valor(88) + valor(89) + valor(90), 2));
    poeValor(92, Money::round(vp(77) + vp(70) - valor(91), 2));
    const double impostos = acumulada(23);
    if (impostos != 0)
        poeValor(93, Money::round(valor(92) / impostos * 100.0, 2));
}

// GO's blocks: D and E are A and B with the FUNDEB law's deductions (SN), F is C with the court's
// own resource codes, the LDB's deductions and the lines moved by three or four.
void RreoAnexo8::blocoD()
{
    poeValor(57, valor(59) + valor(58));
    poeValor(60, valor(62) + valor(61));
    poeValor(63, valor(65) + valor(64));
    poeValor(66, valor(60) + valor(57) + valor(63));
}

void RreoAnexo8::blocoE()
{
    poeValor(67, Money::round(vp(56) - valor(66), 2));
    const double recebidas = acumulada(45);
    if (recebidas > 0) {
        poeValor(68, Money::round((vp(50) - (valor(61) + valor(58))) / recebidas * 100.0, 2));
        poeValor(69, Money::round((vp(53) - (valor(62) + valor(59))) / recebidas * 100.0, 2));
    }
    poeValor(70, Money::round(100.0 - (valor(69) + valor(68)), 2));
}

void RreoAnexo8::blocoF()
{
    const MontaAnexo8& c = catalogo8();
    poeValor(88, acumulada(49));
    poeValor(89, valorLido(deducaoDoLimite(89)));
    poeValor(90, valorLido(deducaoDoLimite(90)));
    poeValor(91, valorLido(deducaoDoLimite(91)));
    if (m_bimestre == QLatin1String("6")) {
        // The unpaid commitments of the year beyond the cash, for FUNDEB's families (118 and 119) and
        // for the own resources' (101 and 100) apart, each at least 0.
        double total = 0;
        const regras::Regra empenhos = *c.regra(92, MontaAnexo8::APagarNaData);
        for (const char* valor : {"FUNDEB", "PROPRIOS"}) {
            const double saldo = valorDaRegra(empenhos, QStringLiteral("CAIXA_") + QLatin1String(valor));
            total += RestosSemCaixa::descoberto(valorDaRegra(empenhos, QLatin1String(valor)), saldo);
        }
        poeValor(92, valorLido(total));
    }
    poeValor(93, valorLido(deducaoDoLimite(93)));
    poeValor(94, valorLido(deducaoDoLimite(94)));
    double deducoes = 0;
    for (int linha = 88; linha <= 94; ++linha)
        deducoes += valor(linha);
    poeValor(95, Money::round(deducoes, 2));
    poeValor(96, Money::round(vp(73) + vp(80) - valor(95), 2));
    const double impostos = acumulada(23);
    if (impostos != 0)
        poeValor(97, Money::round(valor(96) / impostos * 100.0, 2));
}

// --- the permanent FUNDEB's form ------------------------------------------------------------

void RreoAnexo8::calculaFundebPermanente()
{
    using C = MontaAnexo8;
    insereLinhas(catalogo().linhas());
    receitasRealizadas(QStringLiteral("RECEITA_IMPOSTOS"));
    bloco(1);
    blocoK();
    receitasRealizadas(QStringLiteral("RECEITA_FUNDEB"));
    bloco(2);

    ClientDataSet& cds = linhas();
    passaGrupo(QStringLiteral("RECURSOS_RECEBIDOS"), C::RecursosRecebidos, [&](const RegistroConsulta& r) {
        // The surplus left: the cash of the FUNDEB's accounts beyond the commitments carried over.
        const double empenhado = r.valor(QStringLiteral("DESPESA_EMP_ACUMULADA"));
        const double saldo = r.valor(QStringLiteral("SALDO"));
        cds.field(kAcumulada).setFloat(empenhado >= saldo ? 0.0 : valorLido(saldo - empenhado));
    });
    bloco(3);
    despesasExecutadas(QStringLiteral("DESPESA_REC_FUNDEB"), C::Despesa, true);
    bloco(4);
    despesasExecutadas(QStringLiteral("DESPESA_FUNDEB"), C::Despesa, false);

    passaGrupo(QStringLiteral("INDICADOR_FUNDEB_25"), C::IndicadorFundeb, [&](const RegistroConsulta& r) {
        cds.field(kDpag).setFloat(valorLido(r.valor(QStringLiteral("VLATUALIZADO"))));
        cds.field(kDotAtual).setFloat(valorLido(r.valor(QStringLiteral("VLACUMULADO"))));
    });
    blocoH();
    bloco(5);
    despesasExecutadas(QStringLiteral("TIPICAS_MDE"), C::Despesa, true);
    bloco(6);

    passaGrupo(QStringLiteral("RESTOS"), C::Restos, [&](const RegistroConsulta& r) {
        const double empenhada = r.valor(QStringLiteral("EMPENHADA"));
        const double paga = r.valor(QStringLiteral("PAGA"));
        const double cancelada = r.valor(QStringLiteral("CANCELADA"));
        cds.field(kDemp).setFloat(valorLido(empenhada));
        cds.field(kDliq).setFloat(valorLido(r.valor(QStringLiteral("LIQUIDADA"))));
        cds.field(kDotInicial).setFloat(valorLido(paga));
        cds.field(kCancelado).setFloat(valorLido(cancelada));
        cds.field(kSaldoBimestre).setFloat(valorLido(empenhada - paga - cancelada));
    });
    bloco(8);
    blocoI();
    bloco(7);
    blocoJ();

    receitasRealizadas(QStringLiteral("RECEITA_ADICIONAIS"));
    bloco(9);
    despesasExecutadas(QStringLiteral("DESPESAS_RECEITAS"), C::Despesa, true);
    bloco(10);
    despesasExecutadas(QStringLiteral("TOTAL_GERAL"), C::Despesa, true);
    bloco(11);
    passaGrupo(QStringLiteral("DISPONIBILIDADE"), C::Disponibilidade, [&](const RegistroConsulta& r) {
        cds.field(kFundeb).setFloat(valorLido(r.valor(kFundeb)));
        cds.field(kSalario).setFloat(valorLido(r.valor(kSalario)));
    });
    bloco(12);

    if (m_depuracao) {
        passaGrupo(QStringLiteral("DESPESA_EDUCACAO"), C::Consorcio, [&](const RegistroConsulta& r) {
            const double dot = r.valor(kDotAtual);
            cds.field(kDotInicial).setFloat(valorLido(r.valor(kDotInicial)));
            cds.field(kDotAtual).setFloat(valorLido(dot));
            cds.field(kDemp).setFloat(valorLido(r.valor(kDemp)));
            cds.field(kDliq).setFloat(valorLido(r.valor(kDliq)));
            cds.field(kDpag).setFloat(valorLido(r.valor(kDpag)));
            if (dot > 0) {
                cds.field(kPerc1).setFloat(pct(r.valor(kDemp), dot));
                cds.field(kPerc2).setFloat(pct(r.valor(kDliq), dot));
            }
        });
        bloco(13);
    }
}

void RreoAnexo8::receitasRealizadas(const QString& grupo)
{
    ClientDataSet& cds = linhas();
    passaGrupo(grupo, MontaAnexo8::Receita, [&](const RegistroConsulta& r) {
        cds.field(kDotAtual).setFloat(valorLido(r.valor(QStringLiteral("VlAtualizado"))));
        cds.field(kAcumulada).setFloat(valorLido(r.valor(QStringLiteral("VlAcumulado"))));
    });
}

void RreoAnexo8::despesasExecutadas(const QString& grupo, int tipo, bool comDotacao)
{
    ClientDataSet& cds = linhas();
    passaGrupo(grupo, tipo, [&](const RegistroConsulta& r) {
        if (comDotacao)
            cds.field(kDotAtual).setFloat(valorLido(r.valor(kDotAtual)));
        cds.field(kDemp).setFloat(valorLido(r.valor(kDemp)));
        cds.field(kDliq).setFloat(valorLido(r.valor(kDliq)));
        cds.field(kDpag).setFloat(valorLido(r.valor(kDpag)));
        // Committed and not liquidated: the statement has it in bimester 6.
        if (r.temColuna(QStringLiteral("NPROCESSADA")))
            cds.field(kRpNaoProcessado).setFloat(valorLido(r.valor(QStringLiteral("NPROCESSADA"))));
    });
}

// Block K: line 5, the minimum to apply beyond what goes to the FUNDEB: 25 % of the taxes and the
// shares that do not go to it, 5 % of those that do.
void RreoAnexo8::blocoK()
{
    static const int kVinteCinco[] = {2, 3, 4, 5, 9, 14, 15};
    static const int kCinco[] = {8, 10, 11, 12, 13};
    QVector<QPair<QString, double>> valores;
    for (const QString& coluna : {kDotAtual, kAcumulada}) {
        double vinteCinco = 0;
        double cinco = 0;
        for (int c : kVinteCinco)
            vinteCinco += valorLinha(c, coluna);
        for (int c : kCinco)
            cinco += valorLinha(c, coluna);
        valores << qMakePair(coluna, Money::round(0.25 * vinteCinco + 0.05 * cinco, 2));
    }
    atribuiLinha(18, valores);
}

// Block H: the FUNDEB indicators (lines 51 to 54) and the spending of its surplus (56 and 57).
void RreoAnexo8::blocoH()
{
    const bool sexto = m_bimestre == QLatin1String("6");
    const QString colA = sexto ? kDemp : kDliq;
    const QString colB = sexto ? kValor : kRpNaoProcessado;
    auto a = [&](int c) { return valorLinha(c, colA); };
    auto b = [&](int c) { return valorLinha(c, colB); };
    const double r = acumulada(19);
    const double r2 = acumulada(26);

    const double aplicado51 = a(45) - b(45);
    atribuiLinha(51, {{kValor, Money::round(r * 70 / 100, 2)},
                      {kAcumulada, Money::round(a(45), 2)},
                      {kSaldoBimestre, Money::round(aplicado51, 2)}});
    if (r != 0)
        atribuiLinha(51, {{kPerc1, pct(aplicado51, r)}});
    const double aplicado52 = a(49) - b(49);
    atribuiLinha(52, {{kValor, Money::round(r2 * 50 / 100, 2)},
                      {kAcumulada, Money::round(a(49), 2)},
                      {kSaldoBimestre, Money::round(aplicado52, 2)},
                      {kPerc1, r2 == 0 ? 0.0 : pct(aplicado52, r2)}});
    const double aplicado53 = a(50) - b(50);
    atribuiLinha(53, {{kValor, Money::round(r2 * 15 / 100, 2)},
                      {kAcumulada, Money::round(a(50), 2)},
                      {kSaldoBimestre, Money::round(aplicado53, 2)},
                      {kPerc1, r2 == 0 ? 0.0 : pct(aplicado53, r2)}});
    const double naoAplicado = r - (a(46) + a(47) + a(48));
    const double saldo = Money::round(naoAplicado + valor(46) + valor(47) + valor(48), 2);
    atribuiLinha(
        54,
        {{kValor, Money::round(r * 10 / 100, 2)}, {kAcumulada, Money::round(naoAplicado, 2)}, {kSaldoBimestre, saldo}});
    if (r != 0)
        atribuiLinha(54, {{kPerc1, pct(saldo, r)}});

    // The surplus spent: at most the surplus typed in; what is left of the amount applied.
    const double superavit[] = {m_valores.linha23Superavit, m_valores.linha232Superavit};
    const double aplicado[] = {m_valores.linha23Aplicado, m_valores.linha232Aplicado};
    for (int i = 0; i < 2; ++i) {
        const int codigo = 56 + i;
        const double pago = valorLinha(codigo, kDpag);
        atribuiLinha(codigo, {{kDemp, 0.0},
                              {kDliq, 0.0},
                              {kDotInicial, pago > superavit[i] ? superavit[i] : pago},
                              {kSaldoBimestre, aplicado[i] - pago - valorLinha(codigo, kDotAtual)}});
    }
}

// Block I: the parts of the limit's spending (line 27) and its deductions (28 to 31).
void RreoAnexo8::blocoI()
{
    const QString executado = m_bimestre == QLatin1String("6") ? kDemp : kDliq;
    poeValor(63, Money::round(valorLinha(56, kDotInicial) + valorLinha(46, executado) + valorLinha(62, executado), 2));
    poeValor(64, Money::round(acumulada(29), 2));
    poeValor(65, Money::round(valor(46), 2));
    poeValor(66, 0);
    poeValor(67, Money::round(valorLinha(71, kCancelado) + valorLinha(72, kCancelado), 2));
}

// Block J: the constitutional minimum of 25 % of the tax revenue (line 33) and what was applied.
void RreoAnexo8::blocoJ()
{
    const double impostos = acumulada(16);
    const double aplicado = valor(68);
    atribuiLinha(69, {{kValor, Money::round(impostos * 25 / 100, 2)},
                      {kAcumulada, Money::round(aplicado, 2)},
                      {kPerc1, impostos == 0 ? 0.0 : pct(aplicado, impostos)}});
}

// --- reports --------------------------------------------------------------------------------

namespace {

// A column of a section: its field and the texts of its two head rows; a second row named
// "ppLabel29" is an "Até o Bimestre" head (the months the amounts accumulate), "ppLabel331" the
// first-months note. A name without a second row names the head itself, over both rows
// ("ppLabel115", the year of the cancelled commitments, filled when printed).
struct ColunaRelatorio
{
    const char* campo;
    const char* cabecalho;
    const char* subcabecalho;
    const char* nomeSubcabecalho;
};

const char* const kAteBimestre = "ppLabel29";

void secao(Report& relatorio, const QString& nome, const QString& titulo, const QVector<ColunaRelatorio>& colunas,
           const QString& nomeTitulo = QStringLiteral("ppTitulo"))
{
    ReportSection& s = relatorio.addSection(nome);
    const double largura = relatorio.printableWidthMm();
    const double larguraValor = colunas.size() > 5 ? 24 : 30;
    s.columns.push_back(
        {QStringLiteral("DESCRICAO"), largura - larguraValor * colunas.size(), ReportAlign::Left, -1, true});
    s.heads.push_back({nomeTitulo, 0, 0, 1, 2, titulo});
    for (int i = 0; i < colunas.size(); ++i) {
        const ColunaRelatorio& c = colunas.at(i);
        s.columns.push_back({QString::fromLatin1(c.campo), larguraValor, ReportAlign::Right, 2});
        if (c.nomeSubcabecalho && !*c.subcabecalho) {
            s.heads.push_back(
                {QString::fromLatin1(c.nomeSubcabecalho), 0, i + 1, 1, 2, QString::fromUtf8(c.cabecalho)});
            continue;
        }
        s.heads.push_back(
            {QStringLiteral("cab_") + QString::fromLatin1(c.campo), 0, i + 1, 1, 1, QString::fromUtf8(c.cabecalho)});
        s.heads.push_back({c.nomeSubcabecalho ? QString::fromLatin1(c.nomeSubcabecalho) : QString(), 1, i + 1, 1, 1,
                           QString::fromUtf8(c.subcabecalho)});
    }
    s.headRowHeight = 3.5;
    ReportRowStyle total;
    total.bold = true;
    s.styleField = QStringLiteral("FILTRO");
    s.styles.insert(QStringLiteral("SOMA"), total);
}

const QVector<ColunaRelatorio> kReceitaFundebTemporario{
    {"DOT_INICIAL", "PREVISÃO INICIAL", "", nullptr},
    {"DOT_ATUAL", "PREVISÃO ATUALIZADA", "(a)", nullptr},
    {"ACUMULADA", "RECEITAS REALIZADAS", "Até o Bimestre", kAteBimestre},
    {"PERC1", "%", "(c) = (b/a)x100", nullptr}};
const QVector<ColunaRelatorio> kDespesaFundebTemporario{
    {"DOT_INICIAL", "DOTAÇÃO INICIAL", "", nullptr},
    {"DOT_ATUAL", "DOTAÇÃO ATUALIZADA", "(d)", nullptr},
    {"DEMP_ACUMULADA", "DESPESAS EMPENHADAS", "Até o Bimestre", kAteBimestre},
    {"PERC1", "%", "(f) = (e/d)x100", nullptr},
    {"DLIQ_ACUMULADA", "DESPESAS LIQUIDADAS", "Até o Bimestre", kAteBimestre},
    {"PERC2", "%", "(h) = (g/d)x100", nullptr},
    {"RP_NAO_PROCESSADO", "INSCRITAS EM RESTOS A PAGAR NÃO PROCESSADOS", "(i)", nullptr}};
const QVector<ColunaRelatorio> kColunaValor{{"VALOR", "VALOR", "", nullptr}};

const QVector<ColunaRelatorio> kReceitaFundebPermanente{
    {"DOT_ATUAL", "PREVISÃO ATUALIZADA", "(a)", nullptr},
    {"ACUMULADA", "RECEITAS REALIZADAS", "Até o Bimestre", kAteBimestre}};
const QVector<ColunaRelatorio> kDespesaFundebPermanente{
    {"DOT_ATUAL", "DOTAÇÃO ATUALIZADA", "", nullptr},
    {"DEMP_ACUMULADA", "DESPESAS EMPENHADAS", "Até o Bimestre", kAteBimestre},
    {"DLIQ_ACUMULADA", "DESPESAS LIQUIDADAS", "Até o Bimestre", kAteBimestre},
    {"DPAG_ACUMULADA", "DESPESAS PAGAS", "Até o Bimestre", kAteBimestre},
    {"RP_NAO_PROCESSADO", "INSCRITAS EM RESTOS A PAGAR NÃO PROCESSADOS", "", nullptr}};
const QVector<ColunaRelatorio> kIndicador212{{"VALOR", "VALOR EXIGIDO", "", nullptr},
                                             {"ACUMULADA", "VALOR APLICADO ATÉ O BIMESTRE", "", nullptr},
                                             {"SALDO_BIMESTRE", "VALOR CONSIDERADO APÓS DEDUÇÕES", "", nullptr},
                                             {"PERC1", "% APLICADO", "", nullptr}};

} // namespace

QString RreoAnexo8::mesesAteOBimestre() const
{
    // "JAN A JUN" for the third bimester: the months the amounts accumulate.
    return (QStringLiteral("Jan a ") + ImpressaoAnexo::kMesesExtenso.value(2 * m_bimestre.toInt() - 1).left(3))
        .toUpper();
}

void RreoAnexo8::montaRelatorioFundebTemporario()
{
    Report& r = m_relatorioFundebTemporario;
    if (!r.sections.empty())
        return;
    ImpressaoAnexo::montaRelatorio(
        r,
        {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
         QStringLiteral("DEMONSTRATIVO DAS RECEITAS E DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO - MDE - "
                        "MUNICÍPIOS"),
         QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL")},
        QStringLiteral("RREO – Anexo 8 (LDB, Art. 72)"));
    r.name = QStringLiteral("Relatorio");
    r.title = QStringLiteral("RREO - Anexo 8 - Manutenção e Desenvolvimento do Ensino");
    secao(r, "cdsReceitaImpostos", QStringLiteral("RECEITAS DO ENSINO"), kReceitaFundebTemporario);
    secao(r, "cdsReceitaFinan", QStringLiteral("RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO"),
          kReceitaFundebTemporario);
    secao(r, "cdsReceitaFundeb", QStringLiteral("RECEITAS DO FUNDEB"), kReceitaFundebTemporario);
    secao(r, "cdsDespesaFundeb", QStringLiteral("DESPESAS DO FUNDEB"), kDespesaFundebTemporario);
    secao(r, "cdsDedFundeb", QStringLiteral("DEDUÇÕES PARA FINS DE LIMITE DO FUNDEB"), kColunaValor);
    secao(r, "cdsIndFundeb", QStringLiteral("INDICADORES DO FUNDEB"), kColunaValor);
    secao(r, "cdsControleRecu", QStringLiteral("CONTROLE DA UTILIZAÇÃO DE RECURSOS NO EXERCÍCIO SUBSEQÜENTE"),
          kColunaValor);
    secao(r, "cdsTipicasMDE", QStringLiteral("DESPESAS COM AÇÕES TÍPICAS DE MDE"), kDespesaFundebTemporario);
    secao(r, "cdsTipicasCons", QStringLiteral("DESPESAS COM AÇÕES TÍPICAS DE MDE - CONSÓRCIOS"),
          kDespesaFundebTemporario);
    secao(r, "cdsDedLimite", QStringLiteral("DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE CONSTITUCIONAL"), kColunaValor);
    secao(r, "cdsDedLimiteCons",
          QStringLiteral("DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE CONSTITUCIONAL - CONSÓRCIOS"), kColunaValor);
    secao(r, "cdsFinEnsino", QStringLiteral("OUTRAS INFORMAÇÕES PARA CONTROLE"), kDespesaFundebTemporario);
    secao(r, "cdsRestos", QStringLiteral("RESTOS A PAGAR INSCRITOS COM DISPONIBILIDADE FINANCEIRA"),
          {{"SALDO_BIMESTRE", "SALDO ATÉ O BIMESTRE", "", nullptr},
           {"CANCELADO_EXER", "CANCELADO EM <ANO> (j)", "", "ppLabel115"}});
    secao(r, "cdsDispFin", QStringLiteral("CONTROLE DA DISPONIBILIDADE FINANCEIRA"),
          {{"FUNDEB", "FUNDEB", "", nullptr}, {"SALARIO_EDUCACAO", "SALÁRIO EDUCAÇÃO", "", nullptr}});
    r.beforePrint = [this](Report&) {
        m_impressao->preencheCabecalho([this] {
            const QString meses = mesesAteOBimestre();
            for (ReportSection& s : m_relatorioFundebTemporario.sections)
                for (ReportHead& h : s.heads)
                    if (h.name == QLatin1String(kAteBimestre))
                        h.text = meses;
            m_relatorioFundebTemporario.section(QStringLiteral("cdsRestos"))->head(QStringLiteral("ppLabel115"))->text =
                QStringLiteral("CANCELADO EM '%1' (j)").arg(ano());
        });
    };
}

void RreoAnexo8::montaRelatorioFundebPermanente()
{
    if (!m_relatorioFundebPermanente.sections.empty())
        return;
    ImpressaoAnexo::montaRelatorio(m_relatorioFundebPermanente,
                                   {QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA")}, QString());
    m_relatorioFundebPermanente.name = QStringLiteral("Relatorio_2021");
    m_relatorioFundebPermanente.title = QStringLiteral("RREO - Anexo 8 - Manutenção e Desenvolvimento do Ensino");
    Report& r = m_relatorioFundebPermanente;
    secao(r, "cds1", QStringLiteral("RECEITAS RESULTANTES DE IMPOSTOS (Art. 212 e 212-A da Constituição Federal)"),
          kReceitaFundebPermanente);
    secao(r, "cds2", QStringLiteral("FUNDEB"), kReceitaFundebPermanente);
    secao(r, "cds3", QStringLiteral("RECURSOS RECEBIDOS EM EXERCÍCIOS ANTERIORES E NÃO UTILIZADOS (SUPERÁVIT)"),
          {{"ACUMULADA", "VALOR", "", nullptr}});
    secao(r, "cds4", QStringLiteral("DESPESAS COM RECURSOS DO FUNDEB"), kDespesaFundebPermanente);
    secao(r, "cds5", QStringLiteral("DESPESAS CUSTEADAS COM RECEITA DO FUNDEB RECEBIDA NO EXERCÍCIO"),
          {{"DEMP_ACUMULADA", "DESPESAS EMPENHADAS", "Até o Bimestre", kAteBimestre},
           {"DLIQ_ACUMULADA", "DESPESAS LIQUIDADAS", "Até o Bimestre", kAteBimestre},
           {"DPAG_ACUMULADA", "DESPESAS PAGAS", "Até o Bimestre", kAteBimestre},
           {"RP_NAO_PROCESSADO", "INSCRITAS EM RESTOS A PAGAR NÃO PROCESSADOS", "", nullptr},
           {"VALOR", "RESTOS A PAGAR SEM DISPONIBILIDADE", "", nullptr}});
    secao(r, "cds6", QStringLiteral("INDICADORES - Art. 212-A, inciso XI e § 3º - Constituição Federal2"),
          kIndicador212);
    secao(r, "cds16",
          QStringLiteral("INDICADOR - Art.25, § 3º - Lei nº 14.113, de 2020 - (Máximo de 10% de Superávit)3"),
          kIndicador212);
    secao(r, "cds17", QStringLiteral("DESPESA COM EDUCAÇÃO EM CONSÓRCIOS PÚBLICOS "), kDespesaFundebPermanente);
    secao(r, "cds7", QStringLiteral("INDICADOR - Art.25, § 3º - Lei nº 14.113, de 2020"),
          {{"DOT_INICIAL", "VALOR DE SUPERÁVIT PERMITIDO NO EXERCÍCIO ANTERIOR", "", nullptr},
           {"DOT_ATUAL", "VALOR APLICADO APÓS O PRIMEIRO QUADRIMESTRE", "", nullptr},
           {"DEMP_ACUMULADA", "DESPESAS EMPENHADAS", "", nullptr},
           {"DLIQ_ACUMULADA", "DESPESAS LIQUIDADAS", "", nullptr},
           {"DPAG_ACUMULADA", "VALOR APLICADO ATÉ O PRIMEIRO QUADRIMESTRE", "Apenas Janeiro e Fevereiro", "ppLabel331"},
           {"SALDO_BIMESTRE", "VALOR NÃO APLICADO", "", nullptr}});
    secao(r, "cds8", QStringLiteral("DESPESAS COM AÇÕES TÍPICAS DE MDE - RECEITAS DE IMPOSTOS "),
          kDespesaFundebPermanente);
    secao(r, "cds9", QStringLiteral("APURAÇÃO DAS DESPESAS PARA FINS DE LIMITE MÍNIMO CONSTITUCIONAL"), kColunaValor);
    secao(r, "cds10", QStringLiteral("APURAÇÃO DO LIMITE MÍNIMO CONSTITUCIONAL"),
          {{"VALOR", "VALOR EXIGIDO", "", nullptr},
           {"ACUMULADA", "VALOR APLICADO", "", nullptr},
           {"PERC1", "% APLICADO", "", nullptr}});
    secao(r, "cds11", QStringLiteral("RESTOS A PAGAR INSCRITOS EM EXERCÍCIOS ANTERIORES COM DISPONIBILIDADE "),
          {{"DOT_INICIAL", "PAGOS", "", nullptr},
           {"DEMP_ACUMULADA", "INSCRITOS", "", nullptr},
           {"DLIQ_ACUMULADA", "LIQUIDADOS", "", nullptr},
           {"CANCELADO_EXER", "CANCELADOS", "", nullptr},
           {"SALDO_BIMESTRE", "SALDO", "", nullptr}});
    secao(r, "cds12", QStringLiteral("RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO"), kReceitaFundebPermanente);
    secao(r, "cds13", QStringLiteral("DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA "), kDespesaFundebPermanente,
          QStringLiteral("ppLabel226"));
    secao(r, "cds14", QStringLiteral("DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA "), kDespesaFundebPermanente,
          QStringLiteral("ppLabel226"));
    secao(r, "cds15", QStringLiteral("CONTROLE DA DISPONIBILIDADE FINANCEIRA E CONCILIAÇÃO BANCÁRIA"),
          {{"FUNDEB", "FUNDEB", "", nullptr}, {"SALARIO_EDUCACAO", "SALÁRIO EDUCAÇÃO", "", nullptr}});
    r.beforePrint = [this](Report&) {
        m_impressao->preencheCabecalho([this] {
            const QString meses = mesesAteOBimestre();
            for (ReportSection& s : m_relatorioFundebPermanente.sections)
                for (ReportHead& h : s.heads)
                    if (h.name == QLatin1String(kAteBimestre))
                        h.text = meses;
            const bool de2022 = edicaoDe(VarianteAnexo::doAno(ano()), kOutrasDespesasDe2022) != nullptr;
            m_relatorioFundebPermanente.section(QStringLiteral("cds13"))->head(QStringLiteral("ppLabel226"))->text =
                de2022 ? QStringLiteral("OUTRAS DESPESAS COM EDUCAÇÃO ")
                       : QStringLiteral("DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA \nFINANCIAMENTO DO ENSINO");
            m_relatorioFundebPermanente.section(QStringLiteral("cds14"))->head(QStringLiteral("ppLabel226"))->text =
                de2022 ? QStringLiteral("TOTAL GERAL DAS DESPESAS COM EDUCAÇÃO ")
                       : QStringLiteral("DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA \nFINANCIAMENTO DO ENSINO");
            m_relatorioFundebPermanente.section(QStringLiteral("cds7"))->head(QStringLiteral("ppLabel331"))->visible =
                m_bimestre == QLatin1String("1");
        });
    };
}

void RreoAnexo8::imprimir()
{
    if (m_fundebPermanente)
        imprimeFundebPermanente();
    else
        imprimeFundebTemporario();
    definePassou(m_impressao->passou());
}

namespace {

// The readers of the report's sections: each its group of the bimester and layout, by outline.
ImpressaoAnexo::Leitor leitor(const QString& secao, const QString& grupo, const QString& bimestre,
                              const QString& layout, const QString& condicao = {})
{
    return {secao,
            QStringLiteral("SELECT * FROM ANEXO_RREO_08 WHERE TIPO_RELATORIO = ? AND BIMESTRE = ? AND LAYOUT_STN = ?") +
                condicao,
            {grupo, bimestre, layout},
            {QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3")}};
}

} // namespace

// The header values of the report: the module's, the bimonthly period, amounts by the divisor, and
// the signers in one region (the fourth at the left edge when the fifth does not sign).
void RreoAnexo8::preparaImpressao(Report& relatorio)
{
    if (!m_impressao)
        m_impressao = std::make_unique<ImpressaoAnexo>(conexao(), *m_dmSTN, relatorio);
    m_impressao->cabecalhoDoModulo(*this, QStringLiteral("VIII"), m_bimestre);
    ImpressaoAnexo::Cabecalho& c = m_impressao->m_cabecalho;
    c.periodo = ImpressaoAnexo::periodoDoBimestre(m_bimestre.toInt(), ano(), m_bimestreRefer);
    c.formataValores = true;
    c.regiaoUnicaAssinantes = true;
    c.esquerdaAssinante4 = 110.37;
}

void RreoAnexo8::imprimeFundebTemporario()
{
    montaRelatorioFundebTemporario();
    preparaImpressao(m_relatorioFundebTemporario);
    const QString layout = layoutStn().isEmpty() ? QStringLiteral("S") : layoutStn();
    static const QList<QPair<const char*, const char*>> grupos{{"cdsReceitaImpostos", "RECEITA_IMPOSTOS"},
                                                               {"cdsReceitaFinan", "RECEITA_FINANCIAMENTO"},
                                                               {"cdsReceitaFundeb", "RECEITA_FUNDEB"},
                                                               {"cdsDespesaFundeb", "DESPESA_FUNDEB"},
                                                               {"cdsDedFundeb", "DEDUCAO_FUNDEB"},
                                                               {"cdsIndFundeb", "INDICADOR_FUNDEB"},
                                                               {"cdsControleRecu", "CONTROLE_RECURSOS"},
                                                               {"cdsTipicasMDE", "TIPICAS_MDE"},
                                                               {"cdsDedLimite", "DEDUCAO_LIMITE"},
                                                               {"cdsFinEnsino", "FINANCIAMENTO_ENSINO"},
                                                               {"cdsRestos", "RESTOS"},
                                                               {"cdsDispFin", "DISP_FINANCEIRA"}};
    QVector<ImpressaoAnexo::Leitor> leitores;
    for (const auto& [secao, grupo] : grupos)
        leitores << leitor(QLatin1String(secao), QLatin1String(grupo), m_bimestre, layout);
    // The consortium sections only with the consortium group.
    for (const char* consorcio : {"cdsTipicasCons", "cdsDedLimiteCons"})
        m_relatorioFundebTemporario.section(QLatin1String(consorcio))->visible = m_temConsorcio;
    if (m_temConsorcio) {
        leitores << leitor(QStringLiteral("cdsTipicasCons"), QStringLiteral("CONSORCIO_TIPICAS"), m_bimestre, layout)
                 << leitor(QStringLiteral("cdsDedLimiteCons"), QStringLiteral("CONSORCIO_LIMITE"), m_bimestre, layout);
    }
    m_impressao->imprime(leitores);
}

void RreoAnexo8::imprimeFundebPermanente()
{
    montaRelatorioFundebPermanente();
    preparaImpressao(m_relatorioFundebPermanente);
    const QString layout = QStringLiteral("S");
    static const QList<QPair<const char*, const char*>> grupos{
        {"cds1", "RECEITA_IMPOSTOS"},       {"cds2", "RECEITA_FUNDEB"}, {"cds3", "RECURSOS_RECEBIDOS"},
        {"cds4", "DESPESA_REC_FUNDEB"},     {"cds5", "DESPESA_FUNDEB"}, {"cds17", "DESPESA_EDUCACAO"},
        {"cds7", "INDICADOR_FUNDEB_25"},    {"cds8", "TIPICAS_MDE"},    {"cds9", "DESPESA_LIMITE"},
        {"cds10", "LIMITE_CONSTITUCIONAL"}, {"cds11", "RESTOS"},        {"cds12", "RECEITA_ADICIONAIS"},
        {"cds13", "DESPESAS_RECEITAS"},     {"cds14", "TOTAL_GERAL"},   {"cds15", "DISPONIBILIDADE"}};
    QVector<ImpressaoAnexo::Leitor> leitores;
    for (const auto& [secao, grupo] : grupos)
        leitores << leitor(QLatin1String(secao), QLatin1String(grupo), m_bimestre, layout);
    // Line 54 (the surplus kept) has a section of its own.
    leitores << leitor(QStringLiteral("cds6"), QStringLiteral("INDICADOR_FUNDEB_212"), m_bimestre, layout,
                       QStringLiteral(" AND CODIGO <> 54"))
             << leitor(QStringLiteral("cds16"), QStringLiteral("INDICADOR_FUNDEB_212"), m_bimestre, layout,
                       QStringLiteral(" AND CODIGO = 54"));
    m_impressao->imprime(leitores);
}
