#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class FbTransaction;
class SqlConnection;

// The client's settings row, table CADCLI, read on a given connection: entity, exercise, state,
// registration number and options. Caches what many readers need, builds the filter that
// restricts a query to one entity of a multi-entity database (FiltraDB), reads and writes single
// columns, and sets the connection's entity context. One instance, DM.CadCli.
//
// While the connection is closed no query runs: the getters give empty texts (TRAVA and
// TRAVADIARIO their cache), SetCampo does nothing and DB is -1 until the structure was read once.
// An empty CADCLI gives empty values. Query errors other than the first load's go to the caller
// as FbError.
class TCadCli
{
public:
    // Does not own the connection. Loads at once when the connection is open.
    TCadCli(SqlConnection* _Conexao, int _db);
    ~TCadCli();
    TCadCli(const TCadCli&) = delete;
    TCadCli& operator=(const TCadCli&) = delete;

    // Sets the entity index (-1 = none) and reloads; opens the connection for an index >= 0.
    void refreshConnection(int _db);
    // Runs SET_CONTEXTO('_DB', index) on the connection; a database without it is fine.
    void setContextoDB(SqlConnection* _Conexao);

    // One CADCLI column of the first row as text ("" for NULL or an empty CADCLI). Throws
    // std::runtime_error "Campo: X não encontrado na tabela cadcli. ..." for an unknown column.
    QString GetCampo(const QString& campo);
    // Writes one column of the row (of this entity); an empty value writes NULL. The column name
    // must be one of CADCLI's (else the same error as GetCampo); the value is bound, converted to
    // the column's type (dates as dd/mm/yyyy, yyyy-mm-dd or dd.mm.yyyy, numbers with comma or point).
    void SetCampo(const QString& campo, const QString& valor);
    // Multi-entity filter: " " + " " + TPFILTRO + " " + ALIAS + ".DB = n " (pieces left out when
    // blank); empty when the database has a single entity.
    QString FiltraDB(const QString& ALIAS, const QString& TPFILTRO);

    const QString& Exercicio() const { return FExercicio; }
    const QString& Estado() const { return FEstado; }
    const QString& cnpj() const { return FCNPJ; }
    bool SEMXML() const { return FSEMXML; }
    const QString& CLNT1() const { return FCLNT1; }
    int CICLO_PPA() const { return FCicloPPA; }
    bool CONTROLE_RESERVA() const { return FCONTROLE_RESERVA; }
    const QString& CIDADE() const { return FCidade; }
    const QString& ENDERECO() const { return FENDERECO; }
    bool PCASP() const { return FPCASP; }
    const QString& Cidade_IBGE() const { return FCidade_IBGE; }
    int nroScript() const { return NROSCRIPT; }

    QString Empresa();
    QString EmpresaTipo();
    QString CHAVE();
    // Whether the database holds several entities (structure script above 15343).
    bool EstruturaDB();
    // The entity index when the database holds several entities, else -1.
    int DB();
    QString TRAVA();
    void setTRAVA(const QString& valor);
    QString TRAVADIARIO();
    void setTRAVADIARIO(const QString& valor);

private:
    void Carregar();
    bool conectado() const;
    // Runs f inside the connection's open transaction, or else in a short one of its own
    // (read-only unless it writes), so a write never waits on the program's own open work.
    void naTransacao(bool escreve, const std::function<void(FbTransaction&)>& f);
    // First value of the first row of a one-column query, as text; "" without a row.
    QString leTexto(const QString& sql);
    QString leCache(QString& cache, const QString& coluna);

    int NROSCRIPT = -1;
    SqlConnection* FConexao = nullptr;
    QString FExercicio;
    QString FEstado;
    QString FCNPJ;
    bool FSEMXML = false;
    QString FCLNT1;
    int FCicloPPA = 0;
    bool FCONTROLE_RESERVA = false;
    QString FCidade;
    QString FENDERECO;
    bool FPCASP = false;
    QString FCidade_IBGE;
    bool FEstruturaDB = false;
    int FDB = -1;
    QString FTRAVA;
    QString FTRAVADIARIO;
};

// A database value as the program shows it: dates dd/mm/yyyy, numbers with a decimal comma,
// "" for NULL.
QString ValorComoTexto(const QVariant& valor);
