#pragma once

#include "app/XmlDataPacketStore.h"
#include "platform/ClientDataSet.h"
#include "platform/FbTransaction.h"
#include "platform/SqlConnection.h"

#include <QObject>
#include <QString>

class CadCli;

// The application data module: the connections every data module reaches the database through,
// the general-purpose and report-header datasets, the client settings accessor and the XML
// datapacket store. One instance, moduloDados, created by the main window with the application as owner;
// it lives until the program ends.
//
// m_conexao: the current exercise's database "BRUX" + [BRUX] ano + ".FDB" at location "B".
// m_conexaoAnt: the previous exercise's database at location "BA". It is independent of m_conexao:
//   opening it leaves the current year's open datasets and transaction alone.
// m_conexaoPCASP: a third connection handed to the RGF annex 1 module; nothing gives it a database.
// Each connection runs its before-connect handler on every opening, also when a closed
// connection reopens on demand. User, password and role come from BRUX.INI (parametrosConexao).
class ModuloDados : public QObject
{
    Q_OBJECT

public:
    // Sets the global moduloDados and runs dataModuleCreate; the connections start closed. Throws
    // std::runtime_error with the reason, leaving moduloDados as it was, when BRUX.INI cannot be read.
    explicit ModuloDados(QObject* owner = nullptr);
    ~ModuloDados() override;

    SqlConnection m_conexao;
    SqlConnection m_conexaoAnt;
    SqlConnection m_conexaoPCASP;

    // General-purpose datasets: the caller sets the command text (closing the dataset and
    // clearing its index first) and opens or executes it.
    ClientDataSet m_cdsAux;      // on m_conexao
    ClientDataSet m_cdsAuxAnt;   // on m_conexaoAnt
    ClientDataSet m_cdsAuxiliar; // on m_conexao
    ClientDataSet m_cdsClasse;   // on m_conexao
    // "select * from cadcli" with the CADCLI columns the program knows as declared fields.
    ClientDataSet m_qrCliente;
    // Every CADCLI column with the entity's name, address and district from TABEMPRESA
    // (ENTIDADENOME, ENDERECO, BAIRRO); updated by its key CGC.
    ClientDataSet m_cdscliente;
    // Report header: CADCLI with END_CGC (address and laid-out CNPJ) and ANO (the exercise line),
    // and the calculated FONTE_REL and PORTARIA_REL for the report to fill.
    ClientDataSet m_cdsCabRel;
    // In-memory ledger balances; nothing of this program fills it.
    ClientDataSet m_cdsAtivo;

    // [BRUX] ano as read by the last opening of m_conexao (the exercise year as text).
    QString m_mexer;
    // The client settings accessor on m_conexao, owned by the data module.
    CadCli* m_cadCli = nullptr;
    // Client datasets kept in XMLFORFILES; update errors come back translated.
    XmlDataPacketStore m_store;

    void saveXmlDb(ClientDataSet& cds, const QString& arquivo) { m_store.saveXmlDb(cds, arquivo); }
    void saveXmlDbVazio(ClientDataSet& cds, const QString& arquivo) { m_store.saveXmlDbVazio(cds, arquivo); }
    void loadXmlDb(ClientDataSet& cds, const QString& arquivo, bool mudaConexao = false)
    {
        m_store.loadXmlDb(cds, arquivo, mudaConexao);
    }
    bool xmlDbExiste(const QString& arquivo) { return m_store.xmlDbExiste(arquivo); }
    bool xmlDbDelete(const QString& arquivo) { return m_store.xmlDbDelete(arquivo); }
    static void salvaArquivo(const QStringList& xml, const QString& arquivo)
    {
        XmlDataPacketStore::salvaArquivo(xml, arquivo);
    }

    // Whether a transaction is open on one of the connections.
    bool transacaoAberta() const;
    // Rolls back every open transaction of the data module (errors ignored).
    void desfazTransacoes();
    // After a connection failure: when m_conexao is really lost and no transaction is open,
    // reopens it. Returns whether it reconnected.
    bool reconectaSePerdida();

    void dataModuleCreate();
    void conexaoBeforeConnect();
    void conexaoAntBeforeConnect();
    // A row the database refused while applying a dataset's updates: its message explained.
    void cdsXMLReconcileError(const ClientDataSet::UpdateError& e);
};

// The process's data module; null before the main window creates it.
extern ModuloDados* moduloDados;

// Process-wide values set at start-up from CADCLI (anoExercicio also by the court text-file
// generator); usuarioAtual is handed to the analytics client and stays empty.
extern int anoExercicio;
extern QString empresaAtual;
extern QString estadoAtual;
extern QString usuarioAtual;
extern bool baseAnteriorExiste;
