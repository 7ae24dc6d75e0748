#include "annexes/rgf/LeituraRgf5.h"

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/CondicaoSql.h"
#include "annexes/engine/PassoPorChave.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/Money.h"

#include <QDate>
#include <QPair>

namespace {

QVariant texto(const QVariant& v)
{
    return AnnexModule::nulo(v) ? QVariant() : QVariant(v.toString());
}

} // namespace

LeituraRgf5::LeituraRgf5(FbTransaction& transacao, int ano, const QString& tipoEntidade, const Despesas& despesas)
    : m_transacao(transacao), m_ano(ano), m_tipoEntidade(tipoEntidade), m_despesas(despesas)
{
}

LeituraRgf5::~LeituraRgf5() = default;

int LeituraRgf5::fonte(const QVariant& stn, const QVariant& complemento)
{
    QString chave;
    chave.reserve(32);
    for (const QVariant* v : {&stn, &complemento}) {
        if (AnnexModule::nulo(*v))
            chave += QLatin1Char('~');
        else
            chave += QLatin1Char('=') + v->toString();
        chave += QLatin1Char('\x1f');
    }
    const auto it = m_indiceFontes.constFind(chave);
    if (it != m_indiceFontes.constEnd())
        return *it;
    m_fontes << Fonte{texto(stn), texto(complemento)};
    m_indiceFontes.insert(chave, m_fontes.size() - 1);
    return m_fontes.size() - 1;
}

// The statements' entity condition on Y.EMPRESA (MontaAnexoRgf5::filtroEmpresa), under SQL's rules: a
// null entity is in no list, and NOT IN an empty list holds even for it.
bool LeituraRgf5::entidade(const QVariant& empresa) const
{
    if (m_tipoEntidade == QLatin1String("C"))
        return true;
    if (m_tipoEntidade == QLatin1String("E"))
        return m_camaras.isEmpty() || (!AnnexModule::nulo(empresa) && !m_camaras.contains(empresa.toInt()));
    if (AnnexModule::nulo(empresa))
        return false;
    if (m_tipoEntidade == QLatin1String("O"))
        return m_consorcios.contains(empresa.toInt());
    return m_camaras.contains(empresa.toInt());
}

