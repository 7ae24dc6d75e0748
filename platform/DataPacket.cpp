/*
 * Turns a ClientDataSet into an XML datapacket and a datapacket back into a dataset. Writing goes
 * through DataPacketWriter, which produces pure ASCII text that can then be turned into UTF-8.
 * Reading checks the size, decodes the bytes to text, and lets DataPacketReader pull tags from a
 * Parser to build fields and records aside; the target dataset changes only once the whole packet
 * has proved valid. Edits not yet applied travel as RowState numbers on the rows plus a CHANGE_LOG
 * that links changed values to their originals, so both halves must agree on row numbering and on
 * the text form of each type.
 */
#include "platform/DataPacket.h"

#include "platform/AtomicFile.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSetError.h"
#include "platform/Windows1252.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// ---- Writing -----------------------------------------------------------------------------------------

void appendEscaped(QByteArray& out, QStringView text)
{
    // Appends text as pure ASCII that fits inside a double-quoted attribute. Markup characters
    // become named entities; control characters and everything from 0x7F up become decimal
    // references, so "ç" (U+00E7) is written "&#231;". Since no raw byte above 0x7E comes out, the
    // packet reads the same in any ASCII-compatible encoding, and toUtf8Form() can find each
    // reference by searching for "&#".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case '&':
            out += "&amp;";
            continue;
        case '<':
            out += "&lt;";
            continue;
        case '>':
            out += "&gt;";
            continue;
        case '"':
            out += "&quot;";
            continue;
        default:
            break;
        }
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
            continue;
        }
        // A surrogate pair has to become one reference to the full code point, because unescape()
        // refuses references to surrogate halves. U+1F600, held as D83D DE00, is written
        // "&#128512;", and the extra ++i steps over the second half.
        char32_t code = c;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i].unicode());
        out += "&#";
        out += QByteArray::number(quint32(code));
        out += ';';
    }
}

// A field name is written as an attribute name in the rows, where a blank, quote, "=", "<", ">" or
// "/" would end it: these are the characters at which Parser::readName() stops. "&" is refused
// too, as it would start a reference. An empty name is refused as well.
bool validName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('=') ||
            c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('/') || c == QLatin1Char('&'))
            return false;
    return true;
}

// The two XML attributes that stand for a field type. Both pointers refer to string literals, so a
// TypeForm can be copied and kept freely.
struct TypeForm
{
    const char* fieldtype;
    const char* subtype; // default SUBTYPE, or nullptr
};

// The inverse of DataPacketReader::typeOf(): a type added to one needs its counterpart in the
// other, or packets written here will not read back as the same type. The subtype given here is a
// default, used when the field carries no SUBTYPE of its own.
TypeForm formOf(FieldType t)
{
    switch (t) {
    case FieldType::String:
        return {"string", nullptr};
    case FieldType::FixedChar:
        return {"string", "FixedChar"};
    case FieldType::WideString:
        return {"string.uni", nullptr};
    case FieldType::Memo:
        return {"bin.hex", "Text"};
    case FieldType::WideMemo:
        return {"bin.hex", "WideText"};
    case FieldType::Blob:
        return {"bin.hex", "Binary"};
    case FieldType::Boolean:
        return {"boolean", nullptr};
    case FieldType::Int8:
        return {"i1", nullptr};
    case FieldType::UInt8:
        return {"ui1", nullptr};
    case FieldType::Int16:
        return {"i2", nullptr};
    case FieldType::UInt16:
        return {"ui2", nullptr};
    case FieldType::Int32:
        return {"i4", nullptr};
    case FieldType::UInt32:
        return {"ui4", nullptr};
    case FieldType::Int64:
        return {"i8", nullptr};
    case FieldType::AutoInc:
        return {"i4", "Autoinc"};
    case FieldType::Float:
        return {"r8", nullptr};
    case FieldType::Currency:
        return {"r8", "Money"};
    case FieldType::Bcd:
        return {"fixed", nullptr};
    case FieldType::FmtBcd:
        return {"fixedFMT", nullptr};
    case FieldType::Date:
        return {"date", nullptr};
    case FieldType::Time:
        return {"time", nullptr};
    case FieldType::DateTime:
        return {"dateTime", nullptr};
    case FieldType::SqlTimeStamp:
        return {"SQLdateTime", nullptr};
    case FieldType::Nested:
        return {"nested", nullptr};
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new FieldType is not handled above.
    return {"string", nullptr};
}

// Milliseconds follow the seconds without a separator and padded to three digits: 14:05:09 and 7
// ms gives "14:05:09007". parseTime() recognises this form by its 11 characters, so the padding
// must stay.
QByteArray timeText(const QTime& t)
{
    return t.toString(QStringLiteral("hh:mm:ss")).toLatin1() + QByteArray::number(t.msec()).rightJustified(3, '0');
}

} // namespace

// Friend of ClientDataSet and DataField: walks their private state.
class DataPacketWriter
{
public:
    static void fields(QByteArray& out, const ClientDataSet& ds, const std::vector<const DataField*>& fields);
    static void params(QByteArray& out, const ClientDataSet& ds, const QByteArray& changeLog);
    static void value(QByteArray& out, const DataField& f, const QVariant& v);
    static void rows(QByteArray& out, const ClientDataSet& ds, const std::vector<const DataField*>& fields, bool merged,
                     QByteArray& changeLog);
    static std::vector<const DataField*> dataFields(const ClientDataSet& ds);
    static void nestedRows(QByteArray& out, const ClientDataSet& child, const QByteArray& name);
    static QByteArray packet(const ClientDataSet& ds, bool merged);
};

// Picks the fields that go into a packet, leaving out calculated ones. Names are checked here,
// before any output is made, so one that cannot be an attribute stops the whole write. The
// pointers refer to the dataset's own fields and hold only while its structure stays as it is.
std::vector<const DataField*> DataPacketWriter::dataFields(const ClientDataSet& ds)
{
    std::vector<const DataField*> out;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const DataField& f = ds.fieldAt(i);
        if (f.kind() != FieldKind::Data)
            continue;
        if (!validName(f.fieldName()))
            throw DataSetError(
                QStringLiteral("O nome de campo '%1' não pode ser gravado num pacote XML").arg(f.fieldName()));
        out.push_back(&f);
    }
    return out;
}

// Rows of a nested dataset inside their parent's ROW, written merged.
void DataPacketWriter::nestedRows(QByteArray& out, const ClientDataSet& child, const QByteArray& name)
{
    // Rows carry their current values and no RowState, and deleted rows are left out, so the edit
    // history of a nested dataset is not part of the packet.
    const std::vector<const DataField*> childFields = dataFields(child);
    out += '<' + name + '>';
    for (const auto& r : child.m_records) {
        if (r->deleted)
            continue;
        // The row element is "ROW" followed by the field's name, for example ROWITENS inside
        // ITENS. readRows() accepts a nested row under exactly that name, or as a plain ROW.
        out += "<ROW" + name;
        for (const DataField* cf : childFields) {
            const QVariant& cv = r->values.at(cf->index());
            if (cv.isNull() || cf->dataType() == FieldType::Nested)
                continue;
            out += ' ';
            appendEscaped(out, cf->fieldName());
            out += "=\"";
            value(out, *cf, cv);
            out += '"';
        }
        out += "/>";
    }
    out += "</" + name + '>';
}

// Writes the FIELDS element and calls itself for the structure of each nested field. The
// attributes chosen here must give back the same type, size and precision in readFields().
void DataPacketWriter::fields(QByteArray& out, const ClientDataSet& ds, const std::vector<const DataField*>& fieldList)
{
    out += "<FIELDS>";
    for (const DataField* f : fieldList) {
        const TypeForm form = formOf(f->dataType());
        out += "<FIELD attrname=\"";
        appendEscaped(out, f->fieldName());
        out += "\" fieldtype=\"";
        out += form.fieldtype;
        out += '"';
        if (f->isRequired())
            out += " required=\"true\"";
        if (f->isReadOnly())
            out += " readonly=\"true\"";
        // A SUBTYPE read from a packet wins over the type's default, so a subtype such as
        // "Graphics" on a Blob survives being read and written. For a type without a default,
        // fromLatin1(nullptr) gives an empty string and no attribute is written.
        const QString subtype = !f->m_subtype.isEmpty() ? f->m_subtype : QString::fromLatin1(form.subtype);
        if (!subtype.isEmpty()) {
            out += " SUBTYPE=\"";
            appendEscaped(out, subtype);
            out += '"';
        }
        const FieldType t = f->dataType();
        // For decimals DECIMALS carries the scale and WIDTH the total digits. A field without a
        // known precision is written with a WIDTH of 18.
        if (DataField::isDecimalType(t)) {
            out += " DECIMALS=\"" + QByteArray::number(f->size()) + "\" WIDTH=\"" +
                   QByteArray::number(f->precision() > 0 ? f->precision() : 18) + '"';
        } else if (t == FieldType::String || t == FieldType::FixedChar || t == FieldType::WideString) {
            int width = f->size();
            // Size 0 means unlimited in memory, but WIDTH needs a real number. With no records the
            // result is 1.
            if (width <= 0) {
                // A text without declared size (an expression of a query) gets the width of its longest value.
                width = 1;
                for (const auto& r : ds.m_records)
                    width = std::max(width, int(r->values.at(f->index()).toString().size()));
            }
            // The WIDTH of a wide string counts two per character: a size of 20 is written as 40,
            // and readFields() halves it again.
            out += " WIDTH=\"" + QByteArray::number(t == FieldType::WideString ? width * 2 : width) + '"';
        }
        if (t == FieldType::Nested) {
            out += '>';
            const ClientDataSet* tmpl = f->m_nestedTemplate.get();
            if (tmpl) {
                fields(out, *tmpl, dataFields(*tmpl));
                // The template describes rows that are written merged inside their parents, so
                // there is no change log to give.
                params(out, *tmpl, {});
            } else {
                out += "<FIELDS></FIELDS><PARAMS/>";
            }
            out += "</FIELD>";
        } else {
            out += "/>";
        }
    }
    out += "</FIELDS>";
}

