#pragma once

#include "app/TConexao.h"

#include <QObject>
#include <QString>
#include <memory>

class FbTransaction;
class TCadCli;

// The application data module: the connections every data module reaches the database through,
// the client settings accessor and the shared datasets. One instance, DM, created by the main
// window with the application as owner; it lives until the program ends.
//
// Conexao: the current exercise's database "BRUX" + [BRUX] ano + ".FDB" at location "B".
// ConexaoAnt: the previous exercise's database at location "BA"; independent of Conexao, so
//   opening it leaves the current year's open work alone.
// ConexaoPCASP: a third connection handed to the RGF annex 1 module; nothing gives it a database.
class TDM : public QObject
{
    Q_OBJECT

public:
    // Sets the global DM and runs DataModuleCreate; the connections start closed.
    explicit TDM(QObject* owner = nullptr);
    ~TDM() override;

    TConexao Conexao{QStringLiteral("Conexao")};
    TConexao ConexaoAnt{QStringLiteral("ConexaoAnt")};
    TConexao ConexaoPCASP{QStringLiteral("ConexaoPCASP")};

    // [BRUX] ano as read by the last opening of Conexao (the exercise year as text).
    QString MEXER;
    // The client settings accessor on Conexao, owned by the data module.
    TCadCli* CadCli = nullptr;

    // The one transaction (read committed, wait) for the writes of the datapacket store, the
    // registrations and the explanatory notes on Conexao. Started by its users only when it is
    // not active yet. Ends (rolled back when still open) when Conexao closes.
    FbTransaction& Transacao();
    // Whether a transaction of the data module is open on a connection.
    bool TransacaoAberta() const;
    // Rolls back every open transaction of the data module (errors ignored).
    void DesfazTransacoes();
    // After a connection failure: when Conexao is really lost and no transaction is open,
    // reopens it. Returns whether it reconnected.
    bool ReconectaSePerdida();

    void DataModuleCreate();
    void ConexaoBeforeConnect();
    void ConexaoAntBeforeConnect();

private:
    std::unique_ptr<FbTransaction> m_transacao;
};

// The process's data module; null before the main window creates it.
extern TDM* DM;

// Process-wide values set at start-up from CADCLI (AnoExercicio also by the court text-file
// generator); UsuarioAtual is handed to the analytics client and stays empty.
extern int AnoExercicio;
extern QString EmpresaAtual;
extern QString EstadoAtual;
extern QString UsuarioAtual;
extern bool BaseAnteriorExiste;
// A transaction of two maintenance screens, begun, committed and released by them.
extern FbTransaction* TransacaoDBX;
