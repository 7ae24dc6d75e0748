/*
 * Fills and prints the budget balance of a bimester. preparar() checks the period and installs the
 * catalogue, calcular() inserts the catalogue's lines, fills them section by section and applies
 * the sum steps after each section, and imprimir() reads the stored rows back by section, bimester
 * and layout. Two column schemes share one table: the state court's figures go into columns named
 * for the national statement, and a second report prints them under their own heads. Filling and
 * totalling work on the same line set, whose current record the helpers move, so each one locates
 * its line before editing.
 */
#include "annexes/rreo/RreoAnexo1.h"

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

// imprimir() writes this table name again inside its SELECT, so the two have to change together.
const QString kTabela = QStringLiteral("ANEXO_RREO_01");
const QString kReceita = QStringLiteral("RECEITA");
const QString kDespesa = QStringLiteral("DESPESA");
const QString kReceitaIntra = QStringLiteral("RECEITA_INTRA");
const QString kDespesaIntra = QStringLiteral("DESPESA_INTRA");

// Percentages and result amounts are rounded to two decimals here; amounts coming from the
// database go through valorLido instead.
double r(double x)
{
    return Money::round(x, 2);
}

QStringList colunas(std::initializer_list<const char*> nomes)
{
    QStringList l;
    for (const char* n : nomes)
        l << QLatin1String(n);
    return l;
}

} // namespace

RreoAnexo1::RreoAnexo1(const PedidoAnexo& pedido)
    : AnnexModule(pedido, kTabela, colunasValores(), pedido.layoutStn),
      m_dataIni(DateText::forStatement(pedido.periodo.inicio)), m_dataFim(DateText::forStatement(pedido.periodo.fim)),
      m_bimestre(QString::number(pedido.periodo.bimestre)), m_bimestreReferencia(m_bimestre)
{
    FbDatabase& conn = conexao();
    setObjectName(QStringLiteral("DM_RREO_ANEXO1"));
    // Turns on the path in which preparaRegras() hands all the rules over together and
    // valoresDaRegra() takes its answers from that reading.
    usaMovimentosAgrupados(true);
    m_dmSTN = std::make_unique<ParametrosStn>(conn);
    // The reports are built before the printers that receive them. Their beforePrint handlers
    // mention m_impressao and m_impressaoJuvyk, which do not exist yet at this point; that works
    // because the handlers run only at printing.
    montaRelatorios();
    m_impressao = std::make_unique<ImpressaoAnexo>(conn, *m_dmSTN, m_relatorio);
    m_impressaoJuvyk = std::make_unique<ImpressaoAnexo>(conn, *m_dmSTN, m_relJuvyk);
}

RreoAnexo1::~RreoAnexo1() = default;

// Called while the base class is still being constructed, so it can depend on no member of the
// object. It covers both column schemes, as the court's figures use these same names.
QStringList RreoAnexo1::colunasValores()
{
    return colunas({"DOT_INICIAL", "DOT_ATUAL", "PERIODO", "ACUMULADA", "PERC1", "PERC2", "AREALIZAR", "DEMP_BIM",
                    "DEMP_ACUMULADA", "DEMP_PERC", "SALDO_EMP", "DLIQ_BIM", "DLIQ_ACUMULADA", "DLIQ_SALDO",
                    "DPAG_ACUMULADA", "RP_NAO_PROCESSADO"});
}

ChavePeriodo RreoAnexo1::chavePeriodo() const
{
    // An empty layout counts as "S", the same default that preparar() and imprimir() apply; a
    // different one here would store rows under a key that printing does not look for.
    const QString layout = layoutStn().isEmpty() ? QStringLiteral("S") : layoutStn();
    return ChavePeriodo().coluna(QStringLiteral("BIMESTRE"), m_bimestre).coluna(QStringLiteral("LAYOUT_STN"), layout);
}

// The cast holds because preparar() installs a MontaAnexo1 as the catalogue; call this only after
// preparar() has succeeded.
const MontaAnexo1& RreoAnexo1::catalogo1() const
{
    return static_cast<const MontaAnexo1&>(catalogo());
}

bool RreoAnexo1::nacionalOuRo() const
{
    return !catalogo1().razaoSp();
}

namespace {

// Which report prints a stored bimester: the state court's for every state court but RO's, whose
// statement is the national one.
const Edicao<bool> kRelatorioDoTribunal[] = {
    {0, kSemFim, "RO", false},
    {0, kSemFim, layouts::kEstaduais, true},
    {0, kSemFim, layouts::kNacional, false},
};

} // namespace

