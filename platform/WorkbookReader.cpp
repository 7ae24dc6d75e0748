#include "platform/WorkbookReader.h"

#include "platform/DataField.h"
#include "platform/Report.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtEndian>

#include <cmath>
#include <utility>

#include <freexl.h>
#include <unzip.h>

namespace {

const QLocale& brazil()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

// The most rows and columns a sheet has.
constexpr int kRows = 1048576;
constexpr int kColumns = 16384;

quint64 key(int row, int column)
{
    return (quint64(quint32(row)) << 16) | quint16(column);
}

QString openError(const QString& path, const QString& reason)
{
    return QStringLiteral("Não foi possível ler a planilha %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

// "500.000"
QString count(qint64 n)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

QString tooManySheets()
{
    return QStringLiteral("a pasta de trabalho passa de %1 planilhas; o arquivo não foi lido.")
        .arg(count(WorkbookReader::kMaxSheets));
}

// ---- Number formats --------------------------------------------------------------------------------

// The codes of the built-in formats a package refers to by number only, as a Brazilian desktop shows
// them (14 and 22 follow the system's short date).
QString builtinFormat(int id)
{
    switch (id) {
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 11:
        return QStringLiteral("0.00E+00");
    case 14:
        return QStringLiteral("dd/mm/yyyy");
    case 15:
        return QStringLiteral("d-mmm-yy");
    case 16:
        return QStringLiteral("d-mmm");
    case 17:
        return QStringLiteral("mmm-yy");
    case 18:
        return QStringLiteral("h:mm AM/PM");
    case 19:
        return QStringLiteral("h:mm:ss AM/PM");
    case 20:
        return QStringLiteral("h:mm");
    case 21:
        return QStringLiteral("h:mm:ss");
    case 22:
        return QStringLiteral("dd/mm/yyyy hh:mm");
    case 37:
        return QStringLiteral("#,##0 ;(#,##0)");
    case 38:
        return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39:
        return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40:
        return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 45:
        return QStringLiteral("mm:ss");
    case 46:
        return QStringLiteral("[h]:mm:ss");
    case 47:
        return QStringLiteral("mm:ss");
    case 48:
        return QStringLiteral("##0.0E+0");
    case 49:
        return QStringLiteral("@");
    default:
        return QStringLiteral("General");
    }
}

// The format's sections split on ';' outside quotes and escapes.
QStringList sections(const QString& code)
{
    QStringList out;
    QString current;
    bool quoted = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('\\') && i + 1 < code.size()) {
            current += c;
            current += code.at(++i);
            continue;
        }
        if (!quoted && c == QLatin1Char(';')) {
            out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    out << current;
    return out;
}

// The section without its colour and locale brackets; elapsed-time brackets ([h], [mm]) keep their letters.
QString stripBrackets(const QString& section)
{
    QString out;
    bool quoted = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('[')) {
            const int end = section.indexOf(QLatin1Char(']'), i);
            if (end < 0)
                break;
            const QString inner = section.mid(i + 1, end - i - 1);
            static const QRegularExpression elapsed(QStringLiteral("^(h+|m+|s+)$"),
                                                    QRegularExpression::CaseInsensitiveOption);
            if (elapsed.match(inner).hasMatch())
                out += inner;
            i = end;
            continue;
        }
        out += c;
    }
    return out;
}

bool isDateFormat(const QString& section)
{
    bool quoted = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
            continue;
        }
        switch (c.toLower().unicode()) {
        case 'd':
        case 'm':
        case 'y':
        case 'h':
        case 's':
            return true;
        default:
            break;
        }
    }
    return false;
}

QString generalNumber(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e11)
        return QString::number(qint64(value));
    return DataField::formatFloat(value, 10, QLatin1Char(','));
}

// Digits with a point between thousands groups when asked.
QString groupDigits(const QString& digits, bool thousands)
{
    if (!thousands)
        return digits;
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits.at(i);
    }
    return out;
}

