#pragma once

#include "annexes/engine/ReceitasAgrupadas.h"
#include "annexes/engine/Regra.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QVariantMap>

#include <map>
#include <memory>
#include <optional>
#include <utility>

class FbDatabase;
class FbTransaction;

// One run of annexes: whoever runs them (the court-file generator for every annex of its files, a
// module run alone for itself) creates one and hands it down in the request. It holds the movements
// its rules read, within their window, and only those the rules admit: one reading per database,
// sheets and window, shared by every origin of those sheets and every annex of the run whose terms it
// covers. A reading has a row per sheet some term admits (its movements summed by the database, each
// sheet's through the index that ties them to it), kept grouped by the sheets' columns the rules
// test; a rule's value comes from those groups. A term no reading covers runs its own statement.
//
// The origins whose rows are commitments, or their liquidations and payments (EmpenhoPorEmpenho and
// its kin), come from one walk of a database's commitments, liquidations and payments, each table
// read once (DespesasPorChave::porClasse), and of its sheets. The walk reads the liquidations and
// the payments only when a term sums them, and only those dated up to the last day its terms reach
// (every one for the carried commitments, whose window bounds the commitment's date), and the
// commitments dated up to the last of those days; a commitment dated later that a movement read
// belongs to is read by its key, and one a commitment read reinforces is asked by its key whether it
// is the payroll's. A kind,
// or the days after that one, that only a later set of terms sums is read then, once, and a grouping
// made before answers no term reaching past what it holds. The commitments alike in every column a rule
// can name form a class, and each class keeps its movements' sums by month. Each set of terms
// prepared together groups the classes by the columns it tests; a term sums the groups its condition
// admits over the months of its window. A window that does not end on a month's last day, or a first
// day that is not a month's first, is read by sheet, as without a walk. The run walks the commitments
// where the terms admit enough of its commitments (valeCaminhar: the sheets, else a sample of their
// commitments): terms of a few commitments (RREO 7's carried ones) read their commitments by sheet, as
// the other origins, each commitment's movements summed through the index, which then costs less than
// the walk. Once walked, the commitments summed
// by sheet (Empenho, Liquidacao, Pagamento) come from the walk too.
//
// The unpaid commitments at a day (APagar and its kin) are the rows of CALCULA_APAGAR at the rule's
// end: the procedure is called once per run, database and day, its rows joined to their commitment
// alone (and to their sheet only where a commitment's column tested falls back on the sheet's) with the
// commitment's columns the terms prepared together test, grouped in memory by sheet and those columns,
// and each group given its sheet's columns from the sheets the run reads once; a later term that tests
// another column has the day read again, with it.
//
// Where the rows a reading would touch whole (its sheets, and the movements of each of its sums) are
// few, the reading reads every sheet and every sum, with no condition in its text: its groups answer
// every term of those sums alike, and its text depends only on the columns and sums it reads, so that
// the attachment's kept statement serves the next run. Preparing a text whose WHERE is the OR of every
// term's admission costs the database far more than reading a few thousand rows more (a reading of the
// sheets admitted writes each admission once, as a mark its WHERE and its sums' guards test). The sums
// of movements joined row by row to other tables (the payments by bank detail,
// DefinicaoOrigem::soDasAdmitidas) are the exception: each keeps its guard, so that the movements
// joined are those of the few sheets its terms admit, not every sheet's once for each condition on them.
class ExecucaoAnexos
{
public:
    // How many rows a reading may touch to be read whole; the tables are counted up to that number.
    static constexpr qint64 kLinhasLidasInteiras = 50000;
    // A database larger than this (in bytes) holds tables too large to read whole, and is not counted.
    static constexpr qint64 kBaseLidaInteira = qint64(128) << 20;

    // `linhasLidasInteiras`: the readings touching at most that many rows are read whole (0: every
    // reading reads only the sheets its terms admit).
    explicit ExecucaoAnexos(qint64 linhasLidasInteiras = kLinhasLidasInteiras);
    ~ExecucaoAnexos();
    ExecucaoAnexos(const ExecucaoAnexos&) = delete;
    ExecucaoAnexos& operator=(const ExecucaoAnexos&) = delete;

