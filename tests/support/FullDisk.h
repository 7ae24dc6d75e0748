#pragma once

#include "TestFolder.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

// A real file system of a few kilobytes that a test fills up, or makes read-only: a tmpfs mounted on
// a temporary folder and unmounted when the guard goes, on every way out of the test. Mounting takes root (CI runs as
// root); anywhere else skipReason() says why, and the test skips:
//
//     FullDisk disk;
//     if (!disk.skipReason().isEmpty())
//         QSKIP(qPrintable(disk.skipReason()));
class FullDisk
{
public:
    explicit FullDisk(qint64 bytes = 64 * 1024)
    {
        if (::geteuid() != 0) {
            m_skip = QStringLiteral("mounting a small tmpfs to fill takes root; run as root to test a full disk");
            return;
        }
        m_point = m_folder.filePath(QStringLiteral("disco"));
        if (!m_folder.isValid() || !QDir().mkpath(m_point)) {
            m_skip = QStringLiteral("no temporary folder to mount the full disk on");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        if (::mount("tmpfs", QFile::encodeName(m_point).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) != 0) {
            m_skip =
                QStringLiteral("mounting a tmpfs was refused (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_point).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    const QString& skipReason() const { return m_skip; }
    const QString& path() const { return m_point; }
    QString filePath(const QString& name) const { return QDir(m_point).filePath(name); }

    // Takes every free byte that is left, so that the next write to any file finds no space.
    bool fill()
    {
        const int fd = ::open(QFile::encodeName(filePath(QStringLiteral(".enche"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        while (::write(fd, "x", 1) > 0) {
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }
    // Gives back `bytes` of what fill() took: the next writes fit until they have used them up.
    bool release(qint64 bytes)
    {
        const QString filler = filePath(QStringLiteral(".enche"));
        const qint64 size = QFileInfo(filler).size();
        return ::truncate(QFile::encodeName(filler).constData(), off_t(qMax<qint64>(0, size - bytes))) == 0;
    }
    // From now on nothing on the disk can be written, as on a read-only share or medium.
    bool makeReadOnly()
    {
        return ::mount(nullptr, QFile::encodeName(m_point).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // The files a test wrote, without the filler.
    QStringList files() const
    {
        QStringList names = QDir(m_point).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        names.removeAll(QStringLiteral(".enche"));
        return names;
    }

private:
    TestFolder m_folder;
    QString m_point;
    QString m_skip;
    bool m_mounted = false;
};
