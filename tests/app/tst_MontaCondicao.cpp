#include "app/MontaCondicao.h"
#include "platform/FbError.h"
#include "support/TestDatabase.h"

#include <QTest>

class TestMontaCondicao : public QObject
{
    Q_OBJECT
private slots:
    void conditions_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("like");
        QTest::addColumn<bool>("texto");
        QTest::addColumn<QString>("expected");
        const QString base = QStringLiteral("SELECT * FROM T");
        QTest::newRow("words") << base << QStringLiteral("folha pag") << true << true
                               << base + QStringLiteral(" WHERE NOME LIKE 'folha_pag%' ");
        QTest::newRow("second term") << base + QStringLiteral(" WHERE A = 1") << QStringLiteral("x") << true << true
                                     << base + QStringLiteral(" WHERE A = 1 AND NOME LIKE 'x%' ");
        QTest::newRow("apostrophe") << base << QStringLiteral("d'agua") << true << true
                                    << base + QStringLiteral(" WHERE NOME LIKE 'd''agua%' ");
        QTest::newRow("lower where") << QStringLiteral("select * from t where a = 1") << QStringLiteral("x") << true
                                     << true << QStringLiteral("select * from t where a = 1 AND NOME LIKE 'x%' ");
        QTest::newRow("number") << base << QStringLiteral("12") << false << false
                                << base + QStringLiteral(" WHERE NOME = 12 ");
        QTest::newRow("number like") << base << QStringLiteral(" 12 ") << true << false
                                     << base + QStringLiteral(" WHERE NOME LIKE '12%' ");
    }

    // Every form makes a statement the database runs.
    void everyFormRuns_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("like");
        QTest::addColumn<bool>("texto");
        QTest::newRow("text like") << "RDB$CHARACTER_SET_NAME"
                                   << "WIN 12" << true << true;
        QTest::newRow("text equal") << "RDB$CHARACTER_SET_NAME"
                                    << "WIN1252" << false << true;
        QTest::newRow("number like") << "RDB$RELATION_ID"
                                     << "12" << true << false;
        QTest::newRow("number equal") << "RDB$RELATION_ID"
                                      << "12" << false << false;
    }
    void everyFormRuns()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(bool, like);
        QFETCH(bool, texto);
        const QString sql =
            montaCondicao(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE"), campo, valor, like, texto);
        try {
            QVERIFY(m_db.scalar(sql).isValid());
        } catch (const FbError& e) {
            QFAIL(qPrintable(sql + QStringLiteral(": ") + e.text()));
        }
    }
    void conditions()
    {
        QFETCH(QString, sql);
        QFETCH(QString, valor);
        QFETCH(bool, like);
        QFETCH(bool, texto);
        QFETCH(QString, expected);
        QCOMPARE(montaCondicao(sql, QStringLiteral("NOME"), valor, like, texto), expected);
    }

    void nonNumberIsRefusedWhereANumberGoes()
    {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, montaCondicao(QStringLiteral("SELECT 1"), QStringLiteral("C"),
                                                                      QStringLiteral("1 OR 1=1"), false, false));
    }

private:
    TestDatabase m_db;
};

QTEST_GUILESS_MAIN(TestMontaCondicao)
#include "tst_MontaCondicao.moc"
