// bench_demonstrativos [folder] [--scale F] [--seed N] [--runs N]
// Builds (or reuses, when the folder already holds it) the benchmark database of the demo
// generator, BRUX2020.FDB, with about a million revenue and a million expense movements at the
// default scale 500. Then, in one loop repeated --runs times (5 by default), times side by side the
// floor, one plain SUM over every row of DESPES, and each of two reports of resolution 012/2016 laid
// out as the preview would: Modelo 23 for the whole exercise (the list's print) and Quadro 4. Prints
// the minimum and median of each and their ratios to the floor.
// --resposta then prints each report printed --runs times more from the statement list
// (RegistroImpressoes, as the program registers them), with a timer ticking every 50 ms on the same
// thread: the longest stretch without a tick of each run (the time the windows could not have
// answered), their medians and the longest stretches of the median run.
#include "bench/BaseDemo.h"
#include "bench/Serie.h"
#include "bench/VigiaDaTela.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/ReportLayout.h"
#include "platform/ReportViewer.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "statements/M23.h"
#include "statements/Quadro4.h"
#include "statements/RegistroImpressoes.h"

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
    const LinhaDeComando comando(app.arguments().mid(1), 5, {{QStringLiteral("--resposta")}});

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
        if (comando.tem(QStringLiteral("--resposta"))) {
            RegistroImpressoes::registra(QStringLiteral("TM23"), [&](const RegistroImpressoes::Contexto& c) {
                M23::instancia().imprimeExercicio(conexao, c.exercicio, c.empresa);
            });
            RegistroImpressoes::registra(QStringLiteral("TdmQuadro4"),
                                         [&](const RegistroImpressoes::Contexto&) { Quadro4(conexao).imprimir(); });
            for (const char* modulo : {"TM23", "TdmQuadro4"}) {
                out << modulo << ":" << Qt::endl;
                CorridasVigiadas vigiadas;
                for (int i = 0; i < comando.repeticoes; ++i) {
                    RegistroImpressoes::Contexto contexto;
                    contexto.conexao = &conexao;
                    contexto.exercicio = QString::number(ano);
                    contexto.empresa = QStringLiteral("0000");
                    auto vigia = std::make_unique<VigiaDaTela>([] { return QStringLiteral("relatório"); });
                    vigia->ligar();
                    const Tempo t = mede([&] { RegistroImpressoes::imprime(QString::fromLatin1(modulo), contexto); });
                    vigia->desligar();
                    vigiadas.acrescenta(t, std::move(vigia));
                    vigiadas.imprimeUltima(out);
                }
                vigiadas.imprime(out);
            }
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
