// bench_anexo11 [folder] [--scale F] [--seed N] [--runs N]
// Builds (or reuses, when the folder already holds it) the benchmark database of the demo
// generator, BRUX2020.FDB (about a million revenue and a million expense movements at the default
// scale 500); then, in one loop repeated --runs times (7 by default), times side by side the floor
// (one plain sum over each movement table the capital-revenue annex reads: RECEIT, RECALP, DESPES,
// VIEWLIQ, RATEIO_PAGAMENTO, ORDCAI and DESALD) and the annex of the sixth bimester, computed and
// stored, and prints the minimum and the median of each and their ratio.
#include "annexes/rreo/RreoAnexo11.h"
#include "bench/BaseDemo.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return comparaAnexoDoSextoBimestre(app.arguments().mid(1),
                                       {"SELECT SUM(VAREC) FROM RECEIT", "SELECT SUM(VALOR) FROM RECALP",
                                        "SELECT SUM(VADEM) FROM DESPES", "SELECT SUM(VADEM) FROM VIEWLIQ",
                                        "SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO",
                                        "SELECT SUM(CREDI - DEBIT) FROM ORDCAI", "SELECT SUM(VALOR) FROM DESALD"},
                                       "CALCULA_ANEXO11 6º bimestre", [](FbDatabase& db) {
                                           SqlConnection conexao(db);
                                           RreoAnexo11 dm(sextoBimestre(conexao));
                                           return dm.executa(false, false).ok();
                                       });
}
