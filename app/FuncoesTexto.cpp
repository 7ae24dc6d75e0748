/*
 * Cleans, pads and converts text, keeping no state between calls. The small helpers for case,
 * repetition and width are the base of the larger routines. formataCampoXML is the largest: it
 * picks a conversion by type code and hands dates, amounts and accents to the file-local functions
 * above it. Input that cannot be read as a date or number ends in ConvertError, and file trouble
 * in std::runtime_error.
 */
#include "app/FuncoesTexto.h"

#include "app/ConvertError.h"
#include "app/FuncoesNumero.h"
#include "platform/Money.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

bool simNaoParaBool(const QString& texto)
{
    // Only a capital "S" alone is true; "s", "S " and empty text are false.
    return texto == QLatin1String("S");
}

QString boolParaSimNao(bool valor)
{
    return valor ? QStringLiteral("S") : QStringLiteral("N");
}

// Accented letters stay as they are and the length never changes; caixasErroBanco relies on both.
QString maiusculasAscii(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

QString removeAcentos(const QString& texto)
{
    // Pairs of (accented letters, replacement); an empty replacement drops the character.
    static const struct
    {
        const char16_t* de;
        const char16_t* para;
    } trocas[] = {
        {u"áâãàäå", u"a"}, {u"ÁÂÃÀÄÅ", u"A"}, {u"éêèë", u"e"},  {u"ÉÊÈË", u"E"}, {u"íîìï", u"i"},
        {u"ÍÎÌÏ", u"I"},   {u"óôõòö", u"o"},  {u"ÓÔÕÒÖ", u"O"}, {u"úûùü", u"u"}, {u"ÚÛÙÜ", u"U"},
        {u"ç", u"c"},      {u"Ç", u"C"},      {u"ñ", u"n"},     {u"Ñ", u"N"},    {u"ýÿ", u"y"},
        {u"Ý", u"Y"},      {u"ªº°", u" "},    {u"&", u"S"},     {u"´", u""},
    };
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        // Of the ASCII characters only '&' is replaced: the rest of a plain text is copied as it is.
        if (c.unicode() < 0x80 && c != QLatin1Char('&')) {
            // A new ASCII entry in the table has no effect unless this shortcut lets it through as
            // well.
            r += c;
            continue;
        }
        bool trocado = false;
        for (const auto& t : trocas) {
            // Only single-character accented letters match; a plain letter followed by a combining
            // accent passes through unchanged.
            if (QStringView(t.de).contains(c)) {
                r += QStringView(t.para);
                trocado = true;
                break;
            }
        }
        if (!trocado)
            r += c;
    }
    return r;
}

