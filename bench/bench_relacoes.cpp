// bench_relacoes [folder] [--scale F] [--seed N]
// Builds (or reuses, when the folder already holds it) the benchmark database BRUX2020.FDB of the
// demo generator, with about a million revenue movements at the default scale 500; then reads the
// two lists of the relation screens that scan the movement tables, each against its floor, one
// plain scan of the table it walks: the withheld revenue records (against RECEIT) and the
// liquidations of earlier years (against VIEWLIQ). Prints the times and their ratios.
#include "bench/BaseDemo.h"
#include "bench/Cronometro.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "registrations/NumLiqRestos.h"
#include "registrations/ReceitaJuv.h"
#include "schema/DemoDatabase.h"

#include <QCoreApplication>
#include <QDir>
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
    TransactionGuard tr(db);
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
    const LinhaDeComando comando(app.arguments().mid(1), 0);
    const DemoDatabase::Options& opcoes = comando.opcoes;
    const QString& pasta = comando.pasta;

    try {
        const QString caminho = QDir(pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        preparaBaseDemo(out, caminho, 2020, opcoes);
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
