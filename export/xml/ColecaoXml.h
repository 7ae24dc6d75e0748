#pragma once

#include "export/xml/ElementoXml.h"
#include "export/xml/ListaXml.h"

// Base of a collection element: an element whose content is a run of one repeated item element
// ("programas01" holding "programa01" items), with the item operations of ListaXml over its own
// children. A typed collection names its item tag and type:
//     class XmlProgramas01Tipo : public ColecaoXml<XmlPrograma01Tipo> {
//     public:
//         explicit XmlProgramas01Tipo(const QDomElement& e) : ColecaoXml(e, QStringLiteral("programa01")) {}
//     };
template <class Item> class ColecaoXml : public ElementoXml, public ListaXml<Item>
{
public:
    ColecaoXml(const QDomElement& elemento, const QString& tagItem)
        : ElementoXml(elemento), ListaXml<Item>(elemento, tagItem)
    {
    }
};
