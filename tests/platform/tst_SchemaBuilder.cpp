/*
 * Checks how a SQL script is cut into statements and run against a Firebird database. The
 * splitting tests are table-driven and need no database: each row pairs a script with the exact
 * list it must yield. The other tests each create their own TestDatabase, so table names can
 * repeat between them. They run a whole script, or single statements, then read the result back
 * through queries on user data or the RDB$ system tables.
 */
#include "support/TestDatabase.h"

#include "platform/FbError.h"
#include "schema/SchemaBuilder.h"

#include <QTest>

class TestSchemaBuilder : public QObject
{
    Q_OBJECT

private slots:
    void splitStatements_data();
    void splitStatements();
    void scriptRunsDdlAndData();
    void failingStatementIsNamed();
    void secondDatabaseInTheSameFolder();
};

void TestSchemaBuilder::splitStatements_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");

    // The terminator and the line break between statements belong to neither, so the expected
    // texts carry no semicolon or surrounding blanks.
    QTest::newRow("two statements") << "CREATE TABLE A (X INTEGER);\nINSERT INTO A VALUES (1);"
                                    << QStringList{"CREATE TABLE A (X INTEGER)", "INSERT INTO A VALUES (1)"};
    QTest::newRow("no final terminator") << "SELECT 1 FROM RDB$DATABASE" << QStringList{"SELECT 1 FROM RDB$DATABASE"};
    // The doubled quote in 'it''s;' must stay as written, and the semicolon after it is still
    // inside the string. Double-quoted names shield theirs in the same way.
    QTest::newRow("terminator in quotes")
        << "INSERT INTO A VALUES ('a;b', 'it''s;');\nCREATE TABLE \"X;Y\" (Z INTEGER);"
        << QStringList{"INSERT INTO A VALUES ('a;b', 'it''s;')", "CREATE TABLE \"X;Y\" (Z INTEGER)"};
    QTest::newRow("terminator in comments") << "-- one; two\nCREATE TABLE A (X INTEGER); /* three; four */\n"
                                            << QStringList{"CREATE TABLE A (X INTEGER)"};
    // If the apostrophe opened a string here, the semicolon after the table would be swallowed and
    // the comment would stay in the statement.
    QTest::newRow("quote in a comment") << "-- it's fine\nCREATE TABLE A (X INTEGER);"
                                        << QStringList{"CREATE TABLE A (X INTEGER)"};
    // Between the two SET TERM lines only ^ ends a statement, so the trigger keeps its inner
    // semicolons and even its comment. The SET TERM lines themselves yield nothing, leaving two
    // statements.
    QTest::newRow("set term block")
        << "SET TERM ^ ;\nCREATE TRIGGER TG FOR A BEFORE INSERT AS\nBEGIN\n  NEW.X = 1; /* k; */\nEND^\nSET TERM ; ^\n"
           "CREATE INDEX IX ON A (X);"
        << QStringList{"CREATE TRIGGER TG FOR A BEFORE INSERT AS\nBEGIN\n  NEW.X = 1; /* k; */\nEND",
                       "CREATE INDEX IX ON A (X)"};
    // SET alone is no reason to drop a statement: SET GENERATOR is kept. COMMIT is dropped in
    // either case, with or without WORK.
    QTest::newRow("tool commands dropped")
        << "SET SQL DIALECT 3;\nSET NAMES WIN1252;\nCOMMIT WORK;\nSET GENERATOR G TO 5;\ncommit;"
        << QStringList{"SET GENERATOR G TO 5"};
}

void TestSchemaBuilder::splitStatements()
{
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    QCOMPARE(SchemaBuilder::splitStatements(script), statements);
}

void TestSchemaBuilder::scriptRunsDdlAndData()
{
    TestDatabase db;
    SchemaBuilder::runScript(db.db(),
                             QStringLiteral("CREATE TABLE A (ID INTEGER NOT NULL, NOME VARCHAR(40));\n"
                                            "CREATE GENERATOR GEN_A;\n"
                                            "SET TERM ^ ;\n"
                                            "CREATE TRIGGER A_BI FOR A BEFORE INSERT AS\n"
                                            "BEGIN\n"
                                            "  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_A, 1);\n"
                                            "END^\n"
                                            "SET TERM ; ^\n"
                                            "INSERT INTO A (NOME) VALUES ('São João');\n"
                                            "INSERT INTO A (NOME) VALUES ('Transferência – SUS');\n"),
                             QStringLiteral("inline.sql"));
    // The inserts give no ID, so 1 and 2 can only come from the trigger, which proves it was
    // created whole. The accents and the en dash, which Latin-1 lacks, must survive the round
    // trip.
    QCOMPARE(
        db.scalar(QStringLiteral("SELECT LIST(ID || ':' || NOME, '|') FROM (SELECT * FROM A ORDER BY ID)")).toString(),
        QStringLiteral("1:São João|2:Transferência – SUS"));
}

void TestSchemaBuilder::failingStatementIsNamed()
{
    TestDatabase db;
    try {
        SchemaBuilder::runScript(db.db(),
                                 QStringLiteral("CREATE TABLE A (ID INTEGER NOT NULL);\n"
                                                "INSERT INTO A (ID)\nVALUES (NULL);\n"
                                                "CREATE TABLE B (ID INTEGER);\n"),
                                 QStringLiteral("020_data.sql"));
        QFAIL("the script ran through a failing statement");
    } catch (const FbError& e) {
        // The failing statement spans two lines, and the message quotes just the first, after the
        // script name passed in.
        QVERIFY2(e.text().startsWith(QStringLiteral("020_data.sql: erro no comando \"INSERT INTO A (ID)\"")),
                 qPrintable(e.text()));
        QVERIFY(e.hasGdsCode(335544347));
    }
    // Stopped at the failure: what came before stays, what came after never ran.
    QCOMPARE(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('A', 'B')")).toInt(),
        1);
}

void TestSchemaBuilder::secondDatabaseInTheSameFolder()
{
    TestDatabase db;
    db.exec(QStringLiteral("CREATE TABLE ONLY_2020 (X INTEGER)"));
    FbDatabase& previous = db.addDatabase(QStringLiteral("BRUX2019.FDB"));
    QCOMPARE(previous.location(), db.filePath(QStringLiteral("BRUX2019.FDB")));
    QVERIFY(QFile::exists(db.filePath(QStringLiteral("BRUX2019.FDB"))));
    previous.executeImmediate(QStringLiteral("CREATE TABLE ONLY_2019 (X INTEGER)"));
    // STARTING takes the underscore literally, where LIKE would treat it as a wildcard. A file
    // shared by both databases would count 2 here.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING 'ONLY_'"))
                 .toInt(),
             1);
    QCOMPARE(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ONLY_2019'")).toInt(),
        0);
}

QTEST_GUILESS_MAIN(TestSchemaBuilder)
#include "tst_SchemaBuilder.moc"
