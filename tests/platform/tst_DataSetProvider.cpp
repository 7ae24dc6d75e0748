/*
 * Takes a client dataset through its full cycle against a Firebird database: a query is opened,
 * rows are changed in memory, and applyUpdates sends them back. Most of the database tests start
 * from a Fixture, change rows through the dataset, then read the tables through TestDatabase, so
 * what was stored is checked apart from what the dataset reports. applyUpdates returns the number
 * of refused rows, while changeCount tells how many changes are still pending. KeyRule's command
 * line is static state shared by the tests and affects which columns become required or keys, so
 * it is reset after each one.
 */
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/DataSetError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/KeyRule.h"
#include "platform/SqlConnection.h"
#include "schema/CourtCodeTables.h"
#include "schema/DemoDatabase.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

// Firebird codes looked up in an update error's gdsCodes. That is a list, so the tests use
// contains instead of comparing the whole of it.
const long kUniqueViolation = 335544665;
const long kNotNull = 335544347;

// A family-style table: surrogate PK_ key filled by a trigger, entity column DB, a natural unique key.
void createTables(TestDatabase& t)
{
    t.exec("create generator G_LANC");
    // UQ_LANC makes CODIGO unique only together with DB, so a second (1, 'A') is refused. DOBRO is
    // computed by the server and cannot be written.
    t.exec("create table LANC (PK_LANC integer not null primary key, DB integer not null, CODIGO varchar(10) not null, "
           "NOME varchar(40), TIPO char(2), VALOR numeric(18,2), TAXA double precision, DATA date, MOMENTO timestamp, "
           "OBS blob sub_type text, DOBRO computed by (VALOR * 2), constraint UQ_LANC unique (DB, CODIGO))");
    // Fills the key only when it arrives null. This is what lets the tests insert rows without a
    // PK_LANC value.
    t.exec("create trigger LANC_BI for LANC before insert as begin "
           "if (new.PK_LANC is null) then new.PK_LANC = gen_id(G_LANC, 1); end");
    // PARAM has no trigger, so each insert must bring its own ID. A repeated ID is the simplest
    // way to get a refused row.
    t.exec("create table PARAM (ID integer not null primary key, NOME varchar(20), VALOR double precision)");
    t.exec("insert into LANC (DB, CODIGO, NOME, TIPO, VALOR, TAXA, DATA) values (1, 'A', 'Alfa', 'S', 10.25, 0.5, "
           "'2020-01-31')");
    // The amount has 18 digits and fills numeric(18,2). A double keeps about 15 to 17, so any
    // detour through floating point would show up as a changed value.
    t.exec("insert into LANC (DB, CODIGO, NOME, VALOR) values (1, 'B', null, 9999999999999999.99)");
}

// A database with the tables above and a dataset on it running `sql`.
struct Fixture
{
    // Members are built in this order and destroyed in reverse: the dataset goes first, then its
    // connection, then the database. Reordering them would break both the constructor and the
    // teardown.
    TestDatabase t;
    SqlConnection conn;
    ClientDataSet ds;
    // The comma expression creates the tables before conn receives the database. t is already
    // built here because it is declared first.
    explicit Fixture(const QString& sql) : conn((createTables(t), t.db()))
    {
        // The dataset is left closed, so each test can still set parameters, update mode or key
        // fields before open().
        ds.setConnection(&conn);
        ds.setCommandText(sql);
    }
};

// `where` is pasted into the SQL as it stands, without the word "where". An empty one counts the
// whole table.
int count(TestDatabase& t, const QString& where = {})
{
    return t.scalar("select count(*) from LANC" + (where.isEmpty() ? QString() : " where " + where)).toInt();
}

} // namespace

class TestDataSetProvider : public QObject
{
    Q_OBJECT

private slots:
    // Qt runs this after every test function and data row, even when a QCOMPARE has returned
    // early, so a lifted key rule cannot leak into the next test.
    void cleanup() { KeyRule::setCommandLine({"brux"}); }
    void initTestCase() { KeyRule::setCommandLine({"brux"}); }

