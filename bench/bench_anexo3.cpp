// bench_anexo3 [folder] [--scale F] [--seed N] [--month MM] [--plans]
// Builds (or reuses, when the folder already holds them) the benchmark databases of the demo
// generator, BRUX2020.FDB and BRUX2019.FDB, with about a million revenue movements a year at the
// default scale 500; then times the net-current-revenue annex for December against the floor, one
// plain sum of the year's collections, and prints both times and their ratio. --month times another
// reference month as well (its window reaches into BRUX2019.FDB); --plans prints the plan Firebird
// chooses for every line statement.
#include "annexes/rreo/MontaAnexo3.h"
#include "annexes/rreo/RreoAnexo3.h"
#include "bench/Cronometro.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "schema/DemoDatabase.h"
#include "schema/SchemaBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);

void prepara(const QString& caminho, int ano, const DemoDatabase::Options& opcoes)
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
    out << "  " << c.revenueMovements << " movimentos de receita em " << t.elapsed() / 1000.0 << " s" << Qt::endl;
}

qint64 contaReceitas(FbDatabase& db)
{
    FbTransaction tr(db);
    tr.start();
    FbStatement q(tr, QStringLiteral("SELECT COUNT(*) FROM RECEIT"));
    q.execute();
    q.fetch();
    return q.value(0).toLongLong();
}

// The floor: the cheapest statement that touches every collection of the year once.
Tempo piso(FbDatabase& db, int ano, QString* plano)
{
    return mede([&] {
        FbTransaction tr(db);
        tr.start();
        FbStatement q(tr, QStringLiteral("SELECT SUM(VAREC) FROM RECEIT WHERE DTLAN BETWEEN ? AND ?"));
        *plano = q.plan();
        q.execute({QDate(ano, 1, 1), QDate(ano, 12, 31)});
        q.fetch();
        q.close();
        tr.commit();
    });
}

void mostraPlanos(FbDatabase& db, int ano)
{
    anoAtivo = ano;
    layoutAtivo = QStringLiteral("S");
    ufAtivo.clear();
    filtroContribuicaoServidor = QString::fromLatin1(kFiltroContribuicaoServidorPadrao);
    FbTransaction tr(db);
    tr.start();
    for (const Anexo3Linha& l : MontaAnexo3::linhas(ano, layoutAtivo, ufAtivo)) {
        if (l.filtro != QLatin1String("SQL"))
            continue;
        FbStatement q(tr, MontaAnexo3::getFiltro(l.codigo, true, QStringLiteral("<="), QStringLiteral("12")));
        out << "linha " << l.codigo << ": " << q.plan().replace(QLatin1Char('\n'), QLatin1String("\n    ")) << Qt::endl;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    DemoDatabase::Options opcoes;
    opcoes.scale = 500;
    bool planos = false;
    QString outroMes;
    QString pasta;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--scale") && i + 1 < args.size())
            opcoes.scale = args.at(++i).toDouble();
        else if (args.at(i) == QLatin1String("--seed") && i + 1 < args.size())
            opcoes.seed = args.at(++i).toULongLong();
        else if (args.at(i) == QLatin1String("--month") && i + 1 < args.size())
            outroMes = args.at(++i);
        else if (args.at(i) == QLatin1String("--plans"))
            planos = true;
        else
            pasta = args.at(i);
    }
    QTemporaryDir temporaria;
    if (pasta.isEmpty())
        pasta = temporaria.path();
    QDir().mkpath(pasta);

    try {
        const int ano = 2020;
        const QString atual = QDir(pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        const QString anterior = QDir(pasta).filePath(QStringLiteral("BRUX2019.FDB"));
        prepara(anterior, ano - 1, opcoes);
        prepara(atual, ano, opcoes);

        FbDatabase db;
        db.attach(atual);
        FbDatabase dbAnterior;
        dbAnterior.attach(anterior);
        out << "movimentos de receita: " << contaReceitas(db) << " (" << ano << "), " << contaReceitas(dbAnterior)
            << " (" << ano - 1 << ")" << Qt::endl;
        if (planos)
            mostraPlanos(db, ano);

        // Warm the page cache the same way for both measurements.
        QString planoPiso;
        piso(db, ano, &planoPiso);
        const Tempo tPiso = piso(db, ano, &planoPiso);

        const auto calcula = [&](const QString& mes) {
            return mede([&] {
                RreoAnexo3 dm(nullptr, db, &dbAnterior, mes, QStringLiteral("S"), true, 1, false, false, true);
                if (!dm.calculaAnexo3(false, QString(), false))
                    throw FbError(QStringLiteral("o cálculo do anexo 3 falhou"));
            });
        };
        const Tempo tAnexo = calcula(QStringLiteral("12"));
        if (!outroMes.isEmpty())
            out << "CALCULA_ANEXO3 mês " << outroMes << ":          " << texto(calcula(outroMes)) << Qt::endl;

        out << "piso (SELECT SUM(VAREC) do ano): " << texto(tPiso) << "  [" << planoPiso << "]" << Qt::endl;
        out << "CALCULA_ANEXO3 dezembro:         " << texto(tAnexo) << Qt::endl;
        out << "razão: " << QString::number(tAnexo.parede / tPiso.parede, 'f', 1) << " (cpu "
            << QString::number(tAnexo.cpu / tPiso.cpu, 'f', 1) << ")" << Qt::endl;
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
