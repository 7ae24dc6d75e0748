/*
 * Answers the amounts of annex lines from figures held in memory, with no statement per line. The
 * first revenue or expense request loads the budgetary items with their amounts up to the end
 * date, in whole cents, and merges those the conditions cannot tell apart. Each request then tests
 * its condition texts against these groups and adds up what passes. A condition that reads other
 * columns gets no answer (nullopt). Each side is loaded once, so later changes in the tables do
 * not show in the same object.
 */
#include "annexes/rreo/LeituraAnexo1.h"

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/PassoPorChave.h"
#include "annexes/rreo/MontaAnexo1.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/Money.h"

#include <cmath>

namespace {

// Two classifications alike, a null only like a null.
bool mesmo(const QVariant& a, const QVariant& b)
{
    // Without this test a null and an empty text would compare equal as strings.
    if (AnnexModule::nulo(a) || AnnexModule::nulo(b))
        return AnnexModule::nulo(a) && AnnexModule::nulo(b);
    return a.toString() == b.toString();
}

// These lists are tied to the lookups in receita() and despesa(), which supply values for these
// names only. A new expense column needs its own branch there, since the lookup returns the
// programme for whatever name it does not test.
const std::initializer_list<const char*> kColunasReceita{"Y.CODRE"};
const std::initializer_list<const char*> kColunasDeducao{"Y.CODRE", "X.CODRE"};
const std::initializer_list<const char*> kColunasDespesa{"Y.CATEC_STN", "D.SUBFUNCAO", "D.CFPRO"};

// Values as a key of the conditions' columns: a null apart from every text.
QString chave(std::initializer_list<QVariant> valores)
{
    // \x01 stands for a null and \x02 precedes a text, which keeps null and empty apart. The
    // closing \x1f keeps the pair "1", "23" from giving the same key as "12", "3".
    QString k;
    for (const QVariant& v : valores)
        k += (AnnexModule::nulo(v) ? QStringLiteral("\x01") : QStringLiteral("\x02") + v.toString()) +
             QLatin1Char('\x1f');
    return k;
}

// The items alike by `chaveDe` as one, in the order first met: each later one is added into the
// first by `acrescenta`.
template <typename T, typename Chave, typename Acrescenta>
QVector<T> somaIguais(const QVector<T>& itens, Chave chaveDe, Acrescenta acrescenta)
{
    QVector<T> unidos;
    // Holds positions, not pointers, because appending to `unidos` may move its elements.
    QHash<QString, int> posicao;
    for (const T& item : itens) {
        const QString k = chaveDe(item);
        const auto it = posicao.constFind(k);
        if (it == posicao.cend()) {
            posicao.insert(k, int(unidos.size()));
            unidos.append(item);
        } else {
            acrescenta(unidos[*it], item);
        }
    }
    return unidos;
}

// Whether every column the condition reads is among those the reading has.
bool le(const CondicaoSql& c, std::initializer_list<const char*> colunas)
{
    if (!c.valida())
        return false;
    // A condition that reads no column at all passes this test.
    for (const QString& coluna : c.colunas()) {
        bool tem = false;
        for (const char* nome : colunas)
            tem = tem || coluna == QLatin1String(nome);
        if (!tem)
            return false;
    }
    return true;
}

} // namespace

// The transaction is only referred to; it must outlive the object and be usable when the first
// request loads the tables.
LeituraAnexo1::LeituraAnexo1(FbTransaction& transacao, const QDate& inicio, const QDate& fim)
    : m_transacao(transacao), m_inicio(inicio), m_fim(fim)
{
}

bool LeituraAnexo1::responde(const QString& linha, const QString& deducao, int tipo)
{
    // Tells without reading the database whether receita() or despesa() could answer. Type 1 is
    // revenue and needs both conditions, type 2 is expense and uses only the line's; other types
    // give false.
    if (tipo == 1)
        return le(CondicaoSql(linha), kColunasReceita) && le(CondicaoSql(deducao), kColunasDeducao);
    return tipo == 2 && le(CondicaoSql(linha), kColunasDespesa);
}

const CondicaoSql& LeituraAnexo1::condicao(const QString& texto)
{
    // Each text is parsed once and kept. receita() holds two of these references at the same time,
    // so the container must not move its entries when it grows.
    auto it = m_condicoes.find(texto);
    if (it == m_condicoes.end())
        it = m_condicoes.emplace(texto, CondicaoSql(texto)).first;
    return it->second;
}

// --- revenue -------------------------------------------------------------------------------------