    void keyRule_data();
    void keyRule();
    void openBuildsFieldsFromTheDatabase();
    void liftedRuleMakesPkColumnsRequired();
    void applyWritesBoundStatements();
    void updateModes_data();
    void updateModes();
    void refusedRowIsCountedWithItsCode();
    void rollbackKeepsChangesPending();
    void maxErrorsUndoesTheApply();
    void executeRunsACommand();
    void connectionOpensOnDemand();
    void demoDatabase();
};

void TestDataSetProvider::keyRule_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("exempt");

    // The program name plus one parameter: the rule looks for "dadize" after these two, so this
    // list leaves the exemption in force.
    const QStringList plain{"brux.exe", "x"};
    QTest::newRow("PK_ upper") << plain << "PK_CODIGO" << true;
    // The PK_ prefix is matched with its case, while the DB rows below show that name being
    // trimmed and compared without case.
    QTest::newRow("pk_ lower is not covered") << plain << "pk_codigo" << false;
    QTest::newRow("Pk_ mixed is not covered") << plain << "Pk_CODIGO" << false;
    QTest::newRow("DB") << plain << "DB" << true;
    QTest::newRow("db with blanks") << plain << " db " << true;
    QTest::newRow("DBX") << plain << "DBX" << false;
    QTest::newRow("other") << plain << "CODIGO" << false;
    // "dadize" as the second parameter ends the exemption for PK_ columns and DB alike. A
    // following "ignorapk" brings it back, while another word there, such as "outro", does not.
    QTest::newRow("dadize lifts") << QStringList{"brux.exe", "x", "dadize"} << "PK_CODIGO" << false;
    QTest::newRow("dadize lifts DB") << QStringList{"brux.exe", "x", "dadize", "outro"} << "DB" << false;
    QTest::newRow("dadize ignorapk keeps") << QStringList{"brux.exe", "x", "dadize", "ignorapk"} << "PK_CODIGO" << true;
    QTest::newRow("Dadize is not dadize") << QStringList{"brux.exe", "x", "Dadize"} << "PK_CODIGO" << true;
    // Position counts: the same word one place earlier changes nothing.
    QTest::newRow("dadize as first parameter") << QStringList{"brux.exe", "dadize"} << "PK_CODIGO" << true;
}

void TestDataSetProvider::keyRule()
{
    QFETCH(QStringList, args);
    QFETCH(QString, column);
    QFETCH(bool, exempt);
    KeyRule::setCommandLine(args);
    QCOMPARE(KeyRule::exempts(column), exempt);
}

