#include "app/MontaCondicao.h"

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
};

QTEST_GUILESS_MAIN(TestMontaCondicao)
#include "tst_MontaCondicao.moc"
