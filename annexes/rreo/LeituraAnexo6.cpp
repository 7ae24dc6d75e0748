#include "annexes/rreo/LeituraAnexo6.h"

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/CondicaoSql.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/Money.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

QVariant texto(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QVariant() : QVariant(v.toString());
}

// The code conditions of a revenue line: any of `inclui` (no condition when it is empty) and none
// of `exclui`.
bool casaCodigo(const QString& codigo, const QStringList& inclui, const QStringList& exclui)
{
    if (inclui.isEmpty())
        return true;
    const auto casa = [&codigo](const QString& m) { return CondicaoSql::like(codigo, m); };
    return std::any_of(inclui.cbegin(), inclui.cend(), casa) && std::none_of(exclui.cbegin(), exclui.cend(), casa);
}

// A line's category condition, answered once per classification, function and subfunction.
class CategoriaDespesa
{
public:
    explicit CategoriaDespesa(const QString& categoria) : m_condicao(categoria) {}

    // Whether the condition is one this reading can answer: it reads only the classification and the
    // sheet's function and subfunction.
    bool respondivel() const
    {
        if (!m_condicao.valida())
            return false;
        for (const QString& c : m_condicao.colunas())
            if (c != QLatin1String("Y.CATEC_STN") && c != QLatin1String("D.FUNCAO") &&
                c != QLatin1String("D.SUBFUNCAO"))
                return false;
        return true;
    }

    bool satisfeita(const QVariant& classificacao, const QVariant& funcao, const QVariant& subfuncao)
    {
        const QVariant* de[] = {&classificacao, &funcao, &subfuncao};
        QString chave;
        for (const QVariant* v : de)
            chave += (v->isValid() && !v->isNull() ? QLatin1Char('=') + v->toString() : QStringLiteral("~")) +
                     QLatin1Char('\x1f');
        const auto it = m_respostas.constFind(chave);
        if (it != m_respostas.constEnd())
            return *it;
        const bool sim = m_condicao.satisfaz([&](const QString& coluna) {
            return coluna == QLatin1String("Y.CATEC_STN") ? classificacao
                   : coluna == QLatin1String("D.FUNCAO")  ? funcao
                                                          : subfuncao;
        });
        m_respostas.insert(chave, sim);
        return sim;
    }

private:
    CondicaoSql m_condicao;
    QHash<QString, bool> m_respostas;
};

// The grouped movements hold whole months: they answer for a day that ends its month.
bool fimDoMes(const QDate& data)
{
    return data.isValid() && data.addDays(1).day() == 1;
}

// A year and month as one number that orders them.
int anoMes(int ano, int mes)
{
    return ano * 16 + mes;
}

} // namespace

LeituraAnexo6::LeituraAnexo6(FbTransaction& transacao, const QDate& data, Agrupados agrupados)
    : m_transacao(transacao), m_data(data), m_agrupados(std::move(agrupados))
{
}

LeituraAnexo6::~LeituraAnexo6() = default;

// --- revenue -------------------------------------------------------------------------------------

void LeituraAnexo6::carregaReceitas()
{
    if (m_receitasLidas)
        return;
    {
        FbStatement q(m_transacao, QStringLiteral("SELECT FICHA, CODRE, EXTRA, TOTOR FROM RECDIS"));
        q.execute();
        while (q.fetch())
            m_fichasReceita.insert(
                q.value(0).toInt(),
                {q.value(1).toString(), q.value(2).toString() == QLatin1String("N"), Money::cents(q.value(3))});
        q.close();
    }
    {
        FbStatement q(m_transacao, QStringLiteral("SELECT CODRE_REF, FICHA, VALOR FROM RECORC_DEDUCOES"));
        q.execute();
        while (q.fetch())
            m_deducoes[CondicaoSql::semBrancos(q.value(0).toString()).toString()].append(
                {q.value(1).toInt(), Money::cents(q.value(2))});
        q.close();
    }
    // The dates are compared off their index: most of the year's rows count. The collections are
    // walked in the order of IX_RECEIT_FICHA_DEDUZ, so their groups come without a sort.
    const auto porDeduzida = [this](const char* sql, QHash<int, qint64>& total, QHash<Par, qint64>& deduzida) {
        FbStatement q(m_transacao, QString::fromLatin1(sql));
        q.execute({m_data});
        while (q.fetch()) {
            const int ficha = q.value(0).toInt();
            const qint64 v = Money::cents(q.value(2));
            total[ficha] += v;
            if (!q.value(1).isNull() && q.value(1).isValid())
                deduzida[{ficha, q.value(1).toInt()}] += v;
        }
        q.close();
    };
    porDeduzida("SELECT FICHA, FICHA_DEDUZ, SUM(VALOR) FROM RECALP WHERE DTLAN + 0 <= ? GROUP BY 1, 2", m_alteracao,
                m_alteracaoDeduzida);
    if (!arrecadacaoEmMemoria())
        porDeduzida("SELECT FICHA, FICHADEDUZ, SUM(VAREC) FROM RECEIT WHERE DTLAN + 0 <= ? GROUP BY 1, 2",
                    m_arrecadacao, m_arrecadacaoDeduzida);
    m_receitasLidas = true;
}

