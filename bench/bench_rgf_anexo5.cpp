// bench_rgf_anexo5 [folder] [--scale F] [--seed N] [--runs N] [--plans] [--per-line] [--costs]
// Builds (or reuses, when the folder already holds it) the benchmark database of the demo
// generator, BRUX2020.FDB (about a million revenue and a million expense movements at the default
// scale 500); then, in one loop repeated --runs times (7 by default), times side by side the floor
// (one plain sum over each movement table the cash-availability annex reads: ORDCAI, DESPES, VIEWLIQ,
// RATEIO_PAGAMENTO and CONDIA_JUV) and RGF annex 5 of the consolidated scope in the national layout,
// computed and stored, and prints the minimum of each and their ratio. The annex answers its lines
// from one reading of the movements; --per-line runs each line's statement instead. --plans prints
// the plan Firebird chooses for the statement of line 5 and for the reading's statements. --costs times,
// --runs times beside the annex, the least any program must do for it through this engine's API: the
// reading's statements, each row fetched once with nothing done to it; prints each part's median,
// their sum and the annex's median against it.
#include "annexes/rgf/LeituraRgf5.h"
#include "annexes/rgf/MontaAnexoRgf5.h"
#include "annexes/rgf/RgfAnexo5.h"
#include "bench/BaseDemo.h"
#include "bench/Cronometro.h"
#include "bench/PerfilConsultas.h"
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
    const LinhaDeComando comando(
        app.arguments().mid(1), 7,
        {{QStringLiteral("--plans")}, {QStringLiteral("--per-line")}, {QStringLiteral("--costs")}});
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
            FbStatement q(tr, MontaAnexoRgf5(contexto).consulta(5, QStringLiteral("RESTOS")));
            out << "linha 5:" << Qt::endl << q.plan() << Qt::endl;
            for (const BoundSql& c : LeituraRgf5::movimentos(2020)) {
                FbStatement l(tr, c.sql);
                out << c.sql << Qt::endl << l.plan() << Qt::endl;
            }
        }

        comparaComPiso(
            out, comando.repeticoes, "piso (uma soma por tabela)", [&] { return piso(db); },
            porLinha ? "CALCULA_ANEXO_RGF5 consolidado, consultas por linha" : "CALCULA_ANEXO_RGF5 consolidado",
            calcula);
        if (comando.tem(QStringLiteral("--costs"))) {
            using L = LeituraRgf5;
            const QVector<BoundSql> consultas = L::movimentos(2020);
            const auto de = [&consultas](int i) { return ConsultaDoCusto(consultas.at(i)); };
            imprimeCustos(out, db, comando.repeticoes, calcula,
                          {{"empenhos, em ordem de chave", {de(L::DosEmpenhos)}},
                           {"liquidações por empenho", {de(L::DasLiquidacoes)}},
                           {"pagamentos por empenho", {de(L::DosPagamentos)}},
                           {"caixa e razão", {de(L::DoCaixa), de(L::DasDemaisObrigacoes), de(L::DaInsuficiencia)}}});
        }
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
