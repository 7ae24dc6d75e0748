/*
 * Checks that DataPacket turns a ClientDataSet into an XML packet and back without losing values,
 * field definitions or pending changes. Round-trip tests write a dataset, read the bytes into a
 * second one and compare values, or write again and compare bytes; two of them also match a golden
 * file. Other tests feed hand-written packets in several encodings and layouts. Malformed packets
 * must raise DataSetError and leave the target dataset as it was, and a failed save must leave the
 * old file intact.
 */
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/DataSetError.h"
#include "support/FullDisk.h"
#include "support/GoldenFile.h"

#include <QTest>

namespace {

// One field of every type; row 1 full of awkward values, row 2 all null.
void makeAllTypes(ClientDataSet& ds)
{
    // The fourth argument marks S as required, which compareData later checks through
    // isRequired().
    ds.addField("S", FieldType::String, 40, true);
    ds.addField("FC", FieldType::FixedChar, 2);
    ds.addField("WS", FieldType::WideString, 10);
    ds.addField("MEMO", FieldType::Memo);
    ds.addField("WMEMO", FieldType::WideMemo);
    ds.addField("BIN", FieldType::Blob);
    ds.addField("B", FieldType::Boolean);
    ds.addField("I1", FieldType::Int8);
    ds.addField("U1", FieldType::UInt8);
    ds.addField("I2", FieldType::Int16);
    ds.addField("U2", FieldType::UInt16);
    ds.addField("I4", FieldType::Int32);
    ds.addField("U4", FieldType::UInt32);
    ds.addField("I8", FieldType::Int64);
    ds.addField("AI", FieldType::AutoInc);
    ds.addField("R8", FieldType::Float);
    ds.addField("Money", FieldType::Currency);
    ds.addField("BCD", FieldType::Bcd, 2, false, 18);
    ds.addField("FMT", FieldType::FmtBcd, 4, false, 15);
    ds.addField("D", FieldType::Date);
    ds.addField("T", FieldType::Time);
    ds.addField("DT", FieldType::DateTime);
    ds.addField("SQLDT", FieldType::SqlTimeStamp);
    // The fields are declared first; rows can be appended once the dataset has been created from
    // them.
    ds.createDataSet();
    ds.append();
    // Holds the characters XML must escape, accented letters, a dash outside Latin-1 and an emoji
    // that takes two UTF-16 units.
    ds.field("S").setString(QString::fromUtf8("Rua \"A\", 10 <b> & – São João 😀"));
    ds.field("FC").setString("S");
    ds.field("WS").setString(QString::fromUtf8("Ωmega"));
    ds.field("MEMO").setString(QString::fromUtf8("linha 1\r\nlinha – 2"));
    ds.field("WMEMO").setString(QString::fromUtf8("≥ 1\n"));
    // The length is given because the first byte is zero: without it QByteArray would stop there
    // and be empty.
    ds.field("BIN").setBytes(QByteArray("\x00\x01\xFF", 3));
    ds.field("B").setBoolean(true);
    // The integers sit at the edges of their types, such as -128 for Int8 and 65535 for UInt16; I4
    // is one above its minimum.
    ds.field("I1").setInteger(-128);
    ds.field("U1").setInteger(255);
    ds.field("I2").setInteger(-32768);
    ds.field("U2").setInteger(65535);
    ds.field("I4").setInteger(-2147483647);
    ds.field("U4").setInteger(4294967295LL);
    ds.field("I8").setInteger(9223372036854775807LL);
    ds.field("AI").setInteger(7);
    // The sum is 0.30000000000000004 as a double, so a writer that keeps too few digits would read
    // back a different number.
    ds.field("R8").setFloat(0.1 + 0.2);
    ds.field("Money").setFloat(1234.5);
    // Eighteen digits, two of them after the point, fill the declared 18 and 2 completely; a
    // double could not hold them exactly.
    ds.field("BCD").setString("-9999999999999999.99");
    ds.field("FMT").setString("0.0001");
    ds.field("D").setDate(QDate(2020, 2, 29));
    // Seven milliseconds expose a writer that drops leading zeros from the fraction.
    ds.field("T").setTime(QTime(23, 59, 58, 7));
    // Clocks in São Paulo skipped this half hour when summer time began, so a detour through local
    // time would shift the value; UTC keeps it.
    ds.field("DT").setDateTime(QDateTime(QDate(2018, 11, 4), QTime(0, 30), Qt::UTC));
    ds.field("SQLDT").setDateTime(QDateTime(QDate(1999, 12, 31), QTime(12, 0, 1, 500), Qt::UTC));
    ds.post();
    ds.append();
    // Three fields of this row are set: S gets an empty string, and R8 and Money get a very large
    // and a very small magnitude. The others stay null.
    ds.field("S").setString("");
    ds.field("R8").setFloat(1e20);
    ds.field("Money").setFloat(-1.5e-7);
    ds.post();
    // Turns both rows into original data, so the packet carries no pending changes and a reader
    // must report a change count of 0.
    ds.mergeChangeLog();
}

// Compares field definitions first, then walks both datasets in step. The equal record count
// checked at the start keeps b from running out of rows before a. Both cursors end past the last
// row. A failed check returns only from this helper, so the calling test goes on, though it is
// already marked as failed.
void compareData(ClientDataSet& a, ClientDataSet& b)
{
    QCOMPARE(b.fieldCount(), a.fieldCount());
    QCOMPARE(b.recordCount(), a.recordCount());
    for (int i = 0; i < a.fieldCount(); ++i) {
        QCOMPARE(b.fieldAt(i).fieldName(), a.fieldAt(i).fieldName());
        QCOMPARE(int(b.fieldAt(i).dataType()), int(a.fieldAt(i).dataType()));
        QCOMPARE(b.fieldAt(i).size(), a.fieldAt(i).size());
        QCOMPARE(b.fieldAt(i).isRequired(), a.fieldAt(i).isRequired());
    }
    // Nullness is compared besides the value, so a null that came back as an empty value, or the
    // reverse, does not slip through.
    for (a.first(), b.first(); !a.eof(); a.next(), b.next())
        for (int i = 0; i < a.fieldCount(); ++i)
            QVERIFY2(b.fieldAt(i).value() == a.fieldAt(i).value() && b.fieldAt(i).isNull() == a.fieldAt(i).isNull(),
                     qPrintable(a.fieldAt(i).fieldName() + ": " + a.fieldAt(i).asString() + " / " +
                                b.fieldAt(i).asString()));
}

// Encodes text as Windows-1252 for the packets below. Only the en dash is mapped, U+2013 to 0x96;
// any other character keeps its low byte, as in ã, U+00E3, to 0xE3. The input may therefore hold
// no other character above U+00FF.
QByteArray cp1252(const char* utf8)
{
    QByteArray out;
    for (QChar c : QString::fromUtf8(utf8))
        out += c.unicode() == 0x2013 ? char(0x96) : char(c.unicode());
    return out;
}

} // namespace

