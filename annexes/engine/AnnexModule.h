#pragma once

#include "annexes/engine/CatalogoAnexo.h"
#include "annexes/engine/ChavePeriodo.h"
#include "annexes/engine/OpcoesAnexo.h"
#include "annexes/engine/PedidoAnexo.h"
#include "annexes/engine/ResultadoAnexo.h"
#include "annexes/engine/VarianteAnexo.h"
#include "platform/ClientDataSet.h"
#include "platform/SqlConnection.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class ExecucaoAnexos;
class FbDatabase;
class FbTransaction;
class TransactionGuard;

// The engine every annex data module runs on: the options of its creation, the client's identity
// read from CADCLI, the line set, amounts divided and rounded on their way in, and the run that
// builds the lines, stores them and prints them.
//
// A module declares its table, its value columns and its period key (chavePeriodo), prepares its
// run (preparar: reads and refusals, no writes; it ends by handing the engine a catalogue built on a
// ContextoCatalogo) and overrides only what is its own. The default calculation inserts the
// catalogue's lines, fills every "SQL" line from the catalogue's statement (calculaLinha), lets the
// module fill its lines computed in code (calculaEmCodigo) and applies the catalogue's sum lists. A
// module with sections or passes overrides calcular() and composes it from the same steps:
// insereLinhas, calculaLinhasSql(secao), aplicaSomas, fazSoma over its own columns, valorLinha.
//
// A run stores all or nothing: in one transaction it takes the period's lock row, deletes the
// period's old rows and inserts the new ones, so a refusal or a failure at any step leaves the
// previous result in place, and two runs of one period never both store (the second waits for the
// first and then replaces its rows).
class AnnexModule : public QObject
{
    Q_OBJECT

public:
    // A module of the request: its owner, exercise connection, options and run of annexes (the
    // caller's, whose grouped movements the module's rules read; null: each run reads its own). Reads
    // the client's year, state and name from CADCLI on the exercise's database. Throws
    // std::invalid_argument when the request has no exercise connection or a divisor of 0 or less, and
    // FbError when CADCLI cannot be read. `tabela` is the annex table (a constant of the module);
    // `colunasValores` its amount columns, zeroed on every new line and added up by the sum lists
    // unless a sum names its own.
    AnnexModule(const PedidoAnexo& pedido, const QString& tabela, const QStringList& colunasValores,
                const QString& layoutStn);
    ~AnnexModule() override;

    FbDatabase& conexao() const { return m_conexao; }
    const QString& tabela() const { return m_tabela; }
    int ano() const { return m_ano; }
    const QString& uf() const { return m_uf; }
    const QString& nomeCliente() const { return m_nomeCliente; }
    const QString& layoutStn() const { return m_layoutStn; }
    // The run's year, layout and state as the one value the module's edition tables are read with.
    VarianteAnexo varianteAnexo() const { return VarianteAnexo::de(m_ano, m_layoutStn, m_uf); }
    const OpcoesAnexo& opcoes() const { return m_opcoes; }
    const QStringList& colunasValores() const { return m_colunasValores; }
    // The line set of the last run; after a run with naoSalva the computed lines stay here.
    ClientDataSet& linhas() { return m_linhas; }

    // The module's one run (every caller's: screens, court files, documents, the other annexes):
    // preparation, lines, values, sums, storing (unless naoSalva) and printing (when comImpressao).
    // Gravado, or Calculado with naoSalva, when the lines were computed. A refusal is shown once as a
    // warning, a database or dataset error once explained; both come back in the result with that
    // text. The module can run again afterwards: every run starts from an empty line set and leaves no
    // transaction open.
    ResultadoAnexo executa(bool comImpressao = false, bool naoSalva = false);
    // Whether the annex table holds rows of the module's period (found by its period key).
    bool periodoGravado();
    // Prints the stored annex of the period.
    virtual void imprimir() {}
    // The report header has been filled (it is filled once per module).
    bool passou() const { return m_passou; }
    // The option of modules whose statements are sums over the same movements (the module sets it;
    // benchmarks and tests compare both ways): the run groups the movements of each database once
    // (movimentosAgrupados), and the catalogue's statements read the grouped table; the amounts are
    // the same to the cent.
    void usaMovimentosAgrupados(bool usa) { m_agrupa = usa; }
    bool agrupaMovimentos() const { return m_agrupa; }