void LeituraRgf5::carrega()
{
    if (m_lida)
        return;
    {
        FbStatement q(m_transacao, QStringLiteral("SELECT COUNT(*) FROM CADCLI"));
        q.execute();
        if (q.fetch())
            m_clientes = q.value(0).toLongLong();
        q.close();
    }
    {
        FbStatement q(m_transacao, QStringLiteral("SELECT EMPRESA, TIPO FROM TABEMPRESA"));
        q.execute();
        while (q.fetch()) {
            const int empresa = q.value(0).toInt();
            m_empresas.insert(empresa);
            if (!q.isNull(1) && q.value(1).toInt() == 2)
                m_camaras.insert(empresa);
            if (!q.isNull(1) && q.value(1).toInt() == 11)
                m_consorcios.insert(empresa);
        }
        q.close();
    }
    {
        FbStatement q(m_transacao,
                      QStringLiteral("SELECT FICHA, EMPRESA, EXTRA, BALCO, FONTE_STN, COMPFR_STN FROM DESDIS"));
        q.execute();
        while (q.fetch()) {
            Ficha f;
            f.empresa = q.value(1).toInt();
            const QString extra = CondicaoSql::semBrancos(q.value(2).toString()).toString();
            f.exercicio = extra == QLatin1String("N");
            f.restos =
                extra == QLatin1String("S") && !q.isNull(3) && CondicaoSql::like(q.value(3).toString(), u"3211%");
            f.fonte = fonte(q.value(4), q.value(5));
            m_fichas.insert(q.value(0).toInt(), f);
        }
        q.close();
    }

    // The cash book by bank-account detail, in the order of its index, then each detail's source,
    // court account and entity; a movement without a detail, or of a detail outside the 111 accounts,
    // is no cash of a source.
    const QVector<BoundSql> c = movimentos(m_ano);
    {
        QHash<QPair<int, int>, qint64> saldos;
        FbStatement q(m_transacao, c[DoCaixa].sql);
        q.execute();
        while (q.fetch())
            if (!q.isNull(1))
                saldos.insert({q.value(0).toInt(), q.value(1).toInt()}, Money::cents(q.value(2)));
        q.close();
        FbStatement d(m_transacao,
                      QStringLiteral("SELECT D.CONTA, D.CONTAD, D.FONTE_STN, D.COMPFR_STN, D.BALCO_JUV, C.EMPRESA "
                                     "FROM DESCON_DETALHE D INNER JOIN DESCON C ON (C.CONTA = D.CONTA)"));
        d.execute();
        while (d.fetch()) {
            const auto saldo = saldos.constFind({d.value(0).toInt(), d.value(1).toInt()});
            if (saldo == saldos.constEnd() || d.isNull(4) || !CondicaoSql::like(d.value(4).toString(), u"111%"))
                continue;
            m_caixa << Saldo{d.value(5), fonte(d.value(2), d.value(3)), *saldo};
        }
        d.close();
    }

    // The ledger's entries of the other obligations and of the insufficiency, through the account's
    // index; only those of an entity there is (the statements join TABEMPRESA).
    const auto razao = [this](const QString& sql, QVector<Saldo>& destino) {
        FbStatement q(m_transacao, sql);
        q.execute();
        while (q.fetch())
            if (m_empresas.contains(q.value(0).toInt()))
                destino << Saldo{q.value(0), fonte(q.value(1), q.value(2)), Money::cents(q.value(3))};
        q.close();
    };
    razao(c[DasDemaisObrigacoes].sql, m_demaisObrigacoes);
    razao(c[DaInsuficiencia].sql, m_insuficiencia);

    if (m_despesas.empenhos && m_despesas.liquidacoes && m_despesas.pagamentos)
        somaEmpenhos();
    else
        leEmpenhos();
    m_lida = true;
}

// The group of the commitments of a sheet there is (the statements join the sheet), of a source and
// of an earlier exercise or not; null for another sheet.
LeituraRgf5::Empenhos* LeituraRgf5::grupoEmpenhos(QHash<quint64, int>& grupos, int ficha, const QVariant& fonteStn,
                                                  const QVariant& compfrStn, bool anterior)
{
    if (!m_fichas.contains(ficha))
        return nullptr;
    const int f = fonte(fonteStn, compfrStn);
    const quint64 chave = (quint64(quint32(ficha)) << 32) | (quint64(f) << 1) | quint64(anterior);
    const auto g = grupos.constFind(chave);
    if (g != grupos.constEnd())
        return &m_empenhos[*g];
    grupos.insert(chave, m_empenhos.size());
    Empenhos soma;
    soma.ficha = ficha;
    soma.fonte = f;
    soma.anterior = anterior;
    m_empenhos << soma;
    return &m_empenhos.last();
}

// The same sums from the run's groups: each group is of one commitment class (sheet, sources, the
// year of the commitment's date) and of one year and month of its movements, all the sums ask of a
// date. A commitment without a date counts as of an earlier exercise, as EXTRACT's null read as 0
// does in the walk.
void LeituraRgf5::somaEmpenhos()
{
    QHash<quint64, int> grupos;
    // Each kind's groups into the sums it has (null: none): every movement, those dated up to 31
    // December (of a year, and not after the exercise's) and those dated in the exercise.
    using Soma = qint64 Empenhos::*;
    const auto soma = [&](const QVector<DespesasPorChave::Grupo>& lista, Soma total, Soma ate, Soma noAno) {
        for (const DespesasPorChave::Grupo& g : lista) {
            Empenhos* t = grupoEmpenhos(grupos, g.ficha(), g.fonteStn(), g.compfrStn(), g.anoEmpenho() <= m_ano - 1);
            if (!t)
                continue;
            if (total)
                t->*total += g.centavos;
            if (ate && g.ano >= 0 && g.ano <= m_ano)
                t->*ate += g.centavos;
            if (noAno && g.ano == m_ano)
                t->*noAno += g.centavos;
        }
    };
    soma(*m_despesas.empenhos, nullptr, &Empenhos::empenhado, nullptr);
    soma(*m_despesas.liquidacoes, &Empenhos::liquidado, &Empenhos::liquidadoAte, &Empenhos::liquidadoAno);
    soma(*m_despesas.pagamentos, &Empenhos::pago, nullptr, &Empenhos::pagoAno);
}

