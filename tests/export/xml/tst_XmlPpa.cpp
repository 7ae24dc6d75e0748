/*
 * Runs the PPA generator on a plan loaded from a fixture and checks the saved document, the exact
 * list of messages and the progress steps. Tests that generate build their own Ppa, change rows
 * with SQL where the case needs it, and only then call geraPpaXml(). The court's code tables are
 * tested apart, through static functions that need no database.
 */
#include "GeradorDeTeste.h"

#include "export/xml/XmlPpa.h"
#include "platform/FbError.h"
#include "platform/SqlConnection.h"
#include "support/GoldenFile.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

// The plan of the fixture written by the PPA generator.
struct Ppa : GeradorDeTeste<XmlPpa>
{
    Ppa() : GeradorDeTeste(QStringLiteral("export/xml/fixtures/ppa.sql")) {}
};

} // namespace

class TestXmlPpa : public QObject
{
    Q_OBJECT

private slots:
    void documento_data();
    void documento();
    void barraDoDocumento();
    void planoDuplicadoNaoTocaDocumentoAnterior();
    void codigoComApostrofo();
    void codigosDoTribunal_data();
    void codigosDoTribunal();
};

void TestXmlPpa::documento_data()
{
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<QString>("golden");
    QTest::addColumn<QStringList>("erros");

    const QString acoes = QStringLiteral("PPA_XML| PROGRAMA 0001 AÇÃO 1002| SUBFUNCAO 999 NÃO EXISTE NA TABELA DO JUV."
                                         "|PPA|PPA/PROGRAMA/AÇÕES|0|3");
    // The order is part of the expectation: inside action 1002 the subfunction is reported before
    // the function. Code 12 in the last message is a valid function but not a subfunction.
    const QStringList problemasDasAcoes = {
        acoes,
        QStringLiteral("PPA_XML| PROGRAMA 0001 AÇÃO 1002| FUNCAO 99 NÃO EXISTE NA TABELA DO JUV.|PPA|"
                       "PPA/PROGRAMA/AÇÕES|0|3"),
        QStringLiteral("PPA_XML| PROGRAMA 0003 AÇÃO 2003| SUBFUNCAO 12 NÃO EXISTE NA TABELA DO JUV.|PPA|"
                       "PPA/PROGRAMA/AÇÕES|0|3")};
    QTest::newRow("plano em vigor") << QString() << QStringLiteral("export/xml/golden/ppa/PPA.XML")
                                    << problemasDasAcoes;

    // Without the plan in force the programs have no dates: empty elements and a line each.
    QStringList semDatas;
    for (const char* programa : {"0001", "0003", "0005"})
        semDatas
            << QStringLiteral("PPA_XML| PROGRAMA %1| DATA DE INÍCIO DO PROGRAMA NÃO INFORMADA.|PPA|PPA/PROGRAMA|0|1")
                   .arg(QLatin1String(programa))
            << QStringLiteral("PPA_XML| PROGRAMA %1| DATA DE TÉRMINO DO PROGRAMA NÃO INFORMADA.|PPA|PPA/PROGRAMA|0|1")
                   .arg(QLatin1String(programa));
    // A program's action messages follow its two date messages. Each insert shifts the rest, so
    // the order of the inserts matters: 2 and 3 put both problems of 0001 before the dates of
    // 0003, which then sit at 4 and 5, and the problem of 0003 goes to 6.
    semDatas.insert(2, problemasDasAcoes.at(0));
    semDatas.insert(3, problemasDasAcoes.at(1));
    semDatas.insert(6, problemasDasAcoes.at(2));
    // Changing the type of plan 1 leaves no plan in force, yet a document is still written.
    QTest::newRow("sem plano em vigor") << QStringLiteral("UPDATE PPA_CADASTRO SET TIPO_LANC = 'AL' WHERE CODLEI = 1")
                                        << QStringLiteral("export/xml/golden/ppa/PPA_sem_plano.XML") << semDatas;

    // With every program switched off the document is still produced and nothing is reported.
    QTest::newRow("nenhum programa") << QStringLiteral("UPDATE PPA_PROGRAMA SET PPA = 'N'")
                                     << QStringLiteral("export/xml/golden/ppa/PPA_sem_programas.XML") << QStringList();
}

void TestXmlPpa::documento()
{
    QFETCH(QString, ajuste);
    QFETCH(QString, golden);
    QFETCH(QStringList, erros);

    Ppa ppa;
    if (!ajuste.isEmpty())
        ppa.base.exec(ajuste);
    // The file name comes back even when messages were collected: they do not stop the run.
    QCOMPARE(ppa.gerador.geraPpaXml(), QStringLiteral("PPA.XML"));
    QVERIFY(GoldenFile::matches(le(ppa.saida.filePath(QStringLiteral("PPA.XML"))), golden));
    QCOMPARE(ppa.erros, erros);
}

