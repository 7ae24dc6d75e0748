#include "support/SharedDatabase.h"
#include "support/TestDatabase.h"

#include "platform/Decimal.h"
#include "platform/FbError.h"
#include "platform/FbPerfil.h"
#include "platform/FbPreparos.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/TransactionGuard.h"

#include <QDateTime>
#include <QHash>
#include <QTest>

#include <ibase.h>
#include <iberror.h>

// Values through the access layer against a real embedded database: every type the schema uses
// goes in as a bound parameter and comes back unchanged.
class TestFbStatement : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void numericIsExact_data();
    void numericIsExact();
    void rawReads_data();
    void rawReads();
    void textIsWindows1252();
    void charIsTrimmed();
    void blobsRoundTripInSegments();
    void badValuesAreRefused_data();
    void badValuesAreRefused();
    void errorWhileFetchingIsAnError();
    void columnsDescribeTheResult();
    void returningAndRowsAffected();
    void preparationsAreCounted();
    void profileCountsStatementsByText();
    void profileKeepsEachStatementsOwnCalls();
    void aTextIsPreparedOncePerAttachment();
    void allocatedBytesFollowTheRows();
    void ownMetadataChangesAreNeitherBlockedNorStale_data();
    void ownMetadataChangesAreNeitherBlockedNorStale();

private:
    QVariant roundTripValue(const QString& column, const QVariant& value);

    // The table of every type, created once: each case takes a copy of its own.
    SharedDatabase m_tabela{[](TestDatabase& base) {
        base.exec(QStringLiteral(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, S SMALLINT, I INTEGER, B BIGINT, N NUMERIC(18,2), "
            "N4 NUMERIC(9,4), D DOUBLE PRECISION, DT DATE, TM TIME, TS TIMESTAMP, BO BOOLEAN, C CHAR(10), "
            "V VARCHAR(60), V5 VARCHAR(5), NN VARCHAR(10) DEFAULT 'x' NOT NULL, TB BLOB SUB_TYPE TEXT, "
            "BB BLOB SUB_TYPE BINARY)"));
        return true;
    }};
    std::unique_ptr<TestDatabase> m_db;
};

void TestFbStatement::init()
{
    m_db = m_tabela.copy();
    QVERIFY(m_db);
}

void TestFbStatement::cleanup()
{
    m_db.reset();
}

// Inserts the value into one column of a new row and reads it back in another transaction.
QVariant TestFbStatement::roundTripValue(const QString& column, const QVariant& value)
{
    static int id = 0;
    ++id;
    m_db->exec(QStringLiteral("INSERT INTO T (ID, %1) VALUES (?, ?)").arg(column), {id, value});
    return m_db->scalar(QStringLiteral("SELECT %1 FROM T WHERE ID = ?").arg(column), {id});
}

void TestFbStatement::roundTrip_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("smallint min") << "S" << QVariant(-32768);
    QTest::newRow("integer max") << "I" << QVariant(2147483647);
    QTest::newRow("bigint min") << "B" << QVariant(std::numeric_limits<qint64>::min());
    QTest::newRow("double") << "D" << QVariant(0.1 + 0.2);
    QTest::newRow("date") << "DT" << QVariant(QDate(2020, 2, 29));
    QTest::newRow("date before 1858") << "DT" << QVariant(QDate(1800, 1, 1));
    QTest::newRow("time") << "TM" << QVariant(QTime(23, 59, 59, 999));
    QTest::newRow("timestamp") << "TS" << QVariant(QDateTime(QDate(2020, 12, 31), QTime(13, 14, 15, 16), Qt::UTC));
    // Midnight that daylight saving skipped in Sao Paulo: a wall-clock value, kept as stored.
    QTest::newRow("timestamp in a DST gap") << "TS" << QVariant(QDateTime(QDate(2018, 11, 4), QTime(0, 0), Qt::UTC));
    QTest::newRow("boolean") << "BO" << QVariant(true);
    QTest::newRow("varchar empty") << "V" << QVariant(QString(""));
    QTest::newRow("varchar trailing blanks kept") << "V" << QVariant(QString("ab  "));
    QTest::newRow("null") << "I" << QVariant();
}

void TestFbStatement::roundTrip()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    const QVariant back = roundTripValue(column, value);
    QCOMPARE(back.isNull(), value.isNull());
    if (!value.isNull()) {
        QCOMPARE(back.metaType(), value.metaType());
        QCOMPARE(back, value);
    }
}

