#include "export/text/CourtTextFormat.h"

#include "platform/Decimal.h"
#include "platform/Money.h"

namespace {

QString withoutControlCharacters(QString text)
{
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    return text;
}

} // namespace

QString formataTexto(const QString& text, int width)
{
    QString t = withoutControlCharacters(text).trimmed();
    t.replace(QLatin1Char('\''), QLatin1Char(' '));
    if (t.size() >= width)
        return t.left(width);
    return t + QString(width - t.size(), QLatin1Char(' '));
}

QString formataTextoDireita(const QString& text, int width)
{
    const QString t = withoutControlCharacters(text).trimmed();
    if (t.size() >= width)
        return t.left(width);
    return QString(width - t.size(), QLatin1Char(' ')) + t;
}

QString formataValor(const QString& amount, int width, bool* overflow)
{
    QString t = amount.trimmed();
    t.remove(QLatin1Char('.'));
    t.remove(QLatin1Char(','));
    if (overflow)
        *overflow = t.size() > width;
    if (t.size() >= width)
        return t.right(width);
    if (!t.startsWith(QLatin1Char('-')))
        return QString(width - t.size(), QLatin1Char('0')) + t;
    const QString digits = t.mid(1);
    return QLatin1Char('-') + QString(width - 1 - digits.size(), QLatin1Char('0')) + digits;
}

QString valorTexto(double amount)
{
    return Money::toCents(amount).toString();
}

QString valorTexto(const Decimal& amount)
{
    return amount.rescaled(2).toString();
}

QString preencheZeros(int count, const QString& text)
{
    return count > 0 ? QString(count, QLatin1Char('0')) + text : text;
}

bool temCaracterInvalido(const QString& text)
{
    static const QString allowed = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVXYWZabcdefghijklmnopqrstuvxywz");
    const QString t = text.trimmed();
    for (QChar c : t)
        if (!allowed.contains(c))
            return true;
    return false;
}

QString formataSequencia(int sequence)
{
    return QString::number(sequence).rightJustified(10, QLatin1Char('0'));
}
