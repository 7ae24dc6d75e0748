#include "schema/DemoFolder.h"

#include "platform/AtomicFile.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/IniFile.h"
#include "schema/CourtCodeTables.h"
#include "schema/SchemaBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <thread>

namespace {

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Invented data that can be rebuilt at any time: no flush after every page write.
FbConnectParams scratchParams()
{
    FbConnectParams params;
    params.forcedWrites = false;
    return params;
}

// Where a file is written before it gets its final name `path`.
QString parcial(const QString& path)
{
    return path + QStringLiteral(".part");
}

// Creates a database from the schema alone, the one every exercise starts as.
bool buildSchema(const QString& path, QString* error)
{
    QFile::remove(path);
    try {
        SchemaBuilder::createDatabase(path, scratchParams());
    } catch (const FbError& e) {
        QFile::remove(path);
        return fail(error, QStringLiteral("Erro ao criar a base de dados %1:\n%2").arg(path, e.text()));
    }
    return true;
}

// Takes the place beside the exercise's final name where copySchema puts the schema's database, with
// an empty file: a folder that refuses it fails before the schema is applied.
bool reserve(const QString& path, QString* error)
{
    const QString partial = parcial(path);
    QFile::remove(partial);
    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("Erro ao criar a base de dados %1:\n%2").arg(path, file.errorString()));
    return true;
}

// Copies the schema's database beside the exercise's final name, where buildDatabase fills it.
bool copySchema(const QString& schema, const QString& path, QString* error)
{
    const QString partial = parcial(path);
    QFile::remove(partial);
    QFile source(schema);
    if (!source.copy(partial))
        return fail(error, QStringLiteral("Erro ao criar a base de dados %1:\n%2").arg(path, source.errorString()));
    return true;
}

// Fills the copy of the schema's database copySchema left beside `path` with the exercise; the file
// gets its final name only when everything is in.
bool buildDatabase(const QString& path, int year, const DemoDatabase::Options& options, DemoDatabase::Counts* counts,
                   QString* error)
{
    const QString partial = parcial(path);
    try {
        FbDatabase db;
        db.attach(partial, scratchParams());
        *counts = DemoDatabase(db, year, options).seed();
        db.detach();
    } catch (const FbError& e) {
        QFile::remove(partial);
        return fail(error, QStringLiteral("Erro ao criar a base de dados %1:\n%2").arg(path, e.text()));
    }
    if (!QFile::rename(partial, path))
        return fail(error, QStringLiteral("Não foi possível renomear %1 para %2.").arg(partial, path));
    return true;
}

bool writeIni(const QString& path, const QList<std::array<QString, 3>>& values, QString* error)
{
    const QString partial = parcial(path);
    QFile::remove(partial);
    IniFile ini(partial);
    for (const auto& [section, key, value] : values)
        if (!ini.writeString(section, key, value))
            return fail(error, ini.errorString());
    QString reason;
    if (!AtomicFile::replace(partial, path, &reason))
        return fail(error, QStringLiteral("Não foi possível gravar %1: %2").arg(path, reason));
    return true;
}

} // namespace

