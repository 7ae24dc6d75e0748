#include "ContextoDeTeste.h"
#include "export/text/GerarAnexoLdo.h"
#include "platform/FbError.h"
#include "support/GoldenFile.h"

#include <QTest>

namespace {

// The lengths of a file's records, CR LF left out.
QList<int> comprimentos(const QByteArray& bytes)
{
    QList<int> c;
    for (const QByteArray& l : bytes.split('\n'))
        if (!l.isEmpty())
            c << int(l.size()) - 1;
    return c;
}

void sextoBimestre(ContextoDeTeste& c, const QString& ano)
{
    c.periodo = PeriodoAnexo::doBimestre(ano.toInt(), 6, 12);
    c.cria();
}

} // namespace

class TestGerarAnexoLdo : public QObject
{
    Q_OBJECT

private slots:
    void arquivosDe2014_data();
    void arquivosDe2014();
    void ate2013DoArquivoDeDados();
    void anoSemLinhas();
    void renumeracao_data();
    void renumeracao();
    void semTabelaOuArquivoOAntigoFica_data();
    void semTabelaOuArquivoOAntigoFica();
    void codigoOuValorQueNaoCabeVaiAoLog();
};

void TestGerarAnexoLdo::arquivosDe2014_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QList<int>>("esperados");
    QTest::newRow("ANEXO29") << 29 << QList<int>{427, 219, 219, 219, 160};
    QTest::newRow("ANEXO30") << 30 << QList<int>{209, 209, 209, 209, 209};
    QTest::newRow("ANEXO33") << 33 << QList<int>{160, 200, 200, 200, 160};
    QTest::newRow("ANEXO35") << 35 << QList<int>{160, 218, 218, 218, 160};
}

// The exercise's rows in code order (tribute order in ANEXO35), each record as long as the court
// lays it out, the sequence 1 for the header and 2 to 4 for the details; ANEXO33 renumbers its
// codes (5 and 7 are both "05", 13 is "11"). No log.
void TestGerarAnexoLdo::arquivosDe2014()
{
    QFETCH(int, numero);
    QFETCH(QList<int>, esperados);
    ContextoDeTeste c;
    c.base.loadFixture(QStringLiteral("export/text/fixtures/ldo2014.sql"));
    sextoBimestre(c, QStringLiteral("2014"));
    GerarAnexoLdo(numero).gera(*c.ctx);

    const QString nome = QStringLiteral("ANEXO%1.TXT").arg(numero);
    const QByteArray bytes = c.le(nome);
    QCOMPARE(comprimentos(bytes), esperados);
    QVERIFY(GoldenFile::matches(bytes, QStringLiteral("export/text/golden/") + nome));
    QVERIFY(!QFile::exists(QDir(c.saida.path()).filePath(QStringLiteral("log_erro_ANEXO%1.dat").arg(numero))));
    QCOMPARE(c.lista.linha(0).arquivo, nome);
    QCOMPARE(c.lista.linha(0).estado, ListaArquivos::GeradoComSucesso);
    QCOMPARE(c.passos.first(), QStringLiteral("total 5"));
}

// Up to 2013 the rows come from the datapacket of the exercise's data folder, whatever the letter
// case of its name, in code order.
void TestGerarAnexoLdo::ate2013DoArquivoDeDados()
{
    ContextoDeTeste c;
    QVERIFY(QFile::copy(TestDatabase::testsPath(QStringLiteral("export/text/fixtures/ldoativos.xml")),
                        c.dados.filePath(QStringLiteral("ldoativos.xml"))));
    sextoBimestre(c, QStringLiteral("2013"));
    GerarAnexoLdo(33).gera(*c.ctx);
    QVERIFY(GoldenFile::matches(c.le(QStringLiteral("ANEXO33.TXT")),
                                QStringLiteral("export/text/golden/ANEXO33_2013.TXT")));
}

void TestGerarAnexoLdo::anoSemLinhas()
{
    ContextoDeTeste c;
    c.base.loadFixture(QStringLiteral("export/text/fixtures/ldo2014.sql"));
    sextoBimestre(c, QStringLiteral("2016"));
    GerarAnexoLdo(30).gera(*c.ctx);
    QCOMPARE(comprimentos(c.le(QStringLiteral("ANEXO30.TXT"))), (QList<int>{209, 209}));
    QVERIFY(c.le(QStringLiteral("ANEXO30.TXT")).endsWith("0000000002\r\n"));
}