// Returns the reason for refusing the run, or an empty text when it may go on. The catalogue is
// replaced only at the end, after all the checks have passed.
QString RreoAnexo1::preparar()
{
    // The bimester chooses the rules' columns and the dates bound their windows: only well-formed ones pass.
    static const QRegularExpression bimestreValido(QStringLiteral("^[1-6]$"));
    if (!bimestreValido.match(m_bimestre).hasMatch())
        return QStringLiteral("Bimestre inválido para o ANEXO I: \"%1\".").arg(m_bimestre);
    if (!DateText::fromStatement(m_dataIni).isValid())
        return QStringLiteral("Data inicial do período inválida para o ANEXO I: \"%1\".").arg(m_dataIni);
    if (!DateText::fromStatement(m_dataFim).isValid())
        return QStringLiteral("Data final do período inválida para o ANEXO I: \"%1\".").arg(m_dataFim);
    // Set before contextoCatalogo() is used below, so that the catalogue is chosen with the
    // default layout already in place.
    if (layoutStn().isEmpty())
        defineLayoutStn(QStringLiteral("S"));

    // Starts from a fresh period, so the intra-budget flags of an earlier run do not carry over.
    m_periodo = PeriodoAnexo1();
    m_periodo.dataIni = m_dataIni;
    m_periodo.dataFim = m_dataFim;
    m_periodo.sextoBimestre = m_bimestre == QLatin1String("6");
    // A provisional catalogue, needed only to ask whether the year and layout are served. The one
    // that is kept is built below, once the intra-budget flags are known.
    const MontaAnexo1 edicao(contextoCatalogo(), m_periodo);
    if (!edicao.disponivel())
        return textoIndisponivel(QStringLiteral("ANEXO I - RREO"));

    FbTransaction& tr = leitura(conexao());
    const BoundSql receitaIntra = MontaAnexo1::consultaDaReceitaIntra();
    const BoundSql despesaIntra = MontaAnexo1::consultaDaDespesaIntra();
    // Only the presence of a first record matters; its values are not read. The flag later decides
    // whether calcular() passes the intra-budget section.
    m_periodo.temReceitaIntra = SqlQuery(tr, receitaIntra.sql, receitaIntra.values).next();
    m_periodo.temDespesaIntra = SqlQuery(tr, despesaIntra.sql, despesaIntra.values).next();
    defineCatalogo(std::make_unique<MontaAnexo1>(contextoCatalogo(), m_periodo));
    return {};
}

// --- filling --------------------------------------------------------------------------------

// Every line is the catalogue's rule (SP's revenue with its forecast's beside it), answered from the
// run's reading of the movements (SP's, of the court ledger's entries); without the option each runs
// its rule's statement.
std::optional<QVariantMap> RreoAnexo1::registroDaLinha(int codigo, int tipo)
{
    // A line without a rule gives no record at all, which differs from a rule that finds nothing:
    // that one still gives a map, possibly empty.
    const std::optional<regras::Regra> regra = catalogo1().regraDaLinha(codigo, tipo);
    if (!regra)
        return std::nullopt;
    QVariantMap registro = valoresDaRegra(*regra);
    if (const std::optional<regras::Regra> previsao = catalogo1().regraDaPrevisaoSp(codigo, tipo))
        registro.insert(valoresDaRegra(*previsao));
    return registro;
}

QVariantMap RreoAnexo1::valoresDaRegra(const regras::Regra& regra)
{
    if (agrupaMovimentos())
        return execucao().valores(conexao(), leitura(conexao()), regra);
    // A statement that returns no record becomes an empty map, so callers need not tell the two
    // cases apart.
    return primeiroRegistro(regra.consulta()).value_or(QVariantMap());
}

// The rules of every section the run passes, prepared together before the first line: the run reads
// their movements at once.
void RreoAnexo1::preparaRegras()
{
    if (!agrupaMovimentos())
        return;
    QVector<regras::Regra> regrasDasLinhas;
    for (const LinhaAnexo& l : catalogo().linhas()) {
        // The surplus used is a total's line, filled by its step.
        if (std::optional<regras::Regra> r = catalogo1().regraDaLinha(l.codigo, MontaAnexo1::kSuperavitUtilizado))
            regrasDasLinhas << *r;
        if (l.filtro != QLatin1String("SQL"))
            continue;
        // The prefix test also takes in the intra-budget sections: RECEITA_INTRA gives 1 and
        // DESPESA_INTRA gives 2, the same kinds calcular() passes for them.
        const int tipo = l.tipoRelatorio.startsWith(kReceita) ? 1 : 2;
        if (std::optional<regras::Regra> r = catalogo1().regraDaLinha(l.codigo, tipo))
            regrasDasLinhas << *r;
        if (std::optional<regras::Regra> r = catalogo1().regraDaPrevisaoSp(l.codigo, tipo))
            regrasDasLinhas << *r;
    }
    if (!regrasDasLinhas.isEmpty())
        execucao().prepara(conexao(), leitura(conexao()), regrasDasLinhas);
}

// The order matters. The lines must exist before they are filled, the rules are read before the
// first pass, and each section is totalled only after its detail lines have values. Revenue goes
// before expense, so that a step of the expense group that compares the two sides finds the
// revenue already totalled.
void RreoAnexo1::calcular()
{
    insereLinhas(catalogo().linhas());
    preparaRegras();
    passa(kReceita, 1);
    aplicaPassos(1);
    passa(kDespesa, 2);
    aplicaPassos(2);
    // The intra-budget sections belong to the national statement and RO's; SP ends here.
    if (!nacionalOuRo())
        return;
    if (m_periodo.temReceitaIntra) {
        passa(kReceitaIntra, 1);
        // The step groups number the sections 1 to 4, while the second argument of passa() is only
        // the side, 1 for revenue and 2 for expense.
        aplicaPassos(3);
    }
    if (m_periodo.temDespesaIntra) {
        passa(kDespesaIntra, 2);
        aplicaPassos(4);
    }
}