    // Reads, in `tr` (a snapshot of `db`), the movements the terms of `regras` need that no reading of
    // the run covers yet: for each table of sheets and window, one statement over the sheets any of
    // the terms admits, with a sum of each sheet's amounts for each origin and condition the terms set
    // on the movements themselves.
    void prepara(FbDatabase& db, FbTransaction& tr, const QVector<regras::Regra>& regras);
    // The values of `regra` by name in upper case, each a NUMERIC(18,2) (Decimal) as its statement
    // gives it: from the readings of `db` where they cover a term, else from the term's statement in
    // `tr`; a choice by group from its own statement, which prepara reads with the terms.
    QVariantMap valores(FbDatabase& db, FbTransaction& tr, const regras::Regra& regra);
    // How many statements the run has read movements with (readings and terms read alone).
    int leituras() const { return m_leituras; }

    // Makes the run keep each database's collections grouped for all its annexes, as a run of the court
    // files does: the first annex that asks for them (coletasGuardadas) groups every collection of the
    // database once, with `amostra` deciding whether the reading by runs serves. Until then, and on a
    // database where the grouping gave up, the run reads the collections as any run does; once they are
    // kept, the collections one by one and those summed by sheet (Arrecadacao, ArrecadacaoDeducao) of a
    // window of whole months are answered from them, and every annex of the run sees the collections
    // as that grouping found them.
    void guardaColetas();
    void guardaColetas(const ReceitasAgrupadas::Amostra& amostra);
    // The groups the run keeps of the collections of the database of `tr`, grouped here first (by its
    // file: the previous exercise may be reached through more than one attachment). Nothing when the
    // run keeps none, or where they cannot be grouped by runs. They live as long as the run.
    const ReceitasAgrupadas::Agrupadas* coletasGuardadas(FbTransaction& tr);
    // Whether the run already keeps the groups of the collections of `db`; reads and groups nothing.
    bool guardouColetas(const FbDatabase& db) const;
    // The groups of the collections of months primeiroMes .. ultimoMes of `db` (of whatever year), as
    // the run read them for the collections one by one of its rules (ArrecadacaoPorMovimento), so that
    // the grouped table (AnnexModule::movimentosAgrupados) is written from them instead of reading the
    // collections again; nothing where the run has not read every one of those months so. Reads
    // nothing; they live as long as the run.
    const ReceitasAgrupadas::Agrupadas* coletasLidas(const FbDatabase& db, int primeiroMes, int ultimoMes) const;

private:
    // A term's condition as the readings use it: what its sheets must pass, what its movements must
    // pass, and the weakest condition on the sheets alone that its rows pass (which sheets it needs).
    struct Termo
    {
        regras::Origem origem = regras::Origem::PrevisaoReceita;
        bool comData = false; // the origin's amounts are dated: the window counts
        QDate desde;          // of a dated origin, the term's first day (null: every day up to the end)
        regras::Condicao dasFichas;
        regras::Condicao dosMovimentos;
        regras::Condicao admissao;
        QString chaveMovimentos;
        QString chaveAdmissao;
        // Of the collections one by one, the months its condition admits: bit m for month m, bit 0 for
        // a collection without a date (which no reading holds); 0 for the other origins.
        unsigned meses = 0;
    };
    struct Agrupada
    {
        // One sum of each sheet's amounts of an origin: those passing a condition of the movements
        // (chave()), for every sheet read or only for the sheets of the conditions (chave()) it was
        // read for.
        struct Soma
        {
            regras::Origem origem = regras::Origem::PrevisaoReceita;
            QString movimentos;
            QDate desde; // the first day of its dated amounts, or null
            bool todas = false;
            QSet<QString> admitidas;
        };
        QDate ate;                       // the window of its dated amounts
        QVector<regras::Coluna> colunas; // the sheets' columns of each group, in this order
        QVector<int> posicao;            // by column (its number), its place in colunas, or -1
        // The tests of the sheet's commitments its terms make (their chave()), each a column of the
        // groups after colunas, 1 where true.
        QStringList testes;
        bool todas = false;      // read every sheet of the origin
        QSet<QString> admitidas; // else the conditions (chave()) whose sheets it read
        QVector<Soma> somas;
        QVector<QVector<QVariant>> grupos;
        QVector<QVector<qint64>> centavos; // of each group, each sum
        unsigned meses = 0;                // of the collections one by one, the months read (Termo::meses)
        // The sum that answers `termo` in the window ending on `ate`, or -1.
        int soma(const Termo& termo, const QDate& ate) const;
        // Makes it a reading of every sheet, with the columns `daOrigem` in their order.
        void deTodasAsFichas(QVector<regras::Coluna> daOrigem);
    };
    // The readings of a database's table of sheets.
    using Chave = std::pair<FbDatabase*, QString>;
    static Termo termo(const regras::Parcela& parcela);
    // termo(), made once for the run for each term equal (==) in origin, condition and first day: the
    // run asks for a term when it prepares it and again for each value that sums it, and the rules
    // prepared together share many. At most kTermosGuardados are kept.
    Termo termoDe(const regras::Parcela& parcela);
    static constexpr int kTermosGuardados = 20000;
    QHash<regras::Parcela, Termo> m_termos;
    // Reads the sums `termos` ask for: only of the sheets they admit, or of every sheet (`inteira`).
    struct Leitura; // one reading of le, step by step
    static Agrupada le(FbTransaction& tr, const QString& fichas, const QDate& ate, const QVector<Termo>& termos,
                       bool inteira);
    // The reading of the ledger's entries (`fichas` of LancamentoRazao or LancamentoDoItem) into `a`,
    // whose columns and one sum le set: the entries `admitidas` admits (every one where a.todas), dated
    // within the sum's window where `a` has an end.
    struct Lancamentos; // the ledger's entries leLancamentos reads, and what they take from other tables
    static void leLancamentos(FbTransaction& tr, const QString& fichas, Agrupada& a,
                              const QVector<regras::Condicao>& admitidas);
    // Whether the reading of `termos` from the sheets `fichas` touches few rows enough to be read whole.
    bool leInteira(FbDatabase& db, FbTransaction& tr, const QString& fichas, const QVector<Termo>& termos);
    // `parcela` as the readings of `db` read it: a term of the commitments summed by sheet whose
    // condition tests the commitment's own columns is, where the commitments are few enough to read
    // whole, the same term over the commitments one by one (EmpenhoPorEmpenho and its kin), whose
    // columns are grouped and tested in memory instead of a sum per condition in each sheet's row.
    regras::Parcela comoLida(FbDatabase& db, FbTransaction& tr, const regras::Parcela& parcela);
    // Whether `parcela` sums the commitments by sheet under a condition on the commitment's own columns.
    static bool testaOEmpenho(const regras::Parcela& parcela);
    // Whether the commitments of `db`, and their liquidations and payments, are few enough to be read
    // whole (decided once for the run).
    bool empenhosInteiros(FbDatabase& db, FbTransaction& tr);
    // How many rows a reading read whole may hand over (its sheets, or its movements where they are the
    // rows): a row handed over and grouped here costs several times a row the database sums, and the
    // ledger's entries, each a row, cost more read whole than the statement of the entries admitted
    // costs to prepare.
    qint64 limiteDeFichas() const { return m_linhasLidasInteiras / 5; }
    // Whether `db` is small enough that its readings may be read whole (its size, asked once).
    bool basePequena(FbDatabase& db);
    // The rows of `de` (a FROM) in `db`, counted up to one more than `limite` (a table of sheets is read
    // whole only within limiteDeFichas(): a count past it reads rows for nothing), once while `db`
    // stays attached. Commitments, liquidations and payments joined to the rows they belong to are
    // counted in their own table alone, which never counts fewer.
    qint64 linhas(FbDatabase& db, FbTransaction& tr, const QString& de, qint64 limite);
    static qint64 soma(const Agrupada& a, int indice, const Termo& termo);
    // The reading of `db` that answers `termo` in the window ending on `ate`, with the index of its
    // sum; nothing when none does.
    std::optional<std::pair<const Agrupada*, int>> cobertura(FbDatabase& db, const Termo& termo,
                                                             const QDate& ate) const;