void LeituraAnexo1::leReceitas()
{
    // Later requests reuse the loaded figures.
    if (m_receitasLidas)
        return;
    QHash<int, int> indice;      // budgetary item -> m_fichasReceita
    QHash<int, QVariant> codres; // every item's code: a deduction may reduce any item
    {
        FbStatement q(m_transacao, QStringLiteral("SELECT FICHA, CODRE, EXTRA, TOTOR FROM RECDIS"));
        q.execute();
        while (q.fetch()) {
            const int ficha = q.value(0).toInt();
            codres.insert(ficha, q.value(1));
            // Items with another EXTRA get no position in `indice`, which is how their amounts are
            // dropped from the readings below. Their code is still kept above.
            if (q.value(2).toString() != QLatin1String("N"))
                continue;
            indice.insert(ficha, int(m_fichasReceita.size()));
            m_fichasReceita.append({ficha, q.value(1), Money::cents(q.value(3)), 0, {}});
        }
    }
    QHash<QPair<int, int>, int> deducoes; // (deduction item, reduced item) -> m_deducoes
    {
        // The GROUP BY gives one row per pair of items, so the pair can serve as key. The join
        // with C leaves out reduced items absent from RECDIS, so both codes are found in `codres`.
        FbStatement q(m_transacao, QStringLiteral("SELECT A.FICHA, B.FICHA, SUM(B.VALOR) FROM RECDIS A INNER JOIN "
                                                  "RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE INNER JOIN RECDIS C ON "
                                                  "C.FICHA = B.FICHA WHERE A.EXTRA = 'N' GROUP BY A.FICHA, B.FICHA"));
        q.execute();
        while (q.fetch()) {
            const int ficha = q.value(0).toInt();
            const int deduzida = q.value(1).toInt();
            deducoes.insert({ficha, deduzida}, int(m_deducoes.size()));
            m_deducoes.append(
                {ficha, deduzida, codres.value(ficha), codres.value(deduzida), Money::cents(q.value(2)), 0, {}});
        }
    }
    // Rows of (item, deducted item, amounts): each item's whole, and each linked pair's.
    const auto soma = [&](FbStatement& q, const auto& acrescenta) {
        while (q.fetch()) {
            const int ficha = q.value(0).toInt();
            const auto f = indice.constFind(ficha);
            if (f != indice.cend())
                acrescenta(m_fichasReceita[*f], q);
            // A row with a deducted item counts twice on purpose: in the item's whole and in the
            // pair. If item 10 has 500 without a deducted item and 100 for item 20, item 10 gets
            // 600 and the pair (10, 20) gets 100.
            if (q.isNull(1))
                continue;
            const auto d = deducoes.constFind({ficha, q.value(1).toInt()});
            if (d != deducoes.cend())
                acrescenta(m_deducoes[*d], q);
        }
        q.close();
    };
    {
        FbStatement q(m_transacao, QStringLiteral("SELECT FICHA, FICHA_DEDUZ, SUM(VALOR) FROM RECALP WHERE DTLAN <= ? "
                                                  "GROUP BY FICHA, FICHA_DEDUZ"));
        q.execute({m_fim});
        // One lambda serves items and deductions because both have an `alteracao` field.
        soma(q, [](auto& destino, const FbStatement& linha) { destino.alteracao += Money::cents(linha.value(2)); });
    }
    // The collections: each item's by the item's index, in its order, so that Firebird sorts none of
    // them (a million rows sorted for a few dozen items cost more than the reading); then each linked
    // pair's through the deducted item's index, its few rows only.
    {
        // One pass gives both amounts. With a period from 1 March to 30 April, a receipt of 10
        // February enters only the accumulated sum, one of 5 March enters both, and one of 2 May
        // neither.
        FbStatement q(m_transacao, QStringLiteral("SELECT FICHA, SUM(CASE WHEN DTLAN >= ? THEN VAREC ELSE 0 END), "
                                                  "SUM(VAREC) FROM RECEIT WHERE DTLAN <= ? GROUP BY FICHA"));
        q.execute({m_inicio, m_fim});
        while (q.fetch()) {
            const auto f = indice.constFind(q.value(0).toInt());
            if (f == indice.cend())
                continue;
            m_fichasReceita[*f].arrecadacao.periodo += Money::cents(q.value(1));
            m_fichasReceita[*f].arrecadacao.acumulado += Money::cents(q.value(2));
        }
        q.close();
    }
    {
        // The "+ 0" on FICHA and DTLAN keeps Firebird from using an index on those columns, which
        // leaves the one on FICHADEDUZ.
        FbStatement q(m_transacao,
                      QStringLiteral("SELECT SUM(CASE WHEN DTLAN >= ? THEN VAREC ELSE 0 END), SUM(VAREC) FROM RECEIT "
                                     "WHERE FICHADEDUZ = ? AND FICHA + 0 = ? AND DTLAN + 0 <= ?"));
        // The statement is prepared once and run per pair, its cursor closed before the next
        // execution.
        for (Deducao& d : m_deducoes) {
            q.execute({m_inicio, d.fichaDeduzida, d.ficha, m_fim});
            if (q.fetch()) {
                d.arrecadacao.periodo += Money::cents(q.value(0));
                d.arrecadacao.acumulado += Money::cents(q.value(1));
            }
            q.close();
        }
    }
    // The conditions read the codes only: the items of one code (and pair of codes) are summed into
    // one, so that each line evaluates its conditions once per code.
    m_fichasReceita = somaIguais(
        m_fichasReceita, [](const FichaReceita& f) { return chave({f.codre}); },
        [](FichaReceita& u, const FichaReceita& f) {
            // Merging has to come after all the readings: it changes the positions that `indice`
            // and `deducoes` point to.
            u.totor += f.totor;
            u.alteracao += f.alteracao;
            u.arrecadacao += f.arrecadacao;
        });
    m_deducoes = somaIguais(
        m_deducoes,
        [](const Deducao& d) {
            // Both codes are in the key, because a deduction's condition may read either of them.
            return chave({d.codre, d.codreDeduzida});
        },
        [](Deducao& u, const Deducao& d) {
            u.valor += d.valor;
            u.alteracao += d.alteracao;
            u.arrecadacao += d.arrecadacao;
        });
    m_receitasLidas = true;
}