// The collections up to the day from the run's grouped collections, kept by month and of every year:
// the rows of the statement (by sheet and deducted sheet, a null one apart) summed in VAREC's scale
// over the months up to the day's, each then taken to the cent as the statement's row is. False,
// reading nothing, when the run hands none.
bool LeituraAnexo6::arrecadacaoEmMemoria()
{
    if (!m_agrupados.receitas || !fimDoMes(m_data))
        return false;
    const ReceitasAgrupadas::Agrupadas* agrupadas = m_agrupados.receitas();
    if (!agrupadas)
        return false;
    const int ate = anoMes(m_data.year(), m_data.month());
    std::map<std::tuple<int, bool, int, bool>, qint64> linhas;
    for (const ReceitasAgrupadas::Grupo& g : agrupadas->grupos)
        if (anoMes(g.ano, g.mes) <= ate)
            linhas[{g.ficha, g.semFicha, g.fichaDeduz, g.semDeduz}] += g.valor;
    for (const auto& [chave, valor] : linhas) {
        const auto& [ficha, semFicha, deduzida, semDeduzida] = chave;
        // A null sheet reads as 0, as the statement's value does.
        const qint64 v = Money::cents(QVariant::fromValue(Decimal(valor, agrupadas->escala)));
        m_arrecadacao[ficha] += v;
        if (!semDeduzida)
            m_arrecadacaoDeduzida[{ficha, deduzida}] += v;
    }
    return true;
}

// The statement's two parts: the budget sheets the line takes, with their forecast, updates and
// collections; and the deduction sheets (codes of 9) of the line, through the forecast deductions
// of their code, by the sheet each reduces when that sheet's code is one the line takes, with the
// deduction's forecast and the updates and collections of the deduction sheet against that sheet.
QVariantMap LeituraAnexo6::receita(const MontaAnexo6::CondicaoReceita& c)
{
    carregaReceitas();
    const bool comCodigos = !c.inclui.isEmpty();
    const QStringList& excluiNaDeducao = c.excluiNaDeducao ? *c.excluiNaDeducao : c.exclui;
    qint64 atualizado = 0, periodo = 0;
    for (auto it = m_fichasReceita.cbegin(); it != m_fichasReceita.cend(); ++it) {
        const FichaReceita& a = it.value();
        if (!a.orcamentaria)
            continue;
        if (casaCodigo(a.codre, c.inclui, c.exclui)) {
            atualizado += a.totor + m_alteracao.value(it.key());
            periodo += m_arrecadacao.value(it.key());
        }
        if (comCodigos && !CondicaoSql::like(a.codre, u"9%"))
            continue;
        const auto deducoes = m_deducoes.constFind(CondicaoSql::semBrancos(a.codre).toString());
        if (deducoes == m_deducoes.constEnd())
            continue;
        // One row of the statement per deducted sheet, whatever the number of its deductions.
        std::map<int, qint64> previsto;
        for (const auto& [deduzida, valor] : *deducoes) {
            const auto ficha = m_fichasReceita.constFind(deduzida);
            if (ficha != m_fichasReceita.constEnd() && casaCodigo(ficha->codre, c.inclui, excluiNaDeducao))
                previsto[deduzida] += valor;
        }
        for (const auto& [deduzida, valor] : previsto) {
            atualizado += valor + m_alteracaoDeduzida.value({it.key(), deduzida});
            periodo += m_arrecadacaoDeduzida.value({it.key(), deduzida});
        }
    }
    return {{QStringLiteral("VLATUALIZADO"), AnnexModule::decimal(atualizado)},
            {QStringLiteral("VLPERIODO"), AnnexModule::decimal(periodo)}};
}