class TestDataPacket : public QObject
{
    Q_OBJECT

private slots:
    void everyTypeRoundTripsByteForByte();
    void changeLogRoundTrips();
    void familyPacketLoads();
    void rowStateAfterTheValues();
    void encodings_data();
    void encodings();
    void malformedPacketIsRefused_data();
    void malformedPacketIsRefused();
    void characterReferencesKeepEveryCharacter();
    void utf8FormWritesCharactersAsBytes();
    void declaredFieldsBindByName();
    void nestedDataSets();
    void fullDiskKeepsTheOldPacket();
};

void TestDataPacket::everyTypeRoundTripsByteForByte()
{
    ClientDataSet ds;
    makeAllTypes(ds);
    const QByteArray bytes = DataPacket::write(ds);
    // The golden file fixes the exact bytes; the round trip alone would miss a format change made
    // in reader and writer together.
    QVERIFY(GoldenFile::matches(bytes, "platform/golden/DataPacket/all_types.xml"));
    for (char c : bytes)
        QVERIFY(uchar(c) < 0x80); // every other character is a reference

    ClientDataSet back;
    DataPacket::read(back, bytes);
    compareData(ds, back);
    // compareData left the cursor of back past its last row, so equal bytes also show that writing
    // does not start from the current row.
    QCOMPARE(DataPacket::write(back), bytes);
    QCOMPARE(back.changeCount(), 0);
}

