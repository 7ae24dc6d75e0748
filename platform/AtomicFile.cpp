#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// The system's text for an error code, in the desktop's language, as Qt words its own file errors.
QString systemText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Flushes the file's data to the disk. A file system that cannot sync (a pipe, some special
// devices) says so with EINVAL or ENOTSUP; anything else means the data may not be there.
bool syncDescriptor(int fd, QString* error)
{
    if (::fdatasync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EROFS)
        return true;
    return fail(error, systemText(errno));
}

// Why the last write or flush of `file` failed. Qt words a write the system cut short (part of it
// taken, the rest refused) as "Unknown error"; the system's own reason is then what the failing call
// left in errno, read right after it.
QString failure(const QFileDevice& file, int systemError)
{
    return systemError != 0 ? systemText(systemError) : file.errorString();
}

// Drops the temporary file of `file`, leaving its target as it was.
void discard(QSaveFile& file)
{
    file.cancelWriting();
    file.commit();
}

} // namespace

bool AtomicFile::open(QSaveFile& file, QString* error)
{
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    return true;
}

bool AtomicFile::commit(QSaveFile& file, QString* error)
{
    if (!file.isOpen())
        return fail(error, QStringLiteral("o arquivo não está aberto para gravação."));
    const qint64 written = file.pos();
    errno = 0;
    if (!file.flush()) {
        const QString reason = failure(file, errno);
        discard(file);
        return fail(error, reason);
    }
    // What the disk holds, asked of the system: a write it cut short shows here.
    const qint64 onDisk = file.size();
    if (onDisk != written) {
        discard(file);
        return fail(error, QStringLiteral("só %1 de %2 bytes chegaram ao disco.").arg(onDisk).arg(written));
    }
    QString reason;
    if (!syncDescriptor(file.handle(), &reason)) {
        discard(file);
        return fail(error, reason);
    }
    // An earlier write that failed makes commit() drop the temporary file and answer false.
    if (!file.commit())
        return fail(error, file.errorString());
    return true;
}

bool AtomicFile::append(QFileDevice& file, const QByteArray& bytes, QString* error)
{
    errno = 0;
    if (file.write(bytes) == bytes.size())
        return true;
    return fail(error, failure(file, errno));
}

bool AtomicFile::write(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!open(file, error))
        return false;
    if (!append(file, bytes, error)) {
        discard(file);
        return false;
    }
    return commit(file, error);
}

bool AtomicFile::replace(const QString& temporary, const QString& path, QString* error)
{
    const QByteArray from = QFile::encodeName(temporary);
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const QString reason = systemText(errno);
        QFile::remove(temporary);
        return fail(error, reason);
    }
    QString reason;
    const bool synced = syncDescriptor(fd, &reason);
    if (::close(fd) != 0 && synced)
        reason = systemText(errno);
    // Replaces the old file in one step: there is no moment without it.
    if (!reason.isEmpty() || std::rename(from.constData(), QFile::encodeName(path).constData()) != 0) {
        if (reason.isEmpty())
            reason = systemText(errno);
        QFile::remove(temporary);
        return fail(error, reason);
    }
    return true;
}
