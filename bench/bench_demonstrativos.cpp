// bench_demonstrativos [folder] [--scale F] [--seed N] [--runs N]
// Builds (or reuses, when the folder already holds it) the benchmark database of the demo
// generator, BRUX2020.FDB, with about a million revenue and a million expense movements at the
// default scale 500. Then, in one loop repeated --runs times (5 by default), times side by side the
// floor, one plain SUM over every row of DESPES, and each of two reports of resolution 012/2016 laid
// out as the preview would: Modelo 23 for the whole exercise (the list's print) and Quadro 4. Prints
// the minimum and median of each and their ratios to the floor.
#include "bench/BaseDemo.h"
#include "bench/Serie.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/ReportLayout.h"
#include "platform/ReportViewer.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "statements/M23.h"
#include "statements/Quadro4.h"

#include <QDir>
#include <QGuiApplication>

#include <exception>

namespace {

QTextStream out(stdout);

// Lays the report out as the preview does and shows nothing.
class SoLayout final : public ReportViewer
{
public:
    void show(Report& report) override { paginas = int(ReportLayout::build(report).pages.size()); }
    int paginas = 0;
};

Tempo piso(FbDatabase& db)
{
    return mede([&] {
        TransactionGuard tr(db);
        FbStatement q(tr, QStringLiteral("SELECT SUM(VADEM) FROM DESPES"));
        q.execute();
        q.fetch();
        q.close();
        tr.commit();
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 5);

    try {
        const int ano = 2020;
        const QString atual = QDir(comando.pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        preparaBaseDemo(out, atual, ano, comando.opcoes);
        FbDatabase db;
        db.attach(atual);
        SqlConnection conexao(db);
        SoLayout viewer;
        ReportViewer* anterior = ReportViewer::install(&viewer);

        Serie sPiso, sM23, sQuadro4;
        int paginasM23 = 0, paginasQuadro4 = 0;
        for (int i = 0; i < comando.repeticoes; ++i) {
            sPiso.tempos << piso(db);
            sM23.tempos << mede([&] {
                M23 m;
                m.imprimeExercicio(conexao, QString::number(ano), QStringLiteral("0000"));
                paginasM23 = viewer.paginas;
            });
            sQuadro4.tempos << mede([&] {
                Quadro4 q(conexao);
                q.imprimir();
                paginasQuadro4 = viewer.paginas;
            });
        }
        ReportViewer::install(anterior);
        imprime(out, "piso (SUM de DESPES)", sPiso);
        imprime(out, "Modelo 23 (exercício)", sM23);
        imprime(out, "Quadro 4", sQuadro4);
        out << "páginas: Modelo 23 " << paginasM23 << ", Quadro 4 " << paginasQuadro4 << Qt::endl;
        out << "razão Modelo 23 / piso: " << sM23.razao(sPiso) << Qt::endl;
        out << "razão Quadro 4 / piso:  " << sQuadro4.razao(sPiso) << Qt::endl;
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        out << "erro: " << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