    // The reading of a database's collections one by one (ArrecadacaoPorMovimento): the collections
    // grouped by sheet, deducted sheet and month (ReceitasAgrupadas, by runs, else by the database),
    // each group given the columns of its two sheets in memory. One per database for the run: it
    // reads the months of `meses` (as Termo::meses) it does not hold yet, and then answers every term
    // of the origin whose months it holds.
    struct Coletas;
    // The run's reading of the sheets of `db`'s collections, made on first use.
    Coletas& coletas(FbDatabase& db, FbTransaction& tr);
    void leColetas(FbDatabase& db, FbTransaction& tr, unsigned meses);
    // Whether `termo` of a rule ending on `ate` is one the kept collections of `db` answer: a collection
    // summed by sheet (or by a deduction's pair of sheets) in a window of whole months.
    bool dasColetasGuardadas(const FbDatabase& db, const Termo& termo, const QDate& ate) const;
    // The reading of the terms `termos` of `origem` (Arrecadacao or ArrecadacaoDeducao) in the window
    // ending on `ate` from the kept collections of `db`: a row per sheet (per pair of sheets), with
    // every column of the origin's sheets and a sum of each first day the terms ask for.
    Agrupada deColetasGuardadas(FbDatabase& db, FbTransaction& tr, regras::Origem origem, const QDate& ate,
                                const QVector<Termo>& termos);
    // The sum of a term of the collections one by one that the reading of `db` covers.
    qint64 somaDasColetas(FbDatabase& db, const Termo& termo) const;
    std::map<FbDatabase*, std::unique_ptr<Coletas>> m_coletas;
    bool m_guardaColetas = false;
    ReceitasAgrupadas::Amostra m_amostra;
    // By database file, the collections kept (null where the grouping gave up).
    std::map<QString, std::unique_ptr<ReceitasAgrupadas::Agrupadas>> m_coletasGuardadas;

