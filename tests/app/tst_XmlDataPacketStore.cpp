/*
 * Runs the packet store against a Firebird test database and real files, then checks the table,
 * the disk and the dataset. Packets are built in memory, passed through a save, load or existence
 * call, and read back with plain SQL, so that the check itself goes round the store. Comparisons
 * are byte for byte and rest on equal data being written as equal bytes. Order matters where disk
 * files are involved: a store call given the path of a waiting file may import it or move it
 * aside, so a test writes the file just before the call meant to meet it.
 */
#include "app/XmlDataPacketStore.h"
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/DataSetError.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

// Asks the catalogue first, because Firebird refuses to create a table that is already there. The
// lookup is committed before the DDL runs, so this function holds no transaction of its own open
// on the catalogue by then.
void ensureTable(FbDatabase& db)
{
    TransactionGuard tr(db);
    FbStatement st(tr, "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'XMLFORFILES'");
    st.execute();
    st.fetch();
    const bool exists = st.value(0).toInt() > 0;
    st.close();
    tr.commit();
    if (!exists)
        db.executeImmediate("create table XMLFORFILES (NOMEARQUIVO varchar(100) not null primary key, "
                            "ARQUIVO blob sub_type binary)");
}

// A Quadro 8 block as the statements keep it: month, amounts as money, a date.
void makeBlock(ClientDataSet& ds)
{
    ds.addField("MES", FieldType::String, 15);
    ds.addField("VALOR", FieldType::Currency);
    ds.addField("DATAREPASSE", FieldType::Date);
    ds.createDataSet();
    // The last month has characters outside ASCII, so a save and load also proves the text
    // encoding.
    for (const char* mes : {"Janeiro", "Fevereiro", "13º Salário"}) {
        ds.append();
        ds.field("MES").setString(QString::fromUtf8(mes));
        ds.post();
    }
    // Goes back to January and leaves its edit unposted on purpose: saveAndLoad relies on the save
    // to post it. The other two rows keep VALOR and DATAREPASSE blank.
    ds.first();
    ds.edit();
    ds.field("VALOR").setFloat(1234.56);
    ds.field("DATAREPASSE").setDate(QDate(2020, 2, 20));
}

// A database with XMLFORFILES and a store on it.
struct Fixture
{
    // Declaration order is construction order: the connection needs the database and the store
    // needs the connection. They are destroyed in reverse, so the store goes first.
    TestDatabase t;
    SqlConnection conn;
    XmlDataPacketStore store;
    // The comma operator runs ensureTable before the same database is handed to the connection, so
    // the table exists when the store is built.
    Fixture() : conn((ensureTable(t.db()), t.db())), store(conn) {}
};

// Reads the row with plain SQL, so looking cannot set off an import as xmlDbExiste can. The name
// must be given as the table holds it, for example X.XML for a file x.xml.
QByteArray stored(TestDatabase& t, const QString& name)
{
    return t.scalar("select ARQUIVO from XMLFORFILES where NOMEARQUIVO = ?", {name}).toByteArray();
}

// Opening with WriteOnly empties a file that is already there, which lets a test reuse one path.
// QVERIFY returns from this helper and not from the test that called it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds a packet of one row and one field whose text marks where a copy came from, such as
// "Banco" against "Disco". The same text gives the same bytes, so a test can call this again to
// state what it expects.
QByteArray onePacket(const char* mes)
{
    ClientDataSet ds;
    ds.addField("MES", FieldType::String, 15);
    ds.createDataSet();
    ds.append();
    ds.field("MES").setString(mes);
    ds.post();
    return DataPacket::write(ds, true);
}

} // namespace

// Qt Test runs the private slots and feeds names and salvaArquivo from the slots ending in _data.
// No state is kept in members: a test that needs a database builds it locally, so a slot can be
// run alone.
class TestXmlDataPacketStore : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void saveAndLoad();
    void everyTypeThroughTheTable();
    void emptyDataSetChangesNothing();
    void diskFileIsImportedOnce();
    void failedMoveWarnsAndImportsNothing();
    void deliveredAgainIsImportedAgain();
    void failedImportLeavesTheFileForTheNextCall();
    void storedPacketBeyondTheLimitIsNeverFetched();
    void changedSinceLoadedIsNotOverwritten();
    void ownSavesAndRollbacksAreNoConflict();
    void previousYear();
    void failureIsReportedAndRolledBack();
    void deleteTellsWhetherItRan();
    void salvaArquivo_data();
    void salvaArquivo();
};

