#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

struct Conta
{
    QString nome;
    uid_t uid = 0;
    gid_t gid = 0;
};

// The account the test creates when none is given in BRUX_TEST_USUARIO, named after the test's own
// process so that runs side by side never share one, and removed with the engine's lock folder it got
// when the test ends, however it ends: the machine keeps no account of the tests.
class ContaDoTeste
{
public:
    ContaDoTeste() : m_nome(QStringLiteral("bruxteste%1").arg(QCoreApplication::applicationPid())) {}
    ~ContaDoTeste()
    {
        if (!m_criada)
            return;
        if (!m_travas.isEmpty())
            QDir(m_travas).removeRecursively();
        QProcess::execute(m_userdel, {m_nome});
    }
    ContaDoTeste(const ContaDoTeste&) = delete;
    ContaDoTeste& operator=(const ContaDoTeste&) = delete;

    const QString& nome() const { return m_nome; }
    // Creates the account; false with the reason in `erro` when it could not.
    bool cria(QString* erro)
    {
        const QStringList pastas{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")};
        const QString useradd = QStandardPaths::findExecutable(QStringLiteral("useradd"), pastas);
        m_userdel = QStandardPaths::findExecutable(QStringLiteral("userdel"), pastas);
        if (useradd.isEmpty() || m_userdel.isEmpty()) {
            *erro = QStringLiteral("no account given in BRUX_TEST_USUARIO, and no useradd and userdel to make one");
            return false;
        }
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(useradd,
                {QStringLiteral("--system"), QStringLiteral("--user-group"), QStringLiteral("--no-create-home"),
                 QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"), m_nome});
        p.waitForFinished(60000);
        m_criada = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!m_criada)
            *erro = QStringLiteral("no account given in BRUX_TEST_USUARIO, and useradd could not create one: ") +
                    QString::fromLocal8Bit(p.readAll());
        return m_criada;
    }
    // The engine's lock folder of the account, removed with it unless it was there before.
    void guardaTravas(const QString& pasta)
    {
        if (m_criada && !QFileInfo::exists(pasta))
            m_travas = pasta;
    }

private:
    QString m_nome;
    QString m_userdel;
    QString m_travas;
    bool m_criada = false;
};

bool procuraConta(const QString& nome, Conta* conta)
{
    const passwd* p = ::getpwnam(nome.toLocal8Bit().constData());
    if (!p)
        return false;
    *conta = {nome, p->pw_uid, p->pw_gid};
    return true;
}

// Whether the account belongs to group `grupo`, as its primary group or as one more.
bool estaNoGrupo(const Conta& conta, const char* grupo)
{
    const group* g = ::getgrnam(grupo);
    if (!g)
        return false;
    std::vector<gid_t> grupos(64);
    int n = int(grupos.size());
    if (::getgrouplist(conta.nome.toLocal8Bit().constData(), conta.gid, grupos.data(), &n) < 0) {
        grupos.resize(size_t(n));
        ::getgrouplist(conta.nome.toLocal8Bit().constData(), conta.gid, grupos.data(), &n);
    }
    for (int i = 0; i < n; ++i)
        if (grupos[size_t(i)] == g->gr_gid)
            return true;
    return false;
}

} // namespace

// A desktop user is neither root nor in the database server's group: the demo is built and opened
// under such an account, with nothing in the environment that names the engine's folders.
class TestUsuarioComum : public QObject
{
    Q_OBJECT

private slots:
    void demoCriadoEAbertoPorUmaContaComum();

private:
    // Runs `programa` as `conta` with `argumentos` (at most `segundos`) and returns its exit code, or
    // -1 when it did not end normally; `saida` gets what it printed.
    static int rodaComo(const Conta& conta, const QString& pasta, const QString& programa,
                        const QStringList& argumentos, int segundos, QByteArray* saida);
};

int TestUsuarioComum::rodaComo(const Conta& conta, const QString& pasta, const QString& programa,
                               const QStringList& argumentos, int segundos, QByteArray* saida)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* nome : {"FIREBIRD_LOCK", "FIREBIRD_TMP", "TMPDIR", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"})
        ambiente.remove(QString::fromLatin1(nome));
    ambiente.insert(QStringLiteral("HOME"), pasta);
    ambiente.insert(QStringLiteral("USER"), conta.nome);
    ambiente.insert(QStringLiteral("LOGNAME"), conta.nome);
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.setWorkingDirectory(pasta);
    p.setProcessChannelMode(QProcess::MergedChannels);
    const uid_t uid = conta.uid;
    const gid_t gid = conta.gid;
    p.setChildProcessModifier([uid, gid] {
        if (::setgroups(1, &gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(126);
    });
    p.start(programa, argumentos);
    if (!p.waitForStarted() || !p.waitForFinished(segundos * 1000)) {
        p.kill();
        p.waitForFinished();
        *saida = p.readAll() + "\n(" + p.errorString().toLocal8Bit() + ")";
        return -1;
    }
    *saida = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

void TestUsuarioComum::demoCriadoEAbertoPorUmaContaComum()
{
    if (::geteuid() != 0)
        QSKIP(qPrintable(QStringLiteral("the tests already run as an ordinary account (uid %1)").arg(::geteuid())));

    Conta conta;
    ContaDoTeste criada;
    const QString dada = qEnvironmentVariable("BRUX_TEST_USUARIO");
    if (!dada.isEmpty()) {
        if (!procuraConta(dada, &conta))
            QFAIL(qPrintable(QStringLiteral("BRUX_TEST_USUARIO names %1, which is no account here").arg(dada)));
    } else {
        QString erro;
        if (!criada.cria(&erro))
            QSKIP(qPrintable(erro));
        QVERIFY2(procuraConta(criada.nome(), &conta), qPrintable(criada.nome()));
    }
    const QByteArray pastaTravas = "/tmp/firebird-" + QByteArray::number(conta.uid);
    criada.guardaTravas(QFile::decodeName(pastaTravas));
    if (conta.uid == 0)
        QSKIP(qPrintable(conta.nome + QStringLiteral(" is root: it proves nothing for an ordinary user")));
    if (estaNoGrupo(conta, "firebird"))
        QSKIP(qPrintable(conta.nome + QStringLiteral(" is in group firebird: it proves nothing for an ordinary user")));

    // The account's own folder, and its own copies of the generator and of the opening, wherever the
    // build folder lies and whoever may read it.
    QTemporaryDir temporaria(QStringLiteral("/tmp/brux-conta-comum-XXXXXX"));
    QVERIFY(temporaria.isValid());
    const QString pasta = temporaria.path();
    QVERIFY(::chown(QFile::encodeName(pasta).constData(), conta.uid, conta.gid) == 0);
    const QString build = QFileInfo(qEnvironmentVariable("BRUX_TEST_TEMPLATE_DIR")).absolutePath();
    const QString origens[] = {build + QStringLiteral("/schema/make_demo"),
                               QCoreApplication::applicationDirPath() + QStringLiteral("/abre_demo_processo")};
    for (const QString& origem : origens) {
        QVERIFY2(QFileInfo(origem).isExecutable(), qPrintable(origem + QStringLiteral(" was not built")));
        const QString copia = pasta + QLatin1Char('/') + QFileInfo(origem).fileName();
        QVERIFY(QFile::copy(origem, copia));
        QVERIFY(QFile::setPermissions(copia, QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(::chown(QFile::encodeName(copia).constData(), conta.uid, conta.gid) == 0);
    }

    const QString demo = pasta + QStringLiteral("/demo");
    QByteArray saida;
    const int criado = rodaComo(
        conta, pasta, pasta + QStringLiteral("/make_demo"),
        {demo, QStringLiteral("--year"), QStringLiteral("2020"), QStringLiteral("--scale"), QStringLiteral("0.05")},
        200, &saida);
    QVERIFY2(criado == 0, saida.constData());
    QVERIFY(QFileInfo::exists(demo + QStringLiteral("/BRUX.INI")));
    QCOMPARE(QFileInfo(demo + QStringLiteral("/BRUX_8/ARQ2020/BRUX2020.FDB")).ownerId(), conta.uid);

    const int aberto = rodaComo(conta, pasta, pasta + QStringLiteral("/abre_demo_processo"), {demo}, 60, &saida);
    QVERIFY2(aberto == 0, saida.constData());
    QVERIFY2(saida.contains("BRUX2020.FDB"), saida.constData());

    // The engine's lock files went to a folder of the account's own, closed to everyone else.
    struct stat travas = {};
    QVERIFY2(::lstat(pastaTravas.constData(), &travas) == 0, pastaTravas.constData());
    QVERIFY(S_ISDIR(travas.st_mode));
    QCOMPARE(travas.st_uid, conta.uid);
    QCOMPARE(travas.st_mode & 0777, mode_t(0700));
}

QTEST_GUILESS_MAIN(TestUsuarioComum)
#include "tst_UsuarioComum.moc"
