/*
 * Turns the raw variants of a dataset's records into typed values and back. Reads fetch the
 * variant through stored(), answer null with a neutral value, and otherwise convert from the
 * field's own type. Typed setters go through setValue(), where convert() brings the input to the
 * one form kept for that field type before the dataset's writeField() receives it. The getters
 * rely on that form, for example when they read an integer field as a 64-bit number. Text shown to
 * the user has a decimal comma and day-first dates, and a failed conversion throws DataSetError
 * naming the field.
 */
#include "platform/DataField.h"

#include "platform/ClientDataSet.h"
#include "platform/DataSetError.h"
#include "platform/Windows1252.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// stored() returns a reference, so its null answer needs an object that outlives the call.
const QVariant& nullVariant()
{
    static const QVariant v;
    return v;
}

int decimalTypeId()
{
    static const int id = qMetaTypeId<Decimal>();
    return id;
}

// Digits and exponent of a double: "d.ddd" mantissa digits without the point, and the power of ten
// of the first digit. precision 0 asks for the shortest form that reads back as the same double.
void decompose(double v, int precision, QString& digits, int& exponent)
{
    // The 'e' format counts digits after the point, hence precision - 1: a precision of 15 asks
    // for 14 decimals and gives 15 significant digits.
    const QString e = precision > 0 ? QString::number(std::fabs(v), 'e', precision - 1)
                                    : QString::number(std::fabs(v), 'e', QLocale::FloatingPointShortest);
    const int ePos = e.indexOf(QLatin1Char('e'));
    digits = e.left(ePos);
    digits.remove(QLatin1Char('.'));
    exponent = e.mid(ePos + 1).toInt();
    // 1234.5 at precision 15 arrives as 1.23450000000000e+03 and leaves as digits "12345",
    // exponent 3. The size test keeps one digit, so 5 stays "5".
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
}

} // namespace

// The general number form of the platform: plain digits while the exponent lies between -5 and the
// precision, otherwise "1,5E-7" / "1E20"; no thousands separator.
QString DataField::formatFloat(double v, int precision, QChar separator)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Negative zero also compares equal to 0, so it never prints as "-0".
    if (v == 0)
        return QStringLiteral("0");
    QString digits;
    int exp = 0;
    decompose(v, precision, digits, exp);
    QString out;
    if (v < 0)
        out += QLatin1Char('-');
    // With precision 0 the digits are the shortest that read back, but the switch to exponent form
    // still needs a bound, so 15 is used.
    const int limit = precision > 0 ? precision : 15;
    // At a limit of 15, 1e14 prints as 1 and fourteen zeros while 1e15 prints as "1E15". On the
    // small side 0.00001 has exponent -5 and is still written out.
    if (exp < -5 || exp >= limit) {
        out += digits.at(0);
        if (digits.size() > 1)
            out += separator + digits.mid(1);
        out += QLatin1Char('E') + QString::number(exp);
    } else if (exp < 0) {
        // 0.00012 has digits "12" and exponent -4, so three zeros follow the separator: "0,00012".
        out += QLatin1Char('0') + QString(separator) + QString(-exp - 1, QLatin1Char('0')) + digits;
    } else if (digits.size() <= exp + 1) {
        // Whole numbers get back the zeros decompose() trimmed: 1200 has digits "12" and exponent
        // 3, so two zeros are added.
        out += digits + QString(exp + 1 - digits.size(), QLatin1Char('0'));
    } else {
        // The first exp + 1 digits form the integer part: "12345" with exponent 3 gives "1234,5".
        out += digits.left(exp + 1) + separator + digits.mid(exp + 1);
    }
    return out;
}

// Drops the trailing zeros of the scale, so 12.50 shows as "12,5" and 3.00 as "3". Zeros are cut
// only when there is a point; otherwise 100 would shrink to "1".
QString DataField::formatDecimal(const Decimal& d, QChar separator)
{
    QString s = d.toString();
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
        s.replace(QLatin1Char('.'), separator);
    }
    // A negative value whose digits are all zero, such as "-0.00", has been cut to "-0" by now.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