// Fills one section's detail lines. The callback receives the record read for a line and writes it
// to the current record of linhas(). Totals are left to aplicaPassos().
void RreoAnexo1::passa(const QString& secao, int tipo)
{
    const bool sp = catalogo1().razaoSp();
    const bool sexto = m_bimestre == QLatin1String("6");
    passaGrupo(secao, tipo, [&](const RegistroConsulta& q) {
        ClientDataSet& cds = linhas();
        const auto define = [&](const char* coluna, double valor) { cds.field(QLatin1String(coluna)).setFloat(valor); };
        const auto lido = [&](const char* coluna) { return valorLido(q.valor(QLatin1String(coluna))); };
        // The pairs read as target column, then source name. Some targets hold something other
        // than their name says: PERIODO takes the forecast, DEMP_BIM the additional credits and
        // DLIQ_BIM the balance to pay. The heads of m_relJuvyk follow this mapping, so a change
        // here has to be made there too.
        if (sp) {
            // The court's columns, in the table's columns of the same place.
            const std::pair<const char*, const char*> receita[] = {{"DOT_INICIAL", "DOT_INICIAL"},
                                                                   {"DOT_ATUAL", "DOT_ATUAL"},
                                                                   {"PERIODO", "PREVISTA"},
                                                                   {"ACUMULADA", "REALIZADA"},
                                                                   {"AREALIZAR", "SALDO"}};
            const std::pair<const char*, const char*> despesa[] = {
                {"DOT_INICIAL", "DOT_INICIAL"},  {"DEMP_BIM", "CREDITO"},          {"DOT_ATUAL", "DOT_ATUAL"},
                {"DEMP_ACUMULADA", "EMPENHADO"}, {"DLIQ_ACUMULADA", "LIQUIDADO"},  {"DPAG_ACUMULADA", "PAGO"},
                {"SALDO_EMP", "SALDO_EMPENHAR"}, {"DLIQ_SALDO", "SALDO_LIQUIDAR"}, {"DLIQ_BIM", "SALDO_PAGAR"}};
            if (tipo == 1)
                for (const auto& [coluna, origem] : receita)
                    define(coluna, lido(origem));
            else
                for (const auto& [coluna, origem] : despesa)
                    define(coluna, lido(origem));
            return;
        }
        if (tipo == 1) {
            // These are kept as read because the percentages and the balance are worked out from
            // them before any conversion.
            const double atualizado = q.valor(QStringLiteral("VlAtualizado"));
            const double periodo = q.valor(QStringLiteral("VlPeriodo"));
            const double acumulado = q.valor(QStringLiteral("VlAcumulado"));
            define("DOT_INICIAL", lido("VlPrevisto"));
            define("DOT_ATUAL", valorLido(atualizado));
            define("PERIODO", valorLido(periodo));
            define("ACUMULADA", valorLido(acumulado));
            // Percentages of the amounts as read: the divisor cancels out.
            if (atualizado > 0) {
                // With 200 updated, 50 in the bimester and 120 to date, the percentages are 25 and
                // 60. With an updated forecast of zero or less neither field is written.
                define("PERC1", r(periodo / atualizado * 100));
                define("PERC2", r(acumulado / atualizado * 100));
            }
            // The difference is taken on the amounts as read and converted once, rather than
            // subtracting two converted values. With 200 and 120 it is 80, and it turns negative
            // when more was collected than forecast.
            define("AREALIZAR", valorLido(atualizado - acumulado));
            return;
        }
        for (const char* coluna :
             {"DOT_INICIAL", "DOT_ATUAL", "DEMP_BIM", "DEMP_ACUMULADA", "DLIQ_BIM", "DLIQ_ACUMULADA", "DPAG_ACUMULADA"})
            define(coluna, lido(coluna));
        const double atual = q.valor(QStringLiteral("DOT_ATUAL"));
        // Both balances start from the updated budget: one takes off what was committed, the other
        // what was liquidated. With 1000, 700 and 600 they are 300 and 400.
        define("SALDO_EMP", valorLido(atual - q.valor(QStringLiteral("DEMP_ACUMULADA"))));
        define("DLIQ_SALDO", valorLido(atual - q.valor(QStringLiteral("DLIQ_ACUMULADA"))));
        // Only the last bimester fills this column; in the others the pass leaves it unwritten.
        if (sexto)
            define("RP_NAO_PROCESSADO", lido("NPROCESSADA"));
    });
}

