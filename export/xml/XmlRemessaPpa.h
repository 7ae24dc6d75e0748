/*
 * Builds the body of a PPA shipment as a tree of thin typed wrappers over XML elements. A caller
 * starts at XmlRemessaPpa, takes programas(), appends a program, fills its leaves, then descends
 * into its funding sources, indicators and actions. The wrappers declare no data members of their
 * own: a setter passes its value on to the base class helpers together with a tag name spelled out
 * in the method. Order, completeness and format are not checked here, so the caller has to touch
 * the elements in schema order and supply text that is already formatted.
 */
#pragma once

#include "export/xml/ColecaoXml.h"
#include "export/xml/XmlRemessa.h"

// The typed elements of the court's PPA schema, one per complex type, in the shape of the other
// bindings: leaves written through setters, child types reached (and created on first touch)
// through getters, repeated elements appended with add(). The generator touches them in the
// schema's order, which is the order they are saved in.

class XmlFonteFinanciamentoTipo : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    // The parameter is a whole number, so C++ cuts off a fraction before the setter sees it: a
    // double of 1250.75 arrives as 1250. Scaling or rounding has to be done by the caller. The
    // same holds for the other qint64 setters in this header.
    void setValorFonteMunicipal(qint64 v) const { setInt64(QStringLiteral("valorFonteMunicipal"), v); }
    void setValorFonteEstadual(qint64 v) const { setInt64(QStringLiteral("valorFonteEstadual"), v); }
    void setValorFonteFederal(qint64 v) const { setInt64(QStringLiteral("valorFonteFederal"), v); }
    void setValorFonteOperacaoCredito(qint64 v) const { setInt64(QStringLiteral("valorFonteOperacaoCredito"), v); }
    void setValorFonteOutros(qint64 v) const { setInt64(QStringLiteral("valorFonteOutros"), v); }
};

// Dates and values are plain text here, unlike the qint64 amounts of the funding sources. The
// caller decides on the decimal sign, the number of decimals and the date form.
class XmlIndicadorTipo : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    void setNomeIndicador(const QString& v) const { setTexto(QStringLiteral("nomeIndicador"), v); }
    void setUnidadeMedida(const QString& v) const { setTexto(QStringLiteral("unidadeMedida"), v); }
    void setDataMedida(const QString& v) const { setTexto(QStringLiteral("dataMedida"), v); }
    void setValorAuferidoIndicador(const QString& v) const { setTexto(QStringLiteral("valorAuferidoIndicador"), v); }
    void setValorEstimadoIndicador(const QString& v) const { setTexto(QStringLiteral("valorEstimadoIndicador"), v); }
};

class XmlIndicadoresTipo : public ColecaoXml<XmlIndicadorTipo>
{
public:
    // The base class needs the tag of the repeated element besides the container, so its
    // constructors are not inherited as the element types do. A misspelt tag would still compile
    // and show only in the saved XML.
    explicit XmlIndicadoresTipo(const QDomElement& e) : ColecaoXml(e, QStringLiteral("indicador")) {}
};

// Offers both a list of indicators and a text for their absence. Nothing here makes the two
// exclude each other, so the caller chooses; calling indicadores() just to look already puts the
// container in the document.
class XmlIndicadoresProgramaTipo : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    XmlIndicadoresTipo indicadores() const { return filho<XmlIndicadoresTipo>(QStringLiteral("indicadores")); }
    void setJustificativaAusenciaIndicador(const QString& v) const
    {
        setTexto(QStringLiteral("justificativaAusenciaIndicador"), v);
    }
};