QVector<BoundSql> LeituraRgf5::movimentos(int ano)
{
    const QDate fim(ano, 12, 31);
    return {{QStringLiteral("SELECT PKEMP, FICHA, FONTE_STN, COMPFR_STN, EXTRACT(YEAR FROM DATAE), "
                            "CAST(IIF(DATAE <= ?, VADEM, 0) * 100 AS BIGINT) FROM DESPES ORDER BY PKEMP"),
             {fim}},
            {QStringLiteral("SELECT PKEMP, CAST(SUM(VADEM) * 100 AS BIGINT), "
                            "CAST(SUM(IIF(DATAE <= ?, VADEM, 0)) * 100 AS BIGINT), "
                            "CAST(SUM(IIF(EXTRACT(YEAR FROM DATAE) = ?, VADEM, 0)) * 100 AS BIGINT) "
                            "FROM VIEWLIQ GROUP BY PKEMP ORDER BY PKEMP"),
             {fim, ano}},
            {QStringLiteral("SELECT PKEMP, CAST(SUM(VALOR) * 100 AS BIGINT), "
                            "CAST(SUM(IIF(EXTRACT(YEAR FROM DTLAN) = ?, VALOR, 0)) * 100 AS BIGINT) "
                            "FROM RATEIO_PAGAMENTO GROUP BY PKEMP ORDER BY PKEMP"),
             {ano}},
            {QStringLiteral("SELECT CONTA, CONTAD, SUM(CREDI - DEBIT) FROM ORDCAI GROUP BY CONTA, CONTAD"), {}},
            {QStringLiteral("SELECT UG, FONTE_STN, COMPFR_STN, SUM(CREDI - DEBIT) FROM CONDIA_JUV "
                            "WHERE BALCO LIKE '2188%' GROUP BY 1, 2, 3"),
             {}},
            {QStringLiteral("SELECT UG, FONTE_STN, COMPFR_STN, SUM(CREDI - DEBIT) FROM CONDIA_JUV "
                            "WHERE BALCO LIKE '8535%' GROUP BY 1, 2, 3"),
             {}}};
}

void LeituraRgf5::leEmpenhos()
{
    // The commitments, their liquidations and their payments, each walked once in commitment order
    // (the commitments' key, the liquidations' key, the payments' foreign key: no sort), merged by
    // commitment and summed by sheet, the commitment's source and its exercise. Amounts come as whole
    // cents (BIGINT), exact for NUMERIC(18,2).
    const QVector<BoundSql> c = movimentos(m_ano);
    FbStatement e(m_transacao, c[DosEmpenhos].sql);
    FbStatement l(m_transacao, c[DasLiquidacoes].sql);
    FbStatement p(m_transacao, c[DosPagamentos].sql);
    e.execute(c[DosEmpenhos].values);
    l.execute(c[DasLiquidacoes].values);
    p.execute(c[DosPagamentos].values);
    PassoPorChave liquidacoes(l);
    PassoPorChave pagamentos(p);
    QHash<quint64, int> grupos;
    while (e.fetch()) {
        const int pkemp = e.value(0).toInt();
        const int ficha = e.value(1).toInt();
        Empenhos soma;
        soma.empenhado = e.value(5).toLongLong();
        if (liquidacoes.chega(pkemp)) {
            soma.liquidado = l.value(1).toLongLong();
            soma.liquidadoAte = l.value(2).toLongLong();
            soma.liquidadoAno = l.value(3).toLongLong();
        }
        if (pagamentos.chega(pkemp)) {
            soma.pago = p.value(1).toLongLong();
            soma.pagoAno = p.value(2).toLongLong();
        }
        Empenhos* t = grupoEmpenhos(grupos, ficha, e.value(2), e.value(3), e.value(4).toInt() <= m_ano - 1);
        if (!t)
            continue;
        t->empenhado += soma.empenhado;
        t->liquidado += soma.liquidado;
        t->liquidadoAte += soma.liquidadoAte;
        t->liquidadoAno += soma.liquidadoAno;
        t->pago += soma.pago;
        t->pagoAno += soma.pagoAno;
    }
    e.close();
    l.close();
    p.close();
}

