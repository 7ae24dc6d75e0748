/*
 * Applies the XML 1.0 character rules to UTF-16 text. Both writers ask proibido about each
 * doubtful unit: semProibidos blanks the refused ones in a copy of the same length, acrescenta
 * also escapes markup while appending to the caller's string.
 */
#include "export/xml/TextoXml.h"

bool TextoXml::proibido(QStringView texto, qsizetype i)
{
    const char16_t c = texto[i].unicode();
    if (c < 0x20)
        return c != u'\t' && c != u'\n' && c != u'\r';
    if (c == 0xFFFE || c == 0xFFFF)
        return true;
    // A high surrogate at the end of the text has no partner, so the size is tested before the
    // next unit is read.
    if (QChar::isHighSurrogate(c))
        return i + 1 >= texto.size() || !texto[i + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(c))
        return i == 0 || !texto[i - 1].isHighSurrogate();
    return false;
}

QString TextoXml::semProibidos(const QString& texto)
{
    QString limpo = texto;
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (proibido(texto, i))
            limpo[i] = QLatin1Char(' ');
    return limpo;
}

void TextoXml::acrescenta(QString& destino, QStringView valor, bool atributo)
{
    // Runs of plain characters are copied whole; only the characters to escape or blank are looked at.
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < valor.size(); ++i) {
        QLatin1String troca;
        switch (valor[i].unicode()) {
        case u'&':
            troca = QLatin1String("&amp;");
            break;
        case u'<':
            troca = QLatin1String("&lt;");
            break;
        case u'>':
            troca = QLatin1String("&gt;");
            break;
        case u'"':
            if (!atributo)
                continue;
            troca = QLatin1String("&quot;");
            break;
        default:
            if (!proibido(valor, i))
                continue;
            troca = QLatin1String(" ");
        }
        // For "a<b" this adds "a", then "&lt;", and `inicio` becomes 2; the tail after the loop
        // adds "b".
        destino += valor.mid(inicio, i - inicio);
        destino += troca;
        inicio = i + 1;
    }
    destino += valor.mid(inicio);
}
