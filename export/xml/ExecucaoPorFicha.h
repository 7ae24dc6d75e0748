#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QtGlobal>

class FbTransaction;

// The budget's execution per sheet over a period, as the database's own procedures answer it:
// DESPESA_NIVEL (a row per appropriation sheet) and RECEITA_NIVEL (a row per revenue sheet), each read
// once per reading transaction and period into its working table (ANEXO_DESPESA_NIVEL,
// ANEXO_RECEITA_NIVEL) under a number of its own. The annual accounts' sections read those rows in
// several statements instead of running the procedures, which walk every movement of the period, in
// each. The rows are the procedure's own, read in the same snapshot: the statements answer the same
// to the cent.
class ExecucaoPorFicha
{
public:
    enum class Procedimento { Despesa, Receita };

    // A derived table with the procedure's columns and rows from `inicio` to `fim` (an invalid date is
    // passed as null), to put in a FROM clause before its alias. The rows are read into the working
    // table in `tr` the first time the procedure and period are asked for in that transaction; they
    // live as long as it. A database whose schema predates the working tables gets the procedure's
    // call itself. Throws FbError when the procedure or the database fails.
    QString le(FbTransaction& tr, Procedimento procedimento, const QDate& inicio, const QDate& fim);

private:
    bool temTabelas(FbTransaction& tr);

    qint64 m_transacao = -1;      // the server's number of the transaction the tables were filled in
    QHash<QString, int> m_chaves; // procedure and period -> CHAVE of its rows in that transaction
    int m_temTabelas = -1;        // -1 not asked yet in that transaction, 0 no, 1 yes
};