void TestDataSetProvider::openBuildsFieldsFromTheDatabase()
{
    // ':NAO' sits inside a string literal and must not be taken for a parameter. If it were, the
    // later open() would fail for want of its value, since only DB is set.
    Fixture fx("select L.*, 'x' as EXPR from LANC L where DB = :DB and CODIGO <> ':NAO' order by CODIGO");
    SqlConnection& conn = fx.conn;
    ClientDataSet& ds = fx.ds;
    QVERIFY_THROWS_EXCEPTION(DataSetError, ds.open()); // no value for DB
    // The name is given in lower case and still has to match :DB.
    ds.setParam("db", 1);
    ds.open();
    QCOMPARE(ds.recordCount(), 2);
    QCOMPARE(ds.field("CODIGO").dataType(), FieldType::String);
    QCOMPARE(ds.field("CODIGO").size(), 10);
    QCOMPARE(ds.field("TIPO").dataType(), FieldType::FixedChar);
    QCOMPARE(ds.field("VALOR").dataType(), FieldType::Bcd);
    // For a Bcd field the size is the number of decimals, 2 for numeric(18,2), whereas for a
    // string it is the length.
    QCOMPARE(ds.field("VALOR").size(), 2);
    QCOMPARE(ds.field("TAXA").dataType(), FieldType::Float);
    QCOMPARE(ds.field("MOMENTO").dataType(), FieldType::SqlTimeStamp);
    QCOMPARE(ds.field("OBS").dataType(), FieldType::Memo);
    QVERIFY(ds.field("CODIGO").isRequired());
    QVERIFY(!ds.field("NOME").isRequired());
    // The key rule: PK_LANC and DB are NOT NULL and keys in the database, but neither here.
    QVERIFY(!ds.field("PK_LANC").isRequired());
    QVERIFY(!ds.field("DB").isRequired());
    QVERIFY(!ds.field("PK_LANC").isKey());
    QVERIFY(ds.field("CODIGO").isKey()); // the unique key without its DB column
    QVERIFY(!ds.field("DB").isKey());
    // Neither column can be written back: DOBRO is computed by the table and EXPR exists only in
    // the query.
    QVERIFY(ds.field("DOBRO").isReadOnly());
    QVERIFY(ds.field("EXPR").isReadOnly());

    ds.first();
    QCOMPARE(ds.field("NOME").asString(), QString("Alfa"));
    QCOMPARE(ds.field("TIPO").asString(), QString("S"));
    // Decimal takes the unscaled number and its scale, so 1025 with scale 2 is 10.25.
    QCOMPARE(ds.field("VALOR").asDecimal(), Decimal(1025, 2));
    QCOMPARE(ds.field("DATA").asDate(), QDate(2020, 1, 31));
    ds.next();
    // Text uses a decimal comma, and all 18 digits must survive the trip.
    QCOMPARE(ds.field("VALOR").asString(), QString("9999999999999999,99"));
    QVERIFY(ds.field("NOME").isNull());

    // A bad statement reports the database's error and leaves the dataset closed.
    ClientDataSet bad;
    bad.setConnection(&conn);
    bad.setCommandText("select NADA from LANC");
    // A plain try block is used because the exception's codes are inspected too. QFAIL returns
    // from the function, so reaching the catch is the only way on.
    try {
        bad.open();
        QFAIL("opened a bad statement");
    } catch (const DataSetError& e) {
        QVERIFY(!e.gdsCodes().isEmpty());
    }
    QVERIFY(!bad.isActive());
}

void TestDataSetProvider::liftedRuleMakesPkColumnsRequired()
{
    // The false condition returns no rows but still describes the columns, which is all the field
    // checks need.
    Fixture fx("select * from LANC where 1 = 0");
    TestDatabase& t = fx.t;
    ClientDataSet& ds = fx.ds;

    KeyRule::setCommandLine({"brux.exe", "x", "dadize"});
    ds.open();
    QVERIFY(ds.field("PK_LANC").isRequired());
    QVERIFY(ds.field("PK_LANC").isKey());
    ds.append();
    ds.field("DB").setInteger(1);
    ds.field("CODIGO").setString("C");
    // PK_LANC is still null and now required, so post() refuses the row in memory before the
    // trigger could fill it. cancel() then drops the unfinished row.
    QVERIFY_THROWS_EXCEPTION(DataSetError, ds.post());
    ds.cancel();
    ds.close();

    // Set while the dataset is closed, so that the next open() builds its fields under the
    // restored exemption. The same row can then be posted without a key.
    KeyRule::setCommandLine({"brux.exe", "x", "dadize", "ignorapk"});
    ds.open();
    ds.append();
    ds.field("DB").setInteger(1);
    ds.field("CODIGO").setString("C");
    ds.post();
    // With -1 there is no limit on errors: the good rows are kept however many others are refused.
    // The result is the number refused.
    QCOMPARE(ds.applyUpdates(-1), 0);
    QCOMPARE(count(t, "CODIGO = 'C' and PK_LANC is not null"), 1); // the trigger filled the key
}

