#pragma once

#include "export/xml/VuzXmlSaxBuilderTagStackItem.h"

#include <QString>
#include <vector>

class QIODevice;

// A forward-only XML writer: the caller opens an element, adds attributes to the element just
// opened, writes text and closes the innermost element, in document order. Built on a file name,
// the writer keeps the whole text in memory and writes it to its file in one go at save(); built
// on a device, it sends the text there in pieces as it goes, so that its memory stays the same
// however long the document. Used by the documents that are streamed from the database (the
// annex-14 pair, the annual accounts).
//
// Every call but save() returns the writer, so that a leaf is one expression:
//     xml.beginTag("ano").text("2020").endTag("Ano");
// endTag() closes the innermost open element whatever name it is given.
//
// With indent() every start tag begins a new line (CR LF) indented by one TAB per enclosing
// element; an element holding child elements is closed on a line of its own; an element with text
// is closed after its text; an element with neither is written as an empty-element tag "<N/>".
// Text and attribute values are escaped ("&", "<", ">", and '"' in attributes) and characters
// XML 1.0 forbids become blanks; element and attribute names and comment texts are the program's
// own and are written as given.
//
// A refused call throws ErroXml and leaves the text as it was.
class VuzXmlSaxBuilder
{
public:
    enum class Codificacao {
        // Declares "UTF-8"; the file starts with the byte-order mark EF BB BF.
        Utf8,
        // The system's code page: declares "windows-1252", no byte-order mark; a character outside the
        // code page is written as a character reference.
        Windows1252,
    };

    // A writer for that file; UTF-8 until encoding() says otherwise, no declaration written yet,
    // indentation off, nothing open.
    explicit VuzXmlSaxBuilder(const QString& fileName);
    // A writer that sends its bytes (what save() would write) to `destino`, open for writing, which
    // must outlive it; `fileName` names the file in error messages. Text is sent only once nothing
    // written can change any more, in pieces of about 64 K characters; termina() sends the rest. A
    // refused write throws ErroXml "Erro ao gravar o arquivo <name>: <the device's error>".
    VuzXmlSaxBuilder(const QString& fileName, QIODevice& destino);

    // Sets the encoding save() uses and appends its declaration, without a line break around it.
    VuzXmlSaxBuilder& encoding(Codificacao codificacao);
    // Switches indentation on, starting again at the left margin when it was already on.
    VuzXmlSaxBuilder& indent();
    // Appends CR LF and "<!--" + text + "-->"; the enclosing element counts as having content.
    VuzXmlSaxBuilder& comment(const QString& texto);
    VuzXmlSaxBuilder& beginTag(const QString& nome);
    // Only right after beginTag() or another attribute(); else throws "Atributo de tag não pode ser
    // escrito nesse estado, apenas após beginTag.".
    VuzXmlSaxBuilder& attribute(const QString& nome, const QString& valor);
    // Text of the innermost open element; an empty text still makes "<N></N>". Throws "Unbalanced
    // stack or queue operation" when nothing is open.
    VuzXmlSaxBuilder& text(const QString& valor);
    // Closes the innermost open element; the argument is not used. Throws "TVuzXmlSaxBuilder: Não foi
    // possível identificar a última tag aberta." when nothing is open.
    VuzXmlSaxBuilder& endTag(const QString& nome = QString());
    // Writes the byte-order mark and the text to the file, replacing an older file only once the new
    // one is complete. Open elements are not closed. Throws ErroXml with the system's text on failure.
    // Not for a writer built on a device, which has sent most of its text already.
    void save() const;

    // Streaming: sends what is still held to the device. Open elements are not closed.
    void termina();

    // What save() writes (streaming: what is still held).
    QByteArray bytes() const;
    // Writes what save() writes into `destino` a piece at a time, without a copy of the whole text;
    // false when the device refuses a write (its error string tells why).
    bool escreve(QIODevice& destino) const;
    const QString& texto() const { return m_texto; }

private:
    // Appends the TABs of the current indentation.
    void tabs();
    // Streaming: sends the text held so far to the device and starts holding again from empty.
    void descarrega();

    QString m_texto;
    QString m_fileName;
    Codificacao m_codificacao = Codificacao::Utf8;
    QIODevice* m_destino = nullptr;
    // Streaming: the byte-order mark, when the encoding has one, was sent.
    bool m_comecou = false;
    std::vector<VuzXmlSaxBuilderTagStackItem> m_tags;
    // TABs of the current indentation; -1 while indentation is off.
    int m_nivel = -1;
};
