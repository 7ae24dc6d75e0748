/*
 * Answers the annex's queries from memory instead of running one statement per line. linha picks
 * the row builder for the query's form; the builder first calls its loader, which reads the sheets
 * once and remembers it did, then walks the loaded list and adds up the entries whose code fits a
 * compiled pattern and whose registro meets the condition. Movements are fetched sheet by sheet,
 * only for sheets a query takes, and kept for later queries; ledger balances are fetched by
 * account prefix and kept likewise. Amounts are whole cents until the result map is built, except
 * for the expense breakdown, which is summed in floating point.
 */
#include "annexes/rreo/LeituraAnexo4.h"

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/CondicaoSql.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/Money.h"

#include <algorithm>
#include <cmath>

namespace {

// --- the pattern language ----------------------------------------------------------------------

bool like(QStringView valor, QStringView mascara)
{
    return CondicaoSql::like(valor, mascara);
}

// The result is a view and owns no characters, so callers compare it within the same expression or
// copy it with toString(); storing it from a temporary string would leave it dangling.
QStringView semBrancos(const QString& s)
{
    return CondicaoSql::semBrancos(s);
}

// One part of an alternative: "p" (LIKE 'p%'), "=v" (= 'v'), either negated with '!'.
struct Parte
{
    // Flips the outcome of the comparison, whether prefix or equality.
    bool nega = false;
    bool igual = false;
    QString texto;

    // Equality ignores the blanks semBrancos strips from both sides, while the prefix form
    // compares the value as it comes. With texto "17" a value "1712" fits the prefix form but not
    // the equality form; nega then inverts either answer.
    bool casa(const QString& valor) const
    {
        const bool sim =
            igual ? semBrancos(valor) == semBrancos(texto) : like(valor, QString(texto + QLatin1Char('%')));
        return sim != nega;
    }
};

using Alternativa = QVector<Parte>;

// A pattern as MontaAnexo4 writes it into a condition: "(alternatives ORed) AND NOT exclusion ...".
struct Padrao
{
    // A value passes when sim is empty or one of its alternatives fits, and no alternative of nao
    // fits.
    QVector<Alternativa> sim;
    QVector<Alternativa> nao;

    // The '!' is looked for before the '=', so a negated equality has to be written "!=v": that
    // gives nega, igual and the text "v". In the order "=!v" the '!' would become part of the
    // compared text.
    static Parte parte(const QString& p)
    {
        Parte r;
        QString t = p;
        if (t.startsWith(QLatin1Char('!'))) {
            r.nega = true;
            t = t.mid(1);
        }
        if (t.startsWith(QLatin1Char('='))) {
            r.igual = true;
            t = t.mid(1);
        }
        r.texto = t;
        return r;
    }

    // Parts joined by '&' must all hold: "1&!17" takes codes that start with 1 but not with 17.
    static Alternativa alternativa(const QString& texto)
    {
        Alternativa a;
        for (const QString& p : texto.split(QLatin1Char('&')))
            a << parte(p);
        return a;
    }

    // "[1,7]218.01.1": the item after each of the two digits.
    static QStringList expande(const QString& item)
    {
        // Only this exact shape, two single digits in brackets at the very start, is expanded:
        // "[1,7]218" gives "1218" and "7218". Anything else comes back unchanged as a single item.
        if (item.size() >= 5 && item.at(0) == QLatin1Char('[') && item.at(2) == QLatin1Char(',') &&
            item.at(4) == QLatin1Char(']') && item.at(1).isDigit() && item.at(3).isDigit())
            return {item.at(1) + item.mid(5), item.at(3) + item.mid(5)};
        return {item};
    }

    // An item's first '!' makes the whole item an exclusion and is removed before the bracket is
    // expanded, so "![1,7]2" excludes both 12 and 72. A '!' after an '&' stays with its part. In
    // "1;!17&!1712" the code 1711 is excluded, while 1712 fails the exclusion's second part and so
    // still passes.
    explicit Padrao(const QString& padrao)
    {
        for (const QString& item : padrao.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const bool exclui = item.startsWith(QLatin1Char('!'));
            for (const QString& e : expande(exclui ? item.mid(1) : item))
                (exclui ? nao : sim) << alternativa(e);
        }
    }

    static bool todas(const Alternativa& a, const QString& valor)
    {
        return std::all_of(a.cbegin(), a.cend(), [&](const Parte& p) { return p.casa(valor); });
    }