void TestDataSetProvider::applyWritesBoundStatements()
{
    Fixture fx("select * from LANC order by CODIGO");
    TestDatabase& t = fx.t;
    ClientDataSet& ds = fx.ds;
    ds.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
    ds.setUpdateTableName("lanc"); // the catalogue's LANC
    ds.setKeyFields("PK_LANC");
    ds.open();

    // The quote would end an SQL literal and the rest would run as a statement. Bound as a value,
    // it must come back character for character, and the row count below shows that nothing else
    // was deleted.
    const QString typed = QString::fromUtf8("d'água'); delete from LANC; --");
    ds.append();
    ds.field("DB").setInteger(1);
    ds.field("CODIGO").setString("Z");
    ds.field("NOME").setString(typed);
    // Typed with a decimal comma, this must be stored as Decimal(-1, 2), a value whose sign is
    // lost if it is taken from the integer part alone.
    ds.field("VALOR").setString("-0,01");
    ds.field("OBS").setString(QString::fromUtf8("Transferência – SUS\r\n"));
    ds.post();
    QVERIFY(ds.locate("CODIGO", "A"));
    ds.edit();
    ds.field("NOME").setString(QString::fromUtf8("Município de São João"));
    ds.post();
    QVERIFY(ds.locate("CODIGO", "B"));
    ds.deleteRecord();
    QCOMPARE(ds.changeCount(), 3);
    QCOMPARE(ds.applyUpdates(-1), 0);
    QCOMPARE(ds.changeCount(), 0);

    // Two rows at the start, plus Z, minus B.
    QCOMPARE(count(t), 2);
    QCOMPARE(t.scalar("select NOME from LANC where CODIGO = 'Z'").toString(), typed);
    QCOMPARE(t.scalar("select VALOR from LANC where CODIGO = 'Z'").value<Decimal>(), Decimal(-1, 2));
    QCOMPARE(t.scalar("select OBS from LANC where CODIGO = 'Z'").toString(),
             QString::fromUtf8("Transferência – SUS\r\n"));
    QCOMPARE(t.scalar("select NOME from LANC where CODIGO = 'A'").toString(),
             QString::fromUtf8("Município de São João"));
    // Applying again sends nothing.
    QCOMPARE(ds.applyUpdates(-1), 0);
    QCOMPARE(count(t), 2);

    // A change to a computed column alone has nothing to send and does not stay pending.
    QVERIFY(ds.locate("CODIGO", "A"));
    ds.edit();
    // The dataset accepts the value although the field is read-only, and counts the post as a
    // change. Only applyUpdates finds that no column can be sent.
    ds.field("DOBRO").setString("1");
    ds.post();
    QCOMPARE(ds.changeCount(), 1);
    QCOMPARE(ds.applyUpdates(-1), 0);
    QCOMPARE(ds.changeCount(), 0);
}

// Each row pairs an update mode with one change of ours and one made by another user. A save also
// checks the old value of the column it writes, even in key-only mode, and a delete checks the
// other columns in all three modes.
void TestDataSetProvider::updateModes_data()
{
    // The mode travels as an int and is cast back to the enum in updateModes.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("column"); // the column we change, or empty to delete the row
    QTest::addColumn<QString>("concurrent");
    QTest::addColumn<bool>("refused");

    // Another user changes the row between our read and our save.
    const int keyOnly = int(ClientDataSet::UpdateMode::WhereKeyOnly);
    const int all = int(ClientDataSet::UpdateMode::WhereAll);
    const int changed = int(ClientDataSet::UpdateMode::WhereChanged);
    QTest::newRow("key only ignores other columns") << keyOnly << "NOME"
                                                    << "VALOR = 1" << false;
    QTest::newRow("key only sees the same column") << keyOnly << "NOME"
                                                   << "NOME = 'Outro'" << true;
    QTest::newRow("key only sees a float it writes") << keyOnly << "TAXA"
                                                     << "TAXA = 0.75" << true;
    QTest::newRow("key only sees a blob it writes") << keyOnly << "OBS"
                                                    << "OBS = 'novo'" << true;
    QTest::newRow("key only delete sees any column") << keyOnly << ""
                                                     << "TAXA = 0.75" << true;
    QTest::newRow("all sees another column") << all << "NOME"
                                             << "VALOR = 1" << true;
    // TIPO was null when read. In SQL a plain "= null" is not true for any row, so the check must
    // treat null as a value of its own to tell the two cases apart.
    QTest::newRow("all sees a null filled") << all << "NOME"
                                            << "TIPO = 'X'" << true;
    QTest::newRow("all sees a float") << all << "NOME"
                                      << "TAXA = 0.75" << true;
    QTest::newRow("all sees a blob") << all << "NOME"
                                     << "OBS = 'novo'" << true;
    // The other user rewrites the row with the same values. A refusal here would be a false
    // conflict, caused by the float or the blob not comparing equal to itself.
    QTest::newRow("all passes a float and a blob unchanged") << all << "NOME"
                                                             << "NOME = NOME" << false;
    QTest::newRow("all delete sees a blob") << all << ""
                                            << "OBS = 'novo'" << true;
    QTest::newRow("changed ignores other columns") << changed << "NOME"
                                                   << "VALOR = 1" << false;
    QTest::newRow("changed sees the same column") << changed << "NOME"
                                                  << "NOME = 'Outro'" << true;
    QTest::newRow("changed sees a float it writes") << changed << "TAXA"
                                                    << "TAXA = 0.75" << true;
    QTest::newRow("changed sees a blob it writes") << changed << "OBS"
                                                   << "OBS = null" << true;
    QTest::newRow("changed delete sees any column") << changed << ""
                                                    << "OBS = 'novo'" << true;
}

