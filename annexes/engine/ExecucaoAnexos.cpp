#include "annexes/engine/ExecucaoAnexos.h"

#include "annexes/engine/AnnexModule.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/Money.h"

#include <QHash>

#include <algorithm>

using namespace regras;

namespace {

// Appends to `chave` the column `i` of the current row as stored: null or not, and its value, so
// that rows with equal keys are equal in that column (rows equal in value may still differ in key,
// which only splits a group).
void acrescentaAChave(const FbStatement& st, int i, const FbColumn& coluna, QByteArray& chave)
{
    qint64 inteiro = 0;
    QByteArrayView bytes;
    switch (coluna.type) {
    case FbColumn::SmallInt:
    case FbColumn::Integer:
    case FbColumn::BigInt:
    case FbColumn::Numeric:
    case FbColumn::Date:
        if (coluna.type == FbColumn::Date ? st.julianDay(i, inteiro) : st.integer(i, inteiro))
            chave += 'i' + QByteArray::number(inteiro) + ';';
        else
            chave += '-';
        return;
    case FbColumn::Char:
    case FbColumn::VarChar:
        if (st.bytes(i, bytes))
            chave += 't' + QByteArray::number(bytes.size()) + ':' + bytes.toByteArray();
        else
            chave += '-';
        return;
    default:
        break;
    }
    const QVariant v = st.value(i);
    if (AnnexModule::nulo(v)) {
        chave += '-';
        return;
    }
    const QByteArray texto = v.toString().toUtf8();
    chave += 'v' + QByteArray::number(texto.size()) + ':' + texto;
}

} // namespace

int ExecucaoAnexos::Agrupada::soma(const Termo& termo, const QDate& janela) const
{
    if (termo.comData && janela != ate)
        return -1;
    for (Coluna c : termo.dasFichas.colunas())
        if (!colunas.contains(c))
            return -1;
    if (!todas && !admitidas.contains(termo.chaveAdmissao))
        return -1;
    for (int i = 0; i < somas.size(); ++i) {
        const Soma& s = somas.at(i);
        if (s.origem == termo.origem && s.movimentos == termo.chaveMovimentos && s.desde == termo.desde &&
            (s.todas || s.admitidas.contains(termo.chaveAdmissao)))
            return i;
    }
    return -1;
}

std::optional<std::pair<const ExecucaoAnexos::Agrupada*, int>>
ExecucaoAnexos::cobertura(FbDatabase& db, const Termo& termo, const QDate& ate) const
{
    const auto lidas = m_agrupadas.find({&db, definicaoDaOrigem(termo.origem).fichas});
    if (lidas != m_agrupadas.end())
        for (const Agrupada& a : lidas->second)
            if (const int i = a.soma(termo, ate); i >= 0)
                return std::make_pair(&a, i);
    return std::nullopt;
}

ExecucaoAnexos::Termo ExecucaoAnexos::termo(const Parcela& parcela)
{
    parcela.exigeColunasDaOrigem();
    const QVector<Coluna> fichas = colunasDasFichas(parcela.origem);
    Termo t;
    t.origem = parcela.origem;
    t.comData = !definicaoDaOrigem(parcela.origem).data.isEmpty();
    if (t.comData)
        t.desde = parcela.desde;
    std::tie(t.dasFichas, t.dosMovimentos) = parcela.condicao.separa(fichas);
    t.admissao = parcela.condicao.sobre(colunasDaAdmissao(parcela.origem));
    t.chaveMovimentos = t.dosMovimentos.chave();
    t.chaveAdmissao = t.admissao.chave();
    return t;
}

