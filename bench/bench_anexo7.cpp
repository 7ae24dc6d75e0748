// bench_anexo7 [folder] [--scale F] [--seed N] [--runs N] [--plans] [--per-line]
// Builds (or reuses, when the folder already holds it) the benchmark database of the demo
// generator, BRUX2020.FDB, with about a million expense movements at the default scale 500; then,
// in one loop repeated --runs times (7 by default), times side by side the floor (one plain sum over
// each movement table the annex reads: the commitments, liquidations and payments, every row of the
// exercise's database) and the unpaid-commitments annex for the sixth bimester, computed and
// stored, and prints both series and their ratio. --per-line computes the annex with the statement
// of each power's and body's rule instead of the run's reading of the carried commitments; --plans
// prints the plans Firebird chooses for the statement of the bodies and for the first line's rule.
#include "annexes/rreo/MontaAnexo7.h"
#include "annexes/rreo/RreoAnexo7.h"
#include "bench/BaseDemo.h"
#include "bench/Cronometro.h"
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

// The floor: one plain sum over each movement table the annex reads.
Tempo piso(FbDatabase& db)
{
    return pisoDeSomas(db, {"SELECT SUM(VADEM) FROM DESPES", "SELECT SUM(VADEM) FROM VIEWLIQ",
                            "SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO"});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 7,
                                 {{QStringLiteral("--plans")}, {QStringLiteral("--per-line")}});
    const DemoDatabase::Options& opcoes = comando.opcoes;
    const int repeticoes = comando.repeticoes;
    const bool planos = comando.planos;
    const bool porLinha = comando.tem(QStringLiteral("--per-line"));
    const QString& pasta = comando.pasta;

    try {
        const QString atual = QDir(pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        preparaBaseDemo(out, atual, 2020, opcoes);
        FbDatabase db;
        db.attach(atual);
        out << "empenhos: " << SqlQuery::firstValue(db, QStringLiteral("SELECT COUNT(*) FROM DESPES"))->toLongLong()
            << ", de restos a pagar: "
            << SqlQuery::firstValue(db, QStringLiteral("SELECT COUNT(*) FROM DESPES Z INNER JOIN DESDIS Y ON "
                                                       "Y.FICHA = Z.FICHA WHERE Y.BALCO LIKE '3211%'"))
                   ->toLongLong()
            << Qt::endl;

        const auto calcula = [&] {
            return mede([&] {
                SqlConnection conexao(db);
                RreoAnexo7 dm(sextoBimestre(conexao));
                dm.usaMovimentosAgrupados(!porLinha);
                if (!dm.executa(false, false).ok())
                    throw FbError(QStringLiteral("o cálculo do anexo 7 falhou"));
            });
        };
        if (planos) {
            ContextoCatalogo contexto;
            contexto.ano = 2020;
            MontaAnexo7 catalogo(contexto, QDate(2020, 12, 31));
            TransactionGuard tr(db);
            FbStatement orgaos(tr, MontaAnexo7::consultaDosOrgaos().sql);
            out << "órgãos dos restos: " << orgaos.plan() << Qt::endl;
            catalogo.lePoderesEOrgaos(tr);
            if (const std::optional<regras::Regra> r = catalogo.regraDoTipo(1, MontaAnexo7::Restos)) {
                FbStatement q(tr, r->consulta().sql);
                out << "regra da linha 1: " << q.plan() << Qt::endl;
            }
        }

        comparaComPiso(
            out, repeticoes, "piso (DESPES+VIEWLIQ+RATEIO_PAGAMENTO)", [&] { return piso(db); },
            porLinha ? "CALCULA_ANEXO7 6º bimestre (consulta)" : "CALCULA_ANEXO7 6º bimestre", calcula);
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