// Runs the steps in the catalogue's order, which is part of their meaning: a sum may use a total
// stored by an earlier step, and the steps that blank columns must follow those that write them.
void RreoAnexo1::aplicaPassos(int tipoRelatorio)
{
    using Tipo = MontaAnexo1::PassoSoma::Tipo;
    for (const MontaAnexo1::PassoSoma& p : catalogo1().somasDoTipo(tipoRelatorio)) {
        const QString alvo = QString::number(p.alvo);
        switch (p.tipo) {
        case Tipo::Soma:
            fazSoma(alvo, p.lista);
            break;
        case Tipo::SomaDespesa:
            fazSomaDespesa(alvo, p.lista);
            break;
        case Tipo::OutrosSql:
            fazSomaOutrosSql(alvo);
            break;
        case Tipo::SuperavitDeficit:
            superavitDeficit();
            break;
        case Tipo::AjustaCampos:
            ajustaCampos();
            break;
        case Tipo::SuperavitDeficitJuvyk:
            superavitDeficitJuvyk();
            break;
        case Tipo::AjustaCamposJuvyk:
            ajustaCamposJuvyk();
            break;
        }
    }
}

// Besides answering, this leaves the line set unfiltered and, when the line is found, positioned
// on it. The callers rely on that position for the edit that follows, so nothing that moves the
// cursor may come between.
bool RreoAnexo1::existe(int codigo)
{
    ClientDataSet& cds = linhas();
    cds.setFiltered(false);
    return cds.locate(QStringLiteral("CODIGO"), codigo);
}

// Clears the columns to null, not to zero, so that they can print blank. A line absent from this
// edition is passed over without error.
void RreoAnexo1::anula(int codigo, const QStringList& nulas)
{
    if (!existe(codigo))
        return;
    ClientDataSet& cds = linhas();
    cds.edit();
    for (const QString& coluna : nulas)
        cds.field(coluna).clear();
    cds.post();
}

// A total's percentages cannot be obtained by adding those of its lines, so they are worked out
// again once the amounts are summed. SP is left out, as its statement has no percentage columns.
void RreoAnexo1::fazSoma(const QString& codigoSoma, const QString& codigoSql)
{
    AnnexModule::fazSoma(codigoSoma.toInt(), codigoSql, {}, MontaAnexo1::colunasReceita());
    if (nacionalOuRo())
        percentuais(codigoSoma.toInt());
}

// A total's percentages, from its stored amounts: 0 where either amount is 0.
void RreoAnexo1::percentuais(int codigo)
{
    if (!existe(codigo))
        return;
    ClientDataSet& cds = linhas();
    const double atual = cds.field(QStringLiteral("DOT_ATUAL")).asFloat();
    const double periodo = cds.field(QStringLiteral("PERIODO")).asFloat();
    const double acumulada = cds.field(QStringLiteral("ACUMULADA")).asFloat();
    cds.edit();
    // With 400 updated and 100 in the bimester the result is 25. Unlike the detail lines, a total
    // always gets a value in both fields, and a negative updated amount still gives a percentage.
    cds.field(QStringLiteral("PERC1")).setFloat(periodo != 0 && atual != 0 ? r(periodo / atual * 100) : 0.0);
    cds.field(QStringLiteral("PERC2")).setFloat(acumulada != 0 && atual != 0 ? r(acumulada / atual * 100) : 0.0);
    cds.post();
}

// Sums the expense columns only. There is no percentage to renew here, since the expense side has
// only amounts and balances.
void RreoAnexo1::fazSomaDespesa(const QString& codigoSoma, const QString& codigoSql)
{
    AnnexModule::fazSoma(codigoSoma.toInt(), codigoSql, {}, MontaAnexo1::colunasDespesa());
}

// Fills the surplus line from its own rule instead of from other lines. The balance goes to both
// the updated and the accumulated column, the remaining revenue columns are blanked, and a result
// without SALDO counts as 0.
void RreoAnexo1::fazSomaOutrosSql(const QString& codigoSoma)
{
    const int codigo = codigoSoma.toInt();
    const std::optional<regras::Regra> regra = catalogo1().regraDaLinha(codigo, MontaAnexo1::kSuperavitUtilizado);
    if (!regra)
        return;
    const double saldo = valorLido(valoresDaRegra(*regra).value(QStringLiteral("SALDO"), 0));
    if (!existe(codigo))
        return;
    ClientDataSet& cds = linhas();
    cds.edit();
    cds.field(QStringLiteral("DOT_ATUAL")).setFloat(saldo);
    cds.field(QStringLiteral("ACUMULADA")).setFloat(saldo);
    for (const char* coluna : {"DOT_INICIAL", "PERIODO", "PERC1", "PERC2", "AREALIZAR"})
        cds.field(QLatin1String(coluna)).clear();
    cds.post();
}

