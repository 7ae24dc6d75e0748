/*
 * Checks how a fixture script's base lines are turned into rows, and that a faulty line is
 * refused. Each case writes a script into the folder of its own test database, loads it with
 * loadFixture() and reads the tables back. The first case covers the accepted forms and the
 * columns they override, while the data-driven one pairs a bad script with a piece of the expected
 * error and then checks that no rows stayed behind.
 */
#include "support/FixtureBase.h"
#include "support/TestDatabase.h"

#include "platform/FbError.h"

#include <QFile>
#include <QTest>

// The loader's base lines: the shared rows a fixture script names at its top, seeded before it runs.
class TestFixtureBase : public QObject
{
    Q_OBJECT

private slots:
    void baseIsSeededBeforeTheScript();
    void badBaseLineIsRefused_data();
    void badBaseLineIsRefused();
};

namespace {

// Returns an empty path when the file can't be written in full. The file is closed on return, so
// its text is on disk before the loader opens it.
QString writeScript(TestDatabase& db, const QByteArray& text)
{
    const QString path = db.filePath(QStringLiteral("fixture.sql"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return QString();
    return path;
}

} // namespace

void TestFixtureBase::baseIsSeededBeforeTheScript()
{
    TestDatabase db;
    // The body leans on the base: a body of the executive power, of the town hall.
    db.loadFixture(
        writeScript(db, "/* A header comment\n"
                        "   over two lines. */\n"
                        "-- base: client MEXER='2021' CLNT1='D''Ávila; -- x' EST=NULL\n"
                        "\n"
                        "-- base: townHall CODJUVYK=9901\n"
                        "-- base: consortium EMPRESA=4 TIPO=11\n"
                        "-- base: powers\n"
                        "INSERT INTO TABORGAO (PODER, ORGAO, NOME, EMPRESA) VALUES ('02', '01', 'Gabinete', 1);\n"));

    // COALESCE is needed because joining a NULL makes the whole text NULL; EST=NULL thus shows as
    // a dash. CGC and EMPRESA aren't in the script, so their values are the base's own defaults.
    QCOMPARE(db.scalar(QStringLiteral("SELECT CGC || '|' || MEXER || '|' || CLNT1 || '|' || COALESCE(EST, '-') || '|' "
                                      "|| EMPRESA FROM CADCLI"))
                 .toString(),
             QStringLiteral("00.000.000/0001-00|2021|D'Ávila; -- x|-|1"));
    // The town hall keeps its default name and takes CODJUVYK 9901 from the script; the consortium
    // has no such code and shows -1.
    QCOMPARE(db.scalar(QStringLiteral("SELECT LIST(EMPRESA || ':' || NOME || ':' || COALESCE(TIPO, -1) || ':' || "
                                      "COALESCE(CODJUVYK, -1), ' ') FROM (SELECT * FROM TABEMPRESA ORDER BY EMPRESA)"))
                 .toString(),
             QStringLiteral("1:Prefeitura:1:9901 4:Consórcio:11:-1"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT LIST(PODER || ':' || NOME, ' ') FROM (SELECT * FROM TABPODER ORDER BY "
                                      "PODER)"))
                 .toString(),
             QStringLiteral("01:PODER LEGISLATIVO 02:PODER EXECUTIVO"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TABORGAO")).toInt(), 1);
}

void TestFixtureBase::badBaseLineIsRefused_data()
{
    QTest::addColumn<QByteArray>("script");
    // Only a part of the message, matched with contains().
    QTest::addColumn<QString>("why");

    QTest::newRow("unknown part") << QByteArray("-- base: cityHall\n") << "Parte desconhecida: \"cityHall\"";
    QTest::newRow("no part") << QByteArray("-- base:\n") << "falta o nome da parte";
    QTest::newRow("not a column") << QByteArray("-- base: client 1MEXER='2021'\n") << "esperava COLUNA=valor";
    QTest::newRow("no value") << QByteArray("-- base: client MEXER\n") << "esperava COLUNA=valor";
    // The value runs to the end of the line without its closing quote.
    QTest::newRow("open quote") << QByteArray("-- base: client CLNT1='Prefeitura\n") << "sem a aspa final";
    QTest::newRow("bare word") << QByteArray("-- base: townHall NOME=Prefeitura\n") << "valor inválido para NOME";
    // After the closing quote only a space may follow, so the rest of the line is refused and
    // never reaches the database as a command.
    QTest::newRow("text after a value") << QByteArray("-- base: client MEXER='2021');DELETE FROM TABEMPRESA\n")
                                        << "falta um espaço depois do valor de MEXER";
    // This part seeds two rows, so a changed column would have no single row to go to.
    QTest::newRow("changes to several rows") << QByteArray("-- base: powers NOME='X'\n") << "não aceita alterações";
    // Read as a comment, it would leave the script without the rows it names.
    QTest::newRow("after a statement") << QByteArray("INSERT INTO TABPODER (PODER, NOME) VALUES ('03', 'X');\n"
                                                     "-- base: client\n")
                                       << "fixture.sql, linha 2: linha de base depois do primeiro comando";
}

void TestFixtureBase::badBaseLineIsRefused()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, why);
    TestDatabase db;
    try {
        db.loadFixture(writeScript(db, script));
        QFAIL("the script was loaded");
    } catch (const FbError& e) {
        QVERIFY2(e.text().contains(why), qPrintable(e.text()));
    }
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CADCLI")).toInt(), 0);
    // In the last row an INSERT into this table stands before the bad line, so 0 also shows that
    // the statement left nothing behind.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TABPODER")).toInt(), 0);
}

QTEST_GUILESS_MAIN(TestFixtureBase)
#include "tst_FixtureBase.moc"
