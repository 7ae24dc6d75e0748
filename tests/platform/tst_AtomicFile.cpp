#include "platform/AtomicFile.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool grava(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

} // namespace

class TestAtomicFile : public QObject
{
    Q_OBJECT

private slots:
    // On a disk with no space left a file is never replaced by a cut or empty one: whether the write
    // fails at once (beyond what Qt holds in memory) or only when the last buffer is flushed, the
    // old file stays whole, the temporary file goes and the system's reason comes back.
    void fullDiskLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::newRow("a few bytes") << 10;
        QTest::newRow("within Qt's buffer") << 12000;
        QTest::newRow("beyond Qt's buffer") << 40000;
    }
    void fullDiskLeavesTheFileAsItWas()
    {
        QFETCH(int, bytes);
        FullDisk disk;
        if (!disk.skipReason().isEmpty())
            QSKIP(qPrintable(disk.skipReason()));
        const QString path = disk.filePath(QStringLiteral("JUVYKPARAM.INI"));
        const QByteArray antigo(584, 'a');
        QVERIFY(grava(path, antigo));
        QVERIFY(disk.fill());

        QString erro;
        QVERIFY(!AtomicFile::write(path, QByteArray(bytes, 'n'), &erro));
        QVERIFY2(erro.contains(QLatin1String("No space left on device")), qPrintable(erro));
        QCOMPARE(le(path), antigo);
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral(".enche"), QStringLiteral("JUVYKPARAM.INI")}));

        // Written by the caller through its own QSaveFile, the same.
        QSaveFile arquivo(path);
        QVERIFY(AtomicFile::open(arquivo));
        arquivo.write(QByteArray(bytes, 'n'));
        QVERIFY(!AtomicFile::commit(arquivo, &erro));
        QVERIFY(!erro.isEmpty());
        QCOMPARE(le(path), antigo);
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // A file a library wrote under a temporary name takes its target's place whole; a temporary
    // file that is not there leaves the target as it was, with the system's reason.
    void replaceTakesTheTargetsPlace()
    {
        QTemporaryDir dir;
        const QString alvo = dir.filePath(QStringLiteral("Contrato.xlsx"));
        const QString temporario = dir.filePath(QStringLiteral(".~Contrato.xlsx"));
        QVERIFY(grava(alvo, "antigo"));
        QVERIFY(grava(temporario, "novo"));
        QString erro;
        QVERIFY2(AtomicFile::replace(temporario, alvo, &erro), qPrintable(erro));
        QCOMPARE(le(alvo), QByteArray("novo"));
        QVERIFY(!QFile::exists(temporario));

        QVERIFY(!AtomicFile::replace(temporario, alvo, &erro));
        QVERIFY(!erro.isEmpty());
        QCOMPARE(le(alvo), QByteArray("novo"));
    }
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_AtomicFile.moc"