void TestXmlDataPacketStore::names_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("name");
    // Both kinds of separator end the folder part: C:\Temp\x.xml is kept as X.XML, on whatever
    // platform the test runs.
    QTest::newRow("windows path") << "C:\\Temp\\x.xml"
                                  << "X.XML";
    QTest::newRow("unix path") << "/dados/2020/Quadro8_A_012_2016.xml"
                               << "QUADRO8_A_012_2016.XML";
    // Upper-casing touches ASCII letters and leaves accented ones alone: in ação the a and the o
    // change, ç and ã do not.
    QTest::newRow("accents keep their case") << QString::fromUtf8("/d/ação.xml") << QString::fromUtf8("AçãO.XML");
    QTest::newRow("bare") << "JUVYK_QUADRO7_2020.XML"
                          << "JUVYK_QUADRO7_2020.XML";
}

void TestXmlDataPacketStore::names()
{
    QFETCH(QString, arquivo);
    QFETCH(QString, name);
    QCOMPARE(XmlDataPacketStore::storedName(arquivo), name);
    // Unlike the stored name, the import name keeps the folder and the letter case; the prefix
    // goes between folder and file name.
    QCOMPARE(XmlDataPacketStore::importName("/dados/2020/Quadro8.xml"), QString("/dados/2020/_IMPORTADO_Quadro8.xml"));
}

void TestXmlDataPacketStore::saveAndLoad()
{
    Fixture fx;
    TestDatabase& t = fx.t;
    XmlDataPacketStore& store = fx.store;
    ClientDataSet block;
    makeBlock(block);
    const QString arquivo = t.filePath("Quadro8_A_012_2016.xml");
    // With neither a row nor a disk file of that name the answer is false, so the true below must
    // come from the save.
    QVERIFY(!store.xmlDbExiste(arquivo));
    store.saveXmlDb(block, arquivo);
    QCOMPARE(block.changeCount(), 0); // the pending edit was posted and the log merged
    QCOMPARE(stored(t, "QUADRO8_A_012_2016.XML"), DataPacket::write(block));
    // The folder is no part of the key, so a Windows path to another folder finds the row saved
    // under a Unix one.
    QVERIFY(store.xmlDbExiste("c:\\outra\\pasta\\QUADRO8_A_012_2016.XML"));

    ClientDataSet loaded;
    loaded.addField("MES", FieldType::String, 15);
    loaded.addField("VALOR", FieldType::Currency);
    loaded.addField("DATAREPASSE", FieldType::Date);
    // False asks for the current database; previousYear covers the other choice.
    store.loadXmlDb(loaded, arquivo, false);
    QCOMPARE(loaded.recordCount(), 3);
    // Loading leaves the cursor on the first row, the one makeBlock gave values. Field names are
    // matched without regard to case.
    QCOMPARE(loaded.field("valor").asFloat(), 1234.56);
    QCOMPARE(loaded.field("DataRepasse").asDate(), QDate(2020, 2, 20));
    loaded.last();
    QCOMPARE(loaded.field("MES").asString(), QString::fromUtf8("13º Salário"));

    // Saving again replaces the row.
    loaded.edit();
    loaded.field("VALOR").setFloat(1);
    loaded.post();
    store.saveXmlDb(loaded, arquivo);
    // One row after two saves under the same name shows that the second updated it and did not add
    // another.
    QCOMPARE(t.scalar("select count(*) from XMLFORFILES").toInt(), 1);
    QCOMPARE(stored(t, "QUADRO8_A_012_2016.XML"), DataPacket::write(loaded));

    // A name not stored leaves the dataset as it was.
    store.loadXmlDb(loaded, t.filePath("nada.xml"));
    QCOMPARE(loaded.recordCount(), 3);
}

