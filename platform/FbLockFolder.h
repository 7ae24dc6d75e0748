#pragma once

#include <QString>

// Where the embedded engine keeps the lock files of the databases a process opens.
//
// The engine's own default, the folder "firebird" of the system's temporary folder, belongs to the
// server's account: Debian's server package makes it firebird:firebird 0770, so a desktop user who is
// neither root nor in that group could open no database file at all. Each user gets a folder of their
// own instead, one fixed name per user and not per process, because every process that opens one file
// embedded must find that file's lock table in the same place.
class FbLockFolder
{
public:
    // When the environment names no lock folder (FIREBIRD_LOCK), points it at userFolder("/tmp"); a
    // folder the environment names is kept as it is. Runs before the client library is first used,
    // since the engine reads the variable once. Returns an empty string, or why this user's folder
    // could not be used (the variable is then left unset, and the engine keeps its own default).
    static QString prepareEnvironment();

    // `base` + "/firebird-" + the effective user id: created with access for its owner alone when
    // missing, and taken back to that access when it is wider. Anything else found at that name (a
    // link, a file, a folder of another user) is refused: another account could read or plant lock
    // files there. Returns the folder, or an empty string and a Portuguese message in `error`.
    static QString userFolder(const QString& base, QString* error);
};