void ExecucaoAnexos::prepara(FbDatabase& db, FbTransaction& tr, const QVector<Regra>& regras)
{
    // The terms no reading covers, by table of sheets and window.
    std::map<std::pair<QString, QDate>, QVector<Termo>> faltam;
    for (const Regra& r : regras)
        for (const ValorRegra& v : r.valores)
            for (const Parcela& p : v.parcelas) {
                const Termo t = termo(p);
                if (!cobertura(db, t, r.ate))
                    faltam[{definicaoDaOrigem(p.origem).fichas, r.ate}] << t;
            }

    for (const auto& [k, termos] : faltam) {
        m_agrupadas[{&db, k.first}] << le(tr, k.first, k.second, termos);
        ++m_leituras;
    }
}

ExecucaoAnexos::Agrupada ExecucaoAnexos::le(FbTransaction& tr, const QString& fichas, const QDate& ate,
                                            const QVector<Termo>& termos)
{
    // The sheets read are those any term admits; each sum, of an origin's amounts a condition on the
    // movements admits, is taken only for the sheets of the terms that ask for it.
    Agrupada a;
    a.ate = ate;
    QVector<Condicao> admitidas;
    QVector<Condicao> dosMovimentos;
    QVector<QVector<Condicao>> guardas;
    for (const Termo& t : termos) {
        for (Coluna c : t.dasFichas.colunas())
            if (!a.colunas.contains(c))
                a.colunas << c;
        if (t.admissao.sempre())
            a.todas = true;
        else if (!a.admitidas.contains(t.chaveAdmissao)) {
            a.admitidas.insert(t.chaveAdmissao);
            admitidas << t.admissao;
        }
        auto s = std::find_if(a.somas.begin(), a.somas.end(), [&t](const Agrupada::Soma& s) {
            return s.origem == t.origem && s.movimentos == t.chaveMovimentos && s.desde == t.desde;
        });
        if (s == a.somas.end()) {
            a.somas << Agrupada::Soma{t.origem, t.chaveMovimentos, t.desde, false, {}};
            dosMovimentos << t.dosMovimentos;
            guardas << QVector<Condicao>();
            s = a.somas.end() - 1;
        }
        const int i = int(s - a.somas.begin());
        if (t.admissao.sempre())
            s->todas = true;
        else if (!s->admitidas.contains(t.chaveAdmissao)) {
            s->admitidas.insert(t.chaveAdmissao);
            guardas[i] << t.admissao;
        }
    }
    std::sort(a.colunas.begin(), a.colunas.end());
    a.posicao.fill(-1, kNumeroDeColunas);
    for (int i = 0; i < a.colunas.size(); ++i)
        a.posicao[int(a.colunas.at(i))] = i;

    QStringList expressoes;
    for (Coluna c : a.colunas)
        expressoes << expressaoDaColuna(c);
    QVariantList valores;
    for (int i = 0; i < a.somas.size(); ++i) {
        Agrupada::Soma& s = a.somas[i];
        const DefinicaoOrigem o = definicaoDaOrigem(s.origem);
        if (o.movimentos.isEmpty()) {
            // The amount is the row's own: the terms' conditions choose the rows, and the window its
            // date, where it has one.
            const QString janela = janelaDaOrigem(s.origem, s.desde, ate, valores);
            expressoes << (janela.isEmpty() ? o.valor
                                            : QStringLiteral("CASE WHEN ") + janela + QStringLiteral(" THEN ") +
                                                  o.valor + QStringLiteral(" END"));
            s.todas = true;
            continue;
        }
        // A sum its terms do not ask for on every sheet read is left out where none of them does:
        // its sheets' movements are not read for nothing.
        QString guarda;
        if (!s.todas && (a.todas || s.admitidas != a.admitidas))
            guarda = QStringLiteral("CASE WHEN ") + Condicao::ou(guardas.at(i)).sql(expressaoDaColuna, valores) +
                     QStringLiteral(" THEN ");
        else
            s.todas = true;
        QStringList onde{o.ligacao};
        if (!dosMovimentos.at(i).sempre())
            onde << dosMovimentos.at(i).sql(expressaoDaColuna, valores);
        if (const QString janela = janelaDaOrigem(s.origem, s.desde, ate, valores); !janela.isEmpty())
            onde << janela;
        const QString soma = QStringLiteral("(SELECT SUM(") + o.valor + QStringLiteral(") FROM ") + o.movimentos +
                             QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        expressoes << (guarda.isEmpty() ? soma : guarda + soma + QStringLiteral(" END"));
    }
    // A condition of the movements may test a sheet's column too (an outer reference): the sheets'
    // tables are those every term's columns need.
    QVector<Coluna> testadas;
    for (const Termo& t : termos)
        testadas << t.dasFichas.colunas() << t.dosMovimentos.colunas();
    QString sql = QStringLiteral("SELECT ") + expressoes.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                  fichasDaLeitura(fichas, testadas);
    if (!a.todas)
        sql += QStringLiteral(" WHERE ") + Condicao::ou(admitidas).sql(expressaoDaColuna, valores);

    // The sheets equal in every column the terms test are one group to them.
    FbStatement st(tr, sql);
    st.execute(valores);
    const int n = a.colunas.size();
    const int m = a.somas.size();
    // The rows are many (a reading by commitment has one per commitment) and their groups few: a row's
    // group is found by its columns as stored and its sums read as stored, and only a new group's
    // columns become values.
    const QVector<FbColumn>& tipos = st.columns();
    QHash<QByteArray, int> grupos;
    QByteArray chaveGrupo;
    while (st.fetch()) {
        chaveGrupo.clear();
        for (int i = 0; i < n; ++i)
            acrescentaAChave(st, i, tipos.at(i), chaveGrupo);
        auto g = grupos.constFind(chaveGrupo);
        if (g == grupos.constEnd()) {
            QVector<QVariant> linha(n);
            for (int i = 0; i < n; ++i)
                linha[i] = st.value(i);
            g = grupos.insert(chaveGrupo, int(a.grupos.size()));
            a.grupos << linha;
            a.centavos << QVector<qint64>(m, 0);
        }
        QVector<qint64>& centavos = a.centavos[*g];
        for (int j = 0; j < m; ++j) {
            const FbColumn& c = tipos.at(n + j);
            qint64 centavosLidos = 0;
            if (c.type == FbColumn::Numeric && c.scale == 2)
                centavos[j] += st.integer(n + j, centavosLidos) ? centavosLidos : 0;
            else
                centavos[j] += Money::cents(st.value(n + j));
        }
    }
    return a;
}