void TestFbStatement::numericIsExact_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    const auto dec = [](const char* text) {
        return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(text)));
    };
    QTest::newRow("largest") << dec("9999999999999999.99") << "9999999999999999.99";
    QTest::newRow("smallest") << dec("-9999999999999999.99") << "-9999999999999999.99";
    QTest::newRow("half up") << dec("1.005") << "1.01";
    QTest::newRow("half down, negative") << dec("-1.005") << "-1.01";
    QTest::newRow("just below half") << dec("2.0049") << "2.00";
    QTest::newRow("double half") << QVariant(1.005) << "1.01";
    QTest::newRow("double binary noise") << QVariant(2.675) << "2.68";
    QTest::newRow("text with comma") << QVariant(QString("1234,565")) << "1234.57";
    QTest::newRow("integer") << QVariant(42) << "42.00";
}

void TestFbStatement::numericIsExact()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    const QVariant back = roundTripValue(QStringLiteral("N"), value);
    QCOMPARE(back.metaType(), QMetaType::fromType<Decimal>());
    QCOMPARE(back.value<Decimal>().scale(), 2);
    QCOMPARE(back.value<Decimal>().toString(), expected);
}

// The raw reads give what value() gives, as the stored integer or day; null leaves the target alone;
// a column of another type is refused rather than read as something else.
void TestFbStatement::rawReads_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QVariant>("expected"); // an invalid QVariant for NULL, a string for a refusal

    QTest::newRow("smallint min") << "S" << QVariant(-32768) << "integer" << QVariant(qint64(-32768));
    QTest::newRow("integer max") << "I" << QVariant(2147483647) << "integer" << QVariant(qint64(2147483647));
    QTest::newRow("bigint min") << "B" << QVariant(std::numeric_limits<qint64>::min()) << "integer"
                                << QVariant(std::numeric_limits<qint64>::min());
    QTest::newRow("numeric in cents") << "N" << QVariant(QStringLiteral("-1234.56")) << "integer"
                                      << QVariant(qint64(-123456));
    QTest::newRow("numeric(9,4) as stored")
        << "N4" << QVariant(QStringLiteral("1.2345")) << "integer" << QVariant(qint64(12345));
    QTest::newRow("integer null") << "I" << QVariant() << "integer" << QVariant();
    QTest::newRow("date") << "DT" << QVariant(QDate(2020, 2, 29)) << "date"
                          << QVariant(QDate(2020, 2, 29).toJulianDay());
    QTest::newRow("date before 1858") << "DT" << QVariant(QDate(1800, 1, 1)) << "date"
                                      << QVariant(QDate(1800, 1, 1).toJulianDay());
    QTest::newRow("date null") << "DT" << QVariant() << "date" << QVariant();
    QTest::newRow("double is no integer") << "D" << QVariant(1.0) << "integer" << QVariant(QStringLiteral("refused"));
    QTest::newRow("text is no integer") << "V" << QVariant(QStringLiteral("12")) << "integer"
                                        << QVariant(QStringLiteral("refused"));
    QTest::newRow("timestamp is no date") << "TS" << QVariant(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC))
                                          << "date" << QVariant(QStringLiteral("refused"));
    QTest::newRow("integer is no date") << "I" << QVariant(1) << "date" << QVariant(QStringLiteral("refused"));
}

void TestFbStatement::rawReads()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, read);
    QFETCH(QVariant, expected);
    m_db->exec(QStringLiteral("INSERT INTO T (ID, %1) VALUES (1, ?)").arg(column), {value});
    TransactionGuard tr(m_db->db());
    FbStatement q(tr, QStringLiteral("SELECT %1 FROM T").arg(column));
    q.execute();
    qint64 lido = 0;
    const auto le = [&] { return read == QLatin1String("date") ? q.julianDay(0, lido) : q.integer(0, lido); };
    QVERIFY_THROWS_EXCEPTION(FbError, le()); // no current row yet
    QVERIFY(q.fetch());
    if (expected.typeId() == QMetaType::QString) {
        QVERIFY_THROWS_EXCEPTION(FbError, le());
        return;
    }
    lido = 7;
    QCOMPARE(le(), expected.isValid());
    QCOMPARE(lido, expected.isValid() ? expected.toLongLong() : 7);
}

