/*
 * Checks the in-memory dataset from typed field values up to the change log, copies and listeners.
 * Most tests start from makeLines, which loads four records and merges them so that they count as
 * unchanged, and then use codes to read the visible order as a list of CODIGO values. Field
 * references stay bound to their dataset and read whichever record is current, so the position of
 * the cursor matters at every check. Each test function builds its own dataset, so none depends on
 * another having run.
 */
#include "platform/ClientDataSet.h"
#include "platform/DataSetError.h"

#include <QTest>

namespace {

// A small line set: CODIGO, DESCRICAO, FILTRO, VALOR (exact), DATA.
void makeLines(ClientDataSet& ds)
{
    // The arguments after the type are size, required and precision; for VALOR the size is the
    // scale, giving 18 digits with 2 of them after the decimal point.
    ds.addField("CODIGO", FieldType::Int32, 0, true);
    ds.addField("DESCRICAO", FieldType::String, 40);
    ds.addField("FILTRO", FieldType::String, 4);
    ds.addField("VALOR", FieldType::Bcd, 2, false, 18);
    ds.addField("DATA", FieldType::Date);
    // Fields are declared first; records can be appended only once the dataset has been created
    // from them.
    ds.createDataSet();
    // The codes are deliberately out of order (3, 1, 2, 4), so natural order and index order give
    // different results.
    const struct
    {
        int codigo;
        const char* descricao;
        const char* filtro;
        const char* valor;
    } rows[] = {{3, "Receita Tributária", "SQL", "10.50"},
                {1, "Receitas Correntes", "SOMA", "100"},
                {2, "Impostos", "SQL", "7.25"},
                {4, "d'água", "SQL", nullptr}};
    for (const auto& r : rows) {
        ds.append();
        ds.field("CODIGO").setInteger(r.codigo);
        ds.field("DESCRICAO").setString(QString::fromUtf8(r.descricao));
        ds.field("FILTRO").setString(r.filtro);
        // A null pointer skips the assignment and leaves VALOR null, which the locate and index
        // tests rely on for record 4.
        if (r.valor)
            ds.field("VALOR").setString(r.valor);
        ds.post();
    }
    // Turns the four inserts into the baseline; without it changeCount would start at 4 and every
    // record would show as inserted.
    ds.mergeChangeLog();
}

// Walks the visible records in their current order, so filter and index both show in the result.
// It moves the cursor and leaves it at eof, so callers must reposition before reading a particular
// record.
QList<qint64> codes(ClientDataSet& ds)
{
    QList<qint64> out;
    const DataField& codigo = ds.field("codigo");
    for (ds.first(); !ds.eof(); ds.next())
        out << codigo.asInteger();
    return out;
}

} // namespace

class TestClientDataSet : public QObject
{
    Q_OBJECT

private slots:
    void typedValuesAndText_data();
    void typedValuesAndText();
    void badValuesAreRefusedAndLeaveTheBuffer();
    void requiredFieldRefusesPost();
    void navigationAndBookmarks();
    void locate();
    void indexOrderNullsAndTies();
    void filterIsAPredicate();
    void postedRecordLeavingTheFilter();
    void changeLog();
    void cancelUpdatesAndMerge();
    void navigationPostsAnEdit();
    void calculatedFields();
    void copyIsIndependent();
    void listenersHearWhatControlsNeed();
};

