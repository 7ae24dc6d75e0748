// bench_rgf_anexo1 [folder] [--scale F] [--seed N] [--runs N] [--per-line] [--plans] [--costs] [--statements]
//                  [--estado UF]
// Builds (or reuses, when the folder already holds them) the benchmark databases of the demo
// generator, BRUX2020.FDB and BRUX2019.FDB (about a million expense movements a year at the default
// scale 500). The net current revenue of RREO annex 3 is computed once, unmeasured, for the two
// months. Then, in one loop repeated --runs times (7 by default), times side by side the floor (one
// plain sum of the year's liquidations and one of the year's commitments; and the same with one of
// the year's collections, which the transfers' lines read), the liquidations' sum alone, and the
// personnel-expense annex, executive scope, for December and for April (whose window reaches into
// BRUX2019.FDB), and prints the minimum and the median of each with the ratios of the medians to
// both floors. --per-line runs every line's rule's statement over the
// movements themselves instead of the run's grouped movements. --plans prints the plan Firebird
// chooses for the statement of every line's rule on the exercise's database. --costs times, per month, the least
// the run must do through the engine's API: every row of the tables it reads (the commitments with
// the columns a class keeps and the liquidations, each dated up to the window's last day in that
// database, the sheets and the entities) fetched once with nothing done to them, on both databases;
// and, beside it, the walk of those commitments and liquidations (DespesasPorChave) the run makes. --statements runs
// each month once more, after the timed loop, with the statement profile on and prints where its processor time went.
// --estado UF computes the state court's layout "N" of UF (SP, RO, MA, PI, GO or RS) instead of the national one: the
// client's state (CADCLI.EST) of both databases is set to UF first, and stays so in the folder.
#include "annexes/engine/DespesasPorChave.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/MontaAnexoRgf1.h"
#include "annexes/rgf/RgfAnexo1.h"
#include "annexes/rreo/AnexosRreo.h"
#include "bench/BaseDemo.h"
#include "bench/PerfilConsultas.h"
#include "bench/Serie.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"
#include "schema/SchemaBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace {

QTextStream out(stdout);