// The columns of the line's statement: (a) cash by the detail's source; (b) the earlier exercises'
// commitments liquidated less paid and (d) committed less liquidated up to 31 December, by the
// commitment's own source, on the sheets of the 3211 accounts; (c) the exercise's liquidations less
// its payments and (h) its commitments less the liquidations up to 31 December, by the sheet's source;
// (e) and (f) the ledger. Each is summed once per CADCLI row, as the statement does.
std::optional<QVariantMap> LeituraRgf5::linha(const QString& fontes, bool semInsuficiencia)
{
    const CondicaoSql condicao(fontes);
    if (!condicao.valida())
        return std::nullopt;
    for (const QString& c : condicao.colunas())
        if (c != QLatin1String("Y.FONTE_STN") && c != QLatin1String("Y.COMPFR_STN"))
            return std::nullopt;
    carrega();

    QVector<bool> casa(m_fontes.size());
    for (int i = 0; i < m_fontes.size(); ++i) {
        const Fonte& f = m_fontes.at(i);
        casa[i] = condicao.satisfaz(
            [&f](const QString& coluna) { return coluna == QLatin1String("Y.FONTE_STN") ? f.stn : f.complemento; });
    }
    const auto soma = [&](const QVector<Saldo>& saldos) {
        qint64 total = 0;
        for (const Saldo& s : saldos)
            if (casa.at(s.fonte) && entidade(s.empresa))
                total += s.valor;
        return total;
    };

    qint64 liquidadoAnt = 0, pagoAnt = 0, empenhadoAnt = 0, liquidadoAteAnt = 0;
    qint64 liquidadoExerc = 0, pagoExerc = 0, empenhadoExerc = 0, liquidadoAteExerc = 0;
    for (const Empenhos& g : std::as_const(m_empenhos)) {
        const Ficha& f = *m_fichas.constFind(g.ficha);
        if (!entidade(QVariant(f.empresa)))
            continue;
        if (f.restos && casa.at(g.fonte)) {
            if (g.anterior) {
                liquidadoAnt += g.liquidado;
                pagoAnt += g.pago;
            }
            empenhadoAnt += g.empenhado;
            liquidadoAteAnt += g.liquidadoAte;
        }
        if (f.exercicio && casa.at(f.fonte)) {
            liquidadoExerc += g.liquidadoAno;
            pagoExerc += g.pagoAno;
            empenhadoExerc += g.empenhado;
            liquidadoAteExerc += g.liquidadoAte;
        }
    }
    const auto valor = [this](qint64 centavos) { return AnnexModule::decimal(centavos * m_clientes); };
    return QVariantMap{{QStringLiteral("DISP_CAIXA"), valor(soma(m_caixa))},
                       {QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"), valor(liquidadoAnt - pagoAnt)},
                       {QStringLiteral("RESTOS_LIQUIDADOS_EXERC"), valor(liquidadoExerc - pagoExerc)},
                       {QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"), valor(empenhadoAnt - liquidadoAteAnt)},
                       {QStringLiteral("RESTOS_EMPENHADOS_EXERC"), valor(empenhadoExerc - liquidadoAteExerc)},
                       {QStringLiteral("RESTOS_DEMAIS_OBRIG"), valor(soma(m_demaisObrigacoes))},
                       {QStringLiteral("RESTOS_INSU"), valor(semInsuficiencia ? 0 : soma(m_insuficiencia))},
                       {QStringLiteral("RESTOS_CANCELADOS"), valor(0)}};
}
