#pragma once

#include <QChar>
#include <QString>

#include <functional>

class FbDatabase;
class SqlConnection;

// The previous exercise's database of an annex run (the annexes whose figures reach into that
// exercise): how a module reaches it, whether it answers, and the refusal when it does not. A module
// that cannot reach it reads the values typed in for that year instead.
namespace BaseAnterior {

// Opens `conexao` when it is detached but knows its file; null when there is none to open.
std::function<FbDatabase*()> abertura(FbDatabase* conexao);
// The same for a connection (a request's), opened on demand; null when there is none.
std::function<FbDatabase*()> abertura(SqlConnection* conexao);
// The database `abre` gives when it answers a read of CADCLI; null on any failure to reach it.
FbDatabase* responde(const std::function<FbDatabase*()>& abre);
// The refusal of a run that needs the exercise `anoAnterior` when its database does not answer and no
// values were typed in for it: "A base de 2019, bem como os valores digitados não foram encontrados."
// and what to do, with `doAnexo` naming the annex where the text names it (" DO ANEXO III", or empty)
// and the two sentences joined by `entreFrases` (a line break, or a blank where one line is shown).
QString recusa(int anoAnterior, const QString& doAnexo, QChar entreFrases);

} // namespace BaseAnterior
