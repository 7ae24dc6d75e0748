#include "ContextoExecucao.h"

#include "export/text/GerarAnexo01Receita.h"
#include "support/GoldenFile.h"

#include <QTest>

class TestGerarAnexo01Receita : public QObject
{
    Q_OBJECT

private slots:
    void arquivoCompleto_data();
    void arquivoCompleto();
    void deducaoEReceitaNegativa();
    void entidadeOuFundo_data();
    void entidadeOuFundo();
    void codigoReceita_data();
    void codigoReceita();
};

namespace {

const QString kArquivo = QStringLiteral("A1R_202001.TXT");
const QString kLog = QStringLiteral("log_erro_A1R_202001.dat");

// A revenue record's court code: nine characters, more when the code is longer.
QByteArray codigo(const QByteArray& registro)
{
    return registro.mid(2, 9 + registro.size() - 318).trimmed();
}

QByteArray operacao(const QByteArray& registro)
{
    return registro.mid(registro.size() - 240, 2);
}

// The revenue record of a court code and operation.
QByteArray receita(const QList<QByteArray>& registros, const QByteArray& cod, const QByteArray& op)
{
    for (const QByteArray& l : doTipo(registros, "2 "))
        if (codigo(l) == cod && operacao(l) == op)
            return l;
    return {};
}

} // namespace

// The whole file and its log with the deductions' prefix 95 (the first deduction code begins with
// it), and again with 97: the records beginning with the prefix leave operation "90".
void TestGerarAnexo01Receita::arquivoCompleto_data()
{
    QTest::addColumn<QString>("codigoDeducao");
    QTest::addColumn<QString>("pasta");
    QTest::newRow("prefix 95") << QStringLiteral("9517.18.01.2.1.00") << QStringLiteral("A1R_202001");
    QTest::newRow("prefix 97") << QStringLiteral("9717.18.01.2.1.00") << QStringLiteral("A1R_202001_97");
}

void TestGerarAnexo01Receita::arquivoCompleto()
{
    QFETCH(QString, codigoDeducao);
    QFETCH(QString, pasta);

    ContextoExecucao c;
    c.base.exec("UPDATE RECORC_DEDUCOES SET CODRE_REF = ?", {codigoDeducao});
    GerarAnexo01Receita escritor;
    c.gera(escritor);

    const QList<QByteArray> registros = c.registros(kArquivo);
    for (const QByteArray& r : registros) {
        // A court code of eleven digits makes its record two characters longer.
        const int esperado = !r.startsWith("2 ") ? 419 : r.startsWith("2 11210101000") ? 320 : 318;
        QCOMPARE(r.size(), esperado);
    }
    QCOMPARE(registros.last().left(2), QByteArray("9 "));
    QCOMPARE(registros.last().right(10).toInt(), registros.size());
    const QString golden = QStringLiteral("export/text/golden/") + pasta + QLatin1Char('/');
    QVERIFY(GoldenFile::matches(c.le(kArquivo), golden + kArquivo));
    QVERIFY(GoldenFile::matches(c.le(kLog), golden + kLog));
}

// The deduction is written as magnitudes under the code it deducts, with its forecast updates and
// the entries of the bimester; a revenue below zero (a restitution) keeps its sign.
void TestGerarAnexo01Receita::deducaoEReceitaNegativa()
{
    ContextoExecucao c;
    GerarAnexo01Receita escritor;
    c.gera(escritor);
    const QList<QByteArray> registros = c.registros(kArquivo);

    const QByteArray deducao = receita(registros, "17180121", "95");
    QCOMPARE(deducao.mid(11, 56), QByteArray("00000004000000000000042000000000000060000000000000600000"));
    QCOMPARE(deducao.mid(68, 8), QByteArray("01000001"));
    const QByteArray fpm = receita(registros, "17180121", "90");
    QCOMPARE(fpm.mid(11, 56), QByteArray("00000020000000000000210000000000000300000000000003000000"));
    const QByteArray restituicao = receita(registros, "91118011", "90");
    QCOMPARE(restituicao.mid(39, 28), QByteArray("-0000000015000-0000000015000"));
    QVERIFY(receita(registros, "95178012", "90").isEmpty());
}

// Only the entity's or the fund's records; the sources follow the condition in upper case, so a
// fund typed in lower case lists its sources (its revenue, compared as typed, finds nothing); a
// fund code written to break the statements finds nothing and breaks nothing.
void TestGerarAnexo01Receita::entidadeOuFundo_data()
{
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QString>("fundo");
    QTest::addColumn<QByteArray>("fontes");
    QTest::addColumn<QByteArray>("receitas");
    QTest::newRow("consolidated") << 0 << QString() << QByteArray("0 01000001 01000002")
                                  << QByteArray("90: (blank) 11180111 11210101000 17180121 91118011 95: 17180121");
    QTest::newRow("town hall") << 1 << QString() << QByteArray("01000001 01000002")
                               << QByteArray("90: 11180111 11210101000 17180121 91118011 95: 17180121");
    QTest::newRow("chamber") << 2 << QString() << QByteArray("0") << QByteArray("90: (blank)");
    QTest::newRow("fund") << 0 << QStringLiteral("FS") << QByteArray("01000002") << QByteArray("90: 11210101000");
    QTest::newRow("fund in lower case") << 0 << QStringLiteral("fs") << QByteArray("01000002") << QByteArray();
    QTest::newRow("fund typed to break the statements")
        << 0 << QStringLiteral("1' OR '1'='1") << QByteArray() << QByteArray();
}

void TestGerarAnexo01Receita::entidadeOuFundo()
{
    QFETCH(int, empresa);
    QFETCH(QString, fundo);
    QFETCH(QByteArray, fontes);
    QFETCH(QByteArray, receitas);

    ContextoExecucao c;
    GerarAnexo01Receita escritor;
    c.gera(escritor, empresa, fundo);
    const QList<QByteArray> registros = c.registros(kArquivo);
    QList<QByteArray> codigos;
    for (const QByteArray& f : doTipo(registros, "1 "))
        codigos << f.mid(2, 8).trimmed();
    QCOMPARE(codigos.join(' '), fontes);
    QByteArray lidas;
    QByteArray anterior;
    for (const QByteArray& r : doTipo(registros, "2 ")) {
        if (operacao(r) != anterior) {
            anterior = operacao(r);
            lidas += ' ' + anterior + ':';
        }
        lidas += ' ' + (codigo(r).isEmpty() ? QByteArray("(blank)") : codigo(r));
    }
    QCOMPARE(lidas.trimmed(), receitas);
}

void TestGerarAnexo01Receita::codigoReceita_data()
{
    QTest::addColumn<QString>("codJuv");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("digits filled") << QStringLiteral("1.1.1.8.01.1.1") << QStringLiteral("11180111 ");
    QTest::newRow("nine") << QStringLiteral("1.7.1.8.01.2.1.0") << QStringLiteral("171801210");
    QTest::newRow("longer, never cut") << QStringLiteral("1.1.2.1.01.0.1.000") << QStringLiteral("11210101000");
    QTest::newRow("none") << QString() << QStringLiteral("         ");
}

void TestGerarAnexo01Receita::codigoReceita()
{
    QFETCH(QString, codJuv);
    QFETCH(QString, codigo);
    QCOMPARE(GerarAnexo01Receita::codigoReceita(codJuv), codigo);
}

QTEST_GUILESS_MAIN(TestGerarAnexo01Receita)
#include "tst_GerarAnexo01Receita.moc"