void TestXmlDataPacketStore::everyTypeThroughTheTable()
{
    Fixture fx;
    TestDatabase& t = fx.t;
    XmlDataPacketStore& store = fx.store;
    QFile golden(TestDatabase::testsPath("platform/golden/DataPacket/all_types.xml"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const QByteArray bytes = golden.readAll();
    ClientDataSet ds;
    DataPacket::read(ds, bytes);
    store.saveXmlDb(ds, "ALL_TYPES.XML");
    // The packet was parsed into a dataset and written out again by the save, so equal bytes mean
    // that no field type in the golden file lost anything on the way.
    QCOMPARE(stored(t, "ALL_TYPES.XML"), bytes);
    ClientDataSet back;
    store.loadXmlDb(back, "all_types.xml");
    QCOMPARE(DataPacket::write(back), bytes);

    // A packet the family wrote in UTF-8 is stored and read back as it came.
    const QByteArray utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\">"
                            "<METADATA><FIELDS><FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"20\"/></FIELDS>"
                            "<PARAMS/></METADATA><ROWDATA><ROW NOME=\"Jo\xC3\xA3o\"/></ROWDATA></DATAPACKET>";
    // This packet enters through a disk file, not a save. An import keeps the file's bytes, so the
    // UTF-8 declaration and the two-byte ã survive in the table.
    writeFile(t.filePath("BG_ANEXO_12.XML"), utf8);
    QVERIFY(store.xmlDbExiste(t.filePath("BG_ANEXO_12.XML")));
    QCOMPARE(stored(t, "BG_ANEXO_12.XML"), utf8);
    store.loadXmlDb(back, "BG_ANEXO_12.XML");
    QCOMPARE(back.field("nome").asString(), QString::fromUtf8("João"));
}

void TestXmlDataPacketStore::emptyDataSetChangesNothing()
{
    Fixture fx;
    TestDatabase& t = fx.t;
    XmlDataPacketStore& store = fx.store;
    const QString arquivo = t.filePath("QUADRO8_D_012_2016.XML");
    ClientDataSet ds;
    DataPacket::read(ds, onePacket("um"));
    store.saveXmlDb(ds, arquivo);
    // Written after the save, since a save moves a disk file of the same name aside. Its text
    // differs from the stored "um", so an import would show in the next comparison.
    writeFile(arquivo, onePacket("disco"));

    ds.first();
    // Deleting the sole row leaves an empty dataset with one change in its log. The save below
    // must leave that change pending, the row in the table and the file on disk.
    ds.deleteRecord();
    store.saveXmlDb(ds, arquivo);
    QCOMPARE(stored(t, "QUADRO8_D_012_2016.XML"), onePacket("um"));
    QVERIFY(QFile::exists(arquivo));
    QCOMPARE(ds.changeCount(), 1);

    ClientDataSet never;
    store.saveXmlDb(never, "NUNCA.XML"); // a closed dataset has no record either
    QCOMPARE(t.scalar("select count(*) from XMLFORFILES").toInt(), 1);

    // A row appended and left blank is no row: nothing is stored in its place.
    ds.append();
    store.saveXmlDb(ds, arquivo);
    QCOMPARE(stored(t, "QUADRO8_D_012_2016.XML"), onePacket("um"));
    // The save dropped the blank row, so the dataset is back in Browse and empty, not waiting in
    // an insert.
    QCOMPARE(ds.state(), ClientDataSet::State::Browse);
    QVERIFY(ds.isEmpty());

    // This is the call for storing an empty packet on purpose. It replaces "um" with a packet that
    // has the MES column and no rows, and the disk file leaves its name as with an ordinary save.
    store.saveXmlDbVazio(ds, arquivo);
    ClientDataSet back;
    DataPacket::read(back, stored(t, "QUADRO8_D_012_2016.XML"));
    QVERIFY(back.isEmpty());
    QCOMPARE(back.fieldCount(), 1);
    QVERIFY(!QFile::exists(arquivo));
}

void TestXmlDataPacketStore::diskFileIsImportedOnce()
{
    Fixture fx;
    TestDatabase& t = fx.t;
    XmlDataPacketStore& store = fx.store;
    RecordingDialogSeam seam;
    writeFile(t.filePath("x.xml"), onePacket("Disco"));
    QVERIFY(store.xmlDbExiste(t.filePath("X.XML"))); // matched without regard to case
    QVERIFY(!QFile::exists(t.filePath("x.xml")));
    QVERIFY(QFile::exists(t.filePath("_IMPORTADO_x.xml")));
    QCOMPARE(stored(t, "X.XML"), onePacket("Disco"));
    // The file now bears its import name, so this second call is answered from the table.
    QVERIFY(store.xmlDbExiste(t.filePath("X.XML")));

    // A newer save; the disk file of the same name is moved aside unread.
    ClientDataSet ds;
    DataPacket::read(ds, onePacket("Banco"));
    // Clears the copy left by the first import, so the one found below can come only from this
    // save.
    QFile::remove(t.filePath("_IMPORTADO_x.xml"));
    writeFile(t.filePath("X.Xml"), onePacket("Velho"));
    store.saveXmlDb(ds, t.filePath("x.xml"));
    QCOMPARE(stored(t, "X.XML"), onePacket("Banco"));
    QVERIFY(QFile::exists(t.filePath("_IMPORTADO_X.Xml")));
    ClientDataSet back;
    store.loadXmlDb(back, t.filePath("x.xml"));
    QCOMPARE(back.field("MES").asString(), QString("Banco"));

    // A disk file that is no datapacket, or larger than a packet may be (refused unread), replaces
    // nothing: it keeps its own name, so every later call refuses it again, naming it.
    for (const QByteArray& refused : {QByteArray("<html/>"), QByteArray()}) {
        // The first round writes text that is no packet. The empty array marks the second round,
        // where the file is then stretched to one byte more than a packet may have.
        writeFile(t.filePath("x.xml"), refused);
        if (refused.isEmpty()) {
            QFile big(t.filePath("x.xml"));
            QVERIFY(big.resize(DataPacket::kMaxSize + 1));
        }
        // Both ways in are tried on the same file. Had the first call renamed it, the second would
        // find nothing to refuse and would reach QFAIL.
        for (int call = 0; call < 2; ++call) {
            try {
                if (call == 0)
                    store.loadXmlDb(back, t.filePath("X.XML"));
                else
                    store.xmlDbExiste(t.filePath("X.XML"));
                QFAIL("imported");
            } catch (const DataSetError& e) {
                QVERIFY2(e.text().startsWith(QStringLiteral("O arquivo %1 não foi importado: ")
                                                 .arg(QDir::toNativeSeparators(t.filePath("x.xml")))) &&
                             e.text().contains(refused.isEmpty() ? "mais do que um pacote de dados pode ter"
                                                                 : "Pacote XML inválido"),
                         qPrintable(e.text()));
            }
            QVERIFY(QFile::exists(t.filePath("x.xml")));
            QVERIFY(!QFile::exists(t.filePath("_IMPORTADO_x.xml")));
        }
        // A refused file leaves both the stored packet and the copy set aside earlier as they
        // were.
        QCOMPARE(stored(t, "X.XML"), onePacket("Banco"));
        QFile earlier(t.filePath("_IMPORTADO_X.Xml"));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), onePacket("Velho"));
    }
    QCOMPARE(back.field("MES").asString(), QString("Banco"));
    // Refusals reach the caller as exceptions; the dialog is for a file that cannot be moved, as
    // failedMoveWarnsAndImportsNothing shows.
    QCOMPARE(seam.messages().size(), 0);
}