std::optional<QVariantMap> LeituraAnexo1::receita(const QString& linha, const QString& deducao)
{
    const CondicaoSql& doItem = condicao(linha);
    const CondicaoSql& daDeducao = condicao(deducao);
    // nullopt means the condition cannot be evaluated here; a map of nulls means it was evaluated
    // and nothing matched.
    if (!le(doItem, kColunasReceita) || !le(daDeducao, kColunasDeducao))
        return std::nullopt;
    leReceitas();
    // Stays false when nothing matches, and the results are then null, as a SQL SUM over no rows
    // is, instead of 0.
    bool algum = false;
    // Cents in 64-bit integers add up exactly; they become decimals only in the result.
    qint64 previsto = 0, atualizado = 0;
    Soma arrecadado;
    const auto acrescenta = [&](qint64 inicial, qint64 alteracao, const Soma& arrecadacao) {
        algum = true;
        previsto += inicial;
        // The updated forecast is the initial amount plus its changes: 1000.00 with a change of
        // -150.00 gives 850.00.
        atualizado += inicial + alteracao;
        arrecadado.periodo += arrecadacao.periodo;
        arrecadado.acumulado += arrecadacao.acumulado;
    };
    // The column name is ignored because le() has admitted only Y.CODRE.
    for (const FichaReceita& f : m_fichasReceita)
        if (doItem.satisfaz([&](const QString&) { return f.codre; }))
            acrescenta(f.totor, f.alteracao, f.arrecadacao);
    // X is the reduced item and Y the deduction item. Matching deductions are added to the same
    // totals as the items, with the sign they are stored with.
    for (const Deducao& d : m_deducoes)
        if (daDeducao.satisfaz(
                [&](const QString& c) { return c.startsWith(QLatin1Char('X')) ? d.codreDeduzida : d.codre; }))
            acrescenta(d.valor, d.alteracao, d.arrecadacao);
    const auto valor = [&](qint64 c) { return algum ? AnnexModule::decimal(c) : QVariant(); };
    return QVariantMap{{QStringLiteral("VLPREVISTO"), valor(previsto)},
                       {QStringLiteral("VLATUALIZADO"), valor(atualizado)},
                       {QStringLiteral("VLPERIODO"), valor(arrecadado.periodo)},
                       {QStringLiteral("VLACUMULADO"), valor(arrecadado.acumulado)}};
}

// --- expense -------------------------------------------------------------------------------------

LeituraAnexo1::Execucao& LeituraAnexo1::execucao(FichaDespesa& f, const QVariant& catecStn)
{
    // Finds the item's movements under one classification, or adds an empty entry for it. The
    // reference points into the item's list, so it must not be kept across another call for the
    // same item, which may append and move the entries.
    for (Execucao& e : f.execucao)
        if (mesmo(e.catecStn, catecStn))
            return e;
    f.execucao.append({catecStn, {}, {}, 0});
    return f.execucao.last();
}