// Each row gives a field type and size, the value assigned, the text expected back and the value
// expected in storage. An invalid stored QVariant means the field must end up null.
void TestClientDataSet::typedValuesAndText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("stored");

    QTest::newRow("float comma") << int(FieldType::Float) << 0 << QVariant(1234.5) << "1234,5" << QVariant(1234.5);
    // The sum is 0.30000000000000004 as a double; the text shows 15 significant digits, hence 0,3,
    // while the stored value keeps every bit.
    QTest::newRow("float 15 digits") << int(FieldType::Float) << 0 << QVariant(0.1 + 0.2) << "0,3"
                                     << QVariant(0.1 + 0.2);
    QTest::newRow("float tiny") << int(FieldType::Currency) << 0 << QVariant(0.0000015) << "1,5E-6"
                                << QVariant(0.0000015);
    QTest::newRow("float from text") << int(FieldType::Float) << 0 << QVariant("1234,56") << "1234,56"
                                     << QVariant(1234.56);
    // Sixteen digits before the point and two after use up all 18 digits, more than a double can
    // hold, so the value must travel as text and Decimal.
    QTest::newRow("bcd exact") << int(FieldType::Bcd) << 2 << QVariant("9999999999999999.99") << "9999999999999999,99"
                               << QVariant::fromValue(Decimal(999999999999999999LL, 2));
    // The double 2.675 is slightly below its decimal form, so rounding the binary value would give
    // 2,67; the expected 2,68 comes from rounding the decimal digits.
    QTest::newRow("bcd rounds half away")
        << int(FieldType::Bcd) << 2 << QVariant(2.675) << "2,68" << QVariant::fromValue(Decimal(268, 2));
    // Decimal(1050, 2) is 1050 hundredths: storage keeps the scale of 2 while the text drops the
    // last zero.
    QTest::newRow("bcd trailing zeros") << int(FieldType::Bcd) << 2 << QVariant("10,50") << "10,5"
                                        << QVariant::fromValue(Decimal(1050, 2));
    QTest::newRow("integer from text") << int(FieldType::Int32) << 0 << QVariant(" 42 ") << "42"
                                       << QVariant(qint64(42));
    // A half goes away from zero; rounding to the even neighbour would give 2 here.
    QTest::newRow("integer from float rounds")
        << int(FieldType::Int16) << 0 << QVariant(2.5) << "3" << QVariant(qint64(3));
    QTest::newRow("empty text clears a number") << int(FieldType::Int32) << 0 << QVariant("") << "" << QVariant();
    QTest::newRow("string cut to size") << int(FieldType::String) << 4 << QVariant("Município") << "Muni"
                                        << QVariant("Muni");
    QTest::newRow("string keeps blanks") << int(FieldType::String) << 10 << QVariant(" a ") << " a " << QVariant(" a ");
    QTest::newRow("string from decimal") << int(FieldType::String) << 0 << QVariant::fromValue(Decimal(-5, 1)) << "-0,5"
                                         << QVariant("-0,5");
    QTest::newRow("date") << int(FieldType::Date) << 0 << QVariant("31/01/2020") << "31/01/2020"
                          << QVariant(QDate(2020, 1, 31));
    QTest::newRow("time") << int(FieldType::Time) << 0 << QVariant(QTime(13, 5, 9)) << "13:05:09"
                          << QVariant(QTime(13, 5, 9));
    // A bare date becomes midnight, and at midnight the text leaves the time out.
    QTest::newRow("timestamp at midnight shows its date")
        << int(FieldType::DateTime) << 0 << QVariant(QDate(2020, 2, 29)) << "29/02/2020"
        << QVariant(QDateTime(QDate(2020, 2, 29), QTime(0, 0), Qt::UTC));
    // 04/11/2018 00:30 does not exist in São Paulo's local time; timestamps carry no zone.
    QTest::newRow("timestamp in a DST gap")
        << int(FieldType::SqlTimeStamp) << 0 << QVariant("04/11/2018 00:30:00") << "04/11/2018 00:30:00"
        << QVariant(QDateTime(QDate(2018, 11, 4), QTime(0, 30), Qt::UTC));
    // The letter S is accepted as true but is not echoed: the text comes back as True.
    QTest::newRow("boolean") << int(FieldType::Boolean) << 0 << QVariant("S") << "True" << QVariant(true);
    QTest::newRow("memo") << int(FieldType::Memo) << 0 << QVariant("linha 1\r\nlinha 2") << "linha 1\r\nlinha 2"
                          << QVariant("linha 1\r\nlinha 2");
}