void TestDataSetProvider::updateModes()
{
    QFETCH(int, mode);
    QFETCH(QString, column);
    QFETCH(QString, concurrent);
    QFETCH(bool, refused);
    Fixture fx("select * from LANC where CODIGO = :C");
    TestDatabase& t = fx.t;
    ClientDataSet& ds = fx.ds;
    // NOME and TIPO are NULL in this row; TAXA and OBS hold values that must compare exactly.
    t.exec("update LANC set TAXA = 0.1, OBS = 'texto " + QString(300, 'x') + "' where CODIGO = 'B'");
    // The order below is the point of the test: read the row, let the other user change it, and
    // only then edit and apply.
    ds.setParam("C", "B");
    ds.setUpdateMode(ClientDataSet::UpdateMode(mode));
    ds.open();
    t.exec("update LANC set " + concurrent + " where CODIGO = 'B'");
    // Read after the other user's update, so a refused save is expected to leave that user's
    // value, not the one we first loaded.
    const QString before =
        column.isEmpty() ? QString() : t.scalar("select " + column + " from LANC where CODIGO = 'B'").toString();
    if (column.isEmpty()) {
        ds.deleteRecord();
    } else {
        ds.edit();
        // 0.3 differs from both the 0.1 that was read and the concurrent 0.75, so the final check
        // can tell whose value was stored.
        if (column == "TAXA")
            ds.field(column).setFloat(0.3);
        else
            ds.field(column).setString("Beta");
        ds.post();
    }
    const int errors = ds.applyUpdates(-1);
    QCOMPARE(errors, refused ? 1 : 0);
    QCOMPARE(ds.changeCount(), refused ? 1 : 0);
    // The row may vanish only after an accepted delete. The three delete cases are all refused, so
    // the expected count is 1 for each data row.
    QCOMPARE(count(t, "CODIGO = 'B'"), column.isEmpty() && !refused ? 0 : 1);
    if (!column.isEmpty())
        QCOMPARE(t.scalar("select " + column + " from LANC where CODIGO = 'B'").toString(),
                 refused ? before : QString(column == "TAXA" ? "0.3" : "Beta"));
    if (refused)
        QCOMPARE(ds.updateErrors().at(0).message, QString("Registro não encontrado ou alterado por outro usuário"));
}

