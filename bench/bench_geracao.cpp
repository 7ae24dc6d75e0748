// bench_geracao [folder] [--scale F] [--seed N] [--runs N] [--bimestre N] [--files] [--statements]
//               [--caixa CkAnexo01Despesa] [--anterior] [--costs] [--resposta] [--intervalo ms] [--preparos]
//               [--frio] [--cache N] [--memoria]
// Builds (or reuses, when the folder already holds them) the benchmark databases of the demo
// generator, BRUX2020.FDB and BRUX2019.FDB (about a million revenue and a million expense
// movements a year at the default scale 500), and the court's code tables. Then, in one loop
// repeated --runs times (3 by default), times side by side the floor (one plain sum over the year's
// rows of each movement table the court files read: RECEIT, RECALP, DESALD, DESPES, VIEWLIQ,
// RATEIO_PAGAMENTO, ORDCAI and CONDIA_JUV) and the court files of the bimester (--bimestre, 6 by
// default) for the consolidated entity with every box ticked, written the way "Gerar Arquivos" writes
// them. Before each run the annex tables are emptied, unmeasured, so that every run computes its
// annexes as the first run of a bimester does. Prints the minimum and the median of each, their
// ratio and the files of the last run. Before those, it times the session's first run, which prepares
// the statements, and a later one, which finds them prepared: the processor time of each (the embedded
// engine's included), the statements each prepared and the processor time their preparation took; then
// the process's peak resident memory, again at the end. --files first times each box alone, in the generator's order,
// from emptied annex tables: a file's time includes the annexes it is the first to need, and the
// statements it is the first to prepare (their count and processor time are printed beside it).
// --caixa <box> ticks that box alone in the paired runs, to time one file beside the floor. --statements turns the
// statement profile on for those first two runs and prints where the processor time of each went.
// --anterior adds to the floor one plain sum over the previous exercise's rows of each movement table
// the files read in its database (RECEIT, RECALP, DESALD, DESPES, VIEWLIQ, RATEIO_PAGAMENTO): the
// files compare the two exercises, so the run reads both.
// --costs times, --runs times beside the run, the least work any program must do for these files on
// this engine: the floor of both exercises; the database's procedures the files take their figures
// from, each read once to its end (DESPESA_NIVEL and RECEITA_NIVEL over the bimester for A1D_ and
// A1R_, CALCULA_APAGAR on 31 December and 1 January for annexes 8 and 12); and the annex-14 pair's
// least reading of its month (each row it needs fetched once). Prints each part's
// median, their sum and the run's median against it.
// --resposta runs the files --runs times more, each as the generator's window runs them (its pending
// events processed whenever the module raises onAtualiza) with a timer ticking every 50 ms on the same
// thread, and prints the longest stretch without a tick of each run (the time the window could not have
// answered), their medians and the longest stretches of the median run, each named by the file the list
// showed ("depois de" when that file was already closed: a document without a row, the annex-14 pair,
// or the work between two files).
// --preparos takes the texts the session's first run prepared and prepares each again, unmeasured runs
// apart: alone on a new attachment (what the text costs with the first reading of every table and
// procedure it names), then all on one attachment, in the run's order, and each once more on it (what
// the text costs once the attachment has read those names); prints the three sums, and each text's
// first and second figure, the costliest first.
// --cache N opens both databases with a page cache of N pages instead of the program's own (512 for the
// exercise, 256 for the previous one; 2 048 is the installation's). --memoria prints, after the first two
// runs, what the embedded engine holds for each database: its page cache, the database's memory (its
// cache and its attachments' included), the attachment's and that of the statements the attachment
// keeps, and the pages the attachment read from the file of those it asked for in the session.
// --frio times the floor of both exercises as the session's first reading of those tables (right after
// the attachments, before the benchmark reads anything else), then once more, prints both and ends: the
// difference is what the first reading of a table's pages costs any program in a session, which a
// session's first run pays and a later one does not. Run it on its own: the runs would find the pages
// it read.
// --intervalo <ms> sets how long the run goes at most inside a step without letting the screen
// answer (the program's own when absent; one longer than the run times the run as it was before
// steps let the screen answer).
#include "annexes/rreo/RreoAnexo12.h"
#include "bench/BaseDemo.h"
#include "bench/LeituraMinimaAnexo14.h"
#include "bench/PerfilConsultas.h"
#include "bench/VigiaDaTela.h"
#include "export/text/GerarArquivos.h"
#include "export/text/ListaArquivos.h"
#include "export/text/OrdemArquivos.h"
#include "platform/FbError.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "schema/CourtCodeTables.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);

