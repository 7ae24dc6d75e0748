#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/types.h>

namespace {

// Whether the process has a handler of its own for SIGTERM (the "SigCgt" mask of /proc).
bool trataSigterm(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("SigCgt:"))
            return linha.mid(7).trimmed().toULongLong(nullptr, 16) & (1ULL << (SIGTERM - 1));
    return false;
}

} // namespace

// The program itself, as the desktop starts it.
class TestPrograma : public QObject
{
    Q_OBJECT

private slots:
    void sigtermNoInicio_data();
    void sigtermNoInicio();
};

void TestPrograma::sigtermNoInicio_data()
{
    QTest::addColumn<bool>("esperaMensagem");
    QTest::addColumn<QString>("bruxIni");
    // The first handler seen may be the database client library's, set up just before the
    // program's own: a signal then must still reach the program.
    QTest::newRow("assim que há um tratador") << false << "";
    QTest::newRow("na mensagem de início") << true << "";
    // A settings file the reader refuses once aborted the program with a core and no window; its
    // start-up message now waits like the others.
    QTest::newRow("BRUX.INI que é uma pasta") << true << "pasta";
    QTest::newRow("BRUX.INI com um valor de 5000 caracteres") << true << "valor";
}

// A logout or a service stop during start-up ends the program, also while start-up waits on one of
// its messages (here: the database is not found, or BRUX.INI cannot be read): the message is closed
// as if by Esc and the program goes its own way out, with the status of a start-up that failed.
void TestPrograma::sigtermNoInicio()
{
    QFETCH(bool, esperaMensagem);
    QFETCH(QString, bruxIni);
    const QString programa = QFileInfo(qEnvironmentVariable("BRUX_TEST_TEMPLATE_DIR")).absolutePath() +
                             QStringLiteral("/app/exe/juvyk8_2020");
    if (!QFileInfo(programa).isExecutable())
        QSKIP(qPrintable(programa + QStringLiteral(" was not built")));
    QTemporaryDir pasta;
    const QString exe = pasta.filePath(QStringLiteral("juvyk8_teste"));
    QVERIFY(QFile::copy(programa, exe));
    QVERIFY(QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Terminal-services mode: the settings go to this test's user folder, and the program ends no
    // other copy of itself on its way out.
    QFile ini(pasta.filePath(QStringLiteral("BRUX.INI")));
    if (bruxIni == QLatin1String("pasta")) {
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("BRUX.INI")));
    } else {
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[BRUX]\r\nano=2020\r\nSO_Servidor=LINUX\r\nUser_Name=SYSDBA\r\nTERMINAL_SERVICES=S\r\n"
                  "Caminho_Base_Dados=" +
                  QFile::encodeName(pasta.filePath(QStringLiteral("BRUX_8"))) + "/\r\n");
        if (bruxIni == QLatin1String("valor"))
            ini.write("RoleName=" + QByteArray(5000, 'x') + "\r\n");
        ini.close();
    }

    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("APPDATA"), pasta.filePath(QStringLiteral("usuario")));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(exe, {});
    QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
    // A loaded machine may take a while to start it; a program that ended instead says why.
    // Watched closely, so that the signal may come while the client library sets itself up.
    QElapsedTimer espera;
    espera.start();
    while (!trataSigterm(p.processId()) && !p.waitForFinished(0) && espera.elapsed() < 60000)
        QThread::usleep(200);
    QVERIFY2(p.state() == QProcess::Running,
             qPrintable(QStringLiteral("the program ended at start-up (exit code %1): %2")
                            .arg(p.exitCode())
                            .arg(QString::fromLocal8Bit(p.readAll()))));
    QVERIFY2(trataSigterm(p.processId()), "the program has no SIGTERM handler of its own after 60 s");
    // Start-up reaches its message and waits there for the user.
    QVERIFY2(!esperaMensagem || !p.waitForFinished(1000),
             qPrintable(QStringLiteral("the program ended instead of waiting at its message (exit code %1): %2")
                            .arg(p.exitCode())
                            .arg(QString::fromLocal8Bit(p.readAll()))));
    QCOMPARE(::kill(pid_t(p.processId()), SIGTERM), 0);
    QVERIFY2(p.waitForFinished(15000), "the program still waits after SIGTERM");
    QVERIFY2(p.exitStatus() == QProcess::NormalExit, qPrintable(QStringLiteral("the program ended by signal %1: %2")
                                                                    .arg(p.exitCode())
                                                                    .arg(QString::fromLocal8Bit(p.readAll()))));
    QCOMPARE(p.exitCode(), 1);
}

QTEST_GUILESS_MAIN(TestPrograma)
#include "tst_Programa.moc"