void TestGerarAnexoLdo::renumeracao_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<int>("lido");
    QTest::addColumn<QByteArray>("escrito");
    QTest::newRow("ANEXO32 5") << 32 << QStringLiteral("LDO_PATRIMONIO") << 5 << QByteArray("04");
    QTest::newRow("ANEXO32 7") << 32 << QStringLiteral("LDO_PATRIMONIO") << 7 << QByteArray("06");
    QTest::newRow("ANEXO32 8") << 32 << QStringLiteral("LDO_PATRIMONIO") << 8 << QByteArray("08");
    QTest::newRow("ANEXO33 12") << 33 << QStringLiteral("LDO_ALIENACAO") << 12 << QByteArray("10");
    QTest::newRow("ANEXO36 9") << 36 << QStringLiteral("LDO_MARGEM") << 9 << QByteArray("10");
    QTest::newRow("ANEXO36 10") << 36 << QStringLiteral("LDO_MARGEM") << 10 << QByteArray("10");
    QTest::newRow("ANEXO31 7") << 31 << QStringLiteral("LDO_COMPARADA") << 7 << QByteArray("07");
}

void TestGerarAnexoLdo::renumeracao()
{
    QFETCH(int, numero);
    QFETCH(QString, tabela);
    QFETCH(int, lido);
    QFETCH(QByteArray, escrito);
    ContextoDeTeste c;
    c.base.exec(QStringLiteral("INSERT INTO %1 (ANO, COD) VALUES ('2020', ?)").arg(tabela), {lido});
    sextoBimestre(c, QStringLiteral("2020"));
    GerarAnexoLdo(numero).gera(*c.ctx);
    QCOMPARE(c.le(QStringLiteral("ANEXO%1.TXT").arg(numero)).split('\n').at(1).mid(2, 2), escrito);
}

void TestGerarAnexoLdo::semTabelaOuArquivoOAntigoFica_data()
{
    QTest::addColumn<QString>("ano");
    QTest::newRow("no datapacket up to 2013") << QStringLiteral("2013");
    QTest::newRow("no table after 2013") << QStringLiteral("2014");
}

// A missing source ends the run before the file is touched: the older file stays as it was and the
// list gets no row.
void TestGerarAnexoLdo::semTabelaOuArquivoOAntigoFica()
{
    QFETCH(QString, ano);
    ContextoDeTeste c;
    c.base.db().executeImmediate(QStringLiteral("DROP TABLE LDO_MARGEM"));
    QFile antigo(QDir(c.saida.path()).filePath(QStringLiteral("ANEXO36.TXT")));
    QVERIFY(antigo.open(QIODevice::WriteOnly));
    antigo.write("anterior\r\n");
    antigo.close();
    sextoBimestre(c, ano);

    QString erro;
    try {
        GerarAnexoLdo(36).gera(*c.ctx);
    } catch (const CourtFileError& e) {
        erro = e.text();
    } catch (const FbError& e) {
        erro = e.text();
    }
    QVERIFY2(
        erro.contains(ano == QLatin1String("2013") ? QStringLiteral("LDOMARGEM.XML n") : QStringLiteral("LDO_MARGEM")),
        qPrintable(erro));
    QCOMPARE(c.le(QStringLiteral("ANEXO36.TXT")), QByteArray("anterior\r\n"));
    QCOMPARE(c.lista.rowCount(), 0);
}

// A code or an amount too wide for its field is logged (kind 4) on the record's sequence.
void TestGerarAnexoLdo::codigoOuValorQueNaoCabeVaiAoLog()
{
    ContextoDeTeste c;
    const QString sql = QStringLiteral("INSERT INTO LDO_MARGEM (ANO, COD, VANO1) VALUES ('2020', ?, ?)");
    c.base.exec(sql, {1, 1});
    c.base.exec(sql, {123, 1});
    c.base.exec(sql, {2, QStringLiteral("99999999999999.99")});
    sextoBimestre(c, QStringLiteral("2020"));
    GerarAnexoLdo(36).gera(*c.ctx);
    QCOMPARE(c.le(QStringLiteral("log_erro_ANEXO36.dat")),
             QByteArray("Registro:1 Sequ\xeancia:3 Erro:4 Descri\xe7\xe3o do Erro: Informa\xe7\xe3o do Registro "
                        "Inv\xe1lida(Campo:VANO1 DA LINHA 2)\r\n"
                        "Registro:1 Sequ\xeancia:4 Erro:4 Descri\xe7\xe3o do Erro: Informa\xe7\xe3o do Registro "
                        "Inv\xe1lida(Campo:COD 123)\r\n"));
    QCOMPARE(c.lista.linha(0).estado, ListaArquivos::CriadoComErros);
}

QTEST_GUILESS_MAIN(TestGerarAnexoLdo)
#include "tst_GerarAnexoLdo.moc"