    // The walk of a database's commitments, and its groupings by the columns of the terms prepared.
    struct Empenhos;
    struct PorEmpenho;
    // The sheets of `db` (read once), where the walk of its commitments is kept.
    Empenhos& fichas(FbDatabase& db, FbTransaction& tr);
    // Whether the terms `parcelas` admit sheets, or commitments, enough that walking every commitment
    // (and every payment, with `comPagamentos`) costs less than reading theirs by sheet.
    bool valeCaminhar(FbTransaction& tr, const QVector<regras::Parcela>& parcelas, bool comPagamentos);
    // Walks the commitments of `e`'s database, and its movements of the kinds `tipos` marks (by
    // DespesasPorChave::Tipo), each dated up to its day in `ate` (null: every movement).
    // The classes carry the sets of the commitment's columns `colunas` names (DespesasPorChave::Colunas),
    // which only some rules test; a walk without one of them is walked again for a set of terms that
    // tests it, reading again what it had read (the commitments up to the same day and by the same
    // keys, each kind of movement up to the same day) with it.
    void caminha(Empenhos& e, FbTransaction& tr, const bool tipos[3], const QDate ate[3], unsigned colunas = 0);
    // Reads into the walk the movements of the kinds `tipos` marks, up to their day in `ate`, it has not
    // read yet.
    void leTipos(Empenhos& e, FbTransaction& tr, const bool tipos[3], const QDate ate[3]);
    bool caminhou(FbDatabase& db) const;
    // The steps of prepara, in its order.
    // The terms `regras` sums that the walk would answer and no grouping of it covers yet
    // (`porEmpenhoFaltam`, those of them the walk alone answers in `daCaminhada`), and the kinds of
    // movement they sum with the last day each kind reaches (`tipos`, `ate`, as caminha takes them).
    void juntaOsTermosDaCaminhada(FbDatabase& db, const QVector<regras::Regra>& regras,
                                  QVector<regras::Parcela>& daCaminhada, QVector<regras::Parcela>& porEmpenhoFaltam,
                                  bool tipos[3], QDate ate[3]) const;
    // The sets of the commitment's columns (DespesasPorChave::Colunas) the terms test.
    static unsigned colunasDoEmpenhoTestadas(const QVector<regras::Parcela>& porEmpenhoFaltam);
    // Walks the commitments, or reads into the walk what the terms need, where it pays; true where the
    // walk was declined for terms of the liquidations one by one, which are then read by sheet.
    bool caminhaOsEmpenhos(FbDatabase& db, FbTransaction& tr, const QVector<regras::Regra>& regras,
                           QVector<regras::Parcela>& porEmpenhoFaltam);
    void leColetasDosTermos(FbDatabase& db, FbTransaction& tr, const QVector<regras::Regra>& regras);
    void leOsAPagar(FbDatabase& db, FbTransaction& tr, const QVector<regras::Regra>& regras);
    // Reads, by table of sheets and window, the terms no reading of the run covers yet.
    void leOsTermosDescobertos(FbDatabase& db, FbTransaction& tr, const QVector<regras::Regra>& regras, bool caminhados,
                               bool poucasLiquidacoes);
    // Groups the walk for the terms of the commitments it answers and no grouping covers yet.
    void agrupaOsEmpenhosDescobertos(FbDatabase& db, FbTransaction& tr,
                                     const QVector<regras::Parcela>& porEmpenhoFaltam);
    static void confereJanela(const regras::Parcela& parcela, const QDate& ate);
    static void agrupaEmpenhos(Empenhos& e, const QVector<regras::Parcela>& parcelas);
    // The steps of agrupaEmpenhos: the columns and tests of the commitments `parcelas` make, set in `p`
    // (the tests returned); of each test, the sheets (by row) with a commitment it admits; and the
    // walk's classes of `e` grouped into `p` by those columns and tests.
    static QVector<regras::Condicao> juntaAsColunasDosTermos(PorEmpenho& p, const QVector<regras::Parcela>& parcelas);
    static std::vector<std::vector<bool>> fichasDosTestes(const Empenhos& e, const QVector<regras::Condicao>& testes);
    static void agrupaAsClasses(Empenhos& e, PorEmpenho& p, const std::vector<std::vector<bool>>& fichasDoTeste);
    // The grouping of the walk of `db` that answers `parcela` in the window ending on `ate`, or null
    // (none, no walk, or none holding the movements up to the window's end).
    const PorEmpenho* porEmpenho(FbDatabase& db, const regras::Parcela& parcela, const QDate& ate) const;

