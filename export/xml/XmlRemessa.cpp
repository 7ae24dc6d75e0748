/*
 * Reads and writes the header elements of the court documents' root through the integer and text
 * accessors of ElementoXml. The class keeps no copy of a value, so a getter sees what a setter has
 * just written to the element.
 */
#include "export/xml/XmlRemessa.h"

namespace {

// Each name serves both the getter and the setter, so the two cannot drift apart.
const QString kCodigoOrgao = QStringLiteral("codigoOrgao");
const QString kCpfGestor = QStringLiteral("cpfGestor");
const QString kTipoRemessa = QStringLiteral("tipoRemessa");
const QString kAno = QStringLiteral("ano");
const QString kDataCriacao = QStringLiteral("dataCriacao");
const QString kSistemaGerador = QStringLiteral("sistemaGerador");

} // namespace

quint32 XmlRemessa::codigoOrgao() const
{
    return uint32(kCodigoOrgao);
}

QString XmlRemessa::cpfGestor() const
{
    return texto(kCpfGestor);
}

quint32 XmlRemessa::tipoRemessa() const
{
    return uint32(kTipoRemessa);
}

quint32 XmlRemessa::ano() const
{
    return uint32(kAno);
}

QString XmlRemessa::dataCriacao() const
{
    return texto(kDataCriacao);
}

QString XmlRemessa::sistemaGerador() const
{
    return texto(kSistemaGerador);
}

// The setters can be const because they change the XML element and no member of this class.
void XmlRemessa::setCodigoOrgao(quint32 valor) const
{
    setUint32(kCodigoOrgao, valor);
}

void XmlRemessa::setCpfGestor(const QString& valor) const
{
    setTexto(kCpfGestor, valor);
}

void XmlRemessa::setTipoRemessa(quint32 valor) const
{
    setUint32(kTipoRemessa, valor);
}

void XmlRemessa::setAno(quint32 valor) const
{
    setUint32(kAno, valor);
}

void XmlRemessa::setDataCriacao(const QString& valor) const
{
    setTexto(kDataCriacao, valor);
}

void XmlRemessa::setSistemaGerador(const QString& valor) const
{
    setTexto(kSistemaGerador, valor);
}
