// bench_anexo3 [folder] [--scale F] [--seed N] [--runs N] [--per-line] [--plans] [--estado UF]
// Builds (or reuses, when the folder already holds them) the benchmark databases of the demo
// generator, BRUX2020.FDB and BRUX2019.FDB, with about a million revenue movements a year at the
// default scale 500. Then, in one loop repeated --runs times (7 by default), times side by side the
// net-current-revenue annex for December, for March (whose window reaches into BRUX2019.FDB) and for
// the previous exercise's own December (computed from BRUX2019.FDB, as the fiscal-management annexes
// ask for it), each beside its floor, and prints the minimum and the median of each with the ratios
// of the medians to the floors. A floor is one plain sum over each movement table the annex reads
// (collections RECEIT, forecast updates RECALP), in each database it reads: December's, the year's
// rows of BRUX2020.FDB; March's, those and the rows of BRUX2019.FDB from April to December, the
// months of its window that the previous exercise holds; the previous December's, the year's rows of
// BRUX2019.FDB. Pairing the measurements in one loop lets a busy machine slow them all alike. --per-line runs every
// line's rule's statement instead of reading the lines from the run's grouped collections. --plans prints the plan
// Firebird chooses for every line's rule's statement. --estado UF computes the state court's layout "N" of UF
// (SP, RO, GO, PI or RS) instead of the national one: the client's state (CADCLI.EST) of both databases
// is set to UF first, and stays so in the folder.
#include "annexes/rreo/MontaAnexo3.h"
#include "annexes/rreo/RreoAnexo3.h"
#include "bench/BaseDemo.h"
#include "bench/PerfilConsultas.h"
#include "bench/Serie.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <algorithm>

