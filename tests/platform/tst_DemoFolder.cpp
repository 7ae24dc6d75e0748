#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/IniFile.h"
#include "platform/TransactionGuard.h"
#include "schema/CourtCodeTables.h"
#include "schema/DemoFolder.h"
#include "support/TestDatabase.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// The demo installation on disk: settings, both exercises' databases and the court's tables.
class TestDemoFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void settingsPointAtTheInstallation();
    void bothExercisesAreThere();
    void courtTablesAreDatapackets();
    void refusesAnExistingInstallation();
    void aFailedBuildLeavesTheFolderFree();
    void datapacketEscapesEveryValue();

private:
    QTemporaryDir m_dir;
    QString m_root;
};

void TestDemoFolder::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_root = m_dir.path() + QStringLiteral("/demo/");
    DemoFolder::Result result;
    QString error;
    QVERIFY2(DemoFolder::build(m_root, 2020, {3, 0.05}, &result, &error), qPrintable(error));
    QVERIFY(result.current.revenueMovements > 0);
    QVERIFY(result.previous.expenseMovements > 0);
}

void TestDemoFolder::settingsPointAtTheInstallation()
{
    const IniFile brux(m_root + QStringLiteral("BRUX.INI"));
    QCOMPARE(brux.readString(QStringLiteral("BRUX"), QStringLiteral("ano")), QStringLiteral("2020"));
    QCOMPARE(brux.readString(QStringLiteral("BRUX"), QStringLiteral("SO_Servidor")), QStringLiteral("LINUX"));
    QCOMPARE(brux.readString(QStringLiteral("BRUX"), QStringLiteral("Caminho_Base_Dados")),
             m_root + QStringLiteral("BRUX_8/"));
    QVERIFY(!brux.valueExists(QStringLiteral("BRUX"), QStringLiteral("Servidor"))); // local mode

    const IniFile param(m_root + QStringLiteral("BRUX_8/ARQ2020/JUVYKPARAM.INI"));
    for (const char* key : {"CAMINHOTXT", "CAMINHOXML", "CAMINHOXLS"}) {
        const QString folder = param.readString(QStringLiteral("JUVYK"), QString::fromLatin1(key));
        QVERIFY2(QFileInfo(folder).isDir(), key);
    }

    // Nothing half built is left behind.
    QDirIterator it(m_root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        QVERIFY2(!it.next().endsWith(QLatin1String(".part")), qPrintable(it.filePath()));
}

void TestDemoFolder::bothExercisesAreThere()
{
    for (int year : {2020, 2019}) {
        FbDatabase db;
        db.attach(m_root + QStringLiteral("BRUX_8/ARQ%1/BRUX%1.FDB").arg(year));
        TransactionGuard tr(db);
        FbStatement st(tr, QStringLiteral("SELECT MEXER, (SELECT COUNT(*) FROM RECEIT), (SELECT MIN(EXTRACT(YEAR FROM "
                                          "DTLAN)) FROM RECEIT) FROM CADCLI"));
        st.execute();
        QVERIFY(st.fetch());
        QCOMPARE(st.value(0).toString(), QString::number(year));
        QVERIFY(st.value(1).toInt() > 0);
        QCOMPARE(st.value(2).toInt(), year);
        QVERIFY(!st.fetch());
    }
}

void TestDemoFolder::courtTablesAreDatapackets()
{
    const QString tabdef = m_root + QStringLiteral("BRUX_8/TABDEF/");
    for (const char* name : {"JUVYK_RECEITAS_2020.XML", "JUVYK_DESPESAS_2018.XML", "JUVYK_FUNCAO_2016.XML",
                             "JUVYK_SUBFUNCAO_2016.XML", "JUVYK_RETENCAO_2016.XML"})
        QVERIFY2(QFileInfo(tabdef + QString::fromLatin1(name)).size() > 0, name);

    QFile file(tabdef + QStringLiteral("JUVYK_RECEITAS_2020.XML"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList fields;
    QMap<QString, QString> rows;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("FIELD"))
            fields << xml.attributes().value(QLatin1String("attrname")).toString() + QLatin1Char('/') +
                          xml.attributes().value(QLatin1String("WIDTH")).toString();
        if (xml.name() == QLatin1String("ROW"))
            rows.insert(xml.attributes().value(QLatin1String("Codigo")).toString(),
                        xml.attributes().value(QLatin1String("Descricao")).toString());
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(fields, QStringList({"Codigo/20", "Descricao/250"}));
    QCOMPARE(rows.value(QStringLiteral("1.7.1.8.01.2.1")),
             QStringLiteral(" Cota-Parte do Fundo de Participação dos Municípios - Cota Mensal"));
    QVERIFY(rows.contains(QStringLiteral("9.5.1.7.18.01.2.1")));
}

void TestDemoFolder::refusesAnExistingInstallation()
{
    const QString database = m_root + QStringLiteral("BRUX_8/ARQ2020/BRUX2020.FDB");
    const qint64 size = QFileInfo(database).size();
    QString error;
    QVERIFY(!DemoFolder::build(m_root, 2020, {}, nullptr, &error));
    QVERIFY2(error.contains(QLatin1String("BRUX.INI")), qPrintable(error));
    QCOMPARE(QFileInfo(database).size(), size);

    // Databases without settings beside them are not overwritten either.
    QVERIFY(QFile::rename(m_root + QStringLiteral("BRUX.INI"), m_root + QStringLiteral("BRUX.BAK")));
    QVERIFY(!DemoFolder::build(m_root, 2020, {}, nullptr, &error));
    QVERIFY2(error.contains(QStringLiteral("já existe")), qPrintable(error));
    QVERIFY(QFile::rename(m_root + QStringLiteral("BRUX.BAK"), m_root + QStringLiteral("BRUX.INI")));
}

void TestDemoFolder::aFailedBuildLeavesTheFolderFree()
{
    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    QString error;
    const auto leftFree = [&root] {
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("BRUX.INI")));
        for (int other : {2019, 2020})
            QVERIFY(!QFileInfo::exists(root + QStringLiteral("BRUX_8/ARQ%1/BRUX%1.FDB").arg(other)));
        for (QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            QVERIFY2(!it.next().endsWith(QLatin1String(".part")), qPrintable(it.filePath()));
    };
    // A folder where an exercise's database is to be created makes that one fail: the previous
    // exercise's, or the current one's once the previous one's file has been made.
    for (int year : {2019, 2020}) {
        const QString name = QStringLiteral("BRUX%1.FDB").arg(year);
        const QString obstacle = root + QStringLiteral("BRUX_8/ARQ%1/%2.part").arg(year).arg(name);
        QVERIFY(QDir().mkpath(obstacle + QStringLiteral("/x")));
        QVERIFY(!DemoFolder::build(root, 2020, {1, 0.02}, nullptr, &error));
        QVERIFY2(error.contains(name), qPrintable(error));
        leftFree();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QDir(obstacle).removeRecursively());
    }
    // So does a schema's database given that is not there.
    QVERIFY(!DemoFolder::build(root, 2020, {1, 0.02}, nullptr, &error, {}, root + QStringLiteral("AUSENTE.FDB")));
    QVERIFY2(error.contains(QStringLiteral("BRUX2019.FDB")), qPrintable(error));
    leftFree();
    if (QTest::currentTestFailed())
        return;

    // The folder takes a build afterwards. The installation the other cases read applies the schema;
    // this one starts from the run's schema template.
    QVERIFY2(DemoFolder::build(root, 2020, {1, 0.02}, nullptr, &error, {}, TestDatabase::templatePath()),
             qPrintable(error));
}

void TestDemoFolder::datapacketEscapesEveryValue()
{
    QCOMPARE(CourtCodeTables::datapacket({{QStringLiteral("1&2"), QStringLiteral(" \"Saúde\" <SUS> – União")}}),
             QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>\r\n"
                        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                        "<FIELD attrname=\"Codigo\" fieldtype=\"string\" WIDTH=\"20\"/>"
                        "<FIELD attrname=\"Descricao\" fieldtype=\"string\" WIDTH=\"250\"/>"
                        "</FIELDS><PARAMS/></METADATA><ROWDATA>"
                        "<ROW Codigo=\"1&amp;2\" Descricao=\" &quot;Sa&#250;de&quot; &lt;SUS&gt; &#8211; Uni&#227;o\"/>"
                        "</ROWDATA></DATAPACKET>\r\n"));
}

QTEST_GUILESS_MAIN(TestDemoFolder)
#include "tst_DemoFolder.moc"