// --- expense -------------------------------------------------------------------------------------

void LeituraAnexo6::carregaDespesas()
{
    if (m_despesasLidas)
        return;
    {
        FbStatement q(m_transacao, QStringLiteral("SELECT FICHA, COALESCE(CATEC_STN, CATEC), FUNCAO, SUBFUNCAO, "
                                                  "EXTRA, BALCO, COALESCE(RPROC, 'N'), DOTAC FROM DESDIS"));
        q.execute();
        while (q.fetch()) {
            FichaDespesa f;
            f.classificacao = texto(q.value(1));
            f.funcao = texto(q.value(2));
            f.subfuncao = texto(q.value(3));
            f.orcamentaria = q.value(4).toString() == QLatin1String("N");
            f.restos =
                !q.value(5).isNull() && q.value(5).isValid() && CondicaoSql::like(q.value(5).toString(), u"3211%");
            f.processado = CondicaoSql::semBrancos(q.value(6).toString()) == QLatin1String("S");
            f.dotac = Money::cents(q.value(7));
            m_fichasDespesa.insert(q.value(0).toInt(), f);
        }
        q.close();
    }
    {
        FbStatement q(m_transacao,
                      QStringLiteral("SELECT FICHA, SUM(VALOR) FROM DESALD WHERE DTLAN + 0 <= ? GROUP BY FICHA"));
        q.execute({m_data});
        while (q.fetch()) {
            const auto f = m_fichasDespesa.find(q.value(0).toInt());
            if (f != m_fichasDespesa.end())
                f->alteracao += Money::cents(q.value(1));
        }
        q.close();
    }
    if (movimentosEmMemoria()) {
        m_despesasLidas = true;
        return;
    }
    // One walk of the commitments in the order of IX_DESPES_FICHA_CATEC, so the groups come without a
    // sort, each commitment's liquidations and payments reached by its key.
    FbStatement q(m_transacao,
                  QStringLiteral("SELECT B.FICHA, B.CATEC_STN, B.CATEC_ANT, SUM(IIF(B.DATAE <= ?, B.VADEM, 0)), "
                                 "SUM((SELECT SUM(A.VADEM) FROM VIEWLIQ A WHERE A.PKEMP = B.PKEMP AND A.DATAE + 0 <= "
                                 "?)), SUM((SELECT SUM(A.VALOR) FROM RATEIO_PAGAMENTO A WHERE A.PKEMP = B.PKEMP AND "
                                 "A.DTLAN + 0 <= ?)) FROM DESPES B GROUP BY 1, 2, 3"));
    q.execute({m_data, m_data, m_data});
    while (q.fetch()) {
        // Only the movements of a sheet there is: the statements join the sheet.
        if (q.value(0).isNull() || !q.value(0).isValid() || !m_fichasDespesa.contains(q.value(0).toInt()))
            continue;
        Movimento m;
        m.ficha = q.value(0).toInt();
        m.catecStn = texto(q.value(1));
        m.catecAnt = texto(q.value(2));
        m.empenhado = Money::cents(q.value(3));
        m.liquidado = Money::cents(q.value(4));
        m.pago = Money::cents(q.value(5));
        m_movimentos << m;
    }
    q.close();
    m_despesasLidas = true;
}