void TestXmlDataPacketStore::failedMoveWarnsAndImportsNothing()
{
    Fixture fx;
    TestDatabase& t = fx.t;
    XmlDataPacketStore& store = fx.store;
    RecordingDialogSeam seam;
    ClientDataSet ds;
    DataPacket::read(ds, onePacket("Banco"));
    store.saveXmlDb(ds, "Y.XML");
    // A stale copy whose import name cannot be taken (a folder holds it) cannot be moved: it is
    // never imported.
    writeFile(t.filePath("Y.XML"), onePacket("Velho"));
    // A folder takes the import name, and the file put inside keeps it from being an empty folder
    // that could simply be replaced.
    QVERIFY(QDir().mkpath(t.filePath("_IMPORTADO_Y.XML")));
    writeFile(t.filePath("_IMPORTADO_Y.XML/antes"), "antes");
    QVERIFY(store.xmlDbExiste(t.filePath("Y.XML")));
    ClientDataSet back;
    store.loadXmlDb(back, t.filePath("Y.XML"));
    QCOMPARE(back.field("MES").asString(), QString("Banco"));
    QCOMPARE(stored(t, "Y.XML"), onePacket("Banco"));
    // One warning comes from xmlDbExiste and one from loadXmlDb: the file still has its name, so
    // each call tries the move again, warns, and goes on with the stored packet.
    QCOMPARE(seam.messages().size(), 2);
    QCOMPARE(seam.messages().at(0).caption, QString("Atenção"));
    QVERIFY(seam.messages().at(0).text.contains("não foi importado"));
    QVERIFY(QFile::exists(t.filePath("Y.XML")));
}