// A numeric section: literals around one number pattern of 0 # ? , . % and E+.
QString formatNumeric(double value, const QString& section, bool negativeSign)
{
    QString prefix;
    QString suffix;
    QString pattern;
    bool inPattern = false;
    bool afterPattern = false;
    bool quoted = false;
    bool percent = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        QString literal;
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (quoted) {
            literal = c;
        } else if (c == QLatin1Char('\\') && i + 1 < section.size()) {
            literal = section.at(++i);
        } else if (c == QLatin1Char('_') && i + 1 < section.size()) {
            ++i;
            literal = QStringLiteral(" ");
        } else if (c == QLatin1Char('*') && i + 1 < section.size()) {
            ++i;
            continue;
        } else if (c == QLatin1Char('%')) {
            percent = true;
            literal = c;
        } else if (!afterPattern &&
                   (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('?') ||
                    (inPattern && (c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('E') ||
                                   c == QLatin1Char('e') || c == QLatin1Char('+') || c == QLatin1Char('-'))) ||
                    (!inPattern && c == QLatin1Char('.') && i + 1 < section.size() &&
                     QStringLiteral("0#?").contains(section.at(i + 1))))) {
            inPattern = true;
            pattern += c;
            continue;
        } else {
            literal = c;
        }
        if (inPattern)
            afterPattern = true;
        (afterPattern ? suffix : prefix) += literal;
    }
    if (percent)
        value *= 100.0;
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);

    QString number;
    const int exponentAt = int(pattern.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive));
    const QString mantissa = exponentAt >= 0 ? pattern.left(exponentAt) : pattern;
    const int point = int(mantissa.indexOf(QLatin1Char('.')));
    const QString integerPart = point >= 0 ? mantissa.left(point) : mantissa;
    const QString fractionPart = point >= 0 ? mantissa.mid(point + 1) : QString();
    int decimals = 0;
    for (QChar c : fractionPart)
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('?'))
            ++decimals;
    const int minInteger = int(integerPart.count(QLatin1Char('0')));
    // Commas between placeholders group thousands; trailing ones divide by a thousand each.
    QString trimmedInteger = integerPart;
    double scaled = magnitude;
    while (trimmedInteger.endsWith(QLatin1Char(','))) {
        trimmedInteger.chop(1);
        scaled /= 1000.0;
    }
    const bool thousands = trimmedInteger.contains(QLatin1Char(','));

    if (exponentAt >= 0) {
        int exponent = scaled == 0 ? 0 : int(std::floor(std::log10(scaled)));
        double m = scaled == 0 ? 0 : scaled / std::pow(10.0, exponent);
        QString digits = Report::plainNumber(m, decimals);
        if (digits.startsWith(QStringLiteral("10"))) {
            ++exponent;
            digits = Report::plainNumber(m / 10.0, decimals);
        }
        digits.replace(QLatin1Char('.'), QLatin1Char(','));
        const int expDigits = std::max(1, int(pattern.mid(exponentAt + 2).count(QLatin1Char('0'))));
        number = digits + QStringLiteral("E") + (exponent < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
                 QString::number(std::abs(exponent)).rightJustified(expDigits, QLatin1Char('0'));
    } else {
        // Half away from zero, as the sheet rounds what it shows.
        const QString fixed = Report::plainNumber(scaled, decimals);
        const int dot = int(fixed.indexOf(QLatin1Char('.')));
        QString whole = dot >= 0 ? fixed.left(dot) : fixed;
        QString fraction = dot >= 0 ? fixed.mid(dot + 1) : QString();
        if (whole == QLatin1String("0") && minInteger == 0)
            whole.clear();
        whole = whole.rightJustified(minInteger, QLatin1Char('0'));
        // Optional decimals (#) drop their trailing zeros.
        int required = int(fractionPart.count(QLatin1Char('0')));
        while (fraction.size() > required && fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        number = groupDigits(whole, thousands);
        if (!fraction.isEmpty())
            number += QLatin1Char(',') + fraction;
    }
    // A value that rounds to zero shows no sign.
    const bool showsZero = !number.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative && negativeSign && !showsZero ? QStringLiteral("-") : QString()) + prefix + number + suffix;
}