// Codes travel as text, which keeps leading zeros: "04" given to setCodigoFuncao() is handed on as
// "04", where a number would become 4.
class XmlAcaoTipo : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    void setCodigoAcao(const QString& v) const { setTexto(QStringLiteral("codigoAcao"), v); }
    void setNomeAcao(const QString& v) const { setTexto(QStringLiteral("nomeAcao"), v); }
    void setCodigoUnidadeGestora(const QString& v) const { setTexto(QStringLiteral("codigoUnidadeGestora"), v); }
    void setNomeUnidadeGestora(const QString& v) const { setTexto(QStringLiteral("nomeUnidadeGestora"), v); }
    void setCodigoUnidadeOrcamentaria(const QString& v) const
    {
        setTexto(QStringLiteral("codigoUnidadeOrcamentaria"), v);
    }
    void setNomeUnidadeOrcamentaria(const QString& v) const { setTexto(QStringLiteral("nomeUnidadeOrcamentaria"), v); }
    void setObjetivo(const QString& v) const { setTexto(QStringLiteral("objetivo"), v); }
    void setMeta(const QString& v) const { setTexto(QStringLiteral("meta"), v); }
    void setUnidadeMedidaMeta(const QString& v) const { setTexto(QStringLiteral("unidadeMedidaMeta"), v); }
    void setValorMeta(const QString& v) const { setTexto(QStringLiteral("valorMeta"), v); }
    void setTipoAcao(const QString& v) const { setTexto(QStringLiteral("tipoAcao"), v); }
    void setDataInicio(const QString& v) const { setTexto(QStringLiteral("dataInicio"), v); }
    void setDataTermino(const QString& v) const { setTexto(QStringLiteral("dataTermino"), v); }
    void setCodigoFuncao(const QString& v) const { setTexto(QStringLiteral("codigoFuncao"), v); }
    void setCodigoSubfuncao(const QString& v) const { setTexto(QStringLiteral("codigoSubfuncao"), v); }
    // The four amounts split spending two ways, current or capital and tesouro or outras. No total
    // is derived from them, so a caller holding one sum has to divide it first.
    void setValorDespesaCorrenteTesouro(qint64 v) const { setInt64(QStringLiteral("valorDespesaCorrenteTesouro"), v); }
    void setValorDespesaCorrenteOutras(qint64 v) const { setInt64(QStringLiteral("valorDespesaCorrenteOutras"), v); }
    void setValorDespesaCapitalTesouro(qint64 v) const { setInt64(QStringLiteral("valorDespesaCapitalTesouro"), v); }
    void setValorDespesaCapitalOutras(qint64 v) const { setInt64(QStringLiteral("valorDespesaCapitalOutras"), v); }
};

class XmlAcoesTipo : public ColecaoXml<XmlAcaoTipo>
{
public:
    explicit XmlAcoesTipo(const QDomElement& e) : ColecaoXml(e, QStringLiteral("acao")) {}
};

// The tags objetivo, dataInicio and dataTermino exist in an action too. Which one is written
// depends only on the wrapper the setter is called on, so mixing up a program and an action
// compiles without complaint.
class XmlProgramaTipo : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    void setCodigoPrograma(const QString& v) const { setTexto(QStringLiteral("codigoPrograma"), v); }
    void setNomePrograma(const QString& v) const { setTexto(QStringLiteral("nomePrograma"), v); }
    void setCodigoOrgao(const QString& v) const { setTexto(QStringLiteral("codigoOrgao"), v); }
    void setNomeOrgao(const QString& v) const { setTexto(QStringLiteral("nomeOrgao"), v); }
    void setObjetivo(const QString& v) const { setTexto(QStringLiteral("objetivo"), v); }
    void setMetas(const QString& v) const { setTexto(QStringLiteral("metas"), v); }
    void setPublicoAlvo(const QString& v) const { setTexto(QStringLiteral("publicoAlvo"), v); }
    void setTipoPrograma(const QString& v) const { setTexto(QStringLiteral("tipoPrograma"), v); }
    void setDataInicio(const QString& v) const { setTexto(QStringLiteral("dataInicio"), v); }
    void setDataTermino(const QString& v) const { setTexto(QStringLiteral("dataTermino"), v); }
    void setJustificativa(const QString& v) const { setTexto(QStringLiteral("justificativa"), v); }
    void setEsferaOrcamentaria(const QString& v) const { setTexto(QStringLiteral("esferaOrcamentaria"), v); }
    // The first call fixes the position: reaching acoes() before fonteFinanciamento() would save
    // the actions ahead of the funding sources.
    XmlFonteFinanciamentoTipo fonteFinanciamento() const
    {
        return filho<XmlFonteFinanciamentoTipo>(QStringLiteral("fonteFinanciamento"));
    }
    XmlIndicadoresProgramaTipo indicadoresPrograma() const
    {
        return filho<XmlIndicadoresProgramaTipo>(QStringLiteral("indicadoresPrograma"));
    }
    XmlAcoesTipo acoes() const { return filho<XmlAcoesTipo>(QStringLiteral("acoes")); }
};

class XmlProgramasTipo : public ColecaoXml<XmlProgramaTipo>
{
public:
    explicit XmlProgramasTipo(const QDomElement& e) : ColecaoXml(e, QStringLiteral("programa")) {}
};

// Adds only the programs to the common shipment. The base constructors are taken over unchanged,
// so it is built exactly as an XmlRemessa is.
class XmlRemessaPpa : public XmlRemessa
{
public:
    using XmlRemessa::XmlRemessa;
    XmlProgramasTipo programas() const { return filho<XmlProgramasTipo>(QStringLiteral("programas")); }
};
