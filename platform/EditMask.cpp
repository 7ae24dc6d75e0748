#include "platform/EditMask.h"

#include "platform/DataSetError.h"

namespace {

const QChar kBlank = QLatin1Char('_');

bool isPlace(QChar c)
{
    return c == QLatin1Char('9') || c == QLatin1Char('0');
}

bool isEmptyPlace(QChar c)
{
    return c == kBlank || c == QLatin1Char(' ');
}

} // namespace

namespace EditMask {

QString inputMask(const QString& mask)
{
    // Characters with a meaning of their own in Qt's masks are escaped when they are literals here.
    static const QString qtMeta = QStringLiteral("AaNnXxDdHhBb#><!{}[]\\;");
    QString out;
    for (const QChar c : mask) {
        if (!isPlace(c) && qtMeta.contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char(';') + kBlank;
}

QString value(const QString& mask, const QString& shown)
{
    int last = -1;
    for (int i = 0; i < mask.size() && i < shown.size(); ++i)
        if (isPlace(mask.at(i)) && !isEmptyPlace(shown.at(i)))
            last = i;
    if (last < 0)
        return QString();
    for (int i = 0; i < last; ++i)
        if (isPlace(mask.at(i)) && isEmptyPlace(shown.at(i)))
            throw DataSetError(QStringLiteral("Código incompleto: há posições vazias no meio do código."));
    return shown.left(last + 1);
}

} // namespace EditMask
