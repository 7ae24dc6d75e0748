#include "export/xml/ErroXml.h"
#include "export/xml/VuzXmlSaxBuilder.h"
#include "support/FailingDevice.h"
#include "support/FullDisk.h"
#include "support/GoldenFile.h"
#include "support/TestFolder.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>

using Codificacao = VuzXmlSaxBuilder::Codificacao;

class TestVuzXmlSaxBuilder : public QObject
{
    Q_OBJECT

private slots:
    void exemploTrabalhado_data();
    void exemploTrabalhado();
    void casos_data();
    void casos();
    void chamadasRecusadas();
    void valoresHostisLidosDeVolta();
    void saveFalhaSemTocarArquivoAnterior();
    void discoCheioNaoTrocaODocumento();
    void escreveEmPedacos_data();
    void escreveEmPedacos();
    void enviaEnquantoEscreve_data();
    void enviaEnquantoEscreve();
};

namespace {

QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The calls of the annual accounts' own shape: a leaf, a note that only carries an attribute, a
// group, and text that needs escaping.
void exemplo(VuzXmlSaxBuilder& x)
{
    x.beginTag("remessa");
    x.beginTag("codigoOrgao").text("123").endTag("CodigoOrgao");
    x.beginTag("notaReceitaCorrente").attribute("numeroNota", "1").endTag();
    x.beginTag("lista").beginTag("item").text("A & B").endTag().endTag();
    x.endTag();
}

} // namespace

void TestVuzXmlSaxBuilder::exemploTrabalhado_data()
{
    QTest::addColumn<bool>("indenta");
    QTest::addColumn<QString>("golden");
    QTest::newRow("indented") << true << "exemplo_indentado.xml";
    QTest::newRow("one line") << false << "exemplo_uma_linha.xml";
}

void TestVuzXmlSaxBuilder::exemploTrabalhado()
{
    QFETCH(bool, indenta);
    QFETCH(QString, golden);
    TestFolder dir;
    const QString caminho = dir.filePath("Contas_Anuais.XML");
    VuzXmlSaxBuilder x(caminho);
    x.encoding(Codificacao::Utf8);
    if (indenta)
        x.indent();
    exemplo(x);
    x.save();
    QVERIFY(GoldenFile::matches(le(caminho), QStringLiteral("export/xml/golden/") + golden));
}

void TestVuzXmlSaxBuilder::casos_data()
{
    using Chamadas = std::function<void(VuzXmlSaxBuilder&)>;
    QTest::addColumn<Chamadas>("chamadas");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty elements, then a sibling at the same depth") << Chamadas([](VuzXmlSaxBuilder& x) {
        x.indent().beginTag("r").beginTag("a").endTag().beginTag("b").attribute("x", "1").attribute("y", "2");
        x.endTag().beginTag("c").text("3").endTag().endTag();
    }) << QByteArray("\xEF\xBB\xBF\r\n<r>\r\n\t<a/>\r\n\t<b x=\"1\" y=\"2\"/>\r\n\t<c>3</c>\r\n</r>");
    QTest::newRow("empty text is still text") << Chamadas([](VuzXmlSaxBuilder& x) {
        x.indent().beginTag("r").beginTag("cpfGestor").text("").endTag().endTag();
    }) << QByteArray("\xEF\xBB\xBF\r\n<r>\r\n\t<cpfGestor></cpfGestor>\r\n</r>");
    QTest::newRow("text after a child closes on the text's line") << Chamadas([](VuzXmlSaxBuilder& x) {
        x.indent().beginTag("r").beginTag("a").beginTag("b").text("1").endTag().text("fim").endTag().endTag();
    }) << QByteArray("\xEF\xBB\xBF\r\n<r>\r\n\t<a>\r\n\t\t<b>1</b>fim</a>\r\n</r>");
    QTest::newRow("a second indent restarts at the left margin") << Chamadas([](VuzXmlSaxBuilder& x) {
        x.indent().beginTag("r").beginTag("a").indent().beginTag("b").text("1").endTag().endTag().endTag();
    }) << QByteArray("\xEF\xBB\xBF\r\n<r>\r\n\t<a>\r\n\t<b>1</b>\r\n</a>\r\n</r>");
    QTest::newRow("endTag closes the innermost element whatever its argument") << Chamadas([](VuzXmlSaxBuilder& x) {
        x.beginTag("r").beginTag("ano").text("2020").endTag("CodigoOrgao").endTag("x");
    }) << QByteArray("\xEF\xBB\xBF<r><ano>2020</ano></r>");
    QTest::newRow("a comment counts as content")
        << Chamadas([](VuzXmlSaxBuilder& x) { x.beginTag("r").comment("nota").endTag(); })
        << QByteArray("\xEF\xBB\xBF<r>\r\n<!--nota--></r>");
    QTest::newRow("Windows-1252: its own bytes, references beyond it")
        << Chamadas([](VuzXmlSaxBuilder& x) {
               x.encoding(Codificacao::Windows1252).beginTag("r").attribute("n", "ã").text("São – Łódź €").endTag();
           })
        << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><r n=\"\xE3\">S\xE3o \x96 &#321;\xF3"
                      "d&#378; \x80</r>");
    QTest::newRow("UTF-8 declaration without line breaks around it")
        << Chamadas([](VuzXmlSaxBuilder& x) { x.encoding(Codificacao::Utf8).beginTag("r").text("ã").endTag(); })
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\xC3\xA3</r>");
}