QString formatDateTime(double serial, const QString& section)
{
    const double days = std::floor(serial);
    qint64 seconds = qint64(std::llround((serial - days) * 86400.0));
    QDate date = QDate(1899, 12, 30).addDays(qint64(days));
    if (seconds >= 86400) {
        seconds -= 86400;
        date = date.addDays(1);
    }
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    const bool ampm = section.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive) ||
                      section.contains(QLatin1String("A/P"), Qt::CaseInsensitive);

    // Tokens first, so that "m" can be told apart as minutes (after an hour, before seconds).
    struct Token
    {
        QChar kind; // y m d h s, 'A' for AM/PM, 0 for a literal
        int count = 0;
        QString literal;
    };
    QVector<Token> tokens;
    bool quoted = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (quoted) {
            tokens.append({QChar(), 0, QString(c)});
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < section.size()) {
            tokens.append({QChar(), 0, QString(section.at(++i))});
            continue;
        }
        if (section.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            tokens.append({QLatin1Char('A'), 5, {}});
            i += 4;
            continue;
        }
        if (section.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            tokens.append({QLatin1Char('A'), 3, {}});
            i += 2;
            continue;
        }
        const QChar lower = c.toLower();
        if (QStringLiteral("ymdhs").contains(lower)) {
            int n = 1;
            while (i + 1 < section.size() && section.at(i + 1).toLower() == lower) {
                ++n;
                ++i;
            }
            tokens.append({lower, n, {}});
            continue;
        }
        if (c == QLatin1Char('.') && !tokens.isEmpty() && tokens.last().kind == QLatin1Char('s')) {
            // Fractions of a second: shown as zeros, the reader keeps whole seconds.
            int n = 0;
            while (i + 1 < section.size() && section.at(i + 1) == QLatin1Char('0')) {
                ++n;
                ++i;
            }
            tokens.append({QChar(), 0, QLatin1Char(',') + QString(n, QLatin1Char('0'))});
            continue;
        }
        tokens.append({QChar(), 0, QString(c)});
    }
    auto kindAt = [&](int from, int step) {
        for (int j = from; j >= 0 && j < tokens.size(); j += step)
            if (!tokens[j].kind.isNull() && tokens[j].kind != QLatin1Char('A'))
                return tokens[j].kind;
        return QChar();
    };

    QString out;
    for (int i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        const int n = t.count;
        switch (t.kind.unicode()) {
        case 'y':
            out += n <= 2 ? QString::number(date.year() % 100).rightJustified(2, QLatin1Char('0'))
                          : QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
            break;
        case 'm': {
            const bool minutes =
                (kindAt(i - 1, -1) == QLatin1Char('h') || kindAt(i + 1, 1) == QLatin1Char('s')) && n <= 2;
            if (minutes)
                out += QString::number(time.minute()).rightJustified(n, QLatin1Char('0'));
            else if (n <= 2)
                out += QString::number(date.month()).rightJustified(n, QLatin1Char('0'));
            else if (n == 3)
                out += brazil().monthName(date.month(), QLocale::ShortFormat).remove(QLatin1Char('.'));
            else if (n == 4)
                out += brazil().monthName(date.month(), QLocale::LongFormat);
            else
                out += brazil().monthName(date.month(), QLocale::LongFormat).left(1);
            break;
        }
        case 'd':
            if (n <= 2)
                out += QString::number(date.day()).rightJustified(n, QLatin1Char('0'));
            else
                out += brazil()
                           .dayName(date.dayOfWeek(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat)
                           .remove(QLatin1Char('.'));
            break;
        case 'h': {
            int hour = time.hour();
            if (ampm)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += QString::number(hour).rightJustified(std::min(n, 2), QLatin1Char('0'));
            break;
        }
        case 's':
            out += QString::number(time.second()).rightJustified(std::min(n, 2), QLatin1Char('0'));
            break;
        case 'A':
            out += n == 5 ? (time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"))
                          : (time.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P"));
            break;
        default:
            out += t.literal;
        }
    }
    return out;
}

bool hasDatePart(const QString& section)
{
    const QString s = stripBrackets(section);
    return s.contains(QLatin1Char('d'), Qt::CaseInsensitive) || s.contains(QLatin1Char('y'), Qt::CaseInsensitive) ||
           (s.contains(QLatin1Char('m'), Qt::CaseInsensitive) && !s.contains(QLatin1Char('h'), Qt::CaseInsensitive) &&
            !s.contains(QLatin1Char('s'), Qt::CaseInsensitive));
}

QDateTime serialDateTime(double serial)
{
    const double days = std::floor(serial);
    const qint64 seconds = qint64(std::llround((serial - days) * 86400.0));
    return QDateTime(QDate(1899, 12, 30).addDays(qint64(days)), QTime(0, 0), Qt::UTC).addSecs(seconds);
}

// "_x000D_" and the like: characters a package writes escaped in its text.
QString unescapeOoxml(const QString& text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression escaped(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    int last = 0;
    auto it = escaped.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = int(m.capturedEnd());
    }
    out += text.mid(last);
    return out;
}

// Folder part of a package path ("xl/workbook.xml" gives "xl/").
QString partFolder(const QString& part)
{
    const int slash = int(part.lastIndexOf(QLatin1Char('/')));
    return slash < 0 ? QString() : part.left(slash + 1);
}

// A relationship target resolved against the folder of the part that holds it.
QString resolveTarget(const QString& sourceFolder, const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QStringList parts = (sourceFolder + target).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList out;
    for (const QString& p : parts) {
        if (p == QLatin1String(".."))
            out.removeLast();
        else if (p != QLatin1String("."))
            out << p;
    }
    return out.join(QLatin1Char('/'));
}

} // namespace

// ---- Package (.xlsx) -------------------------------------------------------------------------------

class WorkbookReader::Package
{
public:
    ~Package()
    {
        if (m_zip)
            unzClose(m_zip);
    }

    bool open(const QString& path, QString* reason)
    {
        m_zip = unzOpen64(QFile::encodeName(path).constData());
        if (!m_zip) {
            *reason = QStringLiteral("o arquivo não é uma pasta de trabalho reconhecida.");
            return false;
        }
        bool tooMany = false;
        QByteArray rootRels;
        QString workbookPart = QStringLiteral("xl/workbook.xml");
        if (read(QStringLiteral("_rels/.rels"), &rootRels)) {
            const auto rels = relationships(rootRels, QString(), &tooMany);
            for (const auto& r : rels)
                if (r.type.endsWith(QLatin1String("/officeDocument")))
                    workbookPart = r.target;
        }
        QByteArray workbook;
        if (!read(workbookPart, &workbook)) {
            *reason = m_tooLarge.isEmpty() ? QStringLiteral("o arquivo não é uma pasta de trabalho reconhecida.")
                                           : tooLargeReason();
            return false;
        }
        QByteArray workbookRels;
        const QString folder = partFolder(workbookPart);
        const QString relsPart =
            folder + QStringLiteral("_rels/") + workbookPart.mid(folder.size()) + QStringLiteral(".rels");
        read(relsPart, &workbookRels);
        QHash<QString, QString> targets;
        QString sharedStringsPart;
        QString stylesPart;
        for (const auto& r : relationships(workbookRels, folder, &tooMany)) {
            targets.insert(r.id, r.target);
            if (r.type.endsWith(QLatin1String("/sharedStrings")))
                sharedStringsPart = r.target;
            else if (r.type.endsWith(QLatin1String("/styles")))
                stylesPart = r.target;
        }

        QXmlStreamReader xml(workbook);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const QString v = xml.attributes().value(QLatin1String("date1904")).toString();
                m_date1904 = v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            } else if (xml.name() == QLatin1String("sheet")) {
                if (m_sheets.size() >= kMaxSheets) {
                    tooMany = true;
                    break;
                }
                QString rid;
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == QLatin1String("id"))
                        rid = a.value().toString();
                m_sheets.append({xml.attributes().value(QLatin1String("name")).toString(), targets.value(rid)});
            }
        }
        if (tooMany) {
            m_sheets.clear();
            *reason = tooManySheets();
            return false;
        }
        if (xml.hasError() || m_sheets.isEmpty()) {
            *reason = QStringLiteral("a pasta de trabalho não lista suas planilhas.");
            return false;
        }
        if (!sharedStringsPart.isEmpty()) {
            QByteArray data;
            if (read(sharedStringsPart, &data) && !readSharedStrings(sharedStringsPart, data, reason))
                return false;
        }
        if (!stylesPart.isEmpty()) {
            QByteArray data;
            if (read(stylesPart, &data))
                readStyles(data);
        }
        if (!m_tooLarge.isEmpty()) {
            *reason = tooLargeReason();
            return false;
        }
        return true;
    }

    // The part that went beyond the cap, empty when none did.
    const QString& tooLarge() const { return m_tooLarge; }

    QStringList sheetNames() const
    {
        QStringList out;
        for (const auto& s : m_sheets)
            out << s.name;
        return out;
    }

    bool loadSheet(int index, QHash<quint64, Cell>* cells, QString* reason)
    {
        QByteArray data;
        m_tooLarge.clear();
        if (m_sheets[index].part.isEmpty() || !read(m_sheets[index].part, &data)) {
            *reason = m_tooLarge.isEmpty()
                          ? QStringLiteral("a planilha \"%1\" não pôde ser lida.").arg(m_sheets[index].name)
                          : tooLargeReason();
            return false;
        }
        QXmlStreamReader xml(data);
        int row = -1;
        int column = -1;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("row")) {
                const QStringView r = xml.attributes().value(QLatin1String("r"));
                row = r.isEmpty() ? row + 1 : r.toInt() - 1;
                column = -1;
            } else if (xml.name() == QLatin1String("c")) {
                const QXmlStreamAttributes a = xml.attributes();
                const QString ref = a.value(QLatin1String("r")).toString();
                int cellRow = row;
                int cellColumn = column + 1;
                if (!ref.isEmpty())
                    parseAddress(ref, &cellRow, &cellColumn);
                row = std::max(row, cellRow);
                column = cellColumn;
                const QString type = a.value(QLatin1String("t")).toString();
                const int style = a.value(QLatin1String("s")).toInt();
                Cell cell = readCell(xml, type, style);
                // Only what an address can reach: row 1048576 and column XFD at most.
                if (!cell.value.isValid() || cellRow < 0 || cellRow >= kRows || cellColumn < 0 ||
                    cellColumn >= kColumns)
                    continue;
                if (cells->size() >= kMaxCells) {
                    cells->clear();
                    *reason = QStringLiteral("a planilha \"%1\" passa de %2 células preenchidas, mais do que uma "
                                             "tabela de códigos comporta; o arquivo não foi lido.")
                                  .arg(m_sheets[index].name, count(kMaxCells));
                    return false;
                }
                cells->emplace(key(cellRow, cellColumn), std::move(cell));
            }
        }
        if (xml.hasError()) {
            *reason =
                QStringLiteral("a planilha \"%1\" está danificada (%2).").arg(m_sheets[index].name, xml.errorString());
            return false;
        }
        return true;
    }

