#include "app/Processos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

bool executaPrograma(const QString& program, const QStringList& arguments)
{
    if (program.trimmed().isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

int finalizaProcesso(const QString& nomeExe, bool terminalServices)
{
    if (terminalServices)
        return 1;

    const bool fullPath = QFileInfo(nomeExe).fileName() != nomeExe;
    const QString wanted = fullPath ? QDir::cleanPath(nomeExe) : nomeExe;
    const pid_t self = getpid();
    const uid_t user = getuid();
    int result = 0;

    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        const pid_t pid = entry.toInt(&isPid);
        if (!isPid || pid == self)
            continue;
        const QString procDir = QStringLiteral("/proc/") + entry;
        struct stat info;
        if (stat(procDir.toLocal8Bit().constData(), &info) != 0 || info.st_uid != user)
            continue;
        const QString exe = QFileInfo(procDir + QStringLiteral("/exe")).symLinkTarget();
        if (exe.isEmpty())
            continue;
        const QString candidate = fullPath ? QDir::cleanPath(exe) : QFileInfo(exe).fileName();
        if (candidate.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        if (kill(pid, SIGTERM) == 0)
            result = 1;
    }
    return result;
}
