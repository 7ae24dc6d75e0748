#pragma once

#include <QString>
#include <QStringView>

// Character rules shared by the streaming writer and the bound documents, so that whatever the
// database holds, a document parses and reads back.
class TextoXml
{
public:
    // True for a character XML 1.0 does not allow in a document: the controls other than TAB, CR and
    // LF, U+FFFE, U+FFFF and a surrogate that is not part of a pair (checked at `i` of `texto`).
    static bool proibido(QStringView texto, qsizetype i);
    // The text with every forbidden character turned into a blank.
    static QString semProibidos(const QString& texto);
    // Appends `valor` as element text ("&", "<" and ">" escaped) or, with `atributo`, as an attribute
    // value between double quotes (the quote escaped too); forbidden characters become blanks.
    static void acrescenta(QString& destino, QStringView valor, bool atributo);
};