private:
    struct Relationship
    {
        QString id;
        QString type;
        QString target;
    };
    struct Sheet
    {
        QString name;
        QString part;
    };

    // Reads a part of the package. False when it is missing or cannot be inflated, and also (with
    // tooLarge() set) when it would inflate beyond the cap: a few hundred kilobytes of a hostile
    // package could otherwise take gigabytes. The size the archive declares is checked first, then
    // what the inflating actually yields.
    bool read(const QString& part, QByteArray* data)
    {
        if (unzLocateFile(m_zip, part.toUtf8().constData(), 2) != UNZ_OK)
            return false;
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        if (info.uncompressed_size > quint64(kMaxPartSize)) {
            m_tooLarge = part;
            return false;
        }
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            return false;
        data->clear();
        // The declared size is within the cap: room for it at once rather than a growing buffer
        // copied again and again (a liar only gets the room the cap allows anyway).
        data->reserve(qsizetype(info.uncompressed_size));
        char buffer[65536];
        int n = 0;
        while ((n = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0) {
            if (data->size() + n > kMaxPartSize) {
                unzCloseCurrentFile(m_zip);
                data->clear();
                m_tooLarge = part;
                return false;
            }
            data->append(buffer, n);
        }
        return unzCloseCurrentFile(m_zip) == UNZ_OK && n == 0;
    }

    QString tooLargeReason() const
    {
        return QStringLiteral("a parte \"%1\" do pacote passa de %2 MB descompactada; o arquivo não foi lido.")
            .arg(m_tooLarge)
            .arg(kMaxPartSize / (1024 * 1024));
    }

    // The part's relationships; *tooMany set (and none given) when they are more than a workbook of
    // kMaxSheets sheets can have.
    static QVector<Relationship> relationships(const QByteArray& data, const QString& folder, bool* tooMany)
    {
        QVector<Relationship> out;
        QXmlStreamReader xml(data);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
                if (out.size() >= kMaxSheets + 64) {
                    *tooMany = true;
                    return {};
                }
                const QXmlStreamAttributes a = xml.attributes();
                if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                    continue;
                out.append({a.value(QLatin1String("Id")).toString(), a.value(QLatin1String("Type")).toString(),
                            resolveTarget(folder, a.value(QLatin1String("Target")).toString())});
            }
        }
        return out;
    }

    // The text of an <si> or <is> element: its own <t>, or its runs' <t> joined; phonetic runs left out.
    static QString stringItem(QXmlStreamReader& xml)
    {
        const QString element = xml.name().toString();
        QString text;
        int phonetic = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("rPh"))
                    ++phonetic;
                else if (xml.name() == QLatin1String("t") && phonetic == 0)
                    text += xml.readElementText();
            } else if (xml.isEndElement()) {
                if (xml.name() == QLatin1String("rPh"))
                    --phonetic;
                else if (xml.name() == element)
                    break;
            }
        }
        return unescapeOoxml(text);
    }

    // False, with the reason, when the part holds more texts than a code table's workbook can use.
    bool readSharedStrings(const QString& part, const QByteArray& data, QString* reason)
    {
        QXmlStreamReader xml(data);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
                if (m_strings.size() >= kMaxCells) {
                    m_strings.clear();
                    *reason = QStringLiteral("a parte \"%1\" do pacote passa de %2 textos, mais do que uma tabela de "
                                             "códigos comporta; o arquivo não foi lido.")
                                  .arg(part, count(kMaxCells));
                    return false;
                }
                m_strings << stringItem(xml);
            }
        }
        return true;
    }

    void readStyles(const QByteArray& data)
    {
        QXmlStreamReader xml(data);
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("numFmt")) {
                    const QXmlStreamAttributes a = xml.attributes();
                    m_formats.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                     a.value(QLatin1String("formatCode")).toString());
                } else if (xml.name() == QLatin1String("cellXfs")) {
                    inCellXfs = true;
                } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                    m_xfFormats << xml.attributes().value(QLatin1String("numFmtId")).toInt();
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
    }

    QString formatCode(int style) const
    {
        const int id = style >= 0 && style < m_xfFormats.size() ? m_xfFormats[style] : 0;
        return m_formats.contains(id) ? m_formats.value(id) : builtinFormat(id);
    }

    // How a style shows a number: its format code, and whether the code writes a date (with a date
    // part). Worked out once per number format: a sheet repeats a few over all its cells. Keyed by
    // the format, not the style, so that the styles a sheet names bound nothing.
    struct NumberFormat
    {
        QString code;
        bool date = false;
        bool datePart = false;
    };
    const NumberFormat& numberFormat(int style)
    {
        const int id = style >= 0 && style < m_xfFormats.size() ? m_xfFormats[style] : 0;
        auto it = m_numberFormats.find(id);
        if (it == m_numberFormats.end()) {
            NumberFormat f;
            f.code = formatCode(style);
            const QString first = sections(stripBrackets(f.code)).value(0);
            f.date = isDateFormat(first) && first.trimmed() != QLatin1String("@");
            f.datePart = hasDatePart(f.code);
            it = m_numberFormats.insert(id, f);
        }
        return *it;
    }

    Cell readCell(QXmlStreamReader& xml, const QString& type, int style)
    {
        QString v;
        QString inlineText;
        bool hasInline = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("v")) {
                    v = xml.readElementText();
                } else if (xml.name() == QLatin1String("is")) {
                    inlineText = stringItem(xml);
                    hasInline = true;
                } else {
                    xml.skipCurrentElement();
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                break;
            }
        }
        Cell cell;
        if (type == QLatin1String("inlineStr")) {
            if (hasInline)
                cell.value = cell.shown = inlineText;
        } else if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = v.toInt(&ok);
            if (ok && index >= 0 && index < m_strings.size())
                cell.value = cell.shown = m_strings[index];
        } else if (type == QLatin1String("str")) {
            cell.value = cell.shown = unescapeOoxml(v);
        } else if (type == QLatin1String("b")) {
            if (!v.isEmpty()) {
                const bool b = v.trimmed() == QLatin1String("1");
                cell.value = b;
                cell.shown = b ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
            }
        } else if (type == QLatin1String("e")) {
            if (!v.isEmpty())
                cell.value = cell.shown = v;
        } else if (type == QLatin1String("d")) {
            const QDateTime dt = QDateTime::fromString(v, Qt::ISODate);
            if (dt.isValid()) {
                cell.value = dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
                cell.shown = DataField::toText(dt, FieldType::DateTime);
            }
        } else if (!v.isEmpty()) {
            bool ok = false;
            double number = v.toDouble(&ok);
            if (!ok)
                return cell;
            const NumberFormat& format = numberFormat(style);
            if (format.date) {
                const double serial = m_date1904 ? number + 1462 : number;
                const QDateTime dt = serialDateTime(serial);
                cell.value = format.datePart && dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
                cell.shown = WorkbookReader::formatNumber(serial, format.code);
            } else {
                cell.value = number;
                cell.shown = WorkbookReader::formatNumber(number, format.code);
            }
        }
        return cell;
    }

    unzFile m_zip = nullptr;
    QString m_tooLarge;
    QVector<Sheet> m_sheets;
    QStringList m_strings;
    QHash<int, QString> m_formats;
    QVector<int> m_xfFormats;
    QHash<int, NumberFormat> m_numberFormats;
    bool m_date1904 = false;
};

