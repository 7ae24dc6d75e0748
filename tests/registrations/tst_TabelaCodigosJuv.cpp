/*
 * Checks the two ways of reading a court table into a dataset. le() reads only the file in the
 * folder, while leListagem() also stores the file's bytes in XMLFORFILES and reads them from there
 * when the file is missing. Both report failure by returning false. Each test works in its own
 * temporary folder, and the files are counted afterwards to show that reading leaves the folder as
 * it was.
 */
#include "platform/ClientDataSet.h"
#include "platform/SqlConnection.h"
#include "registrations/TabelaCodigosJuv.h"
#include "tests/registrations/TabelaJuvFixture.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestTabelaCodigosJuv : public QObject
{
    Q_OBJECT

private slots:
    // File and field names in any letter case; a missing or malformed file leaves the dataset alone.
    void readsTheFileWhereItIs()
    {
        QTemporaryDir pasta;
        // Written in lower case but asked for through kFuncao, so on a case-sensitive file system
        // the name has to be matched without regard to case.
        gravaTabelaJuv(pasta.path(), QStringLiteral("juvyk_funcao_2016.xml"), codigosJuv({"10", "12"}));
        // Opening for writing creates the file, and the temporary QFile closes it at once, leaving
        // it with no bytes.
        QFile(pasta.filePath(QStringLiteral("JUVYK_SUBFUNCAO_2016.XML"))).open(QIODevice::WriteOnly);

        ClientDataSet cds;
        QVERIFY(TabelaCodigosJuv::le(cds, pasta.path(), TabelaCodigosJuv::kFuncao));
        QCOMPARE(cds.recordCount(), 2);
        QCOMPARE(cds.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("10"));
        QVERIFY(QFile::exists(pasta.filePath(QStringLiteral("juvyk_funcao_2016.xml"))));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files).size(), 2);

        QVERIFY(!TabelaCodigosJuv::le(cds, pasta.path(), TabelaCodigosJuv::kSubFuncao)); // empty file
        QVERIFY(!TabelaCodigosJuv::le(cds, pasta.path(), TabelaCodigosJuv::kRetencao));  // no file
        // Still the two rows of the function table: after a false the dataset holds older rows, so
        // a caller must look at the result and not at the record count.
        QCOMPARE(cds.recordCount(), 2);
    }

    // The listing keeps a copy of the file's bytes, leaves the file in place, and falls back on the
    // copy once the file is gone.
    void listingKeepsACopyOfTheFile()
    {
        TestDatabase base;
        SqlConnection conexao(base.db());
        QTemporaryDir pasta;
        gravaTabelaJuv(pasta.path(), TabelaCodigosJuv::kDespesas, codigosJuv({"3.1.90.11.01", "3.3.90.30.01"}));
        const QString arquivo = pasta.filePath(TabelaCodigosJuv::kDespesas);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        f.close();

        ClientDataSet cds;
        // Neither a file nor a copy exists for this table, so the listing fails and the dataset
        // stays closed.
        QVERIFY(!TabelaCodigosJuv::leListagem(cds, conexao, pasta.path(), TabelaCodigosJuv::kReceitas));
        QVERIFY(!cds.isActive());
        // The second pass finds the copy already stored and must not add another row for it.
        for (int vez = 0; vez < 2; ++vez) {
            ClientDataSet lido;
            QVERIFY(TabelaCodigosJuv::leListagem(lido, conexao, pasta.path(), TabelaCodigosJuv::kDespesas));
            QCOMPARE(lido.recordCount(), 2);
            QVERIFY(QFile::exists(arquivo));
        }
        QCOMPARE(base.scalar("SELECT COUNT(*) FROM XMLFORFILES").toInt(), 1);
        QCOMPARE(
            base.scalar("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = 'JUVYK_DESPESAS_2018.XML'").toByteArray(),
            bytes);
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{TabelaCodigosJuv::kDespesas});

        // A newer file replaces the copy; without the file the copy is listed.
        gravaTabelaJuv(pasta.path(), TabelaCodigosJuv::kDespesas, codigosJuv({"4.4.90.51.01"}));
        // This listing is what refreshes the copy. The new file has one code where the old had
        // two, so a record count of 1 below proves that the newer bytes were kept.
        QVERIFY(TabelaCodigosJuv::leListagem(cds, conexao, pasta.path(), TabelaCodigosJuv::kDespesas));
        QVERIFY(QFile::remove(arquivo));
        ClientDataSet copia;
        QVERIFY(TabelaCodigosJuv::leListagem(copia, conexao, pasta.path(), TabelaCodigosJuv::kDespesas));
        QCOMPARE(copia.recordCount(), 1);
        QCOMPARE(copia.field(QStringLiteral("codigo")).asString(), QStringLiteral("4.4.90.51.01"));
    }
};

QTEST_GUILESS_MAIN(TestTabelaCodigosJuv)
#include "tst_TabelaCodigosJuv.moc"