qint64 ExecucaoAnexos::soma(const Agrupada& a, int indice, const Termo& termo)
{
    qint64 total = 0;
    for (int g = 0; g < a.grupos.size(); ++g) {
        const QVector<QVariant>& grupo = a.grupos.at(g);
        const std::optional<bool> passa = termo.dasFichas.avalia([&](Coluna c) {
            const int j = a.posicao.at(int(c));
            return j >= 0 ? grupo.at(j) : QVariant();
        });
        if (passa && *passa)
            total += a.centavos.at(g).at(indice);
    }
    return total;
}

QVariantMap ExecucaoAnexos::valores(FbDatabase& db, FbTransaction& tr, const Regra& regra)
{
    QVariantMap resultado;
    for (const ValorRegra& v : regra.valores) {
        qint64 total = 0;
        for (const Parcela& p : v.parcelas) {
            const Termo t = termo(p);
            qint64 parte = 0;
            if (const auto lida = cobertura(db, t, regra.ate)) {
                parte = soma(*lida->first, lida->second, t);
            } else {
                const BoundSql c = Regra::consultaDaParcela(p, regra.ate);
                FbStatement st(tr, c.sql);
                st.execute(c.values);
                ++m_leituras;
                if (st.fetch())
                    parte = Money::cents(st.value(0));
            }
            total += p.sinal < 0 ? -parte : parte;
        }
        resultado.insert(v.nome.toUpper(), QVariant::fromValue(Decimal(total, 2)));
    }
    return resultado;
}
