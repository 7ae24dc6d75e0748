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

// Creates the exercise's database from the schema and fills it; the file gets its final name
// only when everything is in.
bool buildDatabase(const QString& path, int year, const DemoDatabase::Options& options, DemoDatabase::Counts* counts,
                   QString* error)
{
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    try {
        FbDatabase db;
        // Invented data that can be rebuilt at any time: no flush after every page write.
        FbConnectParams params;
        params.forcedWrites = false;
        db.create(partial, params);
        try {
            SchemaBuilder::apply(db);
            *counts = DemoDatabase(db, year, options).seed();
            db.detach();
        } catch (...) {
            db.drop();
            throw;
        }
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
    const QString partial = path + QStringLiteral(".part");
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

bool DemoFolder::build(const QString& folder, int year, const DemoDatabase::Options& options, Result* result,
                       QString* error, const std::function<void(const QString&)>& progress)
{
    const auto say = [&](const QString& text) {
        if (progress)
            progress(text);
    };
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
    for (const QString& dir : {exerciseFolder(year), exerciseFolder(year - 1), tabdef, output + QStringLiteral("TXT"),
                               output + QStringLiteral("XML"), output + QStringLiteral("XLS")})
        if (!QDir().mkpath(dir))
            return fail(error, QStringLiteral("Não é possível criar o diretório: %1").arg(dir));
    for (int y : {year, year - 1})
        if (QFileInfo::exists(databasePath(y)))
            return fail(error, QStringLiteral("A base de dados %1 já existe.").arg(databasePath(y)));

    // The two exercises are independent, so each is built on an attachment of its own, side by
    // side. When either fails, the other is removed too: the folder stays free for another run.
    Result counts;
    say(QStringLiteral("Criando %1 e %2").arg(databasePath(year - 1), databasePath(year)));
    bool previousOk = false;
    QString previousError;
    std::thread previous([&] {
        try {
            previousOk = buildDatabase(databasePath(year - 1), year - 1, options, &counts.previous, &previousError);
        } catch (const std::exception& e) {
            previousError = QString::fromLocal8Bit(e.what());
        }
    });
    QString currentError;
    bool currentOk = false;
    try {
        currentOk = buildDatabase(databasePath(year), year, options, &counts.current, &currentError);
    } catch (const std::exception& e) {
        currentError = QString::fromLocal8Bit(e.what());
    }
    previous.join();
    if (!previousOk || !currentOk) {
        QFile::remove(databasePath(year));
        QFile::remove(databasePath(year - 1));
        return fail(error, previousOk ? currentError : previousError);
    }

    say(QStringLiteral("Gravando as tabelas do tribunal em %1").arg(tabdef));
    QString fileError;
    if (!CourtCodeTables::write(tabdef, &fileError))
        return fail(error, fileError);

    const QString juvyk = QStringLiteral("JUVYK");
    if (!writeIni(exerciseFolder(year) + QStringLiteral("JUVYKPARAM.INI"),
                  {{juvyk, QStringLiteral("CAMINHOTXT"), output + QStringLiteral("TXT/")},
                   {juvyk, QStringLiteral("CAMINHOXML"), output + QStringLiteral("XML/")},
                   {juvyk, QStringLiteral("CAMINHOXLS"), output + QStringLiteral("XLS/")}},
                  error))
        return false;

    const QString brux = QStringLiteral("BRUX");
    if (!writeIni(root + QStringLiteral("BRUX.INI"),
                  {{brux, QStringLiteral("ano"), QString::number(year)},
                   {brux, QStringLiteral("SO_Servidor"), QStringLiteral("LINUX")},
                   {brux, QStringLiteral("Caminho_Base_Dados"), base},
                   {brux, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")}},
                  error))
        return false;

    if (result)
        *result = counts;
    return true;
}
