// bench_relacoes [folder] [--scale F] [--seed N]
// Builds (or reuses, when the folder already holds it) the benchmark database BRUX2020.FDB of the
// demo generator, with about a million revenue movements at the default scale 500; then reads the
// two lists of the relation screens that scan the movement tables, each against its floor, one
// plain scan of the table it walks: the withheld revenue records (against RECEIT) and the
// liquidations of earlier years (against VIEWLIQ). Prints the times and their ratios.
#include "bench/Cronometro.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/SqlConnection.h"
#include "registrations/NumLiqRestos.h"
#include "registrations/ReceitaJuv.h"
#include "schema/DemoDatabase.h"
#include "schema/SchemaBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

QTextStream out(stdout);

// The best of three runs: the first warms the page cache for the others.
template <typename F> Tempo melhorDeTres(F&& f)
{
    Tempo melhor = mede(f);
    for (int i = 0; i < 2; ++i) {
        const Tempo t = mede(f);
        melhor = {std::min(melhor.parede, t.parede), std::min(melhor.cpu, t.cpu)};
    }
    return melhor;
}

QString razao(const Tempo& a, const Tempo& b)
{
    return QString::number(a.parede / b.parede, 'f', 2) + QStringLiteral(" (cpu ") +
           QString::number(a.cpu / std::max(b.cpu, 1e-6), 'f', 2) + QLatin1Char(')');
}

qint64 conta(FbDatabase& db, const QString& tabela)
{
    FbTransaction tr(db);
    tr.start();
    FbStatement q(tr, QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
    q.execute();
    q.fetch();
    const qint64 n = q.value(0).toLongLong();
    q.close();
    tr.commit();
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    DemoDatabase::Options opcoes;
    opcoes.scale = 500;
    QString pasta;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--scale") && i + 1 < args.size())
            opcoes.scale = args.at(++i).toDouble();
        else if (args.at(i) == QLatin1String("--seed") && i + 1 < args.size())
            opcoes.seed = args.at(++i).toULongLong();
        else
            pasta = args.at(i);
    }
    QTemporaryDir temporaria;
    if (pasta.isEmpty())
        pasta = temporaria.path();
    QDir().mkpath(pasta);

    try {
        const QString caminho = QDir(pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        if (QFileInfo::exists(caminho)) {
            out << "usando " << caminho << Qt::endl;
        } else {
            out << "gerando " << caminho << " (escala " << opcoes.scale << ") ..." << Qt::endl;
            SchemaBuilder::createDatabase(caminho);
            FbDatabase db;
            db.attach(caminho);
            DemoDatabase(db, 2020, opcoes).seed();
        }
        FbDatabase db;
        db.attach(caminho);
        SqlConnection conexao(db);
        out << "RECEIT: " << conta(db, QStringLiteral("RECEIT"))
            << " linhas, VIEWLIQ: " << conta(db, QStringLiteral("VIEWLIQ"))
            << " linhas, DESCSUB: " << conta(db, QStringLiteral("DESCSUB")) << " linhas" << Qt::endl;

        const Tempo pisoReceit = melhorDeTres([&] { conta(db, QStringLiteral("RECEIT")); });
        ReceitaJuv receita(conexao);
        int retencoes = 0;
        const Tempo lista = melhorDeTres([&] {
            receita.cdsRetencao().close();
            receita.cdsRetencao().open();
            retencoes = receita.cdsRetencao().recordCount();
        });
        const Tempo pisoViewliq = melhorDeTres([&] { conta(db, QStringLiteral("VIEWLIQ")); });
        NumLiqRestos liquidacoes(conexao);
        liquidacoes.m_vAno = QStringLiteral("2020");
        const Tempo restos = melhorDeTres([&] { liquidacoes.show(); });

        out << "piso (SELECT COUNT(*) FROM RECEIT):  " << texto(pisoReceit) << Qt::endl;
        out << "lista de retenções (" << retencoes << " fichas):   " << texto(lista) << Qt::endl;
        out << "razão retenções: " << razao(lista, pisoReceit) << Qt::endl;
        out << "piso (SELECT COUNT(*) FROM VIEWLIQ): " << texto(pisoViewliq) << Qt::endl;
        out << "lista de liquidações (" << liquidacoes.cdsRestos().recordCount() << " linhas): " << texto(restos)
            << Qt::endl;
        out << "razão liquidações: " << razao(restos, pisoViewliq) << Qt::endl;
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        out << "erro: " << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