// Writes back the PARAMS attributes as they were read, with a newly made change log in front of
// them. readParams() never puts CHANGE_LOG into m_packetParams, which is why an old log cannot
// appear beside the new one.
void DataPacketWriter::params(QByteArray& out, const ClientDataSet& ds, const QByteArray& changeLog)
{
    out += "<PARAMS";
    if (!changeLog.isEmpty())
        out += " CHANGE_LOG=\"" + changeLog + '"';
    // A packet that was read keeps its LCID among m_packetParams. Adding the dataset's own one as
    // well would repeat the attribute, which Parser::next() refuses, so it is written only when
    // the loop met none.
    bool lcid = false;
    for (const auto& p : ds.m_packetParams) {
        out += ' ';
        out += p.first.toLatin1();
        out += "=\"";
        appendEscaped(out, p.second);
        out += '"';
        lcid = lcid || p.first == QLatin1String("LCID");
    }
    if (!lcid)
        out += " LCID=\"" + QByteArray::number(ds.lcid()) + '"';
    out += "/>";
}

// Writes one non-null value in the text form that parseValue() reads back; callers deal with nulls
// first, since a null is expressed by the attribute being absent or empty. Numbers use a dot as
// decimal separator here, unlike the comma of asString().
void DataPacketWriter::value(QByteArray& out, const DataField& f, const QVariant& v)
{
    const FieldType t = f.dataType();
    if (t == FieldType::Memo) {
        // A memo is stored in a single-byte code page. A character it lacks stops the write with
        // the field's name in the message, instead of being replaced unnoticed.
        bool ok = true;
        const QByteArray bytes = Windows1252::encode(v.toString(), &ok);
        if (!ok)
            throw DataSetError(
                QStringLiteral("O campo %1 contém caracteres que a página de código Windows-1252 não representa")
                    .arg(f.fieldName()));
        out += bytes.toBase64();
    } else if (t == FieldType::WideMemo) {
        const QString s = v.toString();
        QByteArray bytes;
        bytes.reserve(s.size() * 2);
        // Wide memos are encoded as UTF-16 with the low byte first, whatever the byte order of the
        // machine: "A" gives the bytes 41 00, in Base64 "QQA=". parseValue() joins the pairs in
        // the same order.
        for (QChar c : s) {
            bytes += char(c.unicode() & 0xFF);
            bytes += char(c.unicode() >> 8);
        }
        out += bytes.toBase64();
    } else if (t == FieldType::Blob) {
        out += v.toByteArray().toBase64();
    } else if (DataField::isTextType(t)) {
        appendEscaped(out, v.toString());
    } else if (DataField::isIntegerType(t)) {
        out += QByteArray::number(v.toLongLong());
    } else if (DataField::isFloatType(t)) {
        // Precision 0 asks for the shortest digits that read back as the same double, so a float
        // survives the trip unchanged.
        out += DataField::formatFloat(v.toDouble(), 0, QLatin1Char('.')).toLatin1();
    } else if (DataField::isDecimalType(t)) {
        // Trailing zeros of the fraction are dropped, so 10.50 is written "10.5". Nothing is lost,
        // because parseValue() brings the number back to the scale given by DECIMALS.
        out += DataField::formatDecimal(v.value<Decimal>(), QLatin1Char('.')).toLatin1();
    } else if (t == FieldType::Boolean) {
        out += v.toBool() ? "TRUE" : "FALSE";
    } else if (t == FieldType::Date) {
        out += v.toDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
    } else if (t == FieldType::Time) {
        out += timeText(v.toTime());
    } else if (DataField::isDateTimeType(t)) {
        const QDateTime dt = v.toDateTime();
        // Gives yyyyMMddThh:mm:sszzz. The "T" is what parseValue() splits on.
        out += dt.date().toString(QStringLiteral("yyyyMMdd")).toLatin1() + 'T' + timeText(dt.time());
    }
}

