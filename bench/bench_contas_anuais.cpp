// bench_contas_anuais [folder] [--scale F] [--seed N] [--runs N] [--costs] [--statements]
// Builds (or reuses, when the folder already holds it) the benchmark database of the demo
// generator, BRUX2020.FDB, with about a million revenue and a million expense movements at the
// default scale 500. Then, in one loop repeated --runs times (5 by default), times side by side the
// floor, one plain SUM over the year's rows of each movement table RECEITA_NIVEL and DESPESA_NIVEL
// read (RECEIT, RECALP, DESPES, VIEWLIQ, RATEIO_PAGAMENTO, DESALD), and the whole annual accounts;
// prints the minimum of each, the time of each section in the
// fastest run and the ratio of the minimums.
// --costs times, in the same loop, the least work the document cannot do without on this engine: the
// floor's reads of the movement tables plus the database's procedures the document takes its figures
// from, each read once: the commitments' situation at 1 January and 31 December
// (CALCULA_SITUACAO_COM_ANULACAO into SITUACAO_EMPENHO) and the year's expense and revenue execution
// (DESPESA_NIVEL and RECEITA_NIVEL into their working tables), each filled as the document fills it
// beside the bare procedure read to its end; prints each part and the document's ratio to their sum,
// with the fills and with the bare reads. The situation at 31 December is also read joined to DESPES
// without being stored, which splits its fill into the procedure, the commitments' look-up and the
// writing of the rows.
// --statements runs the document once more with the statement profile on and prints where its
// processor time went, statement by statement, and the pages each section fetched.
// --resposta runs the document --runs times more as the XML screen runs it (its pending events
// processed whenever the document raises onAtualiza, and by the screen's pump while a step reads), with
// a timer ticking every 50 ms on the same thread, and prints the longest stretch without a tick of each
// run (the time the window could not have answered), their medians and the longest stretches of the
// median run, each named by the section the document was in.
// --saida PASTA writes the documents into PASTA instead of a temporary folder, to compare them with
// another build's.
// --cache N attaches with a page cache of N pages instead of the installation's (2 048 by default).
// Each run of the document prints the pages it fetched and read from disk.
#include "app/XmlDataPacketStore.h"
#include "bench/BaseDemo.h"
#include "bench/Cronometro.h"
#include "bench/PerfilConsultas.h"
#include "bench/Serie.h"
#include "bench/VigiaDaTela.h"
#include "export/xml/ExecucaoPorFicha.h"
#include "export/xml/SituacaoEmpenhos.h"
#include "export/xml/XmlContasAnuais.h"
#include "platform/EventPump.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <ctime>

#include <exception>

namespace {

QTextStream out(stdout);

// The least inherent work of one document, part by part.
struct Custos
{
    Serie procedimentoInicio, procedimentoFim, preenchimentoInicio, preenchimentoFim, comDespesFim;
    Serie procedimentoDespesa, preenchimentoDespesa, procedimentoReceita, preenchimentoReceita;
    Serie leituras, total, soProcedimentos;
};

// A read-only snapshot, as the document reads in.
FbTransactionOptions leitura()
{
    FbTransactionOptions opcoes;
    opcoes.isolation = FbTransactionOptions::Snapshot;
    opcoes.readOnly = true;
    return opcoes;
}

// The time of `sql`, one count, read to its end in a snapshot of its own.
Tempo conta(FbDatabase& db, const QString& sql, const QVariantList& parametros)
{
    TransactionGuard tr(db, leitura());
    FbStatement q(tr, sql);
    const Tempo t = mede([&] {
        q.execute(parametros);
        q.fetch();
        q.close();
    });
    tr.commit();
    return t;
}

// What one fill of the document costs, in a snapshot of its own like the document's.
template <typename F> Tempo preenche(FbDatabase& db, F&& f)
{
    TransactionGuard tr(db, leitura());
    const Tempo t = mede([&] { f(tr); });
    tr.commit();
    return t;
}

// One procedure read to its end (`procedimento`) and filled as the document fills it (`preenchimento`).
struct Leitura
{
    Tempo procedimento, preenchimento;
};

// The commitments' situation at `data`: the database's procedure read to its end, and the same filled
// into SITUACAO_EMPENHO as the document does it.
Leitura situacao(FbDatabase& db, const QDate& data)
{
    return {conta(db, QStringLiteral("SELECT COUNT(*) FROM CALCULA_SITUACAO_COM_ANULACAO(?)"), {data}),
            preenche(db, [&](FbTransaction& tr) { SituacaoEmpenhos().garante(tr, data); })};
}

// The procedure `nome` (DESPESA_NIVEL or RECEITA_NIVEL) over the year: read to its end, and filled
// into its working table as the document fills it (ExecucaoPorFicha).
Leitura nivel(FbDatabase& db, const char* nome, ExecucaoPorFicha::Procedimento procedimento, const QDate& inicio,
              const QDate& fim)
{
    return {conta(db, QStringLiteral("SELECT COUNT(*) FROM %1(?, ?)").arg(QLatin1String(nome)), {inicio, fim}),
            preenche(db, [&](FbTransaction& tr) { ExecucaoPorFicha().le(tr, procedimento, inicio, fim); })};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 5,
                                 {{QStringLiteral("--costs")},
                                  {QStringLiteral("--statements")},
                                  {QStringLiteral("--resposta")},
                                  {QStringLiteral("--saida"), OpcaoBench::Texto},
                                  {QStringLiteral("--cache"), OpcaoBench::Inteiro, 50, 1e9, QStringLiteral("N")}});

