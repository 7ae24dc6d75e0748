#pragma once

#include "platform/BoundSql.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <map>
#include <memory>

class FbTransaction;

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
class ProcedimentosLidos
{
public:
    // `leitura` is the reading transaction (a snapshot), which outlives this object.
    explicit ProcedimentosLidos(FbTransaction& leitura);
    // The object `atual` holds when it serves `leitura`, else a new one for it put there: what a
    // generator keeps across its readings, each with its own transaction.
    static ProcedimentosLidos& para(std::unique_ptr<ProcedimentosLidos>& atual, FbTransaction& leitura);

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
    qint64 m_transacao = -1;      // the server's number of the transaction the tables were filled in
    QHash<QString, int> m_chaves; // procedure and arguments as written -> CHAVE of its rows
    int m_temTabelas = -1;        // -1 not asked yet, 0 no, 1 yes
};