    // Steps for catalogues and modules while a run builds its lines.
    //
    // Appends a line: levels, code, text, filter, section and print style (each left alone where the
    // table has no such column or the line leaves it empty), its extra columns, the columns of the
    // current pass, the layout, every value column at 0 and the period key's columns. The new line is
    // the current record.
    void insereLinha(const LinhaAnexo& linha);
    void insereLinhas(const QVector<LinhaAnexo>& linhas);
    // Appends a bare line for a module that fills its columns itself (annex 7's powers and bodies):
    // every value column at 0 and the period key's columns, nothing else. The new line is the current
    // record, in insert state; the module posts it.
    void acrescentaLinha();
    // The line `alvo` receives the signed sum of the lines of `lista` ("9+14-"), within the section
    // when given and always within the current pass, over `colunas` (empty: the value columns), the
    // list read as `leitura` says.
    void fazSoma(int alvo, const QString& lista, const QString& secao = {}, const QStringList& colunas = {},
                 LeituraSoma leitura = LeituraSoma::Sinais);
    void aplicaSomas(const QVector<SomaAnexo>& somas);
    // The value of `coluna` of the line `codigo` (in the section, when given) of the current pass; 0
    // when there is no such line.
    double valorLinha(int codigo, const QString& coluna, const QString& secao = {});
    // Writes the values, as given, into the line `codigo` (in the section, when given) of the current
    // pass: what a module computes in code. False, writing nothing, when there is no such line.
    bool atribuiLinha(int codigo, const QVector<QPair<QString, double>>& valores, const QString& secao = {});
    // Empties `colunas` of the line `codigo` (in the section, when given) of the current pass: an
    // amount the run could not have is stored null, never as a 0 that passes for a computed one.
    // False, changing nothing, when there is no such line.
    bool limpaLinha(int codigo, const QStringList& colunas, const QString& secao = {});

    // An amount read from the database: divided by the divisor, rounded to 2 decimals; null reads as 0.
    double valorLido(const QVariant& valor) const;
    double valorLido(double valor) const;

    // The one row a line's statement gives, as a group pass hands it to the module's assignment.
    class RegistroConsulta
    {
    public:
        explicit RegistroConsulta(const QVariantMap& valores) : m_valores(valores) {}
        // Whether the statement has the column (any letter case).
        bool temColuna(const QString& coluna) const { return m_valores.contains(coluna.toUpper()); }
        // The column as read, neither divided nor rounded; null, or a column the statement does not
        // have, reads as 0.
        double valor(const QString& coluna) const { return paraDouble(m_valores.value(coluna.toUpper())); }

    private:
        QVariantMap m_valores;
    };
    // Fills the current line (in edit state) from its statement's row.
    using AtribuicaoLinha = std::function<void(const RegistroConsulta& registro)>;
    // Whether the database gave no value: a null, or no value at all.
    static bool nulo(const QVariant& valor) { return valor.isNull() || !valor.isValid(); }
    // A NUMERIC (Decimal), integer or floating value as a double; null is 0.
    static double paraDouble(const QVariant& valor);
    // An amount in cents as the NUMERIC(18,2) value a line column holds.
    static QVariant decimal(qint64 centavos);
    // "(A.ANO < ? OR (A.ANO = ? AND A.MES <= ?))" for `alias` A, the year and month bound: the grouped
    // collections (ANEXO_RECEITA_MES) dated up to the end of that month, for a catalogue's statements.
    static BoundSql despesasAte(const QString& alias, int ano, int mes);

protected:
    // Reads what the run needs and hands the engine its catalogue (defineCatalogo). Writes nothing.
    // Returns the text of a refusal, or an empty text when the run may go on.
    virtual QString preparar() = 0;
    // The period the run stores, the same for every line; the delete and the test for a stored
    // period are derived from it.
    virtual ChavePeriodo chavePeriodo() const = 0;
    // Fills the line set. Default: the catalogue's lines, its "SQL" lines, the lines computed in
    // code, its sum lists.
    virtual void calcular();
    // Fills the current line (in edit state), a "SQL" line of `secao`. Default: the catalogue's
    // statement, its one row's columns by name into the value columns of the same name.
    virtual void calculaLinha(int codigo, const QString& secao);
    // Fills the lines the module computes in code, after the "SQL" lines and before the sums.
    virtual void calculaEmCodigo() {}

    // The catalogue of this run; kept until the next preparation.
    void defineCatalogo(std::unique_ptr<CatalogoAnexo> catalogo);
    const CatalogoAnexo& catalogo() const;
    // The context a catalogue of this module is built on: year, layout, state and this module.
    ContextoCatalogo contextoCatalogo() const;
    void defineLayoutStn(const QString& layout) { m_layoutStn = layout; }