void TestDataSetProvider::refusedRowIsCountedWithItsCode()
{
    // PK_LANC is not selected, so the inserts leave it out and the trigger supplies it.
    Fixture fx("select DB, CODIGO, NOME from LANC");
    TestDatabase& t = fx.t;
    ClientDataSet& ds = fx.ds;
    ds.open();
    for (const char* codigo : {"A", "N1", "N2"}) { // "A" already exists for DB 1
        ds.append();
        ds.field("DB").setInteger(1);
        ds.field("CODIGO").setString(codigo);
        ds.post();
    }
    ds.append();
    ds.field("CODIGO").setString("N3"); // DB is NOT NULL in the table; the key rule let it post
    ds.post();
    // Four inserts, two refused: 'A' repeats the unique pair (1, 'A') and N3 has no DB. The errors
    // are listed in the order the rows were added.
    QCOMPARE(ds.applyUpdates(-1), 2);
    QCOMPARE(ds.updateErrors().size(), 2);
    QVERIFY(ds.updateErrors().at(0).gdsCodes.contains(kUniqueViolation));
    QCOMPARE(ds.updateErrors().at(0).kind, ClientDataSet::UpdateStatus::Inserted);
    QVERIFY(ds.updateErrors().at(1).gdsCodes.contains(kNotNull));
    // The good rows are stored; the refused ones stay pending, each with its bookmark.
    QCOMPARE(count(t, "CODIGO in ('N1', 'N2')"), 2);
    QCOMPARE(ds.changeCount(), 2);
    // The bookmark leads from an error back to its row, which is how a caller can show or correct
    // the refused record.
    QVERIFY(ds.gotoBookmark(ds.updateErrors().at(1).bookmark));
    QCOMPARE(ds.field("CODIGO").asString(), QString("N3"));
    QCOMPARE(ds.updateStatus(), ClientDataSet::UpdateStatus::Inserted);
}

void TestDataSetProvider::rollbackKeepsChangesPending()
{
    Fixture fx("select * from PARAM");
    TestDatabase& t = fx.t;
    SqlConnection& conn = fx.conn;
    ClientDataSet& ds = fx.ds;
    ds.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
    ds.open();
    ds.append();
    ds.field("ID").setInteger(1);
    ds.field("NOME").setString("um");
    ds.post();

    // With a transaction already started by the caller, applyUpdates works inside it and leaves
    // the commit or rollback to the caller. The changes therefore count as pending until the
    // outcome is known.
    conn.startTransaction();
    QCOMPARE(ds.applyUpdates(-1), 0);
    QCOMPARE(ds.changeCount(), 1); // not saved until the transaction commits
    QCOMPARE(ds.updateStatus(), ClientDataSet::UpdateStatus::Inserted);
    conn.rollback();
    QCOMPARE(t.scalar("select count(*) from PARAM").toInt(), 0);
    QCOMPARE(ds.changeCount(), 1);

    // Applied again in a transaction; an edit made before the commit stays pending after it.
    conn.startTransaction();
    QCOMPARE(ds.applyUpdates(-1), 0);
    // The commit settles the row as it was applied, with NOME 'um', and this later edit becomes a
    // change on top of it. The status must move from Inserted to Modified, since a second insert
    // of ID 1 would break the primary key.
    ds.edit();
    ds.field("NOME").setString("dois");
    ds.post();
    conn.commit();
    QCOMPARE(t.scalar("select NOME from PARAM where ID = 1").toString(), QString("um"));
    QCOMPARE(ds.changeCount(), 1);
    QCOMPARE(ds.updateStatus(), ClientDataSet::UpdateStatus::Modified);
    QCOMPARE(ds.oldValue(ds.field("NOME")), QVariant("um"));
    QCOMPARE(ds.applyUpdates(-1), 0);
    QCOMPARE(t.scalar("select NOME from PARAM where ID = 1").toString(), QString("dois"));
    QCOMPARE(ds.changeCount(), 0);

    // A row applied, then deleted, then rolled back never reached the database: no change is left.
    ds.append();
    ds.field("ID").setInteger(2);
    ds.post();
    conn.startTransaction();
    QCOMPARE(ds.applyUpdates(-1), 0);
    // The insert was sent but the delete was not. After the rollback the two cancel out, leaving
    // only the row with ID 1.
    ds.deleteRecord();
    conn.rollback();
    QCOMPARE(ds.changeCount(), 0);
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(ds.applyUpdates(-1), 0);
    QCOMPARE(t.scalar("select count(*) from PARAM").toInt(), 1);
}

