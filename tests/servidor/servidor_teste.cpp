// Starts and stops the private Firebird server of a test run.
//
//   servidor_teste inicia <pasta>   configures a server of its own under <pasta> (configuration,
//                                   security database, lock and temporary folders), starts it on
//                                   127.0.0.1 at a free port and writes where it listens and the
//                                   run's credentials to <pasta>/servidor.ini (only the owner reads it)
//   servidor_teste encerra <pasta>  stops the server and removes the credentials
//
// The machine's own Firebird service, its configuration and its security database are never used.
// Nothing here prints a password.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <sys/types.h>

namespace {

const QString kServidor = QStringLiteral("/usr/sbin/firebird");

QTextStream& saida()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& erro()
{
    static QTextStream s(stderr);
    return s;
}

// The folder of the Firebird installation that holds plugins.conf, the messages and the character
// sets (Debian puts it under the multiarch library folder).
QString raizInstalada()
{
    const QDir lib(QStringLiteral("/usr/lib"));
    for (const QString& sub : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString raiz = lib.filePath(sub + QStringLiteral("/firebird/3.0"));
        if (QFileInfo::exists(raiz + QStringLiteral("/plugins.conf")))
            return raiz;
    }
    return QString();
}

QString segredo()
{
    QString s;
    for (int i = 0; i < 4; ++i)
        s += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return s;
}

int portaLivre()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    return s.serverPort();
}

bool grava(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(conteudo) == conteudo.size();
}

QByteArray leArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The process still runs the server (a stale pid may belong to anything else by now, and a
// finished child nobody reaped is gone already).
bool servidorVivo(qint64 pid)
{
    if (pid <= 0)
        return false;
    const QByteArray exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)).toUtf8();
    if (!exe.endsWith("/firebird"))
        return false;
    const QByteArray stat = leArquivo(QStringLiteral("/proc/%1/stat").arg(pid));
    const int fim = stat.lastIndexOf(')');
    return fim > 0 && stat.size() > fim + 2 && stat.at(fim + 2) != 'Z';
}

bool encerra(const QString& pasta)
{
    const QString arquivoPid = pasta + QStringLiteral("/servidor.pid");
    const qint64 pid = leArquivo(arquivoPid).trimmed().toLongLong();
    bool ok = true;
    if (servidorVivo(pid)) {
        ::kill(pid_t(pid), SIGTERM);
        QElapsedTimer t;
        t.start();
        // A loaded machine may take the server longer to close its databases than an idle one.
        while (servidorVivo(pid) && t.elapsed() < 45000)
            QThread::msleep(50);
        if (servidorVivo(pid)) {
            erro() << "servidor_teste: o servidor " << pid << " não terminou; encerrado à força.\n";
            ::kill(pid_t(pid), SIGKILL);
            ok = false;
        }
    }
    QFile::remove(arquivoPid);
    QFile::remove(pasta + QStringLiteral("/servidor.ini"));
    QDir(pasta + QStringLiteral("/trava")).removeRecursively();
    return ok;
}

// Runs isql on the private configuration with `comandos` on its input.
bool isql(const QProcessEnvironment& ambiente, const QStringList& argumentos, const QByteArray& comandos,
          QString* mensagem)
{
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("isql-fb"), QStringList{QStringLiteral("-q"), QStringLiteral("-bail")} + argumentos);
    if (!p.waitForStarted(10000)) {
        *mensagem = QStringLiteral("isql-fb não iniciou: ") + p.errorString();
        return false;
    }
    p.write(comandos);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    const QString texto = QString::fromLocal8Bit(p.readAll()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !texto.isEmpty()) {
        *mensagem = QStringLiteral("isql-fb falhou: ") + texto;
        return false;
    }
    return true;
}

