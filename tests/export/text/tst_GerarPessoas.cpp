#include "ContextoDeTeste.h"
#include "export/text/GerarPessoas.h"
#include "support/GoldenFile.h"
#include "support/TableSeed.h"

#include <QTest>

class TestGerarPessoas : public QObject
{
    Q_OBJECT

private slots:
    void arquivoComSeuLog();
    void tesoureirosDaEntidadeOuDeTodas_data();
    void tesoureirosDaEntidadeOuDeTodas();
    void bloqueadoNoExercicio_data();
    void bloqueadoNoExercicio();
};

// Suppliers of each kind and block state and the treasurers of the consolidated entity, ordered by
// the document: every record 418 characters, the officer flag from the officer tables, the
// treasurer who is also a supplier listed twice, and the five checks in the log.
void TestGerarPessoas::arquivoComSeuLog()
{
    ContextoDeTeste c;
    c.base.loadFixture(QStringLiteral("export/text/fixtures/pessoas.sql"));
    GerarPessoas().gera(*c.ctx);

    const QByteArray bytes = c.le(QStringLiteral("PES_202001.TXT"));
    const QList<QByteArray> linhas = bytes.split('\n');
    QCOMPARE(linhas.size(), 1 + 11 + 1 + 1);
    for (const QByteArray& l : linhas.mid(0, linhas.size() - 1))
        QCOMPARE(l.size(), 419);
    QVERIFY(GoldenFile::matches(bytes, QStringLiteral("export/text/golden/PES_202001.TXT")));
    QVERIFY(GoldenFile::matches(c.le(QStringLiteral("log_erro_PES_202001.dat")),
                                QStringLiteral("export/text/golden/log_erro_PES_202001.dat")));
    QCOMPARE(c.lista.linha(0).estado, ListaArquivos::CriadoComErros);
    QCOMPARE(c.passos.first(), QStringLiteral("total 13"));
    QCOMPARE(c.passos.size(), 1 + 13);
}

void TestGerarPessoas::tesoureirosDaEntidadeOuDeTodas_data()
{
    QTest::addColumn<bool>("modoFundo");
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QStringList>("tesoureiros");
    const QStringList todos{QStringLiteral("Tesoureira Sem CPF"), QStringLiteral("Carlos Tesoureiro")};
    QTest::newRow("consolidated") << false << 0 << todos;
    QTest::newRow("fund") << true << 0 << todos;
    QTest::newRow("entity 2") << false << 2 << QStringList{QStringLiteral("Tesoureira Sem CPF")};
}

// The entity condition limits the treasurers only; in fund mode and for the consolidated entity
// every entity's treasurer is listed (a missing CPF sorts first).
void TestGerarPessoas::tesoureirosDaEntidadeOuDeTodas()
{
    QFETCH(bool, modoFundo);
    QFETCH(int, empresa);
    QFETCH(QStringList, tesoureiros);
    ContextoDeTeste c;
    TableSeed(c.base)
        .entity(1, "Prefeitura", {{"CPF_TESOU", "529.982.247-25"}, {"NOME_TESOU", "Carlos Tesoureiro"}})
        .entity(2, "Câmara", {{"NOME_TESOU", "Tesoureira Sem CPF"}});
    c.base.exec(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES "
                               "(1, 'Fornecedor', '01', '11.222.333/0001-81')"));
    c.identidade.modoFundo = modoFundo;
    c.identidade.fundo = QStringLiteral("1");
    c.identidade.empresa = empresa;
    c.cria();
    GerarPessoas().gera(*c.ctx);

    QStringList nomes;
    for (const QByteArray& l : c.le(QStringLiteral("PES_202001.TXT")).split('\n'))
        if (l.startsWith('1') && l.mid(16, 100).trimmed() != "Fornecedor")
            nomes << QString::fromLatin1(l.mid(16, 100).trimmed());
    QCOMPARE(nomes, tesoureiros);
}

void TestGerarPessoas::bloqueadoNoExercicio_data()
{
    QTest::addColumn<int>("bimestre");
    QTest::addColumn<bool>("listado");
    QTest::newRow("blocked after the bimester") << 3 << true;
    QTest::newRow("blocked on the bimester's last day") << 4 << false;
    QTest::newRow("blocked before the bimester") << 6 << false;
}

// A supplier blocked during the exercise is listed for the bimesters that end before its block.
void TestGerarPessoas::bloqueadoNoExercicio()
{
    QFETCH(int, bimestre);
    QFETCH(bool, listado);
    ContextoDeTeste c;
    c.base.exec(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, BLOQ_OPCAO, DATA_BLOQ) VALUES "
                               "(1, 'Bloqueada', '01', '11.222.333/0001-81', 'B', '2020-08-31')"));
    c.periodo = PeriodoAnexo::doBimestre(2020, bimestre, 1);
    c.cria();
    GerarPessoas().gera(*c.ctx);
    QCOMPARE(c.le(QStringLiteral("PES_2020%1.TXT").arg(bimestre, 2, 10, QLatin1Char('0'))).count('\n'),
             listado ? 3 : 2);
}

QTEST_GUILESS_MAIN(TestGerarPessoas)
#include "tst_GerarPessoas.moc"
