#pragma once

#include "export/xml/ElementoXml.h"

// The root "remessa" of the bound court documents (no namespace) with its six header elements.
// Each document's binding derives its own root from this one and adds the getters of its sections:
//     class XmlRemessaPpa : public XmlRemessa {
//     public:
//         using XmlRemessa::XmlRemessa;
//         XmlProgramasTipo programas() const { return filho<XmlProgramasTipo>(QStringLiteral("programas")); }
//     };
// Reading an integer header element that has no number throws ConvertError.
class XmlRemessa : public ElementoXml
{
public:
    static constexpr const char* kNome = "remessa";

    using ElementoXml::ElementoXml;

    quint32 codigoOrgao() const;
    QString cpfGestor() const;
    quint32 tipoRemessa() const;
    quint32 ano() const;
    QString dataCriacao() const;
    QString sistemaGerador() const;

    void setCodigoOrgao(quint32 valor) const;
    void setCpfGestor(const QString& valor) const;
    void setTipoRemessa(quint32 valor) const;
    void setAno(quint32 valor) const;
    void setDataCriacao(const QString& valor) const;
    void setSistemaGerador(const QString& valor) const;
};