    // A null value makes every comparison unknown: only a pattern without items lets it through.
    bool casa(const QVariant& valor) const
    {
        if (valor.isNull() || !valor.isValid())
            return sim.isEmpty() && nao.isEmpty();
        const QString v = valor.toString();
        // Without positive items every non-null value gets as far as the exclusions.
        if (!sim.isEmpty() && std::none_of(sim.cbegin(), sim.cend(), [&](const Alternativa& a) { return todas(a, v); }))
            return false;
        return std::none_of(nao.cbegin(), nao.cend(), [&](const Alternativa& a) { return todas(a, v); });
    }

    // The leading characters every value the pattern takes starts with, one per alternative ("" when
    // an alternative, or the pattern, takes values of any start).
    QStringList prefixos() const
    {
        // Exclusions are not consulted here or below: they only narrow what is taken, so the
        // prefixes may cover more accounts than the pattern does. The caller must still test each
        // account with casa.
        if (sim.isEmpty())
            return {QString()};
        QStringList r;
        for (const Alternativa& a : sim) {
            QString p;
            // The first part that is not negated is enough, since the others can only narrow the
            // alternative. An alternative made of negated parts alone leaves the prefix empty.
            for (const Parte& parte : a) {
                if (parte.nega)
                    continue;
                // In a prefix part '_' stands for any character, so the literal start ends there:
                // "1_3" gives "1". In an equality part it is an ordinary character and the whole
                // text is kept.
                const qsizetype coringa = parte.texto.indexOf(QLatin1Char('_'));
                p = parte.igual ? semBrancos(parte.texto).toString()
                                : (coringa < 0 ? parte.texto : parte.texto.left(coringa));
                break;
            }
            r << p;
        }
        return r;
    }
};

// Parses each pattern text once per thread. Entries are never removed and each pattern lives in
// its own heap block, so a returned reference stays good when a later call grows the table;
// receita and despesa hold two of them at a time.
const Padrao& compilado(const QString& texto)
{
    static thread_local QHash<QString, std::shared_ptr<Padrao>> cache;
    auto it = cache.find(texto);
    if (it == cache.end())
        it = cache.insert(texto, std::make_shared<Padrao>(texto));
    return **it;
}

// --- amounts -------------------------------------------------------------------------------------

double emDouble(qint64 c)
{
    return Decimal(c, 2).toDouble();
}

// A null equals no text, so a sheet whose EXTRA is null does not count as budgetary.
bool texto(const QVariant& v, const char* valor)
{
    return !v.isNull() && v.isValid() && semBrancos(v.toString()) == QLatin1String(valor);
}

} // namespace

// Nothing is read here. The date is the upper limit of the dated queries, and what they return is
// kept without it, so one object serves a single date.
LeituraAnexo4::LeituraAnexo4(FbTransaction& transacao, const QDate& data) : m_transacao(transacao), m_data(data) {}

// Defaulted here, where FbStatement is a complete type, as destroying the statements held by
// unique_ptr requires.
LeituraAnexo4::~LeituraAnexo4() = default;

bool LeituraAnexo4::casa(const QString& padrao, const QVariant& valor)
{
    return compilado(padrao).casa(valor);
}

// Prepares the statement on first use and hands back the same one afterwards. The text is ignored
// once st is filled, so a given member must be passed the same SQL each time. Callers close the
// cursor after their fetch loop, before the statement is executed for another sheet or prefix.
FbStatement& LeituraAnexo4::comando(std::unique_ptr<FbStatement>& st, const char* sql)
{
    if (!st)
        st = std::make_unique<FbStatement>(m_transacao, QString::fromLatin1(sql));
    return *st;
}

// The total takes every row, while the map takes only rows that name a deducted sheet. Rows of
// 1000 without one and -200 for sheet 57 give a total of 800 and -200 under 57.
void LeituraAnexo4::PorDeduzida::soma(const QVariant& deduzida, qint64 valor)
{
    total += valor;
    if (!AnnexModule::nulo(deduzida))
        porDeduzida[deduzida.toInt()] += valor;
}

