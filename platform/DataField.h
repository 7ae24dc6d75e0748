#pragma once

#include "platform/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <memory>

class ClientDataSet;

// The types a dataset field can have. Each maps to one form in the XML datapacket (fieldtype and
// SUBTYPE) and to one kind of stored value:
//   String, FixedChar, WideString, Memo, WideMemo   QString
//   Blob                                            QByteArray
//   Boolean                                         bool
//   Int8 .. Int64, AutoInc                          qint64
//   Float, Currency (an 8-byte float shown as money) double
//   Bcd, FmtBcd (exact decimals)                    Decimal at the field's scale
//   Date / Time                                     QDate / QTime
//   DateTime, SqlTimeStamp                          QDateTime, a wall-clock value without zone (held as UTC)
//   Nested                                          a child ClientDataSet per row
enum class FieldType {
    String,
    FixedChar,
    WideString,
    Memo,
    WideMemo,
    Blob,
    Boolean,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    AutoInc,
    Float,
    Currency,
    Bcd,
    FmtBcd,
    Date,
    Time,
    DateTime,
    SqlTimeStamp,
    Nested,
};

// Data fields hold what is read, stored and written back; calculated fields are filled by the
// dataset's calculation handler and are neither written to a datapacket nor sent to the database.
enum class FieldKind { Data, Calculated };

// One column of a ClientDataSet. A field reads and writes the dataset's current record (the record
// under the cursor, the edit buffer while editing, or the record a filter is looking at). Fields are
// owned by their dataset; a reference stays valid until the dataset's structure changes (an open or
// a packet load of a dataset without declared fields, or close()). Resolve a field once, outside
// loops: dataset.field("VALOR") is a hash lookup, a DataField& is a direct index.
//
// Reading converts the stored value to the asked type; a null reads as "", 0, an invalid date and so
// on. Text forms follow the Brazilian conventions whatever the host locale: decimal comma without
// thousands separator, dd/mm/yyyy, hh:mm:ss. A conversion that cannot be made throws DataSetError.
// Writing requires the dataset to be editing or inserting (calculated fields: inside the calculation
// handler) and throws DataSetError otherwise or when the value does not convert.
class DataField
{
public:
    DataField(const DataField&) = delete;
    DataField& operator=(const DataField&) = delete;

    const QString& fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    FieldKind kind() const { return m_kind; }
    // Characters for text fields (0: unlimited), decimals (scale) for Bcd/FmtBcd, 0 otherwise.
    int size() const { return m_size; }
    // Total digits of Bcd/FmtBcd fields; 0 otherwise.
    int precision() const { return m_precision; }
    bool isRequired() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Part of the key used to find the row when updates are applied.
    bool isKey() const { return m_key; }
    void setKey(bool key) { m_key = key; }
    // Horizontal alignment of the field's text in data-aware controls: numbers to the right, every
    // other type (dates among them) to the left, unless set. Setting it redisplays the field.
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    // Position in the dataset's field list (0-based).
    int index() const { return m_index; }
    ClientDataSet& dataSet() const { return *m_dataSet; }

    bool isNull() const;
    // The stored value as listed at FieldType (an invalid QVariant for null).
    QVariant value() const;
    QString asString() const;
    // Floats and decimals round half away from zero; text must be a whole number.
    qint64 asInteger() const;
    double asFloat() const;
    // Bcd fields give their exact value; integers scale 0; floats are rounded to 4 decimals, the
    // platform's money precision; text is parsed exactly.
    Decimal asDecimal() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    // Blob bytes; memos give their text in Windows-1252.
    QByteArray asBytes() const;
    // The child dataset of a Nested field for the current record (created empty, with the nested
    // fields, on first use while editing); nullptr when there is none or the field is not nested.
    ClientDataSet* nestedDataSet() const;

    // Writing an empty text to a non-text field clears it. Text longer than a sized text field is cut
    // to its size, as the datapacket's WIDTH must hold it.
    void setValue(const QVariant& value);
    void setString(const QString& value);
    void setInteger(qint64 value);
    void setFloat(double value);
    void setDecimal(const Decimal& value);
    void setDate(const QDate& value);
    void setTime(const QTime& value);
    void setDateTime(const QDateTime& value);
    void setBoolean(bool value);
    void setBytes(const QByteArray& value);
    void clear();

    // Converts a value to the stored form of a field of the given type, size and scale. Throws
    // DataSetError naming the field when it does not convert. An empty text gives null for non-text types.
    static QVariant convert(const QVariant& value, FieldType type, int size, int scale, const QString& fieldName);
    // Text form of a stored value, as asString() gives it.
    static QString toText(const QVariant& stored, FieldType type);
    // The platform's general number form: plain digits while the power of ten lies between -5 and the
    // precision, else "1.5E-7" / "1E20"; no thousands separator. precision 0: the shortest digits that
    // read back as the same double.
    static QString formatFloat(double value, int precision, QChar separator);
    // Exact digits of a decimal, trailing zeros of the fraction dropped ("1234.5", "100").
    static QString formatDecimal(const Decimal& value, QChar separator);
    static bool isTextType(FieldType t);
    static bool isIntegerType(FieldType t);
    // Whether an integer field of type t can hold v (Int8 -128..127, UInt8 0..255 and so on).
    static bool integerFits(FieldType t, qint64 v);
    static bool isFloatType(FieldType t) { return t == FieldType::Float || t == FieldType::Currency; }
    static bool isDecimalType(FieldType t) { return t == FieldType::Bcd || t == FieldType::FmtBcd; }
    static bool isBlobType(FieldType t)
    {
        return t == FieldType::Memo || t == FieldType::WideMemo || t == FieldType::Blob;
    }
    static bool isDateTimeType(FieldType t) { return t == FieldType::DateTime || t == FieldType::SqlTimeStamp; }

private:
    friend class ClientDataSet;
    friend class DataPacket;
    friend class DataPacketWriter;
    friend class DataPacketReader;
    friend class DataSetProvider;
    DataField(ClientDataSet* dataSet, const QString& name, FieldType type, int size, FieldKind kind);
    const QVariant& stored() const;

    ClientDataSet* m_dataSet;
    QString m_name;
    FieldType m_type;
    int m_size = 0;
    int m_precision = 0;
    FieldKind m_kind = FieldKind::Data;
    bool m_required = false;
    bool m_readOnly = false;
    bool m_key = false;
    bool m_declared = false;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_index = -1;
    // Datapacket SUBTYPE as read, written back unchanged (for example "Graphics" on a Blob).
    QString m_subtype;
    // Database column behind the field (provider side): table and column names, empty when the
    // column is an expression or belongs to another table than the one updates go to.
    QString m_origin;
    // Structure of the rows of a Nested field: an empty dataset whose fields new children copy.
    std::shared_ptr<ClientDataSet> m_nestedTemplate;
};