    // Walks the "SQL" lines (of `secao`, when given) of the current pass in CODIGO order and fills
    // each through calculaLinha.
    void calculaLinhasSql(const QString& secao = {});
    // The group pass: the "SQL" lines of the section `grupo` of the current pass in CODIGO order, each
    // filled by `atribui` from the one row of its statement of kind `tipoConsulta` (consultaDaLinha).
    // A line without a statement runs nothing and keeps what it was inserted with, as does one whose
    // statement gives no row.
    void passaGrupo(const QString& grupo, int tipoConsulta, const AtribuicaoLinha& atribui);
    // The statement of kind `tipo` of the current line, whose code is `codigo`, with its bound values.
    // Default: the catalogue's (consultaLigada); a module whose statements depend on more of the line
    // (its levels) reads the current line of linhas().
    virtual BoundSql consultaDaLinha(int codigo, int tipo);
    // The row of the statement of kind `tipo` of the current line `codigo` that the group pass hands
    // to its assignment, by column name in upper case; nothing when the line has no statement or its
    // statement gives no row. Default: the values of the catalogue's rule for the line (regraDoTipo),
    // read from the run's grouped movements; for a line without a rule, consultaDaLinha's statement,
    // run in the run's reading. A module that answers its lines from one reading of its movements
    // gives the same row from it.
    virtual std::optional<QVariantMap> registroDaLinha(int codigo, int tipo);
    // The first row of `sql`, run in the run's reading, by column name in upper case; nothing when it
    // gives no row.
    std::optional<QVariantMap> primeiroRegistro(const QString& sql);
    std::optional<QVariantMap> primeiroRegistro(const BoundSql& consulta);
    // Columns every line of the pass that follows carries, and by which sums, lookups and the walk of
    // "SQL" lines tell it from the lines of other passes stored with it (annex 4's plan).
    void definePassagem(const QVariantMap& colunas) { m_passagem = colunas; }

    // The run of annexes the module's rules read from: the request's, else one of this
    // run's own, which ends with it.
    ExecucaoAnexos& execucao();

    // The run's reading transaction on `db` (a snapshot, read-only), opened on first use and ended with
    // the run, so that every statement of the run reads the same state of the database.
    FbTransaction& leitura(FbDatabase& db);
    // Whether the grouped collections of months primeiroMes .. ultimoMes are ready on `db`, the
    // database of exercise `ano`, in its reading transaction: ANEXO_RECEITA_MES holds the sum of VAREC
    // by sheet (FICHA), deducted sheet (FICHADEDUZ), year and month of the collection's date (ANO,
    // MES). The first call of the run for a database fills them (the collections of those months, of
    // whatever year they are dated), later calls for it only answer. A statement that sums a month of
    // any year adds the years up; one that sums one year's months names ANO. False when the option is
    // off or the database lacks the table (or its year): the statements then read the collections
    // themselves.
    bool movimentosAgrupados(FbDatabase& db, int ano, int primeiroMes, int ultimoMes);
    // The same, and with the option off too when the request's run already keeps the collections of
    // `db` grouped (ExecucaoAnexos::guardouColetas): the fill then only writes the kept groups, which
    // costs less than the statements that would read the collections. Outside such a run, or before
    // its first grouping of `db`, it answers as movimentosAgrupados.
    bool receitasDaExecucao(FbDatabase& db, int ano, int primeiroMes, int ultimoMes);
    // "O <anexo> não está disponível para o exercício de <ano> no layout <layout>.": the refusal of a
    // year, layout or state without lines or statements. A module without layouts (created with an
    // empty one) gets the text without the layout: "O <anexo> não está disponível para o exercício de
    // <ano>."
    QString textoIndisponivel(const QString& nomeAnexo) const;
    // The same refusal with why: "O <anexo> não está disponível para o exercício de <ano> no layout
    // <layout>: <motivo>."
    QString textoIndisponivel(const QString& nomeAnexo, const QString& motivo) const;
    void definePassou(bool passou) { m_passou = passou; }
    // Ends the run from calcular() without storing anything: executa() returns `resultado` (a
    // refusal or failure the user has already been shown, by another annex's run, say) and shows
    // nothing more.
    [[noreturn]] void interrompe(const ResultadoAnexo& resultado);

private:
    AnnexModule(QObject* owner, FbDatabase& conexao, const QString& tabela, const QStringList& colunasValores,
                const QString& layoutStn, const OpcoesAnexo& opcoes);
    void gravar();
    ResultadoAnexo falha(const QString& mensagem);
    void percorreLinhasSql(const QString& secao, const std::function<void(int codigo)>& preenche);
    void gravaUmaVez();
    bool naPassagem(const QString& secao) const;
    bool alteraLinha(int codigo, const QString& secao, const std::function<void()>& altera);
    void encerraLeituras();
    bool preencheReceitas(FbDatabase& db, int ano, int primeiroMes, int ultimoMes);

    FbDatabase& m_conexao;
    QString m_tabela;
    QStringList m_colunasValores;
    QString m_layoutStn;
    OpcoesAnexo m_opcoes;
    int m_ano = 0;
    QString m_nomeCliente;
    QString m_uf;
    bool m_passou = false;

    SqlConnection m_conexaoLinhas; // outlives m_linhas
    ClientDataSet m_linhas;
    std::unique_ptr<CatalogoAnexo> m_catalogo;
    ChavePeriodo m_chave;
    QVariantMap m_passagem;
    bool m_agrupa = false;
    ExecucaoAnexos* m_execucaoDada = nullptr;
    std::unique_ptr<ExecucaoAnexos> m_execucaoPropria;

    struct Leitura
    {
        std::unique_ptr<TransactionGuard> transacao;
        int agrupados = -1; // -1 not tried yet, 0 not available, 1 filled
    };
    std::map<FbDatabase*, Leitura> m_leituras;
};
