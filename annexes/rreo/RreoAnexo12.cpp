/*
 * Computes the health spending annex for one bimester, in one of two ways that the catalogue
 * chooses: by subfunction or by economic class. preparar() checks the request, fixes which expense
 * column counts as applied, and installs the catalogue; calcular() then inserts the lines and
 * fills them group by group. The steps communicate through the shared line dataset, where totals,
 * percentages and control balances read lines written earlier, so the order of the passes and sum
 * blocks matters. Amounts come from catalogue rules, answered either from a grouped reading of the
 * movements or by one statement per rule. Other methods support the typed execution of unpaid
 * commitments, zeroing, deriving and totalling its columns on the same dataset.
 */
#include "annexes/rreo/RreoAnexo12.h"

#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/engine/ParametrosStn.h"
#include "annexes/engine/RestosSemCaixa.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/engine/VarianteAnexo.h"
#include "app/FuncoesNumero.h"
#include "platform/ClientDataSet.h"
#include "platform/DateText.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kTabela = QStringLiteral("ANEXO_RREO_12");
const QString kCodigo = QStringLiteral("CODIGO");
const QString kDotInicial = QStringLiteral("DOT_INICIAL");
const QString kDotAtual = QStringLiteral("DOT_ATUAL");
const QString kAcumulada = QStringLiteral("ACUMULADA");
const QString kPerc1 = QStringLiteral("PERC1");
const QString kPerc2 = QStringLiteral("PERC2");
const QString kPerc3 = QStringLiteral("PERC3");
const QString kDemp = QStringLiteral("DEMP_ACUMULADA");
const QString kDliq = QStringLiteral("DLIQ_ACUMULADA");
const QString kDpag = QStringLiteral("DPAG_ACUMULADA");
const QString kRpNaoProcessado = QStringLiteral("RP_NAO_PROCESSADO");
const QString kValor = QStringLiteral("VALOR");
const QString kInscritos = QStringLiteral("INSCRITOS");
const QString kCancelados = QStringLiteral("CANCELADOS");
const QString kPagos = QStringLiteral("PAGOS");
const QString kApagar = QStringLiteral("APAGAR");
const QString kParcela = QStringLiteral("PARCELA");
const QString kExecucaoRestos = QStringLiteral("EXECUCAO_RESTOS");

const char kNomeAnexo[] = "ANEXO XII - RREO";

// Share of a in b as a percentage with two decimals: 250 of 1000 gives 25.00. The caller must rule
// out a zero b.
double percentual(double a, double b)
{
    return Money::round(a / b * 100.0, 2);
}

// How the courts of some states read the annex whatever the layout, by the client's state.
struct LeituraDoEstado
{
    bool doisMinimos = false; // the 15 % minimum and the municipal law's both shown
};
// Both entries run from year 0 with no end, so they hold for whatever year is asked. A state
// absent from the table falls back to the defaults of LeituraDoEstado.
const Edicao<LeituraDoEstado> kLeiturasDoEstado[] = {
    {0, kSemFim, "MS", {true}},
    {0, kSemFim, "YK", {true}},
};

LeituraDoEstado leituraDoEstado(int ano, const QString& uf)
{
    // The client's state, whatever the run's layout: the variant of a national run names no state.
    const LeituraDoEstado* l = edicaoDe(VarianteAnexo::doEstado(ano, uf), kLeiturasDoEstado);
    return l ? *l : LeituraDoEstado();
}

} // namespace

// The bimester is kept as text, the form in which it is compared, bound to queries and written to
// the lines. The balances in saldos are the opening values for when the previous exercise is not
// read.
RreoAnexo12::RreoAnexo12(const PedidoAnexo& pedido, bool layout1506, const SaldosAnexo12& saldos)
    : AnnexModule(pedido, kTabela, colunasValores(), pedido.layoutStn), m_dataIni(pedido.periodo.inicio),
      m_dataFim(pedido.periodo.fim), m_bimestre(QString::number(pedido.periodo.bimestre)),
      m_bimestreReferencia(m_bimestre), m_layout1506(layout1506), m_saldos(saldos),
      m_dmSTN(std::make_unique<ParametrosStn>(conexao()))
{
    setObjectName(QStringLiteral("DM_RREO_ANEXO12"));
    usaMovimentosAgrupados(true);
    // The edition's choices must be known before the test below, which decides whether the
    // previous exercise's connection is kept at all.
    m_escolhas = MontaAnexo12::escolhasPara(VarianteAnexo::de(contextoCatalogo()));
    montaRelatorios();
    // Some editions never read the statement of the previous exercise.
    if (m_escolhas.exercicioAnterior)
        m_conexaoAnt = pedido.conexaoAnterior;
}

RreoAnexo12::~RreoAnexo12() = default;

QStringList RreoAnexo12::colunasValores()
{
    return {kDotInicial, kDotAtual,        kAcumulada, kPerc1,     kPerc2,      kPerc3, kDemp,   kDliq,
            kDpag,       kRpNaoProcessado, kValor,     kInscritos, kCancelados, kPagos, kApagar, kParcela};
}

// The cast is unchecked: it holds because preparar() installs a MontaAnexo12, so preparar() has to
// have succeeded first.
const MontaAnexo12& RreoAnexo12::catalogo12() const
{
    return static_cast<const MontaAnexo12&>(catalogo());
}

// In SQL a comparison with NULL is not true, so without COALESCE the rows that have no
// TIPO_RELATORIO would fall outside this condition.
const QString RreoAnexo12::kSemExecucaoRestos = QStringLiteral("COALESCE(TIPO_RELATORIO, '') <> 'EXECUCAO_RESTOS'");

ChavePeriodo RreoAnexo12::chavePeriodo() const
{
    ChavePeriodo chave;
    chave.coluna(QStringLiteral("BIMESTRE"), m_bimestre).coluna(QStringLiteral("LAYOUT_STN"), layoutStn());
    // The execution of unpaid commitments is typed in elsewhere: never the run's to replace, and no
    // sign that the bimester has been computed (before 2020 such rows are none of the annex's lines).
    chave.exceto(kSemExecucaoRestos);
    return chave;
}