int inicia(const QString& pasta)
{
    encerra(pasta);
    const auto falha = [](const QString& texto) {
        erro() << "servidor_teste: " << texto << '\n';
        return 1;
    };
    if (!QFileInfo::exists(kServidor))
        return falha(kServidor + QStringLiteral(" não existe: instale o pacote firebird3.0-server."));
    const QString instalada = raizInstalada();
    if (instalada.isEmpty())
        return falha(QStringLiteral("instalação do Firebird 3.0 não encontrada em /usr/lib."));

    const QString raiz = pasta + QStringLiteral("/raiz");
    const QString seguranca = pasta + QStringLiteral("/security3.fdb");
    QDir(raiz).removeRecursively();
    QFile::remove(seguranca);
    for (const QString& sub : {QStringLiteral("/raiz"), QStringLiteral("/trava"), QStringLiteral("/temp")})
        if (!QDir().mkpath(pasta + sub))
            return falha(QStringLiteral("não foi possível criar ") + pasta + sub);
    for (const char* nome : {"plugins.conf", "firebird.msg"})
        QFile::link(instalada + QLatin1Char('/') + QLatin1String(nome), raiz + QLatin1Char('/') + QLatin1String(nome));
    // The character sets' module is looked for under this root and refused through a link.
    if (!QDir().mkpath(raiz + QStringLiteral("/intl")) ||
        !QFile::copy(instalada + QStringLiteral("/intl/libfbintl.so"), raiz + QStringLiteral("/intl/libfbintl.so")))
        return falha(QStringLiteral("não foi possível copiar o módulo de conjuntos de caracteres para ") + raiz);

    const int porta = portaLivre();
    if (porta == 0)
        return falha(QStringLiteral("nenhuma porta livre em 127.0.0.1."));
    const QByteArray conf = QStringLiteral("RemoteServicePort = %1\n"
                                           "RemoteBindAddress = 127.0.0.1\n"
                                           "SecurityDatabase = %2\n"
                                           "AuthServer = Srp\n"
                                           "UserManager = Srp\n"
                                           "WireCrypt = Enabled\n"
                                           "ServerMode = Super\n")
                                .arg(porta)
                                .arg(seguranca)
                                .toUtf8();
    if (!grava(raiz + QStringLiteral("/firebird.conf"), conf) ||
        !grava(raiz + QStringLiteral("/databases.conf"), "security.db = " + seguranca.toUtf8() + '\n'))
        return falha(QStringLiteral("não foi possível gravar a configuração em ") + raiz);

    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD"), raiz);
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), pasta + QStringLiteral("/trava"));
    ambiente.insert(QStringLiteral("FIREBIRD_TMP"), pasta + QStringLiteral("/temp"));

    // The administrator, the program's account (the family's own, which the schema grants to) and
    // another account of the server, which the schema grants nothing; passwords of this run only.
    const QString senhaAdmin = segredo();
    const QString senhaPrograma = segredo();
    const QString senhaOutra = segredo();
    QString mensagem;
    if (!isql(ambiente, {QStringLiteral("-user"), QStringLiteral("SYSDBA")},
              "CREATE DATABASE '" + seguranca.toUtf8() +
                  "';\n"
                  "CREATE USER SYSDBA PASSWORD '" +
                  senhaAdmin.toUtf8() +
                  "' USING PLUGIN Srp;\n"
                  "CREATE USER DUNBRUX8 PASSWORD '" +
                  senhaPrograma.toUtf8() +
                  "' USING PLUGIN Srp;\n"
                  "CREATE USER OUTRACONTA PASSWORD '" +
                  senhaOutra.toUtf8() +
                  "' USING PLUGIN Srp;\n"
                  "COMMIT;\n",
              &mensagem))
        return falha(QStringLiteral("base de segurança não criada: ") + mensagem);

    QProcess servidor;
    servidor.setProgram(kServidor);
    servidor.setProcessEnvironment(ambiente);
    servidor.setWorkingDirectory(pasta);
    servidor.setStandardInputFile(QProcess::nullDevice());
    servidor.setStandardOutputFile(pasta + QStringLiteral("/servidor.log"));
    servidor.setStandardErrorFile(pasta + QStringLiteral("/servidor.log"), QIODevice::Append);
    qint64 pid = 0;
    if (!servidor.startDetached(&pid))
        return falha(QStringLiteral("o servidor não iniciou: ") + servidor.errorString());
    grava(pasta + QStringLiteral("/servidor.pid"), QByteArray::number(pid) + '\n');

    QElapsedTimer t;
    t.start();
    bool ouve = false;
    while (!ouve && t.elapsed() < 20000 && servidorVivo(pid)) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(porta));
        ouve = s.waitForConnected(200);
        if (!ouve)
            QThread::msleep(100);
    }
    if (!ouve) {
        const QString log = QString::fromLocal8Bit(leArquivo(pasta + QStringLiteral("/servidor.log")));
        encerra(pasta);
        return falha(QStringLiteral("o servidor não atendeu em 127.0.0.1/%1. %2").arg(porta).arg(log));
    }

    {
        QSettings ini(pasta + QStringLiteral("/servidor.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Servidor/Porta"), porta);
        ini.setValue(QStringLiteral("Servidor/SenhaAdministrador"), senhaAdmin);
        ini.setValue(QStringLiteral("Servidor/UsuarioPrograma"), QStringLiteral("DUNBRUX8"));
        ini.setValue(QStringLiteral("Servidor/SenhaPrograma"), senhaPrograma);
        ini.setValue(QStringLiteral("Servidor/OutraConta"), QStringLiteral("OUTRACONTA"));
        ini.setValue(QStringLiteral("Servidor/SenhaOutraConta"), senhaOutra);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return falha(QStringLiteral("não foi possível gravar ") + ini.fileName());
    }
    QFile::setPermissions(pasta + QStringLiteral("/servidor.ini"), QFile::ReadOwner | QFile::WriteOwner);
    saida() << "Servidor Firebird de teste em 127.0.0.1/" << porta << " (processo " << pid << ")\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args.at(1) != QLatin1String("inicia") && args.at(1) != QLatin1String("encerra"))) {
        erro() << "uso: servidor_teste inicia|encerra <pasta>\n";
        return 2;
    }
    const QString pasta = QDir(args.at(2)).absolutePath();
    if (args.at(1) == QLatin1String("inicia"))
        return inicia(pasta);
    QDir().mkpath(pasta);
    return encerra(pasta) ? 0 : 1;
}
