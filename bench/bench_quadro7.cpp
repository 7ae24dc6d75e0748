// bench_quadro7 [folder] [--scale F] [--seed N] [--runs N]
// Builds (or reuses) the benchmark database of the demo generator, BRUX2020.FDB, then times both
// blocks of Quadro 7 for the exercise (with the default category lists) against the floor, one
// plain scan of RECEIT and one of DESPES, and prints the shorter of the runs and the ratio.
#include "app/XmlDataPacketStore.h"
#include "bench/BaseDemo.h"
#include "bench/Cronometro.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "schema/DemoDatabase.h"
#include "statements/FiltrosQuadro7.h"
#include "statements/Quadro7.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 3);
    try {
        const QString caminho = QDir(comando.pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        preparaBaseDemo(out, caminho, 2020, comando.opcoes);
        FbDatabase db;
        db.attach(caminho);
        SqlConnection conexao(db);
        XmlDataPacketStore store(conexao);
        const QString dados = QDir(comando.pasta).filePath(QStringLiteral("dados")) + QLatin1Char('/');
        FiltrosQuadro7 filtros(conexao, store, dados);
        filtros.show();

        Quadro7 quadro(conexao, store, dados);
        Quadro7::Resultado r;
        comparaComPiso(
            out, comando.repeticoes, "piso (RECEIT e DESPES)",
            [&] {
                return mede([&] {
                    SqlQuery::firstValue(db, QStringLiteral("SELECT SUM(VAREC) FROM RECEIT"));
                    SqlQuery::firstValue(db, QStringLiteral("SELECT SUM(VADEM) FROM DESPES"));
                });
            },
            "Quadro 7, blocos A e B", [&] { return mede([&] { r = quadro.calcula(); }); });

        out << "  (I) " << r.impostosTotal.toString() << ", despesa própria " << r.item10.toString() << ", "
            << r.item11.toString() << "%" << Qt::endl;
    } catch (const std::exception& e) {
        out << "erro: " << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