bool RreoAnexo12::temAnoAnterior()
{
    // Any failure to reach it only means the balances given are used.
    if (!m_conexaoAnt)
        return false;
    // A probe: the query matters only for whether it raises a database error. The result of next()
    // is ignored, so an empty table still counts as an answer.
    try {
        SqlQuery q(m_conexaoAnt->database(), QStringLiteral("select * from cadcli"));
        q.next();
        return true;
    } catch (const FbError&) {
        return false;
    }
}

QString RreoAnexo12::preparar()
{
    // The bimester is compared as text, so just these six exact strings pass; it is later bound to
    // SQL and compared with "6" in the same form.
    static const QStringList bimestres{"1", "2", "3", "4", "5", "6"};
    const QString nome = QString::fromLatin1(kNomeAnexo);
    if (!bimestres.contains(m_bimestre))
        return QStringLiteral("Bimestre inválido para o %1: \"%2\".").arg(nome, m_bimestre);
    if (!m_dataFim.isValid())
        return QStringLiteral("O período do %1 não tem data final.").arg(nome);

    // The column that counts as applied: committed in the sixth bimester or where the edition
    // always includes unprocessed commitments, liquidated otherwise. The control lines read and
    // write through this name, so it must be set before any of them is computed.
    m_valorAPegar = comNaoProcessados() ? kDemp : kDliq;
    // The probe comes last in the chain, so the other database is queried just when the edition
    // uses it and the bimester is not the sixth.
    m_temAnoAnterior = m_escolhas.exercicioAnterior && m_bimestre != QLatin1String("6") && temAnoAnterior();

    ContextoSaude saude;
    saude.dataFim = m_dataFim;
    saude.bimestre = m_bimestre;
    saude.apaga = opcoes().apaga;
    saude.layout1506 = m_layout1506;
    // The commitments of personnel expense ('RD') and those that refer to one stay out of health
    // spending.
    saude.semFolha = true;
    saude.naoProcessada = comNaoProcessados();
    auto catalogo = std::make_unique<MontaAnexo12>(contextoCatalogo(), saude);
    if (!catalogo->disponivel())
        return textoIndisponivel(nome);
    // Line 45 of some editions reads the cash of the health sheets' entity: the catalogue takes it
    // from the database once.
    if (const BoundSql entidade = catalogo->consultaDaEntidadeDaSaude(); !entidade.isEmpty()) {
        // The first catalogue supplies this query. The second is built with the entity filled in,
        // and it is the one kept; with no row found, the entity stays unset.
        SqlQuery q(leitura(conexao()), entidade.sql, entidade.values);
        if (q.next())
            saude.entidadeDaSaude = q.value(0);
        catalogo = std::make_unique<MontaAnexo12>(contextoCatalogo(), saude);
    }
    defineCatalogo(std::move(catalogo));
    return {};
}

void RreoAnexo12::calcular()
{
    // The lines have to exist before anything else, as the passes, sums and controls below edit
    // them by code.
    insereLinhas(catalogo12().linhasDaLista(1));
    // The rules are announced together before the first is answered, so that the movements can be
    // read for the whole set.
    if (agrupaMovimentos())
        preparaRegras();
    if (catalogo12().calculo() == MontaAnexo12::Calculo::PorClasse)
        calculaPorClasse();
    else
        calculaPorSubfuncao();
}

// --- the calculation by subfunction --------------------------------------------------------------

void RreoAnexo12::atribuiReceita(const RegistroConsulta& r)
{
    // Expects the dataset to stand on the line being filled. The stored amounts go through
    // valorLido, while the percentage is taken from the amounts as read, so that the report's unit
    // does not round it.
    ClientDataSet& cds = linhas();
    const double atualizado = r.valor(QStringLiteral("VlAtualizado"));
    const double acumulado = r.valor(QStringLiteral("VlAcumulado"));
    cds.field(kDotInicial).setFloat(valorLido(r.valor(QStringLiteral("VlPrevisto"))));
    cds.field(kDotAtual).setFloat(valorLido(atualizado));
    cds.field(kAcumulada).setFloat(valorLido(acumulado));
    // With 1200 realised of 1500 forecast, PERC1 is 80.00. A zero or negative forecast leaves it
    // unset instead of dividing by it.
    if (atualizado > 0)
        cds.field(kPerc1).setFloat(percentual(acumulado, atualizado));
}

// Writes the committed, liquidated and paid amounts of the current line and nothing else. The
// deduction and control lines use it alone, which keeps the opening balance already in
// DOT_INICIAL.
void RreoAnexo12::atribuiExecucao(const RegistroConsulta& r)
{
    ClientDataSet& cds = linhas();
    for (const QString& coluna : {kDemp, kDliq, kDpag})
        cds.field(coluna).setFloat(valorLido(r.valor(coluna)));
}

void RreoAnexo12::atribuiDespesa(const RegistroConsulta& r)
{
    ClientDataSet& cds = linhas();
    const double dotacao = r.valor(kDotAtual);
    cds.field(kDotInicial).setFloat(valorLido(r.valor(kDotInicial)));
    cds.field(kDotAtual).setFloat(valorLido(dotacao));
    atribuiExecucao(r);
    // Without a positive appropriation the three percentages stay unset, as there is nothing to
    // measure against.
    if (dotacao > 0) {
        cds.field(kPerc1).setFloat(percentual(r.valor(kDemp), dotacao));
        cds.field(kPerc2).setFloat(percentual(r.valor(kDliq), dotacao));
        cds.field(kPerc3).setFloat(percentual(r.valor(kDpag), dotacao));
    }
    // Here unprocessed commitments are shown in the sixth bimester alone; the calculation by class
    // decides it through comNaoProcessados() instead.
    if (m_bimestre == QLatin1String("6"))
        cds.field(kRpNaoProcessado).setFloat(valorLido(r.valor(QStringLiteral("NPROCESSADA"))));
}