QString virgulaParaPonto(const QString& texto)
{
    return QString(texto).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString limpaTextoArquivo(const QString& texto)
{
    QString r = texto;
    for (QChar c : {QChar(u'\n'), QChar(u'\r'), QChar(u'\''), QChar(u'"'), QChar(u'\\'), QChar(u'/')})
        r.replace(c, QLatin1Char(' '));
    // Hyphens vanish while slashes become blanks: "A-B/C" gives "AB C". Runs of blanks are not
    // collapsed.
    r.remove(QLatin1Char('-'));
    r.replace(QLatin1Char('%'), QLatin1String(" PORCENTO "));
    r.replace(QChar(u'²'), QLatin1String(" QUADRADO "));
    return maiusculasAscii(removeAcentos(r)).trimmed();
}

QString removePontos(const QString& texto)
{
    return QString(texto).remove(QLatin1Char('.'));
}

QString ajustaTexto(const QString& texto, int tamanho)
{
    QString r = texto.trimmed();
    r.replace(QLatin1Char('\''), QLatin1Char(' '));
    // The cut comes before line breaks are removed, so the result can be shorter than tamanho:
    // "ab\ncd" at 4 gives "abc".
    if (r.size() >= tamanho)
        r.truncate(qMax(0, tamanho));
    r.remove(QLatin1String("#$D#$A"));
    r.remove(QLatin1Char('\r'));
    r.remove(QLatin1Char('\n'));
    return r;
}

QString repeteCaractere(int quantidade, QChar caractere)
{
    // Callers pass the missing width, which is negative when the text is already too long; that
    // must give no padding.
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString direita(const QString& texto, int n)
{
    // QString::right returns the whole text for a negative count, hence the qMax.
    return texto.size() <= n ? texto : texto.right(qMax(0, n));
}

QString soNumeros(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

QString removeQuebraLinha(const QString& texto)
{
    QString r = texto;
    r.remove(QLatin1Char('\r'));
    r.remove(QLatin1Char('\n'));
    return r;
}

int contaLinhasArquivo(const QString& nomeArquivo)
{
    QFile f(nomeArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(nomeArquivo, f.errorString()).toStdString());
    qint64 quebras = 0;
    // Starting as a line break makes an empty file count zero lines.
    char ultimo = '\n';
    QByteArray bloco;
    while (!(bloco = f.read(1 << 16)).isEmpty()) {
        quebras += bloco.count('\n');
        ultimo = bloco.back();
    }
    // An empty block means either the end of the file or a failed read; only this check tells them
    // apart.
    if (f.error() != QFileDevice::NoError)
        throw std::runtime_error(
            QStringLiteral("Erro ao ler o arquivo %1: %2").arg(nomeArquivo, f.errorString()).toStdString());
    // A last line without its line break still counts; the first line never does.
    const qint64 linhas = quebras + (ultimo != '\n' ? 1 : 0);
    // A heading and two rows give 3 - 1 = 2; the qMax turns the -1 of an empty file into 0.
    return int(qMax<qint64>(0, linhas - 1));
}

QString completaEspacos(const QString& texto, int tamanho)
{
    // Pads but never cuts; ajustaLargura does both.
    return texto + repeteCaractere(tamanho - int(texto.size()), QLatin1Char(' '));
}

QString completaZeros(const QString& texto, int tamanho)
{
    return repeteCaractere(tamanho - int(texto.size()), QLatin1Char('0')) + texto;
}

namespace {

QDate leDataBR(const QString& texto)
{
    // Drops a time after the date.
    const QString t = texto.trimmed().section(QLatin1Char(' '), 0, 0);
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "d/M/yy"}) {
        QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid()) {
            // Qt reads two-digit years as 19yy, so "05/03/24" arrives as 1924 and becomes 2024,
            // while 75 stays 1975. Four-digit years are not moved.
            if (d.year() < 1950 && QLatin1String(formato).endsWith(QLatin1String("/yy")))
                d = d.addYears(100);
            return d;
        }
    }
    throw ConvertError(QLatin1Char('\'') + texto + QLatin1String("' is not a valid date"));
}

QString valorXML(const QString& valor, int tamanho)
{
    // "1.234" reads as a thousand in the Brazilian form and as one and a bit in the other: a lone
    // point followed by exactly three digits is refused rather than guessed.
    static const QRegularExpression ambiguo(QStringLiteral("^\\s*[+-]?[1-9]\\d{0,2}\\.\\d{3}\\s*$"));
    if (ambiguo.match(valor).hasMatch())
        throw ConvertError(QLatin1Char('\'') + valor + QLatin1String("' is not a valid floating point value"));
    // "1.234,5" at width 10 gives "0001234.50". Empty and negative values go out as zero, and
    // longer results are not cut.
    double v = valor.trimmed().isEmpty() ? 0.0 : strToFloatBR(valor);
    if (v < 0)
        v = 0.0;
    return completaZeros(QString::number(Money::round(v, 2), 'f', 2), tamanho);
}

// Each letter is replaced by exactly one other, so the width is kept. Letters outside these
// ranges, such as Ý, stay.
QString semAcentoLatin1(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u >= 0xC0 && u <= 0xC4)
            c = QLatin1Char('A');
        else if (u == 0xC7)
            c = QLatin1Char('C');
        else if (u >= 0xC8 && u <= 0xCB)
            c = QLatin1Char('E');
        else if (u >= 0xCC && u <= 0xCF)
            c = QLatin1Char('I');
        else if (u == 0xD1)
            c = QLatin1Char('N');
        else if (u >= 0xD2 && u <= 0xD6)
            c = QLatin1Char('O');
        else if (u >= 0xD9 && u <= 0xDC)
            c = QLatin1Char('U');
        else if (u >= 0xE0 && u <= 0xE4)
            c = QLatin1Char('a');
        else if (u == 0xE7)
            c = QLatin1Char('c');
        else if (u >= 0xE8 && u <= 0xEB)
            c = QLatin1Char('e');
        else if (u >= 0xEC && u <= 0xEF)
            c = QLatin1Char('i');
        else if (u == 0xF1)
            c = QLatin1Char('n');
        else if (u >= 0xF2 && u <= 0xF6)
            c = QLatin1Char('o');
        else if (u >= 0xF9 && u <= 0xFC)
            c = QLatin1Char('u');
    }
    return r;
}

