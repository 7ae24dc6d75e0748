#pragma once

#include <QDomElement>
#include <QString>

// Base of the typed elements of the bound court documents: a handle on one element of a
// DocumentoXml (copies refer to the same element). A typed element offers its children through
// accessors named after them, built on the protected helpers below.
//
// A child that does not exist yet is created at the end of its parent the first time it is
// reached, read or written, so the saved order of the elements is the order in which a generator
// first touches them. Of several children of one name the first is the one reached.
class ElementoXml
{
public:
    ElementoXml() = default;
    explicit ElementoXml(const QDomElement& elemento) : m_elemento(elemento) {}

    const QDomElement& elemento() const { return m_elemento; }
    QString nome() const { return m_elemento.tagName(); }

protected:
    // The child element of that name, created at the end when missing.
    QDomElement filho(const QString& nome) const;
    // The child as its typed element.
    template <class Tipo> Tipo filho(const QString& nome) const { return Tipo(filho(nome)); }

    // Leaves: the child's text, set as a whole (characters XML forbids become blanks).
    QString texto(const QString& nome) const;
    void setTexto(const QString& nome, const QString& valor) const;
    // The child's text as a number: its low 32 bits. Throws ConvertError when it is no integer.
    quint32 uint32(const QString& nome) const;
    void setUint32(const QString& nome, quint32 valor) const { setTexto(nome, QString::number(valor)); }
    // Throws ConvertError when the text is no 64-bit integer.
    qint64 int64(const QString& nome) const;
    void setInt64(const QString& nome, qint64 valor) const { setTexto(nome, QString::number(valor)); }

    // Replaces the children of `elemento` by one text node (none for an empty text).
    static void defineTexto(QDomElement& elemento, const QString& valor);

private:
    QDomElement m_elemento;
};
