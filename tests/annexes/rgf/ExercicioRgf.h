#pragma once

#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/TransactionGuard.h"
#include "support/TableSeed.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <memory>
#include <unordered_map>

// One exercise of a test municipality for the fiscal-management annexes: the executive (entity 1),
// the chamber (entity 2, type 2) and the pension scheme (entity 3, type 8), with appropriations,
// commitments and their liquidations, and revenue records with their receipts.
class ExercicioRgf
{
public:
    ExercicioRgf(FbDatabase& db, int ano, const QString& uf = QStringLiteral("SP"), int entidadeCliente = 1)
        : m_db(db), m_ano(ano)
    {
        TableSeed(m_db)
            .entity(1, "Prefeitura", {{"TIPO", 1}})
            .entity(2, "Câmara", {{"TIPO", 2}})
            .entity(3, "Instituto de Previdência", {{"TIPO", 8}})
            .client({{"MEXER", QString::number(ano)}, {"EST", uf}, {"EMPRESA", entidadeCliente}});
        exec("INSERT INTO PARAMSTN (PK_PARAMSTN) VALUES (1)");
    }

    // The numbers the exercise's appropriation records, commitments and revenue records have reached.
    struct Numeracao
    {
        int fichas = 0;
        int empenhos = 0;
        int receitas = 0;
    };
    // An exercise of `ano` already in `db`, a copy of a database another object seeded: its records
    // go on from that one's numbers.
    ExercicioRgf(FbDatabase& db, int ano, const Numeracao& numeracao)
        : m_db(db), m_ano(ano), m_fichas(numeracao.fichas), m_empenhos(numeracao.empenhos),
          m_receitas(numeracao.receitas)
    {
    }

    int ano() const { return m_ano; }
    Numeracao numeracao() const { return {m_fichas, m_empenhos, m_receitas}; }

    // An appropriation record of the entity; returns its number.
    int ficha(const QString& catec, int empresa = 1, const QString& extra = QStringLiteral("N"),
              const QString& fonte = QStringLiteral("1.500"))
    {
        const int f = ++m_fichas;
        TableSeed(m_db).expenseSheet(
            f, {{"EMPRESA", empresa}, {"CATEC", catec}, {"CATEC_STN", catec}, {"EXTRA", extra}, {"FONTE_STN", fonte}});
        return f;
    }
    // A commitment on the record, liquidated at once in the same month; returns its key.
    int liquida(int ficha, int mes, double valor, const QString& catec = {}, int ano = 0)
    {
        const int pk = empenha(ficha, QDate(ano ? ano : m_ano, mes, 5), valor, catec);
        exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, 1, ?, ?)",
             {pk, QDate(ano ? ano : m_ano, mes, 20), QString::number(valor, 'f', 2)});
        return pk;
    }
    int empenha(int ficha, const QDate& data, double valor, const QString& catec = {})
    {
        const int pk = ++m_empenhos;
        exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, CATEC_STN) SELECT ?, FICHA, ?, ?, "
             "COALESCE(?, CATEC), COALESCE(?, CATEC_STN) FROM DESDIS WHERE FICHA = ?",
             {pk, data, QString::number(valor, 'f', 2), catec.isEmpty() ? QVariant() : catec,
              catec.isEmpty() ? QVariant() : catec, ficha});
        return pk;
    }

    // A revenue record with its federal source complement; a receipt booked on it.
    int receita(const QString& codre, const QString& complemento = {})
    {
        const int f = ++m_receitas;
        TableSeed(m_db).revenueSheet(f, codre, {{"COMPFR_STN", complemento.isEmpty() ? QVariant() : complemento}});
        return f;
    }
    void recebe(int ficha, int mes, double valor, int ano = 0)
    {
        TableSeed(m_db).collection(ficha, QDate(ano ? ano : m_ano, mes, 10), QString::number(valor, 'f', 2));
    }

    // A row of RREO annex 3: the net current revenue line of a month, as annex 3 stores it.
    void rcl(const QString& mes, double total, int codigo = 29, const QString& tipo = QStringLiteral("RECEITA"),
             int ano = 0, const QString& layout = QStringLiteral("S"))
    {
        exec("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, TOTAL) VALUES (?, ?, ?, ?, ?, "
             "?)",
             {codigo, mes, QString::number(ano ? ano : m_ano), layout, tipo, total});
    }

    // Runs one statement in a transaction of its own and commits.
    void exec(const QString& sql, const QVariantList& p = {})
    {
        if (!m_lote) {
            executa(m_db, sql, p);
            return;
        }
        FbTransaction& tr = m_lote->tr;
        try {
            if (!tr.isActive())
                tr.start();
            std::unique_ptr<FbStatement>& st = m_lote->statements[sql];
            if (!st)
                st = std::make_unique<FbStatement>(tr, sql);
            st->execute(p);
            tr.commit();
        } catch (...) {
            if (tr.isActive())
                tr.rollback();
            throw;
        }
    }

    // While a batch lives, exec() prepares each text once and runs it again as prepared, each run
    // still committed in a transaction of its own: a fixture that books hundreds of movements spent
    // most of its time preparing the same few statements. Only for a fixture that changes no metadata
    // meanwhile (a kept statement runs the triggers it was prepared with).
    class Lote
    {
    public:
        explicit Lote(ExercicioRgf& ex) : m_ex(ex) { m_ex.m_lote = std::make_unique<Preparados>(ex.m_db); }
        ~Lote() { m_ex.m_lote.reset(); }
        Lote(const Lote&) = delete;
        Lote& operator=(const Lote&) = delete;

    private:
        ExercicioRgf& m_ex;
    };
    static void executa(FbDatabase& db, const QString& sql, const QVariantList& p = {})
    {
        TransactionGuard tr(db);
        FbStatement st(tr, sql);
        st.execute(p);
        tr.commit();
    }

private:
    struct Preparados
    {
        explicit Preparados(FbDatabase& db) : tr(db) {}
        FbTransaction tr; // declared first: the statements go before it
        std::unordered_map<QString, std::unique_ptr<FbStatement>> statements;
    };

    FbDatabase& m_db;
    std::unique_ptr<Preparados> m_lote;
    int m_ano;
    int m_fichas = 0;
    int m_empenhos = 0;
    int m_receitas = 0;
};