namespace {

QTextStream out(stdout);

qint64 contaReceitas(FbDatabase& db)
{
    TransactionGuard tr(db);
    FbStatement q(tr, QStringLiteral("SELECT COUNT(*) FROM RECEIT"));
    q.execute();
    q.fetch();
    return q.value(0).toLongLong();
}

// The plain sums of a floor: the statements take the first and the last day of the rows summed.
const std::initializer_list<const char*> kSomas = {"SELECT SUM(VAREC) FROM RECEIT WHERE DTLAN BETWEEN ? AND ?",
                                                   "SELECT SUM(VALOR) FROM RECALP WHERE DTLAN BETWEEN ? AND ?"};

// The floor of the reference month `mes`: the exercise's rows of the year, and, when the window
// reaches into the previous exercise, that database's rows of the months after `mes`.
Tempo piso(FbDatabase& db, FbDatabase& dbAnterior, int ano, int mes)
{
    return mede([&] {
        somasDoPeriodo(db, QDate(ano, 1, 1), QDate(ano, 12, 31), kSomas);
        if (mes < 12)
            somasDoPeriodo(dbAnterior, QDate(ano - 1, mes + 1, 1), QDate(ano - 1, 12, 31), kSomas);
    });
}

QString planoDoPiso(FbDatabase& db)
{
    TransactionGuard tr(db);
    return FbStatement(tr, QString::fromLatin1(*kSomas.begin())).plan();
}

void mostraPlanos(FbDatabase& db, int ano)
{
    ContextoCatalogo contexto;
    contexto.ano = ano;
    contexto.layout = QStringLiteral("S");
    const MontaAnexo3 catalogo(contexto);
    TransactionGuard tr(db);
    for (const LinhaAnexo& l : catalogo.linhas()) {
        if (l.filtro != QLatin1String("SQL"))
            continue;
        const std::optional<regras::Regra> regra = catalogo.regraDaLinha(l.codigo, true, true, 12);
        if (!regra)
            continue;
        planoOuTempoDaLinha(out, tr, l.codigo, l.tipoRelatorio, regra->consulta(), true);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const OpcaoBench opcaoEstado{QStringLiteral("--estado"), OpcaoBench::Texto, 0, 0, QStringLiteral("UF")};
    const LinhaDeComando comando(app.arguments().mid(1), 7,
                                 {{QStringLiteral("--per-line")}, {QStringLiteral("--plans")}, opcaoEstado});
    const bool agrupado = !comando.tem(QStringLiteral("--per-line"));
    const QString& pasta = comando.pasta;
    const QString estado = comando.valor(QStringLiteral("--estado"));
    if (comando.tem(QStringLiteral("--estado")) && !QStringList{"SP", "RO", "GO", "PI", "RS"}.contains(estado))
        LinhaDeComando::recusa(QStringLiteral("--estado: \"%1\" não tem leiaute do tribunal estadual").arg(estado),
                               {opcaoEstado});

    try {
        const int ano = 2020;
        const QString atual = QDir(pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        const QString anterior = QDir(pasta).filePath(QStringLiteral("BRUX2019.FDB"));
        preparaBaseDemo(out, anterior, ano - 1, comando.opcoes);
        preparaBaseDemo(out, atual, ano, comando.opcoes);
        mudaEstado({atual, anterior}, estado);

        FbDatabase db;
        db.attach(atual);
        FbDatabase dbAnterior;
        dbAnterior.attach(anterior);
        out << "movimentos de receita: " << contaReceitas(db) << " (" << ano << "), " << contaReceitas(dbAnterior)
            << " (" << ano - 1 << ")" << Qt::endl;
        if (comando.planos)
            mostraPlanos(db, ano);

        const auto calcula = [&](const QString& mes, const QString& anoReferencia = {}) {
            return mede([&] {
                SqlConnection conexao(db);
                SqlConnection conexaoAnterior(dbAnterior);
                PedidoAnexo pedido;
                pedido.conexao = &conexao;
                pedido.conexaoAnterior = &conexaoAnterior;
                pedido.periodo.mes = mes.toInt();
                pedido.anoReferencia = anoReferencia;
                if (!estado.isEmpty())
                    pedido.layoutStn = QStringLiteral("N");
                RreoAnexo3 dm(pedido);
                dm.usaMovimentosAgrupados(agrupado);
                if (!dm.executa(false, false).ok())
                    throw FbError(QStringLiteral("o cálculo do anexo 3 falhou"));
            });
        };

        // One unmeasured round warms the page cache for all four.
        piso(db, dbAnterior, ano, 12);
        piso(db, dbAnterior, ano, 3);
        calcula(QStringLiteral("12"));
        calcula(QStringLiteral("03"));
        const QString anoAnterior = QString::number(ano - 1);
        calcula(QStringLiteral("12"), anoAnterior);
        Serie sPisoDezembro, sPisoMarco, sDezembro, sMarco, sPisoAnterior, sAnterior;
        for (int i = 0; i < comando.repeticoes; ++i) {
            sPisoDezembro.tempos << piso(db, dbAnterior, ano, 12);
            sDezembro.tempos << calcula(QStringLiteral("12"));
            sPisoMarco.tempos << piso(db, dbAnterior, ano, 3);
            sMarco.tempos << calcula(QStringLiteral("03"));
            sPisoAnterior.tempos << piso(dbAnterior, dbAnterior, ano - 1, 12);
            sAnterior.tempos << calcula(QStringLiteral("12"), anoAnterior);
        }

        out << comando.repeticoes << " repetições, " << (agrupado ? "coletas agrupadas" : "consultas por linha")
            << "; pisos: RECEIT e RECALP de " << ano << " (dezembro), mais de abril a dezembro de " << ano - 1
            << " (março); plano: " << planoDoPiso(db) << Qt::endl;
        imprime(out, "piso de dezembro", sPisoDezembro);
        imprime(out, "CALCULA_ANEXO3 dezembro", sDezembro);
        imprime(out, "piso de março", sPisoMarco);
        imprime(out, "CALCULA_ANEXO3 março", sMarco);
        imprime(out, "piso de dezembro do exercício anterior", sPisoAnterior);
        imprime(out, "CALCULA_ANEXO3 dezembro do exercício anterior", sAnterior);
        out << "razão dezembro/piso: " << sDezembro.razao(sPisoDezembro) << Qt::endl;
        out << "razão março/piso:    " << sMarco.razao(sPisoMarco) << Qt::endl;
        out << "razão dezembro anterior/piso: " << sAnterior.razao(sPisoAnterior) << Qt::endl;
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
