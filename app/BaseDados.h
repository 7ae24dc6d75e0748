#pragma once

#include "app/XmlDataPacketStore.h"
#include "platform/ClientDataSet.h"
#include "platform/FbTransaction.h"
#include "platform/SqlConnection.h"

#include <QObject>
#include <QString>

class TCadCli;

// The application data module: the connections every data module reaches the database through,
// the general-purpose and report-header datasets, the client settings accessor and the XML
// datapacket store. One instance, DM, created by the main window with the application as owner;
// it lives until the program ends.
//
// Conexao: the current exercise's database "BRUX" + [BRUX] ano + ".FDB" at location "B".
// ConexaoAnt: the previous exercise's database at location "BA". It is independent of Conexao:
//   opening it leaves the current year's open datasets and transaction alone.
// ConexaoPCASP: a third connection handed to the RGF annex 1 module; nothing gives it a database.
// Each connection runs its before-connect handler on every opening, also when a closed
// connection reopens on demand. User, password and role come from BRUX.INI (ParametrosConexao).
class TDM : public QObject
{
    Q_OBJECT

public:
    // Sets the global DM and runs DataModuleCreate; the connections start closed.
    explicit TDM(QObject* owner = nullptr);
    ~TDM() override;

    SqlConnection Conexao;
    SqlConnection ConexaoAnt;
    SqlConnection ConexaoPCASP;

    // General-purpose datasets: the caller sets the command text (closing the dataset and
    // clearing its index first) and opens or executes it.
    ClientDataSet CdsAux;      // on Conexao
    ClientDataSet CdsAuxAnt;   // on ConexaoAnt
    ClientDataSet CdsAuxiliar; // on Conexao
    ClientDataSet cdsClasse;   // on Conexao
    // "select * from cadcli" with the CADCLI columns the program knows as declared fields.
    ClientDataSet qrCliente;
    // Every CADCLI column with the entity's name, address and district from TABEMPRESA
    // (ENTIDADENOME, ENDERECO, BAIRRO); updated by its key CGC.
    ClientDataSet cdscliente;
    // Report header: CADCLI with END_CGC (address and laid-out CNPJ) and ANO (the exercise line),
    // and the calculated FONTE_REL and PORTARIA_REL for the report to fill.
    ClientDataSet cdsCabRel;
    // In-memory ledger balances; nothing of this program fills it.
    ClientDataSet CDSATIVO;

    // [BRUX] ano as read by the last opening of Conexao (the exercise year as text).
    QString MEXER;
    // The client settings accessor on Conexao, owned by the data module.
    TCadCli* CadCli = nullptr;
    // Client datasets kept in XMLFORFILES; update errors come back translated.
    XmlDataPacketStore Store;

    void SAVE_XML_DB(ClientDataSet& CDS, const QString& Arquivo) { Store.SAVE_XML_DB(CDS, Arquivo); }
    void SAVE_XML_DB_VAZIO(ClientDataSet& CDS, const QString& Arquivo) { Store.SAVE_XML_DB_VAZIO(CDS, Arquivo); }
    void LOAD_XML_DB(ClientDataSet& CDS, const QString& Arquivo, bool MUDA_CONEXAO = false)
    {
        Store.LOAD_XML_DB(CDS, Arquivo, MUDA_CONEXAO);
    }
    bool XML_DB_EXISTE(const QString& Arquivo) { return Store.XML_DB_EXISTE(Arquivo); }
    bool XML_DB_DELETE(const QString& Arquivo) { return Store.XML_DB_DELETE(Arquivo); }
    static void SALVA_ARQUIVO(const QStringList& XML, const QString& Arquivo)
    {
        XmlDataPacketStore::SALVA_ARQUIVO(XML, Arquivo);
    }

    // Whether a transaction is open on one of the connections (or TransacaoDBX).
    bool TransacaoAberta() const;
    // Rolls back every open transaction of the data module (errors ignored).
    void DesfazTransacoes();
    // After a connection failure: when Conexao is really lost and no transaction is open,
    // reopens it. Returns whether it reconnected.
    bool ReconectaSePerdida();

    void DataModuleCreate();
    void ConexaoBeforeConnect();
    void ConexaoAntBeforeConnect();
    // A row the database refused while applying a dataset's updates: its message explained.
    void CdsXMLReconcileError(const ClientDataSet::UpdateError& E);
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
// The transaction of the datapacket store, the registrations and the explanatory notes on
// DM->Conexao: DM->Conexao.startTransaction(Transacao) when none is open, then commit or
// rollback. Read committed, waiting on locks.
extern FbTransactionOptions Transacao;
// A transaction of two maintenance screens, begun, committed and released by them.
extern FbTransaction* TransacaoDBX;