// ---- Legacy (.xls) ---------------------------------------------------------------------------------

namespace {

quint32 u16At(const QByteArray& bytes, qint64 at)
{
    return at >= 0 && at + 2 <= bytes.size() ? qFromLittleEndian<quint16>(bytes.constData() + at) : 0;
}

quint32 u32At(const QByteArray& bytes, qint64 at)
{
    return at >= 0 && at + 4 <= bytes.size() ? qFromLittleEndian<quint32>(bytes.constData() + at) : 0;
}

// The units of a chain of the compound file, starting at `first` and following `table`, joined: the
// first `limit` bytes, or the whole chain when `limit` is negative. `unit` gives the bytes of one (a
// null array when it lies outside the file). Null when the chain leaves the table, loops, reaches
// outside the file or ends short of `limit`.
template <typename Unit> QByteArray followChain(quint32 first, const QVector<quint32>& table, qint64 limit, Unit&& unit)
{
    constexpr quint32 kEndOfChain = 0xFFFFFFFA; // and the markers above it
    QByteArray out("");
    qint64 steps = 0;
    for (quint32 at = first; at < kEndOfChain && (limit < 0 || out.size() < limit); at = table[qsizetype(at)]) {
        if (at >= quint32(table.size()) || ++steps > table.size())
            return QByteArray();
        const QByteArray piece = unit(at);
        if (piece.isNull())
            return QByteArray();
        out += piece;
    }
    if (limit < 0)
        return out;
    if (out.size() < limit)
        return QByteArray();
    out.truncate(limit);
    return out;
}

// A table of 32-bit entries laid out in `bytes`.
QVector<quint32> entries(const QByteArray& bytes)
{
    QVector<quint32> out(bytes.size() / 4);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = u32At(bytes, i * 4);
    return out;
}

// The workbook stream ("Workbook", or "Book" in files of the older format) of a compound file, read
// through the file's own allocation tables; null when the file holds none or its tables are broken.
QByteArray workbookStream(const QByteArray& file)
{
    if (!file.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") || file.size() < 512)
        return QByteArray();
    const quint32 shift = u16At(file, 0x1E);
    const quint32 miniShift = u16At(file, 0x20);
    if ((shift != 9 && shift != 12) || miniShift == 0 || miniShift >= shift)
        return QByteArray();
    const qint64 sectorSize = qint64(1) << shift;
    const qint64 sectors = file.size() / sectorSize;
    auto sector = [&](quint32 n) {
        const qint64 at = (qint64(n) + 1) << shift;
        return at + sectorSize <= file.size() ? file.mid(at, sectorSize) : QByteArray();
    };

    // The sectors of the allocation table: 109 named in the header, the rest in a chain of their own.
    const quint32 fatSectors = u32At(file, 0x2C);
    if (fatSectors > sectors)
        return QByteArray();
    QVector<quint32> fatList;
    for (int i = 0; i < 109 && quint32(fatList.size()) < fatSectors; ++i)
        fatList << u32At(file, 0x4C + 4 * i);
    quint32 difat = u32At(file, 0x44);
    for (qint64 steps = 0; quint32(fatList.size()) < fatSectors; ++steps) {
        const QByteArray more = sector(difat);
        if (more.isNull() || steps > sectors)
            return QByteArray();
        for (qint64 i = 0; i + 1 < sectorSize / 4 && quint32(fatList.size()) < fatSectors; ++i)
            fatList << u32At(more, i * 4);
        difat = u32At(more, sectorSize - 4);
    }
    QByteArray fatBytes;
    for (quint32 n : fatList) {
        const QByteArray piece = sector(n);
        if (piece.isNull())
            return QByteArray();
        fatBytes += piece;
    }
    const QVector<quint32> fat = entries(fatBytes);

    const QByteArray directory = followChain(u32At(file, 0x30), fat, -1, sector);
    struct Entry
    {
        quint32 first = 0;
        qint64 size = 0;
        bool found = false;
    };
    Entry root, workbook, book;
    for (qint64 at = 0; at + 128 <= directory.size(); at += 128) {
        const int type = quint8(directory.at(at + 0x42));
        const int nameBytes = int(u16At(directory, at + 0x40));
        if (nameBytes < 2 || nameBytes > 64)
            continue;
        const QString name =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(directory.constData() + at), nameBytes / 2 - 1);
        const Entry e{u32At(directory, at + 0x74), qint64(u32At(directory, at + 0x78)), true};
        if (type == 5)
            root = e;
        else if (type == 2 && name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0)
            workbook = e;
        else if (type == 2 && name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0)
            book = e;
    }
    const Entry stream = workbook.found ? workbook : book;
    if (!stream.found || stream.size > file.size())
        return QByteArray();
    if (stream.size >= qint64(u32At(file, 0x38)))
        return followChain(stream.first, fat, stream.size, sector);

    // A small stream lives in the mini stream, the root's own, in units of its own table.
    if (!root.found || root.size > file.size())
        return QByteArray();
    const QByteArray mini = followChain(root.first, fat, root.size, sector);
    const qint64 miniTableBytes = qint64(u32At(file, 0x40)) * sectorSize;
    if (mini.isNull() || miniTableBytes > file.size())
        return QByteArray();
    const QByteArray miniTable = followChain(u32At(file, 0x3C), fat, miniTableBytes, sector);
    if (miniTable.isNull())
        return QByteArray();
    const qint64 miniSize = qint64(1) << miniShift;
    return followChain(stream.first, entries(miniTable), stream.size, [&](quint32 n) {
        const qint64 at = qint64(n) * miniSize;
        return at + miniSize <= mini.size() ? mini.mid(at, miniSize) : QByteArray();
    });
}

// What the workbook's records declare before any cell is read, counted as the library counts it when
// it opens the file: the cells of every sheet's range (rows times columns, which it sets aside for
// each sheet at once), the texts of its shared-string table and its sheets.
struct Declared
{
    quint64 cells = 0;
    quint64 strings = 0;
    quint64 sheets = 0;
    // The stream does not begin with the BOF of a version the library reads (BIFF5 or BIFF8).
    bool unknownVersion = false;
    // A record is shorter than what the library reads of it. The library reads a record by the file's
    // version, not by the record's length, and takes what lies beyond a short one from the record
    // before it: a 10-byte DIMENSIONS record in a BIFF8 file declared no cells here and 65536 x 256
    // there.
    bool shortRecord = false;
};

Declared declared(const QByteArray& stream)
{
    constexpr quint32 kBof = 0x0809;
    constexpr quint32 kEof = 0x000A;
    constexpr quint32 kDimensions = 0x0200;
    constexpr quint32 kSharedStrings = 0x00FC;
    constexpr quint32 kSheet = 0x0085;
    // NUMBER, BOOLERR, RK, MULRK, LABEL, LABELSST: a sheet without DIMENSIONS is given as many rows and
    // columns as the furthest of these names (row and column in their first four bytes).
    const auto isCell = [](quint32 type) {
        return type == 0x0203 || type == 0x0205 || type == 0x027E || type == 0x00BD || type == 0x0204 || type == 0x00FD;
    };
    Declared d;
    bool biff8 = false;
    // The sheet being read: whether it declared its range, and the furthest row and column its cells name.
    // A BOF opens a sheet only after the EOF of the one before; the library takes any other BOF for
    // part of the sheet it is in.
    bool betweenSheets = false;
    bool ranged = false;
    bool anyCell = false;
    quint64 lastRow = 0;
    quint64 lastColumn = 0;
    const auto endSheet = [&] {
        if (!ranged && anyCell)
            d.cells += (lastRow + 1) * (lastColumn + 1);
        ranged = anyCell = false;
        lastRow = lastColumn = 0;
    };
    for (qint64 at = 0; at + 4 <= stream.size();) {
        const quint32 type = u16At(stream, at);
        const qint64 length = u16At(stream, at + 2);
        const qint64 data = at + 4;
        if (data + length > stream.size())
            break;
        const auto tooShort = [&](qint64 needed) { return d.shortRecord = length < needed; };
        if (at == 0) {
            const quint32 version = type == kBof && length >= 4 ? u16At(stream, data) : 0;
            if (version != 0x0500 && version != 0x0600) {
                d.unknownVersion = true;
                return d;
            }
            biff8 = version == 0x0600;
        } else if (betweenSheets) {
            // After an EOF the library reads nothing but a BOF: it refuses the file.
            if (type != kBof)
                break;
            betweenSheets = false;
        } else if (type == kEof) {
            endSheet();
            betweenSheets = true;
        } else if (type == kDimensions) {
            if (tooShort(biff8 ? 12 : 8))
                return d;
            d.cells += biff8 ? quint64(u32At(stream, data + 4)) * u16At(stream, data + 10)
                             : quint64(u16At(stream, data + 2)) * u16At(stream, data + 6);
            ranged = true;
        } else if (type == kSharedStrings) {
            if (tooShort(8))
                return d;
            d.strings = std::max<quint64>(d.strings, u32At(stream, data + 4));
        } else if (type == kSheet) {
            ++d.sheets;
        } else if (isCell(type)) {
            if (tooShort(4))
                return d;
            anyCell = true;
            lastRow = std::max<quint64>(lastRow, u16At(stream, data));
            lastColumn = std::max<quint64>(lastColumn, u16At(stream, data + 2));
        }
        at = data + length;
    }
    endSheet();
    return d;
}

} // namespace