bool DemoFolder::build(const QString& folder, int first, int last, const DemoDatabase::Options& options, Result* result,
                       QString* error, const std::function<void(const QString&)>& progress, const QString& schema)
{
    const auto say = [&](const QString& text) {
        if (progress)
            progress(text);
    };
    if (last < first)
        return fail(error, QStringLiteral("O exercício final %1 é anterior ao inicial %2.").arg(last).arg(first));
    const QString root = QDir::cleanPath(QDir(folder).absolutePath()) + QLatin1Char('/');
    if (root.contains(QLatin1String("BRUX_8"), Qt::CaseInsensitive))
        return fail(error, QStringLiteral("A pasta %1 não pode conter BRUX_8 no caminho.").arg(root));
    if (QFileInfo::exists(root + QStringLiteral("BRUX.INI")))
        return fail(error, QStringLiteral("A pasta %1 já contém BRUX.INI.").arg(root));

    const QString base = root + QStringLiteral("BRUX_8/");
    const QString tabdef = base + QStringLiteral("TABDEF/");
    const auto exerciseFolder = [&](int y) { return base + QStringLiteral("ARQ%1/").arg(y); };
    const auto databasePath = [&](int y) { return exerciseFolder(y) + QStringLiteral("BRUX%1.FDB").arg(y); };
    const QString output = root + QStringLiteral("saida/");
    QList<int> years;
    for (int y = first - 1; y <= last; ++y)
        years << y;
    QStringList dirs{tabdef, output + QStringLiteral("TXT"), output + QStringLiteral("XML"),
                     output + QStringLiteral("XLS")};
    for (int y : years)
        dirs << exerciseFolder(y);
    for (const QString& dir : dirs)
        if (!QDir().mkpath(dir))
            return fail(error, QStringLiteral("Não é possível criar o diretório: %1").arg(dir));
    for (int y : years)
        if (QFileInfo::exists(databasePath(y)))
            return fail(error, QStringLiteral("A base de dados %1 já existe.").arg(databasePath(y)));

    // The exercises are independent files, so each is built on an attachment of its own, side by
    // side (each runs the exercises before it to learn its opening balances). When any fails, the
    // others are removed too: the folder stays free for another run.
    QStringList paths;
    for (int y : years)
        paths << databasePath(y);
    say(QStringLiteral("Criando %1").arg(paths.join(QStringLiteral(", "))));
    struct Build
    {
        int year = 0;
        bool ok = false;
        QString error;
        DemoDatabase::Counts counts;
    };
    const auto removePartials = [&](int count) {
        for (int j = 0; j < count; ++j)
            QFile::remove(parcial(databasePath(years.at(j))));
    };
    // Every exercise's file is in place before the schema is applied and any exercise is seeded: a
    // folder that refuses one fails at once, not after the schema and the other exercises have been
    // built for nothing.
    for (int i = 0; i < years.size(); ++i) {
        if (!reserve(databasePath(years.at(i)), error)) {
            removePartials(i);
            return false;
        }
    }
    // The schema is applied once and its database copied for each exercise: applying it costs as much
    // as seeding a small exercise.
    const QString built = schema.isEmpty() ? parcial(base + QStringLiteral("ESQUEMA.FDB")) : QString();
    if (!built.isEmpty() && !buildSchema(built, error)) {
        removePartials(int(years.size()));
        return false;
    }
    const QString source = built.isEmpty() ? schema : built;
    for (const int y : years) {
        if (!copySchema(source, databasePath(y), error)) {
            removePartials(int(years.size()));
            if (!built.isEmpty())
                QFile::remove(built);
            return false;
        }
    }
    std::vector<Build> builds(size_t(years.size()));
    std::vector<std::thread> threads;
    for (int i = 0; i < years.size(); ++i) {
        builds[size_t(i)].year = years.at(i);
        threads.emplace_back([&, i] {
            Build& b = builds[size_t(i)];
            try {
                b.ok = buildDatabase(databasePath(b.year), b.year, options, &b.counts, &b.error);
            } catch (const std::exception& e) {
                b.error = QString::fromLocal8Bit(e.what());
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    if (!built.isEmpty())
        QFile::remove(built);
    for (const Build& b : builds)
        if (!b.ok) {
            // An exercise that stopped on something other than a database error left its copy behind.
            for (int y : years) {
                QFile::remove(databasePath(y));
                QFile::remove(parcial(databasePath(y)));
            }
            return fail(error, b.error);
        }

    say(QStringLiteral("Gravando as tabelas do tribunal em %1").arg(tabdef));
    QString fileError;
    if (!CourtCodeTables::write(tabdef, &fileError))
        return fail(error, fileError);

    const QString juvyk = QStringLiteral("JUVYK");
    for (int y : years)
        if (!writeIni(exerciseFolder(y) + QStringLiteral("JUVYKPARAM.INI"),
                      {{juvyk, QStringLiteral("CAMINHOTXT"), output + QStringLiteral("TXT/")},
                       {juvyk, QStringLiteral("CAMINHOXML"), output + QStringLiteral("XML/")},
                       {juvyk, QStringLiteral("CAMINHOXLS"), output + QStringLiteral("XLS/")}},
                      error))
            return false;

    const QString brux = QStringLiteral("BRUX");
    if (!writeIni(root + QStringLiteral("BRUX.INI"),
                  {{brux, QStringLiteral("ano"), QString::number(last)},
                   {brux, QStringLiteral("SO_Servidor"), QStringLiteral("LINUX")},
                   {brux, QStringLiteral("Caminho_Base_Dados"), base},
                   {brux, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")}},
                  error))
        return false;

    if (result) {
        Result r;
        for (const Build& b : builds)
            r.exercises.insert(b.year, b.counts);
        r.current = r.exercises.value(last);
        r.previous = r.exercises.value(last - 1);
        *result = r;
    }
    return true;
}