void LeituraAnexo1::leDespesas()
{
    if (m_despesasLidas)
        return;
    QHash<int, int> indice; // budgetary item -> m_fichasDespesa
    {
        // The item's classification falls back to CATEC when CATEC_STN is null.
        FbStatement q(m_transacao, QStringLiteral("SELECT FICHA, COALESCE(CATEC_STN, CATEC), SUBFUNCAO, CFPRO, EXTRA, "
                                                  "DOTAC FROM DESDIS"));
        q.execute();
        while (q.fetch()) {
            // Only items with EXTRA "N" get a position, so budget changes and commitments of the
            // others are ignored below.
            if (q.value(4).toString() != QLatin1String("N"))
                continue;
            indice.insert(q.value(0).toInt(), int(m_fichasDespesa.size()));
            m_fichasDespesa.append({q.value(1), q.value(2), q.value(3), Money::cents(q.value(5)), 0, {}});
        }
    }
    // Rows of (item, amounts...) or (item, classification, amounts...) of the budgetary items.
    const auto soma = [&](const QString& sql, const QVariantList& valores, const auto& acrescenta) {
        FbStatement q(m_transacao, sql);
        q.execute(valores);
        while (q.fetch()) {
            // Rows of items outside `indice` are passed over without an error.
            const auto f = indice.constFind(q.value(0).toInt());
            if (f != indice.cend())
                acrescenta(m_fichasDespesa[*f], q);
        }
        q.close();
    };
    soma(QStringLiteral("SELECT FICHA, SUM(VALOR) FROM DESALD WHERE DTLAN <= ? GROUP BY FICHA"), {m_fim},
         [](FichaDespesa& f, const FbStatement& q) { f.alteracao += Money::cents(q.value(1)); });
    // The commitments walked once in their key's order, and beside them the liquidations and the
    // payments up to the end, each table grouped by commitment through its commitment index (the
    // date index only leaves out the rows after the end): no join by key per movement and no sort.
    // Summed by item and commitment classification in whole cents. A commitment of type "RD", or
    // pointing to one, adds no commitment; its liquidations and payments count, as in the statements.
    FbStatement e(m_transacao,
                  QStringLiteral("SELECT Y.PKEMP, Y.FICHA, Y.CATEC_STN, CAST(IIF(Y.DATAE BETWEEN ? AND ?, Y.VADEM, 0) "
                                 "* 100 AS BIGINT), CAST(IIF(Y.DATAE <= ?, Y.VADEM, 0) * 100 AS BIGINT), "
                                 "IIF(Y.TPEM = 'RD' OR (Y.PKEMPA IS NOT NULL AND EXISTS (SELECT 1 FROM DESPES A WHERE "
                                 "A.PKEMP = Y.PKEMPA AND A.TPEM = 'RD')), 1, 0) FROM DESPES Y ORDER BY Y.PKEMP"));
    // Period and accumulated amounts come from one pass: the WHERE sets the end, the inner IIF the
    // start. The result is already in cents, 12.34 arriving as 1234.
    FbStatement l(m_transacao, QStringLiteral("SELECT PKEMP, CAST(SUM(IIF(DATAE >= ?, VADEM, 0)) * 100 AS BIGINT), "
                                              "CAST(SUM(VADEM) * 100 AS BIGINT) FROM VIEWLIQ WHERE DATAE <= ? "
                                              "GROUP BY PKEMP ORDER BY PKEMP"));
    FbStatement p(m_transacao, QStringLiteral("SELECT PKEMP, CAST(SUM(VALOR) * 100 AS BIGINT) FROM RATEIO_PAGAMENTO "
                                              "WHERE DTLAN <= ? GROUP BY PKEMP ORDER BY PKEMP"));
    // The commitments have no date filter. One dated after the end is still walked and yields 0 in
    // both amounts.
    e.execute({m_inicio, m_fim, m_fim});
    l.execute({m_inicio, m_fim});
    p.execute({m_fim});
    // Matching by key relies on the ORDER BY PKEMP that all three statements share; dropping it
    // from one would break the pairing.
    PassoPorChave liquidacoes(l);
    PassoPorChave pagamentos(p);
    while (e.fetch()) {
        const int pkemp = e.value(0).toInt();
        const auto f = indice.constFind(e.value(1).toInt());
        // Skipping here leaves that commitment's liquidations and payments unread, so the next
        // chega() may ask for a key beyond them.
        if (f == indice.cend())
            continue;
        const bool liquidado = liquidacoes.chega(pkemp);
        const bool pago = pagamentos.chega(pkemp);
        // Column 5 is 1 for a commitment of type "RD" or one pointing to such a commitment.
        const bool empenhado = e.value(5).toInt() == 0;
        // Avoids creating an execution entry that would receive nothing.
        if (!empenhado && !liquidado && !pago)
            continue;
        // Grouped by the commitment's classification, which may differ from the item's; despesa()
        // tests the two separately.
        Execucao& soma = execucao(m_fichasDespesa[*f], e.value(2));
        if (empenhado) {
            // Already whole cents from the CAST, so they are not converted again.
            soma.empenhado.periodo += e.value(3).toLongLong();
            soma.empenhado.acumulado += e.value(4).toLongLong();
        }
        if (liquidado) {
            soma.liquidado.periodo += liquidacoes.linha().value(1).toLongLong();
            soma.liquidado.acumulado += liquidacoes.linha().value(2).toLongLong();
        }
        // Payments have an accumulated amount only, as the result has no payments of the period.
        if (pago)
            soma.pago += pagamentos.linha().value(1).toLongLong();
    }
    e.close();
    l.close();
    p.close();
    // The condition reads the item's classification, subfunction and programme and the commitment's
    // classification only: the items alike in those are summed into one.
    m_fichasDespesa = somaIguais(
        m_fichasDespesa,
        [](const FichaDespesa& f) {
            // The movements' classification is not in the key; it is kept apart inside each merged
            // item.
            return chave({f.catec, f.subfuncao, f.cfpro});
        },
        [this](FichaDespesa& u, const FichaDespesa& f) {
            u.dotac += f.dotac;
            u.alteracao += f.alteracao;
            // Entries merge by classification: if one item has movements under A and B and its
            // like under B only, the merged item keeps A as it was and B with both added.
            for (const Execucao& e : f.execucao) {
                Execucao& x = execucao(u, e.catecStn);
                x.empenhado += e.empenhado;
                x.liquidado += e.liquidado;
                x.pago += e.pago;
            }
        });
    m_despesasLidas = true;
}

