// bench_anexo4 [folder] [--scale F] [--seed N] [--runs N]
// Builds (or reuses, when the folder already holds them) the benchmark databases of the demo
// generator, BRUX2020.FDB and BRUX2019.FDB, at the default scale 500. Then, in one loop repeated
// --runs times (7 by default), times side by side the floor (one plain sum of every collection,
// commitment and ledger entry up to December: RECEIT, DESPES and CONDIA_JUV) and the own pension
// scheme's annex of the sixth bimester, both plans with the previous year's columns from
// BRUX2019.FDB, and prints the minimum and the median of each with the ratio of the medians.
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
Tempo piso(FbDatabase& db, int ano)
{
    return mede([&] {
        TransactionGuard tr(db);
        FbStatement q(tr, QStringLiteral("SELECT (SELECT SUM(VAREC) FROM RECEIT WHERE DTLAN <= ?), (SELECT SUM(VADEM) "
                                         "FROM DESPES WHERE DATAE <= ?), (SELECT SUM(DEBIT - CREDI) FROM CONDIA_JUV "
                                         "WHERE DATAE <= ?) FROM RDB$DATABASE"));
        const QDate fim(ano, 12, 31);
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
    const LinhaDeComando comando(app.arguments().mid(1));
    const QString& pasta = comando.pasta;

    try {
        const int ano = 2020;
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
                PedidoAnexo pedido = sextoBimestre(conexao, ano);
                pedido.conexaoAnterior = &conexaoAnterior;
                RreoAnexo4 dm(pedido);
                if (!dm.executa(false, false).ok())
                    throw FbError(QStringLiteral("o cálculo do anexo 4 falhou"));
            });
        };

        // One unmeasured round warms the page cache for both.
        piso(db, ano);
        calcula();
        Serie sPiso, sAnexo;
        for (int i = 0; i < comando.repeticoes; ++i) {
            sPiso.tempos << piso(db, ano);
            sAnexo.tempos << calcula();
        }
        out << comando.repeticoes << " repetições" << Qt::endl;
        imprime(out, "piso (RECEIT+DESPES+CONDIA)", sPiso);
        imprime(out, "CALCULA_ANEXO4 6º bimestre", sAnexo);
        out << "razão anexo/piso: " << sAnexo.razao(sPiso) << Qt::endl;
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
