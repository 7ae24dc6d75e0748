/*
 * Each call walks the container's children afresh and keeps no list of them, so positions and
 * counts reflect the document as it stands.
 */
#include "export/xml/ItensXml.h"

#include "export/xml/ErroXml.h"

#include <QDomDocument>

namespace {

ErroXml foraDosLimites(int indice)
{
    return ErroXml(QStringLiteral("Índice de lista fora dos limites (%1)").arg(indice));
}

} // namespace

int ItensXml::count() const
{
    int n = 0;
    for (QDomElement e = m_container.firstChildElement(m_tag); !e.isNull(); e = e.nextSiblingElement(m_tag))
        ++n;
    return n;
}

QDomElement ItensXml::item(int indice) const
{
    if (indice >= 0) {
        // n is compared before it is raised, so the first match has position 0; running off the
        // end falls through to the throw.
        int n = 0;
        for (QDomElement e = m_container.firstChildElement(m_tag); !e.isNull(); e = e.nextSiblingElement(m_tag))
            if (n++ == indice)
                return e;
    }
    throw foraDosLimites(indice);
}

QDomElement ItensXml::add() const
{
    // The copy is a handle on the same node, so this const method can still append to the real
    // document.
    QDomElement container = m_container;
    return container.appendChild(container.ownerDocument().createElement(m_tag)).toElement();
}

QDomElement ItensXml::insert(int indice) const
{
    if (indice < 0 || indice > count())
        throw foraDosLimites(indice);
    if (indice == count())
        return add();
    QDomElement container = m_container;
    return container.insertBefore(container.ownerDocument().createElement(m_tag), item(indice)).toElement();
}
