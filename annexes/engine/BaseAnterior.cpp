/*
 * Reaches the previous exercise's database lazily. Each abertura overload only wraps a pointer in
 * a callable, and nothing is opened until responde runs that callable and tries a query on what it
 * returns. The callables hold the bare pointer, so the connection object must outlive them. When
 * responde gives null, recusa supplies the text for a run that cannot go on.
 */
#include "annexes/engine/BaseAnterior.h"

#include "platform/FbDatabase.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

std::function<FbDatabase*()> BaseAnterior::abertura(FbDatabase* conexao)
{
    return [conexao]() -> FbDatabase* {
        if (!conexao)
            return nullptr;
        if (!conexao->isAttached()) {
            if (conexao->location().isEmpty())
                return nullptr;
            conexao->attach(conexao->location());
        }
        return conexao;
    };
}

std::function<FbDatabase*()> BaseAnterior::abertura(SqlConnection* conexao)
{
    return [conexao]() -> FbDatabase* { return conexao ? &conexao->database() : nullptr; };
}

FbDatabase* BaseAnterior::responde(const std::function<FbDatabase*()>& abre)
{
    // Any failure to reach the previous exercise only means its values come from the stored rows.
    try {
        FbDatabase* db = abre();
        if (!db)
            return nullptr;
        // The row itself is never looked at, so an empty CADCLI still counts as an answer; only an
        // exception turns into null.
        SqlQuery q(*db, QStringLiteral("select * from cadcli"));
        q.next();
        return db;
    } catch (...) {
        return nullptr;
    }
}

QString BaseAnterior::recusa(int anoAnterior, const QString& doAnexo, QChar entreFrases)
{
    return QStringLiteral("A base de %1, bem como os valores digitados não foram encontrados.").arg(anoAnterior) +
           entreFrases + QStringLiteral("Por favor, digite os valores do ano anterior") + doAnexo +
           QStringLiteral(" na aba Digitação -> Digitação para Preenchimento de Dados do Exercício Anterior.");
}