    try {
        const int ano = 2020;
        const QString atual = QDir(comando.pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        preparaBaseDemo(out, atual, ano, comando.opcoes);
        FbConnectParams params;
        if (comando.tem(QStringLiteral("--cache")))
            params.engineSettings = QStringLiteral("DefaultDbCachePages = ") + comando.valor(QStringLiteral("--cache"));
        FbDatabase db;
        db.attach(atual, params);
        {
            TransactionGuard tr(db);
            FbStatement q(tr, QStringLiteral("SELECT MON$PAGE_BUFFERS, MON$PAGE_SIZE FROM MON$DATABASE"));
            q.execute();
            q.fetch();
            out << "páginas no cache: " << q.value(0).toLongLong() << " de " << q.value(1).toLongLong() << " bytes"
                << Qt::endl;
        }
        // A database generated before the situation carried the commitment's columns gets them now:
        // the inherent costs fill the situation before any document has checked it.
        SituacaoEmpenhos::confereTabela(db);
        SqlConnection conexao(db);
        XmlDataPacketStore store(conexao);
        QTemporaryDir temporaria, dados;
        const QString saida =
            comando.tem(QStringLiteral("--saida")) ? comando.valor(QStringLiteral("--saida")) : temporaria.path();

        // The time of each section of a run (wall clock and processor), from the progress step that
        // ends it, kept from the fastest run.
        QList<Tempo> secoes, melhoresSecoes;
        // The pages each section fetched, counted only in the profiled run: reading the counters takes a
        // statement of its own at every section's end.
        bool contaPaginas = false;
        QList<qint64> paginasSecoes;
        qint64 paginasAntes = 0;
        double melhor = -1;
        const bool comCustos = comando.tem(QStringLiteral("--costs"));
        Custos custos;
        Serie documentos;
        // The first round of the loop only warms the page cache: its times are not kept in these series.
        int rodadasPiso = 0, rodadasDocumento = 0;
        const auto contas = [&] {
            XmlContasAnuais gerador(nullptr, conexao, &store, dados.path());
            gerador.setExercicio(QString::number(ano));
            gerador.setLocal(saida);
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
                if (contaPaginas) {
                    const qint64 agora = paginas(db).first;
                    if (passo)
                        paginasSecoes << agora - paginasAntes;
                    paginasAntes = agora;
                }
                relogio.start();
                processador = std::clock();
            });
            const QPair<qint64, qint64> antes = paginas(db);
            const Tempo t = mede([&] { gerador.geraContasAnuaisXml(); });
            const QPair<qint64, qint64> depois = paginas(db);
            out << "documento: " << depois.first - antes.first << " páginas buscadas, " << depois.second - antes.second
                << " lidas do disco, " << texto(t) << Qt::endl;
            if (rodadasDocumento++ > 0)
                documentos.tempos << t;
            if (melhor < 0 || t.parede < melhor) {
                melhor = t.parede;
                melhoresSecoes = secoes;
            }
            return t;
        };