// The court delivers its tables again each year: a new delivery replaces the copy of the earlier one.
void TestXmlDataPacketStore::deliveredAgainIsImportedAgain()
{
    Fixture fx;
    TestDatabase& t = fx.t;
    RecordingDialogSeam seam;
    writeFile(t.filePath("Tabela.xml"), onePacket("2019"));
    QVERIFY(fx.store.xmlDbExiste(t.filePath("TABELA.XML")));
    // Same name, new contents: the load below must import this file before it reads the row, or it
    // would return "2019".
    writeFile(t.filePath("Tabela.xml"), onePacket("2020"));
    ClientDataSet back;
    fx.store.loadXmlDb(back, t.filePath("TABELA.XML"));
    QCOMPARE(back.field("MES").asString(), QString("2020"));
    QCOMPARE(stored(t, "TABELA.XML"), onePacket("2020"));
    QVERIFY(!QFile::exists(t.filePath("Tabela.xml")));
    // The copy set aside holds the later delivery, so an import name taken by an earlier file is
    // overwritten and does not block the move.
    QFile copy(t.filePath("_IMPORTADO_Tabela.xml"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), onePacket("2020"));
    QCOMPARE(seam.messages().size(), 0);
}

// A delivery the database refused stays under its own name and is imported once the refusal ends.
void TestXmlDataPacketStore::failedImportLeavesTheFileForTheNextCall()
{
    Fixture fx;
    TestDatabase& t = fx.t;
    t.exec("create exception E_TRAVA 'base bloqueada'");
    // The trigger makes the insert fail inside the database, so the import breaks off after the
    // file has been found and read.
    t.exec("create trigger XML_BI for XMLFORFILES before insert as begin exception E_TRAVA; end");
    writeFile(t.filePath("Z.XML"), onePacket("disco"));
    ClientDataSet back;
    QVERIFY_THROWS_EXCEPTION(DataSetError, fx.store.loadXmlDb(back, t.filePath("Z.XML")));
    // The file must still have its own name after the failure, because that name is what the next
    // call looks for.
    QVERIFY(QFile::exists(t.filePath("Z.XML")));
    QVERIFY(!QFile::exists(t.filePath("_IMPORTADO_Z.XML")));
    // The failed load left the dataset closed, not open with half a packet.
    QVERIFY(!back.isActive());

    t.exec("drop trigger XML_BI");
    fx.store.loadXmlDb(back, t.filePath("Z.XML"));
    QCOMPARE(back.field("MES").asString(), QString("disco"));
    QVERIFY(!QFile::exists(t.filePath("Z.XML")));
}

// A packet another program stored beyond the size a packet may have is refused by its size, naming
// it, without its bytes being fetched; the dataset stays as it was.
void TestXmlDataPacketStore::storedPacketBeyondTheLimitIsNeverFetched()
{
    Fixture fx;
    QByteArray grande = onePacket("grande");
    // Padding with blanks before ROWDATA keeps the XML well formed, so size is the sole ground for
    // refusal. The padding alone is kMaxSize bytes, and the packet around it takes the total past
    // the limit.
    grande.insert(grande.indexOf("<ROWDATA>"), QByteArray(DataPacket::kMaxSize, ' '));
    fx.t.exec("insert into XMLFORFILES (NOMEARQUIVO, ARQUIVO) values ('GRANDE.XML', ?)", {grande});
    ClientDataSet back;
    DataPacket::read(back, onePacket("antes"));
    try {
        fx.store.loadXmlDb(back, "grande.xml");
        QFAIL("a packet beyond the limit was read");
    } catch (const DataSetError& e) {
        // The size in the message is rounded up: 16 MB of padding and a few hundred bytes of
        // packet read as 17 MB, so it cannot appear equal to the limit.
        QCOMPARE(e.text(), QStringLiteral("O pacote GRANDE.XML guardado na base de dados não foi lido: o pacote tem "
                                          "17 MB, mais do que um pacote de dados pode ter (16 MB)"));
    }
    QCOMPARE(back.field("MES").asString(), QString("antes"));
    // Asking whether the packet exists does not depend on its size.
    QVERIFY(fx.store.xmlDbExiste("GRANDE.XML"));
}