// The parts of the condition are ANDed, and one left at zero or empty is not tested. Where a part
// is set, a null column fails it, as a comparison with null would in SQL.
bool LeituraAnexo4::satisfaz(const CondicaoAnexo4& c, const Registro& r)
{
    if (c.tipoEmpresa != 0 && (AnnexModule::nulo(r.tipo) || r.tipo.toInt() != c.tipoEmpresa))
        return false;
    if (!c.planoPrev.isEmpty() && (AnnexModule::nulo(r.plano) || semBrancos(r.plano.toString()) != c.planoPrev))
        return false;
    if (!c.subfuncao.isEmpty() && (AnnexModule::nulo(r.subfuncao) || semBrancos(r.subfuncao.toString()) != c.subfuncao))
        return false;
    // This return has to come before the null test: a sheet without a source is refused only when
    // the condition says something about sources.
    if (c.fontes.isEmpty() && !c.semFundos)
        return true;
    if (AnnexModule::nulo(r.fonte))
        return false;
    const QString fonte = r.fonte.toString();
    // The masks are ANDed: a source has to fit every one of them, not just one.
    for (const QString& m : c.fontes)
        if (!like(fonte, m))
            return false;
    // The '_' stands for the single character before the dot, so "1.800.0000" and "2.800.0000" are
    // both left out.
    if (c.semFundos)
        for (const char* m : {"_.800%", "_.801%", "_.802%", "_.803%"})
            if (like(fonte, QString::fromLatin1(m)))
                return false;
    return true;
}

// --- reading ---------------------------------------------------------------------------------------

void LeituraAnexo4::carregaEmpresas()
{
    if (m_empresasLidas)
        return;
    FbStatement q(m_transacao, QStringLiteral("SELECT EMPRESA, TIPO, TIPO_PLANO_PREV FROM TABEMPRESA"));
    q.execute();
    while (q.fetch())
        m_empresas.insert(q.value(0).toInt(), {q.value(1), q.value(2)});
    m_empresasLidas = true;
}

// An entity that is not loaded would give empty values here, so the loaders check m_empresas
// first. Revenue sheets and ledger balances pass no subfunction, hence a condition that sets one
// takes none of them.
LeituraAnexo4::Registro LeituraAnexo4::registroDaEmpresa(const QVariant& empresa, const QVariant& fonte,
                                                         const QVariant& subfuncao) const
{
    const QPair<QVariant, QVariant> e = m_empresas.value(empresa.toInt());
    return {fonte, e.first, e.second, subfuncao};
}

void LeituraAnexo4::carregaReceitas()
{
    if (m_receitasLidas)
        return;
    // The entities must be in memory before the first sheet is read, because the loop drops sheets
    // by looking them up.
    carregaEmpresas();
    {
        // The statements join the entity: a sheet of an entity that is not there takes part in none.
        FbStatement q(
            m_transacao,
            QStringLiteral("SELECT FICHA, CODRE, EXTRA, FONTE_STN, EMPRESA, TOTOR FROM RECDIS ORDER BY FICHA"));
        q.execute();
        while (q.fetch()) {
            if (!m_empresas.contains(q.value(4).toInt()))
                continue;
            FichaReceita f;
            f.ficha = q.value(0).toInt();
            f.codre = q.value(1);
            // Sheets that are not budgetary are kept and marked rather than dropped: receita also
            // looks up the code of a deducted sheet in this list, without asking whether that
            // sheet is budgetary.
            f.orcamentaria = texto(q.value(2), "N");
            f.registro = registroDaEmpresa(q.value(4), q.value(3), {});
            f.totor = Money::cents(q.value(5));
            // Taken before the append, so the current size is the position the sheet is about to
            // get.
            m_indiceReceita.insert(f.ficha, m_fichasReceita.size());
            m_fichasReceita << f;
        }
    }
    // Grouping leaves one row per pair of deduction sheet and deducted sheet. receita adds the
    // pair's updates and collections once for each row, so a repeated pair would count them twice.
    FbStatement d(m_transacao,
                  QStringLiteral("SELECT A.FICHA, B.FICHA, SUM(B.VALOR) FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON "
                                 "B.CODRE_REF = A.CODRE WHERE A.CODRE LIKE '9%' GROUP BY A.FICHA, B.FICHA"));
    d.execute();
    while (d.fetch())
        m_deducoes << Deducao{d.value(0).toInt(), d.value(1).toInt(), Money::cents(d.value(2))};
    // The updates are few: every sheet's at once, of whatever date, as each sheet's line reads them.
    FbStatement a(m_transacao,
                  QStringLiteral("SELECT FICHA, FICHA_DEDUZ, SUM(VALOR) FROM RECALP GROUP BY FICHA, FICHA_DEDUZ"));
    a.execute();
    while (a.fetch())
        if (!a.isNull(0))
            m_alteracoesReceita[a.value(0).toInt()].soma(a.value(1), Money::cents(a.value(2)));
    m_receitasLidas = true;
}