// Builds a log with each kind of change, writes it and checks that the copy can still report old
// values and undo everything.
void TestDataPacket::changeLogRoundTrips()
{
    ClientDataSet ds;
    ds.addField("ID", FieldType::Int32);
    ds.addField("NOME", FieldType::String, 20);
    ds.addField("VALOR", FieldType::Bcd, 2, false, 15);
    ds.createDataSet();
    for (int i = 1; i <= 4; ++i) {
        ds.append();
        ds.field("ID").setInteger(i);
        ds.field("NOME").setString(QString("n%1").arg(i));
        ds.field("VALOR").setInteger(i * 10);
        ds.post();
    }
    // The four rows become originals here; what follows is logged against them.
    ds.mergeChangeLog();
    ds.locate("ID", 3);
    ds.edit();
    // A field changed to null must be told apart from a field that was not changed, or the old
    // 30.00 would come back on reading.
    ds.field("VALOR").clear(); // becomes null
    ds.field("NOME").setString("três");
    ds.post();
    ds.append();
    ds.field("ID").setInteger(5);
    ds.post();
    ds.locate("ID", 2);
    ds.deleteRecord();
    // Row 1 is changed last, so the order of the changes differs from the order of the rows.
    ds.locate("ID", 1);
    ds.edit();
    ds.field("VALOR").setInteger(11);
    ds.post();

    const QByteArray bytes = DataPacket::write(ds);
    QVERIFY(GoldenFile::matches(bytes, "platform/golden/DataPacket/change_log.xml"));

    ClientDataSet back;
    DataPacket::read(back, bytes);
    // Four changes: row 3 modified, row 5 inserted, row 2 deleted, row 1 modified.
    QCOMPARE(back.changeCount(), 4);
    QCOMPARE(DataPacket::write(back), bytes);
    QVERIFY(back.locate("ID", 3));
    QCOMPARE(back.updateStatus(), ClientDataSet::UpdateStatus::Modified);
    QVERIFY(back.field("VALOR").isNull());
    // Row 3 was given 3 * 10 = 30, which with two decimals is the unscaled 3000.
    QCOMPARE(back.oldValue(back.field("VALOR")), QVariant::fromValue(Decimal(3000, 2)));
    QCOMPARE(back.oldValue(back.field("NOME")), QVariant("n3"));
    // The deleted row is out of sight but still in the log, which is how cancelUpdates can bring
    // it back.
    QVERIFY(!back.locate("ID", 2));
    QVERIFY(back.locate("ID", 5));
    QCOMPARE(back.updateStatus(), ClientDataSet::UpdateStatus::Inserted);
    back.cancelUpdates();
    // Undoing drops row 5 and restores row 2, which gives the four original rows again.
    QCOMPARE(back.recordCount(), 4);
    QVERIFY(back.locate("ID", 3));
    QCOMPARE(back.field("NOME").asString(), QString("n3"));

    // Writing merged neither needs nor touches the dataset's log.
    const QByteArray merged = DataPacket::write(ds, true);
    QCOMPARE(ds.changeCount(), 4);
    // Merging for real comes only after the log was seen untouched; the plain write must then give
    // the same bytes as the merged one.
    ds.mergeChangeLog();
    QCOMPARE(DataPacket::write(ds), merged);
}

void TestDataPacket::familyPacketLoads()
{
    // As the family's programs write it: no encoding declared, Windows-1252 bytes, field properties
    // as PARAM children, a raw line break inside a value, a change log whose changed row comes last.
    const QByteArray packet =
        cp1252("<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
               "<FIELD attrname=\"LINHA_NUMERO\" fieldtype=\"i4\" required=\"true\"/>"
               "<FIELD attrname=\"Nome\" fieldtype=\"string\" WIDTH=\"60\"><PARAM Name=\"ORIGIN\" Value=\"T.NOME\" "
               "Roundtrip=\"True\"/></FIELD>"
               "<FIELD attrname=\"AL_Ativos\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
               "<FIELD attrname=\"SALDO\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"18\"/>"
               "<FIELD attrname=\"DATAREPASSE\" fieldtype=\"dateTime\"/>"
               "<FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\" WIDTH=\"1\"/>"
               "<FIELD attrname=\"TIPO\" fieldtype=\"fixedchar\" WIDTH=\"1\"/>"
               "</FIELDS><PARAMS CHANGE_LOG=\"3 0 4 4 2 8\" DEFAULT_ORDER=\"1\" LCID=\"1046\"/></METADATA><ROWDATA>"
               "<ROW LINHA_NUMERO=\"1\" Nome=\"Transferência – SUS\" AL_Ativos=\"11\" SALDO=\"1234.5\" "
               "DATAREPASSE=\"20200131T10:40:34000\" OBS=\"bGluaGEgMQ0KbGluaGEgMg==\" TIPO=\"S\"/>"
               "<ROW RowState=\"1\" Nome=\"Município de\r\nSão João\" LINHA_NUMERO=\"2\" SALDO=\"-0.01\"/>"
               "<ROW RowState=\"4\" LINHA_NUMERO=\"3\" SALDO=\"1E3\" AL_Ativos=\"0,25\" OBS=\"texto simples\"/>"
               "<ROW RowState=\"8\" AL_Ativos=\"2.5\" SALDO=\"\"/>"
               "</ROWDATA></DATAPACKET>\r\n");
    // CHANGE_LOG is read in threes: row, original row, state. "3 0 4" says that row 3 is inserted
    // and has no original; "4 2 8" says that row 4 holds the new values of row 2.
    ClientDataSet ds;
    DataPacket::read(ds, packet);
    // Four ROW elements give three records, because the fourth only modifies the second; the
    // insert and the modification are the two changes.
    QCOMPARE(ds.recordCount(), 3);
    QCOMPARE(ds.changeCount(), 2);
    QCOMPARE(ds.lcid(), 1046);
    // Field names are found whatever their case, here and in the lookups below.
    QVERIFY(ds.field("linha_numero").isRequired());
    // The SUBTYPE decides: a plain r8 is a Float, one marked Money is a Currency.
    QCOMPARE(ds.field("al_ativos").dataType(), FieldType::Currency);
    QCOMPARE(ds.field("SALDO").dataType(), FieldType::Bcd);
    QCOMPARE(ds.field("TIPO").dataType(), FieldType::FixedChar);
    QCOMPARE(ds.field("NOME").size(), 60);

    ds.first();
    QCOMPARE(ds.field("NOME").asString(), QString::fromUtf8("Transferência – SUS"));
    QCOMPARE(ds.field("al_ATIVOS").asFloat(), 11.0);
    // The packet's 1234.5 is brought to the field's two decimals, so its unscaled value is 123450.
    QCOMPARE(ds.field("SALDO").asDecimal(), Decimal(123450, 2));
    // The last three digits of 34000 are milliseconds: 34 seconds and 0 ms.
    QCOMPARE(ds.field("DATAREPASSE").asDateTime(), QDateTime(QDate(2020, 1, 31), QTime(10, 40, 34), Qt::UTC));
    // The memo travels as Base64 although its type says bin.hex; the third row shows that plain
    // text is accepted in the same field.
    QCOMPARE(ds.field("OBS").asString(), QString("linha 1\r\nlinha 2"));
    ds.next();
    // The modified row stands in its original's place, second, not last as in the packet.
    QCOMPARE(ds.updateStatus(), ClientDataSet::UpdateStatus::Modified);
    // The changed row does not mention Nome, so the original text remains, line break included.
    QCOMPARE(ds.field("NOME").asString(), QString::fromUtf8("Município de\r\nSão João"));
    QCOMPARE(ds.field("AL_ATIVOS").asFloat(), 2.5);
    // In a changed row an empty attribute means the field became null, while a missing one means
    // no change. The old value stays -0.01, unscaled -1.
    QVERIFY(ds.field("SALDO").isNull());
    QCOMPARE(ds.oldValue(ds.field("SALDO")), QVariant::fromValue(Decimal(-1, 2)));
    ds.next();
    QCOMPARE(ds.updateStatus(), ClientDataSet::UpdateStatus::Inserted);
    // The exponent form 1E3 is accepted and comes out as 1000; on the next line a decimal comma,
    // 0,25, is read as 0.25.
    QCOMPARE(ds.field("SALDO").asString(), QString("1000"));
    QCOMPARE(ds.field("AL_ATIVOS").asFloat(), 0.25);
    QCOMPARE(ds.field("OBS").asString(), QString("texto simples"));
}