    std::map<Chave, QVector<Agrupada>> m_agrupadas;
    std::map<FbDatabase*, std::unique_ptr<Empenhos>> m_empenhos;
    int m_leituras = 0;
    // The sums, in cents, of the terms of the origins a run does not group (DefinicaoOrigem::
    // lidaPelaConsulta), each read once by its statement, by database, statement text and values.
    std::map<std::pair<FbDatabase*, QString>, qint64> m_pelaConsulta;
    // The sum of such a term up to `ate`: read by its statement the first time the run asks for it.
    qint64 somaPelaConsulta(FbDatabase& db, FbTransaction& tr, const regras::Parcela& parcela, const QDate& ate);

    // The unpaid commitments of a database at a day (CALCULA_APAGAR), read once for the run: its rows
    // grouped by every column a rule on them can test, each group with its three amounts in cents.
    struct APagarLido
    {
        QVector<regras::Coluna> colunas;
        QVector<int> posicao; // by column, its place in colunas, or -1
        QVector<QVector<QVariant>> grupos;
        QVector<bool> comEntidade;         // the sheet's entity is a row of TABEMPRESA
        QVector<QVector<qint64>> centavos; // APAGAR, PROCESSADO, NPROCESSADO
    };
    // The unpaid commitments of `db` at `data` with (at least) the columns `testadas`, read in `tr`
    // the first time the run asks for them.
    const APagarLido& aPagar(FbDatabase& db, FbTransaction& tr, const QDate& data,
                             const QVector<regras::Coluna>& testadas);
    static qint64 somaAPagar(const APagarLido& a, const regras::Parcela& parcela);
    std::map<std::pair<FbDatabase*, QDate>, APagarLido> m_aPagar;
    qint64 m_linhasLidasInteiras = kLinhasLidasInteiras;
    std::map<FbDatabase*, bool> m_empenhosInteiros; // whether the commitments are read whole, by database
    std::map<FbDatabase*, bool> m_basesPequenas;

    // The sum of a choice by group (EscolhaPorGrupo) over the movements of `db` up to `ate`, in cents:
    // read by its statement in `tr` the first time the run asks for it, and kept.
    qint64 somaDaEscolha(FbDatabase& db, FbTransaction& tr, const regras::EscolhaPorGrupo& escolha, const QDate& ate);
    std::map<std::pair<FbDatabase*, QString>, qint64> m_escolhas;
};