// Needs carregaReceitas to have run: the updates come from the table it fills, and a sheet asked
// for earlier would be stored without them. A sheet costs one query the first time and none later.
// Callers finish with the reference before asking for another sheet, since that call may insert
// into the same container.
const LeituraAnexo4::MovimentoReceita& LeituraAnexo4::movimentoReceita(int ficha)
{
    auto it = m_movimentosReceita.find(ficha);
    if (it != m_movimentosReceita.end())
        return *it;
    MovimentoReceita m;
    m.alteracao = m_alteracoesReceita.value(ficha);
    // The date is kept off the index: the sheet's own rows are few, the year's are all of them.
    FbStatement& arrecadacao = comando(m_arrecadacao, "SELECT FICHADEDUZ, SUM(VAREC) FROM RECEIT WHERE FICHA = ? AND "
                                                      "DTLAN + 0 <= ? GROUP BY FICHADEDUZ");
    arrecadacao.execute({ficha, m_data});
    while (arrecadacao.fetch())
        m.arrecadacao.soma(arrecadacao.value(0), Money::cents(arrecadacao.value(1)));
    arrecadacao.close();
    return *m_movimentosReceita.insert(ficha, m);
}

void LeituraAnexo4::carregaDespesas()
{
    if (m_despesasLidas)
        return;
    // Needed before the sheets for the same lookup as in carregaReceitas.
    carregaEmpresas();
    FbStatement q(m_transacao, QStringLiteral("SELECT FICHA, CATEC, CATEC_STN, EXTRA, FONTE_STN, SUBFUNCAO, EMPRESA, "
                                              "DOTAC FROM DESDIS ORDER BY FICHA"));
    q.execute();
    while (q.fetch()) {
        if (!m_empresas.contains(q.value(6).toInt()))
            continue;
        FichaDespesa f;
        f.ficha = q.value(0).toInt();
        f.catec = q.value(1);
        f.catecStn = q.value(2);
        f.orcamentaria = texto(q.value(3), "N");
        f.registro = registroDaEmpresa(q.value(6), q.value(4), q.value(5));
        f.dotac = Money::cents(q.value(7));
        m_fichasDespesa << f;
    }
    // The appropriation changes are few: every sheet's up to the day at once.
    FbStatement a(m_transacao,
                  QStringLiteral("SELECT FICHA, SUM(VALOR) FROM DESALD WHERE DTLAN + 0 <= ? GROUP BY FICHA"));
    a.execute({m_data});
    while (a.fetch())
        if (!a.isNull(0))
            m_alteracoesDespesa[a.value(0).toInt()] += Money::cents(a.value(1));
    m_despesasLidas = true;
}