// The deficit when the expense (committed in the sixth bimester, liquidated before) is above the
// revenue realised; otherwise the surplus of the revenue over each expense stage below it.
void RreoAnexo1::superavitDeficit()
{
    // The expense lines come from the catalogue because their codes differ between editions, while
    // the revenue total 74 and the deficit 75 are fixed. Both totals must already be summed; if
    // either line is absent, no result is written.
    const MontaAnexo1::LinhasDoResultado resultado = catalogo1().linhasDoResultado();
    const int receita = 74;
    const int despesa = resultado.subtotal;
    const int deficit = 75;
    const int superavit = resultado.superavit;
    if (!existe(receita) || !existe(despesa))
        return;
    const QString comparada =
        m_bimestre == QLatin1String("6") ? QStringLiteral("DEMP_ACUMULADA") : QStringLiteral("DLIQ_ACUMULADA");
    const double realizada = valorLinha(receita, QStringLiteral("ACUMULADA"));
    const double gasta = valorLinha(despesa, comparada);
    // Outside the sixth bimester, 1200 liquidated against 1000 realised puts 200 on the deficit
    // line and leaves the surplus alone, even if less than 1000 was paid.
    if (gasta > realizada) {
        atribuiLinha(deficit, {{QStringLiteral("ACUMULADA"), r(gasta - realizada)}});
        return;
    }
    QVector<QPair<QString, double>> sobras;
    // Each stage is compared separately. With 1000 realised, 1100 committed, 900 liquidated and
    // 850 paid in an earlier bimester, the surplus line gets 100 under liquidated, 150 under paid
    // and nothing under committed. A stage equal to the revenue gets nothing either.
    for (const QString& coluna : colunas({"DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA"})) {
        const double e = valorLinha(despesa, coluna);
        if (e < realizada)
            sobras.append({coluna, r(realizada - e)});
    }
    atribuiLinha(superavit, sobras);
}