// Runs the groups in dependency order: each sum block follows the amounts it totals, and each
// control stage follows the lines it reads. Moving a block ahead of its group would total lines
// not yet filled.
void RreoAnexo12::calculaPorSubfuncao()
{
    ClientDataSet& cds = linhas();
    const auto receita = [this](const RegistroConsulta& r) { atribuiReceita(r); };
    const auto despesa = [this](const RegistroConsulta& r) { atribuiDespesa(r); };

    passaGrupo(QStringLiteral("RECEITA_IMPOSTOS"), MontaAnexo12::Receita, receita);
    aplicaSomasDoBloco(1);
    passaGrupo(QStringLiteral("DESPESAS_ACOES"), MontaAnexo12::Despesa, despesa);
    aplicaSomasDoBloco(2);
    // Lines 46 and 47, the deductions from the applied amount.
    passaGrupo(QStringLiteral("APURACAO"), MontaAnexo12::Despesa,
               [this](const RegistroConsulta& r) { atribuiExecucao(r); });
    calculaControles(1);
    calculaControles(2);
    // Lines 55 and 56: what was spent of the limits not met against their opening balance, both in
    // the report's unit.
    passaGrupo(QStringLiteral("CONTROLE_PERCENTUAL"), MontaAnexo12::ControlePercentual, [&](const RegistroConsulta& r) {
        // The execution has to be written first, because the balance below reads it back from the
        // dataset. An opening balance of 500.00 with 120.00 applied leaves 380.00.
        atribuiExecucao(r);
        cds.field(kValor).setFloat(
            Money::round(cds.field(kDotInicial).asFloat() - cds.field(m_valorAPegar).asFloat(), 2));
    });
    aplicaSomasDoBloco(4);
    calculaControles(3);
    calculaControles(4);
    aplicaSomasDoBloco(6);
    passaGrupo(QStringLiteral("RECEITA_FINANCIAMENTO"), MontaAnexo12::Receita, receita);
    aplicaSomasDoBloco(7);
    passaGrupo(QStringLiteral("DESPESAS_NAO_COMPUTADAS"), MontaAnexo12::Despesa, despesa);
    aplicaSomasDoBloco(8);

    // Line 107 alone of its group: lines 99 to 105 are totals of the two subfunction groups.
    if (existeLinha(107))
        if (const std::optional<QVariantMap> valores = registroDaLinha(107, MontaAnexo12::Despesa))
            editaLinha(107, [&](ClientDataSet&) { atribuiDespesa(RegistroConsulta(*valores)); });
    aplicaSomasDoBloco(9);
}

// Gathers the rules the run will ask for and hands them over in one call. The rules of the
// calculation by class that depend on years or on numbered lines are prepared later, by the
// methods that insert or read those lines.
void RreoAnexo12::preparaRegras()
{
    QVector<regras::Regra> regrasDaExecucao;
    const MontaAnexo12& cat = catalogo12();
    // Lines with another FILTRO, such as totals, are worked out from other lines and have no rule
    // to read here.
    for (const LinhaAnexo& l : cat.linhasDaLista(1)) {
        if (l.filtro != QLatin1String("SQL"))
            continue;
        // A line is tried with each of the four types, and a type it has no rule for adds nothing.
        for (const int tipo : {MontaAnexo12::Receita, MontaAnexo12::Despesa, MontaAnexo12::ControlePercentual,
                               MontaAnexo12::ControleRestos})
            if (std::optional<regras::Regra> r = cat.regraDoTipo(l.codigo, tipo))
                regrasDaExecucao << *r;
    }
    if (std::optional<regras::Regra> r = cat.regra(45, MontaAnexo12::SemCaixa))
        regrasDaExecucao << *r;
    if (!regrasDaExecucao.isEmpty())
        execucao().prepara(conexao(), leitura(conexao()), regrasDaExecucao);
}

// Every line read from the database is the catalogue's rule, answered from the run's reading of the
// movements; without the option each runs its rule's statement instead, which the tests compare the
// reading with.
std::optional<QVariantMap> RreoAnexo12::registroDaLinha(int codigo, int tipo)
{
    // With grouping off, the rule's own statement runs. With grouping on, or when the line has no
    // rule of this type, the base class answers.
    if (!agrupaMovimentos())
        if (const std::optional<regras::Regra> regra = catalogo().regraDoTipo(codigo, tipo))
            return primeiroRegistro(regra->consulta());
    return AnnexModule::registroDaLinha(codigo, tipo);
}

// Gives a rule's values by whichever way of reading is in force. When the statement returns no
// record, the result wraps an empty map, so callers need no separate check.
AnnexModule::RegistroConsulta RreoAnexo12::valoresDaRegra(const regras::Regra& regra)
{
    if (agrupaMovimentos())
        return RegistroConsulta(execucao().valores(conexao(), leitura(conexao()), regra));
    return RegistroConsulta(primeiroRegistro(regra.consulta()).value_or(QVariantMap()));
}

double RreoAnexo12::semCaixa()
{
    const std::optional<regras::Regra> regra = catalogo12().regra(45, MontaAnexo12::SemCaixa);
    if (!regra)
        return 0;
    const RegistroConsulta r = valoresDaRegra(*regra);
    return RestosSemCaixa::descoberto(r.valor(QStringLiteral("EMPENHOS")), r.valor(QStringLiteral("SALDO")));
}

// --- the calculation by economic class ----------------------------------------------------------

bool RreoAnexo12::comNaoProcessados() const
{
    // Besides showing the unprocessed column, this decides in preparar() which expense column
    // counts as applied, so a change here also moves the control balances.
    return m_bimestre == QLatin1String("6") || m_escolhas.naoProcessadosSempre;
}

