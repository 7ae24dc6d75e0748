/*
 * Settles a lock folder for the effective user and publishes it through FIREBIRD_LOCK.
 * prepareEnvironment() exports what userFolder() returns, and only on success; userFolder()
 * creates or checks the directory and signals failure by an empty result plus a message.
 */
#include "platform/FbLockFolder.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

QString FbLockFolder::prepareEnvironment()
{
    // A variable set to an empty string counts as unset.
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return QString();
    QString error;
    const QString folder = userFolder(QStringLiteral("/tmp"), &error);
    if (folder.isEmpty())
        return error;
    qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
    return QString();
}

QString FbLockFolder::userFolder(const QString& base, QString* error)
{
    const uid_t uid = ::geteuid();
    const QString folder = base + QStringLiteral("/firebird-") + QString::number(uid);
    const QByteArray path = QFile::encodeName(folder);
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return QString();
    };
    // Takes errno by value, before building the message can change it.
    const auto systemError = [&](int code) {
        return QStringLiteral("Não foi possível preparar a pasta de travas do Firebird %1: %2.")
            .arg(folder, QString::fromLocal8Bit(std::strerror(code)));
    };

    // EEXIST goes on to the checks below, so a folder from an earlier run is reused.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return fail(systemError(errno));
    // lstat, not stat: a link planted under this name by another account is not followed.
    struct stat info = {};
    if (::lstat(path.constData(), &info) != 0)
        return fail(systemError(errno));
    if (!S_ISDIR(info.st_mode) || info.st_uid != uid)
        return fail(QStringLiteral("A pasta de travas do Firebird %1 já existe, mas não é uma pasta do usuário atual: "
                                   "remova-a ou indique outra pasta em FIREBIRD_LOCK.")
                        .arg(folder));
    // Mode 0750 & 077 leaves 050, so chmod runs; 0700 leaves 0 and skips it.
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return fail(systemError(errno));
    return folder;
}
