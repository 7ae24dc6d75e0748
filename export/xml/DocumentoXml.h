#pragma once

#include <QDomDocument>
#include <QString>
#include <QStringList>

// A bound court document in memory: version "1.0", declared "ISO-8859-1", no namespace, child
// elements created on first access (ElementoXml) and, in its text, one element per line indented
// by two blanks per level of nesting.
class DocumentoXml
{
public:
    DocumentoXml();

    // The document element `nome` as its typed element, created in the empty document.
    template <class Raiz> Raiz raiz(const QString& nome) { return Raiz(elementoRaiz(nome)); }
    // The text as lines, the declaration first, without line-end characters (what the save writes,
    // each line then ended by CR LF).
    QStringList linhas() const;

private:
    // Throws ErroXml when the document already has another document element.
    QDomElement elementoRaiz(const QString& nome);

    QDomDocument m_dom;
};