void TestXmlPpa::barraDoDocumento()
{
    Ppa ppa;
    QStringList passos;
    connect(&ppa.gerador, &GeradorXml::onBar1, this,
            [&](bool inc, int total) { passos << (inc ? QStringLiteral("+") : QString::number(total)); });
    ppa.gerador.geraPpaXml();
    // A reset, the total, then one step for each of the programs 0001, 0003 and 0005.
    QCOMPARE(passos, (QStringList{"0", "3", "+", "+", "+"}));
}

void TestXmlPpa::planoDuplicadoNaoTocaDocumentoAnterior()
{
    Ppa ppa;
    // A second plan of type NV beside the fixture's makes the plan in force ambiguous, and the run
    // must end in FbError with PPA.XML untouched.
    ppa.base.exec("INSERT INTO PPA_CADASTRO (CODLEI, DTAPROV, TIPO_LANC, MODULO, ANOINI, ANOFIM) "
                  "VALUES (9, '2021-12-15', 'NV', 'PPA', '2022', '2025')");
    QFile anterior(ppa.saida.filePath(QStringLiteral("PPA.XML")));
    QVERIFY(anterior.open(QIODevice::WriteOnly));
    anterior.write("antigo");
    anterior.close();
    QVERIFY_THROWS_EXCEPTION(FbError, ppa.gerador.geraPpaXml());
    QCOMPARE(le(anterior.fileName()), QByteArray("antigo"));
}

void TestXmlPpa::codigoComApostrofo()
{
    Ppa ppa;
    // Switching off the fixture's programs leaves only program 9, so the messages about their
    // actions cannot fill the error list that must end up empty.
    ppa.base.exec("UPDATE PPA_PROGRAMA SET PPA = 'N'");
    // The doubled apostrophe is SQL for the code 1'2, which must pass through the generator
    // without breaking a statement.
    ppa.base.exec("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, CLASSIF) VALUES ('1''2', 'Apóstrofo', '1')");
    ppa.base.exec("INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, PPA) VALUES (9, '1''2', 'S')");
    ppa.base.exec("INSERT INTO PPA_METAS (CODPROG, CODLEI, CODCADUNIMEDIDA, DESCRICAO, ANO3) "
                  "VALUES (9, 1, 1, 'Meta', 7)");
    ppa.base.exec("INSERT INTO PPA_ACOES (CODPROG, CODLEI, EMPRESA, PROJATIV, PODER, ORGAO, UNIDADE, FUNCAO, "
                  "SUBFUNCAO) VALUES (9, 1, 1, '2001', '02', '01', '001', '04', '122')");
    ppa.gerador.geraPpaXml();
    const QByteArray xml = le(ppa.saida.filePath(QStringLiteral("PPA.XML")));
    QVERIFY(xml.contains("<codigoPrograma>1'2</codigoPrograma>"));
    QVERIFY(xml.contains("<valorEstimadoIndicador>7.00</valorEstimadoIndicador>"));
    QVERIFY(xml.contains("<codigoAcao>2001</codigoAcao>"));
    QVERIFY(ppa.erros.isEmpty());
}

void TestXmlPpa::codigosDoTribunal_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("funcao");
    QTest::addColumn<bool>("subfuncao");
    // The rows check that whole codes are compared and not pieces of the list: 12 is a function
    // but only part of subfunction 121, and 1 is only part of 01. Blanks around a code are
    // ignored, and an empty or blank code is refused.
    QTest::newRow("241") << "241" << false << true;
    QTest::newRow("242 after a blank in the list") << "242" << false << true;
    QTest::newRow("blanks around") << " 392 " << false << true;
    QTest::newRow("last of the list") << "847" << false << true;
    QTest::newRow("part of 121") << "12" << true << false;
    QTest::newRow("unknown subfunction") << "999" << false << false;
    QTest::newRow("first function") << "01" << true << false;
    QTest::newRow("last function") << "28" << true << false;
    QTest::newRow("unknown function") << "99" << false << false;
    QTest::newRow("part of 01") << "1" << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("blank") << "   " << false << false;
}

void TestXmlPpa::codigosDoTribunal()
{
    QFETCH(QString, codigo);
    QFETCH(bool, funcao);
    QFETCH(bool, subfuncao);
    QCOMPARE(XmlPpa::funcaoValida(codigo), funcao);
    QCOMPARE(XmlPpa::subfuncaoValida(codigo), subfuncao);
}

QTEST_GUILESS_MAIN(TestXmlPpa)
#include "tst_XmlPpa.moc"
