#pragma once

#include <QDomElement>
#include <QString>

// The run of elements of one name (the item tag) among the children of a container element: the
// items of a collection element, or a repeated element standing directly in its parent. Positions
// are 0-based and count the items only. A handle: copies refer to the same container.
class ItensXml
{
public:
    ItensXml(const QDomElement& container, const QString& tagItem) : m_container(container), m_tag(tagItem) {}

    const QString& tagItem() const { return m_tag; }
    int count() const;
    // The item at `indice`; throws ErroXml when there is none.
    QDomElement item(int indice) const;
    // A new empty item after the container's last child.
    QDomElement add() const;
    // A new empty item that takes position `indice` (0 .. count(); count() appends). Throws ErroXml,
    // changing nothing, for a position outside that range.
    QDomElement insert(int indice) const;

private:
    QDomElement m_container;
    QString m_tag;
};