// Fills an expense line of the calculation by class. With partesDoTotal the percentages are shares
// of m_totalEmp and m_totalLiq, which must be set beforehand; without it they are measured on the
// line's own appropriation.
void RreoAnexo12::atribuiDespesaPorClasse(const RegistroConsulta& r, bool partesDoTotal)
{
    ClientDataSet& cds = linhas();
    const double dotacao = r.valor(kDotAtual);
    cds.field(kDotInicial).setFloat(valorLido(r.valor(kDotInicial)));
    cds.field(kDotAtual).setFloat(valorLido(dotacao));
    cds.field(kDemp).setFloat(valorLido(r.valor(kDemp)));
    cds.field(kDliq).setFloat(valorLido(r.valor(kDliq)));
    // With total commitments of 120000 in the report's unit, a line of 30000 gets 25.00. Each
    // total is tested separately, so a zero one leaves just its own percentage unset.
    if (partesDoTotal) {
        // Shares of the total health spending, both sides in the report's unit.
        if (m_totalEmp > 0)
            cds.field(kPerc1).setFloat(percentual(valorLido(r.valor(kDemp)), m_totalEmp));
        if (m_totalLiq > 0)
            cds.field(kPerc2).setFloat(percentual(valorLido(r.valor(kDliq)), m_totalLiq));
    } else if (dotacao > 0) {
        cds.field(kPerc1).setFloat(percentual(r.valor(kDemp), dotacao));
        cds.field(kPerc2).setFloat(percentual(r.valor(kDliq), dotacao));
    }
    if (comNaoProcessados())
        cds.field(kRpNaoProcessado).setFloat(valorLido(r.valor(QStringLiteral("NPROCESSADA"))));
}

// Same principle as the calculation by subfunction: a group's amounts, then its sums, then what
// depends on them. The last steps also add lines, so their order decides the codes those lines
// receive.
void RreoAnexo12::calculaPorClasse()
{
    const auto receita = [this](const RegistroConsulta& r) { atribuiReceita(r); };
    passaGrupo(QStringLiteral("RECEITA_APLICACAO"), MontaAnexo12::Receita, receita);
    aplicaSomasDoBloco(1);
    passaGrupo(QStringLiteral("RECEITAS_ADICIONAIS"), MontaAnexo12::Receita, receita);
    aplicaSomasDoBloco(2);
    passaGrupo(QStringLiteral("DESPESA_SAUDE"), MontaAnexo12::Despesa,
               [this](const RegistroConsulta& r) { atribuiDespesaPorClasse(r, false); });
    aplicaSomasDoBloco(3);
    // Read after block 3 has been summed and before the next pass, whose lines are expressed as
    // shares of these two totals.
    m_totalEmp = valorLinha(37, kDemp);
    m_totalLiq = valorLinha(37, kDliq);
    passaGrupo(QStringLiteral("DESPESA_NAO_COMPUTADAS"), MontaAnexo12::Despesa,
               [this](const RegistroConsulta& r) { atribuiDespesaPorClasse(r, true); });
    if (comNaoProcessados())
        calculaRpSemDisponibilidade();
    aplicaSomasDoBloco(4);
    linhas().setFiltered(false);
    // National and RO measure the executed amount alone; GO's state layout adds the unprocessed
    // commitments to the liquidated amount.
    calculaPercentualAplicacao(m_escolhas.naoProcessadosSempre);
    // Sets the running code that the next call goes on counting from, so these two must stay in
    // this order.
    insereRestosPorAno();
    insereLinhasNumeradas(catalogo12().linhasDaLista(2));
    calculaSubfuncoes();
}

void RreoAnexo12::calculaRpSemDisponibilidade()
{
    if (!existeLinha(45))
        return;
    const double descoberto = semCaixa();
    // The same amount goes to both columns, so a sum over either one takes it in.
    atribuiLinha(45, {{kRpNaoProcessado, valorLido(descoberto)}, {kDemp, valorLido(descoberto)}});
}

void RreoAnexo12::calculaPercentualAplicacao(bool comNaoProcessados)
{
    const bool sexto = m_bimestre == QLatin1String("6");
    // The executed amount of line 49: committed in the sixth bimester, liquidated before it. GO's
    // state layout adds the unprocessed commitments to it, except to the committed amount the
    // percentage of the sixth bimester is measured on.
    const double base = valorLinha(19, kAcumulada);
    double executadoPercentual = valorLinha(49, sexto ? kDemp : kDliq);
    double executadoValor = executadoPercentual;
    if (comNaoProcessados) {
        const double naoProcessado = valorLinha(49, kRpNaoProcessado);
        if (!sexto)
            executadoPercentual += naoProcessado;
        executadoValor += naoProcessado;
    }
    m_valorDivisao = base;
    if (m_valorDivisao != 0)
        atribuiLinha(50, {{kPerc1, Money::round(executadoPercentual / m_valorDivisao * 100.0, 2)}});
    // A negative value means that the executed amount is below the minimum.
    atribuiLinha(51, {{kValor, Money::round(executadoValor - base * 15.0 / 100.0, 2)}});
}