// One field is enough for all types; the precision of 18 is passed every time and matters for the
// Bcd rows. The value is read after the post, so it has passed through the stored record and not
// just the edit buffer.
void TestClientDataSet::typedValuesAndText()
{
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(QVariant, input);
    QFETCH(QString, text);
    QFETCH(QVariant, stored);

    ClientDataSet ds;
    DataField& f = ds.addField("F", FieldType(type), size, false, 18);
    ds.createDataSet();
    ds.append();
    f.setValue(input);
    ds.post();
    QCOMPARE(f.asString(), text);
    QCOMPARE(f.isNull(), !stored.isValid());
    // For a null result the isNull check above already says everything, so there is no value to
    // compare.
    if (stored.isValid())
        QCOMPARE(f.value(), stored);
}

// The field references are taken before createDataSet and must still work after it. Each refused
// assignment has to throw without touching what the buffer already held.
void TestClientDataSet::badValuesAreRefusedAndLeaveTheBuffer()
{
    ClientDataSet ds;
    DataField& n = ds.addField("N", FieldType::Int16);
    DataField& d = ds.addField("D", FieldType::Date);
    DataField& v = ds.addField("V", FieldType::Bcd, 2, false, 18);
    ds.createDataSet();
    ds.append();
    n.setInteger(7);
    QVERIFY_THROWS_EXCEPTION(DataSetError, v.setString("99999999999999999")); // beyond 18 digits at scale 2
    QVERIFY_THROWS_EXCEPTION(DataSetError, n.setString("7a"));
    QVERIFY_THROWS_EXCEPTION(DataSetError, n.setInteger(40000)); // beyond a 16-bit integer
    QVERIFY_THROWS_EXCEPTION(DataSetError, d.setString("31/02/2020"));
    // Both later refusals on N, the malformed text and the out-of-range number, leave the 7 in
    // place.
    QCOMPARE(n.asInteger(), 7);
    QVERIFY(d.isNull());
    ds.post();
    QVERIFY_THROWS_EXCEPTION(DataSetError, n.setInteger(1)); // browsing: not writable
    QVERIFY_THROWS_EXCEPTION(DataSetError, ds.field("NOPE"));
    QCOMPARE(ds.field("n").fieldName(), QString("N")); // names match in any letter case
}

void TestClientDataSet::requiredFieldRefusesPost()
{
    ClientDataSet ds;
    ds.addField("ID", FieldType::Int32, 0, true);
    ds.addField("NOME", FieldType::String, 10);
    ds.createDataSet();
    ds.append();
    ds.field("NOME").setString("x");
    // Uses try and catch rather than the exception macro because the message text is checked too.
    try {
        ds.post();
        QFAIL("post without a required value");
    } catch (const DataSetError& e) {
        QCOMPARE(e.text(), QString("Campo 'ID' deve ter um valor"));
    }
    // A refused post keeps the record in Insert with NOME still filled in, so setting ID is enough
    // to post it.
    QCOMPARE(ds.state(), ClientDataSet::State::Insert);
    ds.field("ID").setInteger(1);
    ds.post();
    // The failed attempt leaves no trace: one record and one change, not two.
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(ds.changeCount(), 1);
}

void TestClientDataSet::navigationAndBookmarks()
{
    ClientDataSet ds;
    makeLines(ds);
    QCOMPARE(codes(ds), (QList<qint64>{3, 1, 2, 4}));
    // Holds because codes has just run off the end of the set.
    QVERIFY(ds.eof());
    ds.last();
    // After last() eof is true while record 4 is current, yet a walk with next() reports eof only
    // after stepping past that record; otherwise codes would lose its final entry.
    QVERIFY(ds.eof());
    QCOMPARE(ds.recNo(), 4);
    // Record numbers start at 1, so 2 is the second record in natural order, the one with CODIGO
    // 1.
    ds.setRecNo(2);
    const ClientDataSet::Bookmark mark = ds.bookmark();
    ds.first();
    QVERIFY(ds.bof());
    QVERIFY(ds.gotoBookmark(mark));
    QCOMPARE(ds.field("CODIGO").asInteger(), 1);
    ds.deleteRecord();
    QCOMPARE(ds.field("CODIGO").asInteger(), 2); // the next record becomes current
    // A bookmark to a deleted record answers false and leaves the cursor where it was, as the next
    // check confirms.
    QVERIFY(!ds.gotoBookmark(mark));
    QCOMPARE(ds.field("CODIGO").asInteger(), 2);

    ClientDataSet empty;
    empty.addField("A", FieldType::Int32);
    empty.createDataSet();
    // With no records both ends are true at once, fields read as null, and deleting is an error
    // rather than a no-op.
    QVERIFY(empty.eof() && empty.bof() && empty.isEmpty());
    QVERIFY(empty.field("A").isNull());
    QVERIFY_THROWS_EXCEPTION(DataSetError, empty.deleteRecord());
}

