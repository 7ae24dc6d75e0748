// bench_contas_anuais [folder] [--scale F] [--seed N] [--runs N]
// Builds (or reuses, when the folder already holds it) the benchmark database of the demo
// generator, BRUX2020.FDB, with about a million revenue and a million expense movements at the
// default scale 500. Then, in one loop repeated --runs times (5 by default), times side by side the
// floor, one plain SUM over the year's rows of each movement table RECEITA_NIVEL and DESPESA_NIVEL
// read (RECEIT, RECALP, DESPES, VIEWLIQ, RATEIO_PAGAMENTO, DESALD), and the whole annual accounts;
// prints the minimum of each, the time of each section in the
// fastest run and the ratio of the minimums.
#include "app/XmlDataPacketStore.h"
#include "bench/BaseDemo.h"
#include "bench/Cronometro.h"
#include "export/xml/XmlContasAnuais.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/SqlConnection.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <ctime>

#include <exception>

namespace {

QTextStream out(stdout);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 5);

    try {
        const int ano = 2020;
        const QString atual = QDir(comando.pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        preparaBaseDemo(out, atual, ano, comando.opcoes);
        FbDatabase db;
        db.attach(atual);
        SqlConnection conexao(db);
        XmlDataPacketStore store(conexao);
        QTemporaryDir saida, dados;

        // The time of each section of a run (wall clock and processor), from the progress step that
        // ends it, kept from the fastest run.
        QList<Tempo> secoes, melhoresSecoes;
        double melhor = -1;
        const auto contas = [&] {
            XmlContasAnuais gerador(nullptr, conexao, &store, dados.path());
            gerador.setExercicio(QString::number(ano));
            gerador.setLocal(saida.path());
            QElapsedTimer relogio;
            std::clock_t processador = 0;
            secoes.clear();
            // The plan's programs restart the bar with their number and step it once each inside their
            // section: those steps are not ends of sections.
            int programas = 0;
            QObject::connect(&gerador, &GeradorXml::onBar1, [&](bool passo, int total) {
                if (!passo && total != XmlContasAnuais::kPassos) {
                    programas = total;
                    return;
                }
                if (passo && programas > 0) {
                    --programas;
                    return;
                }
                if (passo)
                    secoes << Tempo{relogio.nsecsElapsed() / 1e9, double(std::clock() - processador) / CLOCKS_PER_SEC};
                relogio.start();
                processador = std::clock();
            });
            const Tempo t = mede([&] { gerador.geraContasAnuaisXml(); });
            if (melhor < 0 || t.parede < melhor) {
                melhor = t.parede;
                melhoresSecoes = secoes;
            }
            return t;
        };

        comparaComPiso(
            out, comando.repeticoes, "piso (SUM do ano por tabela)",
            [&] {
                return pisoDoAno(db, ano,
                                 {"SELECT SUM(VAREC) FROM RECEIT WHERE DTLAN BETWEEN ? AND ?",
                                  "SELECT SUM(VALOR) FROM RECALP WHERE DTLAN BETWEEN ? AND ?",
                                  "SELECT SUM(VADEM) FROM DESPES WHERE DATAE BETWEEN ? AND ?",
                                  "SELECT SUM(VADEM) FROM VIEWLIQ WHERE DATAE BETWEEN ? AND ?",
                                  "SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO WHERE DTLAN BETWEEN ? AND ?",
                                  "SELECT SUM(VALOR) FROM DESALD WHERE DTLAN BETWEEN ? AND ?"});
            },
            "Contas_Anuais.XML", contas);
        out << "seções da execução mais rápida:" << Qt::endl;
        int s = 0;
        for (const XmlContasAnuais::Secao& secao : XmlContasAnuais::secoes())
            if (secao.escreve && s < melhoresSecoes.size())
                out << "  " << secao.elemento << ": " << texto(melhoresSecoes.at(s++)) << Qt::endl;
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        out << "erro: " << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
