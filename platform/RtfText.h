#pragma once

#include <QByteArray>
#include <QString>

// The plain text of a rich-text (RTF) document, as a rich-text edit would give it: what the reader
// sees, without formatting. Paragraph and line breaks (\par, \line) become CR LF, \tab a tab, the
// typographic symbols (\emdash, \endash, \bullet, the quote words, \~) their characters; \'hh is
// a byte in the document's code page (\ansicpg, 1252 when absent or unknown), consecutive bytes
// decoded together; \uN is that UTF-16 unit and its \ucN fallback characters (1 by default) are
// skipped; \{ \} \\ are the characters themselves. Destinations are left out: ignorable ones
// ({\*...}) and the font and colour tables, style sheet, document information, pictures, headers,
// footers, list tables, bullet texts and field instructions; binary data (\binN) is skipped.
//
// A document that does not start with "{\rtf" is plain text in Windows-1252, returned as it is. An
// unbalanced or cut document gives the text read up to its end. Never throws.
class RtfText
{
public:
    static QString toPlainText(const QByteArray& document);
};