// Two users load one packet; the second to save must not overwrite the first's save.
void TestXmlDataPacketStore::changedSinceLoadedIsNotOverwritten()
{
    TestDatabase t;
    ensureTable(t.db());
    FbDatabase other; // a second user of the same database
    other.attach(t.db().location());
    // Two attachments give two independent transactions, as two running programs would have.
    // Fixture has one connection, so the parts are built here by hand.
    SqlConnection connA(t.db()), connB(other);
    XmlDataPacketStore storeA(connA), storeB(connB);
    storeB.setErrorTranslator([](const DataSetError& e) { return "traduzido: " + e.text(); });
    ClientDataSet seed;
    DataPacket::read(seed, onePacket("um"));
    storeA.saveXmlDb(seed, "Q8.XML");

    ClientDataSet a, b;
    // Both stores load the same state, "um". B's later save is judged against what B saw here, not
    // against what is in the table by then.
    storeA.loadXmlDb(a, "Q8.XML");
    storeB.loadXmlDb(b, "Q8.XML");
    a.edit();
    a.field("MES").setString("de A");
    a.post();
    storeA.saveXmlDb(a, "Q8.XML");
    b.edit();
    b.field("MES").setString("de B");
    b.post();
    try {
        storeB.saveXmlDb(b, "Q8.XML");
        QFAIL("the packet changed by another user was overwritten");
    } catch (const DataSetError& e) {
        QVERIFY2(e.text().startsWith("traduzido: ") && e.text().contains("update conflicts with concurrent update"),
                 qPrintable(e.text()));
        // The translator changes the text, but the Firebird code stays on the error, so a caller
        // can recognise the conflict without reading the words.
        QVERIFY(e.hasGdsCode(335544451));
    }
    // A refused save must leave the user's work in the dataset and its change log, and must end
    // the transaction it opened.
    QCOMPARE(b.changeCount(), 1); // still pending
    QCOMPARE(b.field("MES").asString(), QString("de B"));
    QVERIFY(!connB.inTransaction());
    ClientDataSet check;
    DataPacket::read(check, stored(t, "Q8.XML"));
    QCOMPARE(check.field("MES").asString(), QString("de A"));

    // Where nothing was stored when B looked, A's new packet is not overwritten either.
    ClientDataSet c, d;
    // Finding nothing counts as having looked: B now knows NOVO.XML as absent. Filling d from
    // another packet afterwards does not wipe that out, so the save is refused once A has stored a
    // row.
    storeB.loadXmlDb(d, "NOVO.XML");
    DataPacket::read(c, onePacket("de A"));
    storeA.saveXmlDb(c, "NOVO.XML");
    DataPacket::read(d, onePacket("de B"));
    QVERIFY_THROWS_EXCEPTION(DataSetError, storeB.saveXmlDb(d, "NOVO.XML"));
    QCOMPARE(stored(t, "NOVO.XML"), onePacket("de A"));

    // Once B has read the packet again its save goes through.
    storeB.loadXmlDb(b, "Q8.XML");
    b.edit();
    b.field("MES").setString("de B");
    b.post();
    storeB.saveXmlDb(b, "Q8.XML");
    DataPacket::read(check, stored(t, "Q8.XML"));
    QCOMPARE(check.field("MES").asString(), QString("de B"));
}