        const auto leituras = [&] {
            return pisoDoAno(db, ano,
                             {"SELECT SUM(VAREC) FROM RECEIT WHERE DTLAN BETWEEN ? AND ?",
                              "SELECT SUM(VALOR) FROM RECALP WHERE DTLAN BETWEEN ? AND ?",
                              "SELECT SUM(VADEM) FROM DESPES WHERE DATAE BETWEEN ? AND ?",
                              "SELECT SUM(VADEM) FROM VIEWLIQ WHERE DATAE BETWEEN ? AND ?",
                              "SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO WHERE DTLAN BETWEEN ? AND ?",
                              "SELECT SUM(VALOR) FROM DESALD WHERE DTLAN BETWEEN ? AND ?"});
        };
        if (comando.tem(QStringLiteral("--statements"))) {
            contaPaginas = true;
            imprimePerfil(out, [&] { return contas().cpu; });
            contaPaginas = false;
            out << "páginas buscadas por seção:" << Qt::endl;
            int s = 0;
            for (const XmlContasAnuais::Secao& secao : XmlContasAnuais::secoes())
                if (secao.escreve && s < paginasSecoes.size())
                    out << "  " << secao.elemento << ": " << paginasSecoes.at(s++) << Qt::endl;
        }
        if (comando.tem(QStringLiteral("--resposta"))) {
            CorridasVigiadas vigiadas;
            for (int i = 0; i < comando.repeticoes; ++i) {
                XmlContasAnuais gerador(nullptr, conexao, &store, dados.path());
                gerador.setExercicio(QString::number(ano));
                gerador.setLocal(saida);
                // The section the document is in: the progress steps that end sections, as above.
                int secao = 0, programas = 0;
                QObject::connect(&gerador, &GeradorXml::onBar1, [&](bool passo, int total) {
                    if (!passo && total != XmlContasAnuais::kPassos)
                        programas = total;
                    else if (passo && programas > 0)
                        --programas;
                    else if (passo)
                        ++secao;
                });
                QObject::connect(&gerador, &GeradorXml::onAtualiza, [] { QCoreApplication::processEvents(); });
                auto vigia = std::make_unique<VigiaDaTela>([&secao] {
                    int n = 0;
                    for (const XmlContasAnuais::Secao& s : XmlContasAnuais::secoes())
                        if (s.escreve && n++ == secao)
                            return QString::fromUtf8(s.elemento);
                    return QStringLiteral("fim do documento");
                });
                const EventPump::Scope bomba([] { QCoreApplication::processEvents(); });
                vigia->ligar();
                const Tempo t = mede([&] { gerador.geraContasAnuaisXml(); });
                vigia->desligar();
                vigiadas.acrescenta(t, std::move(vigia));
                vigiadas.imprimeUltima(out);
            }
            vigiadas.imprime(out);
        }
        comparaComPiso(
            out, comando.repeticoes, "piso (SUM do ano por tabela)",
            [&] {
                const Tempo piso = leituras();
                if (comCustos) {
                    const QDate inicio(ano, 1, 1), fim(ano, 12, 31);
                    const Leitura sInicio = situacao(db, inicio);
                    const Leitura sFim = situacao(db, fim);
                    const Tempo comDespes =
                        conta(db,
                              QStringLiteral("SELECT COUNT(E.FICHA) FROM CALCULA_SITUACAO_COM_ANULACAO(?) P "
                                             "INNER JOIN DESPES E ON E.PKEMP = P.PKEMP"),
                              {fim});
                    const Leitura despesa =
                        nivel(db, "DESPESA_NIVEL", ExecucaoPorFicha::Procedimento::Despesa, inicio, fim);
                    const Leitura receita =
                        nivel(db, "RECEITA_NIVEL", ExecucaoPorFicha::Procedimento::Receita, inicio, fim);
                    if (rodadasPiso > 0) {
                        custos.procedimentoInicio.tempos << sInicio.procedimento;
                        custos.procedimentoFim.tempos << sFim.procedimento;
                        custos.preenchimentoInicio.tempos << sInicio.preenchimento;
                        custos.preenchimentoFim.tempos << sFim.preenchimento;
                        custos.comDespesFim.tempos << comDespes;
                        custos.procedimentoDespesa.tempos << despesa.procedimento;
                        custos.preenchimentoDespesa.tempos << despesa.preenchimento;
                        custos.procedimentoReceita.tempos << receita.procedimento;
                        custos.preenchimentoReceita.tempos << receita.preenchimento;
                        custos.leituras.tempos << piso;
                        Tempo preenchimentos = piso, procedimentos = piso;
                        for (const Leitura& l : {sInicio, sFim, despesa, receita}) {
                            preenchimentos = soma(preenchimentos, l.preenchimento);
                            procedimentos = soma(procedimentos, l.procedimento);
                        }
                        custos.total.tempos << preenchimentos;
                        custos.soProcedimentos.tempos << procedimentos;
                    }
                }
                ++rodadasPiso;
                return piso;
            },
            "Contas_Anuais.XML", contas);
        out << "seções da execução mais rápida:" << Qt::endl;
        int s = 0;
        for (const XmlContasAnuais::Secao& secao : XmlContasAnuais::secoes())
            if (secao.escreve && s < melhoresSecoes.size())
                out << "  " << secao.elemento << ": " << texto(melhoresSecoes.at(s++)) << Qt::endl;
        if (comCustos) {
            out << "custos inerentes (procedimentos preenchidos como o documento os preenche, e só lidos):" << Qt::endl;
            imprime(out, "  procedimento em 01/01", custos.procedimentoInicio);
            imprime(out, "  preenchimento em 01/01", custos.preenchimentoInicio);
            imprime(out, "  procedimento em 31/12", custos.procedimentoFim);
            imprime(out, "  com DESPES em 31/12", custos.comDespesFim);
            imprime(out, "  preenchimento em 31/12", custos.preenchimentoFim);
            imprime(out, "  DESPESA_NIVEL só lido", custos.procedimentoDespesa);
            imprime(out, "  DESPESA_NIVEL preenchido", custos.preenchimentoDespesa);
            imprime(out, "  RECEITA_NIVEL só lido", custos.procedimentoReceita);
            imprime(out, "  RECEITA_NIVEL preenchido", custos.preenchimentoReceita);
            imprime(out, "  leituras (o piso)", custos.leituras);
            imprime(out, "  total", custos.total);
            imprime(out, "  total, só lido", custos.soProcedimentos);
            out << "razão documento/custos: " << documentos.razao(custos.total)
                << "; aos procedimentos só lidos: " << documentos.razao(custos.soProcedimentos) << Qt::endl;
        }
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        out << "erro: " << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
