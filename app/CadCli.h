#pragma once

#include <QString>
#include <QVariant>

class SqlConnection;

// The client's settings row, table CADCLI, read on a given connection: entity, exercise, state,
// registration number and options. Caches what many readers need, builds the filter that
// restricts a query to one entity of a multi-entity database (filtraDB), reads and writes single
// columns, and sets the connection's entity context. One instance, moduloDados->m_cadCli.
//
// While the connection is closed no query runs: the getters give empty texts (trava() and
// travaDiario() their cache), setCampo does nothing and db() is -1 until the structure was read once.
// An empty CADCLI gives empty values. Query errors other than the first load's go to the caller
// as FbError.
class CadCli
{
public:
    // Does not own the connection. Loads at once when the connection is open.
    CadCli(SqlConnection* conexao, int db);
    ~CadCli();
    CadCli(const CadCli&) = delete;
    CadCli& operator=(const CadCli&) = delete;

    // Sets the entity index (-1 = none) and reloads; opens the connection for an index >= 0.
    void refreshConnection(int db);
    // Runs SET_CONTEXTO('_DB', index) on the connection; a database without it is fine.
    void setContextoDB(SqlConnection* conexao);

    // One CADCLI column of the first row as text ("" for NULL or an empty CADCLI). Throws
    // std::runtime_error "Campo: X não encontrado na tabela cadcli. ..." for an unknown column.
    QString getCampo(const QString& campo);
    // Writes one column of the row (of this entity); an empty value writes NULL. The column name
    // must be one of CADCLI's (else the same error as getCampo); the value is bound, converted to
    // the column's type (dates as dd/mm/yyyy, yyyy-mm-dd or dd.mm.yyyy, numbers with comma or point).
    void setCampo(const QString& campo, const QString& valor);
    // Multi-entity filter: " " + " " + tpFiltro + " " + alias + ".DB = n " (pieces left out when
    // blank); empty when the database has a single entity.
    QString filtraDB(const QString& alias, const QString& tpFiltro);

    const QString& exercicio() const { return m_exercicio; }
    const QString& estado() const { return m_estado; }
    const QString& cnpj() const { return m_cnpj; }
    bool semXml() const { return m_semXml; }
    const QString& clnt1() const { return m_clnt1; }
    int cicloPpa() const { return m_cicloPpa; }
    bool controleReserva() const { return m_controleReserva; }
    const QString& cidade() const { return m_cidade; }
    const QString& endereco() const { return m_endereco; }
    bool pcasp() const { return m_pcasp; }
    const QString& cidadeIbge() const { return m_cidadeIbge; }
    int nroScript() const { return m_nroScript; }

    QString empresa();
    QString empresaTipo();
    QString chave();
    // Whether the database holds several entities (structure script above 15343).
    bool estruturaDB();
    // The entity index when the database holds several entities, else -1.
    int db();
    QString trava();
    void setTrava(const QString& valor);
    QString travaDiario();
    void setTravaDiario(const QString& valor);

private:
    void carregar();
    bool conectado() const;
    // First value of the first row of a one-column query, as text; "" without a row.
    QString leTexto(const QString& sql);
    QString leCache(QString& cache, const QString& coluna);

    int m_nroScript = -1;
    SqlConnection* m_conexao = nullptr;
    QString m_exercicio;
    QString m_estado;
    QString m_cnpj;
    bool m_semXml = false;
    QString m_clnt1;
    int m_cicloPpa = 0;
    bool m_controleReserva = false;
    QString m_cidade;
    QString m_endereco;
    bool m_pcasp = false;
    QString m_cidadeIbge;
    bool m_estruturaDB = false;
    int m_db = -1;
    QString m_trava;
    QString m_travaDiario;
};

// A database value as the program shows it: dates dd/mm/yyyy, numbers with a decimal comma,
// "" for NULL.
QString valorComoTexto(const QVariant& valor);