class WorkbookReader::Legacy
{
public:
    ~Legacy()
    {
        if (m_handle)
            freexl_close(m_handle);
    }

    bool open(const QString& path, QString* reason)
    {
        // The library reads the whole file and every cell it declares into memory at once.
        if (QFileInfo(path).size() > kMaxPartSize) {
            *reason = QStringLiteral("o arquivo passa de %1 MB; não foi lido.").arg(kMaxPartSize / (1024 * 1024));
            return false;
        }
        // What its records declare is looked at first, since the library takes memory for all of it at
        // once: a file of a few kilobytes can declare sheets of sixteen million cells.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *reason = file.errorString();
            return false;
        }
        const QByteArray stream = workbookStream(file.read(kMaxPartSize));
        file.close();
        if (stream.isNull()) {
            *reason = QStringLiteral("o arquivo não é uma pasta de trabalho reconhecida.");
            return false;
        }
        const Declared d = declared(stream);
        if (d.unknownVersion) {
            *reason = QStringLiteral("o arquivo não é uma pasta de trabalho reconhecida.");
            return false;
        }
        if (d.shortRecord) {
            *reason = QStringLiteral("o arquivo está danificado: um de seus registros é mais curto do que a versão da "
                                     "pasta de trabalho exige; não foi lido.");
            return false;
        }
        if (d.sheets > quint64(kMaxSheets)) {
            *reason = tooManySheets();
            return false;
        }
        if (d.cells > quint64(kMaxCells)) {
            *reason = QStringLiteral("as planilhas do arquivo declaram %1 células, mais do que uma tabela de códigos "
                                     "comporta (%2); o arquivo não foi lido.")
                          .arg(count(qint64(d.cells)), count(kMaxCells));
            return false;
        }
        if (d.strings > quint64(kMaxCells)) {
            *reason = QStringLiteral("o arquivo declara %1 textos, mais do que uma tabela de códigos comporta (%2); "
                                     "não foi lido.")
                          .arg(count(qint64(d.strings)), count(kMaxCells));
            return false;
        }
        if (freexl_open(QFile::encodeName(path).constData(), &m_handle) != FREEXL_OK) {
            if (m_handle)
                freexl_close(m_handle);
            m_handle = nullptr;
            *reason = QStringLiteral("o arquivo não é uma pasta de trabalho reconhecida.");
            return false;
        }
        unsigned int count = 0;
        if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
            *reason = QStringLiteral("a pasta de trabalho não lista suas planilhas.");
            return false;
        }
        for (unsigned int i = 0; i < count; ++i) {
            const char* name = nullptr;
            freexl_get_worksheet_name(m_handle, (unsigned short)i, &name);
            m_names << (name ? QString::fromUtf8(name) : QString());
        }
        return true;
    }

    const QStringList& sheetNames() const { return m_names; }

    bool loadSheet(int index, QHash<quint64, Cell>* cells, QString* reason)
    {
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(m_handle, (unsigned short)index) != FREEXL_OK ||
            freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK) {
            *reason = QStringLiteral("a planilha \"%1\" não pôde ser lida.").arg(m_names.value(index));
            return false;
        }
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(m_handle, r, c, &v) != FREEXL_OK) {
                    *reason = QStringLiteral("a planilha \"%1\" está danificada.").arg(m_names.value(index));
                    return false;
                }
                Cell cell;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    cell.value = double(v.value.int_value);
                    cell.shown = QString::number(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell.value = v.value.double_value;
                    cell.shown = generalNumber(v.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    cell.value = cell.shown = QString::fromUtf8(v.value.text_value);
                    break;
                case FREEXL_CELL_DATE: {
                    const QDate d = QDate::fromString(QString::fromLatin1(v.value.text_value), Qt::ISODate);
                    cell.value = d;
                    cell.shown = d.toString(QStringLiteral("dd/MM/yyyy"));
                    break;
                }
                case FREEXL_CELL_DATETIME: {
                    const QDateTime dt = QDateTime::fromString(QString::fromLatin1(v.value.text_value),
                                                               QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                    cell.value = dt;
                    cell.shown = DataField::toText(dt, FieldType::DateTime);
                    break;
                }
                case FREEXL_CELL_TIME: {
                    const QTime t = QTime::fromString(QString::fromLatin1(v.value.text_value), Qt::ISODate);
                    cell.value = t;
                    cell.shown = t.toString(QStringLiteral("hh:mm:ss"));
                    break;
                }
                default:
                    continue;
                }
                cells->emplace(key(int(r), int(c)), std::move(cell));
            }
        }
        return true;
    }