void TestFbStatement::textIsWindows1252()
{
    const QString transfer = QStringLiteral("Transferência – SUS");
    const QString city = QStringLiteral("Município de São João");
    m_db->exec(QStringLiteral("INSERT INTO T (ID, V, C) VALUES (1, ?, ?)"), {transfer, QStringLiteral("São")});
    m_db->exec(QStringLiteral("INSERT INTO T (ID, V) VALUES (2, ?)"), {city});

    QCOMPARE(m_db->scalar(QStringLiteral("SELECT V FROM T WHERE ID = 1")).toString(), transfer);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT V FROM T WHERE ID = 2")).toString(), city);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT C FROM T WHERE ID = 1")).toString(), QStringLiteral("São"));
    // One byte a character, the dash stored as Windows-1252 0x96.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT OCTET_LENGTH(V) FROM T WHERE ID = 1")).toInt(), transfer.size());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT ASCII_VAL(SUBSTRING(V FROM 15 FOR 1)) FROM T WHERE ID = 1")).toInt(),
             0x96);
    // Accented text in the statement itself and in a comparison on the server.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT ID FROM T WHERE V = 'Município de São João'")).toInt(), 2);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT ID FROM T WHERE V = ?"), {transfer}).toInt(), 1);
}

void TestFbStatement::charIsTrimmed()
{
    m_db->exec(QStringLiteral("INSERT INTO T (ID, C) VALUES (1, ?)"), {QStringLiteral("  ab")});
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT C FROM T")).toString(), QStringLiteral("  ab"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT CAST('x' AS CHAR(5)) FROM RDB$DATABASE")).toString(),
             QStringLiteral("x"));
    // The stored value is padded; the comparison on the server ignores the padding.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT ID FROM T WHERE C = ?"), {QStringLiteral("  ab")}).toInt(), 1);
}

void TestFbStatement::blobsRoundTripInSegments()
{
    QString text;
    while (text.size() < 100 * 1024)
        text += QStringLiteral("Linha %1: Município de São João – empenho.\r\n").arg(text.size());
    QByteArray binary;
    for (int i = 0; i < 70000; ++i)
        binary.append(char(i % 256));

    m_db->exec(QStringLiteral("INSERT INTO T (ID, TB, BB) VALUES (1, ?, ?)"), {text, binary});
    const QVariant textBack = m_db->scalar(QStringLiteral("SELECT TB FROM T"));
    QCOMPARE(textBack.metaType(), QMetaType::fromType<QString>());
    QCOMPARE(textBack.toString(), text);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT BB FROM T")).toByteArray(), binary);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT CHAR_LENGTH(TB) FROM T")).toInt(), text.size());
}

void TestFbStatement::badValuesAreRefused_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<long>("gdsCode");

    QTest::newRow("null into not null") << "NN" << QVariant() << long(isc_not_valid);
    QTest::newRow("text too long") << "V5" << QVariant(QStringLiteral("abcdef")) << long(isc_string_truncation);
    QTest::newRow("integer overflow") << "I" << QVariant(qint64(3000000000)) << long(isc_arith_except);
    QTest::newRow("numeric overflow") << "N4" << QVariant(QStringLiteral("300000")) << long(isc_arith_except);
    QTest::newRow("not a number") << "I" << QVariant(QStringLiteral("12a")) << long(isc_convert_error);
    QTest::newRow("not a date") << "DT" << QVariant(QStringLiteral("31/02/2020")) << long(isc_convert_error);
    // Stored as the codec's substitute (0x1A) it would be lost, and a DOS end-of-file in the court's text files.
    QTest::newRow("text outside Windows-1252")
        << "V" << QVariant(QStringLiteral("Receita → Despesa")) << long(isc_transliteration_failed);
    QTest::newRow("text blob outside Windows-1252")
        << "TB" << QVariant(QStringLiteral("✓")) << long(isc_transliteration_failed);
}

void TestFbStatement::badValuesAreRefused()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(long, gdsCode);
    try {
        m_db->exec(QStringLiteral("INSERT INTO T (ID, %1) VALUES (1, ?)").arg(column), {value});
        QFAIL("the value was accepted");
    } catch (const FbError& e) {
        QVERIFY2(e.hasGdsCode(gdsCode), qPrintable(e.text()));
        QVERIFY(e.sqlCode() < 0);
    }
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toLongLong(), 0);
}

