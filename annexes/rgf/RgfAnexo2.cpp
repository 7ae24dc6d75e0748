/*
 * Computes the consolidated debt statement of one period, one column for the previous balance and
 * three for the periods. Preparation validates the period, obtains the revenue or a refusal, and
 * installs the year's catalogue, which decides the lines, sums and limits used afterwards. The
 * calculation then seeds the accounts, inserts the lines, fills the debt from the ledger, sums it,
 * and sets it against the revenue before doing the other values. Later steps read back lines
 * written by earlier ones, so their order matters.
 */
#include "annexes/rgf/RgfAnexo2.h"

#include "annexes/engine/BaseAnterior.h"
#include "annexes/engine/ParametrosStn.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/BuscaRcl.h"
#include "platform/ClientDataSet.h"
#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/TransactionGuard.h"

namespace {

const QString kNomeAnexo = QStringLiteral("ANEXO II - RGF");
const QString kSaldoAnterior = QStringLiteral("SALDO_ANTERIOR");

QString quad(int i)
{
    return QStringLiteral("QUAD_%1").arg(i);
}

// The value columns in the order the insufficiency reads them.
const QStringList kOrdemInsuficiencia{QStringLiteral("QUAD_1"), QStringLiteral("QUAD_2"), QStringLiteral("QUAD_3"),
                                      QStringLiteral("SALDO_ANTERIOR")};

} // namespace

RgfAnexo2::RgfAnexo2(const PedidoAnexo& pedido, const Periodo& periodo)
    : AnexoRgfPeriodo(pedido, QStringLiteral("ANEXO_RGF_02"),
                      {QStringLiteral("SALDO_ANTERIOR"), QStringLiteral("QUAD_1"), QStringLiteral("QUAD_2"),
                       QStringLiteral("QUAD_3")},
                      periodo)
{
    setObjectName(QStringLiteral("DM_RGF_ANEXO2"));
    montaRelatorio();
}

RgfAnexo2::~RgfAnexo2() = default;

ContextoRgf2 RgfAnexo2::contextoRgf2() const
{
    // Built before the period is checked, so quadrimestre is 0 here when the text is not a number.
    ContextoRgf2 c;
    c.catalogo = contextoCatalogo();
    c.quadrimestre = m_quadrimestre.toInt();
    c.semestral = seisMeses();
    return c;
}

const MontaAnexoRgf2& RgfAnexo2::catalogoRgf2() const
{
    // The cast holds because preparar() installs a MontaAnexoRgf2; nothing may call this before a
    // preparation that succeeded.
    return static_cast<const MontaAnexoRgf2&>(catalogo());
}

// --- preparation -----------------------------------------------------------------------------

bool RgfAnexo2::sondaAnoAnterior()
{
    // Probed on the module's own connection to it; the shared connection is never reopened.
    SqlConnection* anterior = m_conexaoAnt;
    return BaseAnterior::responde([anterior]() -> FbDatabase* { return anterior ? &anterior->database() : nullptr; });
}

QString RgfAnexo2::preparar()
{
    const ContextoRgf2 contexto = contextoRgf2();
    if (!MontaAnexoRgf2(contexto).disponivel())
        return textoIndisponivel(kNomeAnexo);
    const QStringList periodos = seisMeses()
                                     ? QStringList{QStringLiteral("1"), QStringLiteral("2")}
                                     : QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    // The period is compared as text against the list of its kind, so "3" is accepted for "N" but
    // refused for "S", and "03" is refused for both.
    if ((m_semestral != QLatin1String("S") && m_semestral != QLatin1String("N")) || !periodos.contains(m_quadrimestre))
        return QStringLiteral("Período inválido para o ANEXO II - RGF: %1 %2 (use de 1 a %3).")
            .arg(m_quadrimestre, seisMeses() ? QStringLiteral("semestre") : QStringLiteral("quadrimestre"))
            .arg(periodos.size());
    if (const QString recusa = recusaDaRcl(kNomeAnexo); !recusa.isEmpty())
        return recusa;

    const bool ultimo = m_quadrimestre == periodos.last();
    // In the last period the previous exercise is not probed at all, so temAnoAnterior() is then
    // false even if that database could be reached.
    m_temAnoAnterior = !ultimo && sondaAnoAnterior();
    m_codigoLinha = BuscaRcl::linhaAnexo2(ano(), layoutStn(), uf());
    defineCatalogo(std::make_unique<MontaAnexoRgf2>(contexto));
    return {};
}

// --- seeding of the items' accounts ----------------------------------------------------------

namespace {

// The national layouts whose items read their accounts from STN_SQL, seeded once per exercise.
const Edicao<bool> kStnSqlRgf2[] = {
    {2021, kSemFim, layouts::kNacional, true},
};

} // namespace