// A user's own successive saves, and a save rolled back with the caller's transaction, are no conflict.
void TestXmlDataPacketStore::ownSavesAndRollbacksAreNoConflict()
{
    Fixture fx;
    TestDatabase& t = fx.t;
    ClientDataSet ds;
    DataPacket::read(ds, onePacket("um"));
    fx.store.saveXmlDb(ds, "R.XML");
    fx.store.loadXmlDb(ds, "R.XML");
    // A successful save must become the base for the next one. Otherwise "três" would be compared
    // with the loaded "um", find the user's own "dois" in the table and be refused.
    for (const char* mes : {"dois", "três"}) {
        ds.edit();
        ds.field("MES").setString(QString::fromUtf8(mes));
        ds.post();
        fx.store.saveXmlDb(ds, "R.XML");
    }
    {
        TransactionGuard externa(fx.conn);
        ds.edit();
        ds.field("MES").setString("quatro");
        ds.post();
        fx.store.saveXmlDb(ds, "R.XML");
        // Takes "quatro" back, so the table holds "três" again while the dataset still shows
        // "quatro". The store must not hold on to the undone save as its base, or saving "cinco"
        // would look like a conflict.
        externa.rollback();
    }
    ds.edit();
    ds.field("MES").setString("cinco");
    ds.post();
    fx.store.saveXmlDb(ds, "R.XML");
    ClientDataSet check;
    DataPacket::read(check, stored(t, "R.XML"));
    QCOMPARE(check.field("MES").asString(), QString("cinco"));

    // A dataset that goes is forgotten: another one in its place starts afresh.
    auto gone = std::make_unique<ClientDataSet>();
    fx.store.loadXmlDb(*gone, "R.XML");
    gone.reset();
    ClientDataSet fresh;
    DataPacket::read(fresh, onePacket("seis"));
    // This dataset has not loaded R.XML, so there is nothing to compare with and its save replaces
    // "cinco".
    fx.store.saveXmlDb(fresh, "R.XML");
    QCOMPARE(stored(t, "R.XML"), onePacket("seis"));
}

void TestXmlDataPacketStore::previousYear()
{
    TestDatabase t;
    FbDatabase& before = t.addDatabase("BRUX2019.FDB");
    ensureTable(t.db());
    ensureTable(before);
    SqlConnection conn(t.db()), previous(before);
    // The current store gets the previous year's connection as its second source. The store named
    // old writes to that database directly, to set up the row.
    XmlDataPacketStore current(conn, &previous), old(previous);
    ClientDataSet ds;
    DataPacket::read(ds, onePacket("2019"));
    old.saveXmlDb(ds, "BDF_ANEXO17.XML");
    // The three possible answers differ: "2019" in the previous year, "disco" on disk and no row
    // in the current year.
    writeFile(t.filePath("BDF_ANEXO17.XML"), onePacket("disco"));

    ClientDataSet back;
    current.loadXmlDb(back, t.filePath("BDF_ANEXO17.XML"), true);
    QCOMPARE(back.field("MES").asString(), QString("2019"));
    QVERIFY(QFile::exists(t.filePath("BDF_ANEXO17.XML"))); // never imported into the previous year
    // Reading the previous year left no trace in the current database either. The next load, with
    // false, is the one that imports the file.
    QCOMPARE(t.scalar("select count(*) from XMLFORFILES").toInt(), 0);
    current.loadXmlDb(back, t.filePath("BDF_ANEXO17.XML"), false);
    QCOMPARE(back.field("MES").asString(), QString("disco"));
}

void TestXmlDataPacketStore::failureIsReportedAndRolledBack()
{
    TestDatabase t;
    ensureTable(t.db());
    t.exec("create exception E_TRAVA 'base bloqueada'");
    // The trigger fires on update and for one name. The first save of TRAVADO.XML is an insert and
    // passes, the second is refused, and OUTRO.XML can still be saved.
    t.exec("create trigger XML_BU for XMLFORFILES before update as begin "
           "if (new.NOMEARQUIVO = 'TRAVADO.XML') then exception E_TRAVA; end");
    SqlConnection conn(t.db());
    XmlDataPacketStore store(conn);
    store.setErrorTranslator([](const DataSetError& e) { return "traduzido: " + e.text(); });
    ClientDataSet ds;
    DataPacket::read(ds, onePacket("um"));
    store.saveXmlDb(ds, "TRAVADO.XML");
    ds.edit();
    ds.field("MES").setString("dois");
    ds.post();
    try {
        store.saveXmlDb(ds, "TRAVADO.XML");
        QFAIL("the refused update was not reported");
    } catch (const DataSetError& e) {
        QVERIFY2(e.text().startsWith("traduzido: ") && e.text().contains("base bloqueada"), qPrintable(e.text()));
        QVERIFY(!e.gdsCodes().isEmpty());
    }
    QVERIFY(!conn.inTransaction());
    QCOMPARE(ds.changeCount(), 1); // not saved, still pending
    QCOMPARE(stored(t, "TRAVADO.XML"), onePacket("um"));

    // Inside the caller's transaction the store neither commits nor rolls back.
    {
        // With a transaction already open the store joins it. After the refused save it must still
        // be open, so that the caller decides and OUTRO.XML can be saved in it.
        TransactionGuard externa(conn);
        QVERIFY_THROWS_EXCEPTION(DataSetError, store.saveXmlDb(ds, "TRAVADO.XML"));
        QVERIFY(conn.inTransaction());
        store.saveXmlDb(ds, "OUTRO.XML");
        QVERIFY(conn.inTransaction());
        externa.rollback();
    }
    // The rollback removed OUTRO.XML; the row left is TRAVADO.XML from the first save, which had
    // its own transaction.
    QCOMPARE(t.scalar("select count(*) from XMLFORFILES").toInt(), 1);
}

