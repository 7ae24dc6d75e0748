// bench_execucao [folder] [--scale F] [--seed N] [--runs N] [--plans]
// Builds (or reuses, when the folder already holds it) the benchmark database of the demo
// generator, BRUX2020.FDB, with about a million revenue and a million expense movements at the
// default scale 500; times the period procedures once each, then, in one loop repeated --runs times
// (5 by default), the sixth bimester's expense- and revenue-execution files (A1D_, A1R_) side by
// side with the floor, one plain SUM over each movement table the period procedures read (DESPES,
// VIEWLIQ, RATEIO_PAGAMENTO, DESALD, RECEIT, RECALP), and prints the minimum and median of each
// and the ratio; then, in a second loop, the revenue file (A1R_) alone beside the floor of the
// tables it reads (RECEIT, RECALP).
// --plans prints the plan Firebird chooses for the floor's and the procedures' statements.
#include "bench/BaseDemo.h"
#include "bench/Cronometro.h"
#include "bench/EscritaBench.h"
#include "export/text/GerarAnexo01Despesa.h"
#include "export/text/GerarAnexo01Receita.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);

// Runs a statement and reads every row it gives.
Tempo consulta(FbDatabase& db, const QString& sql, const QVariantList& valores, bool plano)
{
    return mede([&] {
        TransactionGuard tr(db);
        FbStatement q(tr, sql);
        if (plano)
            out << "  " << q.plan().replace(QLatin1Char('\n'), QLatin1String("\n  ")) << Qt::endl;
        q.execute(valores);
        while (q.fetch()) {
        }
        q.close();
        tr.commit();
    });
}

// The floor: the cheapest statements that touch every movement the procedures read once.
Tempo piso(FbDatabase& db, bool plano, std::initializer_list<const char*> somas)
{
    Tempo total;
    for (const char* sql : somas)
        total = soma(total, consulta(db, QString::fromLatin1(sql), {}, plano));
    return total;
}

Tempo piso(FbDatabase& db, bool plano)
{
    return piso(db, plano,
                {"SELECT SUM(VADEM) FROM DESPES", "SELECT SUM(VADEM) FROM VIEWLIQ",
                 "SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO", "SELECT SUM(VALOR) FROM DESALD",
                 "SELECT SUM(VAREC) FROM RECEIT", "SELECT SUM(VALOR) FROM RECALP"});
}

// The revenue file's floor: the collections and the forecast updates.
Tempo pisoReceita(FbDatabase& db)
{
    return piso(db, false, {"SELECT SUM(VAREC) FROM RECEIT", "SELECT SUM(VALOR) FROM RECALP"});
}

// One writer's file for the sixth bimester of the consolidated entity, written into `pasta`.
Tempo escreve(FbDatabase& db, EscritorArquivo& escritor, const QString& pasta)
{
    EscritaBench escrita(db, pasta, PeriodoAnexo::doBimestre(2020, 6, 12));
    return mede([&] { escritor.gera(escrita.ctx()); });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 5, {{QStringLiteral("--plans")}});
    const DemoDatabase::Options& opcoes = comando.opcoes;
    const bool planos = comando.planos;
    const QString& pasta = comando.pasta;

    try {
        const int ano = 2020;
        const QString atual = QDir(pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        preparaBaseDemo(out, atual, ano, opcoes);
        FbDatabase db;
        db.attach(atual);

        // The procedures once each, to show their share; then the files side by side with the floor.
        piso(db, false);
        if (planos)
            piso(db, true);
        const QVariantList periodo{QDate(ano, 11, 1), QDate(ano, 12, 31)};
        out << "DESPESA_NIVEL 6º bimestre: "
            << texto(consulta(db, QStringLiteral("SELECT * FROM DESPESA_NIVEL(?, ?)"), periodo, planos)) << Qt::endl;
        out << "RECEITA_NIVEL 6º bimestre: "
            << texto(consulta(db, QStringLiteral("SELECT * FROM RECEITA_NIVEL(?, ?)"), periodo, planos)) << Qt::endl;
        QTemporaryDir saida;
        GerarAnexo01Despesa a1d;
        GerarAnexo01Receita a1r;
        comparaComPiso(
            out, comando.repeticoes, "piso (uma soma por tabela)", [&] { return piso(db, false); },
            "A1D_ + A1R_ 6º bimestre",
            [&] { return soma(escreve(db, a1d, saida.path()), escreve(db, a1r, saida.path())); });
        comparaComPiso(
            out, comando.repeticoes, "piso (RECEIT, RECALP)", [&] { return pisoReceita(db); }, "A1R_ 6º bimestre",
            [&] { return escreve(db, a1r, saida.path()); });
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