// Where the annexes store their computed lines: every table the demo leaves empty, and every table
// the engine has stored a period in (ANEXO_EXECUCAO), which an earlier run on the same folder left
// filled. Annex 12's table also holds the execution of unpaid commitments, typed in elsewhere: only
// the annex's own rows go. Emptying only the tables found empty made every run after the first one
// on a folder (and every run of annexes 3 and 12 on the demo) reuse the stored annexes.
struct TabelaDeAnexo
{
    QString nome;
    QString condicao;
};

QVector<TabelaDeAnexo> tabelasDosAnexos(FbDatabase& db)
{
    QStringList tabelas;
    TransactionGuard tr(db);
    FbStatement q(tr, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME "
                                     "STARTING WITH 'ANEXO_' AND RDB$RELATION_TYPE = 0 ORDER BY 1"));
    q.execute();
    while (q.fetch())
        tabelas << q.value(0).toString();
    q.close();
    QSet<QString> gravadas;
    FbStatement periodos(tr, QStringLiteral("SELECT DISTINCT TRIM(TABELA) FROM ANEXO_EXECUCAO"));
    periodos.execute();
    while (periodos.fetch())
        gravadas.insert(periodos.value(0).toString());
    periodos.close();
    QVector<TabelaDeAnexo> calculadas;
    for (const QString& t : tabelas) {
        if (t == QLatin1String("ANEXO_EXECUCAO"))
            continue;
        bool vazia = false;
        if (!gravadas.contains(t)) {
            FbStatement conta(tr, QStringLiteral("SELECT FIRST 1 1 FROM ") + t);
            conta.execute();
            vazia = !conta.fetch();
        }
        if (vazia || gravadas.contains(t) || t == QLatin1String("ANEXO_RREO_12"))
            calculadas.append({t, t == QLatin1String("ANEXO_RREO_12") ? RreoAnexo12::kSemExecucaoRestos : QString()});
    }
    return calculadas;
}

void esvazia(FbDatabase& db, const QVector<TabelaDeAnexo>& tabelas)
{
    TransactionGuard tr(db);
    for (const TabelaDeAnexo& t : tabelas) {
        FbStatement apaga(tr, QStringLiteral("DELETE FROM ") + t.nome +
                                  (t.condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + t.condicao));
        apaga.execute();
    }
    tr.commit();
}

// The longest stretches in which the generator's window would not answer, over `corridas` runs: the
// screen processes its pending events when the module raises onAtualiza, as TelaGerarArquivos does,
// and a timer on the same thread marks each moment the window answered. Each stretch is named by the
// file the list showed ("depois de" when that file was already closed: a document without a row, the
// annex-14 pair, or the work between two files). Prints each run's time and longest stretch, their
// medians and the longest stretches of the run whose longest stretch is the median.
void imprimePausas(
    QTextStream& out, int corridas,
    const std::function<Tempo(const std::function<void(GerarArquivos&)>&, const std::function<void()>&)>& corre)
{
    CorridasVigiadas vigiadas;
    for (int i = 0; i < corridas; ++i) {
        std::unique_ptr<VigiaDaTela> vigia;
        const Tempo t = corre(
            [&](GerarArquivos& dm) {
                vigia = std::make_unique<VigiaDaTela>([lista = dm.lstArqs()] {
                    const int n = lista->rowCount();
                    if (n == 0)
                        return QStringLiteral("conferências antes dos arquivos");
                    const ListaArquivos::Linha& ultima = lista->linha(n - 1);
                    return (ultima.estado == ListaArquivos::SendoPreenchido ? QString()
                                                                            : QStringLiteral("depois de ")) +
                           ultima.arquivo;
                });
                QObject::connect(&dm, &GerarArquivos::onAtualiza, &dm, [] { QCoreApplication::processEvents(); });
                vigia->ligar();
            },
            // The watch ends with the run, while its list is still there to name the last stretch.
            [&] { vigia->desligar(); });
        vigiadas.acrescenta(t, std::move(vigia));
        vigiadas.imprimeUltima(out);
    }
    vigiadas.imprime(out);
}