// The columns that mean nothing on the result lines print blank.
void RreoAnexo1::ajustaCampos()
{
    const MontaAnexo1::LinhasDoResultado resultado = catalogo1().linhasDoResultado();
    // Of the revenue columns, the deficit line keeps only ACUMULADA, the one superavitDeficit()
    // writes.
    anula(75, colunas({"DOT_INICIAL", "DOT_ATUAL", "PERIODO", "PERC1", "PERC2", "AREALIZAR"}));
    anula(77, colunas({"PERIODO", "PERC1", "PERC2", "AREALIZAR"}));
    anula(78, colunas({"PERIODO", "ACUMULADA", "PERC1", "PERC2", "AREALIZAR"}));
    // What remains are the three accumulated stages, the same columns that superavitDeficit() may
    // fill.
    anula(resultado.superavit, colunas({"DOT_INICIAL", "DOT_ATUAL", "DEMP_BIM", "SALDO_EMP", "DLIQ_BIM", "DLIQ_SALDO",
                                        "RP_NAO_PROCESSADO"}));
    anula(resultado.total, colunas({"SALDO_EMP", "DLIQ_SALDO"}));
    // The reserve keeps its budget columns and balances but shows no execution.
    anula(resultado.reserva,
          colunas({"DEMP_BIM", "DEMP_ACUMULADA", "DLIQ_BIM", "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "RP_NAO_PROCESSADO"}));
}

void RreoAnexo1::superavitDeficitJuvyk()
{
    if (!existe(20) || !existe(35))
        return;
    const double realizada = valorLinha(20, QStringLiteral("ACUMULADA"));
    const double liquidada = valorLinha(35, QStringLiteral("DLIQ_ACUMULADA"));
    if (liquidada > realizada)
        atribuiLinha(21, {{QStringLiteral("ACUMULADA"), r(liquidada - realizada)}});
    else
        atribuiLinha(36, {{QStringLiteral("DLIQ_ACUMULADA"), r(realizada - liquidada)}});
}

// Leaves on each result line only the column that superavitDeficitJuvyk() may write, plus any
// column not listed here.
void RreoAnexo1::ajustaCamposJuvyk()
{
    anula(21, colunas({"DOT_INICIAL", "DOT_ATUAL", "PERIODO", "AREALIZAR"}));
    anula(36, colunas({"DOT_INICIAL", "DOT_ATUAL", "DEMP_BIM", "SALDO_EMP", "DLIQ_BIM", "DLIQ_SALDO", "DPAG_ACUMULADA",
                       "DEMP_ACUMULADA"}));
}

// --- report ---------------------------------------------------------------------------------

namespace {

const QString kTituloAnexo =
    QStringLiteral("RREO – ANEXO 1 (LRF, Art. 52, inciso I, alíneas “a” e “b” do inciso II e § 1º)");

// One column of a section: its field, width and its heads (an empty head spans from the row above).
struct Coluna
{
    // Must be a column of the table; "DESCRICAO" is treated apart by secao(), as left-aligned text
    // without decimals.
    const char* campo;
    double mm;
    const char* cabeca;
    const char* letra; // the second head row; "ppLabel21" for the "up to the bimester" months
};

// Turns a list of columns into a report section with its heads, level fields and row styles. The
// name given is also the one that imprimir() uses to attach the rows.
ReportSection& secao(Report& relatorio, const char* nome, const QVector<Coluna>& colunas)
{
    ReportSection& s = relatorio.addSection(QLatin1String(nome));
    s.font.pointSize = 6.5;
    for (int i = 0; i < colunas.size(); ++i) {
        const Coluna& c = colunas.at(i);
        const QString campo = QLatin1String(c.campo);
        if (campo == QLatin1String("DESCRICAO"))
            s.columns.push_back(ReportColumn{campo, c.mm, ReportAlign::Left, -1, true});
        else
            s.columns.push_back(ReportColumn{campo, c.mm, ReportAlign::Right, 2});
        const QString letra = QString::fromUtf8(c.letra);
        // This column gets two stacked cells, the caption above and an empty one below that
        // ppLabel21Print() fills at printing. The handler finds it by its name prefix: the
        // accumulated revenue, at index 5, is "ppLabel21receita5". The other columns get one cell
        // two rows high, with the letter on a new line.
        if (letra == QLatin1String("ppLabel21")) {
            s.heads.push_back({QStringLiteral("ppCabeca%1%2").arg(QLatin1String(nome)).arg(i), 0, i, 1, 1,
                               QString::fromUtf8(c.cabeca)});
            s.heads.push_back({QStringLiteral("ppLabel21%1%2").arg(QLatin1String(nome)).arg(i), 1, i, 1, 1, QString()});
        } else {
            s.heads.push_back(
                {QStringLiteral("ppCabeca%1%2").arg(QLatin1String(nome)).arg(i), 0, i, 1, 2,
                 QString::fromUtf8(c.cabeca) + (letra.isEmpty() ? QString() : QLatin1Char('\n') + letra)});
        }
    }
    s.headRowHeight = 4.5;
    // Three levels serve the section here, although imprimir() sorts the rows by four.
    s.levelFields = QStringList{QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3")};
    s.styleField = QStringLiteral("TIPO_IMPRESSAO");
    ReportRowStyle total;
    total.bold = true;
    total.ruleAbove = true;
    // Rows whose TIPO_IMPRESSAO is 2, 3 or 4 share the look of a total; other values have no style
    // of their own.
    for (const char* t : {"2", "3", "4"})
        s.styles.insert(QLatin1String(t), total);
    return s;
}

// The letters in the heads state the arithmetic of passa() and percentuais(): (b/a) is PERIODO
// over DOT_ATUAL, (c/a) ACUMULADA over DOT_ATUAL and (a-c) the balance. A changed formula needs
// its head changed as well.
const QVector<Coluna> kColunasReceita{{"DESCRICAO", 95, "RECEITAS", ""},
                                      {"DOT_INICIAL", 28, "PREVISÃO INICIAL", ""},
                                      {"DOT_ATUAL", 28, "PREVISÃO ATUALIZADA", "(a)"},
                                      {"PERIODO", 28, "No Bimestre", "(b)"},
                                      {"PERC1", 14, "%", "(b/a)"},
                                      {"ACUMULADA", 28, "Até o Bimestre (c)", "ppLabel21"},
                                      {"PERC2", 14, "%", "(c/a)"},
                                      {"AREALIZAR", 28, "SALDO", "(a-c)"}};

// The balances (e-f) and (e-h) are the SALDO_EMP and DLIQ_SALDO that passa() computes from the
// updated budget.
const QVector<Coluna> kColunasDespesa{{"DESCRICAO", 67, "DESPESAS", ""},
                                      {"DOT_INICIAL", 21, "DOTAÇÃO INICIAL", "(d)"},
                                      {"DOT_ATUAL", 21, "DOTAÇÃO ATUALIZADA", "(e)"},
                                      {"DEMP_BIM", 21, "EMPENHADAS No Bimestre", ""},
                                      {"DEMP_ACUMULADA", 21, "EMPENHADAS Até o Bimestre (f)", "ppLabel21"},
                                      {"SALDO_EMP", 21, "SALDO", "(g) = (e-f)"},
                                      {"DLIQ_BIM", 21, "LIQUIDADAS No Bimestre", ""},
                                      {"DLIQ_ACUMULADA", 21, "LIQUIDADAS Até o Bimestre (h)", "ppLabel21"},
                                      {"DLIQ_SALDO", 21, "SALDO", "(i) = (e-h)"},
                                      {"DPAG_ACUMULADA", 21, "PAGAS Até o Bimestre", "(j)"},
                                      {"RP_NAO_PROCESSADO", 21, "INSCRITAS EM RESTOS A PAGAR NÃO PROCESSADOS", "(k)"}};

// A note region for a section's summary, built as the report builds its own.
ReportBand regiaoDeNota(Report& relatorio, const char* nome, const char* titulo)
{
    ReportBand regiao = relatorio.noteRegion(QLatin1String(nome), QLatin1String(titulo));
    // Hidden until the header handler finds that the matching region at the end of the report is
    // shown.
    regiao.visible = false;
    return regiao;
}

// The signer regions leave the end of the report: each of the four statements carries its own,
// under its table.
std::vector<ReportBand> tiraAssinaturas(Report& relatorio)
{
    std::vector<ReportBand> regioes;
    // The list sets the order in which the signer regions later stand in each section. A name the
    // report lacks is skipped.
    for (const QString& nome :
         {ImpressaoAnexo::kAssinatura5, ImpressaoAnexo::kAssinatura4, ImpressaoAnexo::kAssinatura3}) {
        for (auto i = relatorio.summary.begin(); i != relatorio.summary.end(); ++i) {
            if (i->name == nome) {
                // Copied before it is erased. The erase invalidates the iterator, so the loop has
                // to stop right after it.
                regioes.push_back(*i);
                relatorio.summary.erase(i);
                break;
            }
        }
    }
    return regioes;
}

} // namespace

void RreoAnexo1::montaRelatorios()
{
    const QStringList titulos{QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                              QStringLiteral("ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"),
                              QStringLiteral("BALANÇO ORÇAMENTÁRIO")};

    ImpressaoAnexo::montaRelatorio(m_relatorio, titulos, kTituloAnexo);
    m_relatorio.name = QStringLiteral("Relatorio");
    m_relatorio.title = QStringLiteral("RREO - Anexo 1 - Balanço Orçamentário");
    // The errata and the note also print under the revenue and under the expense, as on the national
    // statement; the header fills them as it fills the regions at the end.
    const std::vector<ReportBand> assinaturas = tiraAssinaturas(m_relatorio);
    ReportSection& receita = secao(m_relatorio, "receita", kColunasReceita);
    receita.summary = regiaoDeNota(m_relatorio, "ppRegionErrata2", "Errata");
    ReportSection& despesa = secao(m_relatorio, "despesa", kColunasDespesa);
    // The intra-budget tables reuse the columns through a copy, in which only the first head
    // differs.
    QVector<Coluna> receitaIntra = kColunasReceita;
    receitaIntra[0].cabeca = "RECEITAS INTRA-ORÇAMENTÁRIAS";
    secao(m_relatorio, "receitaIntra", receitaIntra);
    QVector<Coluna> despesaIntra = kColunasDespesa;
    despesaIntra[0].cabeca = "DESPESAS INTRA-ORÇAMENTÁRIAS";
    secao(m_relatorio, "despesaIntra", despesaIntra);
    // Runs after all four sections are added; a section added later would carry no signers.
    for (ReportSection& s : m_relatorio.sections)
        s.summaryRegions.insert(s.summaryRegions.end(), assinaturas.begin(), assinaturas.end());
    // Added after the signers, so in the expense section the note follows them in the list.
    despesa.summaryRegions.push_back(regiaoDeNota(m_relatorio, "ppRegionNota2", "Nota Explicativa"));
    ImpressaoAnexo::descricoesOcupamAPagina(m_relatorio);

    ImpressaoAnexo::montaRelatorio(m_relJuvyk, titulos, kTituloAnexo);
    m_relJuvyk.name = QStringLiteral("RelJuvyk");
    m_relJuvyk.title = QStringLiteral("RREO - Anexo 1 - Balanço Orçamentário");
    // PERIODO stands under the head for the forecast to date, which is what passa() stores there
    // for SP. The widths add up to 277, 117 + 5 x 32, as do the expense's, 70 + 9 x 23.
    secao(m_relJuvyk, "receita",
          {{"DESCRICAO", 117, "RECEITAS", ""},
           {"DOT_INICIAL", 32, "PREVISÃO INICIAL", ""},
           {"DOT_ATUAL", 32, "PREVISÃO ATUALIZADA", ""},
           {"PERIODO", 32, "PREVISÃO ATÉ O BIMESTRE", ""},
           {"ACUMULADA", 32, "RECEITAS REALIZADAS", ""},
           {"AREALIZAR", 32, "SALDO", ""}});
    // The columns follow the court's order, not the table's: DEMP_BIM prints as additional credits
    // ahead of the updated budget, and DLIQ_BIM closes the row as the balance to pay.
    secao(m_relJuvyk, "despesa",
          {{"DESCRICAO", 70, "DESPESAS", ""},
           {"DOT_INICIAL", 23, "DOTAÇÃO INICIAL", ""},
           {"DEMP_BIM", 23, "CRÉDITOS ADICIONAIS", ""},
           {"DOT_ATUAL", 23, "DOTAÇÃO ATUALIZADA", ""},
           {"DEMP_ACUMULADA", 23, "DESPESAS EMPENHADAS", ""},
           {"DLIQ_ACUMULADA", 23, "DESPESAS LIQUIDADAS", ""},
           {"DPAG_ACUMULADA", 23, "DESPESAS PAGAS", ""},
           {"SALDO_EMP", 23, "SALDO A EMPENHAR", ""},
           {"DLIQ_SALDO", 23, "SALDO A LIQUIDAR", ""},
           {"DLIQ_BIM", 23, "SALDO A PAGAR", ""}});
    ImpressaoAnexo::descricoesOcupamAPagina(m_relJuvyk);

    m_relatorio.beforePrint = [this](Report&) {
        // A run without intra-budget lines prints neither of their statements, nor their signers.
        for (const char* intra : {"receitaIntra", "despesaIntra"}) {
            ReportSection& s = *m_relatorio.section(QLatin1String(intra));
            // A section with no rows attached counts as empty, just like one whose row count is
            // zero.
            s.visible = s.rows && s.rows->rowCount() > 0;
        }
        // The copying below is passed to the header routine as a callback, because it needs the
        // note and errata that this routine puts in the first regions.
        m_impressao->preencheCabecalho([this] {
            // The second note and errata regions show what the first ones show.
            for (const auto& [primeira, segunda] :
                 {std::pair{ImpressaoAnexo::kRegiaoNota, QStringLiteral("ppRegionNota2")},
                  {ImpressaoAnexo::kRegiaoErrata, QStringLiteral("ppRegionErrata2")}}) {
                ReportBand* de = m_relatorio.band(primeira);
                ReportBand* para = m_relatorio.band(segunda);
                if (!de || !para)
                    continue;
                // Visibility is copied in both directions, so a region shown in an earlier
                // printing is hidden again when its source is. Its text becomes empty if the
                // source has no TEXTO element.
                para->visible = de->visible;
                if (ReportElement* texto = para->element(QStringLiteral("TEXTO")))
                    texto->text =
                        de->element(QStringLiteral("TEXTO")) ? de->element(QStringLiteral("TEXTO"))->text : QString();
            }
            for (ReportSection& s : m_relatorio.sections) {
                for (ReportHead& h : s.heads)
                    if (h.name.startsWith(QLatin1String("ppLabel21")))
                        ppLabel21Print(h);
                // Percentages keep their decimals whatever the unit of the amounts.
                for (const char* perc : {"PERC1", "PERC2"})
                    if (ReportColumn* c = s.column(QLatin1String(perc)))
                        c->decimals = 2;
            }
        });
        definePassou(true);
    };
    // This report has no repeated note regions and no month labels, so its header needs no
    // callback.
    m_relJuvyk.beforePrint = [this](Report&) {
        m_impressaoJuvyk->preencheCabecalho();
        definePassou(true);
    };
}

// Writes the months covered by an "up to the bimester" column. Bimester 3 takes entry 2 x 3 - 1 =
// 5 of the month names, counted from 0, cuts it to three letters and puts the whole label in
// capitals.
void RreoAnexo1::ppLabel21Print(ReportHead& label) const
{
    label.text =
        (QStringLiteral("Jan a ") + ImpressaoAnexo::kMesesExtenso.value(2 * m_bimestre.toInt() - 1).left(3)).toUpper();
}

// Sets up the header before each printing. The court's report passes a null value in place of the
// bimester, though the period text is still worked out from it.
void RreoAnexo1::preparaCabecalho(ImpressaoAnexo& impressao, bool juvyk)
{
    impressao.cabecalhoDoModulo(*this, QStringLiteral("I"), juvyk ? QVariant() : QVariant(m_bimestre));
    ImpressaoAnexo::Cabecalho& c = impressao.m_cabecalho;
    c.periodo = ImpressaoAnexo::periodoDoBimestre(m_bimestre.toInt(), ano(), m_bimestreReferencia);
    c.formataValores = true;
    // The national statement keeps its signers' places: the fourth takes the fifth's when the fifth
    // does not sign.
    c.quartoNoLugarDoQuinto = !juvyk;
}

// Prints what the table holds for the bimester and layout, with no calculation. The report is
// chosen by year, layout and state rather than through the catalogue.
void RreoAnexo1::imprimir()
{
    const QString layout = layoutStn().isEmpty() ? QStringLiteral("S") : layoutStn();
    // The result is dereferenced at once, so kRelatorioDoTribunal has to keep an entry for each
    // layout that can be printed.
    const bool juvyk = *edicaoDe(VarianteAnexo::de(ano(), layout, uf()), kRelatorioDoTribunal);
    ImpressaoAnexo& impressao = juvyk ? *m_impressaoJuvyk : *m_impressao;
    preparaCabecalho(impressao, juvyk);
    const QString sql = QStringLiteral("SELECT * FROM ANEXO_RREO_01 WHERE TIPO_RELATORIO = ? AND BIMESTRE = ? AND "
                                       "LAYOUT_STN = ?");
    // The SELECT has no ORDER BY; the order of the rows comes from these four level fields.
    const QStringList ordem{QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_2"), QStringLiteral("NIVEL_3"),
                            QStringLiteral("NIVEL_4")};
    // The first text of each reader must match a section name given in montaRelatorios(), and the
    // values follow the order of the question marks: section, bimester, layout.
    QVector<ImpressaoAnexo::Leitor> leitores{{QStringLiteral("despesa"), sql, {kDespesa, m_bimestre, layout}, ordem},
                                             {QStringLiteral("receita"), sql, {kReceita, m_bimestre, layout}, ordem}};
    // The court's report has no intra-budget sections to receive these rows.
    if (!juvyk) {
        leitores.append({QStringLiteral("receitaIntra"), sql, {kReceitaIntra, m_bimestre, layout}, ordem});
        leitores.append({QStringLiteral("despesaIntra"), sql, {kDespesaIntra, m_bimestre, layout}, ordem});
    }
    impressao.imprime(leitores);
}
