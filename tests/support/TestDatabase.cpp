#include "TestDatabase.h"

#include "FixtureBase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "schema/SchemaBuilder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace {

// A test's database lives for one case and holds little: a small page cache, and old record versions
// collected by the statements that meet them instead of by a thread of the database's own, make
// opening and closing it much cheaper.
const QString kScratchSettings = QStringLiteral("DefaultDbCachePages = 256\nGCPolicy = cooperative");

QString scriptsKey()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& name : SchemaBuilder::scriptNames()) {
        hash.addData(name.toUtf8());
        QFile file(QStringLiteral(":/schema/") + name);
        if (file.open(QIODevice::ReadOnly))
            hash.addData(file.readAll());
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

QString buildTemplate()
{
    QString dir = qEnvironmentVariable("BRUX_TEST_TEMPLATE_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QStringLiteral("/brux-test-template");
    if (!QDir().mkpath(dir))
        throw FbError(QStringLiteral("Não foi possível criar a pasta %1.").arg(dir));

    const QString key = scriptsKey();
    const QString path = dir + QStringLiteral("/template-") + key + QStringLiteral(".fdb");
    if (QFileInfo::exists(path))
        return path;

    // Parallel test processes: one builds, the others wait and then find the file.
    QLockFile lock(dir + QStringLiteral("/template-") + key + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw FbError(QStringLiteral("Não foi possível travar %1.").arg(lock.error()));
    if (QFileInfo::exists(path))
        return path;
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    FbConnectParams params;
    params.forcedWrites = false;
    params.engineSettings = kScratchSettings;
    SchemaBuilder::createDatabase(building, params);
    if (!QFile::rename(building, path))
        throw FbError(QStringLiteral("Não foi possível gravar o modelo %1.").arg(path));
    return path;
}

QString readScript(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw FbError(QStringLiteral("Não foi possível ler %1: %2").arg(file, f.errorString()));
    return QString::fromUtf8(f.readAll());
}

} // namespace

QString TestDatabase::templatePath()
{
    static const QString path = buildTemplate();
    return path;
}

QString TestDatabase::testsPath(const QString& relative)
{
    if (QFileInfo(relative).isAbsolute())
        return relative;
    return qEnvironmentVariable("BRUX_TESTS_DIR") + QLatin1Char('/') + relative;
}

TestDatabase::TestDatabase(const QString& fileName) : TestDatabase(Acesso::Embutido, fileName) {}

TestDatabase::TestDatabase(Acesso acesso, const QString& fileName) : TestDatabase(acesso, fileName, templatePath()) {}

TestDatabase::TestDatabase(Acesso acesso, const QString& fileName, const QString& source)
    : m_acesso(acesso), m_fileName(fileName)
{
    if (!m_folder.isValid())
        throw FbError(QStringLiteral("Não foi possível criar uma pasta temporária: %1").arg(m_folder.errorString()));
    copyFile(source, fileName);
    m_db.attach(local(), parametros());
}

std::unique_ptr<TestDatabase> TestDatabase::copyOf(const QString& folder, const QString& fileName,
                                                   const QStringList& added)
{
    auto base =
        std::unique_ptr<TestDatabase>(new TestDatabase(Acesso::Embutido, fileName, QDir(folder).filePath(fileName)));
    for (const QString& name : added)
        base->addDatabase(name, QDir(folder).filePath(name));
    return base;
}

void TestDatabase::saveCopy(const QString& folder)
{
    const auto copia = [&](FbDatabase& db, const QString& name) {
        const QString source = filePath(name);
        const QString target = QDir(folder).filePath(name);
        QDir().mkpath(QFileInfo(target).absolutePath());
        db.detach();
        QFile::remove(target);
        const bool copied = QFile::copy(source, target);
        db.attach(local(source), parametros());
        if (!copied)
            throw FbError(QStringLiteral("Não foi possível copiar %1 para %2.").arg(source, target));
    };
    copia(m_db, m_fileName);
    for (size_t i = 0; i < m_others.size(); ++i)
        copia(*m_others.at(i), m_otherNames.at(int(i)));
}

QString TestDatabase::local(const QString& arquivo) const
{
    return m_acesso == Acesso::Servidor ? ServidorDeTeste::atual().local(arquivo) : arquivo;
}

FbConnectParams TestDatabase::parametros() const
{
    if (m_acesso == Acesso::Servidor)
        return ServidorDeTeste::atual().administrador();
    FbConnectParams params;
    params.engineSettings = kScratchSettings;
    return params;
}

TestDatabase::~TestDatabase() = default;

SqlConnection& TestDatabase::connection()
{
    if (!m_connection)
        m_connection = std::make_unique<SqlConnection>(m_db);
    return *m_connection;
}

void TestDatabase::copyFile(const QString& sourcePath, const QString& fileName)
{
    const QString target = filePath(fileName);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile source(sourcePath);
    if (!source.copy(target))
        throw FbError(
            QStringLiteral("Não foi possível copiar %1 para %2: %3").arg(sourcePath, target, source.errorString()));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

QString TestDatabase::path() const
{
    return filePath(m_fileName);
}

void TestDatabase::exec(const QString& sql, const QVariantList& params)
{
    if (params.isEmpty()) {
        m_db.executeImmediate(sql);
        return;
    }
    TransactionGuard guard(m_db);
    FbTransaction& tr = guard.transaction();
    FbStatement st(tr, sql);
    st.execute(params);
    guard.commit();
}

QVariant TestDatabase::scalar(const QString& sql, const QVariantList& params)
{
    TransactionGuard guard(m_db, {FbTransactionOptions::ReadCommitted, true, true});
    FbTransaction& tr = guard.transaction();
    FbStatement st(tr, sql);
    st.execute(params);
    const QVariant value = st.fetch() ? st.value(0) : QVariant();
    st.close();
    guard.commit();
    return value;
}

QVariantMap TestDatabase::firstRow(FbTransaction& tr, const QString& sql)
{
    FbStatement st(tr, sql);
    st.execute();
    QVariantMap values;
    if (!st.fetch())
        return values;
    const QVector<FbColumn>& columns = st.columns();
    for (int i = 0; i < columns.size(); ++i)
        values.insert(columns.at(i).name.toUpper(), st.value(i));
    return values;
}

void TestDatabase::execFile(FbDatabase& db, const QString& path)
{
    const QString file = testsPath(path);
    SchemaBuilder::runScript(db, readScript(file), QFileInfo(file).fileName());
}

void TestDatabase::loadFixture(const QString& path)
{
    const QString file = testsPath(path);
    const QString script = readScript(file);
    const QString name = QFileInfo(file).fileName();
    FixtureBase::seed(m_db, FixtureBase::parse(script, name));
    SchemaBuilder::runScript(m_db, script, name);
}

void TestDatabase::seedDemo(FbDatabase& db, int year, const DemoDatabase::Options& options)
{
    const QString dir = qEnvironmentVariable("BRUX_TEST_DEMO_DIR");
    if (dir.isEmpty()) {
        DemoDatabase(db, year, options).seed();
        return;
    }
    QString name;
    if (&db == &m_db)
        name = m_fileName;
    for (size_t i = 0; name.isEmpty() && i < m_others.size(); ++i)
        if (m_others.at(i).get() == &db)
            name = m_otherNames.at(int(i));
    if (name.isEmpty())
        throw FbError(QStringLiteral("A base a semear não é desta pasta de teste."));
    if (!QDir().mkpath(dir))
        throw FbError(QStringLiteral("Não foi possível criar a pasta %1.").arg(dir));

    // The schema's key keeps a demo seeded on an older schema from being taken.
    const QString key = QStringLiteral("%1/demo-%2-%3-%4-%5")
                            .arg(dir, QFileInfo(templatePath()).completeBaseName().section(QLatin1Char('-'), 1))
                            .arg(year)
                            .arg(options.seed)
                            .arg(options.scale, 0, 'g', 12);
    const QString seeded = key + QStringLiteral(".fdb");
    const QString target = filePath(name);
    {
        // Parallel test processes: one seeds, the others wait and then find the file.
        QLockFile lock(key + QStringLiteral(".lock"));
        lock.setStaleLockTime(0);
        if (!lock.lock())
            throw FbError(QStringLiteral("Não foi possível travar %1.").arg(lock.error()));
        if (!QFileInfo::exists(seeded)) {
            DemoDatabase(db, year, options).seed();
            const QString part = seeded + QStringLiteral(".part");
            db.detach();
            QFile::remove(part);
            const bool saved = QFile::copy(target, part) && QFile::rename(part, seeded);
            db.attach(local(target), parametros());
            if (!saved)
                throw FbError(QStringLiteral("Não foi possível gravar a demonstração em %1.").arg(seeded));
            return;
        }
    }
    db.detach();
    QFile::remove(target);
    copyFile(seeded, name);
    db.attach(local(target), parametros());
}

FbDatabase& TestDatabase::addDatabase(const QString& fileName)
{
    return addDatabase(fileName, templatePath());
}

FbDatabase& TestDatabase::addDatabase(const QString& fileName, const QString& source)
{
    copyFile(source, fileName);
    auto db = std::make_unique<FbDatabase>();
    db->attach(local(filePath(fileName)), parametros());
    m_others.push_back(std::move(db));
    m_otherNames << fileName;
    return *m_others.back();
}
