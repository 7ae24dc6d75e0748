/*
 * Checks how repeated child elements are added, inserted, counted and read by index, once where
 * they fill a parent of their own and once where they stand among other children. Small wrapper
 * types give names to the elements, both tests start from an empty document, and filhos reads the
 * resulting order straight from the DOM, past the wrappers under test.
 */
#include "export/xml/ColecaoXml.h"
#include "export/xml/DocumentoXml.h"
#include "export/xml/ErroXml.h"
#include "export/xml/ListaXml.h"

#include <QTest>

namespace {

class XmlItem : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    QString codigo() const { return texto(QStringLiteral("codigo")); }
    // Const because the text goes into the document while the wrapper stays as it was; a temporary
    // returned by add() or insert() is enough to write through.
    void setCodigo(const QString& v) const { setTexto(QStringLiteral("codigo"), v); }
};

class XmlProgramas : public ColecaoXml<XmlItem>
{
public:
    explicit XmlProgramas(const QDomElement& e) : ColecaoXml(e, QStringLiteral("programa")) {}
};

// A parent whose repeated child stands in its own sequence, between two leaves.
class XmlRiscos : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    void setAntes(const QString& v) const { setTexto(QStringLiteral("antes"), v); }
    void setDepois(const QString& v) const { setTexto(QStringLiteral("depois"), v); }
    ListaXml<XmlItem> passivos() const { return ListaXml<XmlItem>(elemento(), QStringLiteral("passivo")); }
};

class XmlRaiz : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    XmlProgramas programas() const { return filho<XmlProgramas>(QStringLiteral("programas")); }
    XmlRiscos riscos() const { return filho<XmlRiscos>(QStringLiteral("riscos")); }
};

// "tag:codigo" of each child element.
QStringList filhos(const ElementoXml& e)
{
    QStringList r;
    for (QDomElement f = e.elemento().firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
        r << f.tagName() + QLatin1Char(':') + f.firstChildElement("codigo").text();
    return r;
}

} // namespace

class TestItensXml : public QObject
{
    Q_OBJECT

private slots:
    void colecaoAddInsert();
    void lista();
};

void TestItensXml::colecaoAddInsert()
{
    DocumentoXml doc;
    const XmlProgramas programas = doc.raiz<XmlRaiz>(QStringLiteral("remessa")).programas();
    QCOMPARE(programas.count(), 0);
    programas.add().setCodigo("B");
    programas.add().setCodigo("D");
    // The index is the place the new element takes: B D becomes A B D with 0, then A B C D with 2,
    // and 4, by then equal to the count, appends E.
    programas.insert(0).setCodigo("A");
    programas.insert(2).setCodigo("C");
    programas.insert(4).setCodigo("E"); // the end
    QCOMPARE(filhos(programas), (QStringList{"programa:A", "programa:B", "programa:C", "programa:D", "programa:E"}));
    QCOMPARE(programas.count(), 5);
    QCOMPARE(programas.item(3).codigo(), QStringLiteral("D"));

    QVERIFY_THROWS_EXCEPTION(ErroXml, programas.item(5));
    QVERIFY_THROWS_EXCEPTION(ErroXml, programas.item(-1));
    // With five items the last readable index is 4, and an insert may go one past it but not to 6.
    // The count below shows that the refused insert left no element behind.
    QVERIFY_THROWS_EXCEPTION(ErroXml, programas.insert(6));
    QCOMPARE(programas.count(), 5);
}

void TestItensXml::lista()
{
    DocumentoXml doc;
    const XmlRiscos riscos = doc.raiz<XmlRaiz>(QStringLiteral("remessa")).riscos();
    const ListaXml<XmlItem> passivos = riscos.passivos();
    QCOMPARE(passivos.count(), 0);
    riscos.setAntes("x");
    passivos.add().setCodigo("1");
    passivos.add().setCodigo("3");
    riscos.setDepois("y");
    // Index 1 counts the passivo elements only, so 2 lands before 3; as an index among all the
    // children it would land before passivo:1.
    passivos.insert(1).setCodigo("2");
    passivos.add().setCodigo("4"); // after the parent's last child
    QCOMPARE(filhos(riscos), (QStringList{"antes:", "passivo:1", "passivo:2", "passivo:3", "depois:", "passivo:4"}));
    QCOMPARE(passivos.count(), 4);
    QCOMPARE(riscos.passivos().item(2).codigo(), QStringLiteral("3"));
}

QTEST_GUILESS_MAIN(TestItensXml)
#include "tst_ItensXml.moc"
