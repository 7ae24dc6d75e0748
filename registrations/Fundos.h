#pragma once

#include "platform/ClientDataSet.h"

#include <QString>
#include <QVariant>

#include <functional>

class QObject;
class SqlConnection;

// The data module of the funds registration: every fund of CADFUNDO with the court's body code
// COD_JUV, the only column the screen edits. Funds are never added or deleted here.
//
// It reaches its screen only through the screen-command protocol (the controls in `tela`) and the
// message boxes of the dialog seam. A refused row is not explained: only the count of errors
// decides. Database failures are thrown, after rolling back.
class Fundos
{
public:
    // The screen's controls the module drives.
    struct m_tela
    {
        QObject* alterar = nullptr;
        QObject* dbGrid1 = nullptr;
        QObject* confirmar = nullptr;
        QObject* cancelar = nullptr;
        QObject* m_fechar = nullptr;
    };

    // The connection must outlive the module.
    explicit Fundos(SqlConnection& conexao);
    Fundos(const Fundos&) = delete;
    Fundos& operator=(const Fundos&) = delete;

    m_tela tela;

    // "SELECT * FROM CADFUNDO ORDER BY NOMEFUNDO ASCENDING", updated by every old value.
    ClientDataSet& cdsFundos() { return m_cdsFundos; }

    // Reloads the funds.
    void show();
    // The grid edits cell by cell.
    void alterar();
    // Writes the changes in one transaction. On success the screen's `Fechar` is clicked (the
    // screen closes) and true is returned; refused rows, or a value the record being edited refuses
    // (explained), leave everything pending and answer false.
    bool confirmar();
    // Drops every change not written and returns to browse mode for good (`Cancelar` stays off).
    void cancelar();
    // With changes not written (pending, or typed into the record being edited) asks whether to
    // drop them: Yes drops them, No writes them. True when the screen may close, which it may not
    // after a failed write.
    bool m_fechar();

    // Applies the change log and returns the number of refused rows; tests replace it.
    std::function<int(ClientDataSet&)> aplicaAlteracoes;

private:
    QVariant comandoTela(const QString& tipo, const QString& comando, QObject* controle, const QVariant& valor = {});

    SqlConnection& m_conexao;
    ClientDataSet m_cdsFundos;
};