void TestClientDataSet::locate()
{
    ClientDataSet ds;
    makeLines(ds);
    // Field names are separated by semicolons and the values follow in the same order; all of them
    // must match in one record.
    QVERIFY(ds.locate("FILTRO;CODIGO", {"SQL", "2"})); // a number given as text
    QCOMPARE(ds.field("DESCRICAO").asString(), QString("Impostos"));
    // The SOMA record has CODIGO 1, so each value exists on its own but no record has both.
    QVERIFY(!ds.locate("FILTRO;CODIGO", {"SOMA", 2}));
    QCOMPARE(ds.field("CODIGO").asInteger(), 2); // cursor unchanged
    QVERIFY(!ds.locate("CODIGO", "dois"));       // not a number: no match, no error
    QVERIFY(!ds.locate("DESCRICAO", "impostos"));
    QVERIFY(ds.locate("DESCRICAO", "impostos", ClientDataSet::CaseInsensitive));
    // The key has to match the beginning of the text: Receitas C fits record 1 but not Receita
    // Tributária, which comes earlier in the set.
    QVERIFY(ds.locate("DESCRICAO", "Receitas C", ClientDataSet::PartialKey));
    QCOMPARE(ds.field("CODIGO").asInteger(), 1);
    QVERIFY(ds.locate("VALOR", QVariant())); // null matches null
    QCOMPARE(ds.field("CODIGO").asInteger(), 4);
    // A double is compared by value with the stored decimal, so 7.25 finds Decimal(725, 2).
    QVERIFY(ds.locate("VALOR", 7.25));
    QCOMPARE(ds.field("CODIGO").asInteger(), 2);
}

void TestClientDataSet::indexOrderNullsAndTies()
{
    ClientDataSet ds;
    makeLines(ds);
    ds.setIndexFieldNames("VALOR");
    QCOMPARE(codes(ds), (QList<qint64>{4, 2, 3, 1})); // null first, then 7.25 < 10.50 < 100
    // SOMA sorts before SQL, so record 1 leads and the three SQL records follow as they were
    // loaded: 3, 2, 4.
    ds.setIndexFieldNames("FILTRO");
    QCOMPARE(codes(ds), (QList<qint64>{1, 3, 2, 4})); // ties keep the natural order
    // An appended record goes to its place in the order once posted.
    ds.append();
    ds.field("CODIGO").setInteger(0);
    ds.field("FILTRO").setString("A");
    ds.post();
    // The cursor follows the posted record to its sorted place; A sorts before SOMA, which makes
    // it the first.
    QCOMPARE(ds.recNo(), 1);
    // An empty list returns to natural order, where the new record stays last, as it was appended.
    ds.setIndexFieldNames("");
    QCOMPARE(codes(ds), (QList<qint64>{3, 1, 2, 4, 0}));
    // One unknown name is enough to refuse the list, even when the first name is valid.
    QVERIFY_THROWS_EXCEPTION(DataSetError, ds.setIndexFieldNames("CODIGO;NADA"));
}

void TestClientDataSet::filterIsAPredicate()
{
    ClientDataSet ds;
    makeLines(ds);
    const DataField& filtro = ds.field("FILTRO");
    const DataField& descricao = ds.field("DESCRICAO");
    // The predicate reads the field through a captured reference, so filtro must give the value of
    // the record being tested, and whatever is captured must live as long as the filter is in use.
    ds.setFilter([&](const ClientDataSet&) { return filtro.asString() == "SQL"; });
    QCOMPARE(ds.recordCount(), 4); // not filtered yet
    ds.setFiltered(true);
    QCOMPARE(codes(ds), (QList<qint64>{3, 2, 4}));
    // Filter and index combine: the same three records remain, now sorted by code.
    ds.setIndexFieldNames("CODIGO");
    QCOMPARE(codes(ds), (QList<qint64>{2, 3, 4}));
    // Text with quotes is data, never an expression.
    const QString typed = QString::fromUtf8("d'água");
    // Filtering is still on, so the new predicate applies without another call to setFiltered.
    ds.setFilter([&](const ClientDataSet&) { return descricao.asString() == typed; });
    QCOMPARE(codes(ds), (QList<qint64>{4}));
    ds.setFiltered(false);
    QCOMPARE(ds.recordCount(), 4);
}