void TestVuzXmlSaxBuilder::casos()
{
    using Chamadas = std::function<void(VuzXmlSaxBuilder&)>;
    QFETCH(Chamadas, chamadas);
    QFETCH(QByteArray, bytes);
    VuzXmlSaxBuilder x(QStringLiteral("nao-gravado.xml"));
    chamadas(x);
    QCOMPARE(x.bytes(), bytes);
}

void TestVuzXmlSaxBuilder::chamadasRecusadas()
{
    const auto mensagem = [](const std::function<void()>& chamada) {
        try {
            chamada();
        } catch (const ErroXml& e) {
            return e.texto();
        }
        return QStringLiteral("(no exception)");
    };
    const QString atributo = QStringLiteral("Atributo de tag não pode ser escrito nesse estado, apenas após beginTag.");

    VuzXmlSaxBuilder x(QStringLiteral("nao-gravado.xml"));
    QCOMPARE(mensagem([&] { x.attribute("a", "1"); }), atributo);
    QCOMPARE(mensagem([&] { x.text("1"); }), QStringLiteral("Unbalanced stack or queue operation"));
    QCOMPARE(mensagem([&] { x.endTag(); }),
             QStringLiteral("TVuzXmlSaxBuilder: Não foi possível identificar a última tag aberta."));
    QCOMPARE(x.texto(), QString());

    x.indent().beginTag("r").beginTag("a").text("1");
    const QString antes = x.texto();
    QCOMPARE(mensagem([&] { x.attribute("b", "2"); }), atributo); // after text
    x.endTag();
    QCOMPARE(mensagem([&] { x.attribute("b", "2"); }), atributo); // after a child
    QCOMPARE(x.texto(), antes + QStringLiteral("</a>"));
    x.endTag();
    QCOMPARE(mensagem([&] { x.endTag(); }),
             QStringLiteral("TVuzXmlSaxBuilder: Não foi possível identificar a última tag aberta."));
    QCOMPARE(x.texto(), QStringLiteral("\r\n<r>\r\n\t<a>1</a>\r\n</r>"));
}

void TestVuzXmlSaxBuilder::valoresHostisLidosDeVolta()
{
    TestFolder dir;
    const QString caminho = dir.filePath("hostil.xml");
    VuzXmlSaxBuilder x(caminho);
    x.encoding(Codificacao::Utf8).indent().beginTag("r");
    x.beginTag("nome").attribute("titulo", "diz \"sim\" & <não>").text("A & B <x> ]]> fim").endTag();
    x.beginTag("controle")
        .text(QStringLiteral("a\x01"
                             "b\x1F"
                             "c\td"))
        .endTag();
    x.endTag().save();

    QDomDocument doc;
    QString erro;
    QVERIFY2(doc.setContent(le(caminho), &erro), qPrintable(erro));
    const QDomElement nome = doc.documentElement().firstChildElement("nome");
    QCOMPARE(nome.text(), QStringLiteral("A & B <x> ]]> fim"));
    QCOMPARE(nome.attribute("titulo"), QStringLiteral("diz \"sim\" & <não>"));
    QCOMPARE(doc.documentElement().firstChildElement("controle").text(), QStringLiteral("a b c\td"));
}

void TestVuzXmlSaxBuilder::saveFalhaSemTocarArquivoAnterior()
{
    TestFolder dir;
    VuzXmlSaxBuilder faltaPasta(dir.filePath("nao/existe/Contas_Anuais.XML"));
    faltaPasta.beginTag("r").endTag();
    QVERIFY_THROWS_EXCEPTION(ErroXml, faltaPasta.save());
    QVERIFY(!QFile::exists(dir.filePath("nao/existe/Contas_Anuais.XML")));

    // A disk that fills up while the new document is written: the older document stays whole.
    const QString caminho = dir.filePath("Contas_Anuais.XML");
    const QByteArray antigo(4096, 'x');
    {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(antigo);
    }
    VuzXmlSaxBuilder x(caminho);
    x.beginTag("r").text(QString(100000, QLatin1Char('y'))).endTag();

    rlimit anterior{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &anterior), 0);
    const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = anterior;
    limite.rlim_cur = 8192;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
    QString erro;
    try {
        x.save();
    } catch (const ErroXml& e) {
        erro = e.texto();
    }
    setrlimit(RLIMIT_FSIZE, &anterior);
    std::signal(SIGXFSZ, sinal);

    QVERIFY2(erro.startsWith(QStringLiteral("Erro ao gravar o arquivo ")), qPrintable(erro));
    QCOMPARE(le(caminho), antigo);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Contas_Anuais.XML"});
}

