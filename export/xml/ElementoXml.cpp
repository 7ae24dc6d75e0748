/*
 * Reads and writes the children of a DOM element by name. Every accessor goes through filho, so
 * even reading a leaf adds it to the document when it is missing. The methods can be const because
 * a QDomElement is a handle on a shared node: changing the node leaves the handle as it was.
 */
#include "export/xml/ElementoXml.h"

#include "app/ConvertError.h"
#include "export/xml/TextoXml.h"

#include <QDomDocument>

namespace {

qint64 inteiro(const QDomElement& elemento)
{
    const QString texto = elemento.text();
    bool ok = false;
    // Blanks around the number are accepted. An empty text, such as that of a child just created,
    // fails here and throws.
    const qint64 valor = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    return valor;
}

} // namespace

QDomElement ElementoXml::filho(const QString& nome) const
{
    QDomElement filho = m_elemento.firstChildElement(nome);
    if (filho.isNull()) {
        QDomElement pai = m_elemento;
        filho = pai.appendChild(pai.ownerDocument().createElement(nome)).toElement();
    }
    return filho;
}

QString ElementoXml::texto(const QString& nome) const
{
    return filho(nome).text();
}

void ElementoXml::setTexto(const QString& nome, const QString& valor) const
{
    QDomElement elemento = filho(nome);
    defineTexto(elemento, valor);
}

void ElementoXml::defineTexto(QDomElement& elemento, const QString& valor)
{
    while (elemento.hasChildNodes())
        elemento.removeChild(elemento.firstChild());
    if (!valor.isEmpty())
        elemento.appendChild(elemento.ownerDocument().createTextNode(TextoXml::semProibidos(valor)));
}

quint32 ElementoXml::uint32(const QString& nome) const
{
    // Keeps the value modulo 2^32: "-1" reads as 4294967295 and "4294967296" as 0.
    return quint32(inteiro(filho(nome)));
}

qint64 ElementoXml::int64(const QString& nome) const
{
    return inteiro(filho(nome));
}
