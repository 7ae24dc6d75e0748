#include "annexes/engine/ExecucaoAnexos.h"

#include "annexes/engine/AnnexModule.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <algorithm>

using namespace regras;

namespace {

bool temData(Origem origem)
{
    return !definicaoDaOrigem(origem).data.isEmpty();
}

} // namespace

bool ExecucaoAnexos::Agrupada::cobre(const Parcela& parcela) const
{
    for (Coluna c : parcela.condicao.colunas())
        if (!colunas.contains(c))
            return false;
    return todas || admitidas.contains(parcela.condicao.chave());
}

ExecucaoAnexos::Chave ExecucaoAnexos::chave(FbDatabase& db, const Parcela& parcela, const QDate& ate) const
{
    // An origin without a date reads the same rows whatever the window.
    return {&db, int(parcela.origem), temData(parcela.origem) ? ate : QDate()};
}

void ExecucaoAnexos::prepara(FbDatabase& db, FbTransaction& tr, const QVector<Regra>& regras)
{
    // The terms no reading covers, by origin and window.
    std::map<Chave, QVector<Parcela>> faltam;
    for (const Regra& r : regras)
        for (const ValorRegra& v : r.valores)
            for (const Parcela& p : v.parcelas) {
                const Chave k = chave(db, p, r.ate);
                const auto lidas = m_agrupadas.find(k);
                const bool coberta =
                    lidas != m_agrupadas.end() && std::any_of(lidas->second.begin(), lidas->second.end(),
                                                              [&p](const Agrupada& a) { return a.cobre(p); });
                if (!coberta)
                    faltam[k] << p;
            }

    for (const auto& [k, parcelas] : faltam) {
        const Origem origem = Origem(std::get<1>(k));
        const QDate ate = std::get<2>(k);
        const DefinicaoOrigem o = definicaoDaOrigem(origem);

        Agrupada a;
        QVector<Condicao> condicoes;
        for (const Parcela& p : parcelas) {
            for (Coluna c : p.condicao.colunas())
                if (!a.colunas.contains(c))
                    a.colunas << c;
            if (p.condicao.sempre())
                a.todas = true;
            const QString chaveCondicao = p.condicao.chave();
            if (!a.admitidas.contains(chaveCondicao)) {
                a.admitidas.insert(chaveCondicao);
                condicoes << p.condicao;
            }
        }
        std::sort(a.colunas.begin(), a.colunas.end());

        QStringList expressoes;
        for (Coluna c : a.colunas)
            expressoes << expressaoDaColuna(c);
        QVariantList valores;
        QStringList onde;
        if (!o.onde.isEmpty())
            onde << o.onde;
        if (!a.todas) {
            const Condicao qualquer = Condicao::ou(condicoes);
            onde << qualquer.sql(expressaoDaColuna, valores);
            // What the sheets alone must pass, apart, so that it bounds the reading before the
            // movements.
            const Condicao dasFichas = qualquer.sobre(colunasDasFichas(origem));
            if (!dasFichas.sempre() && dasFichas.chave() != qualquer.chave())
                onde << dasFichas.sql(expressaoDaColuna, valores);
        }
        if (const QString janela = janelaDaOrigem(origem, ate, valores); !janela.isEmpty())
            onde << janela;
        QString sql = QStringLiteral("SELECT ") + expressoes.join(QStringLiteral(", ")) +
                      (expressoes.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("SUM(") + o.valor +
                      QStringLiteral(") FROM ") + tabelasDaLeitura(origem, a.colunas);
        if (!onde.isEmpty())
            sql += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
        if (!expressoes.isEmpty())
            sql += QStringLiteral(" GROUP BY ") + expressoes.join(QStringLiteral(", "));

        FbStatement st(tr, sql);
        st.execute(valores);
        ++m_leituras;
        const int n = a.colunas.size();
        while (st.fetch()) {
            QVector<QVariant> linha(n);
            for (int i = 0; i < n; ++i)
                linha[i] = st.value(i);
            a.linhas << linha;
            a.centavos << AnnexModule::centavos(st.value(n));
        }
        m_agrupadas[k] << a;
    }
}

qint64 ExecucaoAnexos::soma(const Agrupada& a, const Parcela& parcela) const
{
    qint64 total = 0;
    for (int i = 0; i < a.linhas.size(); ++i) {
        const QVector<QVariant>& linha = a.linhas.at(i);
        const std::optional<bool> passa = parcela.condicao.avalia([&](Coluna c) {
            const int j = a.colunas.indexOf(c);
            return j >= 0 ? linha.at(j) : QVariant();
        });
        if (passa && *passa)
            total += a.centavos.at(i);
    }
    return total;
}

QVariantMap ExecucaoAnexos::valores(FbDatabase& db, FbTransaction& tr, const Regra& regra)
{
    QVariantMap resultado;
    for (const ValorRegra& v : regra.valores) {
        qint64 total = 0;
        for (const Parcela& p : v.parcelas) {
            qint64 parte = 0;
            const auto lidas = m_agrupadas.find(chave(db, p, regra.ate));
            const Agrupada* a = nullptr;
            if (lidas != m_agrupadas.end())
                for (const Agrupada& candidata : lidas->second)
                    if (candidata.cobre(p)) {
                        a = &candidata;
                        break;
                    }
            if (a) {
                parte = soma(*a, p);
            } else {
                const ConsultaSql c = Regra::consultaDaParcela(p, regra.ate);
                FbStatement st(tr, c.sql);
                st.execute(c.valores);
                ++m_leituras;
                if (st.fetch())
                    parte = AnnexModule::centavos(st.value(0));
            }
            total += p.sinal < 0 ? -parte : parte;
        }
        resultado.insert(v.nome.toUpper(), QVariant::fromValue(Decimal(total, 2)));
    }
    return resultado;
}