void TestDataPacket::rowStateAfterTheValues()
{
    // A hand-written change whose RowState comes last: the empty value still means "became null".
    const QByteArray packet =
        "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"ID\" fieldtype=\"i4\"/><FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"2\" "
        "WIDTH=\"18\"/><FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"10\"/></FIELDS><PARAMS/></METADATA>"
        "<ROWDATA><ROW ID=\"1\" VALOR=\"5.5\" NOME=\"x\" RowState=\"1\"/><ROW VALOR=\"\" NOME=\"\" RowState=\"8\"/>"
        "</ROWDATA></DATAPACKET>";
    // PARAMS has no CHANGE_LOG here, so the changed row can be tied to its original only by their
    // RowState values, 8 following 1.
    ClientDataSet ds;
    DataPacket::read(ds, packet);
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(ds.updateStatus(), ClientDataSet::UpdateStatus::Modified);
    QVERIFY(ds.field("VALOR").isNull());
    // The rule holds for text too: an empty string in a changed row reads as null, not as empty
    // text.
    QVERIFY(ds.field("NOME").isNull());
    QCOMPARE(ds.oldValue(ds.field("VALOR")), QVariant::fromValue(Decimal(550, 2)));
}

// Each row encodes the same sentence differently, and encodings() expects the same text from them
// all. Qt Test runs this slot first, then the test once for each row.
void TestDataPacket::encodings_data()
{
    QTest::addColumn<QByteArray>("packet");
    const QByteArray body =
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"string\" "
        "WIDTH=\"30\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW N=\"%1\"/></ROWDATA></DATAPACKET>";
    const QString text = QString::fromUtf8("São João – Açúcar");
    // Works on a copy of body because replace() changes the array it is called on.
    auto with = [&](const QByteArray& head, const QByteArray& value) {
        return head + QByteArray(body).replace("%1", value);
    };
    QTest::newRow("utf-8 declared") << with("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>",
                                            text.toUtf8());
    QTest::newRow("utf-8 bom") << with("\xEF\xBB\xBF<?xml version=\"1.0\"?>", text.toUtf8());
    QTest::newRow("utf-8 undeclared") << with("<?xml version=\"1.0\" standalone=\"yes\"?>", text.toUtf8());
    // The dash is sent as byte 0x96, a control code in real ISO-8859-1; the expected text still
    // has the dash, so the declared name must be read as Windows-1252.
    QTest::newRow("iso-8859-1 declared") << with("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
                                                 cp1252("São João – Açúcar"));
    // Same header as the undeclared UTF-8 row, so only the bytes can tell them apart: 0xE3
    // followed by a plain "o" is not valid UTF-8.
    QTest::newRow("windows-1252 undeclared")
        << with("<?xml version=\"1.0\" standalone=\"yes\"?>", cp1252("São João – Açúcar"));
    QTest::newRow("references") << with("", "S&#227;o Jo&#xE3;o &#8211; A&#231;&#250;car");
    QString utf16 = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" +
                    QString::fromUtf8(QByteArray(body).replace("%1", text.toUtf8()));
    // FF FE marks little-endian order, so the loop writes the low byte of each unit first.
    QByteArray le("\xFF\xFE");
    for (QChar c : utf16)
        le += char(c.unicode() & 0xFF), le += char(c.unicode() >> 8);
    QTest::newRow("utf-16 bom") << le;
}

