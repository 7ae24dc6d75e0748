#include "support/TestDatabase.h"

#include "annexes/engine/LinhasGuardadas.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QTest>

// Kept rows hand out what the statement gave: each column type, its nulls, a text met again, an
// empty text and amounts of two scales, value for value and type for type.
class TestLinhasGuardadas : public QObject
{
    Q_OBJECT

private slots:
    void mesmosValores();
};

namespace {

// A value with its type, an amount exactly as written at its scale.
QString descreve(const QVariant& v)
{
    if (!v.isValid())
        return QStringLiteral("null");
    const QString texto = v.typeId() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toString() : v.toString();
    return QString::fromLatin1(v.typeName()) + QLatin1Char(':') + texto;
}

} // namespace

void TestLinhasGuardadas::mesmosValores()
{
    TestDatabase base;
    TransactionGuard tr(base.db());
    const QString linha = QStringLiteral(
        "SELECT CAST(%1 AS SMALLINT), CAST(%1 AS INTEGER), CAST(%2 AS BIGINT), CAST(%3 AS NUMERIC(18,2)), "
        "CAST(%3 AS NUMERIC(9,4)), CAST(%4 AS DATE), CAST(%5 AS VARCHAR(20)), CAST(%5 AS CHAR(6)), "
        "CAST(%6 AS DOUBLE PRECISION), CAST(%7 AS TIMESTAMP) FROM RDB$DATABASE");
    const QStringList linhas = {
        linha.arg("-7", "9000000000123", "-1234.56", "'2020-12-31'", "'3.3.90'", "0.25", "'2020-05-01 10:20:30'"),
        linha.arg("NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"),
        linha.arg("32000", "0", "0.01", "'1899-12-30'", "''", "-1.5", "NULL"),
        linha.arg("0", "-1", "99999.99", "NULL", "'3.3.90'", "NULL", "'2019-01-01 00:00:00'"),
    };
    const QString sql = linhas.join(QStringLiteral(" UNION ALL "));

    FbStatement direto(tr, sql);
    direto.execute();
    QStringList esperado;
    while (direto.fetch())
        for (int c = 0; c < direto.columns().size(); ++c)
            esperado << descreve(direto.value(c));

    FbStatement lido(tr, sql);
    lido.execute();
    const LinhasGuardadas guardadas(lido);
    QCOMPARE(guardadas.linhas(), linhas.size());
    QCOMPARE(guardadas.colunas(), 10);
    QStringList obtido;
    for (int l = 0; l < guardadas.linhas(); ++l)
        for (int c = 0; c < guardadas.colunas(); ++c)
            obtido << descreve(guardadas.valor(l, c));
    QCOMPARE(obtido, esperado);
    QCOMPARE(descreve(guardadas.valor(0, 3)), QStringLiteral("Decimal:-1234.56"));
    QCOMPARE(descreve(guardadas.valor(1, 6)), QStringLiteral("null"));
}

QTEST_GUILESS_MAIN(TestLinhasGuardadas)
#include "tst_LinhasGuardadas.moc"