void TestClientDataSet::postedRecordLeavingTheFilter()
{
    ClientDataSet ds;
    makeLines(ds);
    const DataField& filtro = ds.field("FILTRO");
    ds.setFilter([&](const ClientDataSet&) { return filtro.asString() == "SQL"; });
    ds.setFiltered(true);
    // The first visible record is CODIGO 3; changing its FILTRO makes it fail the filter as soon
    // as it is posted.
    ds.first();
    ds.edit();
    ds.field("FILTRO").setString("MES");
    ds.post();
    QCOMPARE(ds.recordCount(), 2);
    QCOMPARE(ds.field("CODIGO").asInteger(), 2); // on the next visible record
    ds.setFiltered(false);
    // The record was only hidden by the filter, not removed, and it kept the posted value.
    QVERIFY(ds.locate("CODIGO", 3));
    QCOMPARE(ds.field("FILTRO").asString(), QString("MES"));
}

void TestClientDataSet::changeLog()
{
    ClientDataSet ds;
    makeLines(ds);
    QCOMPARE(ds.changeCount(), 0);
    const DataField& valor = ds.field("VALOR");

    QVERIFY(ds.locate("CODIGO", 3));
    ds.edit();
    ds.field("VALOR").setString("11");
    ds.post();
    QCOMPARE(ds.updateStatus(), ClientDataSet::UpdateStatus::Modified);
    // The old value is the merged baseline, 10.50, not the 11 just posted.
    QCOMPARE(ds.oldValue(valor), QVariant::fromValue(Decimal(1050, 2)));
    // Putting the value back is no change at all.
    ds.edit();
    // The text differs from the original 10.50, but the comparison is by value, so the record
    // counts as unmodified again.
    ds.field("VALOR").setString("10.5");
    ds.post();
    QCOMPARE(ds.updateStatus(), ClientDataSet::UpdateStatus::Unmodified);
    QCOMPARE(ds.changeCount(), 0);

    ds.append();
    ds.field("CODIGO").setInteger(9);
    ds.post();
    QCOMPARE(ds.updateStatus(), ClientDataSet::UpdateStatus::Inserted);
    // An inserted record has no baseline, so its old value is invalid.
    QVERIFY(!ds.oldValue(valor).isValid());
    QVERIFY(ds.locate("CODIGO", 1));
    ds.deleteRecord();
    // One insert and one delete are pending.
    QCOMPARE(ds.changeCount(), 2);
    // Deleting an inserted record leaves nothing to apply.
    QVERIFY(ds.locate("CODIGO", 9));
    ds.deleteRecord();
    // Insert and delete of record 9 cancel out, leaving only the deletion of record 1. The count
    // of 3 below is 4 + 1 - 1 - 1.
    QCOMPARE(ds.changeCount(), 1);
    QCOMPARE(ds.recordCount(), 3);
    // An append that was never written to is dropped by the next move.
    ds.append();
    // CODIGO is required and still empty here, yet the move does not throw, because an untouched
    // append is discarded instead of posted.
    ds.first();
    QCOMPARE(ds.recordCount(), 3);
    QCOMPARE(ds.changeCount(), 1);
}