// Writes the ROW elements and builds the matching CHANGE_LOG text. In merged form it writes the
// current values of undeleted rows and leaves the log empty. Otherwise each record gets a row
// whose RowState tells what happened to it, and the new values of modified records are added as
// extra rows after all the others.
void DataPacketWriter::rows(QByteArray& out, const ClientDataSet& ds, const std::vector<const DataField*>& fields,
                            bool merged, QByteArray& changeLog)
{
    using Record = ClientDataSet::Record;
    // A record being inserted but not yet posted is not part of the data, so it is skipped below.
    // When no such insert is under way this is null and matches no record.
    const Record* unposted = (ds.m_state == ClientDataSet::State::Insert && ds.m_newRecord) ? ds.m_editing : nullptr;
    std::vector<const DataField*> nested;
    for (const DataField* f : fields)
        if (f->dataType() == FieldType::Nested)
            nested.push_back(f);

    // Writes one row. State 0 means no RowState attribute. When onlyChangedFrom is given, values
    // equal to those in it are left out, so the row holds just the differences; without it, only
    // nulls are left out.
    const auto row = [&](const QVector<QVariant>& values, int state, const QByteArray& element,
                         const QVector<QVariant>* onlyChangedFrom) {
        out += '<' + element;
        if (state)
            out += " RowState=\"" + QByteArray::number(state) + '"';
        for (const DataField* f : fields) {
            if (f->dataType() == FieldType::Nested)
                continue;
            const QVariant& v = values.at(f->index());
            if (onlyChangedFrom) {
                // Nullness is compared apart from the value, so that a null and an empty value
                // which happen to compare equal still count as a change.
                const QVariant& was = onlyChangedFrom->at(f->index());
                if (v == was && v.isNull() == was.isNull())
                    continue;
                // In a row of changed values a missing attribute means "not changed", so a value
                // that became null needs a mark of its own. readRows() turns an empty attribute in
                // such a row back into a null.
                if (v.isNull()) {
                    // A value that became null: present and empty in the row of changed values.
                    out += ' ';
                    appendEscaped(out, f->fieldName());
                    out += "=\"\"";
                    continue;
                }
            } else if (v.isNull()) {
                continue;
            }
            out += ' ';
            appendEscaped(out, f->fieldName());
            out += "=\"";
            value(out, *f, v);
            out += '"';
        }
        // The start tag is left open until the first nested dataset turns up, and is closed with
        // "/>" when there is none. Nested datasets are written whole, in rows of changed values
        // too, because they are not compared with the original.
        bool open = false;
        for (const DataField* f : nested) {
            const QVariant& v = values.at(f->index());
            if (v.isNull())
                continue;
            if (!open)
                out += '>';
            open = true;
            nestedRows(out, *v.value<std::shared_ptr<ClientDataSet>>(), f->fieldName().toLatin1());
        }
        out += open ? "</" + element + '>' : QByteArray("/>");
    };

    // One CHANGE_LOG entry: the three numbers row, original and state, plus the sequence number
    // that orders the entries. Rows count from 1, and an original of 0 means there is none. A row
    // of 0 marks an entry whose row of changed values has not been written yet.
    struct Entry
    {
        quint64 seq;
        int row;
        int original;
        int state;
    };
    std::vector<Entry> log;
    // Modified records whose new values are still to be written, each with the sequence number of
    // its change.
    std::vector<std::pair<quint64, const Record*>> versions;
    // The number of the last row written. It must go up with each call of row(), since the change
    // log refers to rows by this count.
    int rowNo = 0;
    for (const auto& holder : ds.m_records) {
        const Record* r = holder.get();
        if (r == unposted)
            continue;
        if (merged) {
            if (!r->deleted)
                row(r->values, 0, "ROW", nullptr), ++rowNo;
            continue;
        }
        // A record that was never edited has no separate original; its values serve as such.
        const QVector<QVariant>& original = r->original.isEmpty() ? r->values : r->original;
        // A record inserted and then deleted leaves no trace. Any other new record is written with
        // its current values, even if edited after the insert, as one state 4 row.
        if (r->inserted) {
            if (r->deleted)
                continue;
            row(r->values, 4, "ROW", nullptr);
            log.push_back({r->changeSeq, ++rowNo, 0, 4});
        } else if (r->deleted) {
            // A deleted row carries the values it had before any edit, which are the ones the
            // reader will keep as its original.
            row(original, 2, "ROW", nullptr);
            log.push_back({r->changeSeq, ++rowNo, 0, 2});
        } else if (r->modified) {
            // The original goes in place as state 1. The number of its row is known now and is
            // stored in the entry, while the row of new values stays 0 until the loop over
            // versions fills it in.
            row(original, 1, "ROW", nullptr);
            ++rowNo;
            versions.emplace_back(r->changeSeq, r);
            log.push_back({r->changeSeq, 0, rowNo, 8});
        } else {
            row(r->values, 0, "ROW", nullptr);
            ++rowNo;
        }
    }
    // The changed values follow the data, in the order the changes were made.
    std::stable_sort(versions.begin(), versions.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& v : versions) {
        row(v.second->values, 8, "ROW", &v.second->original);
        ++rowNo;
        // Takes the first entry of the same sequence number that still lacks a row. Versions and
        // log entries were added in the same order and the sort is stable, so records sharing a
        // number are still matched to their own entries.
        for (Entry& e : log)
            if (e.state == 8 && e.row == 0 && e.seq == v.first) {
                e.row = rowNo;
                break;
            }
    }
    // The log lists changes in the order they were made, not in row order. With an unchanged row
    // 1, a modified row 2 and an inserted row 3, the new values of row 2 become row 4; if the edit
    // came first, the log reads "4 2 8 3 0 4".
    std::stable_sort(log.begin(), log.end(), [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
    for (const Entry& e : log) {
        if (!changeLog.isEmpty())
            changeLog += ' ';
        changeLog +=
            QByteArray::number(e.row) + ' ' + QByteArray::number(e.original) + ' ' + QByteArray::number(e.state);
    }
}

// Puts the packet together. A closed dataset is refused.
QByteArray DataPacketWriter::packet(const ClientDataSet& ds, bool merged)
{
    if (!ds.isActive())
        throw DataSetError(QStringLiteral("Operação não permitida em um conjunto de dados fechado"));
    const std::vector<const DataField*> fieldList = dataFields(ds);
    QByteArray rowData;
    rowData.reserve(int(ds.m_records.size()) * 64);
    QByteArray changeLog;
    // Rows are built before the metadata although they come after it in the packet, because PARAMS
    // holds the change log and that is only known once the rows are numbered.
    rows(rowData, ds, fieldList, merged, changeLog);
    QByteArray out;
    out.reserve(rowData.size() + 1024);
    // No encoding is declared, as the content is plain ASCII. toUtf8Form() looks for this exact
    // declaration at the start, so the two texts must be changed together.
    out += "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA>";
    fields(out, ds, fieldList);
    params(out, ds, changeLog);
    out += "</METADATA><ROWDATA>";
    out += rowData;
    out += "</ROWDATA></DATAPACKET>";
    return out;
}

namespace {

// The ASCII packet in its UTF-8 form: the writer references every character beyond ASCII as "&#N;"
// (a literal "&#" of a value is written "&amp;#"), so each such reference becomes the character's bytes.
QByteArray toUtf8Form(const QByteArray& ascii)
{
    QByteArray out;
    out.reserve(ascii.size());
    // Must equal the start of what DataPacketWriter::packet() writes; otherwise the characters
    // would still be converted but the declaration would not name UTF-8.
    const QByteArray plain = "<?xml version=\"1.0\" standalone=\"yes\"?>";
    qsizetype i = 0;
    if (ascii.startsWith(plain)) {
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
        i = plain.size();
    }
    while (i < ascii.size()) {
        const qsizetype at = ascii.indexOf("&#", i);
        if (at < 0) {
            out += ascii.mid(i);
            break;
        }
        out.append(ascii.constData() + i, at - i);
        const qsizetype end = ascii.indexOf(';', at);
        bool ok = false;
        const uint code = end > at ? ascii.mid(at + 2, end - at - 2).toUInt(&ok) : 0;
        // References below 0x80 stay as they are. They stand for control characters, and a raw
        // line break inside an attribute would be turned into a blank by a conforming XML parser.
        // Only "&#" is copied here; the digits and ";" follow as ordinary text on the next turn.
        if (!ok || code < 0x80) {
            out += "&#";
            i = at + 2;
            continue;
        }
        const char32_t c = char32_t(code);
        out += QString::fromUcs4(&c, 1).toUtf8();
        i = end + 1;
    }
    return out;
}

} // namespace

QByteArray DataPacket::write(const ClientDataSet& dataSet, bool merged, Encoding encoding)
{
    const QByteArray packet = DataPacketWriter::packet(dataSet, merged);
    return encoding == Encoding::Utf8 ? toUtf8Form(packet) : packet;
}

void DataPacket::write(const ClientDataSet& dataSet, QIODevice& device, bool merged)
{
    // The packet is complete before the first byte goes to the device, so a value that cannot be
    // written leaves the device untouched. Writing fewer bytes than asked counts as an error too.
    const QByteArray bytes = write(dataSet, merged);
    if (device.write(bytes) != bytes.size())
        throw DataSetError(QStringLiteral("Erro ao gravar o pacote XML: %1").arg(device.errorString()));
}

void DataPacket::writeFile(const ClientDataSet& dataSet, const QString& path, bool merged, Encoding encoding)
{
    // The whole packet is made in memory first; if that fails, the file at path is never reached.
    const QByteArray bytes = write(dataSet, merged, encoding);
    QString error;
    if (!AtomicFile::write(path, bytes, &error))
        throw DataSetError(QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(path, error));
}

// ---- Reading -----------------------------------------------------------------------------------------

QString DataPacket::decode(const QByteArray& packet)
{
    // Finds the encoding in this order: a byte order mark, then the XML declaration, then whether
    // the bytes are valid UTF-8. A mark wins over whatever the declaration says and is removed
    // from the text.
    if (packet.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(packet.constData() + 3, packet.size() - 3);
    if (packet.startsWith("\xFF\xFE") || packet.startsWith("\xFE\xFF")) {
        QStringDecoder d(packet.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return d.decode(packet.mid(2));
    }
    QByteArray encoding;
    if (packet.startsWith("<?xml")) {
        const int end = packet.indexOf("?>");
        // A declaration without its "?>" is treated as naming no encoding.
        const QByteArray decl = packet.left(end < 0 ? 0 : end);
        const int at = decl.indexOf("encoding");
        if (at >= 0) {
            // Starts just after the 8 letters of "encoding" and goes to the opening quote of
            // either kind; the value ends at the same kind of quote. If a quote is missing, the
            // encoding stays empty.
            int q = at + 8;
            while (q < decl.size() && decl[q] != '"' && decl[q] != '\'')
                ++q;
            const int close = q < decl.size() ? decl.indexOf(decl[q], q + 1) : -1;
            if (close > q)
                encoding = decl.mid(q + 1, close - q - 1).toLower();
        }
    }
    const bool declaredUtf8 = encoding == "utf-8" || encoding == "utf8";
    if (declaredUtf8 || encoding.isEmpty()) {
        // Stateless makes a multi-byte character cut off at the end count as an error, instead of
        // being kept for a next call that never comes.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        // The result must be stored as a QString before hasError() is asked, because decode() does
        // its work only when its result is converted.
        const QString text = utf8.decode(packet);
        if (!utf8.hasError())
            return text;
    }
    // ISO-8859-1 as the family writes it is Windows-1252 in practice; so are undeclared bytes that
    // are not UTF-8.
    return Windows1252::decode(packet);
}

namespace {

// One attribute of a start tag. The name is a view into the packet text and is valid only as long
// as that text; the value is a copy with its references already replaced.
struct Attribute
{
    QStringView name;
    QString value;
};

// A small forward-only XML reader that hands out one tag at a time and keeps no tree. It works on
// pointers into the text given to the constructor, which must outlive it and all names it returns.
// Errors are thrown by fail(), so no caller has to check for them.
class Parser
{
public:
    explicit Parser(const QString& text) : m_begin(text.constData()), m_p(m_begin), m_end(m_begin + text.size()) {}

    [[noreturn]] void fail(const QString& why) const
    {
        // The line is counted from the start of the text only when something fails, which keeps
        // the normal path free of bookkeeping.
        const int line = 1 + int(std::count(m_begin, m_p, QLatin1Char('\n')));
        throw DataSetError(QStringLiteral("Pacote XML inválido (linha %1): %2").arg(line).arg(why));
    }

    // Skips blanks, comments, processing instructions and a DOCTYPE between elements.
    void skipMisc()
    {
        for (;;) {
            while (m_p < m_end && m_p->isSpace())
                ++m_p;
            if (startsWith(u"<?")) {
                skipPast(u"?>");
            } else if (startsWith(u"<!--")) {
                skipPast(u"-->");
            } else if (startsWith(u"<!DOCTYPE")) {
                skipPast(u">");
            } else {
                return;
            }
        }
    }

    // Eof is returned and not thrown, so that the caller can name the element that was left open.
    enum class Node { Start, End, Eof };

    // The next start or end tag inside element content; text between tags is skipped.
    Node next(QStringView& name, QVector<Attribute>& attrs, bool& selfClosing)
    {
        // Comments, CDATA sections and processing instructions are passed over whole, so a "<"
        // inside them is not taken for a tag. The loop ends on the "<" of a real tag.
        for (;;) {
            while (m_p < m_end && *m_p != QLatin1Char('<'))
                ++m_p;
            if (m_p >= m_end)
                return Node::Eof;
            if (startsWith(u"<!--")) {
                skipPast(u"-->");
                continue;
            }
            if (startsWith(u"<![CDATA[")) {
                skipPast(u"]]>");
                continue;
            }
            if (startsWith(u"<?")) {
                skipPast(u"?>");
                continue;
            }
            break;
        }
        ++m_p; // '<'
        if (m_p < m_end && *m_p == QLatin1Char('/')) {
            // An end tag sets only the name; attrs and selfClosing keep what the last start tag
            // left in them.
            ++m_p;
            name = readName();
            skipSpace();
            expect('>');
            return Node::End;
        }
        name = readName();
        attrs.clear();
        selfClosing = false;
        for (;;) {
            skipSpace();
            if (m_p >= m_end)
                fail(QStringLiteral("fim inesperado dentro de <%1>").arg(name));
            if (*m_p == QLatin1Char('/')) {
                ++m_p;
                expect('>');
                // A self-closing element yields no End afterwards. Callers must test this flag
                // before reading content, or they would consume what belongs to the parent.
                selfClosing = true;
                return Node::Start;
            }
            if (*m_p == QLatin1Char('>')) {
                ++m_p;
                return Node::Start;
            }
            Attribute a;
            a.name = readName();
            // XML allows an attribute once per element. Accepting a repeat would let the later
            // value silently replace the earlier one in a row.
            for (const Attribute& earlier : attrs)
                if (earlier.name == a.name)
                    fail(QStringLiteral("atributo %1 repetido em <%2>").arg(a.name).arg(name));
            skipSpace();
            expect('=');
            skipSpace();
            a.value = readValue();
            attrs.push_back(std::move(a));
        }
    }

    // Skips the content of an element whose start tag was just read, through its end tag.
    void skipElement(QStringView name)
    {
        // Iterative, so that no depth of nesting can exhaust the stack.
        QVector<QStringView> open{name};
        QStringView n;
        QVector<Attribute> attrs;
        bool self = false;
        while (!open.isEmpty()) {
            // The stack of open names plays the part of recursion: a start tag adds a name, an end
            // tag must match the last one and removes it. The loop ends when the element that was
            // passed in is closed.
            switch (next(n, attrs, self)) {
            case Node::Eof:
                fail(QStringLiteral("elemento <%1> sem fim").arg(open.constLast()));
            case Node::End:
                if (n != open.constLast())
                    fail(QStringLiteral("</%1> onde se esperava </%2>").arg(n).arg(open.constLast()));
                open.removeLast();
                break;
            case Node::Start:
                if (!self)
                    open.append(n);
                break;
            }
        }
    }

    // True when nothing but blanks, comments or instructions is left. Any other text stops
    // skipMisc() early and gives false.
    bool atEnd()
    {
        skipMisc();
        return m_p >= m_end;
    }

private:
    // The length is tested first, so that the comparison never reads past the end of the text.
    bool startsWith(std::u16string_view s) const
    {
        return m_end - m_p >= qsizetype(s.size()) &&
               std::equal(s.begin(), s.end(), m_p, [](char16_t a, QChar b) { return a == b.unicode(); });
    }
    void skipPast(std::u16string_view s)
    {
        while (m_p < m_end && !startsWith(s))
            ++m_p;
        if (m_p >= m_end)
            fail(QStringLiteral("comentário ou instrução sem fim"));
        m_p += s.size();
    }
    void skipSpace()
    {
        while (m_p < m_end && m_p->isSpace())
            ++m_p;
    }
    void expect(char c)
    {
        if (m_p >= m_end || *m_p != QLatin1Char(c))
            fail(QStringLiteral("esperava '%1'").arg(QLatin1Char(c)));
        ++m_p;
    }
    // Takes everything up to a blank or a delimiter and does not check the XML rules for names. An
    // empty name is an error, which also guarantees that the attribute loop in next() moves
    // forward on each turn.
    QStringView readName()
    {
        const QChar* start = m_p;
        while (m_p < m_end && !m_p->isSpace() && *m_p != QLatin1Char('=') && *m_p != QLatin1Char('>') &&
               *m_p != QLatin1Char('/') && *m_p != QLatin1Char('<') && *m_p != QLatin1Char('"') &&
               *m_p != QLatin1Char('\''))
            ++m_p;
        if (m_p == start)
            fail(QStringLiteral("nome esperado"));
        return QStringView(start, m_p - start);
    }
    // Reads a value in either kind of quote and keeps its blanks and line breaks as they are. The
    // scan also notes whether there is an "&", so that values without references, the usual case,
    // are copied in one go.
    QString readValue()
    {
        if (m_p >= m_end || (*m_p != QLatin1Char('"') && *m_p != QLatin1Char('\'')))
            fail(QStringLiteral("valor de atributo sem aspas"));
        const QChar quote = *m_p++;
        const QChar* start = m_p;
        bool entity = false;
        while (m_p < m_end && *m_p != quote) {
            if (*m_p == QLatin1Char('<'))
                fail(QStringLiteral("'<' dentro de um valor de atributo"));
            entity = entity || *m_p == QLatin1Char('&');
            ++m_p;
        }
        if (m_p >= m_end)
            fail(QStringLiteral("valor de atributo sem fim"));
        const QStringView raw(start, m_p - start);
        ++m_p;
        return entity ? unescape(raw) : raw.toString();
    }
    // Replaces references in a single pass, and what a reference yields is not looked at again.
    // "&amp;#10;" therefore gives the five characters "&#10;" and not a line break, which is what
    // appendEscaped() relies on for a literal "&#".
    QString unescape(QStringView raw) const
    {
        QString out;
        out.reserve(raw.size());
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] != QLatin1Char('&')) {
                out += raw[i];
                continue;
            }
            const qsizetype semi = raw.indexOf(QLatin1Char(';'), i);
            if (semi < 0)
                fail(QStringLiteral("referência '&' sem ';'"));
            const QStringView ref = raw.mid(i + 1, semi - i - 1);
            if (ref == u"amp")
                out += QLatin1Char('&');
            else if (ref == u"lt")
                out += QLatin1Char('<');
            else if (ref == u"gt")
                out += QLatin1Char('>');
            else if (ref == u"quot")
                out += QLatin1Char('"');
            else if (ref == u"apos")
                out += QLatin1Char('\'');
            else if (ref.startsWith(u'#')) {
                // toUInt() clears ok for missing digits, stray characters and numbers too large,
                // so those cases end in the same error as the code points refused below.
                bool ok = false;
                const uint code = ref.size() > 1 && (ref[1] == QLatin1Char('x') || ref[1] == QLatin1Char('X'))
                                      ? ref.mid(2).toUInt(&ok, 16)
                                      : ref.mid(1).toUInt(&ok, 10);
                // NUL and lone surrogate halves are no characters a text may hold.
                if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    fail(QStringLiteral("referência de caractere inválida &%1;").arg(ref));
                // One character, U+FEFF included (fromUcs4 would take it for a byte order mark).
                if (QChar::requiresSurrogates(code))
                    out += QChar(QChar::highSurrogate(code)), out += QChar(QChar::lowSurrogate(code));
                else
                    out += QChar(char16_t(code));
            } else {
                fail(QStringLiteral("entidade desconhecida &%1;").arg(ref));
            }
            // Continues after the ";": the loop's own ++i makes the final step.
            i = semi;
        }
        return out;
    }

    // Start, current position and end of the text. m_p only moves forward and never beyond m_end.
    const QChar* m_begin;
    const QChar* m_p;
    const QChar* m_end;
};

} // namespace

class DataPacketReader
{
public:
    using Record = ClientDataSet::Record;

    // One reader serves one packet: the parser's position and the totals kept by conta() carry on
    // and are never reset. The text must outlive the reader.
    explicit DataPacketReader(const QString& text) : m_parser(text) {}

    struct Structure
    {
        // What METADATA describes, gathered before any dataset takes it over. The position of a
        // field in this list is also its index in the values of each record.
        std::vector<std::unique_ptr<DataField>> fields;
        QVector<QPair<QString, QString>> params;
        // Used when the packet gives no LCID.
        int lcid = 1046;
        // The CHANGE_LOG numbers in one flat list, three for each entry: row, original row, state.
        QVector<int> changeLog;
        // The upper-cased key has the character 0x01 in front, so that it does not mix with an
        // exact name. A field "Total" is stored as "Total" and as 0x01 followed by "TOTAL".
        QHash<QString, int> byName; // exact names, then upper-cased
    };

    void read(ClientDataSet& target)
    {
        QStringView name;
        QVector<Attribute> attrs;
        bool self = false;
        m_parser.skipMisc();
        // The root must be DATAPACKET. Fields and rows are then collected in s and records, and an
        // error thrown on the way leaves the target dataset as it was.
        if (m_parser.next(name, attrs, self) != Parser::Node::Start || name != u"DATAPACKET")
            m_parser.fail(QStringLiteral("o elemento DATAPACKET não foi encontrado"));
        Structure s;
        std::vector<std::unique_ptr<Record>> records;
        bool metadata = false;
        if (!self) {
            children(u"DATAPACKET", [&](QStringView child, const QVector<Attribute>&, bool childSelf) {
                if (child == u"METADATA") {
                    if (!childSelf)
                        readMetadata(s, target);
                    metadata = true;
                } else if (child == u"ROWDATA") {
                    // Rows can only be understood with the field list at hand, so METADATA has to
                    // come first.
                    if (!metadata)
                        m_parser.fail(QStringLiteral("ROWDATA antes de METADATA"));
                    if (!childSelf)
                        readRows(s, records, u"ROWDATA");
                } else if (!childSelf) {
                    m_parser.skipElement(child);
                }
            });
        }
        if (!metadata)
            m_parser.fail(QStringLiteral("o elemento METADATA não foi encontrado"));
        if (!m_parser.atEnd())
            m_parser.fail(QStringLiteral("conteúdo depois de </DATAPACKET>"));
        // Must run before adopt(): until then changeSeq holds raw row states, and rows of changed
        // values still sit among the records.
        applyChangeLog(s, records);

        // The target changes only from here on; adopt() itself checks before it touches anything.
        const auto params = s.params;
        const int lcid = s.lcid;
        target.adopt(std::move(s.fields), std::move(records));
        target.m_packetParams = params;
        target.m_lcid = lcid;
    }

private:
    // Walks the children of `element`, whose start tag was just read, through its end tag.
    // onChild(name, attributes, selfClosing) handles each child and consumes its content.
    template <typename F> void children(QStringView element, F&& onChild)
    {
        // Must not be called for a self-closing element, which has no end tag. onChild has to
        // consume a child's content through its end tag; otherwise the child's own end tag would
        // be taken for that of element and fail the name check.
        QStringView name;
        QVector<Attribute> attrs;
        bool self = false;
        for (;;) {
            const Parser::Node n = m_parser.next(name, attrs, self);
            if (n == Parser::Node::Eof)
                m_parser.fail(QStringLiteral("%1 sem fim").arg(element));
            if (n == Parser::Node::End) {
                if (name != element)
                    m_parser.fail(QStringLiteral("</%1> onde se esperava </%2>").arg(name).arg(element));
                return;
            }
            onChild(name, attrs, self);
        }
    }

    // Reads the PARAMS of `attrs` and FIELDS of a METADATA or nested FIELD element.
    void readStructure(QStringView element, Structure& s, ClientDataSet& owner, bool& fields)
    {
        // METADATA and a nested FIELD hold the same two children, so one method serves both. The
        // fields flag tells whether FIELDS was present at all; only readMetadata() insists on it.
        // Unknown elements are skipped.
        children(element, [&](QStringView name, const QVector<Attribute>& attrs, bool self) {
            if (name == u"FIELDS") {
                fields = true;
                if (!self)
                    readFields(s, owner);
            } else if (name == u"PARAMS") {
                readParams(s, attrs);
                if (!self)
                    m_parser.skipElement(name);
            } else if (!self) {
                m_parser.skipElement(name);
            }
        });
    }

    void readMetadata(Structure& s, ClientDataSet& owner)
    {
        bool fields = false;
        readStructure(u"METADATA", s, owner, fields);
        if (!fields)
            m_parser.fail(QStringLiteral("METADATA sem FIELDS"));
    }

    void readParams(Structure& s, const QVector<Attribute>& attrs)
    {
        for (const Attribute& a : attrs) {
            // The log is parsed but not kept among the parameters, as the writer makes a new one
            // from the records. "4 2 8 3 0 4" gives six numbers, that is two entries; a count that
            // does not divide by three is refused.
            if (a.name == u"CHANGE_LOG") {
                for (const QString& t : a.value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    // Row numbers and states: never negative, so no arithmetic on them can overflow.
                    bool ok = false;
                    s.changeLog << t.toInt(&ok);
                    if (!ok || s.changeLog.constLast() < 0)
                        m_parser.fail(QStringLiteral("CHANGE_LOG inválido"));
                }
                if (s.changeLog.size() % 3)
                    m_parser.fail(QStringLiteral("CHANGE_LOG inválido"));
                continue;
            }
            // There is no continue here: LCID is kept both as a number and among the parameters,
            // so that it is written back in its place.
            if (a.name == u"LCID") {
                bool ok = false;
                s.lcid = a.value.toInt(&ok);
                if (!ok)
                    m_parser.fail(QStringLiteral("LCID inválido"));
            }
            s.params.append({a.name.toString(), a.value});
        }
    }

    void readFields(Structure& s, ClientDataSet& owner)
    {
        children(u"FIELDS", [&](QStringView name, const QVector<Attribute>& attrs, bool self) {
            if (name != u"FIELD") {
                if (!self)
                    m_parser.skipElement(name);
                return;
            }
            // Gathers the attributes first and interprets them afterwards, because size and
            // precision depend on the type and attributes can come in any order. Unknown
            // attributes are ignored.
            QString attrname, fieldtype, subtype, widthText, decimalsText;
            int width = 0, decimals = 0;
            bool required = false, readOnly = false;
            for (const Attribute& a : attrs) {
                if (a.name == u"attrname")
                    attrname = a.value;
                else if (a.name == u"fieldtype")
                    fieldtype = a.value;
                else if (a.name == u"SUBTYPE")
                    subtype = a.value;
                else if (a.name == u"WIDTH")
                    widthText = a.value;
                else if (a.name == u"DECIMALS")
                    decimalsText = a.value;
                else if (a.name == u"required")
                    required = a.value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
                else if (a.name == u"readonly")
                    readOnly = a.value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            }
            if (attrname.isEmpty())
                m_parser.fail(QStringLiteral("FIELD sem attrname"));
            // Rows name their fields in any letter case, so names differing only in case are the same.
            const QString upper = QStringLiteral("\x01") + attrname.toUpper();
            if (s.byName.contains(upper))
                m_parser.fail(QStringLiteral("campo %1 repetido").arg(attrname));
            // Reads WIDTH or DECIMALS as a whole number of zero or more. The isNull() tests below
            // keep apart a missing attribute, which leaves 0, from one that is present but not a
            // number, which is an error.
            const auto number = [&](const QString& text, const char* what) {
                bool ok = false;
                const int n = text.trimmed().toInt(&ok);
                if (!ok || n < 0)
                    m_parser.fail(QStringLiteral("%1 inválido (%2) no campo %3")
                                      .arg(QLatin1String(what), text.left(40), attrname));
                return n;
            };
            if (!widthText.isNull())
                width = number(widthText, "WIDTH");
            if (!decimalsText.isNull())
                decimals = number(decimalsText, "DECIMALS");
            FieldType type;
            int size = 0, precision = 0;
            if (!typeOf(fieldtype, subtype, type))
                m_parser.fail(QStringLiteral("tipo de campo desconhecido '%1' (campo %2)").arg(fieldtype, attrname));
            // Size means characters for text and scale for decimals. A WIDTH of 40 gives a wide
            // string 20 characters; WIDTH 18 with DECIMALS 2 gives a decimal of size 2 and
            // precision 18. For the remaining types both stay 0.
            if (type == FieldType::String || type == FieldType::FixedChar)
                size = width;
            else if (type == FieldType::WideString)
                size = width / 2;
            else if (DataField::isDecimalType(type)) {
                // Exact decimals hold at most 18 places; a scale beyond that cannot be read exactly.
                if (decimals < 0 || decimals > 18)
                    m_parser.fail(QStringLiteral("DECIMALS inválido (%1) no campo %2").arg(decimals).arg(attrname));
                size = decimals, precision = width;
            }
            // Counted before the field is allocated, so a packet over the limit is refused before
            // it takes the memory.
            conta(0, 0, 1);
            // std::make_unique cannot reach DataField's private constructor, which is open to
            // friends only. The owner is set now, though it receives the field only later, through
            // adopt().
            auto f = std::unique_ptr<DataField>(new DataField(&owner, attrname, type, size, FieldKind::Data));
            f->m_precision = precision;
            f->m_required = required;
            f->m_readOnly = readOnly;
            f->m_index = int(s.fields.size());
            const TypeForm form = formOf(type);
            // Only a subtype that differs from the type's default is kept. The comparison minds
            // letter case although typeOf() does not, so "TEXT" on a memo is recognised as Text
            // and still written back as "TEXT".
            if (!subtype.isEmpty() && subtype != QLatin1String(form.subtype ? form.subtype : ""))
                f->m_subtype = subtype;
            if (type == FieldType::Nested) {
                // A nested field describes its structure through readStructure(), which comes back
                // here, so the depth counter bounds the recursion: the 17th level is refused. Rows
                // follow these templates, so the same limit holds for readRows().
                if (++m_depth > kMaxNesting)
                    m_parser.fail(QStringLiteral("conjuntos de dados aninhados em mais de %1 níveis").arg(kMaxNesting));
                auto child = std::make_shared<ClientDataSet>();
                Structure cs;
                bool nestedFields = false;
                if (!self)
                    readStructure(u"FIELD", cs, *child, nestedFields);
                // The template is a dataset with fields and no records. readRows() copies its
                // fields, parameters and LCID into the child dataset of each row.
                child->adopt(std::move(cs.fields), {});
                child->m_packetParams = cs.params;
                child->m_lcid = cs.lcid;
                f->m_nestedTemplate = child;
                --m_depth;
            } else if (!self) {
                m_parser.skipElement(name);
            }
            s.byName.insert(attrname, f->m_index);
            s.byName.insert(upper, f->m_index);
            s.fields.push_back(std::move(f));
        });
    }

    // A copy of a nested field's row structure, owned by the child dataset that will hold the rows.
    static Structure structureOf(const ClientDataSet& tmpl, ClientDataSet* owner)
    {
        // Each child dataset needs its own DataField objects, because a field points to the
        // dataset that owns it. The template of a deeper level is shared and not copied. byName
        // gets the same two keys as in readFields(), so that fieldIndex() works alike for nested
        // rows.
        Structure cs;
        for (int k = 0; k < tmpl.fieldCount(); ++k) {
            const DataField& t = tmpl.fieldAt(k);
            auto cf = std::unique_ptr<DataField>(
                new DataField(owner, t.fieldName(), t.dataType(), t.size(), FieldKind::Data));
            cf->m_precision = t.precision();
            cf->m_required = t.isRequired();
            cf->m_readOnly = t.isReadOnly();
            cf->m_subtype = t.m_subtype;
            cf->m_nestedTemplate = t.m_nestedTemplate;
            cf->m_index = k;
            cs.byName.insert(cf->fieldName(), k);
            cs.byName.insert(QStringLiteral("\x01") + cf->fieldName().toUpper(), k);
            cs.fields.push_back(std::move(cf));
        }
        return cs;
    }

    // The inverse of formOf(), somewhat more lenient: subtypes are compared without regard to
    // case, while fieldtype must match exactly. A bin.hex field with a subtype not listed here,
    // such as "Graphics", becomes a Blob. False means the fieldtype is unknown, which the caller
    // turns into an error.
    static bool typeOf(const QString& fieldtype, const QString& subtype, FieldType& type)
    {
        const QString sub = subtype.toLower();
        if (fieldtype == QLatin1String("string"))
            type = sub == QLatin1String("fixedchar") ? FieldType::FixedChar : FieldType::String;
        else if (fieldtype == QLatin1String("fixedchar"))
            type = FieldType::FixedChar;
        else if (fieldtype == QLatin1String("string.uni"))
            type = FieldType::WideString;
        else if (fieldtype == QLatin1String("bin.hex"))
            type = sub == QLatin1String("text")       ? FieldType::Memo
                   : sub == QLatin1String("widetext") ? FieldType::WideMemo
                                                      : FieldType::Blob;
        else if (fieldtype == QLatin1String("boolean"))
            type = FieldType::Boolean;
        else if (fieldtype == QLatin1String("i1"))
            type = FieldType::Int8;
        else if (fieldtype == QLatin1String("ui1"))
            type = FieldType::UInt8;
        else if (fieldtype == QLatin1String("i2"))
            type = FieldType::Int16;
        else if (fieldtype == QLatin1String("ui2"))
            type = FieldType::UInt16;
        else if (fieldtype == QLatin1String("i4"))
            type = sub == QLatin1String("autoinc") ? FieldType::AutoInc : FieldType::Int32;
        else if (fieldtype == QLatin1String("ui4"))
            type = FieldType::UInt32;
        else if (fieldtype == QLatin1String("i8"))
            type = FieldType::Int64;
        else if (fieldtype == QLatin1String("r8"))
            type = sub == QLatin1String("money") ? FieldType::Currency : FieldType::Float;
        else if (fieldtype == QLatin1String("fixed"))
            type = FieldType::Bcd;
        else if (fieldtype == QLatin1String("fixedFMT"))
            type = FieldType::FmtBcd;
        else if (fieldtype == QLatin1String("date"))
            type = FieldType::Date;
        else if (fieldtype == QLatin1String("time"))
            type = FieldType::Time;
        else if (fieldtype == QLatin1String("dateTime"))
            type = FieldType::DateTime;
        else if (fieldtype == QLatin1String("SQLdateTime"))
            type = FieldType::SqlTimeStamp;
        else if (fieldtype == QLatin1String("nested"))
            type = FieldType::Nested;
        else
            return false;
        return true;
    }

    int fieldIndex(const Structure& s, QStringView name, int& hint) const
    {
        // Rows normally list their attributes in field order: try the next field first.
        if (hint < int(s.fields.size()) && s.fields[size_t(hint)]->fieldName() == name)
            return hint++;
        // The exact name is tried first, then the upper-cased key, and -1 tells that the packet
        // has no such field.
        auto it = s.byName.constFind(name.toString());
        if (it == s.byName.constEnd())
            it = s.byName.constFind(QStringLiteral("\x01") + name.toString().toUpper());
        if (it == s.byName.constEnd())
            return -1;
        // Moves the hint to just after the field found. With fields A, B, C and a row holding only
        // B and C, B costs one lookup and C is then met directly.
        hint = *it + 1;
        return *it;
    }

    QVariant parseValue(const DataField& f, const QString& text)
    {
        // Converts attribute text to the stored form of the field's type, the reverse of
        // DataPacketWriter::value(). Plain text keeps its blanks and an empty text stays an empty
        // text; for numbers, dates and booleans, blank text gives a null. Whatever does not
        // convert ends in an error naming the field.
        const FieldType t = f.dataType();
        if (DataField::isTextType(t) && !DataField::isBlobType(t)) {
            // A text longer than its field is not what the field holds: cutting it would lose part of it.
            if (f.size() > 0 && text.size() > f.size())
                m_parser.fail(QStringLiteral("o valor '%1' passa dos %2 caracteres do campo %3")
                                  .arg(text.left(40))
                                  .arg(f.size())
                                  .arg(f.fieldName()));
            return text;
        }
        if (DataField::isBlobType(t)) {
            const auto decoded =
                QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded) {
                // Some writers put a memo's text as it is.
                if (t != FieldType::Blob)
                    return text;
                badValue(f, text);
            }
            const QByteArray& bytes = *decoded;
            if (t == FieldType::Blob)
                return bytes;
            if (t == FieldType::Memo)
                return Windows1252::decode(bytes);
            // Joins byte pairs with the low byte first, so 41 00 gives "A". The loop condition
            // needs a complete pair, which keeps it within both the bytes and the string.
            QString s(bytes.size() / 2, Qt::Uninitialized);
            for (int i = 0; i + 1 < bytes.size(); i += 2)
                s[i / 2] = QChar(char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8)));
            return s;
        }
        const QString v = text.trimmed();
        if (v.isEmpty())
            return {};
        bool ok = false;
        if (DataField::isIntegerType(t)) {
            const qint64 n = v.toLongLong(&ok);
            // Being a number is not enough: 256 is refused for a UInt8 field, whose range ends at
            // 255.
            if (!ok || !DataField::integerFits(t, n))
                badValue(f, text);
            return QVariant::fromValue(n);
        }
        if (DataField::isFloatType(t)) {
            double d = v.toDouble(&ok);
            // Only the separator is exchanged: "1,5" is read as 1.5, while "1.234,5" becomes
            // "1.234.5" and is refused.
            if (!ok) // a decimal comma, as a program under a Brazilian locale may have written it
                d = QString(v).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            if (!ok || !std::isfinite(d))
                badValue(f, text);
            return d;
        }
        if (DataField::isDecimalType(t)) {
            Decimal d = Decimal::fromString(v, &ok);
            if (!ok) {
                // Some writers give BCD values in exponent form; too many digits, NaN or infinity
                // are no value at all.
                const bool exponent = v.contains(QLatin1Char('e'), Qt::CaseInsensitive);
                const double dv = v.toDouble(&ok);
                if (ok && exponent)
                    d = Decimal::fromDouble(dv, f.size(), &ok);
                if (!ok || !exponent)
                    badValue(f, text);
            }
            // The value at the field's scale, exactly: a digit the scale cannot hold means the packet
            // and its DECIMALS disagree, and rounding it away would change the amount.
            try {
                // At scale 2, "10.5" becomes 10.50, which is the same amount and is accepted.
                // "10.555" has no equal at that scale and is refused.
                const Decimal atScale = d.rescaled(f.size());
                if (atScale != d)
                    badValue(f, text);
                return QVariant::fromValue(atScale);
            } catch (const std::overflow_error&) {
                // An overflow while scaling is reported like any other bad value, with the field's
                // name.
                badValue(f, text);
            }
        }
        switch (t) {
        case FieldType::Boolean:
            if (v.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1"))
                return true;
            if (v.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0 || v == QLatin1String("0"))
                return false;
            // badValue() never returns, so control does not fall into the next case.
            badValue(f, text);
        case FieldType::Date: {
            const QDate d = parseDate(v);
            if (!d.isValid())
                badValue(f, text);
            return d;
        }
        case FieldType::Time: {
            const QTime tm = parseTime(v);
            if (!tm.isValid())
                badValue(f, text);
            return tm;
        }
        case FieldType::DateTime:
        case FieldType::SqlTimeStamp: {
            const qsizetype sep = v.indexOf(QLatin1Char('T'));
            const QDate d = parseDate(sep < 0 ? v : v.left(sep));
            // A value without "T" is a bare date and gets midnight as its time.
            const QTime tm = sep < 0 ? QTime(0, 0) : parseTime(v.mid(sep + 1));
            if (!d.isValid() || !tm.isValid())
                badValue(f, text);
            // The value has no time zone. UTC is used because it has no daylight-saving gaps, so
            // no time of day is invalid or shifted.
            return QDateTime(d, tm, Qt::UTC);
        }
        default:
            badValue(f, text);
        }
    }

    static QDate parseDate(const QString& v)
    {
        // Eight characters are the compact yyyyMMdd that the writer produces; any other length is
        // tried as an ISO date with dashes. A text that fits neither gives an invalid date, which
        // the caller tests for.
        if (v.size() == 8)
            return QDate::fromString(v, QStringLiteral("yyyyMMdd"));
        return QDate::fromString(v, Qt::ISODate);
    }

    static QTime parseTime(const QString& v)
    {
        // hh:mm:sszzz as the family writes it; hh:mm:ss and hh:mm:ss.zzz accepted too.
        if (v.size() == 11 && v[8].isDigit())
            return QTime::fromString(v, QStringLiteral("hh:mm:sszzz"));
        QTime t = QTime::fromString(v, QStringLiteral("hh:mm:ss"));
        if (!t.isValid())
            t = QTime::fromString(v, QStringLiteral("hh:mm:ss.zzz"));
        return t;
    }

    [[noreturn]] void badValue(const DataField& f, const QString& text)
    {
        // Quotes at most 40 characters of the value, so that a large memo or blob does not fill
        // the message.
        m_parser.fail(QStringLiteral("valor '%1' inválido para o campo %2").arg(text.left(40), f.fieldName()));
    }

    // Unchanged (0), original of a changed row (1), deleted (2), inserted (4), inserted and deleted
    // again (6), the changed values (8), unused (0x20), each possibly flagged 0x40 (its nested rows
    // changed). Anything else would be read as some other state, or drop the row.
    static bool knownRowState(int state)
    {
        // The flag 0x40 is masked out before comparing: 72 is 0x48, a row of changed values with
        // the flag, and is accepted. 3 would mix original and deleted and is refused.
        const int base = state & ~0x40;
        return state >= 0 &&
               (base == 0 || base == 1 || base == 2 || base == 4 || base == 6 || base == 8 || base == 0x20);
    }

    struct RowInfo
    {
        int state = 0;
        QVector<QVariant> values;
        QVector<bool> present;
    };

    void readRows(Structure& s, std::vector<std::unique_ptr<Record>>& records, QStringView container)
    {
        // Reads the rows in container, which is ROWDATA or the element of a nested field, and
        // calls itself for nested datasets. The records are still raw: applyChangeLog() has to run
        // on them before they are adopted.
        const int count = int(s.fields.size());
        children(container, [&](QStringView name, const QVector<Attribute>& attrs, bool self) {
            // Anything else would be read as a row of empty values. The rows of a nested dataset may
            // also carry its field's name ("ROWITENS" inside "ITENS").
            if (name != u"ROW" && (container == u"ROWDATA" || !name.startsWith(u"ROW") || name.mid(3) != container))
                m_parser.fail(QStringLiteral("elemento <%1> onde se esperava <ROW>").arg(name));
            // Counts a value for each field of the row, present or not, because resize() below
            // makes room for all of them.
            conta(1, count, 0);
            auto r = std::make_unique<Record>();
            // Values start out invalid, which stands for null. In a row of changed values an
            // invalid entry means "not changed" instead, and applyChangeLog() tells the two apart
            // by the row's state.
            r->values.resize(count);
            int hint = 0;
            int state = 0;
            // The row state first: it decides how an empty value reads, wherever the attribute stands.
            for (const Attribute& a : attrs) {
                if (a.name == u"RowState") {
                    bool ok = false;
                    state = a.value.toInt(&ok);
                    if (!ok || !knownRowState(state))
                        m_parser.fail(QStringLiteral("RowState inválido"));
                }
            }
            for (const Attribute& a : attrs) {
                if (a.name == u"RowState")
                    continue;
                const int i = fieldIndex(s, a.name, hint);
                if (i < 0)
                    continue; // an attribute that is no field of the packet
                const DataField& f = *s.fields[size_t(i)];
                // An empty attribute means "became null" only in a row of changed values. It gets
                // a Nullptr variant, which differs from the invalid variant of an absent
                // attribute. In other rows parseValue() decides what an empty text means.
                if (a.value.isEmpty() && (state & 8))
                    r->values[i] = QVariant(QMetaType(QMetaType::Nullptr)); // marks "became null"
                else
                    r->values[i] = parseValue(f, a.value);
            }
            if (!self) {
                // Nested datasets: child elements named after their field.
                children(name, [&](QStringView child, const QVector<Attribute>&, bool childSelf) {
                    // A hint of its own, so looking up a child element does not disturb the order
                    // of the attributes.
                    int h = 0;
                    const int i = fieldIndex(s, child, h);
                    if (i < 0 || s.fields[size_t(i)]->dataType() != FieldType::Nested) {
                        if (!childSelf)
                            m_parser.skipElement(child);
                        return;
                    }
                    const ClientDataSet& tmpl = *s.fields[size_t(i)]->m_nestedTemplate;
                    // Each row with a nested dataset gets a full copy of its fields, so those
                    // copies count towards the limit, again before they are made.
                    conta(0, 0, tmpl.fieldCount());
                    auto sub = std::make_shared<ClientDataSet>();
                    Structure cs = structureOf(tmpl, sub.get());
                    std::vector<std::unique_ptr<Record>> subRecords;
                    if (!childSelf)
                        readRows(cs, subRecords, child);
                    // The nested rows carry their own row states, so they are resolved within
                    // their own dataset before it adopts them. A self-closing element gives a
                    // child dataset without rows.
                    applyChangeLog(cs, subRecords);
                    sub->adopt(std::move(cs.fields), std::move(subRecords));
                    sub->m_packetParams = tmpl.m_packetParams;
                    sub->m_lcid = tmpl.m_lcid;
                    // Held as a std::shared_ptr<ClientDataSet>, the same type that
                    // DataPacketWriter::rows() takes out of the value.
                    r->values[i] = QVariant::fromValue(sub);
                });
            }
            r->changeSeq = quint64(state); // row state until the change log is applied
            records.push_back(std::move(r));
        });
    }

    // Turns rows with row states into records with originals, using CHANGE_LOG to pair the rows of
    // changed values with their originals (or, without it, each with the last original before it).
    void applyChangeLog(const Structure& s, std::vector<std::unique_ptr<Record>>& records)
    {
        const int n = int(records.size());
        std::vector<int> states(static_cast<size_t>(n));
        // Moves the row states out of changeSeq, where readRows() parked them, and clears the
        // field for its real use as the order of changes.
        for (int i = 0; i < n; ++i) {
            states[size_t(i)] = int(records[size_t(i)]->changeSeq);
            records[size_t(i)]->changeSeq = 0;
        }
        std::vector<int> pairOf(static_cast<size_t>(n), -1); // version row -> original row
        // The place of each row in the change log, counted from 1. 0 means the log does not
        // mention the row.
        std::vector<quint64> seq(static_cast<size_t>(n), 0);
        quint64 next = 1;
        for (int k = 0; k + 2 < s.changeLog.size(); k += 3) {
            // The log counts rows from 1 and the vectors from 0. An original of 0, meaning none,
            // becomes -1 and skips the pairing.
            const int row = s.changeLog[k] - 1, orig = s.changeLog[k + 1] - 1;
            if (row < 0 || row >= n)
                m_parser.fail(QStringLiteral("CHANGE_LOG cita a linha %1, que não existe").arg(row + 1));
            if ((states[size_t(row)] & 8) && orig >= 0) {
                // The original of a change is a row still there: not another change, not a deleted or
                // unused row (the change would be lost with it).
                if (orig >= n || orig == row || (states[size_t(orig)] & (8 | 2 | 0x20)))
                    m_parser.fail(
                        QStringLiteral("CHANGE_LOG liga a linha %1 a uma original que não serve").arg(row + 1));
                pairOf[size_t(row)] = orig;
            }
            // The order of the entries is the order of the changes, so a running number is enough
            // and the log's own state number is not consulted.
            seq[size_t(row)] = next++;
        }
        // Pairs the rows of changed values that the log did not link, each with the nearest state
        // 1 row before it. An original is used once: after a changed row lastOriginal is reset, so
        // a second one in a row without a log entry is refused rather than attached to the wrong
        // record.
        int lastOriginal = -1;
        for (int i = 0; i < n; ++i) {
            const int st = states[size_t(i)];
            if (st & 8) {
                if (pairOf[size_t(i)] < 0)
                    pairOf[size_t(i)] = lastOriginal;
                if (pairOf[size_t(i)] < 0)
                    m_parser.fail(QStringLiteral("linha alterada (RowState 8) sem a linha original"));
                lastOriginal = -1;
            } else if (st & 1) {
                lastOriginal = i;
            }
        }
        std::vector<bool> drop(static_cast<size_t>(n), false);
        // Folds the rows into records. For the states 0, 1, 4, 8 and the log "4 2 8 3 0 4", row 4
        // is laid over row 2, which becomes modified with changeSeq 1; row 3 becomes inserted with
        // changeSeq 2; row 4 is dropped and three records remain.
        for (int i = 0; i < n; ++i) {
            Record& r = *records[size_t(i)];
            const int st = states[size_t(i)];
            if (st & 0x20) {
                drop[size_t(i)] = true;
                continue;
            }
            if (st & 8) {
                Record& o = *records[size_t(pairOf[size_t(i)])];
                // The values are saved as the original before the first change is laid over them.
                // A second change to the same row finds the original filled and leaves it alone. A
                // row that was itself inserted gets none, as it has no earlier state to go back
                // to.
                if (o.original.isEmpty() && !(states[size_t(pairOf[size_t(i)])] & 4))
                    o.original = o.values;
                // Applies only what the row states: the Nullptr mark sets a null, a valid value
                // replaces the old one, and an invalid one means the field did not change.
                for (int f = 0; f < r.values.size(); ++f) {
                    const QVariant& v = r.values[f];
                    if (v.userType() == QMetaType::Nullptr)
                        o.values[f] = QVariant();
                    else if (v.isValid())
                        o.values[f] = v;
                }
                // An inserted record that was edited stays an insertion with newer values and is
                // not counted as a modification.
                o.modified = !o.inserted;
                // Without a log entry the row's position, from 1, serves as the order of the
                // change.
                o.changeSeq = seq[size_t(i)] ? seq[size_t(i)] : quint64(i + 1);
                drop[size_t(i)] = true;
                continue;
            }
            if (st & 4) {
                // State 6, inserted and deleted again, is dropped: there is nothing left to keep
                // or to undo.
                r.inserted = true;
                if (st & 2)
                    drop[size_t(i)] = true;
            } else if (st & 2) {
                // A deleted record stays in the list, marked, with its values as the original, so
                // that the deletion is still known after the packet is read.
                r.deleted = true;
                r.original = r.values;
            }
            if (st & 6)
                r.changeSeq = seq[size_t(i)] ? seq[size_t(i)] : quint64(i + 1);
        }
        std::vector<std::unique_ptr<Record>> kept;
        // Dropped rows are removed only now, because pairOf and states refer to rows by their
        // position in the full list.
        kept.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            if (!drop[size_t(i)])
                kept.push_back(std::move(records[size_t(i)]));
        // A change that put every value back leaves no change.
        for (auto& r : kept)
            if (r->modified && r->values == r->original)
                r->modified = false;
        records = std::move(kept);
    }

    // A row, a value and above all a field take far more memory than the bytes that write them: what
    // the packet holds is bounded with its size, nested datasets included (each nested row copies the
    // fields of its dataset).
    void conta(int rows, int values, int fields)
    {
        // The totals cover the whole packet, nested datasets included, and are 64 bits wide so
        // that adding int amounts cannot wrap round within a packet. Callers count before they
        // allocate.
        m_rows += quint64(rows);
        m_values += quint64(values);
        m_fields += quint64(fields);
        if (m_rows <= quint64(DataPacket::kMaxRows) && m_values <= quint64(DataPacket::kMaxValues) &&
            m_fields <= quint64(DataPacket::kMaxFields))
            return;
        // The message is in Portuguese, so its numbers get Brazilian thousands separators.
        const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        throw DataSetError(QStringLiteral("o pacote passa de %1 linhas, %2 valores ou %3 campos, mais do que um "
                                          "pacote de dados pode ter")
                               .arg(brasil.toString(DataPacket::kMaxRows), brasil.toString(DataPacket::kMaxValues),
                                    brasil.toString(DataPacket::kMaxFields)));
    }

    static constexpr int kMaxNesting = 16;
    Parser m_parser;
    // How many nested FIELD elements are being read at this moment, compared with kMaxNesting in
    // readFields().
    int m_depth = 0;
    quint64 m_rows = 0;
    quint64 m_values = 0; // a value for every field of every row
    quint64 m_fields = 0;
};