private:
    const void* m_handle = nullptr;
    QStringList m_names;
};

// ---- WorkbookReader --------------------------------------------------------------------------------

WorkbookReader::WorkbookReader() = default;
WorkbookReader::~WorkbookReader() = default;

bool WorkbookReader::open(const QString& path, QString* error)
{
    m_open = false;
    m_sheetNames.clear();
    m_selected.clear();
    m_selectedIndex = -1;
    m_cells.clear();
    m_package.reset();
    m_legacy.reset();
    m_path = path;

    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error =
                openError(path, QFileInfo::exists(path) ? file.errorString() : QStringLiteral("o arquivo não existe."));
        return false;
    }
    const QByteArray magic = file.read(8);
    file.close();
    QString reason;
    if (magic.startsWith("PK")) {
        auto package = std::make_unique<Package>();
        if (!package->open(path, &reason)) {
            if (error)
                *error = openError(path, reason);
            return false;
        }
        m_sheetNames = package->sheetNames();
        m_package = std::move(package);
    } else if (magic.startsWith("\xD0\xCF\x11\xE0")) {
        auto legacy = std::make_unique<Legacy>();
        if (!legacy->open(path, &reason)) {
            if (error)
                *error = openError(path, reason);
            return false;
        }
        m_sheetNames = legacy->sheetNames();
        m_legacy = std::move(legacy);
    } else {
        if (error)
            *error = openError(path, QStringLiteral("o arquivo não é uma pasta de trabalho reconhecida."));
        return false;
    }
    m_open = true;
    return selectSheet(m_sheetNames.value(0), error);
}

