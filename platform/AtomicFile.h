#pragma once

#include <QString>

class QByteArray;
class QFileDevice;
class QSaveFile;

// How every file the program writes is finished: it is either whole under its name or not changed
// at all. The bytes go to a temporary file in the target's folder (a QSaveFile); commit() makes sure
// they reached the disk before the temporary file takes the target's name.
//
// QSaveFile::commit() alone is not enough: it renames also when its last flush fails (a full disk,
// a network share that refuses the data at close), so a cut or empty file would replace a good one
// and be reported as saved.
class AtomicFile
{
public:
    // Opens `file` for writing through its temporary file, never writing the target itself. False
    // with *error (the system's reason) when the temporary file cannot be created.
    static bool open(QSaveFile& file, QString* error = nullptr);

    // Writes `bytes` to the open `file` (the temporary one of a QSaveFile, or any file). False with
    // *error holding the system's reason when the disk took less.
    static bool append(QFileDevice& file, const QByteArray& bytes, QString* error = nullptr);

    // Puts `file` in place of its target: flushes what Qt still holds, checks that the temporary file
    // on disk is as long as what was written, syncs it to the disk, then renames it. On any failure
    // (an earlier failed write included) the temporary file is removed, the target stays as it was
    // and false comes back with *error holding the system's reason.
    static bool commit(QSaveFile& file, QString* error = nullptr);

    // `bytes` as the whole new content of `path`, through open() and commit().
    static bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);

    // A file that a library wrote whole under `temporary` (in the target's folder) takes the place of
    // `path`: synced to the disk, then renamed in one step. On failure `temporary` is removed, `path`
    // stays as it was and false comes back with *error holding the system's reason.
    static bool replace(const QString& temporary, const QString& path, QString* error = nullptr);
};
