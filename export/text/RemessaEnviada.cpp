#include "export/text/RemessaEnviada.h"

#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QStringList>

namespace {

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
    FbTransaction tr(db);
    FbTransactionGuard guarda(tr);
    // One date for the whole remittance, even across midnight.
    FbStatement hoje(tr, QStringLiteral("SELECT CURRENT_DATE FROM RDB$DATABASE"));
    hoje.execute();
    hoje.fetch();
    const QVariant data = hoje.value(0);
    hoje.close();

    FbStatement despes(tr, QStringLiteral("UPDATE DESPES SET DTENVIO_JUV = ? WHERE PKEMP = ?"));
    for (qint64 pkemp : m_empenhos)
        despes.execute({data, pkemp});
    FbStatement viewliq(tr, QStringLiteral("UPDATE VIEWLIQ SET DTENVIO_JUV = ? WHERE PKEMP = ? AND NUMSUB = ?"));
    for (const auto& [pkemp, numsub] : m_liquidacoes)
        viewliq.execute({data, pkemp, numsub});
    FbStatement dessub(tr, QStringLiteral("UPDATE DESSUB SET DTENVIO_JUV = ? WHERE PKEMP = ? AND NUMSUB = ?"));
    for (const auto& [pkemp, numsub] : m_pagamentos)
        dessub.execute({data, pkemp, numsub});
    FbStatement receit(tr, QStringLiteral("UPDATE RECEIT SET DTENVIO_JUV = ? WHERE PK_RECEIT = ?"));
    for (qint64 pk : m_receitas)
        receit.execute({data, pk});
    guarda.commit();
}