// Gathers three queries, on commitments, liquidations and payments, into one list with an entry
// per pair of CATEC and CATEC_STN. It relies on carregaDespesas having filled the appropriation
// changes, and its result is kept under the sheet's number even when the sheet has no movement.
const LeituraAnexo4::MovimentoDespesa& LeituraAnexo4::movimentoDespesa(int ficha)
{
    auto it = m_movimentosDespesa.find(ficha);
    if (it != m_movimentosDespesa.end())
        return *it;
    MovimentoDespesa m;
    m.alteracao = m_alteracoesDespesa.value(ficha);
    // Finds the entry of a classification or appends an empty one. Null is compared apart from the
    // text because a null and an empty string both turn into "", and despesa replaces only a null
    // CATEC_STN by CATEC. The reference is good until the next append, so it is used at once.
    const auto execucao = [&m](const QVariant& catec, const QVariant& catecStn) -> Execucao& {
        for (Execucao& e : m.execucao)
            if (e.catec.isNull() == catec.isNull() && e.catecStn.isNull() == catecStn.isNull() &&
                e.catec.toString() == catec.toString() && e.catecStn.toString() == catecStn.toString())
                return e;
        m.execucao << Execucao{catec, catecStn};
        return m.execucao.last();
    };
    FbStatement& empenhos = comando(m_empenhos, "SELECT CATEC, CATEC_STN, COUNT(*), SUM(VADEM) FROM DESPES WHERE "
                                                "FICHA = ? AND DATAE + 0 <= ? GROUP BY CATEC, CATEC_STN");
    empenhos.execute({ficha, m_data});
    while (empenhos.fetch()) {
        Execucao& e = execucao(empenhos.value(0), empenhos.value(1));
        // The number of commitments is kept beside their amount because despesa asks whether any
        // exist, which a sum of zero could not tell.
        e.empenhos += empenhos.value(2).toLongLong();
        e.empenhado += Money::cents(empenhos.value(3));
    }
    empenhos.close();
    // The classification is that of the commitment, but the date tested is the liquidation's own.
    // An entry can therefore arise here with no commitment counted up to the day.
    FbStatement& liquidacoes = comando(
        m_liquidacoes, "SELECT B.CATEC, B.CATEC_STN, SUM(V.VADEM) FROM DESPES B INNER JOIN VIEWLIQ V ON "
                       "V.PKEMP = B.PKEMP WHERE B.FICHA = ? AND V.DATAE + 0 <= ? GROUP BY B.CATEC, B.CATEC_STN");
    liquidacoes.execute({ficha, m_data});
    while (liquidacoes.fetch())
        execucao(liquidacoes.value(0), liquidacoes.value(1)).liquidado += Money::cents(liquidacoes.value(2));
    liquidacoes.close();
    // Payments follow the same scheme, with the classification from the commitment and the date
    // from the payment.
    FbStatement& pagamentos =
        comando(m_pagamentos, "SELECT B.CATEC, B.CATEC_STN, SUM(V.VALOR) FROM DESPES B INNER JOIN RATEIO_PAGAMENTO V "
                              "ON V.PKEMP = B.PKEMP WHERE B.FICHA = ? AND V.DTLAN + 0 <= ? GROUP BY B.CATEC, "
                              "B.CATEC_STN");
    pagamentos.execute({ficha, m_data});
    while (pagamentos.fetch())
        execucao(pagamentos.value(0), pagamentos.value(1)).pago += Money::cents(pagamentos.value(2));
    pagamentos.close();
    return *m_movimentosDespesa.insert(ficha, m);
}

// The amounts stay as variants, not numbers, because despesa treats a null differently from a
// zero.
void LeituraAnexo4::carregaAuxiliar()
{
    if (m_auxiliarLido)
        return;
    FbStatement q(m_transacao, QStringLiteral("SELECT CATEC, CATEC_DESDOBRO, TIPO_PLANO, DOT_INICIAL, DOT_ALTER_1, "
                                              "DOT_ALTER_2, DOT_ALTER_3, DOT_ALTER_4, DOT_ALTER_5, DOT_ALTER_6 FROM "
                                              "ANEXO_RREO_04_AUXILIAR"));
    q.execute();
    while (q.fetch()) {
        LinhaAuxiliar l;
        l.catec = q.value(0);
        l.desdobro = q.value(1);
        // Stripped once here so that despesa can compare the plan directly; a null plan becomes an
        // empty text.
        l.plano = semBrancos(q.value(2).toString()).toString();
        l.dotacao = q.value(3);
        // Position 0 holds DOT_ALTER_1, from column 4, and position 5 holds DOT_ALTER_6, from
        // column 9. Queries number the changes from 1, hence the b - 1 in despesa.
        for (int i = 0; i < 6; ++i)
            l.alteracoes[i] = q.value(4 + i);
        m_auxiliar << l;
    }
    m_auxiliarLido = true;
}

