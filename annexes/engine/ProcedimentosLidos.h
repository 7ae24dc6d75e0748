#pragma once

#include "annexes/engine/LinhasGuardadas.h"
#include "platform/BoundSql.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <map>
#include <memory>

class FbTransaction;

// The rows of the procedure calls read in one reading transaction, kept for later reading
// transactions of the same work: by the database file (the previous exercise may be reached through
// more than one attachment), then by the call as the procedure's name and arguments were written.
// Whoever keeps one decides how long it lives.
struct ChamadasLidas
{
    std::map<QString, QHash<QString, LinhasGuardadas>> bases;
};

// The procedures an annex's statements call again and again in one run with the same arguments (the
// unpaid commitments at a date, CALCULA_APAGAR; a period's expense and revenue execution,
// DESPESA_NIVEL and RECEITA_NIVEL), each call read once: its rows go into the working table of its
// procedure (ANEXO_APAGAR, ANEXO_DESPESA_NIVEL, ANEXO_RECEITA_NIVEL) in the run's reading
// transaction, and every statement that makes the same call reads them there. The rows are the
// procedure's own, read in the same snapshot, so the statements answer the same to the cent.
//
// One object serves one reading transaction: the tables empty when it ends. Should the transaction
// object be ended and started again, the object notices (by the server's transaction number) and
// reads the calls anew.
//
// Given the rows a run keeps (`daExecucao`, those of a run of the court files, whose modules each read
// in a transaction of their own), the first reading of a call on a database keeps the call's rows as
// the procedure gave them in that reading's snapshot; a later reading transaction of the run that
// makes the same call on the same database file writes the kept rows into the procedure's table
// instead of calling the procedure again (the unpaid commitments at the year's end cost annexes 8
// and 12 over a second each). The annexes of such a run thus see the procedures' answers as the first
// reading found them.
class ProcedimentosLidos
{
public:
    // `leitura` is the run's reading transaction (a snapshot), which outlives this object, as does
    // `daExecucao` when given (null: nothing is kept beyond the transaction).
    explicit ProcedimentosLidos(FbTransaction& leitura, ChamadasLidas* daExecucao = nullptr);
    // The object `atual` holds when it serves `leitura` and `daExecucao`, else a new one for them put
    // there: what a module keeps across its runs, each with its own reading transaction.
    static ProcedimentosLidos& para(std::unique_ptr<ProcedimentosLidos>& atual, FbTransaction& leitura,
                                    ChamadasLidas* daExecucao = nullptr);

    // `sql` with each call of those procedures whose arguments are all quoted literals
    // (CALCULA_APAGAR('31.12.2020') A) replaced by a read of the call's rows in its table, under the
    // call's alias or, when it has none, under the procedure's name (so CALCULA_APAGAR.APAGAR still
    // names the column). A call met for the first time is read into its table here, its arguments
    // bound as text as the procedure would read the literals. A call with another argument (a column,
    // an expression, a parameter) stays as written, as does every call when the database has no such
    // tables (an older schema). Throws FbError when the procedure or the database fails.
    QString reescreve(const QString& sql);
    // The same of a statement with bound values: an argument may also be a mark whose value is a date
    // (read as the literal 'dd.mm.yyyy' would be) or a text. The values of the marks of the calls
    // replaced leave the list; the others keep their order.
    BoundSql reescreve(const BoundSql& consulta);
    FbTransaction& leitura() const { return m_leitura; }

private:
    int chaveDaChamada(const QString& procedimento, const QStringList& argumentos);
    bool temTabelas();
    qint64 transacaoAtual();

    FbTransaction& m_leitura;
    ChamadasLidas* m_daExecucao;
    qint64 m_transacao = -1;      // the server's number of the transaction the tables were filled in
    QHash<QString, int> m_chaves; // procedure and arguments as written -> CHAVE of its rows
    int m_temTabelas = -1;        // -1 not asked yet, 0 no, 1 yes
};
