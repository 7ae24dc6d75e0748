#pragma once

#include <QByteArray>
#include <QString>

class ClientDataSet;
class QIODevice;

// The XML datapacket: the file form of a ClientDataSet that the family's programs share (code tables
// on disk, statements stored in XMLFORFILES).
//
//   <?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
//   <FIELD attrname="VALOR" fieldtype="r8" SUBTYPE="Money"/>...</FIELDS><PARAMS LCID="1046"/></METADATA>
//   <ROWDATA><ROW VALOR="12.5"/>...</ROWDATA></DATAPACKET>          (one line, no line breaks)
//
// Field types: string (WIDTH; SUBTYPE FixedChar), string.uni, i1/ui1/i2/ui2/i4/ui4/i8 (i4 SUBTYPE
// Autoinc), boolean, r8 (SUBTYPE Money), fixed/fixedFMT (DECIMALS, WIDTH = precision), date
// (yyyymmdd), time (hh:mm:sszzz), dateTime/SQLdateTime (yyyymmddThh:mm:sszzz), bin.hex (base64; SUBTYPE
// Text for memos in Windows-1252, WideText for memos in UTF-16LE, Binary or any other for blobs) and
// nested (its own FIELDS; rows as child elements of the parent ROW). A null value is an absent
// attribute. Numbers use a point. Rows of the change log carry RowState (1 original of a changed row,
// 2 deleted, 4 inserted, 8 the changed values, only the fields that changed) and PARAMS CHANGE_LOG
// lists "row original-row state" triples in the order the changes were made.
//
// The writer produces ASCII only: every other character, and CR, LF and TAB, is a numeric character
// reference, so the bytes mean the same under any reading of the declaration. The reader accepts what
// the family's programs write: UTF-8 (declared, with or without BOM), UTF-16 with BOM, ISO-8859-1 or
// Windows-1252 (declared, or undeclared bytes that are not UTF-8), attribute values with raw line
// breaks, attributes in any order, field names in any letter case.
class DataPacket
{
public:
    // Ascii: the form above. Utf8: the declaration names UTF-8 (encoding="UTF-8") and every character
    // beyond ASCII is written as its UTF-8 bytes; CR, LF and TAB stay character references.
    enum class Encoding { Ascii, Utf8 };

    // The dataset's data fields, records and change log. merged: as mergeChangeLog() would leave them
    // (no row states, no change log, deleted rows gone) without touching the dataset. An edit not yet
    // posted is not included. Throws DataSetError when a value cannot be written (a memo with
    // characters outside Windows-1252, a field name that cannot be an XML attribute name).
    static QByteArray write(const ClientDataSet& dataSet, bool merged = false, Encoding encoding = Encoding::Ascii);
    // The same into a device; throws DataSetError with the device's error text when writing fails.
    static void write(const ClientDataSet& dataSet, QIODevice& device, bool merged = false);
    // Writes the file through a temporary so that a failure never leaves a half-written file.
    static void writeFile(const ClientDataSet& dataSet, const QString& path, bool merged = false,
                          Encoding encoding = Encoding::Ascii);

    // The most a packet may hold. A court code table is a few megabytes and a few thousand rows, a
    // stored statement far less, while reading takes some ten times a packet's size in memory, and
    // more for many short rows or many fields: a larger packet is refused before it is decoded, and
    // one of more rows, values (one for every field of every row) or fields (those of a nested
    // dataset once for each of its rows) as it is read.
    static constexpr qint64 kMaxSize = 16 * 1024 * 1024;
    static constexpr qint64 kMaxRows = 250000;
    static constexpr qint64 kMaxValues = 3000000;
    static constexpr qint64 kMaxFields = 100000;

    // Replaces the dataset's fields, records and change log with the packet's and opens it on the
    // first record (fields declared on the dataset bind by name, see ClientDataSet). Throws
    // DataSetError with the reason and the line on a malformed packet, or one beyond the bounds
    // above; the dataset is then untouched.
    static void read(ClientDataSet& dataSet, const QByteArray& packet);
    // The same from a file, refused unread beyond kMaxSize; every failure names the file. `bytes`,
    // when given, receives what was read.
    static void readFile(ClientDataSet& dataSet, const QString& path, QByteArray* bytes = nullptr);
    // Why a packet of that many bytes is refused ("o pacote tem 75 MB, ..."); empty within kMaxSize.
    static QString sizeRefusal(qint64 size);

    // The packet's text as the reader decodes it (encoding rules above).
    static QString decode(const QByteArray& packet);
};