QString DataPacket::sizeRefusal(qint64 size)
{
    // An empty result means the size is acceptable; otherwise it is the reason, for the caller to
    // put into its own message.
    if (size <= kMaxSize)
        return QString();
    const qint64 mb = 1024 * 1024;
    return QStringLiteral("o pacote tem %1 MB, mais do que um pacote de dados pode ter (%2 MB)")
        .arg((size + mb - 1) / mb)
        .arg(kMaxSize / mb);
}

void DataPacket::read(ClientDataSet& dataSet, const QByteArray& packet)
{
    // The size is tested before decoding, since the decoded text takes further memory on top of
    // the bytes.
    const QString refusal = sizeRefusal(packet.size());
    if (!refusal.isEmpty())
        throw DataSetError(refusal);
    // Must stay alive until read() returns: the reader's parser and the names it hands out point
    // into this text.
    const QString text = decode(packet);
    DataPacketReader reader(text);
    reader.read(dataSet);
}

void DataPacket::readFile(ClientDataSet& dataSet, const QString& path, QByteArray* bytesRead)
{
    const QString name = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataSetError(QStringLiteral("Erro ao abrir o arquivo %1: %2").arg(name, file.errorString()));
    // Refuses a file by its reported size, before reading any of it.
    const QString refusal = sizeRefusal(file.size());
    if (!refusal.isEmpty())
        throw DataSetError(QStringLiteral("O arquivo %1 não foi lido: %2.").arg(name, refusal));
    // Reads at most one byte beyond the limit. If the file has grown since its size was asked, or
    // reports none, that extra byte makes read() refuse it instead of accepting a cut-off packet.
    const QByteArray bytes = file.read(kMaxSize + 1);
    if (file.error() != QFile::NoError)
        throw DataSetError(QStringLiteral("Erro ao ler o arquivo %1: %2").arg(name, file.errorString()));
    try {
        // Errors in the packet know nothing of the file, so they are caught and thrown again with
        // its name in front.
        read(dataSet, bytes);
    } catch (const DataSetError& e) {
        throw DataSetError(QStringLiteral("O arquivo %1 não foi lido: %2").arg(name, e.text()));
    }
    // Filled only after the packet has been read in full; on any error the caller's bytes stay as
    // they were.
    if (bytesRead)
        *bytesRead = bytes;
}