void TestDataSetProvider::maxErrorsUndoesTheApply()
{
    Fixture fx("select * from PARAM");
    TestDatabase& t = fx.t;
    SqlConnection& conn = fx.conn;
    ClientDataSet& ds = fx.ds;
    ds.open();
    // The third row repeats ID 1 and is refused by the primary key, after the first two have been
    // accepted.
    for (int id : {1, 2, 1}) {
        ds.append();
        ds.field("ID").setInteger(id);
        ds.post();
    }
    // A limit of 0 tolerates no error, so the one refusal also takes back rows 1 and 2. All three
    // changes stay pending.
    QCOMPARE(ds.applyUpdates(0), 1);
    QCOMPARE(t.scalar("select count(*) from PARAM").toInt(), 0);
    QCOMPARE(ds.changeCount(), 3);

    // Inside the caller's transaction only this apply is undone.
    t.exec("insert into PARAM (ID, NOME) values (9, 'antes')");
    conn.startTransaction();
    ClientDataSet other;
    other.setConnection(&conn);
    other.setCommandText("update PARAM set NOME = 'durante' where ID = 9");
    // Written in the same transaction before the failing apply. It must outlive the undo, so the
    // apply may take back its own rows but not roll back the whole transaction.
    other.execute();
    QCOMPARE(ds.applyUpdates(0), 1);
    conn.commit();
    // Only row 9 is left, with the text from the caller's own update.
    QCOMPARE(t.scalar("select count(*) from PARAM").toInt(), 1);
    QCOMPARE(t.scalar("select NOME from PARAM").toString(), QString("durante"));
    QCOMPARE(ds.changeCount(), 3);
}

void TestDataSetProvider::executeRunsACommand()
{
    TestDatabase t;
    createTables(t);
    SqlConnection conn(t.db());
    ClientDataSet cmd;
    cmd.setConnection(&conn);
    // :C appears twice, and one setParam call has to serve both places.
    cmd.setCommandText("update LANC set NOME = :NOME where CODIGO = :C or CODIGO = :C");
    cmd.setParam("NOME", "it's");
    cmd.setParam("C", "B");
    cmd.execute();
    QCOMPARE(t.scalar("select NOME from LANC where CODIGO = 'B'").toString(), QString("it's"));
    cmd.setCommandText("update LANC set NADA = 1");
    QVERIFY_THROWS_EXCEPTION(DataSetError, cmd.execute());
}

void TestDataSetProvider::connectionOpensOnDemand()
{
    TestDatabase t;
    createTables(t);
    const QString path = t.path();
    t.db().detach();
    // Built without a database or a location. The handler below supplies the path just before each
    // attach, and its counter shows how often that happens.
    SqlConnection conn;
    int connects = 0;
    conn.setBeforeConnect([&](SqlConnection& c) {
        ++connects;
        c.setLocation(path);
    });
    ClientDataSet ds;
    ds.setConnection(&conn);
    ds.setCommandText("select * from PARAM");
    ds.open();
    QCOMPARE(connects, 1);
    ds.append();
    ds.field("ID").setInteger(1);
    ds.post();
    conn.startTransaction();
    QCOMPARE(ds.applyUpdates(-1), 0);
    conn.close(); // rolls the open transaction back
    QVERIFY(!conn.isOpen());
    QCOMPARE(ds.changeCount(), 1);
    // The closed connection is opened again by the apply itself, which runs the handler a second
    // time. The row that was rolled back by close() is sent anew.
    QCOMPARE(ds.applyUpdates(-1), 0); // reattaches on its own
    QCOMPARE(connects, 2);
    QCOMPARE(ds.changeCount(), 0);
    // Closing and reopening reads the table again, so the count comes from stored data and not
    // from rows kept in memory.
    ds.close();
    ds.open();
    QCOMPARE(ds.recordCount(), 1);
}