void TestDataPacket::encodings()
{
    QFETCH(QByteArray, packet);
    ClientDataSet ds;
    DataPacket::read(ds, packet);
    QCOMPARE(ds.field("N").asString(), QString::fromUtf8("São João – Açúcar"));
}

// Each row pairs a broken packet with a fragment that the error text must contain, so that a
// packet refused for some other reason does not pass.
void TestDataPacket::malformedPacketIsRefused_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("reason");
    const QByteArray head = "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                            "<FIELD attrname=\"ID\" fieldtype=\"i4\"/><FIELD attrname=\"D\" fieldtype=\"date\"/>"
                            "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    const QByteArray tail = "</ROWDATA></DATAPACKET>";
    QTest::newRow("empty") << QByteArray() << "DATAPACKET";
    QTest::newRow("not a packet") << QByteArray("<html><body/></html>") << "DATAPACKET";
    // The tail is left out, so the input ends with ROWDATA and DATAPACKET still open.
    QTest::newRow("truncated") << (head + "<ROW ID=\"1\"/>") << "sem fim";
    QTest::newRow("crossed tags") << (head + "</METADATA>" + tail) << "</METADATA>";
    QTest::newRow("unquoted value") << (head + "<ROW ID=1/>" + tail) << "aspas";
    // XML itself predefines only five entities, and nbsp, known from HTML, is not one of them.
    QTest::newRow("unknown entity") << (head + "<ROW ID=\"&nbsp;\"/>" + tail) << "&nbsp;";
    QTest::newRow("not an integer") << (head + "<ROW ID=\"1,5\"/>" + tail) << "campo ID";
    // 30 February has the right digits but is no date.
    QTest::newRow("not a date") << (head + "<ROW D=\"20200230\"/>" + tail) << "campo D";
    QTest::newRow("unknown type") << QByteArray(
                                         "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"X\" fieldtype=\"r16\"/>"
                                         "</FIELDS></METADATA></DATAPACKET>")
                                  << "r16";
    QTest::newRow("no metadata") << QByteArray("<DATAPACKET><ROWDATA/></DATAPACKET>") << "METADATA";
    // State 8 needs an original row to change, and there is none.
    QTest::newRow("changed row alone") << (head + "<ROW RowState=\"8\" ID=\"1\"/>" + tail) << "original";
    // The log names row 9 while the packet has one row; trusting the number would index past the
    // end.
    QTest::newRow("change log past the rows")
        << (QByteArray(head).replace("<PARAMS/>", "<PARAMS CHANGE_LOG=\"9 0 4\"/>") + "<ROW ID=\"1\"/>" + tail) << "9";
    QTest::newRow("garbage after") << (head + tail + "<x/>") << "depois";
    QTest::newRow("changed row paired with itself")
        << (QByteArray(head).replace("<PARAMS/>", "<PARAMS CHANGE_LOG=\"1 1 8\"/>") + "<ROW RowState=\"8\" ID=\"1\"/>" +
            tail)
        << "CHANGE_LOG";
    QTest::newRow("decimals beyond the exact range")
        << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"V\" fieldtype=\"fixed\" DECIMALS=\"40\" "
                      "WIDTH=\"18\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW V=\"1.5\"/></ROWDATA></DATAPACKET>")
        << "DECIMALS";
    // A reader that calls itself for every level could exhaust the stack on 200000 open elements.
    // The refusal must come from the closing ROWDATA tag, which does not match the open x.
    QTest::newRow("deep elements") << (head + "<ROW ID=\"1\">" + QByteArray("<x>").repeated(200000) + tail)
                                   << "</ROWDATA>";
    QTest::newRow("another element among the rows") << (head + "<ROW ID=\"1\"/><LINHA ID=\"2\"/>" + tail) << "<ROW>";
    // The log says row 1 was deleted and also that row 2 holds its new values, which cannot both
    // be true.
    QTest::newRow("changed row paired with a deleted one")
        << (QByteArray(head).replace("<PARAMS/>", "<PARAMS CHANGE_LOG=\"1 0 2 2 1 8\"/>") +
            "<ROW RowState=\"2\" ID=\"1\"/><ROW RowState=\"8\" ID=\"2\"/>" + tail)
        << "CHANGE_LOG";

    // What the field layer would refuse is refused here too, never read as something else.
    const auto one = [](const QByteArray& field, const QByteArray& row, const QByteArray& params = "<PARAMS/>") {
        return "<DATAPACKET><METADATA><FIELDS>" + field + "</FIELDS>" + params + "</METADATA><ROWDATA>" + row +
               "</ROWDATA></DATAPACKET>";
    };
    // Shared by the rows below: two decimals and 18 digits, so each can break one limit at a time.
    const QByteArray fixed = "<FIELD attrname=\"V\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"18\"/>";
    // Twenty-one digits are more than the width allows and more than a 64-bit integer can hold.
    QTest::newRow("fixed too large") << one(fixed, "<ROW V=\"123456789012345678901\"/>") << "campo V";
    QTest::newRow("fixed not a number") << one(fixed, "<ROW V=\"nan\"/>") << "campo V";
    // A third decimal is refused, not rounded to 1.26 or cut to 1.25.
    QTest::newRow("fixed beyond its decimals") << one(fixed, "<ROW V=\"1.255\"/>") << "campo V";
    QTest::newRow("fixed without decimals")
        << one("<FIELD attrname=\"V\" fieldtype=\"fixed\" WIDTH=\"18\"/>", "<ROW V=\"1.25\"/>") << "campo V";
    // A lenient number parser would stop at the x and accept 2.
    QTest::newRow("bad decimals") << one("<FIELD attrname=\"V\" fieldtype=\"fixed\" DECIMALS=\"2x\" WIDTH=\"18\"/>",
                                         "<ROW V=\"1.25\"/>")
                                  << "DECIMALS";
    QTest::newRow("bad width") << one("<FIELD attrname=\"V\" fieldtype=\"string\" WIDTH=\"-5\"/>", "") << "WIDTH";
    // One past the Int8 maximum of 127; the i2 and i4 rows also miss their limits by one.
    QTest::newRow("i1 out of range") << one("<FIELD attrname=\"V\" fieldtype=\"i1\"/>", "<ROW V=\"128\"/>")
                                     << "campo V";
    QTest::newRow("ui1 negative") << one("<FIELD attrname=\"V\" fieldtype=\"ui1\"/>", "<ROW V=\"-1\"/>") << "campo V";
    QTest::newRow("i2 out of range") << one("<FIELD attrname=\"V\" fieldtype=\"i2\"/>", "<ROW V=\"-32769\"/>")
                                     << "campo V";
    QTest::newRow("i4 out of range") << one("<FIELD attrname=\"V\" fieldtype=\"i4\"/>", "<ROW V=\"2147483648\"/>")
                                     << "campo V";
    // Common float parsers accept NaN and infinity, so the reader has to refuse them itself.
    QTest::newRow("r8 not a number") << one("<FIELD attrname=\"V\" fieldtype=\"r8\"/>", "<ROW V=\"NaN\"/>")
                                     << "campo V";
    QTest::newRow("money infinite") << one("<FIELD attrname=\"V\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>",
                                           "<ROW V=\"-inf\"/>")
                                    << "campo V";
    // This is the lowest 32-bit integer: negating it, or subtracting one to get an index, would
    // overflow.
    QTest::newRow("change log overflow") << one(fixed, "<ROW RowState=\"4\" V=\"1\"/>",
                                                "<PARAMS CHANGE_LOG=\"-2147483648 0 4\"/>")
                                         << "CHANGE_LOG";
    QTest::newRow("attribute twice") << one(fixed, "<ROW V=\"1\" V=\"2\"/>") << "repetido";
    // Lookup ignores case, so V and v would be the same field.
    QTest::newRow("field names differing in case")
        << one(fixed + "<FIELD attrname=\"v\" fieldtype=\"i4\"/>", "<ROW V=\"1\"/>") << "repetido";
    // 7 is 1, 2 and 4 together, which is no single state.
    QTest::newRow("row state outside the set") << one(fixed, "<ROW RowState=\"7\" V=\"1\"/>") << "RowState";
    QTest::newRow("row state with unknown bits") << one(fixed, "<ROW RowState=\"48\" V=\"1\"/>") << "RowState";
    const QByteArray text = "<FIELD attrname=\"N\" fieldtype=\"string\" WIDTH=\"3\"/>";
    QTest::newRow("NUL character") << one(text, "<ROW N=\"a&#0;\"/>") << "&#0;";
    // D800 is half of a surrogate pair and no character by itself.
    QTest::newRow("lone surrogate") << one(text, "<ROW N=\"&#xD800;\"/>") << "&#xD800;";
    QTest::newRow("text beyond its width") << one(text, "<ROW N=\"abcd\"/>") << "campo N";
    // Three letters are refused at width 4, while the plain string field above is refused only for
    // its fourth letter at width 3: the width of string.uni counts two bytes per character.
    QTest::newRow("wide text beyond its width")
        << one("<FIELD attrname=\"N\" fieldtype=\"string.uni\" WIDTH=\"4\"/>", "<ROW N=\"abc\"/>") << "campo N";
}

