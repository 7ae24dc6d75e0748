#pragma once

#include "platform/ClientDataSet.h"

#include <QString>
#include <QVariant>

#include <functional>

class QObject;
class SqlConnection;

// The data module of the entity registration: every entity of TABEMPRESA with its court identity
// (body code COD_JUV, XML code CODJUVYK, the CPFs of the persons responsible for commitments and
// liquidations, the manager's CPF and name), edited on the screen's grid and written back in one
// transaction. Entities are never added or deleted here.
//
// It reaches its screen only through the screen-command protocol (the controls in `tela`) and the
// message boxes of the dialog seam. Database failures other than refused rows are thrown.
class Entidade : private ClientDataSet::Listener
{
public:
    // The screen's controls the module drives.
    struct m_tela
    {
        QObject* alterar = nullptr;
        QObject* dbGrid1 = nullptr;
        QObject* confirmar = nullptr;
        QObject* m_fechar = nullptr;
    };

    // The connection must outlive the module.
    explicit Entidade(SqlConnection& conexao);
    ~Entidade() override;
    Entidade(const Entidade&) = delete;
    Entidade& operator=(const Entidade&) = delete;

    m_tela tela;

    // "SELECT * FROM TABEMPRESA ORDER BY NOME ASCENDING", updated by every old value.
    ClientDataSet& cdsEntidade() { return m_cdsEntidade; }

    // Reloads the entities.
    void show();
    // Edit mode: the grid edits cell by cell and `Fechar` becomes "Cancela&r".
    void editar();
    // Writes the changes in one transaction that passes TU_TABEMPRESA_BLOQUEIO_ENTIDADE, which stays
    // active for every other session throughout (an older database's trigger is first brought up to
    // date, and one found inactive is made active, logged and told to the user, since an
    // administrator may have switched it off). A refused row is explained, nothing is written
    // and every change stays pending; success reloads the list in browse mode. A value the record
    // being edited refuses (a text the database cannot store, a code that is no whole number) is
    // explained and nothing is written. Returns whether the changes were written.
    // Throws ErroExplicado, nothing written, when the database lacks the trigger or holds one that
    // cannot be passed; any other database failure is thrown after rolling back.
    bool gravar();
    // Reloads the list, dropping what was not written. True in browse mode (the screen closes);
    // in edit mode it rolls back, returns to browse mode and answers false.
    bool m_fechar();
    // The screen is being closed by its window: with changes not written (pending, or typed into
    // the record being edited) it asks whether to drop them. Yes drops them; No writes them.
    // True when the window may close.
    bool fechaJanela();

    void cdsEntidadeAfterInsert();
    void cdsEntidadeReconcileError(const ClientDataSet::UpdateError& erro);

    // Applies the change log and returns the number of refused rows; tests replace it to fail
    // halfway through.
    std::function<int(ClientDataSet&)> aplicaAlteracoes;

private:
    void stateChanged() override;
    void confereGatilho();
    // The lock was found off and switched on again: logged, and the user told.
    void avisaReligado();
    // Lets the lock through for the connection's open transaction alone.
    void passaBloqueio();
    QVariant comandoTela(const QString& tipo, const QString& comando, QObject* controle, const QVariant& valor = {});

    SqlConnection& m_conexao;
    ClientDataSet m_cdsEntidade;
};
