/*
 * Collects the keys of exported rows and later stamps those rows with one sending date in four
 * tables. The sets absorb a row added twice, so it is counted and stamped once.
 * marcaRemessaEnviada copies each set into a vector, and marcaEmLotes sorts it and feeds it in
 * fixed-size lots to a statement built by atualizaLote, all under one transaction that ends in a
 * single commit.
 */
#include "export/text/RemessaEnviada.h"

#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/SqlList.h"
#include "platform/TransactionGuard.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// Blank parts are skipped, so an empty list adds nothing. A part that is not a whole number
// throws, and the keys before it stay in the set: "12,x" leaves 12.
void acrescenta(QSet<qint64>& chaves, const QString& lista)
{
    for (const QString& parte : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 chave = parte.trimmed().toLongLong(&ok);
        if (!ok)
            throw FbError(QStringLiteral("Chave inválida na lista de registros enviados: \"%1\".").arg(parte));
        chaves.insert(chave);
    }
}

// "UPDATE tabela SET DTENVIO_JUV = ? WHERE <condicao> OR <condicao> ..." with kLote conditions,
// each on one row's key.
QString atualizaLote(const QString& tabela, const QString& condicao)
{
    // The text has a fixed number of placeholders: the date plus 200 for single keys (201), or
    // plus 400 for key pairs (401). Each execution must bind exactly that many.
    return QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET DTENVIO_JUV = ? WHERE ") +
           SqlList::repeated(condicao, RemessaEnviada::kLote, QStringLiteral(" OR "));
}

// Stamps the rows of `chaves` (each key as `valores` gives its parameters) kLote at a time with one
// prepared statement; the last lot repeats its last key, which stamps that row once all the same.
template <typename Chave, typename Valores>
void marcaEmLotes(FbTransaction& tr, const QString& sql, const QVariant& data, std::vector<Chave> chaves,
                  Valores valores)
{
    if (chaves.empty())
        return;
    // Sets have no useful order; sorting here gives the updates their key order. The vector is a
    // copy, so the caller's set is untouched.
    std::sort(chaves.begin(), chaves.end());
    FbStatement st(tr, sql);
    QVariantList parametros;
    for (std::size_t inicio = 0; inicio < chaves.size(); inicio += RemessaEnviada::kLote) {
        parametros.clear();
        parametros << data;
        // The index is held at the last key to fill the lot. With 450 keys the lots start at 0,
        // 200 and 400, and the third binds 50 keys followed by 150 repeats of the last one.
        for (std::size_t i = inicio; i < inicio + RemessaEnviada::kLote; ++i)
            valores(parametros, chaves[std::min(i, chaves.size() - 1)]);
        st.execute(parametros);
    }
}

void umaChave(QVariantList& parametros, qint64 chave)
{
    parametros << chave;
}

// The order must match the placeholders of the pair condition, PKEMP before NUMSUB.
void duasChaves(QVariantList& parametros, const QPair<qint64, qint64>& chave)
{
    parametros << chave.first << chave.second;
}

} // namespace

void RemessaEnviada::empenhos(const QString& lista)
{
    acrescenta(m_empenhos, lista);
}

void RemessaEnviada::receitas(const QString& lista)
{
    acrescenta(m_receitas, lista);
}

int RemessaEnviada::quantidade() const
{
    return int(m_empenhos.size() + m_liquidacoes.size() + m_pagamentos.size() + m_receitas.size());
}

void RemessaEnviada::marcaRemessaEnviada(FbDatabase& db) const
{
    TransactionGuard guarda(db);
    FbTransaction& tr = guarda.transaction();
    // One date for the whole remittance, even across midnight.
    FbStatement hoje(tr, QStringLiteral("SELECT CURRENT_DATE FROM RDB$DATABASE"));
    hoje.execute();
    // RDB$DATABASE is Firebird's one-row system table, so a single fetch is enough.
    hoje.fetch();
    const QVariant data = hoje.value(0);
    hoje.close();

    const QString parDeChaves = QStringLiteral("(PKEMP = ? AND NUMSUB = ?)");
    marcaEmLotes(tr, atualizaLote(QStringLiteral("DESPES"), QStringLiteral("PKEMP = ?")), data,
                 std::vector<qint64>(m_empenhos.cbegin(), m_empenhos.cend()), umaChave);
    marcaEmLotes(tr, atualizaLote(QStringLiteral("VIEWLIQ"), parDeChaves), data,
                 std::vector<QPair<qint64, qint64>>(m_liquidacoes.cbegin(), m_liquidacoes.cend()), duasChaves);
    marcaEmLotes(tr, atualizaLote(QStringLiteral("DESSUB"), parDeChaves), data,
                 std::vector<QPair<qint64, qint64>>(m_pagamentos.cbegin(), m_pagamentos.cend()), duasChaves);
    marcaEmLotes(tr, atualizaLote(QStringLiteral("RECEIT"), QStringLiteral("PK_RECEIT = ?")), data,
                 std::vector<qint64>(m_receitas.cbegin(), m_receitas.cend()), umaChave);
    // The four updates share this commit, so a failure at RECEIT also leaves DESPES unstamped.
    guarda.commit();
}