namespace {

[[noreturn]] void conversionError(const QString& text, const char* what, const QString& field)
{
    // The three-argument arg() fills all places in one pass, so a "%2" typed by the user inside
    // the text is not taken for a placeholder.
    throw DataSetError(QStringLiteral("'%1' não é %2 válido para o campo %3").arg(text, QLatin1String(what), field));
}

bool parseDate(const QString& t, QDate& out)
{
    // Day-first forms are tried before ISO, so 05/03/2024 is 5 March. On failure out is left
    // holding an invalid date, so callers must look at the result.
    out = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!out.isValid())
        out = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    if (!out.isValid())
        out = QDate::fromString(t, Qt::ISODate);
    return out.isValid();
}

bool parseTime(const QString& t, QTime& out)
{
    // The first format that fits wins; the single-h forms at the end let "9:05" through.
    for (const char* f : {"hh:mm:ss", "hh:mm", "hh:mm:ss.zzz", "h:mm:ss", "h:mm"}) {
        out = QTime::fromString(t, QLatin1String(f));
        if (out.isValid())
            return true;
    }
    return false;
}

double parseFloat(const QString& text, const QString& field)
{
    QString t = text.trimmed();
    // Both comma and point serve as the decimal mark and no thousands separator is accepted:
    // "1.234,5" turns into "1.234.5" and is refused, while "1.234" reads as a little over one.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        conversionError(text, "um valor de ponto flutuante", field);
    return v;
}

qint64 integerRange(qint64 v, FieldType type, const QString& text, const QString& field)
{
    if (!DataField::integerFits(type, v))
        throw DataSetError(QStringLiteral("%1 está fora do intervalo permitido para o campo %2").arg(text, field));
    return v;
}

// Marks a plain clock reading as UTC so that no time zone or daylight-saving rule can shift it or
// make it invalid. An invalid time becomes midnight.
QDateTime naive(const QDate& d, const QTime& t)
{
    return QDateTime(d, t.isValid() ? t : QTime(0, 0), Qt::UTC);
}

} // namespace

// Numeric types start right-aligned and the others left-aligned.
DataField::DataField(ClientDataSet* dataSet, const QString& name, FieldType type, int size, FieldKind kind)
    : m_dataSet(dataSet), m_name(name), m_type(type), m_size(size), m_kind(kind),
      m_alignment(isIntegerType(type) || isFloatType(type) || isDecimalType(type) ? Qt::AlignRight : Qt::AlignLeft)
{
}

void DataField::setAlignment(Qt::Alignment alignment)
{
    // Vertical flags are removed before comparing, so AlignRight with AlignVCenter equals a stored
    // AlignRight and causes no notification.
    alignment &= Qt::AlignHorizontal_Mask;
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    if (m_dataSet->isActive())
        m_dataSet->notifyChanged(this);
}

bool DataField::isTextType(FieldType t)
{
    return t == FieldType::String || t == FieldType::FixedChar || t == FieldType::WideString || t == FieldType::Memo ||
           t == FieldType::WideMemo;
}

bool DataField::integerFits(FieldType t, qint64 v)
{
    switch (t) {
    case FieldType::Int8:
        return v >= -128 && v <= 127;
    case FieldType::UInt8:
        return v >= 0 && v <= 255;
    case FieldType::Int16:
        return v >= -32768 && v <= 32767;
    case FieldType::UInt16:
        return v >= 0 && v <= 65535;
    case FieldType::Int32:
    case FieldType::AutoInc:
        return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
    case FieldType::UInt32:
        return v >= 0 && v <= qint64(std::numeric_limits<quint32>::max());
    // Int64 spans the whole qint64 range, so it needs no test; non-integer types also answer true
    // here.
    default:
        return true;
    }
}

bool DataField::isIntegerType(FieldType t)
{
    switch (t) {
    case FieldType::Int8:
    case FieldType::UInt8:
    case FieldType::Int16:
    case FieldType::UInt16:
    case FieldType::Int32:
    case FieldType::UInt32:
    case FieldType::Int64:
    case FieldType::AutoInc:
        return true;
    default:
        return false;
    }
}