void TestClientDataSet::cancelUpdatesAndMerge()
{
    ClientDataSet ds;
    makeLines(ds);
    QVERIFY(ds.locate("CODIGO", 2));
    ds.edit();
    ds.field("DESCRICAO").setString("Taxas");
    ds.post();
    ds.append();
    ds.field("CODIGO").setInteger(5);
    ds.post();
    QVERIFY(ds.locate("CODIGO", 4));
    ds.deleteRecord();
    // One change of each kind: record 2 modified, 5 inserted and 4 deleted.
    QCOMPARE(ds.changeCount(), 3);
    // Undoes all three at once; the deleted record returns to its old place in the order, not to
    // the end.
    ds.cancelUpdates();
    QCOMPARE(ds.changeCount(), 0);
    QCOMPARE(codes(ds), (QList<qint64>{3, 1, 2, 4}));
    QVERIFY(ds.locate("CODIGO", 2));
    QCOMPARE(ds.field("DESCRICAO").asString(), QString("Impostos"));

    ds.edit();
    ds.field("DESCRICAO").setString("Taxas");
    ds.post();
    ds.first();
    // The cursor is on the first record, so this deletes CODIGO 3.
    ds.deleteRecord();
    // Merging keeps the current data and forgets the history, the opposite of cancelUpdates: the
    // deletion and the new text stay, and record 2 reads as unmodified.
    ds.mergeChangeLog();
    QCOMPARE(ds.changeCount(), 0);
    QCOMPARE(codes(ds), (QList<qint64>{1, 2, 4}));
    QVERIFY(ds.locate("CODIGO", 2));
    QCOMPARE(ds.field("DESCRICAO").asString(), QString("Taxas"));
    QCOMPARE(ds.updateStatus(), ClientDataSet::UpdateStatus::Unmodified);
}

void TestClientDataSet::navigationPostsAnEdit()
{
    ClientDataSet ds;
    makeLines(ds);
    const DataField& valor = ds.field("VALOR");
    ds.first();
    ds.edit();
    ds.field("VALOR").setDecimal(Decimal(1, 0));
    // Moving away posts the pending edit implicitly, which is why the state is Browse afterwards.
    ds.next();
    QCOMPARE(ds.state(), ClientDataSet::State::Browse);
    ds.first();
    // Decimal(1, 0) was assigned and is stored at the field's scale, 100 hundredths, the same
    // amount of 1.
    QCOMPARE(valor.asDecimal(), Decimal(100, 2));
    QCOMPARE(ds.changeCount(), 1);
    // A required field left empty stops the move instead of losing the edit.
    ds.edit();
    ds.field("CODIGO").clear();
    // The implicit post fails on the empty CODIGO, so the move is abandoned and the record stays
    // in Edit until cancel restores the 3.
    QVERIFY_THROWS_EXCEPTION(DataSetError, ds.next());
    QCOMPARE(ds.state(), ClientDataSet::State::Edit);
    ds.cancel();
    QCOMPARE(ds.field("CODIGO").asInteger(), 3);
}

// The handler fills CODIGO_FILTRO from Codigo by taking out the dots, so 1.1.1.8.01.1 becomes
// 1118011. The result has to follow every posted change and be searchable like a stored field.
void TestClientDataSet::calculatedFields()
{
    ClientDataSet ds;
    DataField& codigo = ds.addField("Codigo", FieldType::String, 20);
    DataField& filtro = ds.addCalculatedField("CODIGO_FILTRO", FieldType::String, 16);
    ds.setCalcFieldsHandler([&](ClientDataSet&) { filtro.setString(codigo.asString().remove('.')); });
    ds.createDataSet();
    ds.append();
    codigo.setString("1.1.1.8.01.1");
    ds.post();
    QCOMPARE(filtro.asString(), QString("1118011"));
    ds.edit();
    codigo.setString("2.4");
    ds.post();
    QCOMPARE(filtro.asString(), QString("24"));
    QVERIFY(ds.locate("CODIGO_FILTRO", "24"));
    // Replaces the handler with one that writes an ordinary field, which has to make the next post
    // throw.
    ds.setCalcFieldsHandler([&](ClientDataSet&) { codigo.setString("x"); });
    ds.edit();
    codigo.setString("3");
    QVERIFY_THROWS_EXCEPTION(DataSetError, ds.post()); // a calculation may write only calculated fields
}

