/*
 * Checks the base classes behind the typed XML sections through two small bindings, XmlSecao and
 * XmlRaiz. The accessors work on nodes of one shared DocumentoXml, and reaching a leaf or section
 * for the first time, even by reading it, creates it there. The tests follow that rule through the
 * element order, then the conversion of integer leaves, and last the text of the finished
 * document.
 */
#include "app/ConvertError.h"
#include "export/xml/DocumentoXml.h"
#include "export/xml/ElementoXml.h"
#include "export/xml/XmlRemessa.h"

#include <QTest>

namespace {

// A section of the shape the document bindings give their types.
class XmlSecao : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    QString descricao() const { return texto(QStringLiteral("descricao")); }
    // The setter can be const because it changes the node in the document, not the wrapper. Other
    // wrappers of the same node see the new text.
    void setDescricao(const QString& v) const { setTexto(QStringLiteral("descricao"), v); }
    qint64 valor() const { return int64(QStringLiteral("valor")); }
    void setValor(qint64 v) const { setInt64(QStringLiteral("valor"), v); }
    // Finds the child or creates it, so merely calling this adds an empty element to the document.
    XmlSecao detalhe() const { return filho<XmlSecao>(QStringLiteral("detalhe")); }
};

class XmlRaiz : public XmlRemessa
{
public:
    using XmlRemessa::XmlRemessa;
    XmlSecao secao() const { return filho<XmlSecao>(QStringLiteral("secao")); }
};

// Lists the direct children only, in document order, which is what the order test needs.
QStringList filhos(const QDomElement& e)
{
    QStringList nomes;
    for (QDomElement f = e.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
        nomes << f.tagName();
    return nomes;
}

} // namespace

class TestElementoXml : public QObject
{
    Q_OBJECT

private slots:
    void ordemDoPrimeiroToque();
    void folhasInteiras_data();
    void folhasInteiras();
    void textoDoDocumento();
};

void TestElementoXml::ordemDoPrimeiroToque()
{
    DocumentoXml doc;
    const auto raiz = doc.raiz<XmlRaiz>(QStringLiteral("remessa"));
    // Read before written, a section reached before the header: each stands where it was first
    // reached, and writing later does not move it.
    QCOMPARE(raiz.cpfGestor(), QString());
    const XmlSecao secao = raiz.secao();
    QCOMPARE(secao.descricao(), QString());
    secao.setValor(5);
    raiz.setAno(2020);
    raiz.setCpfGestor(QStringLiteral("52998224725"));
    secao.setDescricao(QStringLiteral("primeira"));
    secao.setDescricao(QStringLiteral("segunda"));
    secao.detalhe().setValor(-1);

    // ano comes last because it was first reached by setAno, after the section; writing cpfGestor
    // later did not move it from first place.
    QCOMPARE(filhos(raiz.elemento()), (QStringList{"cpfGestor", "secao", "ano"}));
    QCOMPARE(filhos(secao.elemento()), (QStringList{"descricao", "valor", "detalhe"}));
    QCOMPARE(raiz.cpfGestor(), QStringLiteral("52998224725"));
    QCOMPARE(raiz.secao().descricao(), QStringLiteral("segunda"));
    // Asking for the root again under the same name gives the existing one, with all that was
    // written to it.
    QCOMPARE(doc.raiz<XmlRaiz>(QStringLiteral("remessa")).secao().detalhe().valor(), qint64(-1));
}

void TestElementoXml::folhasInteiras_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("numero");
    QTest::addColumn<qint64>("int64");
    QTest::addColumn<quint32>("uint32");
    QTest::newRow("plain") << "2020" << true << qint64(2020) << quint32(2020);
    // The unsigned value wraps modulo 2^32: 4294967296 - 15 = 4294967281.
    QTest::newRow("negative") << "-15" << true << qint64(-15) << quint32(4294967281u);
    QTest::newRow("beyond 32 bits keeps the low bits") << "4294967297" << true << qint64(4294967297LL) << quint32(1);
    QTest::newRow("64-bit extreme") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min()
                                    << quint32(0);
    // In the rows that are not numbers the two integer columns are only placeholders, as the test
    // returns before using them.
    QTest::newRow("empty") << "" << false << qint64(0) << quint32(0);
    QTest::newRow("not a number") << "12a" << false << qint64(0) << quint32(0);
}

void TestElementoXml::folhasInteiras()
{
    QFETCH(QString, texto);
    QFETCH(bool, numero);
    QFETCH(qint64, int64);
    QFETCH(quint32, uint32);
    DocumentoXml doc;
    const auto raiz = doc.raiz<XmlRaiz>(QStringLiteral("remessa"));
    // The integer setters take numbers only, so the raw text goes in through string leaves, which
    // are then renamed to what the integer getters look for.
    raiz.setCpfGestor(texto);
    raiz.secao().setDescricao(texto);
    // The same text under an integer name, through the accessors a document uses.
    raiz.elemento().firstChildElement("cpfGestor").setTagName("ano");
    raiz.secao().elemento().firstChildElement("descricao").setTagName("valor");
    if (!numero) {
        QVERIFY_THROWS_EXCEPTION(ConvertError, raiz.ano());
        QVERIFY_THROWS_EXCEPTION(ConvertError, raiz.secao().valor());
        return;
    }
    QCOMPARE(raiz.ano(), uint32);
    QCOMPARE(raiz.secao().valor(), int64);
    raiz.secao().setValor(int64);
    // Writing the number back must reproduce the input text, so the numeric rows need plain forms
    // without leading zeros or a plus sign.
    QCOMPARE(raiz.secao().elemento().firstChildElement("valor").text(), texto);
}

void TestElementoXml::textoDoDocumento()
{
    DocumentoXml doc;
    const auto raiz = doc.raiz<XmlRaiz>(QStringLiteral("remessa"));
    raiz.setCodigoOrgao(9901);
    raiz.secao().setDescricao(QStringLiteral("A & B <c> \"d\" \x01 ã"));
    raiz.secao().detalhe();
    // Only & and < are escaped here, while > and the quotes stay. The control character becomes a
    // space, which with its two neighbours makes three. The untouched detalhe is written as an
    // empty-element tag.
    QCOMPARE(doc.linhas(), (QStringList{"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<remessa>",
                                        "  <codigoOrgao>9901</codigoOrgao>", "  <secao>",
                                        "    <descricao>A &amp; B &lt;c> \"d\"   ã</descricao>", "    <detalhe/>",
                                        "  </secao>", "</remessa>"}));
    // A document has a single root, so asking for one under another name must throw.
    QVERIFY_THROWS_EXCEPTION(std::exception, doc.raiz<XmlRaiz>(QStringLiteral("outra")));
}

QTEST_GUILESS_MAIN(TestElementoXml)
#include "tst_ElementoXml.moc"