void TestDataPacket::malformedPacketIsRefused()
{
    QFETCH(QByteArray, packet);
    QFETCH(QString, reason);
    // The target starts with one field, one row and one unmerged change, so any partial effect of
    // the failed read shows in the four checks at the end.
    ClientDataSet ds;
    ds.addField("KEEP", FieldType::String, 5);
    ds.createDataSet();
    ds.append();
    ds.field("KEEP").setString("x");
    ds.post();
    try {
        DataPacket::read(ds, packet);
        QFAIL("malformed packet accepted");
    } catch (const DataSetError& e) {
        QVERIFY2(e.text().startsWith("Pacote XML inválido") && e.text().contains(reason), qPrintable(e.text()));
    }
    QCOMPARE(ds.fieldCount(), 1);
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(ds.field("KEEP").asString(), QString("x"));
    QCOMPARE(ds.changeCount(), 1);
}

void TestDataPacket::characterReferencesKeepEveryCharacter()
{
    // A zero-width no-break space at the start of a value is a character like any other.
    const QByteArray packet = "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"string\" "
                              "WIDTH=\"10\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW N=\"&#65279;a&#x1F600;\"/>"
                              "</ROWDATA></DATAPACKET>";
    ClientDataSet ds;
    DataPacket::read(ds, packet);
    // The expected text is built from a QChar because fromUtf8 would drop a leading U+FEFF as a
    // byte order mark, the very loss this test looks for.
    QCOMPARE(ds.field("N").asString(), QString(QChar(0xFEFF)) + "a" + QString::fromUtf8("\xF0\x9F\x98\x80"));
    ClientDataSet back;
    DataPacket::read(back, DataPacket::write(ds));
    QCOMPARE(back.field("N").asString(), ds.field("N").asString());
}