std::optional<QVariantMap> LeituraAnexo1::despesa(const QString& filtro, bool comNaoProcessado)
{
    const CondicaoSql& daLinha = condicao(filtro);
    // Checked before loading, so a condition that cannot be answered costs no reading of the
    // tables.
    if (!le(daLinha, kColunasDespesa))
        return std::nullopt;
    leDespesas();
    bool algum = false;
    qint64 inicial = 0, atual = 0, pago = 0;
    Soma empenhado, liquidado;
    for (const FichaDespesa& f : m_fichasDespesa) {
        // Evaluates the line's condition with the classification given by the caller, while
        // subfunction and programme come from the item in both uses.
        const auto passa = [&](const QVariant& catec) {
            return daLinha.satisfaz([&](const QString& c) {
                if (c == QLatin1String("Y.CATEC_STN"))
                    return catec;
                return c == QLatin1String("D.SUBFUNCAO") ? f.subfuncao : f.cfpro;
            });
        };
        // The item by its own classification; its movements by their commitment's.
        if (!passa(f.catec))
            continue;
        // From here the results are numbers, so an item without movements gives 0 and not null.
        algum = true;
        inicial += f.dotac;
        atual += f.dotac + f.alteracao;
        // A movement counts only when its item passed too. If a condition accepts the item's
        // classification but not that of one commitment, the item's budget is added and that
        // commitment's amounts are left out.
        for (const Execucao& e : f.execucao) {
            if (!passa(e.catecStn))
                continue;
            empenhado.periodo += e.empenhado.periodo;
            empenhado.acumulado += e.empenhado.acumulado;
            liquidado.periodo += e.liquidado.periodo;
            liquidado.acumulado += e.liquidado.acumulado;
            pago += e.pago;
        }
    }
    const auto valor = [&](qint64 c) { return algum ? AnnexModule::decimal(c) : QVariant(); };
    QVariantMap r{{QStringLiteral("DOT_INICIAL"), valor(inicial)},
                  {QStringLiteral("DOT_ATUAL"), valor(atual)},
                  {QStringLiteral("DEMP_BIM"), valor(empenhado.periodo)},
                  {QStringLiteral("DEMP_ACUMULADA"), valor(empenhado.acumulado)},
                  {QStringLiteral("DLIQ_BIM"), valor(liquidado.periodo)},
                  {QStringLiteral("DLIQ_ACUMULADA"), valor(liquidado.acumulado)},
                  {QStringLiteral("DPAG_ACUMULADA"), valor(pago)}};
    // Accumulated commitments less accumulated liquidations: 1000.00 committed and 800.00
    // liquidated leave 200.00. The key is present only when the caller asks for it.
    if (comNaoProcessado)
        r.insert(QStringLiteral("NPROCESSADA"), valor(empenhado.acumulado - liquidado.acumulado));
    return r;
}