QString ajustaLargura(const QString& texto, int tamanho)
{
    return completaEspacos(texto, tamanho).left(qMax(0, tamanho));
}

} // namespace

// An unlisted type code returns the value unchanged.
QString formataCampoXML(const QString& tipo, int tamanho, const QString& valor)
{
    QString r = valor;
    if (tipo == QLatin1String("I") || tipo == QLatin1String("N") || tipo == QLatin1String("P")) {
        r.remove(QLatin1String("  "));
        for (QChar c : {u' ', u'.', u'/', u'x', u'X', u'-'})
            r.remove(c);
        // The leftmost characters are kept: "12.345" at width 3 gives "123".
        r = completaZeros(r.left(qMax(0, tamanho)), tamanho);
        // This compares the padded text, so it acts at width 1; "000" stays.
        if (tipo == QLatin1String("P") && r == QLatin1String("0"))
            r = QStringLiteral("1");
    } else if (tipo == QLatin1String("D-")) {
        // A blank date becomes this fixed one; an unreadable date throws.
        r = valor.trimmed().isEmpty() ? QStringLiteral("2017-12-31") : leDataBR(valor).toString(u"yyyy-MM-dd");
    } else if (tipo == QLatin1String("D")) {
        r = valor.trimmed().isEmpty() ? QStringLiteral("20171231") : leDataBR(valor).toString(u"yyyyMMdd");
    } else if (tipo == QLatin1String("C")) {
        for (QChar c : {u'\n', u'\r', u'&'})
            r.replace(c, QLatin1Char(' '));
        r.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Width is set last, after the one-for-one replacements.
        r = ajustaLargura(semAcentoLatin1(r), tamanho);
    } else if (tipo == QLatin1String("NDIR")) {
        r.remove(QLatin1Char('.'));
        r.remove(QLatin1Char(','));
        // Zeros go on the right: "12,5" at width 5 gives "12500".
        while (r.trimmed().size() < tamanho)
            r += QLatin1Char('0');
    } else if (tipo == QLatin1String("S")) {
        r = ajustaLargura(r, tamanho);
    } else if (tipo == QLatin1String("V")) {
        r = valorXML(r, tamanho);
    } else if (tipo == QLatin1String("V_P")) {
        // Dropping the sign first makes "-12,50" go out as 12.50, where type V gives 0.00.
        r = valorXML(r.remove(QLatin1Char('-')), tamanho);
    } else if (tipo == QLatin1String("V5")) {
        r.replace(QLatin1Char(','), QLatin1Char('.'));
        // tamanho is not used here: ten places before the point and at most five after, cut
        // without rounding. "12,3456789" gives "0000000012.34567", and "1,5" keeps its single
        // decimal.
        const qsizetype ponto = r.indexOf(QLatin1Char('.'));
        if (ponto >= 0)
            r = completaZeros(r.left(ponto), 10) + QLatin1Char('.') + r.mid(ponto + 1).left(5);
        else
            r = completaZeros(r, 10) + QLatin1String(".00000");
    }
    return r;
}