void TestClientDataSet::copyIsIndependent()
{
    ClientDataSet ds;
    makeLines(ds);
    QVERIFY(ds.locate("CODIGO", 2));
    ds.edit();
    ds.field("VALOR").setString("8");
    ds.post();
    ClientDataSet copy;
    copy.copyFrom(ds);
    // The copy brings the pending change along with the records, not only their current values.
    QCOMPARE(copy.changeCount(), 1);
    QCOMPARE(codes(copy), (QList<qint64>{3, 1, 2, 4}));
    QVERIFY(copy.locate("CODIGO", 2));
    copy.edit();
    copy.field("VALOR").setString("9");
    copy.post();
    QVERIFY(ds.locate("CODIGO", 2));
    // The copy's edit to 9 must not reach the source, which still has its own 8.
    QCOMPARE(ds.field("VALOR").asString(), QString("8"));
    // The old value in the copy is the merged baseline, 7.25, not the 8 that was current when it
    // was copied.
    QCOMPARE(copy.oldValue(copy.field("VALOR")), QVariant::fromValue(Decimal(725, 2)));
}

// Plays a data-aware edit: it holds a typed text and writes it when the record is stored.
class EditLink : public ClientDataSet::Listener
{
public:
    // Not owned. The test sets it before registering the listener, because stateChanged reads the
    // state through it, and dataSetDestroyed resets it to null.
    ClientDataSet* ds = nullptr;
    QString typed;
    bool refuse = false;
    QStringList events;

    // A null field means the data as a whole changed and is recorded as data; otherwise the event
    // carries the field's name.
    void dataSetChanged(const DataField* field) override { events << (field ? "field " + field->fieldName() : "data"); }
    void stateChanged() override { events << QString("state %1").arg(int(ds->state())); }
    // Logs the request first, so a refusal is recorded too. Throwing happens before typed is
    // cleared, so the pending text survives a refused post.
    void updateRecord() override
    {
        events << "update";
        if (refuse)
            throw DataSetError("data inválida");
        // The assignment notifies this listener again from inside the call, which is why field
        // DATA appears right after update in the log.
        if (!typed.isEmpty())
            ds->field("DATA").setString(typed);
        // Emptied so that a second request during the same move writes nothing.
        typed.clear();
    }
    void dataSetDestroyed() override { ds = nullptr; }
};

void TestClientDataSet::listenersHearWhatControlsNeed()
{
    // Declared outside the inner block so that it outlives the dataset and can receive the notice
    // of its destruction.
    EditLink link;
    {
        ClientDataSet ds;
        link.ds = &ds;
        makeLines(ds);
        // Registered after the records are loaded, so the log holds no events from makeLines.
        ds.addListener(&link);
        ds.first();
        QCOMPARE(link.events, QStringList{"data"});
        link.events.clear();

        // Typing puts the dataset in edit mode; moving on lets the edit write its text first.
        ds.edit();
        link.typed = "31/12/2020";
        ds.next();
        // State 2 is Edit and 1 is Browse. The text is written at the first update; the second
        // finds it empty, so field DATA appears once. The record is stored before the data events
        // that close the move.
        QCOMPARE(link.events, (QStringList{"state 2", "update", "field DATA", "update", "state 1", "data", "data"}));
        ds.prior();
        QCOMPARE(ds.field("DATA").asDate(), QDate(2020, 12, 31));

        // An edit that refuses its text stops the post and keeps the edit.
        ds.edit();
        ds.field("DESCRICAO").clear();
        link.refuse = true;
        QVERIFY_THROWS_EXCEPTION(DataSetError, ds.post());
        // The listener's exception leaves post through the caller, and the record is still being
        // edited, not half stored.
        QCOMPARE(ds.state(), ClientDataSet::State::Edit);
        link.refuse = false;
        ds.cancel();
        // Once removed, the listener must hear nothing, not even the move that follows.
        ds.removeListener(&link);
        link.events.clear();
        ds.first();
        QVERIFY(link.events.isEmpty());
        // Registered again so that the end of this block, which destroys ds, reaches
        // dataSetDestroyed.
        ds.addListener(&link);
    }
    QVERIFY(!link.ds); // told of the dataset's end
}

QTEST_GUILESS_MAIN(TestClientDataSet)
#include "tst_ClientDataSet.moc"