// Adds one line for each year of inscription and a total after them. The lines are created here
// because the years come from the database and are not in the catalogue's list.
void RreoAnexo12::insereRestosPorAno()
{
    ClientDataSet& cds = linhas();
    m_nivel1 = 1;
    m_codigoLinha = 52;
    QString codigos;
    const MontaAnexo12& cat = catalogo12();
    QStringList anos;
    {
        const BoundSql c = cat.anosDeInscricao();
        SqlQuery q(leitura(conexao()), c.sql, c.values);
        while (q.next())
            anos << q.value(0).toString();
    }
    // Every year's rule reads its movements with the others': the unpaid commitments are read once
    // for each day they are asked at.
    QVector<regras::Regra> regrasDosAnos;
    // The rules keep the order of the years, and the loop below pairs the two lists by index.
    for (const QString& ano : anos)
        regrasDosAnos << cat.regraDosRestos(ano);
    if (agrupaMovimentos() && !regrasDosAnos.isEmpty())
        execucao().prepara(conexao(), leitura(conexao()), regrasDosAnos);
    const QStringList colunas{kInscritos, kCancelados, kPagos, kApagar, kParcela};
    for (int i = 0; i < anos.size(); ++i) {
        const std::optional<QVariantMap> lidos =
            agrupaMovimentos()
                ? std::optional<QVariantMap>(execucao().valores(conexao(), leitura(conexao()), regrasDosAnos.at(i)))
                : primeiroRegistro(regrasDosAnos.at(i).consulta());
        const RegistroConsulta r(lidos.value_or(QVariantMap()));
        cds.setFiltered(false);
        cds.append();
        cds.field(QStringLiteral("NIVEL_1")).setInteger(m_nivel1);
        cds.field(QStringLiteral("NIVEL_2")).setInteger(0);
        cds.field(QStringLiteral("NIVEL_3")).setInteger(0);
        cds.field(kCodigo).setInteger(m_codigoLinha);
        cds.field(QStringLiteral("DESCRICAO")).setString(QStringLiteral("Inscritos em ") + anos.at(i).trimmed());
        for (const QString& c : colunas)
            cds.field(c).setFloat(valorLido(r.valor(c)));
        cds.field(QStringLiteral("FILTRO")).setString(QStringLiteral("SQL"));
        cds.field(QStringLiteral("TIPO_RELATORIO")).setString(QStringLiteral("RP_INSCRITOS"));
        cds.field(QStringLiteral("BIMESTRE")).setString(m_bimestre);
        cds.field(QStringLiteral("LAYOUT_STN")).setString(layoutStn());
        cds.post();
        // Collects the codes as a sum expression: three years give "52+53+54+", which
        // fazSomaRpInscritos() splits back into codes.
        codigos += QString::number(m_codigoLinha) + QLatin1Char('+');
        ++m_codigoLinha;
        ++m_nivel1;
    }
    fazSomaRpInscritos(codigos);
    // Steps past the total, so insereLinhasNumeradas() starts at 56 in the three-year case.
    ++m_codigoLinha;
    cds.setFiltered(false);
}