void TestDataPacket::utf8FormWritesCharactersAsBytes()
{
    ClientDataSet ds;
    ds.addField("Codigo", FieldType::String, 20);
    ds.addField("Descricao", FieldType::String, 250);
    ds.createDataSet();
    ds.append();
    ds.field("Codigo").setString("1.1.1.2.50");
    // The literal "&#" looks like the start of a reference, so its ampersand has to be escaped or
    // the text would not read back.
    ds.field("Descricao").setString(" Impostos & Taxas: ação \"&#\"\r\n\U0001F600");
    ds.post();
    const QByteArray ascii = DataPacket::write(ds, true);
    const QByteArray utf8 = DataPacket::write(ds, true, DataPacket::Encoding::Utf8);
    QVERIFY(utf8.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  <DATAPACKET"));
    // Line breaks stay references in this form too, since an XML parser may turn raw ones inside
    // an attribute into spaces. The emoji becomes its four UTF-8 bytes.
    QVERIFY(utf8.contains(
        QString::fromUtf8(" Impostos &amp; Taxas: ação &quot;&amp;#&quot;&#13;&#10;\xF0\x9F\x98\x80").toUtf8()));
    // Only the declaration and the characters beyond ASCII differ.
    QCOMPARE(QString::fromUtf8(utf8).remove(QStringLiteral(" encoding=\"UTF-8\"")),
             QString::fromUtf8(ascii)
                 .replace(QStringLiteral("&#231;"), QStringLiteral("ç"))
                 .replace(QStringLiteral("&#227;"), QStringLiteral("ã"))
                 .replace(QStringLiteral("&#128512;"), QString::fromUtf8("\xF0\x9F\x98\x80")));
    ClientDataSet back;
    DataPacket::read(back, utf8);
    QCOMPARE(back.field("Descricao").asString(), ds.field("Descricao").asString());
}

void TestDataPacket::declaredFieldsBindByName()
{
    const QByteArray packet = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                              "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"20\"/>"
                              "<FIELD attrname=\"EXTRA\" fieldtype=\"i4\"/>"
                              "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"250\"/>"
                              "</FIELDS><PARAMS/></METADATA><ROWDATA>"
                              "<ROW CODIGO=\"1.1.1\" EXTRA=\"5\" DESCRICAO=\"Impostos\"/></ROWDATA></DATAPACKET>";
    ClientDataSet ds;
    // These references are kept across the read, so loading must reuse the field objects and not
    // replace them.
    DataField& codigo = ds.addField("Codigo", FieldType::String, 20);
    DataField& descricao = ds.addField("Descricao", FieldType::String, 5); // narrower than the packet's
    DataField& filtro = ds.addCalculatedField("CODIGO_FILTRO", FieldType::String, 16);
    // Set before the read, so the first record already has its calculated value: "1.1.1" without
    // dots is "111".
    ds.setCalcFieldsHandler([&](ClientDataSet&) { filtro.setString(codigo.asString().remove('.')); });
    DataPacket::read(ds, packet);
    // The declared fields are the same objects, now bound to the packet's columns.
    QCOMPARE(descricao.asString(), QString("Impostos")); // never cut on loading
    // The packet's width replaces the declared 5; "Impostos" has eight letters and would not have
    // fitted.
    QCOMPARE(descricao.size(), 250);
    QCOMPARE(filtro.asString(), QString("111"));
    // EXTRA was not declared, yet the packet's column is added to the dataset.
    QCOMPARE(ds.field("EXTRA").asInteger(), 5);
    // Saved again, the packet keeps its fields and leaves the calculated one out.
    ClientDataSet plain;
    DataPacket::read(plain, DataPacket::write(ds));
    // CODIGO, EXTRA and DESCRICAO; the calculated field is not among them.
    QCOMPARE(plain.fieldCount(), 3);

    ClientDataSet missing;
    missing.addField("CODIGO", FieldType::String, 20);
    // VALOR has no column in the packet, so the read must fail, and it must not leave EXTRA behind
    // as a third field.
    missing.addField("VALOR", FieldType::Float);
    QVERIFY_THROWS_EXCEPTION(DataSetError, DataPacket::read(missing, packet));
    QVERIFY(!missing.isActive());
    QCOMPARE(missing.fieldCount(), 2);
}

void TestDataPacket::nestedDataSets()
{
    const QByteArray packet =
        "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"ID\" fieldtype=\"i4\"/>"
        "<FIELD attrname=\"ITENS\" fieldtype=\"nested\"><FIELDS>"
        "<FIELD attrname=\"SEQ\" fieldtype=\"i2\"/><FIELD attrname=\"VALOR\" fieldtype=\"r8\"/>"
        "</FIELDS><PARAMS LCID=\"1046\"/></FIELD>"
        "</FIELDS><PARAMS LCID=\"1046\"/></METADATA><ROWDATA>"
        "<ROW ID=\"1\"><ITENS><ROWITENS SEQ=\"1\" VALOR=\"1.5\"/><ROWITENS SEQ=\"2\" VALOR=\"2.5\"/>"
        "</ITENS></ROW><ROW ID=\"2\"/></ROWDATA></DATAPACKET>";
    ClientDataSet ds;
    DataPacket::read(ds, packet);
    // One field object serves all rows: nestedDataSet() answers for the current row, so it is
    // asked again after each move.
    const DataField& itens = ds.field("ITENS");
    ds.first();
    ClientDataSet* child = itens.nestedDataSet();
    QVERIFY(child);
    QCOMPARE(child->recordCount(), 2);
    child->last();
    QCOMPARE(child->field("VALOR").asFloat(), 2.5);
    ds.next();
    // Row 2 has no ITENS element, so while browsing there is no child dataset.
    QVERIFY(!itens.nestedDataSet());
    // Editing must start first: in this state the same call returns an empty child to fill.
    ds.edit();
    ClientDataSet* fresh = itens.nestedDataSet();
    QVERIFY(fresh);
    fresh->append();
    fresh->field("SEQ").setInteger(9);
    // The child row is posted before its parent, so that it belongs to the record when that is
    // posted.
    fresh->post();
    ds.post();
    // Without pending changes the row is written without a RowState, which the exact text checked
    // below relies on.
    ds.mergeChangeLog();
    const QByteArray bytes = DataPacket::write(ds);
    QVERIFY(bytes.contains("<ROW ID=\"2\"><ITENS><ROWITENS SEQ=\"9\"/></ITENS></ROW>"));
    ClientDataSet back;
    DataPacket::read(back, bytes);
    QCOMPARE(DataPacket::write(back), bytes);
}

// A packet saved on a disk with no space left is not replaced by an empty or cut one: the save
// fails with the system's reason and the 584 bytes already there stay.
void TestDataPacket::fullDiskKeepsTheOldPacket()
{
    // The test needs a disk it can fill; where that cannot be arranged, skipReason() says why and
    // the test is skipped.
    FullDisk disk;
    if (!disk.skipReason().isEmpty())
        QSKIP(qPrintable(disk.skipReason()));
    ClientDataSet ds;
    makeAllTypes(ds);
    const QString path = disk.filePath(QStringLiteral("QUADRO8_012_2016.XML"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    const QByteArray before = QByteArray(584, 'p');
    old.write(before);
    // Closing flushes the old bytes to disk before fill() takes the remaining space; buffered
    // bytes could be lost later.
    old.close();
    QVERIFY(disk.fill());
    try {
        DataPacket::writeFile(ds, path);
        QFAIL("a packet was reported saved on a full disk");
    } catch (const DataSetError& e) {
        QVERIFY2(e.text().contains(QLatin1String("No space left on device")), qPrintable(e.text()));
    }
    // Reads the file back from disk, since the error alone would not show whether the old content
    // survived.
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), before);
}

// No widgets are used, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TestDataPacket)
#include "tst_DataPacket.moc"