void TestXmlDataPacketStore::deleteTellsWhetherItRan()
{
    Fixture fx;
    TestDatabase& t = fx.t;
    XmlDataPacketStore& store = fx.store;
    ClientDataSet ds;
    DataPacket::read(ds, onePacket("um"));
    store.saveXmlDb(ds, "Z.XML");
    QVERIFY(store.xmlDbDelete("/qualquer/z.xml"));
    QVERIFY(!store.xmlDbExiste("Z.XML"));
    QVERIFY(store.xmlDbDelete("Z.XML")); // nothing to delete still ran

    SqlConnection nowhere;
    // No database file exists at this location, so the delete cannot run. It answers false and
    // does not throw, unlike a failed save.
    nowhere.setLocation(t.filePath("nao_existe.fdb"));
    XmlDataPacketStore broken(nowhere);
    QVERIFY(!broken.xmlDbDelete("Z.XML"));
}

void TestXmlDataPacketStore::salvaArquivo_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("bytes");
    // The declaration gains the encoding the file is really written in, the empty xmlns goes, and
    // lines end in CR LF.
    QTest::newRow("declaration and namespace")
        << QStringList{"<?xml version=\"1.0\"?>", "<remessa xmlns=\"\"><ano>2020</ano></remessa>"}
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<remessa><ano>2020</ano></remessa>\r\n");
    // A decimal comma becomes a point when the whole attribute value or element text is one
    // number. Blanks around the number are kept.
    QTest::newRow("numbers") << QStringList{"<v a=\"1234,56\" b=\"-0,5\">1234,56</v>", "<v>  7,0 </v>"}
                             << QByteArray("<v a=\"1234.56\" b=\"-0.5\">1234.56</v>\r\n<v>  7.0 </v>\r\n");
    // A comma stays when the text is more than one number: an address, two values in a phrase, or
    // 1,234,56 with its two commas.
    QTest::newRow("not numbers") << QStringList{"<e end=\"Rua A,10\">Rua A,10, 2º andar</e>", "<t>1,5 e 2,5</t>",
                                                "<t>1,234,56</t>", "<t>a, b</t>"}
                                 << QByteArray("<e end=\"Rua A,10\">Rua A,10, 2\xBA andar</e>\r\n<t>1,5 e 2,5</t>\r\n"
                                               "<t>1,234,56</t>\r\n<t>a, b</t>\r\n");
    // Characters in Latin-1 become single bytes, such as ã as E3. Others become decimal
    // references: the dash U+2013 is written as &#8211;.
    QTest::newRow("latin-1 and references") << QStringList{QString::fromUtf8("<n>São João – R$ 5 ≥ 1 😀</n>")}
                                            << QByteArray("<n>S\xE3o Jo\xE3o &#8211; R$ 5 &#8805; 1 &#128512;</n>\r\n");
    // The file is still created, with no bytes in it; the test opens it to check.
    QTest::newRow("no lines") << QStringList{} << QByteArray("");
}

void TestXmlDataPacketStore::salvaArquivo()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("LOA.XML");
    XmlDataPacketStore::salvaArquivo(lines, path, QString());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
    // Folders on the path are not created: a path through one that does not exist is reported as
    // an error.
    QVERIFY_THROWS_EXCEPTION(DataSetError, XmlDataPacketStore::salvaArquivo(lines, dir.filePath("nao/existe/LOA.XML")));
}

// The class is declared in a .cpp file, so its moc output has to be included after it for Q_OBJECT
// to link.
QTEST_GUILESS_MAIN(TestXmlDataPacketStore)
#include "tst_XmlDataPacketStore.moc"