// Adds to m_razao the balances the pattern may need and does not have yet. The list grows over the
// calls and holds an account's balances from one reading only.
void LeituraAnexo4::carregaRazao(const QString& padrao)
{
    carregaEmpresas();
    FbStatement* saldos = nullptr;
    for (const QString& prefixo : compilado(padrao).prefixos()) {
        // A prefix is covered when one already read begins it: after "1.1" there is nothing left
        // to fetch for "1.1.4". An empty prefix reads the whole ledger and covers everything after
        // it.
        const auto lido = [&prefixo](const QString& p) { return prefixo.startsWith(p); };
        if (std::any_of(m_prefixosRazao.cbegin(), m_prefixosRazao.cend(), lido))
            continue;
        if (!saldos)
            saldos =
                &comando(m_saldos, "SELECT BALCO, FONTE_STN, UG, IIF(IE <= 32, 1, 0), SUM(DEBIT - CREDI) FROM "
                                   "CONDIA_JUV WHERE BALCO STARTING WITH ? AND DATAE + 0 <= ? GROUP BY 1, 2, 3, 4");
        saldos->execute({prefixo, m_data});
        while (saldos->fetch()) {
            // The opposite order needs this test on each account: with "1.1.4" read first, a later
            // "1.1" fetches those accounts again, and adding them would double their balances.
            const QString balco = saldos->value(0).toString();
            // Accounts of a shorter prefix read before are there already, complete.
            if (std::any_of(m_prefixosRazao.cbegin(), m_prefixosRazao.cend(),
                            [&balco](const QString& p) { return balco.startsWith(p); }))
                continue;
            if (!m_empresas.contains(saldos->value(2).toInt()))
                continue;
            // The amount is debits less credits, split by source, entity and whether IE is at most
            // 32. A null IE falls on the 0 side, so razao leaves it out of the credit form.
            m_razao << SaldoRazao{balco, registroDaEmpresa(saldos->value(2), saldos->value(1), {}),
                                  saldos->value(3).toInt() == 1, Money::cents(saldos->value(4))};
        }
        saldos->close();
        // Recorded only after the loop. Recorded earlier, the prefix would match every account it
        // had just fetched and all of them would be skipped.
        m_prefixosRazao << prefixo;
    }
}

// --- the statements' rows ----------------------------------------------------------------------

QVariantMap LeituraAnexo4::linha(const ConsultaAnexo4& c)
{
    using F = ConsultaAnexo4::Forma;
    switch (c.forma) {
    case F::Receita:
        return receita(c);
    case F::AporteReceita:
        return aporteReceita(c);
    case F::Despesa:
        return despesa(c);
    case F::DespesaPorFicha:
        return despesaAnterior(c);
    // Both forms read the same balances; the flag selects the entries and the sign.
    case F::Aporte:
        return razao(c, true);
    case F::Direito:
        return razao(c, false);
    // These forms have no answer in memory and give an empty map, without even the keys of a row
    // of zeros.
    case F::Sql:
    case F::Nenhuma:
        break;
    }
    return {};
}

// The revenue sheets the pattern takes with their updates and collections, and the deductions
// (9-code sheets) of the sheets the deduction pattern takes with theirs.
QVariantMap LeituraAnexo4::receita(const ConsultaAnexo4& c)
{
    carregaReceitas();
    const Padrao& padrao = compilado(c.padrao);
    // Without a deduction pattern of its own, the query takes the deductions of the very codes it
    // sums.
    const Padrao& deduzidas = compilado(c.padraoDeducao.isEmpty() ? c.padrao : c.padraoDeducao);
    qint64 previsto = 0, alteracao = 0, arrecadado = 0;
    for (const FichaReceita& f : m_fichasReceita) {
        if (!f.orcamentaria || !padrao.casa(f.codre) || !satisfaz(c.condicao, f.registro))
            continue;
        // Asked for only after the filters, so that sheets the line does not take cost no query.
        const MovimentoReceita& m = movimentoReceita(f.ficha);
        previsto += f.totor;
        alteracao += m.alteracao.total;
        arrecadado += m.arrecadacao.total;
    }
    // The two sheets of a pair are tested for different things: the deduction sheet must be
    // budgetary and meet the condition, while the pattern is applied to the code of the sheet it
    // reduces. A pair with either sheet not loaded is passed over.
    for (const Deducao& d : m_deducoes) {
        const auto a = m_indiceReceita.constFind(d.ficha);
        const auto deduzida = m_indiceReceita.constFind(d.fichaDeduzida);
        if (a == m_indiceReceita.cend() || deduzida == m_indiceReceita.cend())
            continue;
        const FichaReceita& fa = m_fichasReceita.at(*a);
        if (!fa.orcamentaria || !satisfaz(c.condicao, fa.registro) ||
            !deduzidas.casa(m_fichasReceita.at(*deduzida).codre))
            continue;
        // Only the share booked against this deducted sheet is taken, zero if there is none, since
        // one deduction sheet may reduce several. Amounts are added with their stored sign: a
        // forecast of 1000.00 and a deduction stored as -200.00 give 800.00.
        const MovimentoReceita& m = movimentoReceita(d.ficha);
        previsto += d.valor;
        alteracao += m.alteracao.porDeduzida.value(d.fichaDeduzida);
        arrecadado += m.arrecadacao.porDeduzida.value(d.fichaDeduzida);
    }
    return {{QStringLiteral("VLPREVISTO"), AnnexModule::decimal(previsto)},
            {QStringLiteral("VLATUALIZADO"), AnnexModule::decimal(previsto + alteracao)},
            {QStringLiteral("VLACUMULADO"), AnnexModule::decimal(arrecadado)}};
}