void TestFbStatement::errorWhileFetchingIsAnError()
{
    m_db->exec(QStringLiteral("CREATE EXCEPTION E_ROW3 'linha 3 com erro'"));
    m_db->exec(QStringLiteral("CREATE PROCEDURE ROWS_THEN_ERROR RETURNS (N INTEGER) AS\n"
                              "BEGIN\n"
                              "  N = 0;\n"
                              "  WHILE (N < 5) DO BEGIN\n"
                              "    N = N + 1;\n"
                              "    IF (N = 3) THEN EXCEPTION E_ROW3;\n"
                              "    SUSPEND;\n"
                              "  END\n"
                              "END"));
    TransactionGuard tr(m_db->db());
    FbStatement st(tr, QStringLiteral("SELECT N FROM ROWS_THEN_ERROR"));
    st.execute();
    QList<int> rows;
    try {
        while (st.fetch())
            rows << st.value(0).toInt();
        QFAIL("the error ended the data silently");
    } catch (const FbError& e) {
        QVERIFY(e.hasGdsCode(isc_except));
        QVERIFY2(e.text().contains(QStringLiteral("linha 3 com erro")), qPrintable(e.text()));
    }
    QCOMPARE(rows, QList<int>({1, 2}));
    // The statement stays usable.
    QVERIFY_THROWS_EXCEPTION(FbError, st.value(0));
}

void TestFbStatement::columnsDescribeTheResult()
{
    m_db->exec(QStringLiteral("INSERT INTO T (ID, N, C) VALUES (7, 1.5, 'a')"));
    TransactionGuard tr(m_db->db());
    FbStatement st(tr, QStringLiteral("SELECT ID, N AS VALOR, C, NN, ID + 1 AS NEXT_ID FROM T"));
    const QVector<FbColumn>& c = st.columns();
    QCOMPARE(c.size(), 5);
    QCOMPARE(c[0].name, QStringLiteral("ID"));
    QCOMPARE(c[0].relation, QStringLiteral("T"));
    QCOMPARE(c[0].type, FbColumn::Integer);
    QVERIFY(!c[0].nullable);
    QCOMPARE(c[1].name, QStringLiteral("VALOR"));
    QCOMPARE(c[1].field, QStringLiteral("N"));
    QCOMPARE(c[1].type, FbColumn::Numeric);
    QCOMPARE(c[1].scale, 2);
    QVERIFY(c[1].nullable);
    QCOMPARE(c[2].type, FbColumn::Char);
    QCOMPARE(c[2].length, 10);
    QCOMPARE(c[3].type, FbColumn::VarChar);
    QCOMPARE(c[4].relation, QString());

    st.execute();
    QVERIFY(st.fetch());
    QCOMPARE(st.columnIndex(QStringLiteral("valor")), 1);
    QCOMPARE(st.columnIndex(QStringLiteral("absent")), -1);
    QCOMPARE(st.value(QStringLiteral("Valor")).value<Decimal>().toString(), QStringLiteral("1.50"));
    QCOMPARE(st.value(QStringLiteral("next_id")).toInt(), 8);
    QVERIFY_THROWS_EXCEPTION(FbError, st.value(QStringLiteral("absent")));
    QVERIFY(!st.fetch());
}

void TestFbStatement::returningAndRowsAffected()
{
    TransactionGuard guard(m_db->db());
    FbTransaction& tr = guard.transaction();
    FbStatement insert(tr, QStringLiteral("INSERT INTO T (ID, I) VALUES (?, ?) RETURNING ID * 10"));
    for (int id = 1; id <= 3; ++id) {
        insert.execute({id, id});
        QVERIFY(insert.fetch());
        QCOMPARE(insert.value(0).toLongLong(), id * 10);
        QVERIFY(!insert.fetch());
    }
    FbStatement update(tr, QStringLiteral("UPDATE T SET I = I + 1 WHERE ID >= ?"));
    update.execute({2});
    QCOMPARE(update.rowsAffected(), 2);
    guard.commit();
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT SUM(I) FROM T")).toLongLong(), 8);
}

