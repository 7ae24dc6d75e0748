#pragma once

#include "annexes/engine/PedidoAnexo.h"
#include "bench/OpcoesBench.h"
#include "bench/Serie.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"
#include "schema/SchemaBuilder.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// The benchmark database of the demo generator at `caminho`: used as it is when the file exists,
// otherwise created from the schema and seeded for `ano` (the default scale 500 gives about a
// million revenue and a million expense movements), saying which on `out`.
inline void preparaBaseDemo(QTextStream& out, const QString& caminho, int ano, const DemoDatabase::Options& opcoes)
{
    if (QFileInfo::exists(caminho)) {
        out << "usando " << caminho << Qt::endl;
        return;
    }
    out << "gerando " << caminho << " (escala " << opcoes.scale << ") ..." << Qt::endl;
    QElapsedTimer t;
    t.start();
    SchemaBuilder::createDatabase(caminho);
    FbDatabase db;
    db.attach(caminho);
    const DemoDatabase::Counts c = DemoDatabase(db, ano, opcoes).seed();
    out << "  " << c.revenueMovements << " movimentos de receita e " << c.expenseMovements << " de despesa em "
        << t.elapsed() / 1000.0 << " s" << Qt::endl;
}

// Makes the municipality of each database in `bases` one of the state `estado` (CADCLI.EST), so that
// the annexes take that state court's layouts; nothing when `estado` is empty.
inline void mudaEstado(std::initializer_list<QString> bases, const QString& estado)
{
    if (estado.isEmpty())
        return;
    for (const QString& base : bases) {
        FbDatabase b;
        b.attach(base);
        TransactionGuard guarda(b);
        FbStatement st(guarda, QStringLiteral("UPDATE CADCLI SET EST = ?"));
        st.execute({estado});
        guarda.commit();
    }
}

// The request of an annex of the sixth bimester of `ano` on `conexao` (which must outlive the module),
// national layout.
inline PedidoAnexo sextoBimestre(SqlConnection& conexao, int ano = 2020)
{
    PedidoAnexo pedido;
    pedido.conexao = &conexao;
    pedido.periodo = {12, 6, QDate(ano, 11, 1), QDate(ano, 12, 31)};
    return pedido;
}

// The same request for the bimester `bimestre` of `ano`.
inline PedidoAnexo doBimestre(SqlConnection& conexao, int ano, int bimestre)
{
    PedidoAnexo pedido = sextoBimestre(conexao, ano);
    pedido.periodo = PeriodoAnexo::doBimestre(ano, bimestre, 2 * bimestre);
    return pedido;
}

// How many rows `tabela` holds (a constant of the benchmark), to print beside its times.
inline qint64 contaLinhas(FbDatabase& db, const QString& tabela)
{
    TransactionGuard tr(db);
    FbStatement q(tr, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela));
    q.execute();
    q.fetch();
    return q.value(0).toLongLong();
}