// Prepares `texto` on `db`, unrun, and gives the processor seconds the preparation took.
double preparaSo(FbDatabase& db, const QString& texto)
{
    TransactionGuard tr(db);
    const FbPreparos antes = fbPreparos();
    FbStatement q(tr, texto);
    return (fbPreparos().nanossegundos - antes.nanossegundos) / 1e9;
}

// Each text alone on a new attachment, then all on one attachment and again there (a trailing blank
// makes it another text to the attachment's kept statements, the same one to the engine).
void imprimePreparos(QTextStream& out, const QString& base, const QStringList& textos)
{
    struct Medido
    {
        double sozinho = 0;
        double emOrdem = 0;
        double deNovo = 0;
        QString texto;
    };
    std::vector<Medido> medidos;
    for (const QString& t : textos) {
        FbDatabase db;
        db.attach(base);
        medidos.push_back({preparaSo(db, t), 0, 0, t});
    }
    {
        FbDatabase db;
        db.attach(base);
        for (Medido& m : medidos)
            m.emOrdem = preparaSo(db, m.texto);
        for (Medido& m : medidos)
            m.deNovo = preparaSo(db, m.texto + QLatin1Char(' '));
    }
    double sozinho = 0, emOrdem = 0, deNovo = 0;
    for (const Medido& m : medidos) {
        sozinho += m.sozinho;
        emOrdem += m.emOrdem;
        deNovo += m.deNovo;
    }
    out << "preparos da primeira corrida: " << medidos.size() << " textos; cada um numa conexão nova "
        << QString::number(sozinho, 'f', 3) << " s; todos numa conexão " << QString::number(emOrdem, 'f', 3)
        << " s; de novo nela " << QString::number(deNovo, 'f', 3) << " s" << Qt::endl;
    std::sort(medidos.begin(), medidos.end(), [](const Medido& a, const Medido& b) { return a.sozinho > b.sozinho; });
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    for (const Medido& m : medidos)
        out << QStringLiteral("%1 s  %2 s  %3 s  %4  ")
                   .arg(m.sozinho, 6, 'f', 4)
                   .arg(m.emOrdem, 6, 'f', 4)
                   .arg(m.deNovo, 6, 'f', 4)
                   .arg(m.texto.size(), 6)
            << QString(m.texto).replace(espacos, QStringLiteral(" ")).left(200) << Qt::endl;
}