int RgfAnexo2::carregaStnSql()
{
    // No edition for the year and layout gives a null pointer, and the seeding ends before a
    // transaction is opened.
    const bool* stnSql = edicaoDe(varianteAnexo(), kStnSqlRgf2);
    if (!stnSql || !*stnSql)
        return 0;
    const QString exercicio = QString::number(ano());
    TransactionGuard tr(conexao());
    {
        // One row for the exercise is enough to skip the seeding, which keeps a second run from
        // duplicating accounts. Adding an item to the catalogue therefore doesn't reach exercises
        // already seeded.
        SqlQuery ja(tr, QStringLiteral("SELECT FIRST 1 1 FROM STN_SQL WHERE EXERCICIO = ? AND ANEXO = ?"),
                    {exercicio, MontaAnexoRgf2::kAnexoStn});
        if (ja.next())
            return 0;
    }
    int id = 0;
    {
        // New IDs continue after the highest one of the whole table, not of this annex: with 40 as
        // the maximum the first row gets 41, and with an empty table COALESCE gives 0 and the
        // first row gets 1.
        SqlQuery q(tr, QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM STN_SQL"));
        if (q.next())
            id = q.value(0).toInt();
    }
    FbStatement insere(tr, QStringLiteral("INSERT INTO STN_SQL (ID, ANEXO, EXERCICIO, ITEM, BALCO, TIPO) VALUES "
                                          "(?, ?, ?, ?, ?, 'S')"));
    int gravadas = 0;
    for (const QString& codigo : MontaAnexoRgf2::getStnCodigo(ano())) {
        const BoundSql filtro = MontaAnexoRgf2::getStnFiltro(ano(), codigo);
        // An item without a filter has no accounts to map; going on would leave a WHERE with no
        // condition and fail the statement.
        if (filtro.sql.isEmpty())
            continue;
        SqlQuery contas(tr,
                        QStringLiteral("select BALCO, TITCO, TIPO from CONPLA_JUV where ") + filtro.sql +
                            QStringLiteral(" order by 2, 3"),
                        filtro.values);
        while (contas.next()) {
            insere.execute({++id, MontaAnexoRgf2::kAnexoStn, exercicio, codigo.toInt(), contas.value(0)});
            ++gravadas;
        }
    }
    // Committed once after all items, because a partly seeded exercise would be taken as complete
    // by the check above.
    tr.commit();
    return gravadas;
}

// --- fill ------------------------------------------------------------------------------------

void RgfAnexo2::calcular()
{
    // First, so that the run's reading snapshot sees the items' accounts.
    carregaStnSql();

    insereLinhas(catalogo().linhas());
    preparaRegras();
    // The debt section has to be read and summed before buscaRcl(), whose percentages divide its
    // totals by the revenue.
    calculaLinhasSql(MontaAnexoRgf2::kDivida);
    aplicaSomasDaSecao(MontaAnexoRgf2::kDivida);
    buscaRcl();
    calculaLinhasSql(MontaAnexoRgf2::kOutros);
    aplicaSomasDaSecao(MontaAnexoRgf2::kOutros);
}

void RgfAnexo2::calculaLinha(int codigo, const QString& secao)
{
    Q_UNUSED(secao);
    // A "SQL" line of no accounts in the year (SP's court layout) keeps its row as inserted.
    if (!catalogo().regraDoTipo(codigo, 0))
        return;
    const RegistroConsulta r = leLinha(codigo);
    ClientDataSet& cds = linhas();
    cds.field(kSaldoAnterior).setFloat(valorLido(r.valor(QStringLiteral("SALDO_ANT"))));
    for (int i = 1; i <= 3; ++i)
        cds.field(quad(i)).setFloat(valorLido(r.valor(QStringLiteral("SALDO_QUADRIMESTRE_%1").arg(i))));
}

void RgfAnexo2::aplicaSomasDaSecao(const QString& secao)
{
    // The insufficiency step runs between two sums, at the position the catalogue gives. The loop
    // goes one past the last sum so that the step can also come at the end: with three sums,
    // depoisDe 0 runs it before the first and 3 after the third.
    const QVector<SomaAnexo> somas = catalogo().somas(secao);
    const MontaAnexoRgf2::Insuficiencia passo = catalogoRgf2().insuficiencia();
    for (int i = 0; i <= somas.size(); ++i) {
        if (passo.secao == secao && passo.depoisDe == i)
            insuficiencia(passo);
        if (i < somas.size())
            fazSoma(somas.at(i).alvo, somas.at(i).lista, somas.at(i).tipoRelatorio);
    }
}

// A negative cash availability (or deduction) is no deduction: the column becomes 0 and its
// magnitude is shown as the financial insufficiency, where the year has that line.
void RgfAnexo2::insuficiencia(const MontaAnexoRgf2::Insuficiencia& passo)
{
    // All four columns are read before any is written, so the decisions rest on the values as they
    // stood on entry. A column of -150.50 puts 150.50 on the alvo line and 0 on the origem line;
    // without an alvo line the negative is only zeroed. Sums that use either line must come after
    // this step.
    QVector<double> valores;
    for (const QString& coluna : kOrdemInsuficiencia)
        valores << valorLinha(passo.origem, coluna);
    for (int i = 0; i < kOrdemInsuficiencia.size(); ++i) {
        if (valores.at(i) >= 0)
            continue;
        if (passo.alvo)
            atribuiLinha(passo.alvo, {{kOrdemInsuficiencia.at(i), Money::round(-valores.at(i), 2)}});
        atribuiLinha(passo.origem, {{kOrdemInsuficiencia.at(i), 0.0}});
    }
}

void RgfAnexo2::buscaRcl()
{
    // The class name is needed because this method hides the inherited one of the same name.
    const BuscaRcl::Valores valores = AnexoRgfPeriodo::buscaRcl(
        BuscaRcl::anexo2(ano(), layoutStn(), uf(), m_quadrimestre.toInt(), seisMeses(), m_temAnoAnterior));
    // SALDO_ANTERIOR, QUAD_1 .. QUAD_3; the periods after the run's stay 0.
    QVector<double> rcl{valores.dezembroAnterior.rcl, 0, 0, 0};
    QVector<double> deducao{valores.dezembroAnterior.deducao, 0, 0, 0};
    // Index 0 belongs to the previous December, so the first period read goes to index 1, matching
    // QUAD_1. Entries beyond the third have no column and are dropped.
    for (int i = 0; i < valores.meses.size() && i < 3; ++i) {
        rcl[i + 1] = valores.meses.at(i).rcl;
        deducao[i + 1] = valores.meses.at(i).deducao;
    }
    calculaLimites(rcl, deducao);
    if (valores.semDezembroAnterior) {
        // Without the previous December's revenue its column has no revenue, share or limit: they are
        // kept empty, not 0.
        const MontaAnexoRgf2::LinhasLimites l = catalogoRgf2().linhasLimites();
        // Done after calculaLimites(), which writes numbers into this column too and would undo
        // the clearing. A line code of 0 means the year's layout lacks that line.
        for (int linha : {l.rcl, l.deducao, l.ajustada, l.dc, l.dcl, l.limite, l.alerta})
            if (linha)
                limpaLinha(linha, {kSaldoAnterior});
    }
}

// The revenue lines and, from the lines already divided, the shares of the debt and the limits.
void RgfAnexo2::calculaLimites(const QVector<double>& rcl, const QVector<double>& deducao)
{
    const MontaAnexoRgf2::LinhasLimites l = catalogoRgf2().linhasLimites();
    // The two vectors are matched to the columns by index only, so the column order given in the
    // constructor must stay as it is.
    const QStringList colunas = colunasValores(); // SALDO_ANTERIOR, QUAD_1, QUAD_2, QUAD_3
    const auto r2 = [](double v) { return Money::round(v, 2); };
    const auto percentual = [&](int linha, int base, const QString& coluna) {
        // A base of zero or less gives a share of 0, which avoids the division. A debt of 600 over
        // a base of 1000 gives 60.
        const double b = valorLinha(base, coluna);
        return b <= 0 ? 0.0 : r2(valorLinha(linha, coluna) / b * 100);
    };
    for (int c = 0; c < colunas.size(); ++c) {
        const QString& coluna = colunas.at(c);
        atribuiLinha(l.rcl, {{coluna, valorLido(rcl.at(c))}});
        // Where the layout has a deduction line, shares and limits rest on the adjusted revenue
        // instead of the full one. Revenue 1000 less deduction 100 makes the base 900, so the
        // limit is 1080 (120%) and the alert 972 (108%). The base lines are written first because
        // the percentages read them back through valorLinha().
        int base = l.rcl;
        if (l.deducao) {
            atribuiLinha(l.deducao, {{coluna, valorLido(deducao.at(c))}});
            atribuiLinha(l.ajustada, {{coluna, valorLido(rcl.at(c) - deducao.at(c))}});
            base = l.ajustada;
        }
        atribuiLinha(l.dc, {{coluna, percentual(l.linhaDc, base, coluna)}});
        atribuiLinha(l.dcl, {{coluna, percentual(l.linhaDcl, base, coluna)}});
        const double valorBase = valorLinha(base, coluna);
        atribuiLinha(l.limite, {{coluna, r2(valorBase * 120 / 100)}});
        if (l.alerta)
            atribuiLinha(l.alerta, {{coluna, r2(valorBase * 108 / 100)}});
    }
}
