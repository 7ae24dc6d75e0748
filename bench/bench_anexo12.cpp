// bench_anexo12 [folder] [--scale F] [--seed N] [--runs N] [--bimestre N] [--consultas] [--statements] [--costs]
//               [--layout1506]
// Builds (or reuses, when the folder already holds it) the benchmark database of the demo
// generator, BRUX2020.FDB; then, in one loop repeated --runs times (7 by default), times side by
// side the floor (one plain sum over each movement table the annex reads: RECEIT, RECALP, DESALD,
// DESPES, VIEWLIQ, RATEIO_PAGAMENTO and ORDCAI) and the health annex for the sixth bimester (or
// --bimestre's), computed and stored, and prints the minimum of each and their ratio. --consultas has the lines the
// catalogue writes as rules run their rules' statements instead of the run's reading of the movements.
// --statements runs the annex once more with the statement profile on and prints where its processor
// time went, statement by statement. --costs times, --runs times, the least any program must do on
// this engine: the unpaid commitments the database's procedure gives at the period's end, and one
// plain read of each movement table the annex reads, and prints their medians beside the annex's.
// --layout1506 computes the LAYOUT1506 variant of 2022's national layout, whose line 107 reads the
// ledger: the annex takes its year from the client (CADCLI.MEXER), which is set to 2022 for the
// benchmark and put back when it ends (a benchmark killed meanwhile leaves the folder's exercise as
// 2022's).
#include "annexes/rreo/RreoAnexo12.h"
#include "bench/BaseDemo.h"
#include "bench/Cronometro.h"
#include "bench/PerfilConsultas.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/SqlQuery.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <algorithm>
#include <optional>

namespace {

QTextStream out(stdout);

// The client's exercise set to `ano` while it lives, and put back after.
class ExercicioDoCliente
{
public:
    ExercicioDoCliente(FbDatabase& db, const QString& ano) : m_db(db)
    {
        m_anterior = SqlQuery::firstValue(db, QStringLiteral("SELECT MEXER FROM CADCLI")).value_or(QVariant());
        grava(ano);
    }
    ~ExercicioDoCliente()
    {
        try {
            grava(m_anterior);
        } catch (const FbError& e) {
            out << "erro ao repor o exercício do cliente: " << e.text() << Qt::endl;
        }
    }
    ExercicioDoCliente(const ExercicioDoCliente&) = delete;
    ExercicioDoCliente& operator=(const ExercicioDoCliente&) = delete;

private:
    void grava(const QVariant& ano)
    {
        TransactionGuard tr(m_db);
        FbStatement st(tr, QStringLiteral("UPDATE CADCLI SET MEXER = ?"));
        st.execute({ano});
        tr.commit();
    }
    FbDatabase& m_db;
    QVariant m_anterior;
};

// The floor: the cheapest statements that touch every movement the annex reads once.
Tempo piso(FbDatabase& db)
{
    return pisoDeSomas(db, {"SELECT SUM(VAREC) FROM RECEIT", "SELECT SUM(VALOR) FROM RECALP",
                            "SELECT SUM(VALOR) FROM DESALD", "SELECT SUM(VADEM) FROM DESPES",
                            "SELECT SUM(VADEM) FROM VIEWLIQ", "SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO",
                            "SELECT SUM(CREDI - DEBIT) FROM ORDCAI"});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 7,
                                 {{QStringLiteral("--consultas")},
                                  {QStringLiteral("--statements")},
                                  {QStringLiteral("--costs")},
                                  {QStringLiteral("--layout1506")},
                                  {QStringLiteral("--bimestre"), OpcaoBench::Inteiro, 1, 6, QStringLiteral("N")}});
    const int repeticoes = comando.repeticoes;
    const int bimestre = comando.valor(QStringLiteral("--bimestre"), QStringLiteral("6")).toInt();
    const bool layout1506 = comando.tem(QStringLiteral("--layout1506"));

    try {
        const QString atual = QDir(comando.pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        preparaBaseDemo(out, atual, 2020, comando.opcoes);
        FbDatabase db;
        db.attach(atual);
        std::optional<ExercicioDoCliente> exercicio;
        if (layout1506)
            exercicio.emplace(db, QStringLiteral("2022"));
        out << "empenhos: " << SqlQuery::firstValue(db, QStringLiteral("SELECT COUNT(*) FROM DESPES"))->toLongLong()
            << ", liquidações: "
            << SqlQuery::firstValue(db, QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ"))->toLongLong()
            << ", arrecadações: "
            << SqlQuery::firstValue(db, QStringLiteral("SELECT COUNT(*) FROM RECEIT"))->toLongLong() << Qt::endl;

        const auto calcula = [&] {
            return mede([&] {
                SqlConnection conexao(db);
                RreoAnexo12 dm(doBimestre(conexao, layout1506 ? 2022 : 2020, bimestre), layout1506);
                dm.usaMovimentosAgrupados(!comando.tem(QStringLiteral("--consultas")));
                if (!dm.executa(false, false).ok())
                    throw FbError(QStringLiteral("o cálculo do anexo 12 falhou"));
            });
        };

        const QByteArray nomeDoAnexo = QStringLiteral("CALCULA_ANEXO12 %1º bimestre").arg(bimestre).toUtf8();
        comparaComPiso(
            out, repeticoes, "piso (uma soma por tabela)", [&] { return piso(db); }, nomeDoAnexo.constData(), calcula);
        if (comando.tem(QStringLiteral("--statements")))
            imprimePerfil(out, [&] { return calcula().cpu; });
        if (comando.tem(QStringLiteral("--costs")))
            imprimeCustos(
                out, db, repeticoes, calcula,
                {{"CALCULA_APAGAR em 31.12", {"SELECT SUM(APAGAR) FROM CALCULA_APAGAR('31.12.2020')"}},
                 {"uma leitura de cada tabela",
                  {"SELECT SUM(VAREC) FROM RECEIT", "SELECT SUM(VALOR) FROM RECALP", "SELECT SUM(VALOR) FROM DESALD",
                   "SELECT SUM(VADEM) FROM DESPES", "SELECT SUM(VADEM) FROM VIEWLIQ",
                   "SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO", "SELECT SUM(CREDI - DEBIT) FROM ORDCAI"}}});
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
