#include "platform/FbLockFolder.h"
#include "support/ProcessSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// The embedded engine's lock folder of the user running the program.
class TestFbLockFolder : public QObject
{
    Q_OBJECT

private slots:
    void userFolder_data();
    void userFolder();
    void environmentKeepsAFolderItNames();
};

namespace {

enum class Found { Nothing, OpenFolder, Link, File, OthersFolder, NoBase };

mode_t modeOf(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

} // namespace

void TestFbLockFolder::userFolder_data()
{
    QTest::addColumn<Found>("found");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("created when missing") << Found::Nothing << true;
    QTest::newRow("own folder open to others is closed") << Found::OpenFolder << true;
    QTest::newRow("link to a folder") << Found::Link << false;
    QTest::newRow("file") << Found::File << false;
    QTest::newRow("another user's folder") << Found::OthersFolder << false;
    QTest::newRow("base folder missing") << Found::NoBase << false;
}

// The folder is the user's alone: whatever else stands at its name is refused, by name, and left as
// it was.
void TestFbLockFolder::userFolder()
{
    QFETCH(Found, found);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString base = found == Found::NoBase ? dir.filePath(QStringLiteral("none")) : dir.path();
    const QString expected = base + QStringLiteral("/firebird-") + QString::number(::geteuid());
    const QByteArray path = QFile::encodeName(expected);
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    switch (found) {
    case Found::Nothing:
    case Found::NoBase:
        break;
    case Found::OpenFolder:
        QVERIFY(::mkdir(path.constData(), 0777) == 0 && ::chmod(path.constData(), 0777) == 0);
        break;
    case Found::Link:
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QFile::link(elsewhere, expected));
        break;
    case Found::File: {
        QFile file(expected);
        QVERIFY(file.open(QIODevice::WriteOnly));
        break;
    }
    case Found::OthersFolder:
        if (::geteuid() != 0)
            QSKIP("only root can give a folder to another user");
        QVERIFY(::mkdir(path.constData(), 0700) == 0 && ::chown(path.constData(), 65534, 65534) == 0);
        break;
    }
    const mode_t before = modeOf(expected);
    const mode_t beforeElsewhere = modeOf(elsewhere);

    QString error;
    const QString folder = FbLockFolder::userFolder(base, &error);
    if (accepted) {
        QCOMPARE(folder, expected);
        QVERIFY(error.isEmpty());
        QVERIFY(S_ISDIR(modeOf(folder)));
        QCOMPARE(modeOf(folder) & 0777, mode_t(0700));
        QCOMPARE(QFileInfo(folder).ownerId(), ::geteuid());
    } else {
        QVERIFY(folder.isEmpty());
        QVERIFY2(error.contains(expected), qPrintable(error));
        QCOMPARE(modeOf(expected), before);
        QCOMPARE(modeOf(elsewhere), beforeElsewhere);
    }
}

void TestFbLockFolder::environmentKeepsAFolderItNames()
{
    ProcessSettings settings;
    settings.setEnvironment("FIREBIRD_LOCK", "/var/tmp/minhas-travas");
    QCOMPARE(FbLockFolder::prepareEnvironment(), QString());
    QCOMPARE(qgetenv("FIREBIRD_LOCK"), QByteArray("/var/tmp/minhas-travas"));

    settings.unsetEnvironment("FIREBIRD_LOCK");
    QCOMPARE(FbLockFolder::prepareEnvironment(), QString());
    QCOMPARE(qgetenv("FIREBIRD_LOCK"), "/tmp/firebird-" + QByteArray::number(::geteuid()));
}

QTEST_GUILESS_MAIN(TestFbLockFolder)
#include "tst_FbLockFolder.moc"