// The movements up to the day from the module's grouped commitments, liquidations and payments,
// kept by the commitment's class and the movement's year and month: the groups dated up to the day's
// month summed by sheet and the commitment's classifications, as the statement groups the
// commitments (texts told apart without their trailing blanks, a null apart). False, reading nothing,
// when the module hands no groups of some kind.
bool LeituraAnexo6::movimentosEmMemoria()
{
    if (!m_agrupados.despesas || !fimDoMes(m_data))
        return false;
    const AnnexModule::Despesa tipos[] = {AnnexModule::Despesa::Empenhos, AnnexModule::Despesa::Liquidacoes,
                                          AnnexModule::Despesa::Pagamentos};
    qint64 Movimento::*const valores[] = {&Movimento::empenhado, &Movimento::liquidado, &Movimento::pago};
    const QVector<DespesasPorChave::Grupo>* grupos[3] = {};
    for (int t = 0; t < 3; ++t)
        if (!(grupos[t] = m_agrupados.despesas(tipos[t])))
            return false;
    const auto chaveDoTexto = [](const QVariant& v) {
        if (AnnexModule::nulo(v))
            return QStringLiteral("~");
        return QStringLiteral("=").append(CondicaoSql::semBrancos(v.toString()));
    };
    const int ate = anoMes(m_data.year(), m_data.month());
    QHash<QString, int> porChave;
    for (int t = 0; t < 3; ++t) {
        for (const DespesasPorChave::Grupo& g : *grupos[t]) {
            // Undated movements and those after the month are out, and so is a sheet there is not.
            if (g.ano < 0 || anoMes(g.ano, g.mes) > ate || !m_fichasDespesa.contains(g.ficha()))
                continue;
            const QString chave = QString::number(g.ficha()) + QLatin1Char('\x1f') + chaveDoTexto(g.catecStn()) +
                                  QLatin1Char('\x1f') + chaveDoTexto(g.catecAnt());
            auto it = porChave.constFind(chave);
            if (it == porChave.constEnd()) {
                Movimento m;
                m.ficha = g.ficha();
                m.catecStn = texto(g.catecStn());
                m.catecAnt = texto(g.catecAnt());
                it = porChave.insert(chave, int(m_movimentos.size()));
                m_movimentos << m;
            }
            m_movimentos[*it].*valores[t] += g.centavos;
        }
    }
    return true;
}

// The statement's columns: the budget sheets' appropriation and updates and the year's movements
// by the commitment's classification; the earlier years' unpaid commitments (sheets of the
// 3211 accounts, processed or not) by the commitment's classification of the earlier year.
std::optional<QVariantMap> LeituraAnexo6::despesa(const QString& categoria)
{
    CategoriaDespesa condicao(categoria);
    if (!condicao.respondivel())
        return std::nullopt;
    carregaDespesas();

    qint64 dotacao = 0, alteracao = 0;
    bool algumaFicha = false;
    for (const FichaDespesa& f : std::as_const(m_fichasDespesa)) {
        if (f.orcamentaria && condicao.satisfeita(f.classificacao, f.funcao, f.subfuncao)) {
            algumaFicha = true;
            dotacao += f.dotac;
            alteracao += f.alteracao;
        }
    }
    const auto soma = [&](qint64 Movimento::*valor, bool anterior, auto&& daFicha) {
        qint64 total = 0;
        for (const Movimento& m : std::as_const(m_movimentos)) {
            const FichaDespesa& f = *m_fichasDespesa.constFind(m.ficha);
            if (m.*valor != 0 && daFicha(f) &&
                condicao.satisfeita(anterior ? m.catecAnt : m.catecStn, f.funcao, f.subfuncao))
                total += m.*valor;
        }
        return AnnexModule::decimal(total);
    };
    const auto doExercicio = [](const FichaDespesa& f) { return f.orcamentaria; };
    const auto processados = [](const FichaDespesa& f) { return f.restos && f.processado; };
    const auto naoProcessados = [](const FichaDespesa& f) { return f.restos && !f.processado; };
    // No sheet of the line's categories: the appropriation is null, and so is its sum with the updates.
    return QVariantMap{{QStringLiteral("DOT_ATUAL"), AnnexModule::decimal(algumaFicha ? dotacao + alteracao : 0)},
                       {QStringLiteral("DEMP_ACUMULADA"), soma(&Movimento::empenhado, false, doExercicio)},
                       {QStringLiteral("DLIQ_ACUMULADA"), soma(&Movimento::liquidado, false, doExercicio)},
                       {QStringLiteral("DPAG_ACUMULADA"), soma(&Movimento::pago, false, doExercicio)},
                       {QStringLiteral("PAGO_RESTOS_PROC"), soma(&Movimento::pago, true, processados)},
                       {QStringLiteral("LIQUIDADO_RESTOS_NPROC"), soma(&Movimento::liquidado, true, naoProcessados)},
                       {QStringLiteral("PAGO_RESTOS_NPROC"), soma(&Movimento::pago, true, naoProcessados)}};
}