// Sums collections alone, with no pass over the deductions. A sheet's total is used whole,
// including rows that name a deducted sheet.
QVariantMap LeituraAnexo4::aporteReceita(const ConsultaAnexo4& c)
{
    carregaReceitas();
    const Padrao& padrao = compilado(c.padrao);
    qint64 arrecadado = 0;
    for (const FichaReceita& f : m_fichasReceita)
        if (f.orcamentaria && padrao.casa(f.codre) && satisfaz(c.condicao, f.registro))
            arrecadado += movimentoReceita(f.ficha).arrecadacao.total;
    return {{QStringLiteral("ACUMULADA"), AnnexModule::decimal(arrecadado)}};
}

// The execution of the commitments whose classification the execution pattern takes, on the sheets
// with at least one such commitment up to the day; the appropriation and its changes of the sheets
// the budget pattern takes; with the breakdown, its rows the execution pattern takes.
QVariantMap LeituraAnexo4::despesa(const ConsultaAnexo4& c)
{
    carregaDespesas();
    const Padrao& execucao = compilado(c.padrao);
    // For this form padraoDeducao carries the budget pattern. Left empty it takes every
    // classification, null included, and does not fall back on the execution pattern as receita
    // does.
    const Padrao& orcamento = compilado(c.padraoDeducao);
    // With execucaoComCatec a null CATEC_STN is replaced by CATEC; without it the null stays, and
    // a pattern that has any item refuses it.
    const auto classificacao = [&c](const QVariant& propria, const QVariant& catec) {
        return c.execucaoComCatec && (propria.isNull() || !propria.isValid()) ? catec : propria;
    };
    qint64 dotacao = 0, atualizada = 0, empenhado = 0, liquidado = 0, pago = 0;
    double dotacaoReal = 0, atualizadaReal = 0;
    for (const FichaDespesa& f : m_fichasDespesa) {
        if (!f.orcamentaria || !satisfaz(c.condicao, f.registro))
            continue;
        const MovimentoDespesa& m = movimentoDespesa(f.ficha);
        qint64 empenhos = 0, emp = 0, liq = 0, pag = 0;
        for (const Execucao& e : m.execucao) {
            if (!execucao.casa(classificacao(e.catecStn, e.catec)))
                continue;
            empenhos += e.empenhos;
            emp += e.empenhado;
            liq += e.liquidado;
            pag += e.pago;
        }
        // The test is on the count for the whole sheet, not on amounts or on each classification.
        // Commitments of 500.00 and -500.00 add up to zero but count as two, so the sheet's
        // liquidations and payments still enter; with liquidations alone it adds nothing.
        if (empenhos > 0) {
            empenhado += emp;
            liquidado += liq;
            pago += pag;
        }
        // The budget side falls back on CATEC whatever execucaoComCatec says, and a sheet can
        // enter here without any commitment.
        const QVariant propria = f.catecStn.isNull() || !f.catecStn.isValid() ? f.catec : f.catecStn;
        if (orcamento.casa(propria)) {
            dotacao += f.dotac;
            atualizada += f.dotac + m.alteracao;
            // Kept in parallel with the sums in cents; only the branch with the breakdown uses
            // them.
            dotacaoReal += emDouble(f.dotac);
            atualizadaReal += emDouble(f.dotac + m.alteracao);
        }
    }
    QVariantMap r;
    if (c.auxiliar) {
        // The breakdown is typed in floating point: the statement's sums of these two are too.
        carregaAuxiliar();
        double dot = 0, atual = 0;
        for (const LinhaAuxiliar& l : m_auxiliar) {
            if (l.plano != c.planoAuxiliar || !execucao.casa(classificacao(l.desdobro, l.catec)))
                continue;
            // A row without an initial amount is left out of both columns, even if it has changes.
            if (l.dotacao.isNull() || !l.dotacao.isValid())
                continue;
            dot += l.dotacao.toDouble();
            double soma = l.dotacao.toDouble();
            bool completa = true;
            // One null among the changes asked for keeps the row out of the updated amount, as a
            // null makes an SQL sum of columns null, yet its initial amount is already counted.
            // With 100 and changes of 20 and 5 the row adds 125; with 20 and null it adds nothing
            // here and 100 to the initial one.
            for (int b : c.alteracoesAuxiliar) {
                const QVariant& a = l.alteracoes[b - 1];
                completa = completa && !a.isNull() && a.isValid();
                soma += a.toDouble();
            }
            if (completa)
                atual += soma;
        }
        // These two values are doubles here and decimals in the other branch, so their type in the
        // map depends on c.auxiliar.
        r.insert(QStringLiteral("DOT_INICIAL"), dotacaoReal + dot);
        r.insert(QStringLiteral("DOT_ATUAL"), atualizadaReal + atual);
    } else {
        r.insert(QStringLiteral("DOT_INICIAL"), AnnexModule::decimal(dotacao));
        r.insert(QStringLiteral("DOT_ATUAL"), AnnexModule::decimal(atualizada));
    }
    r.insert(QStringLiteral("DEMP_ACUMULADA"), AnnexModule::decimal(empenhado));
    r.insert(QStringLiteral("DLIQ_ACUMULADA"), AnnexModule::decimal(liquidado));
    if (c.pago)
        r.insert(QStringLiteral("DPAG_ACUMULADA"), AnnexModule::decimal(pago));
    // What is committed but not yet liquidated.
    if (c.naoProcessado)
        r.insert(QStringLiteral("NPROCESSADA"), AnnexModule::decimal(empenhado - liquidado));
    return r;
}