// Pages the connection has fetched and read from disk so far: unlike the times, the same for the same
// work however busy the machine.
inline QPair<qint64, qint64> paginas(FbDatabase& db)
{
    TransactionGuard tr(db);
    FbStatement q(tr, QStringLiteral("SELECT S.MON$PAGE_FETCHES, S.MON$PAGE_READS FROM MON$ATTACHMENTS A "
                                     "INNER JOIN MON$IO_STATS S ON S.MON$STAT_ID = A.MON$STAT_ID "
                                     "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    q.execute();
    q.fetch();
    const QPair<qint64, qint64> r{q.value(0).toLongLong(), q.value(1).toLongLong()};
    q.close();
    tr.commit();
    return r;
}

// One line statement of an annex: the plan Firebird chooses for it (plano), or the time it takes to
// read all its rows.
inline void mostraConsulta(QTextStream& out, FbTransaction& tr, int codigo, const QString& secao, const QString& sql,
                           bool plano)
{
    FbStatement q(tr, sql);
    if (plano) {
        out << "linha " << codigo << ": " << q.plan().replace(QLatin1Char('\n'), QLatin1String("\n    ")) << Qt::endl;
        return;
    }
    const Tempo t = mede([&] {
        q.execute();
        while (q.fetch()) {
        }
        q.close();
    });
    out << "linha " << codigo << " (" << secao << "): " << texto(t) << Qt::endl;
}

// A floor made of plain sums over movement tables: each statement run once, all in one transaction,
// timed together.
inline Tempo pisoDeSomas(FbDatabase& db, std::initializer_list<const char*> somas)
{
    return mede([&] {
        TransactionGuard tr(db);
        for (const char* sql : somas) {
            FbStatement q(tr, QString::fromLatin1(sql));
            q.execute();
            q.fetch();
            q.close();
        }
        tr.commit();
    });
}

// One database's part of a floor over the rows dated de .. ate: each plain sum run once in one
// transaction of its own; each statement takes the two dates.
inline void somasDoPeriodo(FbDatabase& db, const QDate& de, const QDate& ate, std::initializer_list<const char*> somas)
{
    TransactionGuard tr(db);
    for (const char* sql : somas) {
        FbStatement q(tr, QString::fromLatin1(sql));
        q.execute({de, ate});
        q.fetch();
        q.close();
    }
    tr.commit();
}

// The same over the year's rows: each statement takes the first and the last day of `ano`.
inline Tempo pisoDoAno(FbDatabase& db, int ano, std::initializer_list<const char*> somas)
{
    return mede([&] { somasDoPeriodo(db, QDate(ano, 1, 1), QDate(ano, 12, 31), somas); });
}

// The floor and an annex timed side by side `repeticoes` times, after one unmeasured round that warms
// the page cache for both; prints both series, the floor's plan and the ratio of the medians.
inline void comparaComPiso(QTextStream& out, int repeticoes, const char* nomePiso,
                           const std::function<Tempo(QString* plano)>& piso, const char* nomeAnexo,
                           const std::function<Tempo()>& anexo)
{
    QString planoPiso;
    piso(&planoPiso);
    anexo();
    Serie sPiso, sAnexo;
    for (int i = 0; i < repeticoes; ++i) {
        sPiso.tempos << piso(&planoPiso);
        sAnexo.tempos << anexo();
    }
    out << repeticoes << " repetições; plano do piso: " << planoPiso << Qt::endl;
    imprime(out, nomePiso, sPiso);
    imprime(out, nomeAnexo, sAnexo);
    out << "razão anexo/piso: " << sAnexo.razao(sPiso) << Qt::endl;
}

// The same without a plan to show: the floor's statements are the benchmark's own constants.
inline void comparaComPiso(QTextStream& out, int repeticoes, const char* nomePiso, const std::function<Tempo()>& piso,
                           const char* nomeAnexo, const std::function<Tempo()>& anexo)
{
    piso();
    anexo();
    Serie sPiso, sAnexo;
    for (int i = 0; i < repeticoes; ++i) {
        sPiso.tempos << piso();
        sAnexo.tempos << anexo();
    }
    out << repeticoes << " repetições" << Qt::endl;
    imprime(out, nomePiso, sPiso);
    imprime(out, nomeAnexo, sAnexo);
    out << "razão anexo/piso: " << sAnexo.razao(sPiso) << Qt::endl;
}

// The command line the benchmarks share: [folder] [--scale F] [--seed N] [--runs N] and the
// benchmark's own options (`proprias`, such as --plans or --bimestre N), each option that takes a
// value given as "--opt value" or "--opt=value". A benchmark without repeated runs passes
// `repeticoesPadrao` 0 and takes no --runs. A line it does not understand stops the program with
// what was wrong and the options it takes, exit code 2, before any folder or database is made.
// Without a folder the databases go into a temporary one that lives as long as this object.
struct LinhaDeComando
{
    DemoDatabase::Options opcoes;
    int repeticoes = 7;
    bool planos = false;
    QString pasta;
    OpcoesLidas lidas;
    std::unique_ptr<QTemporaryDir> temporaria;

    explicit LinhaDeComando(const QStringList& args, int repeticoesPadrao = 7,
                            const std::vector<OpcaoBench>& proprias = {})
        : repeticoes(repeticoesPadrao)
    {
        std::vector<OpcaoBench> aceitas = {
            {QStringLiteral("--scale"), OpcaoBench::Real, 1e-3, 1e6, QStringLiteral("F")},
            {QStringLiteral("--seed"), OpcaoBench::Inteiro, 0, 9e15, QStringLiteral("N")}};
        if (repeticoesPadrao > 0)
            aceitas.push_back({QStringLiteral("--runs"), OpcaoBench::Inteiro, 1, 10000, QStringLiteral("N")});
        aceitas.insert(aceitas.end(), proprias.begin(), proprias.end());
        lidas = leOpcoes(args, aceitas);
        if (!lidas.erro.isEmpty())
            recusa(lidas.erro, aceitas);
        opcoes.scale = lidas.valor(QStringLiteral("--scale"), QStringLiteral("500")).toDouble();
        if (lidas.tem(QStringLiteral("--seed")))
            opcoes.seed = lidas.valor(QStringLiteral("--seed")).toULongLong();
        if (lidas.tem(QStringLiteral("--runs")))
            repeticoes = lidas.valor(QStringLiteral("--runs")).toInt();
        planos = lidas.tem(QStringLiteral("--plans"));
        pasta = lidas.argumento;
        if (pasta.isEmpty()) {
            temporaria = std::make_unique<QTemporaryDir>();
            pasta = temporaria->path();
        }
        QDir().mkpath(pasta);
    }
    bool tem(const QString& opcao) const { return lidas.tem(opcao); }
    QString valor(const QString& opcao, const QString& padrao = {}) const { return lidas.valor(opcao, padrao); }

    // Stops the program for a line it cannot run: what was wrong and the options it takes.
    [[noreturn]] static void recusa(const QString& erro, const std::vector<OpcaoBench>& aceitas)
    {
        QTextStream err(stderr);
        err << QCoreApplication::applicationName() << ": " << erro << Qt::endl
            << "uso: " << QCoreApplication::applicationName() << " [pasta] " << listaDeOpcoes(aceitas) << Qt::endl;
        std::exit(2);
    }
};

// The whole of a benchmark of one annex of the sixth bimester of 2020 on BRUX2020.FDB (built or reused
// as `args` say): the floor, plain sums over the tables the annex reads, and the annex computed and
// stored (`calcula` answers whether it was), timed side by side. Answers the program's exit code.
inline int comparaAnexoDoSextoBimestre(const QStringList& args, std::initializer_list<const char*> somas,
                                       const char* nomeAnexo, const std::function<bool(FbDatabase&)>& calcula)
{
    QTextStream out(stdout);
    const LinhaDeComando comando(args);
    try {
        const QString atual = QDir(comando.pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        preparaBaseDemo(out, atual, 2020, comando.opcoes);
        FbDatabase db;
        db.attach(atual);
        out << "arrecadações: " << contaLinhas(db, QStringLiteral("RECEIT"))
            << ", empenhos: " << contaLinhas(db, QStringLiteral("DESPES")) << Qt::endl;
        comparaComPiso(
            out, comando.repeticoes, "piso (uma soma por tabela)", [&] { return pisoDeSomas(db, somas); }, nomeAnexo,
            [&] {
                return mede([&] {
                    if (!calcula(db))
                        throw FbError(QStringLiteral("o cálculo falhou: ") + QString::fromUtf8(nomeAnexo));
                });
            });
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