void RreoAnexo12::calculaSubfuncoes()
{
    // The sub-function lines by code, highest first: the "TOTAL" line (NIVEL_1 8) gives the 100 %
    // the others are shares of.
    ClientDataSet& cds = linhas();
    cds.setFiltered(false);
    // The codes are collected before any line is edited, because editaLinha() moves the dataset's
    // cursor and would upset a scan in progress.
    QVector<QPair<int, int>> subfuncoes; // code, NIVEL_1
    for (cds.first(); !cds.eof(); cds.next())
        if (cds.field(QStringLiteral("TIPO_RELATORIO")).asString() == QLatin1String("DESPESA_SUBFUNCAO") &&
            cds.field(QStringLiteral("FILTRO")).asString() == QLatin1String("SQL"))
            subfuncoes.append(
                {int(cds.field(kCodigo).asInteger()), int(cds.field(QStringLiteral("NIVEL_1")).asInteger())});
    // The share of a line depends on totals set by an earlier turn of the loop, so the sort order
    // is part of the calculation.
    std::sort(subfuncoes.begin(), subfuncoes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    // Each line is the rule of its NIVEL_1, all read together before the first.
    QVector<regras::Regra> regrasDasSubfuncoes;
    for (const QPair<int, int>& subfuncao : subfuncoes)
        if (std::optional<regras::Regra> regra = catalogo12().regra(subfuncao.second, MontaAnexo12::Despesa))
            regrasDasSubfuncoes << *regra;
    if (agrupaMovimentos() && !regrasDasSubfuncoes.isEmpty())
        execucao().prepara(conexao(), leitura(conexao()), regrasDasSubfuncoes);

    m_totalEmp = 0;
    m_totalLiq = 0;
    for (const QPair<int, int>& subfuncao : subfuncoes) {
        const int codigo = subfuncao.first;
        const int nivel = subfuncao.second;
        // The rule is looked up by NIVEL_1, while the line is edited by its code: the code was
        // assigned at insertion and does not identify the rule.
        const std::optional<regras::Regra> regra = catalogo12().regra(nivel, MontaAnexo12::Despesa);
        if (!regra)
            continue;
        const RegistroConsulta r = valoresDaRegra(*regra);
        editaLinha(codigo, [&](ClientDataSet& l) {
            l.field(kDotInicial).setFloat(valorLido(r.valor(kDotInicial)));
            l.field(kDotAtual).setFloat(valorLido(r.valor(kDotAtual)));
            l.field(kDemp).setFloat(valorLido(r.valor(kDemp)));
            l.field(kDliq).setFloat(valorLido(r.valor(kDliq)));
            // The totals are taken inside the same edit, so this line's own shares come out as
            // 100.00. A later line with 20000 of a total of 80000 gets 25.00.
            if (nivel == 8) {
                m_totalEmp = l.field(kDemp).asFloat();
                m_totalLiq = l.field(kDliq).asFloat();
            }
            if (m_totalEmp > 0)
                l.field(kPerc1).setFloat(percentual(valorLido(r.valor(kDemp)), m_totalEmp));
            if (m_totalLiq > 0)
                l.field(kPerc2).setFloat(percentual(valorLido(r.valor(kDliq)), m_totalLiq));
            if (comNaoProcessados())
                l.field(kRpNaoProcessado).setFloat(valorLido(r.valor(QStringLiteral("NPROCESSADA"))));
        });
    }
}

// Dispatches one stage of the control lines: the minimum and its shortfall, the percentage
// control, the totals of unpaid commitments, and their control. Any other number does nothing.
void RreoAnexo12::calculaControles(int etapa)
{
    linhas().setFiltered(false);
    switch (etapa) {
    case 1:
        calculaApuracao(m_escolhas.apuracaoRo);
        break;
    case 2:
        calculaControlePercentual();
        break;
    case 3:
        calculaTotalRestos(true);
        break;
    case 4:
        calculaControleRestos();
        break;
    default:
        break;
    }
}

void RreoAnexo12::calculaApuracao(bool ro)
{
    // Line 45 at the exercise's end: the unprocessed commitments of the year's own health resources
    // that the cash left by the processed ones does not cover.
    if (m_bimestre == QLatin1String("6") && existeLinha(45))
        atribuiLinha(45, {{kDemp, valorLido(semCaixa())}});

    aplicaSomasDoBloco(3);

    const double base = valorLinha(21, kAcumulada);
    // The municipal law's percentage; a database without PARAMORC's row has none.
    std::optional<double> indice;
    {
        // No row and a null INDICE are treated alike: indice stays empty and the branches below
        // fall back to 15 %.
        SqlQuery q(leitura(conexao()), QStringLiteral("SELECT INDICE FROM PARAMORC"));
        if (q.next() && !q.value(0).isNull())
            indice = paraDouble(q.value(0));
    }
    // The base is already in the report's unit, so the minimum is too: 15 % of 2000000.00 is
    // 300000.00.
    const auto minimo = [base](double percentual) { return Money::round(base * percentual / 100.0, 2); };
    const auto municipal = [&](double p) {
        editaLinha(50, [&](ClientDataSet& cds) {
            cds.field(kDliq).setFloat(minimo(p));
            cds.field(QStringLiteral("DESCRICAO"))
                .setString(QStringLiteral("Despesa Mínima a ser Aplicada em ASPS (XVII) = (III) x ") +
                           QString::number(p, 'f', 0) + QStringLiteral("% (Lei Orgânica Municipal)"));
        });
    };
    const auto quinzePorCento = [&] { atribuiLinha(49, {{kDliq, minimo(15)}}); };

    if (ro) {
        quinzePorCento();
        const double p = indice && *indice > 15 ? *indice : 15;
        municipal(p);
        if (p == 15)
            apagaLinha(50);
    } else if (leituraDoEstado(ano(), uf()).doisMinimos) {
        // Both minimums stay, whatever the index. The fraction is cut off rather than rounded:
        // 17.8 counts as 17.
        quinzePorCento();
        municipal(indice ? std::trunc(*indice) : 15);
    } else if (indice && *indice != 15) {
        apagaLinha(49);
        municipal(*indice > 15 ? *indice : 15);
    } else {
        quinzePorCento();
        apagaLinha(50);
    }

    // Against the minimum that stays: 15 %, or the municipal law's where it replaced it.
    const double aplicado = valorLinha(48, m_valorAPegar);
    const double minimoAplicavel = existeLinha(49) ? valorLinha(49, kDliq) : valorLinha(50, kDliq);
    const double diferenca = aplicado - minimoAplicavel;
    atribuiLinha(51, {{kDliq, diferenca}});
    if (diferenca < 0)
        atribuiLinha(52, {{kDemp, diferenca}});
    // Continuing with a base of 2000000.00, 280000.00 gives 14.00. A zero base is written as 0
    // here instead of being divided by.
    atribuiLinha(53, {{m_valorAPegar, base != 0 ? percentual(valorLinha(48, m_valorAPegar), base) : 0.0}});
}

void RreoAnexo12::calculaControlePercentual()
{
    atribuiLinha(54, {{kValor, valorLinha(52, kDemp)}});
    atribuiLinha(55, {{kDotInicial, saldo(m_saldos.controlePercAnoAnt)}});
    atribuiLinha(56, {{kDotInicial, saldo(m_saldos.controlePercAnosAnt)}});
}

// Reads one value from the previous exercise. The statement must have two markers, bimester first
// and layout second. An empty result means no row was found, which differs from a row holding
// null. m_conexaoAnt must be set, as it is dereferenced unchecked, and database errors pass to the
// caller.
std::optional<QVariant> RreoAnexo12::valorAnterior(const QString& sql)
{
    SqlQuery q(leitura(m_conexaoAnt->database()), sql, {m_bimestre, layoutStn()});
    if (!q.next())
        return std::nullopt;
    return q.value(0);
}

void RreoAnexo12::calculaTotalRestos(bool dosGravados)
{
    // The negative balances of the typed execution of unpaid commitments, as stored.
    double negativos = 0;
    if (dosGravados && opcoes().apaga) {
        SqlQuery q(leitura(conexao()),
                   QStringLiteral("select RP_NAO_PROCESSADO from anexo_rreo_12 where TIPO_RELATORIO = "
                                  "'EXECUCAO_RESTOS' AND BIMESTRE = ? AND LAYOUT_STN = ?"),
                   {m_bimestre, layoutStn()});
        // Positive balances do not offset negative ones: -100, 40 and -50 add up to -150. The
        // amounts are used as stored, without valorLido.
        while (q.next()) {
            const double v = paraDouble(q.value(0));
            if (v < 0)
                negativos += v;
        }
        atribuiLinha(63, {{kValor, negativos}});
    }

    double anterior = 0;
    if (m_escolhas.canceladosDoAnterior) {
        // The previous exercise's line 63, when its database answers.
        if (m_conexaoAnt) {
            // A database error or a missing row counts as zero here, so the previous exercise
            // cannot stop the run at this point.
            try {
                const std::optional<QVariant> v = valorAnterior(QStringLiteral(
                    "select VALOR from anexo_rreo_12 where CODIGO = 63 AND BIMESTRE = ? AND LAYOUT_STN = ?"));
                anterior = v ? paraDouble(*v) : 0.0;
            } catch (const FbError&) {
                anterior = 0;
            }
        }
    } else {
        // Editions that do not read the stored line use the balance handed to the constructor.
        anterior = saldo(m_saldos.controleTotalRestosAnoAnt);
    }
    atribuiLinha(64, {{kValor, anterior}});
    // Both operands are negative or zero when they come from such totals: -150 now against -100
    // before leaves -50.
    atribuiLinha(65, {{kValor, valorLinha(63, kValor) - valorLinha(64, kValor)}});
}

void RreoAnexo12::calculaControleRestos()
{
    ClientDataSet& cds = linhas();
    const double v = valorLinha(65, kValor);
    editaLinha(66, [&](ClientDataSet& l) {
        l.field(kDotInicial).setFloat(v);
        // What is left after the applied amount: 500.00 less 120.00 gives 380.00.
        l.field(kValor).setFloat(v - l.field(m_valorAPegar).asFloat());
    });

    double anoAnterior = saldo(m_saldos.controleRestosAnoAnt);
    // m_temAnoAnterior is false in the sixth bimester and when the probe failed; the balance from
    // the constructor then stands. A missing row, in contrast, replaces it with zero.
    if (m_escolhas.compensarDoAnterior && m_temAnoAnterior) {
        // A failure here ends the run: the balance would otherwise be silently wrong.
        const std::optional<QVariant> valor = valorAnterior(
            QStringLiteral("select VALOR from anexo_rreo_12 where codigo = 66 and bimestre = ? AND LAYOUT_STN = ?"));
        anoAnterior = valor ? paraDouble(*valor) : 0.0;
    }
    atribuiLinha(67, {{kDotInicial, anoAnterior}});
    atribuiLinha(68, {{kDotInicial, saldo(m_saldos.controleRestosAnosAnt)}});

    passaGrupo(QStringLiteral("CONTROLE_RESTOS"), MontaAnexo12::ControleRestos, [&](const RegistroConsulta& r) {
        atribuiExecucao(r);
        cds.field(kValor).setFloat(
            Money::round(cds.field(kDotInicial).asFloat() - cds.field(m_valorAPegar).asFloat(), 2));
    });
}

// --- sums -------------------------------------------------------------------------------------

void RreoAnexo12::aplicaSomasDoBloco(int bloco)
{
    // The sums are applied in the catalogue's order, so one that uses another total has to be
    // listed after it.
    for (const SomaSaude& s : catalogo12().somasDoBloco(bloco)) {
        switch (s.operacao) {
        case SomaSaude::Receita:
            fazSomaReceita(s.alvo, s.lista);
            break;
        case SomaSaude::Despesa:
            fazSomaDespesa(s.alvo, s.lista);
            break;
        case SomaSaude::Controles:
            fazSomaControles(s.alvo, s.lista);
            break;
        }
    }
}

// The percentage is worked out again from the totals, since percentages cannot be added: 50 of 100
// and 10 of 100 make 60 of 200, which is 30.00.
void RreoAnexo12::fazSomaReceita(int alvo, const QString& lista)
{
    fazSoma(alvo, lista, {}, {kDotInicial, kDotAtual, kAcumulada});
    editaLinha(alvo, [](ClientDataSet& cds) {
        const double atualizada = cds.field(kDotAtual).asFloat();
        if (atualizada > 0)
            cds.field(kPerc1).setFloat(percentual(cds.field(kAcumulada).asFloat(), atualizada));
    });
}

void RreoAnexo12::fazSomaDespesa(int alvo, const QString& lista)
{
    fazSoma(alvo, lista, {}, {kDotInicial, kDotAtual, kDemp, kDliq, kRpNaoProcessado, kDpag});
    editaLinha(alvo, [&](ClientDataSet& cds) {
        // The totals of health spending of some editions are shares of the whole health spending.
        if (m_escolhas.totaisComoPartes && (alvo == 40 || alvo == 48 || alvo == 49)) {
            // These totals must have been set by the calculation by class before the sum is
            // applied; a zero total leaves its percentage unset.
            if (m_totalEmp > 0)
                cds.field(kPerc1).setFloat(percentual(cds.field(kDemp).asFloat(), m_totalEmp));
            if (m_totalLiq > 0)
                cds.field(kPerc2).setFloat(percentual(cds.field(kDliq).asFloat(), m_totalLiq));
            // Leaves before the appropriation percentages, which would overwrite the shares just
            // written.
            return;
        }
        const double dotacao = cds.field(kDotAtual).asFloat();
        if (dotacao > 0) {
            cds.field(kPerc1).setFloat(percentual(cds.field(kDemp).asFloat(), dotacao));
            cds.field(kPerc2).setFloat(percentual(cds.field(kDliq).asFloat(), dotacao));
            cds.field(kPerc3).setFloat(percentual(cds.field(kDpag).asFloat(), dotacao));
        }
    });
}

// Control lines carry balances, so the columns are simply added and no percentage is derived.
void RreoAnexo12::fazSomaControles(int alvo, const QString& lista)
{
    fazSoma(alvo, lista, {}, {kDotInicial, kDemp, kDliq, kDpag, kValor});
}

// Appends the total of the years' lines. It relies on insereRestosPorAno() having left
// m_codigoLinha and m_nivel1 at the next free values, and on the filter being off so that the scan
// reaches each line.
void RreoAnexo12::fazSomaRpInscritos(const QString& lista)
{
    ClientDataSet& cds = linhas();
    const QStringList colunas{kInscritos, kCancelados, kPagos, kApagar, kParcela};
    QVector<double> totais(colunas.size(), 0.0);
    cds.setFiltered(false);
    // Each code causes a full pass over the dataset. The totals are complete before the new line
    // is appended, so it cannot be counted in itself.
    for (const SomaDeLinhas::Termo& t : SomaDeLinhas::termos(lista, LeituraSoma::SoMais)) {
        for (cds.first(); !cds.eof(); cds.next()) {
            if (cds.field(kCodigo).isNull() || cds.field(kCodigo).asInteger() != t.codigo)
                continue;
            for (int i = 0; i < colunas.size(); ++i)
                totais[i] += cds.field(colunas.at(i)).asFloat();
        }
    }
    // The other columns stay empty, as on the lines it totals.
    cds.append();
    cds.field(QStringLiteral("NIVEL_1")).setInteger(m_nivel1);
    cds.field(QStringLiteral("NIVEL_2")).setInteger(0);
    cds.field(QStringLiteral("NIVEL_3")).setInteger(0);
    cds.field(kCodigo).setInteger(m_codigoLinha);
    cds.field(QStringLiteral("DESCRICAO")).setString(QStringLiteral("Total"));
    // Rounding the accumulated sum removes the small residue that adding binary fractions leaves.
    for (int i = 0; i < colunas.size(); ++i)
        cds.field(colunas.at(i)).setFloat(Money::round(totais.at(i), 2));
    cds.field(QStringLiteral("FILTRO")).setString(QStringLiteral("SOMA"));
    cds.field(QStringLiteral("TIPO_RELATORIO")).setString(QStringLiteral("RP_INSCRITOS"));
    cds.field(QStringLiteral("LAYOUT_STN")).setString(layoutStn());
    cds.field(QStringLiteral("BIMESTRE")).setString(m_bimestre);
    cds.post();
}

// --- lines ------------------------------------------------------------------------------------

bool RreoAnexo12::existeLinha(int codigo)
{
    // Besides answering, a successful search leaves the filter off and the cursor on the line
    // found; editaLinha() and apagaLinha() depend on that position.
    ClientDataSet& cds = linhas();
    cds.setFiltered(false);
    for (cds.first(); !cds.eof(); cds.next())
        if (!cds.field(kCodigo).isNull() && cds.field(kCodigo).asInteger() == codigo)
            return true;
    return false;
}

// Edits the line with this code and posts it. A missing line returns false without calling altera,
// which lets editions lack some lines. altera must not move the cursor, so values from other lines
// have to be read before the call.
bool RreoAnexo12::editaLinha(int codigo, const std::function<void(ClientDataSet&)>& altera)
{
    if (!existeLinha(codigo))
        return false;
    ClientDataSet& cds = linhas();
    cds.edit();
    altera(cds);
    cds.post();
    return true;
}

// Deletes the record existeLinha() has just stopped on; a code that is not there changes nothing.
void RreoAnexo12::apagaLinha(int codigo)
{
    if (existeLinha(codigo))
        linhas().deleteRecord();
}

// Takes the list by value, so the renumbering does not touch the catalogue's own lines. Inside
// this method the parameter hides the linhas() dataset accessor.
void RreoAnexo12::insereLinhasNumeradas(QVector<LinhaAnexo> linhas)
{
    for (LinhaAnexo& l : linhas) {
        l.codigo = m_codigoLinha++;
        insereLinha(l);
    }
}

BoundSql RreoAnexo12::retornaSaude(int linha, const QDate& dataFim) const
{
    // Builds a catalogue of its own for the single query, so it does not depend on preparar()
    // having run. Fields of the context not set here keep their defaults.
    ContextoSaude saude;
    saude.dataFim = m_dataFim;
    saude.bimestre = m_bimestre;
    return MontaAnexo12(contextoCatalogo(), saude).retornaSaudeFiltro(linha, dataFim);
}

void RreoAnexo12::localizaRestos()
{
    const double restos = existeLinha(45) ? valorLinha(45, kDemp) : 0.0;
    atribuiLinha(58, {{kDliq, restos}});
}

void RreoAnexo12::calculaCampos()
{
    // Derives the dependent columns of each line from the typed ones. With DOT_INICIAL 100,
    // DOT_ATUAL 130, DLIQ_ACUMULADA 40, DEMP_ACUMULADA 90 and CANCELADOS 10: ACUMULADA is 30,
    // INSCRITOS is 90 - 70 = 20 and RP_NAO_PROCESSADO is 70 - 10 = 60. The first two are held at
    // zero or above, while the last may be negative, which calculaTotalRestosNegativos() looks
    // for.
    ClientDataSet& cds = linhas();
    cds.setFiltered(false);
    for (cds.first(); !cds.eof(); cds.next()) {
        cds.edit();
        const double acrescimo = cds.field(kDotAtual).asFloat() - cds.field(kDotInicial).asFloat();
        const double acumulada = acrescimo > 0 ? acrescimo : 0.0;
        cds.field(kAcumulada).setFloat(acumulada);
        const double liquidada = cds.field(kDliq).asFloat();
        const double inscritos = cds.field(kDemp).asFloat() - (liquidada + acumulada);
        cds.field(kInscritos).setFloat(inscritos > 0 ? inscritos : 0.0);
        cds.field(kRpNaoProcessado).setFloat(liquidada + acumulada - cds.field(kCancelados).asFloat());
        cds.post();
    }
}

void RreoAnexo12::zeraRegistros()
{
    // The columns the execution of unpaid commitments is typed in and derived from.
    const QStringList digitadas{kDotInicial, kDotAtual,        kAcumulada, kDemp,      kDliq,
                                kDpag,       kRpNaoProcessado, kValor,     kInscritos, kCancelados};
    ClientDataSet& cds = linhas();
    cds.setFiltered(false);
    for (cds.first(); !cds.eof(); cds.next()) {
        cds.edit();
        // A null code counts as 0, which is outside the renamed range.
        const int codigo = cds.field(kCodigo).isNull() ? 0 : int(cds.field(kCodigo).asInteger());
        if (codigo >= 58 && codigo <= 62) {
            const int k = codigo - 58;
            cds.field(QStringLiteral("DESCRICAO"))
                .setString(QStringLiteral("Empenhos de ") + QString::number(ano() - k) +
                           (k == 4 ? QStringLiteral(" e anteriores ") : QStringLiteral(" ")));
        }
        for (const QString& coluna : digitadas)
            cds.field(coluna).setFloat(0.0);
        cds.post();
    }
    localizaRestos();
}

// Recomputes the totals and controls from the lines now in the dataset, without a full run.
// preparar() comes first because the controls need the catalogue, m_valorAPegar and
// m_temAnoAnterior; its refusal gives false before any line is touched.
bool RreoAnexo12::calculaTotalRestosNegativos()
{
    if (!preparar().isEmpty())
        return false;
    ClientDataSet& cds = linhas();
    cds.setFiltered(false);
    double negativos = 0;
    for (cds.first(); !cds.eof(); cds.next()) {
        const double v = cds.field(kRpNaoProcessado).asFloat();
        if (v < 0)
            negativos += v;
    }
    atribuiLinha(63, {{kValor, negativos}});
    calculaTotalRestos(false);
    calculaControleRestos();
    // The filter is set last, since the line lookups above switch filtering off. From here on the
    // dataset shows just the typed execution lines.
    cds.setFilter([](const ClientDataSet& d) {
        return d.field(QStringLiteral("TIPO_RELATORIO")).asString() == QLatin1String("EXECUCAO_RESTOS");
    });
    cds.setFiltered(true);
    return true;
}
