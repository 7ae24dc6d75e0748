#pragma once

#include <QString>
#include <map>
#include <memory>

class FbDatabasePrivate;

struct FbConnectParams
{
    QString user = QStringLiteral("SYSDBA");
    QString password = QStringLiteral("masterkey");
    QString role;
    QString charset = QStringLiteral("WIN1252");
    // Only read by create(): off makes the new file skip the flush after every write, which
    // suits scratch databases (tests, benchmarks) and nothing that holds real data.
    bool forcedWrites = true;
    // Settings of the embedded engine for this file ("Key = Value" lines, as in databases.conf),
    // taken by its first attachment and ignored through a server. Scratch databases use them to
    // spare what a long-lived one needs; empty leaves the installation's settings.
    QString engineSettings;
    // Pages of the embedded engine's cache for this file, taken by its first attachment like the
    // settings above (which win where they size it); 0 for the program's own.
    int cachePages = 0;
};

// Pages of the cache for a file the program reads little of beside another one: the previous
// exercise's, of which a run reads a few sums and the procedures' rows.
constexpr int kFbSmallCachePages = 256;

// One attachment to a Firebird database. A location "server:path" (or "server/port:path") goes
// to a server; a plain path opens the file with the embedded engine, no server involved.
// Not copyable; detaches in the destructor. Every failure throws FbError. The attachment keeps the
// reading statements it has prepared until it detaches (FbStatement).
class FbDatabase
{
public:
    FbDatabase();
    ~FbDatabase();
    FbDatabase(const FbDatabase&) = delete;
    FbDatabase& operator=(const FbDatabase&) = delete;

    void attach(const QString& location, const FbConnectParams& params = {});
    // Creates the database (page size 8192, DEFAULT CHARACTER SET WIN1252) and stays attached to it.
    void create(const QString& location, const FbConnectParams& params = {});
    void detach();
    // Drops the attached database file.
    void drop();
    bool isAttached() const;
    const QString& location() const;

    // Runs one statement in its own transaction and commits it (DDL, or a DML with no result).
    void executeImmediate(const QString& sql);

    // The size of the database: the pages allocated to it times the page size, in bytes, as the
    // engine tells it (no table is read).
    qint64 allocatedBytes() const;

    // Figures a reader has worked out about this database (the rows of a table it counted, by the text
    // that counted them), kept while the attachment lasts and forgotten when it detaches. Only for
    // figures that steer how to read, never what is read: the database may change meanwhile.
    std::map<QString, qint64>& kept();

    // Text to and from the connection's character set (Windows-1252 for WIN1252).
    QByteArray encode(const QString& text) const;
    QString decode(const char* data, qsizetype size) const;

    FbDatabasePrivate* d() const { return m_d.get(); }

    // Has the client library set itself up without attaching anything. At its first attach it
    // installs handlers of SIGINT and SIGTERM that shut every attachment of the process down; a
    // program that handles those signals itself calls this first and installs its own afterwards.
    static void initializeClient();

private:
    std::unique_ptr<FbDatabasePrivate> m_d;
};
