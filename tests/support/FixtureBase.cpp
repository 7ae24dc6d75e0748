#include "FixtureBase.h"

#include "platform/FbError.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kMark = QStringLiteral("-- base:");

FbError refusal(const QString& scriptName, int line, const QString& why)
{
    return FbError(QStringLiteral("%1, linha %2: %3").arg(scriptName).arg(line).arg(why));
}

// "<part> [COLUMN=value ...]", the text after the mark.
FixtureBase::Part readLine(const QString& text, const QString& scriptName, int line)
{
    static const QRegularExpression name(QStringLiteral("\\G[A-Za-z]+"));
    static const QRegularExpression column(QStringLiteral("\\G[A-Za-z_][A-Za-z0-9_$]*"));
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));

    FixtureBase::Part part;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && text.at(i).isSpace())
            ++i;
    };
    skipBlanks();
    const QRegularExpressionMatch partName = name.match(text, i);
    if (!partName.hasMatch())
        throw refusal(scriptName, line, QStringLiteral("falta o nome da parte."));
    part.name = partName.captured();
    i = partName.capturedEnd();
    for (skipBlanks(); i < text.size(); skipBlanks()) {
        const QRegularExpressionMatch col = column.match(text, i);
        if (!col.hasMatch() || col.capturedEnd() >= text.size() || text.at(col.capturedEnd()) != QLatin1Char('='))
            throw refusal(scriptName, line, QStringLiteral("esperava COLUNA=valor em \"%1\".").arg(text.mid(i)));
        i = col.capturedEnd() + 1;
        QVariant value;
        if (i < text.size() && text.at(i) == QLatin1Char('\'')) {
            QString quoted;
            bool closed = false;
            for (++i; i < text.size(); ++i) {
                if (text.at(i) != QLatin1Char('\'')) {
                    quoted += text.at(i);
                } else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\'')) {
                    quoted += QLatin1Char('\'');
                    ++i;
                } else {
                    closed = true;
                    ++i;
                    break;
                }
            }
            if (!closed)
                throw refusal(scriptName, line, QStringLiteral("texto sem a aspa final em %1.").arg(col.captured()));
            value = quoted;
        } else {
            const qsizetype start = i;
            while (i < text.size() && !text.at(i).isSpace())
                ++i;
            const QString token = text.mid(start, i - start);
            if (token.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                value = TableSeed::null;
            else if (number.match(token).hasMatch())
                value = token;
            else
                throw refusal(scriptName, line,
                              QStringLiteral("valor inválido para %1: \"%2\" (texto entre aspas, número ou NULL).")
                                  .arg(col.captured(), token));
        }
        if (i < text.size() && !text.at(i).isSpace())
            throw refusal(scriptName, line,
                          QStringLiteral("falta um espaço depois do valor de %1.").arg(col.captured()));
        part.changes.emplace_back(col.captured().toUpper(), value);
    }
    return part;
}

} // namespace

std::vector<FixtureBase::Part> FixtureBase::parse(const QString& script, const QString& scriptName)
{
    std::vector<Part> parts;
    const QStringList lines = script.split(QLatin1Char('\n'));
    bool inComment = false;
    bool inStatements = false;
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines.at(n).trimmed();
        if (inStatements) {
            if (line.startsWith(kMark))
                throw refusal(scriptName, n + 1,
                              QStringLiteral("linha de base depois do primeiro comando; a base vem antes dele."));
        } else if (inComment) {
            const qsizetype end = line.indexOf(QLatin1String("*/"));
            if (end >= 0) {
                inComment = false;
                inStatements = !line.mid(end + 2).trimmed().isEmpty();
            }
        } else if (line.startsWith(kMark)) {
            parts.push_back(readLine(line.mid(kMark.size()), scriptName, n + 1));
        } else if (line.startsWith(QLatin1String("/*"))) {
            const qsizetype end = line.indexOf(QLatin1String("*/"), 2);
            inComment = end < 0;
            inStatements = end >= 0 && !line.mid(end + 2).trimmed().isEmpty();
        } else if (!line.isEmpty() && !line.startsWith(QLatin1String("--"))) {
            inStatements = true;
        }
    }
    return parts;
}

void FixtureBase::seed(FbDatabase& db, const std::vector<Part>& parts)
{
    TableSeed seed(db);
    for (const Part& part : parts)
        seed.part(part.name, part.changes);
}
