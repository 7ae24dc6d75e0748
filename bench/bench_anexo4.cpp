// bench_anexo4 [folder] [--scale F] [--seed N] [--runs N] [--bimestre N]
// Builds (or reuses, when the folder already holds them) the benchmark databases of the demo
// generator, BRUX2020.FDB and BRUX2019.FDB, at the default scale 500. Then, in one loop repeated
// --runs times (7 by default), times side by side the floor (one plain sum of every collection,
// commitment and ledger entry up to the bimester's end: RECEIT, DESPES and CONDIA_JUV) and the own
// pension scheme's annex of the bimester --bimestre (the sixth by default), both plans with the
// previous year's columns from BRUX2019.FDB, and prints the minimum and the median of each with the
// ratio of the medians.
#include "annexes/rreo/RreoAnexo4.h"
#include "bench/BaseDemo.h"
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

// The floor: the cheapest statement that reads every row the annex's statements add up, once.
Tempo piso(FbDatabase& db, const QDate& fim)
{
    return mede([&] {
        TransactionGuard tr(db);
        FbStatement q(tr, QStringLiteral("SELECT (SELECT SUM(VAREC) FROM RECEIT WHERE DTLAN <= ?), (SELECT SUM(VADEM) "
                                         "FROM DESPES WHERE DATAE <= ?), (SELECT SUM(DEBIT - CREDI) FROM CONDIA_JUV "
                                         "WHERE DATAE <= ?) FROM RDB$DATABASE"));
        q.execute({fim, fim, fim});
        q.fetch();
        q.close();
        tr.commit();
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 7,
                                 {{QStringLiteral("--bimestre"), OpcaoBench::Inteiro, 1, 6, QStringLiteral("N")}});
    const QString& pasta = comando.pasta;

    try {
        const int ano = 2020;
        const int bimestre = comando.valor(QStringLiteral("--bimestre"), QStringLiteral("6")).toInt();
        const QDate fim = QDate(ano, 2 * bimestre, 1).addMonths(1).addDays(-1);
        const QString atual = QDir(pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        const QString anterior = QDir(pasta).filePath(QStringLiteral("BRUX2019.FDB"));
        preparaBaseDemo(out, atual, ano, comando.opcoes);
        preparaBaseDemo(out, anterior, ano - 1, comando.opcoes);
        FbDatabase db;
        db.attach(atual);
        FbDatabase dbAnterior;
        dbAnterior.attach(anterior);

        const auto calcula = [&] {
            return mede([&] {
                SqlConnection conexao(db);
                SqlConnection conexaoAnterior(dbAnterior);
                PedidoAnexo pedido = doBimestre(conexao, ano, bimestre);
                pedido.conexaoAnterior = &conexaoAnterior;
                RreoAnexo4 dm(pedido);
                if (!dm.executa(false, false).ok())
                    throw FbError(QStringLiteral("o cálculo do anexo 4 falhou"));
            });
        };

        // One unmeasured round warms the page cache for both.
        piso(db, fim);
        calcula();
        Serie sPiso, sAnexo;
        for (int i = 0; i < comando.repeticoes; ++i) {
            sPiso.tempos << piso(db, fim);
            sAnexo.tempos << calcula();
        }
        out << comando.repeticoes << " repetições" << Qt::endl;
        imprime(out, "piso (RECEIT+DESPES+CONDIA)", sPiso);
        imprime(out, QStringLiteral("CALCULA_ANEXO4 %1º bimestre").arg(bimestre).toUtf8().constData(), sAnexo);
        out << "razão anexo/piso: " << sAnexo.razao(sPiso) << Qt::endl;
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