bool WorkbookReader::selectSheet(const QString& name, QString* error)
{
    if (!m_open)
        return false;
    int index = -1;
    for (int i = 0; i < m_sheetNames.size() && index < 0; ++i)
        if (m_sheetNames[i].compare(name, Qt::CaseInsensitive) == 0)
            index = i;
    if (index < 0)
        return false;
    // The sheet open() selected is asked for again by nearly every caller: its cells are already
    // here, and reading a large sheet twice doubles the wait.
    if (index == m_selectedIndex)
        return true;
    QHash<quint64, Cell> cells;
    QString reason;
    const bool ok =
        m_package ? m_package->loadSheet(index, &cells, &reason) : m_legacy->loadSheet(index, &cells, &reason);
    if (!ok) {
        if (error)
            *error = openError(m_path, reason);
        return false;
    }
    m_cells = std::move(cells);
    m_selected = m_sheetNames[index];
    m_selectedIndex = index;
    return true;
}

const WorkbookReader::Cell* WorkbookReader::cell(const QString& address) const
{
    int row = 0;
    int column = 0;
    if (!parseAddress(address, &row, &column))
        return nullptr;
    const auto it = m_cells.constFind(key(row, column));
    return it == m_cells.constEnd() ? nullptr : &it.value();
}

QString WorkbookReader::text(const QString& address) const
{
    const Cell* c = cell(address);
    return c ? c->shown : QString();
}

QVariant WorkbookReader::value(const QString& address) const
{
    const Cell* c = cell(address);
    return c ? c->value : QVariant();
}

QString WorkbookReader::valueText(const QString& address) const
{
    const QVariant v = value(address);
    switch (v.typeId()) {
    case QMetaType::Double:
        return DataField::formatFloat(v.toDouble(), 15, QLatin1Char(','));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return DataField::toText(v, FieldType::DateTime);
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

bool WorkbookReader::parseAddress(const QString& address, int* row, int* column)
{
    const QString a = address.trimmed();
    int i = 0;
    int col = 0;
    while (i < a.size() && a.at(i).isLetter() && a.at(i).unicode() < 128) {
        col = col * 26 + (a.at(i).toUpper().unicode() - 'A' + 1);
        if (col > 16384)
            return false;
        ++i;
    }
    if (i == 0 || i == a.size())
        return false;
    bool ok = false;
    const int r = a.mid(i).toInt(&ok);
    if (!ok || r < 1 || !a.at(i).isDigit())
        return false;
    *row = r - 1;
    *column = col - 1;
    return true;
}

QString WorkbookReader::formatNumber(double value, const QString& formatCode)
{
    const QString code = formatCode.trimmed();
    if (code.isEmpty() || code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 ||
        code == QLatin1String("@"))
        return generalNumber(value);
    const QStringList parts = sections(code);
    QString section = parts.value(0);
    bool sign = true;
    if (value < 0 && parts.size() > 1 && !parts[1].isEmpty()) {
        section = parts[1];
        value = -value;
        sign = false;
    } else if (value == 0 && parts.size() > 2) {
        section = parts[2];
    }
    section = stripBrackets(section);
    if (section.trimmed().compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return generalNumber(value);
    if (section.contains(QLatin1Char('@')))
        return generalNumber(value);
    if (isDateFormat(section))
        return formatDateTime(value, section);
    return formatNumeric(value, section, sign);
}