// On a real disk with no space left, a document small enough to sit in Qt's buffer fails only as
// the file is finished: the save reports it and the older document stays whole.
void TestVuzXmlSaxBuilder::discoCheioNaoTrocaODocumento()
{
    FullDisk disco;
    if (!disco.skipReason().isEmpty())
        QSKIP(qPrintable(disco.skipReason()));
    const QString caminho = disco.filePath(QStringLiteral("LOA.XML"));
    const QByteArray antigo(3000, 'x');
    {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(antigo);
    }
    QVERIFY(disco.fill());
    VuzXmlSaxBuilder x(caminho);
    x.beginTag("remessa").text(QString(5000, QLatin1Char('y'))).endTag();
    QString erro;
    try {
        x.save();
    } catch (const ErroXml& e) {
        erro = e.texto();
    }
    QVERIFY2(erro.startsWith(QStringLiteral("Erro ao gravar o arquivo ")) && erro.contains(QLatin1String("No space")),
             qPrintable(erro));
    QCOMPARE(le(caminho), antigo);
}

void TestVuzXmlSaxBuilder::escreveEmPedacos_data()
{
    QTest::addColumn<Codificacao>("codificacao");
    QTest::newRow("UTF-8") << Codificacao::Utf8;
    QTest::newRow("Windows-1252") << Codificacao::Windows1252;
}

// Written piece by piece, a long document is byte for byte what save() writes, a character beyond
// the basic plane that straddles two pieces included; a device that fills up is reported.
void TestVuzXmlSaxBuilder::escreveEmPedacos()
{
    QFETCH(Codificacao, codificacao);
    VuzXmlSaxBuilder x(QStringLiteral("nao_gravado.xml"));
    x.encoding(codificacao).indent().beginTag("r");
    x.beginTag("a");
    x.text(QString(65535 - int(x.texto().size()), QLatin1Char('y')) + QStringLiteral("😀ç")).endTag().endTag();
    QVERIFY(x.texto().at(65535).isHighSurrogate());

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(x.escreve(buffer));
    QCOMPARE(buffer.data(), x.bytes());

    FailingDevice cheio(1000);
    QVERIFY(!x.escreve(cheio));
    QCOMPARE(cheio.errorString(), QStringLiteral("No space left on device"));
}

void TestVuzXmlSaxBuilder::enviaEnquantoEscreve_data()
{
    escreveEmPedacos_data();
}

// Sent to its device as it is written, a document of many pieces is byte for byte what the writer
// that holds it whole writes, while the streaming writer never holds much of it: start tags that
// take attributes or stay empty, comments and characters beyond the basic plane and the code page
// fall at the pieces' edges. A device that fills up halfway stops the writing with the file's name
// and the device's reason.
void TestVuzXmlSaxBuilder::enviaEnquantoEscreve()
{
    QFETCH(Codificacao, codificacao);
    const auto documento = [codificacao](VuzXmlSaxBuilder& x, const std::function<void()>& aCada) {
        x.encoding(codificacao).indent().beginTag("Anexo14");
        for (int i = 0; i < 6000; ++i) {
            x.beginTag("Item").attribute("n", QString::number(i) + QStringLiteral(" \"ç\""));
            x.beginTag("Vazio").endTag();
            if (i % 7 == 0)
                x.comment(QStringLiteral("nota ") + QString::number(i));
            x.beginTag("Texto").text(QStringLiteral("Ação & <😀> ") + QString(i % 13, QChar(0x3b1))).endTag();
            x.beginTag("Aberto").attribute("a", "1").endTag().endTag();
            aCada();
        }
        x.endTag();
    };
    VuzXmlSaxBuilder inteiro(QStringLiteral("inteiro.xml"));
    documento(inteiro, [] {});

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    VuzXmlSaxBuilder enviado(QStringLiteral("enviado.xml"), buffer);
    qsizetype maior = 0;
    documento(enviado, [&] { maior = std::max(maior, enviado.texto().size()); });
    enviado.termina();
    QVERIFY(inteiro.bytes().size() > 8 * 65536);
    QVERIFY2(maior < 70000, qPrintable(QString::number(maior)));
    QCOMPARE(buffer.data(), inteiro.bytes());

    FailingDevice cheio(100000);
    VuzXmlSaxBuilder semEspaco(QStringLiteral("/tmp/Anexo14.xml"), cheio);
    QString erro;
    try {
        documento(semEspaco, [] {});
    } catch (const ErroXml& e) {
        erro = e.texto();
    }
    QCOMPARE(erro, QStringLiteral("Erro ao gravar o arquivo /tmp/Anexo14.xml: No space left on device"));
}

QTEST_GUILESS_MAIN(TestVuzXmlSaxBuilder)
#include "tst_VuzXmlSaxBuilder.moc"
