// bench_anexo8 [folder] [--scale F] [--seed N] [--runs N] [--bimestre N] [--plans] [--agrupado] [--statements]
//              [--costs]
// Builds (or reuses, when the folder already holds it) the benchmark database of the demo
// generator, BRUX2020.FDB (about a million revenue and a million expense movements at the default
// scale 500); then, in one loop repeated --runs times (7 by default), times side by side the floor
// (one plain sum over each movement table the education annex reads: RECEIT, DESPES, VIEWLIQ,
// RATEIO_PAGAMENTO and ORDCAI) and the education annex of the bimester (--bimestre, 6 by default) in
// the national layout, computed and stored, and prints the minimum of each and their ratio. --plans prints the
// statements and the plans Firebird chooses for the rules of a revenue, an expense, an unpaid-commitment, a
// cash line of receipts and a cash line of withholdings. --agrupado sets
// the module's option of the grouped movements, which none of the annex's lines reads any more (its cash lines of
// receipts are rules). --statements runs the
// annex once more with the statement profile on and prints where its processor time went, statement
// by statement. --costs times, --runs times, the least any program must do on this engine: the
// unpaid commitments the database's procedure gives at the two dates the annex asks for, and one
// plain read of each movement table the annex reads (RECEIT, RECALP, DESPES, DESALD, VIEWLIQ,
// RATEIO_PAGAMENTO, ORDCAI), and prints their medians beside the annex's.
#include "annexes/rreo/MontaAnexo8.h"
#include "annexes/rreo/RreoAnexo8.h"
#include "bench/BaseDemo.h"
#include "bench/Cronometro.h"
#include "bench/PerfilConsultas.h"
#include "bench/Serie.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/SqlQuery.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <algorithm>

namespace {

QTextStream out(stdout);

// The floor: the cheapest statements that touch every movement the annex reads once.
Tempo piso(FbDatabase& db)
{
    return pisoDeSomas(db, {"SELECT SUM(VAREC) FROM RECEIT", "SELECT SUM(VADEM) FROM DESPES",
                            "SELECT SUM(VADEM) FROM VIEWLIQ", "SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO",
                            "SELECT SUM(CREDI - DEBIT) FROM ORDCAI"});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 7,
                                 {{QStringLiteral("--bimestre"), OpcaoBench::Inteiro, 1, 6, QStringLiteral("N")},
                                  {QStringLiteral("--plans")},
                                  {QStringLiteral("--agrupado")},
                                  {QStringLiteral("--statements")},
                                  {QStringLiteral("--costs")}});
    const QString& pasta = comando.pasta;
    const int bimestre = comando.valor(QStringLiteral("--bimestre"), QStringLiteral("6")).toInt();

    try {
        const QString atual = QDir(pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        preparaBaseDemo(out, atual, 2020, comando.opcoes);
        FbDatabase db;
        db.attach(atual);
        for (const char* tabela : {"RECEIT", "DESPES", "VIEWLIQ", "RATEIO_PAGAMENTO", "ORDCAI"})
            out << tabela << ": "
                << SqlQuery::firstValue(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)))
                       ->toLongLong()
                << Qt::endl;

        const auto calcula = [&] {
            return mede([&] {
                SqlConnection conexao(db);
                RreoAnexo8 dm(doBimestre(conexao, 2020, bimestre));
                dm.usaMovimentosAgrupados(comando.tem(QStringLiteral("--agrupado")));
                if (!dm.executa(false, false).ok())
                    throw FbError(QStringLiteral("o cálculo do anexo 8 falhou"));
            });
        };
        if (comando.planos) {
            ContextoCatalogo contexto;
            contexto.ano = 2020;
            contexto.layout = QStringLiteral("S");
            const MontaAnexo8 c(
                contexto, QStringLiteral("31.12.2020"), QStringLiteral("6"),
                RreoAnexo8::pecasSql(QStringLiteral("6"), QStringLiteral("S"), QString(), 2020, QStringLiteral("N")));
            TransactionGuard tr(db);
            const QPair<int, int> linhas[] = {{14, MontaAnexo8::Receita},
                                              {51, MontaAnexo8::Despesa},
                                              {102, MontaAnexo8::Restos},
                                              {104, MontaAnexo8::Disponibilidade},
                                              {111, MontaAnexo8::Disponibilidade}};
            for (const auto& [codigo, tipo] : linhas) {
                // The statement of the rule the module reads the line by.
                const std::optional<regras::Regra> regra = c.regraDoTipo(codigo, tipo);
                if (!regra)
                    continue;
                const QString sql = regra->consulta().sql;
                FbStatement q(tr, sql);
                out << "regra da linha " << codigo << ":" << Qt::endl << sql << Qt::endl << q.plan() << Qt::endl;
            }
        }

        comparaComPiso(
            out, comando.repeticoes, "piso (uma soma por tabela)", [&] { return piso(db); },
            QStringLiteral("CALCULA_ANEXO8 %1º bimestre").arg(bimestre).toUtf8().constData(), calcula);
        if (comando.tem(QStringLiteral("--statements")))
            imprimePerfil(out, [&] { return calcula().cpu; });
        if (comando.tem(QStringLiteral("--costs")))
            imprimeCustos(
                out, db, comando.repeticoes, calcula,
                {{"CALCULA_APAGAR em 31.12", {"SELECT SUM(APAGAR) FROM CALCULA_APAGAR('31.12.2020')"}},
                 {"CALCULA_APAGAR em 01.01", {"SELECT SUM(APAGAR) FROM CALCULA_APAGAR('01.01.2020')"}},
                 {"uma leitura de cada tabela",
                  {"SELECT SUM(VAREC) FROM RECEIT", "SELECT SUM(VALOR) FROM RECALP", "SELECT SUM(VADEM) FROM DESPES",
                   "SELECT SUM(VALOR) FROM DESALD", "SELECT SUM(VADEM) FROM VIEWLIQ",
                   "SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO", "SELECT SUM(CREDI - DEBIT) FROM ORDCAI"}}});
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