qint64 contaLiquidacoes(FbDatabase& db)
{
    TransactionGuard tr(db);
    FbStatement q(tr, QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ"));
    q.execute();
    q.fetch();
    return q.value(0).toLongLong();
}

// The floor: the cheapest statement that touches every liquidation of the year once.
Tempo piso(FbDatabase& db, int ano, QString* plano)
{
    return mede([&] {
        TransactionGuard tr(db);
        FbStatement q(tr, QStringLiteral("SELECT SUM(VADEM) FROM VIEWLIQ WHERE DATAE BETWEEN ? AND ?"));
        *plano = q.plan();
        q.execute({QDate(ano, 1, 1), QDate(ano, 12, 31)});
        q.fetch();
        q.close();
        tr.commit();
    });
}

void mostraPlanos(FbDatabase& db, int ano, const QString& mes)
{
    ContextoRgf1 c;
    c.catalogo.ano = ano;
    c.catalogo.layout = QStringLiteral("S");
    c.mes = mes;
    c.tipoEntidade = QStringLiteral("E");
    c.filtroEmpresa.sql = QStringLiteral("AND C.EMPRESA not in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ");
    c.anoRestos = mes == QLatin1String("12") ? ano : ano - 1;
    c.restosExtraorcamentarios = mes != QLatin1String("12");
    const MontaAnexoRgf1 catalogo(c);
    TransactionGuard tr(db);
    for (const LinhaAnexo& l : catalogo.linhas()) {
        if (l.filtro != QLatin1String("SQL"))
            continue;
        const std::optional<regras::Regra> regra =
            catalogo.regraDaLinha(l.codigo, true, QStringLiteral("<="), mes.toInt());
        if (!regra)
            continue;
        planoOuTempoDaLinha(out, tr, l.codigo, l.tipoRelatorio, regra->consulta(), true);
    }
}

// Every row of `sql` fetched, nothing read from it: what crossing the API costs for those rows.
qint64 buscaTudo(FbTransaction& tr, const QString& sql, const QVariantList& valores = {})
{
    FbStatement q(tr, sql);
    q.execute(valores);
    qint64 n = 0;
    while (q.fetch())
        ++n;
    q.close();
    return n;
}

// The columns of the commitments a class of the walk keeps.
const char* const kColunasDoEmpenho = "PKEMP, FICHA, CATEC, CATEC_STN, FONTE_STN, COMPFR_STN, CATEC_ANT, DT_APURACAO, "
                                      "DATAE, TPEM, PKEMPA, VADEM, SUBSTRING(CODLO_ANT FROM 1 FOR 4), ANO_REF";

void mostraCustos(FbDatabase& atual, FbDatabase& anterior, int ano, int mes, int repeticoes)
{
    // The month's window ends on its last day in the exercise's database and, before December, on the
    // previous exercise's last day in that one's (null: December reads nothing there).
    const QPair<FbDatabase*, QDate> bases[] = {{&atual, QDate(ano, mes, 1).addMonths(1).addDays(-1)},
                                               {&anterior, mes < 12 ? QDate(ano - 1, 12, 31) : QDate()}};
    Serie sBusca, sCaminha;
    qint64 linhas = 0;
    for (int i = 0; i < repeticoes; ++i) {
        Tempo busca, caminha;
        linhas = 0;
        for (const auto& [db, ate] : bases) {
            if (!ate.isValid())
                continue;
            TransactionGuard tr(*db);
            busca = soma(
                busca, mede([&, ate = ate] {
                    linhas += buscaTudo(tr, QStringLiteral("SELECT PKEMP, DATAE, VADEM FROM VIEWLIQ WHERE DATAE <= ?"),
                                        {ate});
                    linhas += buscaTudo(
                        tr,
                        QStringLiteral("SELECT %1 FROM DESPES WHERE DATAE <= ?").arg(QLatin1String(kColunasDoEmpenho)),
                        {ate});
                    linhas += buscaTudo(tr, QStringLiteral("SELECT * FROM DESDIS"));
                    linhas += buscaTudo(tr, QStringLiteral("SELECT * FROM TABEMPRESA"));
                }));
            caminha = soma(caminha, mede([&, ate = ate] {
                               DespesasPorChave d(tr);
                               DespesasPorChave::PorClasse p = d.porClasse({}, ate);
                               d.somaPorClasse(p, DespesasPorChave::Tipo::Liquidacoes, ate);
                           }));
            tr.rollback();
        }
        sBusca.tempos << busca;
        sCaminha.tempos << caminha;
    }
    out << "custos do mês " << mes << ": " << linhas << " linhas" << Qt::endl;
    imprime(out, "  buscar as linhas", sBusca);
    imprime(out, "  caminhar (DespesasPorChave)", sCaminha);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 7,
                                 {{QStringLiteral("--per-line")},
                                  {QStringLiteral("--plans")},
                                  {QStringLiteral("--costs")},
                                  {QStringLiteral("--statements")},
                                  {QStringLiteral("--estado"), OpcaoBench::Texto, 0, 0, QStringLiteral("UF")}});
    const QString& pasta = comando.pasta;
    const QString estado = comando.valor(QStringLiteral("--estado"));
    if (comando.tem(QStringLiteral("--estado")) && !QStringList{"SP", "RO", "MA", "PI", "GO", "RS"}.contains(estado))
        LinhaDeComando::recusa(QStringLiteral("--estado: \"%1\" não tem leiaute do tribunal estadual").arg(estado),
                               {{QStringLiteral("--estado"), OpcaoBench::Texto, 0, 0, QStringLiteral("UF")}});

    try {
        const int ano = 2020;
        const QString atual = QDir(pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        const QString anterior = QDir(pasta).filePath(QStringLiteral("BRUX2019.FDB"));
        preparaBaseDemo(out, anterior, ano - 1, comando.opcoes);
        preparaBaseDemo(out, atual, ano, comando.opcoes);

        mudaEstado({atual, anterior}, estado);

        FbDatabase db;
        db.attach(atual);
        SqlConnection conexao(db);
        SqlConnection conexaoAnt;
        conexaoAnt.setLocation(anterior);
        ServicoAnexos servico;
        registraAnexosRreo(servico);
        out << "liquidações: " << contaLiquidacoes(db) << " (" << ano << "), "
            << contaLiquidacoes(conexaoAnt.database()) << " (" << ano - 1 << ")" << Qt::endl;
        const bool agrupado = !comando.tem(QStringLiteral("--per-line"));
        if (comando.planos) {
            out << "consultas das regras" << Qt::endl;
            mostraPlanos(db, ano, QStringLiteral("12"));
            mostraPlanos(db, ano, QStringLiteral("04"));
        }

        if (comando.tem(QStringLiteral("--costs"))) {
            mostraCustos(db, conexaoAnt.database(), ano, 12, comando.repeticoes);
            mostraCustos(db, conexaoAnt.database(), ano, 4, comando.repeticoes);
        }

        const auto calcula = [&](const QString& mes) {
            return mede([&] {
                PedidoAnexo pedido;
                pedido.conexao = &conexao;
                pedido.conexaoAnterior = &conexaoAnt;
                pedido.servico = &servico;
                pedido.tipoEntidade = QStringLiteral("E");
                pedido.periodo.mes = mes.toInt();
                if (!estado.isEmpty())
                    pedido.layoutStn = QStringLiteral("N");
                RgfAnexo1 dm(pedido);
                dm.usaMovimentosAgrupados(agrupado);
                const ResultadoAnexo resultado = dm.executa(false, false);
                if (!resultado.ok())
                    throw FbError(QStringLiteral("o cálculo do anexo 1 do RGF falhou: ") + resultado.texto());
            });
        };

        const auto pisoDasTabelas = [&] {
            return pisoDoAno(db, ano,
                             {"SELECT SUM(VADEM) FROM VIEWLIQ WHERE DATAE BETWEEN ? AND ?",
                              "SELECT SUM(VADEM) FROM DESPES WHERE DATAE BETWEEN ? AND ?"});
        };
        // The transfers' lines read the collections too.
        const auto pisoComReceitas = [&] {
            return pisoDoAno(db, ano,
                             {"SELECT SUM(VADEM) FROM VIEWLIQ WHERE DATAE BETWEEN ? AND ?",
                              "SELECT SUM(VADEM) FROM DESPES WHERE DATAE BETWEEN ? AND ?",
                              "SELECT SUM(VAREC) FROM RECEIT WHERE DTLAN BETWEEN ? AND ?"});
        };

        // One unmeasured round computes annex 3 for both months and warms the page cache.
        QString planoPiso;
        piso(db, ano, &planoPiso);
        pisoDasTabelas();
        pisoComReceitas();
        calcula(QStringLiteral("12"));
        calcula(QStringLiteral("04"));
        Serie sPiso, sPisoReceitas, sLiquidacoes, sDezembro, sAbril;
        for (int i = 0; i < comando.repeticoes; ++i) {
            sPiso.tempos << pisoDasTabelas();
            sPisoReceitas.tempos << pisoComReceitas();
            sLiquidacoes.tempos << piso(db, ano, &planoPiso);
            sDezembro.tempos << calcula(QStringLiteral("12"));
            sAbril.tempos << calcula(QStringLiteral("04"));
        }

        if (comando.tem(QStringLiteral("--statements"))) {
            for (const char* mes : {"12", "04"}) {
                out << "perfil do mês " << mes << Qt::endl;
                imprimePerfil(
                    out, [&] { return calcula(QString::fromLatin1(mes)).cpu; }, 25);
            }
        }

        out << comando.repeticoes << " repetições, " << (agrupado ? "movimentos agrupados" : "consultas por linha")
            << ", leiaute " << (estado.isEmpty() ? QStringLiteral("nacional") : QStringLiteral("N de ") + estado)
            << "; plano do piso das liquidações: " << planoPiso << Qt::endl;
        imprime(out, "piso (VIEWLIQ e DESPES)", sPiso);
        imprime(out, "piso (VIEWLIQ, DESPES e RECEIT)", sPisoReceitas);
        imprime(out, "SUM(VADEM) de VIEWLIQ", sLiquidacoes);
        imprime(out, "CALCULA_ANEXO_RGF1 dezembro", sDezembro);
        imprime(out, "CALCULA_ANEXO_RGF1 abril", sAbril);
        out << "razão dezembro/piso: " << sDezembro.razao(sPiso) << Qt::endl;
        out << "razão abril/piso:    " << sAbril.razao(sPiso) << Qt::endl;
        out << "razão dezembro/piso com RECEIT: " << sDezembro.razao(sPisoReceitas) << Qt::endl;
        out << "razão abril/piso com RECEIT:    " << sAbril.razao(sPisoReceitas) << Qt::endl;
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