// The benchmarks' account of fixed costs: each statement counts once when prepared, however often
// it runs, with the processor time its preparation took.
void TestFbStatement::preparationsAreCounted()
{
    TransactionGuard guard(m_db->db());
    FbTransaction& tr = guard.transaction();
    const FbPreparos antes = fbPreparos();
    FbStatement insert(tr, QStringLiteral("INSERT INTO T (ID, I) VALUES (?, ?)"));
    FbStatement soma(tr, QStringLiteral("SELECT SUM(I) FROM T"));
    for (int id = 1; id <= 3; ++id)
        insert.execute({id, id});
    soma.execute();
    QVERIFY(soma.fetch());
    const FbPreparos depois = fbPreparos();
    QCOMPARE(depois.quantidade - antes.quantidade, 2);
    QVERIFY(depois.nanossegundos > antes.nanossegundos);
}

// The benchmarks' account of where a run goes: each statement text with how many statements of it
// ended and their processor time, only while the profile is on, and nothing kept once it is off.
void TestFbStatement::profileCountsStatementsByText()
{
    TransactionGuard guard(m_db->db());
    FbTransaction& tr = guard.transaction();
    const QString soma = QStringLiteral("SELECT SUM(I) FROM T");
    const QString conta = QStringLiteral("SELECT COUNT(*) FROM T");
    {
        FbStatement antes(tr, conta);
    }
    fbLigaPerfil(true);
    for (int i = 0; i < 3; ++i) {
        FbStatement q(tr, soma);
        q.execute();
        QVERIFY(q.fetch());
    }
    {
        FbStatement q(tr, conta);
    }
    const QVector<FbPerfilConsulta> perfil = fbPerfil();
    fbLigaPerfil(false);
    QCOMPARE(perfil.size(), 2);
    QHash<QString, FbPerfilConsulta> porTexto;
    for (const FbPerfilConsulta& p : perfil)
        porTexto.insert(p.sql, p);
    QCOMPARE(porTexto.value(soma).vezes, 3);
    QCOMPARE(porTexto.value(conta).vezes, 1);
    QVERIFY(porTexto.value(soma).nanossegundos >= porTexto.value(soma).preparo);
    QVERIFY(porTexto.value(soma).preparo > 0);
    QVERIFY(perfil.first().nanossegundos >= perfil.last().nanossegundos);
    {
        FbStatement depois(tr, soma);
    }
    QVERIFY(fbPerfil().isEmpty());
}

// A statement kept open while another is made and run owes the other's work in its time from making to
// end, but not in what its own calls took, so the profile can tell a reading from an INSERT run
// inside it.
void TestFbStatement::profileKeepsEachStatementsOwnCalls()
{
    TransactionGuard guard(m_db->db());
    FbTransaction& tr = guard.transaction();
    const QString fora = QStringLiteral("SELECT COUNT(*) FROM T");
    const QString dentro = QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS A CROSS JOIN RDB$RELATIONS B");
    fbLigaPerfil(true);
    {
        FbStatement externa(tr, fora);
        externa.execute();
        QVERIFY(externa.fetch());
        FbStatement interna(tr, dentro);
        interna.execute();
        QVERIFY(interna.fetch());
        QVERIFY(interna.value(0).toLongLong() > 0);
    }
    QHash<QString, FbPerfilConsulta> porTexto;
    for (const FbPerfilConsulta& p : fbPerfil())
        porTexto.insert(p.sql, p);
    fbLigaPerfil(false);
    const FbPerfilConsulta externa = porTexto.value(fora);
    const FbPerfilConsulta interna = porTexto.value(dentro);
    QVERIFY(interna.proprio > 0);
    QVERIFY(interna.proprio <= interna.nanossegundos);
    QVERIFY(externa.proprio >= externa.preparo);
    // The inner statement lived between the outer one's calls: none of it is the outer one's own.
    QVERIFY(externa.proprio + interna.nanossegundos <= externa.nanossegundos);
}

// The first value of `sql` run alone in a transaction of its own on `db`.
static QVariant primeiroValor(FbDatabase& db, const QString& sql, const QVariantList& params = {})
{
    TransactionGuard guard(db);
    FbTransaction& tr = guard.transaction();
    FbStatement q(tr, sql);
    q.execute(params);
    return q.fetch() ? q.value(0) : QVariant();
}

