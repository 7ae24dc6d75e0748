#include "platform/DateText.h"

#include <algorithm>
#include <iterator>

namespace {

const QString kShown = QStringLiteral("dd/MM/yyyy");
const QString kShownMoment = QStringLiteral("dd/MM/yyyy HH:mm:ss");
const QString kStatement = QStringLiteral("dd.MM.yyyy");

} // namespace

QString DateText::shown(const QDate& date)
{
    return date.toString(kShown);
}

QString DateText::shownWithTime(const QDateTime& moment)
{
    return moment.toString(kShownMoment);
}

QDate DateText::fromShown(const QString& text)
{
    return QDate::fromString(text, kShown);
}

QString DateText::forStatement(const QDate& date)
{
    // The four-digit years written by hand: the statements' dates are written by the thousand, and the
    // general formatter costs many times this.
    int ano = 0, mes = 0, dia = 0;
    date.getDate(&ano, &mes, &dia);
    if (!date.isValid() || ano < 1000 || ano > 9999)
        return date.toString(kStatement);
    const char16_t texto[] = {
        char16_t(u'0' + dia / 10),   char16_t(u'0' + dia % 10),       u'.',
        char16_t(u'0' + mes / 10),   char16_t(u'0' + mes % 10),       u'.',
        char16_t(u'0' + ano / 1000), char16_t(u'0' + ano / 100 % 10), char16_t(u'0' + ano / 10 % 10),
        char16_t(u'0' + ano % 10)};
    return QString(reinterpret_cast<const QChar*>(texto), 10);
}

QDate DateText::fromStatement(const QString& text)
{
    // "dd.MM.yyyy" of a four-digit year read by hand, for the same reason; anything else as the general
    // parser reads it.
    const auto digito = [&text](int i) {
        const char16_t c = text.at(i).unicode();
        return c >= u'0' && c <= u'9' ? int(c - u'0') : -1;
    };
    if (text.size() == 10 && text.at(2) == QLatin1Char('.') && text.at(5) == QLatin1Char('.')) {
        int d[8];
        int n = 0;
        for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
            d[n++] = digito(i);
        if (std::all_of(std::begin(d), std::end(d), [](int x) { return x >= 0; }) && d[4] > 0)
            return QDate(d[4] * 1000 + d[5] * 100 + d[6] * 10 + d[7], d[2] * 10 + d[3], d[0] * 10 + d[1]);
    }
    return QDate::fromString(text, kStatement);
}