// What the embedded engine holds for `db` as it tells it: the pages of its cache, the memory of the
// database (the cache and the attachments included), of this attachment, and of the statements the
// attachment has prepared and not freed (those it keeps for the session among them), in megabytes.
void imprimeMemoriaDoMotor(QTextStream& out, const QString& nome, FbDatabase& db)
{
    TransactionGuard tr(db);
    const auto mb = [](const QVariant& v) { return QString::number(v.toLongLong() / 1048576.0, 'f', 1); };
    FbStatement base(tr, QStringLiteral("SELECT D.MON$PAGE_BUFFERS, D.MON$PAGE_SIZE, M.MON$MEMORY_ALLOCATED, "
                                        "M.MON$MAX_MEMORY_ALLOCATED FROM MON$DATABASE D "
                                        "JOIN MON$MEMORY_USAGE M ON M.MON$STAT_ID = D.MON$STAT_ID"));
    base.execute();
    base.fetch();
    out << "memória do motor, " << nome << ": cache de " << base.value(0).toLongLong() << " páginas de "
        << base.value(1).toLongLong() << " bytes; base " << mb(base.value(2)) << " MB (pico " << mb(base.value(3))
        << " MB)";
    base.close();
    FbStatement conexao(tr, QStringLiteral("SELECT M.MON$MEMORY_USED, M.MON$MAX_MEMORY_USED FROM MON$ATTACHMENTS A "
                                           "JOIN MON$MEMORY_USAGE M ON M.MON$STAT_ID = A.MON$STAT_ID "
                                           "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    conexao.execute();
    conexao.fetch();
    out << "; conexão " << mb(conexao.value(0)) << " MB (pico " << mb(conexao.value(1)) << " MB)";
    conexao.close();
    FbStatement comandos(tr, QStringLiteral("SELECT COUNT(*), SUM(M.MON$MEMORY_USED) FROM MON$STATEMENTS S "
                                            "JOIN MON$MEMORY_USAGE M ON M.MON$STAT_ID = S.MON$STAT_ID "
                                            "WHERE S.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    comandos.execute();
    comandos.fetch();
    out << ", dos quais " << comandos.value(0).toLongLong() << " comandos preparados " << mb(comandos.value(1))
        << " MB";
    comandos.close();
    // What a smaller cache costs: the pages the attachment had to read, of those it asked for.
    FbStatement paginas(tr, QStringLiteral("SELECT I.MON$PAGE_READS, I.MON$PAGE_FETCHES FROM MON$ATTACHMENTS A "
                                           "JOIN MON$IO_STATS I ON I.MON$STAT_ID = A.MON$STAT_ID "
                                           "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    paginas.execute();
    paginas.fetch();
    out << "; páginas lidas " << paginas.value(0).toLongLong() << " de " << paginas.value(1).toLongLong()
        << " pedidas na sessão" << Qt::endl;
    paginas.close();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 3,
                                 {{QStringLiteral("--bimestre"), OpcaoBench::Inteiro, 1, 6, QStringLiteral("N")},
                                  {QStringLiteral("--files")},
                                  {QStringLiteral("--statements")},
                                  {QStringLiteral("--caixa"), OpcaoBench::Texto, 0, 0, QStringLiteral("<caixa>")},
                                  {QStringLiteral("--anterior")},
                                  {QStringLiteral("--costs")},
                                  {QStringLiteral("--resposta")},
                                  {QStringLiteral("--intervalo"), OpcaoBench::Inteiro, 0, 1e9, QStringLiteral("ms")},
                                  {QStringLiteral("--preparos")},
                                  {QStringLiteral("--cache"), OpcaoBench::Inteiro, 50, 1e9, QStringLiteral("N")},
                                  {QStringLiteral("--memoria")},

                                  {QStringLiteral("--frio")}});
    const int bimestre = comando.valor(QStringLiteral("--bimestre"), QStringLiteral("6")).toInt();
    const QString caixa = comando.valor(QStringLiteral("--caixa"));
    const int intervalo = comando.valor(QStringLiteral("--intervalo"), QStringLiteral("-1")).toInt();
    // A box no row of the order has would tick nothing and time an empty run.
    if (!caixa.isEmpty() && std::none_of(ordemArquivos().cbegin(), ordemArquivos().cend(),
                                         [&caixa](const ArquivoDaOrdem& a) { return a.caixa == caixa; })) {
        QTextStream(stderr) << "bench_geracao: caixa desconhecida: \"" << caixa << "\"" << Qt::endl;
        return 2;
    }
    const int ano = 2020;

    try {
        const QString atual = QDir(comando.pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        const QString anterior = QDir(comando.pasta).filePath(QStringLiteral("BRUX2019.FDB"));
        preparaBaseDemo(out, anterior, ano - 1, comando.opcoes);
        preparaBaseDemo(out, atual, ano, comando.opcoes);
        QTemporaryDir tabelas, dados;
        QString erro;
        if (!CourtCodeTables::write(tabelas.path(), &erro))
            throw FbError(erro);

        FbConnectParams params;
        if (comando.tem(QStringLiteral("--cache")))
            params.engineSettings = QStringLiteral("DefaultDbCachePages = ") + comando.valor(QStringLiteral("--cache"));
        FbDatabase db;
        db.attach(atual, params);
        // The previous exercise with the smaller cache the program opens it with.
        FbConnectParams paramsAnterior = params;
        paramsAnterior.cachePages = kFbSmallCachePages;
        FbDatabase dbAnterior;
        dbAnterior.attach(anterior, paramsAnterior);
        // One plain sum over the year's rows of each movement table the files read: those they read in
        // both exercises' databases, then those they read in the current one alone.
        const std::initializer_list<const char*> dosDoisExercicios = {
            "SELECT SUM(VAREC) FROM RECEIT WHERE DTLAN BETWEEN ? AND ?",
            "SELECT SUM(VALOR) FROM RECALP WHERE DTLAN BETWEEN ? AND ?",
            "SELECT SUM(VALOR) FROM DESALD WHERE DTLAN BETWEEN ? AND ?",
            "SELECT SUM(VADEM) FROM DESPES WHERE DATAE BETWEEN ? AND ?",
            "SELECT SUM(VADEM) FROM VIEWLIQ WHERE DATAE BETWEEN ? AND ?",
            "SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO WHERE DTLAN BETWEEN ? AND ?"};
        const std::initializer_list<const char*> doAtual = {
            "SELECT SUM(CREDI - DEBIT) FROM ORDCAI WHERE DTLAN BETWEEN ? AND ?",
            "SELECT SUM(CREDI - DEBIT) FROM CONDIA_JUV WHERE DATAE BETWEEN ? AND ?"};
        const auto pisoAtual = [&] { return soma(pisoDoAno(db, ano, dosDoisExercicios), pisoDoAno(db, ano, doAtual)); };
        const auto pisoAnterior = [&] { return pisoDoAno(dbAnterior, ano - 1, dosDoisExercicios); };
        if (comando.tem(QStringLiteral("--frio"))) {
            const Tempo primeira = soma(pisoAnterior(), pisoAtual());
            const Tempo seguinte = soma(pisoAnterior(), pisoAtual());
            out << "piso dos dois exercícios, primeira leitura da sessão: " << textoComPreparos(primeira) << Qt::endl
                << "piso dos dois exercícios, de novo: " << textoComPreparos(seguinte) << Qt::endl;
            return 0;
        }
        const QVector<TabelaDeAnexo> anexos = tabelasDosAnexos(db);
        SqlConnection conexao(db);
        SqlConnection conexaoAnterior(dbAnterior);
        out << "arrecadações: " << contaLinhas(db, QStringLiteral("RECEIT"))
            << ", empenhos: " << contaLinhas(db, QStringLiteral("DESPES"))
            << ", liquidações: " << contaLinhas(db, QStringLiteral("VIEWLIQ"))
            << ", razão do tribunal: " << contaLinhas(db, QStringLiteral("CONDIA_JUV")) << Qt::endl;

        int arquivos = 0;
        QStringList nomes;
        const auto corre = [&](const std::function<void(GerarArquivos&)>& observa,
                               const std::function<void()>& depois = {}) {
            esvazia(db, anexos);
            QTemporaryDir saida;
            GerarArquivos dm(nullptr, {&conexao, &conexaoAnterior, dados.path(), tabelas.path(),
                                       [] { return QStringLiteral("2020"); }});
            EscolhasGeracao e;
            for (const ArquivoDaOrdem& a : ordemArquivos())
                e.*a.marcado = caixa.isEmpty() || a.caixa == caixa;
            e.ckAnexo10 = caixa.isEmpty();
            e.vEntidade = dm.loadEntidade().value(0);
            e.vLocal = saida.path();
            dm.carregaVariaveis(e);
            if (intervalo >= 0)
                dm.m_intervaloAtualiza = intervalo;
            if (observa)
                observa(dm);
            const Tempo t = mede([&] { dm.gerarArquivo(bimestre - 1, 2 * bimestre - 1); });
            if (depois)
                depois();
            arquivos = dm.lstArqs()->rowCount();
            nomes = QDir(saida.path()).entryList(QDir::Files, QDir::Name);
            return t;
        };
        const auto gera = [&] { return corre({}); };
        if (comando.tem(QStringLiteral("--files"))) {
            esvazia(db, anexos);
            for (const ArquivoDaOrdem& a : ordemArquivos()) {
                if (!a.fabrica || !a.escritoNoBimestre(bimestre))
                    continue;
                QTemporaryDir saida;
                GerarArquivos dm(nullptr, {&conexao, &conexaoAnterior, dados.path(), tabelas.path(),
                                           [] { return QStringLiteral("2020"); }});
                EscolhasGeracao e;
                e.*a.marcado = true;
                e.vEntidade = dm.loadEntidade().value(0);
                e.vLocal = saida.path();
                dm.carregaVariaveis(e);
                const Tempo t = mede([&] { dm.gerarArquivo(bimestre - 1, 2 * bimestre - 1); });
                out << a.caixa << ": " << textoComPreparos(t) << Qt::endl;
            }
        }
        // The first run prepares what the later ones of the session find prepared: each is timed on
        // its own, before anything else the benchmark runs but --files, with the statement profile of
        // each when --statements asks for it.
        const bool comPerfil = comando.tem(QStringLiteral("--statements"));
        const bool comPreparos = comando.tem(QStringLiteral("--preparos"));
        QStringList preparados;
        const auto corrida = [&](const char* nome) {
            Tempo t;
            if (comPreparos && preparados.isEmpty() && !comPerfil) {
                fbLigaPerfil(true);
                t = gera();
                for (const FbPerfilConsulta& p : fbPerfil())
                    if (p.preparo > 0)
                        preparados << p.sql;
                fbLigaPerfil(false);
            } else if (comPerfil) {
                out << nome << ":" << Qt::endl;
                imprimePerfil(out, [&] {
                    t = gera();
                    return t.cpu;
                });
            } else {
                t = gera();
            }
            return t;
        };
        const Tempo primeira = corrida("primeira corrida");
        const Tempo seguinte = corrida("corrida seguinte");
        out << (comando.tem(QStringLiteral("--files")) ? "primeira corrida (depois de --files): "
                                                       : "primeira corrida da sessão: ")
            << textoComPreparos(primeira) << Qt::endl;
        out << "corrida seguinte: " << textoComPreparos(seguinte) << Qt::endl;
        out << "pico de memória do processo (RSS) depois das duas: " << QString::number(picoDeMemoria(), 'f', 1)
            << " MB" << Qt::endl;
        if (comando.tem(QStringLiteral("--memoria"))) {
            imprimeMemoriaDoMotor(out, QStringLiteral("exercício"), db);
            imprimeMemoriaDoMotor(out, QStringLiteral("exercício anterior"), dbAnterior);
        }
        if (comPreparos)
            imprimePreparos(out, atual, preparados);
        if (comando.tem(QStringLiteral("--resposta")))
            imprimePausas(out, comando.repeticoes, corre);
        const QByteArray nomeDaCorrida =
            caixa.isEmpty() ? QByteArray("Gerar Arquivos, todas as caixas") : "Gerar Arquivos, " + caixa.toUtf8();
        const bool comAnterior = comando.tem(QStringLiteral("--anterior"));
        comparaComPiso(
            out, comando.repeticoes,
            comAnterior ? "piso (SUM do ano por tabela, os dois exercícios)" : "piso (SUM do ano por tabela)",
            [&] { return comAnterior ? soma(pisoAnterior(), pisoAtual()) : pisoAtual(); }, nomeDaCorrida.constData(),
            gera);
        out << arquivos << " arquivos na lista: " << nomes.join(QLatin1Char(' ')) << Qt::endl;
        if (comando.tem(QStringLiteral("--costs"))) {
            const PeriodoAnexo periodo = PeriodoAnexo::doBimestre(ano, bimestre, 2 * bimestre);
            const QVariantList bimestral{periodo.inicio, periodo.fim};
            const QDate inicioDoMes(ano, 2 * bimestre, 1);
            imprimeCustos(
                out, db, comando.repeticoes, gera,
                {{"uma leitura de cada tabela, exercício", {}, pisoAtual},
                 {"uma leitura de cada tabela, exercício anterior", {}, pisoAnterior},
                 {"DESPESA_NIVEL do bimestre (A1D_)",
                  {BoundSql{QStringLiteral("SELECT COUNT(*) FROM DESPESA_NIVEL(?, ?)"), bimestral}}},
                 {"RECEITA_NIVEL do bimestre (A1R_)",
                  {BoundSql{QStringLiteral("SELECT COUNT(*) FROM RECEITA_NIVEL(?, ?)"), bimestral}}},
                 {"CALCULA_APAGAR em 31.12",
                  {BoundSql{QStringLiteral("SELECT SUM(APAGAR) FROM CALCULA_APAGAR(?)"), {QDate(ano, 12, 31)}}}},
                 {"CALCULA_APAGAR em 01.01",
                  {BoundSql{QStringLiteral("SELECT SUM(APAGAR) FROM CALCULA_APAGAR(?)"), {QDate(ano, 1, 1)}}}},
                 {"leitura mínima do par do Anexo 14", {}, [&] {
                      QPair<qint64, qint64> buscadas;
                      return leituraMinimaAnexo14(db, inicioDoMes, inicioDoMes.addMonths(1).addDays(-1), buscadas);
                  }}});
        }
        out << "pico de memória do processo (RSS): " << QString::number(picoDeMemoria(), 'f', 1) << " MB" << Qt::endl;
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