void TestDataSetProvider::demoDatabase()
{
    TestDatabase t;
    t.seedDemo(2020, {7, 0.1});
    SqlConnection conn(t.db());
    ClientDataSet ds;
    ds.setConnection(&conn);
    ds.setCommandText("select * from FONCODIGO order by FONCODIGO");
    ds.setUpdateMode(ClientDataSet::UpdateMode::WhereKeyOnly);
    ds.open();
    // The seeded size is read, not assumed; later checks are relative to it.
    const int rows = ds.recordCount();
    QVERIFY(rows > 0);
    QVERIFY(ds.field("foncodigo").isKey());
    ds.first();
    // A copy of the text is needed: codigo refers to the live field, whose value follows the row
    // being filtered, while existing must stay fixed.
    const QString existing = ds.field("FONCODIGO").asString();
    const DataField& codigo = ds.field("FONCODIGO");
    ds.setFilter([&](const ClientDataSet&) { return codigo.asString() != existing; });
    ds.setFiltered(true);
    // FONCODIGO is the key, so the filter hides exactly one row.
    QCOMPARE(ds.recordCount(), rows - 1);
    ds.setFiltered(false);

    ds.last();
    const QString last = ds.field("FONCODIGO").asString();
    QVERIFY(ds.locate("FONCODIGO", last));
    ds.edit();
    ds.field("FONCODIGOJUV").setString("9");
    ds.post();
    ds.append();
    ds.field("FONCODIGO").setString("Z999");
    ds.field("FONCODIGODESC").setString(QString::fromUtf8("Transferência – SUS"));
    ds.post();
    ds.append();
    // The dataset lets the duplicate post; the refusal comes only when it is applied.
    ds.field("FONCODIGO").setString(existing); // refused by the primary key
    ds.post();

    conn.startTransaction();
    QCOMPARE(ds.applyUpdates(-1), 1);
    QVERIFY(ds.updateErrors().at(0).gdsCodes.contains(kUniqueViolation));
    conn.rollback();
    // The edit and Z999 were accepted but rolled back, so they are pending again beside the
    // refused duplicate.
    QCOMPARE(ds.changeCount(), 3);
    QCOMPARE(t.scalar("select count(*) from FONCODIGO").toInt(), rows);

    // The error list is still usable after the rollback. Deleting the refused insert removes that
    // change altogether, and the other two then apply without errors.
    QVERIFY(ds.gotoBookmark(ds.updateErrors().at(0).bookmark));
    ds.deleteRecord();
    QCOMPARE(ds.applyUpdates(-1), 0);
    QCOMPARE(ds.changeCount(), 0);
    QCOMPARE(t.scalar("select FONCODIGODESC from FONCODIGO where FONCODIGO = 'Z999'").toString(),
             QString::fromUtf8("Transferência – SUS"));
    QCOMPARE(t.scalar("select FONCODIGOJUV from FONCODIGO where FONCODIGO = ?", {last}).toString(), QString("9"));

    // A surrogate PK_ column the database declares NOT NULL: not required, filled by its trigger.
    ClientDataSet orc;
    orc.setConnection(&conn);
    orc.setCommandText("select * from PARAMORC where 1 = 0");
    orc.open();
    // Unlike PK_PARAMORC, DIA falls outside the key rule and keeps the requirement declared in the
    // database.
    QVERIFY(!orc.field("PK_PARAMORC").isRequired());
    QVERIFY(orc.field("DIA").isRequired());
    orc.append();
    orc.field("DIA").setString("15");
    orc.field("INDICE").setFloat(1.5);
    orc.post();
    QCOMPARE(orc.applyUpdates(-1), 0);
    QCOMPARE(t.scalar("select count(*) from PARAMORC where DIA = '15' and PK_PARAMORC is not null").toInt(), 1);

    // The demo's court code tables load as the screens read them.
    ClientDataSet codes;
    // These rows come from a data packet, so the dataset needs no connection or command text.
    DataPacket::read(codes, CourtCodeTables::datapacket(DemoDatabase::courtRevenueCodes()));
    QCOMPARE(codes.recordCount(), DemoDatabase::courtRevenueCodes().size());
    codes.first();
    QCOMPARE(codes.field("CODIGO").asString(), DemoDatabase::courtRevenueCodes().first().first);
}

// Runs the tests on a core application without a GUI. The .moc include that follows is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestDataSetProvider)
#include "tst_DataSetProvider.moc"
