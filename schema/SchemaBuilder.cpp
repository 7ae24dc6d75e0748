/*
 * Builds a database out of SQL scripts held in the program's resources. apply takes the scripts in
 * name order and hands each one's text to runScript, which cuts it with splitStatements and
 * executes the pieces one after another. Data statements share one open transaction, while any
 * other statement first closes that transaction and then goes straight to the connection.
 * splitStatements works on text alone, so it can be used without a database. The first failure
 * stops the run.
 */
#include "schema/SchemaBuilder.h"

#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <optional>

namespace {

const QString kResourceFolder = QStringLiteral(":/schema");

// Statements the interactive tool handles itself; the server would refuse them.
bool isToolCommand(const QString& statement)
{
    // The pattern is tied to the start of the statement, and COMMIT must be the whole of it, so
    // "COMMIT WORK" is dropped. A SET command that is not listed, such as SET GENERATOR, still
    // goes to the server.
    static const QRegularExpression pattern(
        QStringLiteral("^(SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|BAIL|WARNINGS|LIST|COUNT|STATS|PLAN|TIME)\\b"
                       "|COMMIT(\\s+WORK)?$|CONNECT\\b|CREATE\\s+DATABASE\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(statement).hasMatch();
}

bool isDml(const QString& statement)
{
    // Only the first word decides: a CREATE PROCEDURE with an INSERT in its body is not data. This
    // works because splitStatements has already removed comments standing ahead of a statement.
    static const QRegularExpression pattern(
        QStringLiteral("^(INSERT|UPDATE|DELETE|MERGE|EXECUTE\\s+PROCEDURE|EXECUTE\\s+BLOCK|SELECT)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(statement).hasMatch();
}

QString firstLine(const QString& statement)
{
    return statement.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// Changes only the text; the gds and SQL codes are carried over so that callers can still tell
// errors apart. The three-string arg fills all places in one pass, so a "%1" inside the statement
// is left alone.
FbError scriptError(const FbError& e, const QString& scriptName, const QString& statement)
{
    return FbError(QStringLiteral("%1: erro no comando \"%2\":\n%3").arg(scriptName, firstLine(statement), e.text()),
                   e.gdsCodes(), e.sqlCode());
}

QString readScript(const QString& name)
{
    QFile file(kResourceFolder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        throw FbError(QStringLiteral("Não foi possível ler o script %1.").arg(name));
    return QString::fromUtf8(file.readAll());
}

} // namespace

namespace SchemaBuilder {

// The sort is by text, so number prefixes need equal width: "100_" would come before "20_".
QStringList scriptNames()
{
    return QDir(kResourceFolder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

QStringList splitStatements(const QString& script)
{
    // Tested on text whose old terminator is already cut off: "SET TERM ^ ;" arrives as "SET TERM
    // ^" and makes "^" the terminator, until "SET TERM ; ^" restores ";".
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;

    // Closes the collected text as one statement. Blank text, as between two terminators in a row,
    // adds nothing.
    auto finish = [&]() {
        const QString statement = current.trimmed();
        current.clear();
        if (statement.isEmpty())
            return;
        const QRegularExpressionMatch m = setTerm.match(statement);
        if (m.hasMatch())
            terminator = m.captured(1);
        else if (!isToolCommand(statement))
            statements << statement;
    };

    while (i < n) {
        const QChar c = script[i];
        // Quotes are handled before comments and terminators, so 'a;b' and '--' stay whole. An
        // unclosed quote takes the rest of the script and ends the loop.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted text or name; a doubled quote inside stays part of it.
            qsizetype end = i + 1;
            while (end < n) {
                if (script[end] == c) {
                    if (end + 1 < n && script[end + 1] == c)
                        end += 2;
                    else
                        break;
                } else {
                    ++end;
                }
            }
            current += script.mid(i, end - i + 1);
            i = end + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            qsizetype end = script.indexOf(QLatin1Char('\n'), i);
            if (end < 0)
                end = n;
            i = end; // the comment goes, its line break stays
        } else if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            // Kept inside a statement (procedure bodies may carry them), dropped between statements.
            if (!current.trimmed().isEmpty())
                current += script.mid(i, end - i);
            // With "^" in force, a ";" in a procedure body fails this test and is copied as
            // ordinary text.
            i = end;
        } else if (QStringView(script).mid(i).startsWith(terminator)) {
            i += terminator.size();
            finish();
        } else {
            current += c;
            ++i;
        }
    }
    // The last statement may lack a terminator.
    finish();
    return statements;
}

void runScript(FbDatabase& db, const QString& script, const QString& scriptName)
{
    // A run of data statements is one unit of work, committed before the next definition.
    std::optional<TransactionGuard> dml;
    for (const QString& statement : splitStatements(script)) {
        try {
            if (isDml(statement)) {
                if (!dml)
                    dml.emplace(db);
                // The statement object lives only in this block, so it is gone before the
                // transaction it uses is committed.
                FbStatement st(*dml, statement);
                st.execute();
            } else {
                if (dml) {
                    dml->commit();
                    dml.reset();
                }
                db.executeImmediate(statement);
            }
        } catch (const FbError& e) {
            throw scriptError(e, scriptName, statement);
        }
    }
    // No single statement is at fault if this last commit fails, so the error names COMMIT
    // instead.
    try {
        if (dml)
            dml->commit();
    } catch (const FbError& e) {
        throw scriptError(e, scriptName, QStringLiteral("COMMIT"));
    }
}

void apply(FbDatabase& db)
{
    for (const QString& name : scriptNames())
        runScript(db, readScript(name), name);
}

void createDatabase(const QString& location, const FbConnectParams& params)
{
    FbDatabase db;
    db.create(location, params);
    apply(db);
    db.detach();
}

} // namespace SchemaBuilder
