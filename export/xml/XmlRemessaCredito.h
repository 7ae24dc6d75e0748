#pragma once

#include "export/xml/ColecaoXml.h"
#include "export/xml/XmlRemessa.h"

// The typed elements of the court's three credit schemas (supplementary, special, extraordinary).
// They differ only in the names of their section and item and in which leaves the item has, so one
// binding serves the three: the generator names the section and item and touches only the leaves
// of its document.

class XmlCreditoTipo : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    void setLei(const QString& v) const { setTexto(QStringLiteral("lei"), v); }
    void setNumeroDecreto(const QString& v) const { setTexto(QStringLiteral("numeroDecreto"), v); }
    void setValorSupervavitFinanceiro(const QString& v) const
    {
        setTexto(QStringLiteral("valorSupervavitFinanceiro"), v);
    }
    void setValorExcessoArrecadacao(const QString& v) const { setTexto(QStringLiteral("valorExcessoArrecadacao"), v); }
    void setValorAnulacao(const QString& v) const { setTexto(QStringLiteral("valorAnulacao"), v); }
    void setValorOpercaoCredito(const QString& v) const { setTexto(QStringLiteral("valorOpercaoCredito"), v); }
    void setExcecoesLoa(const QString& v) const { setTexto(QStringLiteral("excecoesLoa"), v); }
};

// "creditosSuplementares" of "creditoSuplementar" items, and so on.
class XmlCreditosTipo : public ColecaoXml<XmlCreditoTipo>
{
public:
    XmlCreditosTipo(const QDomElement& e, const QString& tagItem) : ColecaoXml(e, tagItem) {}
};

class XmlRemessaCredito : public XmlRemessa
{
public:
    using XmlRemessa::XmlRemessa;
    XmlCreditosTipo creditos(const QString& secao, const QString& item) const
    {
        return XmlCreditosTipo(filho(secao), item);
    }
};
