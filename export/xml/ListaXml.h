#pragma once

#include "export/xml/ItensXml.h"

// The items of one tag among the children of a container element, as typed elements. A repeated
// element that stands directly in its parent's sequence (the "...List" of a schema type) is handed
// out by the parent with the repeated element's name as item tag:
//     ListaXml<XmlPassivosContingentes02Tipo> passivosContingentes02() const
//     { return ListaXml<XmlPassivosContingentes02Tipo>(elemento(), QStringLiteral("passivosContingentes02")); }
// A collection element (ColecaoXml) is the container of its own items.
template <class Item> class ListaXml
{
public:
    ListaXml(const QDomElement& container, const QString& tagItem) : m_itens(container, tagItem) {}

    const QString& tagItem() const { return m_itens.tagItem(); }
    int count() const { return m_itens.count(); }
    // Throws ErroXml when there is no item at `indice` (0-based).
    Item item(int indice) const { return Item(m_itens.item(indice)); }
    // A new empty item after the container's last child.
    Item add() const { return Item(m_itens.add()); }
    // A new empty item at `indice` among the items (0 .. count()); throws ErroXml outside that range.
    Item insert(int indice) const { return Item(m_itens.insert(indice)); }

private:
    ItensXml m_itens;
};