// A text run again on the same attachment, in any later transaction, runs as it was prepared the
// first time; a statement still in use is never shared, and another attachment, or the same one
// attached again, prepares its own.
void TestFbStatement::aTextIsPreparedOncePerAttachment()
{
    const QString soma = QStringLiteral("SELECT SUM(I) FROM T WHERE ID > ?");
    m_db->exec(QStringLiteral("INSERT INTO T (ID, I) VALUES (?, ?)"), {1, 10});
    QCOMPARE(primeiroValor(m_db->db(), soma, {0}).toLongLong(), 10);
    // A statement that writes is prepared each time it is made.
    m_db->exec(QStringLiteral("INSERT INTO T (ID, I) VALUES (?, ?)"), {2, 20});

    const qint64 antes = fbPreparos().quantidade;
    QCOMPARE(primeiroValor(m_db->db(), soma, {0}).toLongLong(), 30);
    QCOMPARE(primeiroValor(m_db->db(), soma, {1}).toLongLong(), 20);
    QCOMPARE(fbPreparos().quantidade - antes, 0);

    {
        // Two cursors of one text at once: the second is a statement of its own.
        TransactionGuard guard(m_db->db());
        FbTransaction& tr = guard.transaction();
        FbStatement a(tr, soma);
        FbStatement b(tr, soma);
        a.execute({0});
        b.execute({1});
        QVERIFY(a.fetch() && b.fetch());
        QCOMPARE(a.value(0).toLongLong(), 30);
        QCOMPARE(b.value(0).toLongLong(), 20);
        QCOMPARE(fbPreparos().quantidade - antes, 1);
    }

    FbDatabase outra;
    outra.attach(m_db->local(), m_db->parametros());
    QCOMPARE(primeiroValor(outra, soma, {0}).toLongLong(), 30);
    QCOMPARE(fbPreparos().quantidade - antes, 2);
    outra.detach();
    outra.attach(m_db->local(), m_db->parametros());
    QCOMPARE(primeiroValor(outra, soma, {0}).toLongLong(), 30);
    QCOMPARE(fbPreparos().quantidade - antes, 3);
}

void TestFbStatement::ownMetadataChangesAreNeitherBlockedNorStale_data()
{
    QTest::addColumn<bool>("porComando");
    QTest::newRow("executeImmediate") << false;
    QTest::newRow("FbStatement") << true;
}

// A statement the attachment keeps holds the server's lock on its table: the attachment's own
// change of that table must neither wait on it ("object in use") nor leave it to answer with the
// table as it was.
void TestFbStatement::ownMetadataChangesAreNeitherBlockedNorStale()
{
    QFETCH(bool, porComando);
    FbDatabase& db = m_db->db();
    const auto ddl = [&](const QString& sql) {
        if (!porComando) {
            db.executeImmediate(sql);
            return;
        }
        TransactionGuard guard(db);
        FbTransaction& tr = guard.transaction();
        FbStatement q(tr, sql);
        q.execute();
        guard.commit();
    };
    const QString todas = QStringLiteral("SELECT * FROM W");
    const auto colunas = [&] {
        TransactionGuard guard(db);
        FbTransaction& tr = guard.transaction();
        FbStatement q(tr, todas);
        return q.columns().size();
    };
    ddl(QStringLiteral("CREATE TABLE W (A INTEGER)"));
    QCOMPARE(colunas(), 1);
    ddl(QStringLiteral("ALTER TABLE W ADD B INTEGER"));
    QCOMPARE(colunas(), 2);
    ddl(QStringLiteral("DROP TABLE W"));
    ddl(QStringLiteral("CREATE TABLE W (A INTEGER, B INTEGER, C INTEGER)"));
    QCOMPARE(colunas(), 3);
}

// The database's size is whole pages of the size it was created with, and grows with its rows.
void TestFbStatement::allocatedBytesFollowTheRows()
{
    const qint64 before = m_db->db().allocatedBytes();
    QVERIFY(before > 0);
    QCOMPARE(before % 8192, 0);
    m_db->exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 20000) DO BEGIN "
                              "INSERT INTO T (ID, V) VALUES (:I, LPAD('', 60, 'x')); I = I + 1; END END"));
    QVERIFY(m_db->db().allocatedBytes() >= before + 20000 * 60);
}

QTEST_GUILESS_MAIN(TestFbStatement)
#include "tst_FbStatement.moc"
