#pragma once

#include "ServidorDeTeste.h"
#include "platform/FbDatabase.h"
#include "schema/DemoDatabase.h"

class FbTransaction;
class SqlConnection;

#include "TestFolder.h"
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <vector>

// A fresh embedded database built from schema/, in a temporary folder of its own that goes away
// with the object. The schema is applied once per test run into a template file (kept under
// $BRUX_TEST_TEMPLATE_DIR, keyed by the scripts' contents, built by one process while the others
// wait); every TestDatabase is a copy of it, so a test may change anything.
// Every failure throws FbError.
class TestDatabase
{
public:
    // The file is created in the folder under this name (a relative path, its folders made) and
    // stays attached, by the embedded engine or through the run's private server.
    explicit TestDatabase(const QString& fileName = QStringLiteral("BRUX2020.FDB"));
    explicit TestDatabase(Acesso acesso, const QString& fileName = QStringLiteral("BRUX2020.FDB"));
    // A database that starts as a copy of the files saveCopy left in the folder given (ones a
    // program seeded once, say) instead of the schema's template: this object's file and the added
    // databases, attached in their order.
    static std::unique_ptr<TestDatabase> copyOf(const QString& folder,
                                                const QString& fileName = QStringLiteral("BRUX2020.FDB"),
                                                const QStringList& added = {});
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    QString path() const;
    // Where another attachment finds the file, and with what credentials, the way this one does.
    QString local() const { return local(path()); }
    QString local(const QString& arquivo) const;
    FbConnectParams parametros() const;
    // The temporary folder holding the database; free for settings files and the like.
    QTemporaryDir& folder() { return m_folder; }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }
    FbDatabase& db() { return m_db; }
    // A connection on db(), made on first use, for what takes one (an annex request); it lives as long
    // as this database.
    SqlConnection& connection();
    // Copies the file and the added databases' as they stand now (detached while they are copied)
    // into the folder given, under their names.
    void saveCopy(const QString& folder);

    // Runs one statement in its own transaction and commits (values bound in order when given).
    void exec(const QString& sql, const QVariantList& params = {});
    // First column of the first row (an invalid QVariant when there is no row).
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // The first row of `sql` run in `tr`, by column name in upper case (empty when there is no row).
    static QVariantMap firstRow(FbTransaction& tr, const QString& sql);
    // Runs a script file: statements split on ';' (SET TERM honoured), DDL committed one by one,
    // the DML in one transaction. A relative path is taken from the tests/ folder of the sources.
    void execFile(const QString& path) { execFile(m_db, path); }
    static void execFile(FbDatabase& db, const QString& path);
    // Runs a fixture script as execFile does, after seeding the shared rows its "-- base:" lines
    // name (FixtureBase).
    void loadFixture(const QString& path);

    // Seeds the demo's exercise `year` into `db` (this object's database or one it added), which
    // must be as the schema's template left it. When the run keeps seeded demos in a folder
    // ($BRUX_TEST_DEMO_DIR, which ctest empties when a run starts with other code than the one that
    // seeded what it holds), the first process to ask for a year and options seeds it and leaves a
    // copy there, and the others copy that file instead of seeding again: the same rows either way,
    // since the seed alone decides them.
    void seedDemo(FbDatabase& db, int year, const DemoDatabase::Options& options);
    void seedDemo(int year, const DemoDatabase::Options& options) { seedDemo(m_db, year, options); }

    // Another fresh database from the schema in the same folder (a previous exercise, say),
    // attached and owned by this object.
    FbDatabase& addDatabase(const QString& fileName);
    // The databases added, by their file names, in their order.
    const QStringList& addedNames() const { return m_otherNames; }
    FbDatabase& added(int index) { return *m_others.at(size_t(index)); }

    // The template file, built on first use by this process or another.
    static QString templatePath();
    // A path under the tests/ folder of the sources.
    static QString testsPath(const QString& relative);

private:
    TestDatabase(Acesso acesso, const QString& fileName, const QString& source);
    void copyFile(const QString& source, const QString& fileName);
    FbDatabase& addDatabase(const QString& fileName, const QString& source);

    TestFolder m_folder;
    Acesso m_acesso = Acesso::Embutido;
    QString m_fileName;
    FbDatabase m_db;
    std::unique_ptr<SqlConnection> m_connection;
    std::vector<std::unique_ptr<FbDatabase>> m_others;
    QStringList m_otherNames;
};
