// bench_anexo1 [folder] [--scale F] [--seed N] [--runs N] [--bimestre N] [--plans] [--lines] [--statements]
//              [--estado UF] [--per-line]
// Builds (or reuses, when the folder already holds it) the benchmark database of the demo
// generator, BRUX2020.FDB, at the default scale 500. Then, in one loop repeated --runs times (7 by
// default), times side by side the floor (one plain sum of each movement table the annex reads, up to
// the bimester's end: RECEIT, RECALP, DESPES, DESALD, VIEWLIQ and RATEIO_PAGAMENTO) and the budget balance of the
// bimester --bimestre (the sixth by default; national layout, with its intra-budget sections), and prints the minimum
// and the median of each with the ratio of the medians. --plans prints the plan Firebird chooses for every line's
// rule's statement in the catalogue, --lines the time each one takes;
// --statements runs the annex once more and prints where its processor time went, statement by statement.
// --estado UF computes the state court's layout "N" of UF (SP or RO) instead of the national one: the client's state
// (CADCLI.EST) is set to UF first, and stays so in the folder. --per-line runs each line's rule's statement instead of
// the run's grouped reading.
#include "annexes/rreo/MontaAnexo1.h"
#include "annexes/rreo/RreoAnexo1.h"
#include "bench/BaseDemo.h"
#include "bench/PerfilConsultas.h"
#include "bench/Serie.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);

// The floor: the cheapest statement that reads once every movement the annex sums.
Tempo piso(FbDatabase& db, const QDate& fim, QString* plano)
{
    return mede([&] {
        TransactionGuard tr(db);
        FbStatement q(tr,
                      QStringLiteral("SELECT (SELECT SUM(VAREC) FROM RECEIT WHERE DTLAN <= ?), (SELECT SUM(VALOR) "
                                     "FROM RECALP WHERE DTLAN <= ?), (SELECT SUM(VADEM) FROM DESPES WHERE DATAE <= "
                                     "?), (SELECT SUM(VALOR) FROM DESALD WHERE DTLAN <= ?), (SELECT SUM(VADEM) FROM "
                                     "VIEWLIQ WHERE DATAE <= ?), (SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO WHERE "
                                     "DTLAN <= ?) FROM RDB$DATABASE"));
        *plano = q.plan();
        q.execute({fim, fim, fim, fim, fim, fim});
        q.fetch();
        q.close();
        tr.commit();
    });
}

// Every line's rule's statement of the sixth bimester with its plan (planos) or its time.
void porLinha(FbDatabase& db, int ano, bool planos)
{
    ContextoCatalogo contexto;
    contexto.ano = ano;
    contexto.layout = QStringLiteral("S");
    PeriodoAnexo1 periodo;
    periodo.dataIni = QStringLiteral("01.11.%1").arg(ano);
    periodo.dataFim = QStringLiteral("31.12.%1").arg(ano);
    periodo.sextoBimestre = true;
    periodo.temReceitaIntra = periodo.temDespesaIntra = true;
    const MontaAnexo1 catalogo(contexto, periodo);
    TransactionGuard tr(db);
    for (const LinhaAnexo& l : catalogo.linhas()) {
        if (l.filtro != QLatin1String("SQL"))
            continue;
        const std::optional<regras::Regra> regra =
            catalogo.regraDaLinha(l.codigo, l.tipoRelatorio.startsWith(QLatin1String("RECEITA")) ? 1 : 2);
        if (!regra)
            continue;
        planoOuTempoDaLinha(out, tr, l.codigo, l.tipoRelatorio, regra->consulta(), planos);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 7,
                                 {{QStringLiteral("--plans")},
                                  {QStringLiteral("--lines")},
                                  {QStringLiteral("--statements")},
                                  {QStringLiteral("--bimestre"), OpcaoBench::Inteiro, 1, 6, QStringLiteral("N")},
                                  {QStringLiteral("--estado"), OpcaoBench::Texto, 0, 0, QStringLiteral("UF")},
                                  {QStringLiteral("--per-line")}});
    const QString estado = comando.valor(QStringLiteral("--estado"));
    if (comando.tem(QStringLiteral("--estado")) && !QStringList{"SP", "RO"}.contains(estado))
        LinhaDeComando::recusa(QStringLiteral("--estado: \"%1\" não tem leiaute do tribunal estadual").arg(estado),
                               {{QStringLiteral("--estado"), OpcaoBench::Texto, 0, 0, QStringLiteral("UF")}});

    try {
        const int ano = 2020;
        const QString atual = QDir(comando.pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        preparaBaseDemo(out, atual, ano, comando.opcoes);
        mudaEstado({atual}, estado);
        FbDatabase db;
        db.attach(atual);
        out << "linhas: " << contaLinhas(db, QStringLiteral("RECEIT")) << " em RECEIT, "
            << contaLinhas(db, QStringLiteral("DESPES")) << " em DESPES" << Qt::endl;
        if (comando.planos || comando.tem(QStringLiteral("--lines")))
            porLinha(db, ano, comando.planos);

        // The annex of the bimester --bimestre (the sixth by default); the floor reads up to its end.
        const int bimestre = comando.valor(QStringLiteral("--bimestre"), QStringLiteral("6")).toInt();
        const auto pedido = [&](SqlConnection& conexao) {
            PedidoAnexo p = doBimestre(conexao, ano, bimestre);
            if (!estado.isEmpty())
                p.layoutStn = QStringLiteral("N");
            return p;
        };
        const QDate fim = PeriodoAnexo::doBimestre(ano, bimestre, 2 * bimestre).fim;
        const QString nome = QStringLiteral("CALCULA_ANEXO1 %1º bimestre%2")
                                 .arg(bimestre)
                                 .arg(estado.isEmpty() ? QString() : QStringLiteral(", leiaute N de ") + estado);
        const bool agrupado = !comando.tem(QStringLiteral("--per-line"));

        const auto calcula = [&] {
            return mede([&] {
                SqlConnection conexao(db);
                RreoAnexo1 dm(pedido(conexao));
                dm.usaMovimentosAgrupados(agrupado);
                if (!dm.executa(false, false).ok())
                    throw FbError(QStringLiteral("o cálculo do anexo 1 falhou"));
            });
        };

        comparaComPiso(
            out, comando.repeticoes, "piso (seis tabelas de movimento)",
            [&](QString* plano) { return piso(db, fim, plano); }, nome.toUtf8().constData(), calcula);
        if (comando.tem(QStringLiteral("--statements")))
            imprimePerfil(out, [&] { return calcula().cpu; });
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
