/*
 * Loads one packet at a time into the reader's own dataset; sorting, searching and reading then
 * act on whatever the last load left there.
 */
#include "export/xml/LeitorPacote.h"

#include "app/XmlDataPacketStore.h"

#include <QDir>

LeitorPacote::LeitorPacote(XmlDataPacketStore* store, const QString& pastaDados)
    : m_store(store), m_pastaDados(pastaDados)
{
}

QString LeitorPacote::caminho(const QString& nome) const
{
    return QDir(m_pastaDados).filePath(nome);
}

bool LeitorPacote::existe(const QString& nome) const
{
    return m_store && m_store->xmlDbExiste(caminho(nome));
}

bool LeitorPacote::carrega(const QString& nome)
{
    // Nothing of an earlier packet may stand in for this one when it is not stored or cannot be read.
    m_dados.close();
    // The field order set by ordena would otherwise carry over to the next packet and hide its
    // stored order.
    m_dados.setIndexFieldNames(QString());
    if (!existe(nome))
        return false;
    m_store->loadXmlDb(m_dados, caminho(nome));
    m_dados.first();
    return true;
}

void LeitorPacote::ordena(const QString& campos)
{
    m_dados.setIndexFieldNames(campos);
    m_dados.first();
}

bool LeitorPacote::localiza(const QString& campos, const QVariantList& valores)
{
    // With no packet loaded the answer is false, and the closed dataset is not searched.
    return m_dados.isActive() && m_dados.locate(campos, valores);
}

QString LeitorPacote::texto(const QString& campo) const
{
    return m_dados.field(campo).asString();
}