// 2019's previous year: every appropriation sheet whose own classification the pattern takes, with
// all its commitments, liquidations and payments up to the day.
QVariantMap LeituraAnexo4::despesaAnterior(const ConsultaAnexo4& c)
{
    carregaDespesas();
    const Padrao& padrao = compilado(c.padrao);
    qint64 dotacao = 0, atualizada = 0, empenhado = 0, liquidado = 0;
    for (const FichaDespesa& f : m_fichasDespesa) {
        // The pattern is applied to CATEC alone; CATEC_STN plays no part in this form.
        if (!f.orcamentaria || !padrao.casa(f.catec) || !satisfaz(c.condicao, f.registro))
            continue;
        const MovimentoDespesa& m = movimentoDespesa(f.ficha);
        dotacao += f.dotac;
        atualizada += f.dotac + m.alteracao;
        // Unlike in despesa, the commitments' classification is not tested and no commitment has
        // to exist: a sheet that has only liquidations up to the day still adds them.
        for (const Execucao& e : m.execucao) {
            empenhado += e.empenhado;
            liquidado += e.liquidado;
        }
    }
    QVariantMap r{{QStringLiteral("DOT_INICIAL"), AnnexModule::decimal(dotacao)},
                  {QStringLiteral("DOT_ATUAL"), AnnexModule::decimal(atualizada)},
                  {QStringLiteral("DEMP_ACUMULADA"), AnnexModule::decimal(empenhado)},
                  {QStringLiteral("DLIQ_ACUMULADA"), AnnexModule::decimal(liquidado)}};
    if (c.naoProcessado)
        r.insert(QStringLiteral("NPROCESSADA"), AnnexModule::decimal(empenhado - liquidado));
    return r;
}

// The ledger's accounts the pattern takes: credits less debits of the entries up to 32 (the
// contributions), or debits less credits of every entry (the holdings).
QVariantMap LeituraAnexo4::razao(const ConsultaAnexo4& c, bool credito)
{
    carregaRazao(c.padrao);
    const Padrao& contas = compilado(c.padrao);
    qint64 saldo = 0;
    // The list also holds accounts read for other queries and accounts that only share a prefix,
    // so the full pattern is applied again.
    for (const SaldoRazao& s : m_razao) {
        if (credito && !s.ateEncerramento)
            continue;
        if (contas.casa(s.balco) && satisfaz(c.condicao, s.registro))
            saldo += s.saldo;
    }
    // Balances are stored as debits less credits, so the credit form turns the sign: debits of
    // 100.00 and credits of 350.00 are held as -250.00 and reported as 250.00.
    return {{QStringLiteral("ACUMULADA"), AnnexModule::decimal(credito ? -saldo : saldo)}};
}
