// bench_rgf_anexo5 [folder] [--scale F] [--seed N] [--runs N] [--plans] [--per-line]
// Builds (or reuses, when the folder already holds it) the benchmark database of the demo
// generator, BRUX2020.FDB (about a million revenue and a million expense movements at the default
// scale 500); then, in one loop repeated --runs times (7 by default), times side by side the floor
// (one plain sum over each movement table the cash-availability annex reads: ORDCAI, DESPES, VIEWLIQ,
// RATEIO_PAGAMENTO and CONDIA_JUV) and RGF annex 5 of the consolidated scope in the national layout,
// computed and stored, and prints the minimum of each and their ratio. The annex reads its lines'
// rules from the run's grouped movements; --per-line runs each rule's statement instead. --plans
// prints the plan Firebird chooses for the statement of line 5's rule.
#include "annexes/rgf/MontaAnexoRgf5.h"
#include "annexes/rgf/RgfAnexo5.h"
#include "bench/BaseDemo.h"
#include "bench/Cronometro.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);

const char* const kTabelas[] = {"ORDCAI", "DESPES", "VIEWLIQ", "RATEIO_PAGAMENTO", "CONDIA_JUV"};

// The floor: the cheapest statements that touch every movement the annex reads once.
Tempo piso(FbDatabase& db)
{
    return pisoDeSomas(db, {"SELECT SUM(CREDI - DEBIT) FROM ORDCAI", "SELECT SUM(VADEM) FROM DESPES",
                            "SELECT SUM(VADEM) FROM VIEWLIQ", "SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO",
                            "SELECT SUM(CREDI - DEBIT) FROM CONDIA_JUV"});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 7,
                                 {{QStringLiteral("--plans")}, {QStringLiteral("--per-line")}});
    const QString& pasta = comando.pasta;

    try {
        const QString atual = QDir(pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        preparaBaseDemo(out, atual, 2020, comando.opcoes);
        FbDatabase db;
        db.attach(atual);
        SqlConnection conexao(db);
        for (const char* tabela : kTabelas)
            out << tabela << ": " << contaLinhas(db, QLatin1String(tabela)) << Qt::endl;

        const bool porLinha = comando.tem(QStringLiteral("--per-line"));
        const auto calcula = [&] {
            return mede([&] {
                PedidoAnexo pedido;
                pedido.conexao = &conexao;
                pedido.tipoEntidade = QStringLiteral("C");
                RgfAnexo5 dm(pedido);
                dm.usaMovimentosAgrupados(!porLinha);
                if (!dm.executa(false, false).ok())
                    throw FbError(QStringLiteral("o cálculo do anexo 5 do RGF falhou"));
            });
        };
        if (comando.planos) {
            ContextoRgf5 contexto;
            contexto.catalogo.ano = 2020;
            contexto.catalogo.layout = QStringLiteral("S");
            contexto.tipoEntidade = QStringLiteral("C");
            TransactionGuard tr(db);
            FbStatement q(tr, MontaAnexoRgf5(contexto).regraDoTipo(5, MontaAnexoRgf5::Restos)->consulta().sql);
            out << "linha 5:" << Qt::endl << q.plan() << Qt::endl;
        }

        comparaComPiso(
            out, comando.repeticoes, "piso (uma soma por tabela)", [&] { return piso(db); },
            porLinha ? "CALCULA_ANEXO_RGF5 consolidado, consultas por linha" : "CALCULA_ANEXO_RGF5 consolidado",
            calcula);
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