// Reads whichever values the dataset presents as current, so the same getter serves browsing and
// the edit buffer. The reference points into the dataset's own list: do not keep it across a write
// or a cursor move. A list too short for this field's index reads as null.
const QVariant& DataField::stored() const
{
    const QVector<QVariant>& values = m_dataSet->currentValues();
    return m_index < values.size() ? values.at(m_index) : nullVariant();
}

bool DataField::isNull() const
{
    return stored().isNull();
}

QVariant DataField::value() const
{
    return stored();
}

// Gives the display text of a stored value; null becomes an empty string. The type families are
// handled first and the switch takes the rest. convert() reuses it so that assigning a date to a
// text field yields the same text a date field shows.
QString DataField::toText(const QVariant& v, FieldType type)
{
    if (v.isNull())
        return {};
    if (isTextType(type))
        return v.toString();
    if (isIntegerType(type))
        return QString::number(v.toLongLong());
    // Fifteen digits hide binary noise: 0.1 + 0.2 shows as "0,3". The text may therefore not read
    // back as exactly the same double.
    if (isFloatType(type))
        return DataField::formatFloat(v.toDouble(), 15, QLatin1Char(','));
    if (isDecimalType(type))
        return formatDecimal(v.value<Decimal>(), QLatin1Char(','));
    switch (type) {
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Date:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Time:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldType::DateTime:
    case FieldType::SqlTimeStamp: {
        // A timestamp at midnight shows as its date alone.
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case FieldType::Blob:
        return QString::fromLatin1(v.toByteArray());
    case FieldType::Nested:
        return QStringLiteral("(DataSet)");
    default:
        return v.toString();
    }
}

QString DataField::asString() const
{
    return toText(stored(), m_type);
}

qint64 DataField::asInteger() const
{
    const QVariant& v = stored();
    if (v.isNull())
        return 0;
    if (isIntegerType(m_type))
        return v.toLongLong();
    // llround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3. convert() rounds the
    // same way on writes.
    if (isFloatType(m_type))
        return std::llround(v.toDouble());
    // At scale 0 the scaled number is the integer value itself.
    if (isDecimalType(m_type))
        return v.value<Decimal>().rescaled(0).scaled();
    if (m_type == FieldType::Boolean)
        return v.toBool() ? 1 : 0;
    // What is left goes through its display text, so a date field, or a text field holding only
    // blanks, throws instead of giving 0.
    const QString t = asString().trimmed();
    bool ok = false;
    const qint64 r = t.toLongLong(&ok);
    if (!ok)
        conversionError(t, "um valor inteiro", m_name);
    return r;
}

double DataField::asFloat() const
{
    const QVariant& v = stored();
    if (v.isNull())
        return 0;
    if (isFloatType(m_type) || isIntegerType(m_type))
        return v.toDouble();
    if (isDecimalType(m_type))
        return v.value<Decimal>().toDouble();
    if (m_type == FieldType::Boolean)
        return v.toBool() ? 1 : 0;
    if (isDateTimeType(m_type) || m_type == FieldType::Date || m_type == FieldType::Time) {
        // Days since 30/12/1899 with the time as fraction: the platform's date-time number.
        const QDateTime dt = isDateTimeType(m_type)      ? v.toDateTime()
                             : m_type == FieldType::Date ? naive(v.toDate(), QTime(0, 0))
                                                         : naive(QDate(1899, 12, 30), v.toTime());
        // Noon on 01/01/1900 is two days after the base date plus half a day, so 2.5; a Time field
        // at 06:00 gives 0.25.
        return QDate(1899, 12, 30).daysTo(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0;
    }
    return parseFloat(asString(), m_name);
}

Decimal DataField::asDecimal() const
{
    const QVariant& v = stored();
    // Zero is returned with the field's own number of decimals, which a decimal field keeps in
    // m_size.
    if (v.isNull())
        return Decimal(0, isDecimalType(m_type) ? m_size : 0);
    if (isDecimalType(m_type))
        return v.value<Decimal>();
    if (isIntegerType(m_type))
        return Decimal::fromInt(v.toLongLong());
    // A double carries no scale of its own, so four decimals are fixed here.
    if (isFloatType(m_type))
        return Decimal::fromDouble(v.toDouble(), 4);
    bool ok = false;
    const QString t = asString();
    const Decimal d = Decimal::fromString(t, &ok);
    if (!ok)
        conversionError(t, "um valor decimal", m_name);
    return d;
}

QDate DataField::asDate() const
{
    const QVariant& v = stored();
    if (v.isNull())
        return {};
    if (m_type == FieldType::Date)
        return v.toDate();
    if (isDateTimeType(m_type))
        return v.toDateTime().date();
    // A text field holding only blanks throws here, whereas asDateTime() returns an invalid value
    // for it, because convert() treats blank text as null.
    QDate d;
    if (!parseDate(asString().trimmed(), d))
        conversionError(asString(), "uma data", m_name);
    return d;
}

QTime DataField::asTime() const
{
    const QVariant& v = stored();
    if (v.isNull())
        return {};
    if (m_type == FieldType::Time)
        return v.toTime();
    if (isDateTimeType(m_type))
        return v.toDateTime().time();
    if (m_type == FieldType::Date)
        return QTime(0, 0);
    QTime t;
    if (!parseTime(asString().trimmed(), t))
        conversionError(asString(), "uma hora", m_name);
    return t;
}

QDateTime DataField::asDateTime() const
{
    const QVariant& v = stored();
    if (v.isNull())
        return {};
    // Reading uses the same rules as writing to a DateTime field. Size and scale are 0 because
    // that branch of convert() does not look at them.
    return convert(v, FieldType::DateTime, 0, 0, m_name).toDateTime();
}

bool DataField::asBoolean() const
{
    const QVariant& v = stored();
    if (v.isNull())
        return false;
    // Numbers are true when not zero. Text must be one of the words convert() knows; anything else
    // throws instead of counting as false.
    return convert(v, FieldType::Boolean, 0, 0, m_name).toBool();
}

QByteArray DataField::asBytes() const
{
    const QVariant& v = stored();
    if (v.isNull())
        return {};
    if (m_type == FieldType::Blob)
        return v.toByteArray();
    // Every type but Blob gives its display text encoded as Windows-1252, the counterpart of the
    // decoding convert() does when bytes are written to a text field.
    return Windows1252::encode(asString());
}

// Returns the child dataset of a Nested field without passing ownership: the stored variant holds
// the shared pointer, so the result lasts only while some value still refers to the child. Calling
// it on a null field during an edit or insert has a side effect, since it creates the child and
// writes it; while browsing, a null field gives nullptr.
ClientDataSet* DataField::nestedDataSet() const
{
    if (m_type != FieldType::Nested)
        return nullptr;
    const QVariant& v = stored();
    if (!v.isNull())
        return v.value<std::shared_ptr<ClientDataSet>>().get();
    const ClientDataSet::State s = m_dataSet->state();
    if ((s != ClientDataSet::State::Edit && s != ClientDataSet::State::Insert) || !m_nestedTemplate)
        return nullptr;
    auto child = std::make_shared<ClientDataSet>();
    // The child starts as a copy of the template, taking over its structure and any records it
    // holds.
    child->copyFrom(*m_nestedTemplate);
    // The value must be written before returning, since the local shared pointer ends with this
    // call.
    m_dataSet->writeField(m_index, QVariant::fromValue(child));
    return child.get();
}

// Brings a value to the form the field type stores: QString for text, qint64 for integers, double
// for floats, Decimal at the given scale, UTC-marked date-times. It touches no dataset, so a throw
// here leaves the field unchanged. The name serves only the error messages.
QVariant DataField::convert(const QVariant& value, FieldType type, int size, int scale, const QString& name)
{
    if (value.isNull())
        return {};
    const int id = value.userType();
    // An invalid date or time counts as null, so it cannot reach the conversions below.
    if ((id == QMetaType::QDate && !value.toDate().isValid()) ||
        (id == QMetaType::QTime && !value.toTime().isValid()) ||
        (id == QMetaType::QDateTime && !value.toDateTime().isValid()))
        return {};
    const bool isText = id == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    // Blank text clears a number, date or boolean, as when a user empties an edit box; text fields
    // keep the blanks.
    if (!isTextType(type) && isText && text.trimmed().isEmpty())
        return {};

    if (isTextType(type)) {
        QString s;
        if (isText)
            s = text;
        else if (id == QMetaType::QByteArray)
            s = Windows1252::decode(value.toByteArray());
        else if (id == QMetaType::Double || id == QMetaType::Float)
            s = formatFloat(value.toDouble(), 15, QLatin1Char(','));
        else if (id == decimalTypeId())
            s = formatDecimal(value.value<Decimal>(), QLatin1Char(','));
        else if (id == QMetaType::Bool)
            s = toText(value, FieldType::Boolean);
        else if (id == QMetaType::QDate)
            s = toText(value, FieldType::Date);
        else if (id == QMetaType::QTime)
            s = toText(value, FieldType::Time);
        else if (id == QMetaType::QDateTime)
            s = toText(value, FieldType::DateTime);
        else
            s = value.toString();
        // Text that is too long is cut, not refused: size 5 turns "ABCDEF" into "ABCDE". Size 0
        // means no limit, and blob types are exempt.
        if (size > 0 && !isBlobType(type) && s.size() > size)
            s.truncate(size);
        return s;
    }
    if (isIntegerType(type)) {
        qint64 v = 0;
        if (id == QMetaType::Double || id == QMetaType::Float)
            v = std::llround(value.toDouble());
        else if (id == decimalTypeId())
            v = value.value<Decimal>().rescaled(0).scaled();
        else if (isText) {
            bool ok = false;
            v = text.trimmed().toLongLong(&ok);
            if (!ok)
                conversionError(text, "um valor inteiro", name);
        } else {
            bool ok = false;
            v = value.toLongLong(&ok);
            if (!ok)
                conversionError(value.toString(), "um valor inteiro", name);
        }
        // The range is tested after rounding, so 127.6 for an Int8 field becomes 128 and is
        // refused, and the message shows the rounded number.
        return integerRange(v, type, QString::number(v), name);
    }
    if (isFloatType(type)) {
        if (id == decimalTypeId())
            return value.value<Decimal>().toDouble();
        if (isText)
            return parseFloat(text, name);
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok)
            conversionError(value.toString(), "um valor de ponto flutuante", name);
        return v;
    }
    if (isDecimalType(type)) {
        Decimal d;
        if (id == decimalTypeId())
            d = value.value<Decimal>();
        else if (id == QMetaType::Double || id == QMetaType::Float)
            d = Decimal::fromDouble(value.toDouble(), scale);
        else if (isText || id == QMetaType::QByteArray) {
            bool ok = false;
            d = Decimal::fromString(value.toString(), &ok);
            if (!ok)
                conversionError(value.toString(), "um valor decimal", name);
        } else {
            bool ok = false;
            const qint64 v = value.toLongLong(&ok);
            if (!ok)
                conversionError(value.toString(), "um valor decimal", name);
            d = Decimal::fromInt(v);
        }
        try {
            // Whatever the source, the result ends at the field's scale: with two decimals, the
            // integer 7 is stored as 7.00. An overflow in this step is rethrown as DataSetError,
            // the type callers of a dataset expect.
            return QVariant::fromValue(d.rescaled(scale));
        } catch (const std::overflow_error&) {
            throw DataSetError(
                QStringLiteral("%1 está fora do intervalo permitido para o campo %2").arg(value.toString(), name));
        }
    }
    switch (type) {
    case FieldType::Boolean: {
        if (isText) {
            // Upper-casing makes the words case-insensitive. Unknown words throw because
            // QVariant's own toBool() would take nearly every non-empty text as true.
            const QString t = text.trimmed().toUpper();
            if (t == QLatin1String("TRUE") || t == QLatin1String("T") || t == QLatin1String("S") ||
                t == QLatin1String("1"))
                return true;
            if (t == QLatin1String("FALSE") || t == QLatin1String("F") || t == QLatin1String("N") ||
                t == QLatin1String("0"))
                return false;
            conversionError(text, "um valor lógico", name);
        }
        if (id == decimalTypeId())
            return !value.value<Decimal>().isZero();
        return value.toBool();
    }
    case FieldType::Date: {
        if (id == QMetaType::QDate)
            return value;
        if (id == QMetaType::QDateTime)
            return value.toDateTime().date();
        QDate d;
        if (!isText || !parseDate(text.trimmed(), d)) {
            // "dd/mm/yyyy hh:mm:ss" still gives its date
            QDate dd;
            // Only the part before the first space is read, and what follows it is not checked.
            if (isText && parseDate(text.trimmed().section(QLatin1Char(' '), 0, 0), dd))
                return dd;
            conversionError(value.toString(), "uma data", name);
        }
        return d;
    }
    case FieldType::Time: {
        if (id == QMetaType::QTime)
            return value;
        if (id == QMetaType::QDateTime)
            return value.toDateTime().time();
        QTime t;
        if (!isText || !parseTime(text.trimmed(), t))
            conversionError(value.toString(), "uma hora", name);
        return t;
    }
    case FieldType::DateTime:
    case FieldType::SqlTimeStamp: {
        if (id == QMetaType::QDateTime) {
            const QDateTime dt = value.toDateTime();
            // A date-time in another time spec keeps its clock reading and is only relabelled:
            // 10:00 local is stored as 10:00, not shifted to UTC.
            return dt.timeSpec() == Qt::UTC ? dt : naive(dt.date(), dt.time());
        }
        if (id == QMetaType::QDate)
            return naive(value.toDate(), QTime(0, 0));
        // A time alone is placed on 30/12/1899, day zero of the number asFloat() returns, so only
        // the fraction remains there.
        if (id == QMetaType::QTime)
            return naive(QDate(1899, 12, 30), value.toTime());
        if (isText) {
            const QString t = text.trimmed();
            QDate d;
            QTime tm(0, 0);
            const QString datePart = t.section(QLatin1Char(' '), 0, 0);
            const QString timePart = t.section(QLatin1Char(' '), 1);
            // A date without a time part skips parseTime() and keeps the midnight set above.
            if (parseDate(datePart, d) && (timePart.isEmpty() || parseTime(timePart, tm)))
                return naive(d, tm);
            const QDateTime iso = QDateTime::fromString(t, Qt::ISODateWithMs);
            if (iso.isValid())
                return naive(iso.date(), iso.time());
        }
        // conversionError() does not return, so control cannot run on into the Blob case.
        conversionError(value.toString(), "uma data e hora", name);
    }
    case FieldType::Blob:
        if (id == QMetaType::QByteArray)
            return value;
        return Windows1252::encode(value.toString());
    case FieldType::Nested:
        // The variant holds a shared pointer, so copies of this value refer to the same child
        // dataset and not to separate ones.
        if (id == qMetaTypeId<std::shared_ptr<ClientDataSet>>())
            return value;
        throw DataSetError(QStringLiteral("O campo %1 só aceita um conjunto de dados").arg(name));
    default:
        break;
    }
    return value;
}

void DataField::setValue(const QVariant& value)
{
    // m_size is passed both as text length and as number of decimals; a type uses one or the
    // other. Conversion comes first, so a refused value never reaches writeField().
    m_dataSet->writeField(m_index, convert(value, m_type, m_size, m_size, m_name));
}

void DataField::setString(const QString& value)
{
    setValue(value);
}

void DataField::setInteger(qint64 value)
{
    setValue(QVariant::fromValue(value));
}

void DataField::setFloat(double value)
{
    setValue(value);
}

void DataField::setDecimal(const Decimal& value)
{
    setValue(QVariant::fromValue(value));
}

void DataField::setDate(const QDate& value)
{
    // An invalid date clears the field, as do an invalid time and date-time in the setters below.
    setValue(value.isValid() ? QVariant(value) : QVariant());
}

void DataField::setTime(const QTime& value)
{
    setValue(value.isValid() ? QVariant(value) : QVariant());
}

void DataField::setDateTime(const QDateTime& value)
{
    setValue(value.isValid() ? QVariant(value) : QVariant());
}

void DataField::setBoolean(bool value)
{
    setValue(value);
}

void DataField::setBytes(const QByteArray& value)
{
    // Only a null byte array clears the field; an empty one that is not null goes on to convert()
    // as a value.
    setValue(value.isNull() ? QVariant() : QVariant(value));
}

void DataField::clear()
{
    // Null needs no conversion, so this writes directly and works the same for every field type.
    m_dataSet->writeField(m_index, QVariant());
}
