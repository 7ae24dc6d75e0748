// bench_execucao [folder] [--scale F] [--seed N] [--plans]
// Builds (or reuses, when the folder already holds it) the benchmark database of the demo
// generator, BRUX2020.FDB, with about a million revenue and a million expense movements at the
// default scale 500; then times the sixth bimester's expense- and revenue-execution files (A1D_,
// A1R_) against the floor, one plain SUM over each movement table the period procedures read
// (DESPES, VIEWLIQ, RATEIO_PAGAMENTO, DESALD, RECEIT, RECALP), and prints the times and the ratio.
// --plans prints the plan Firebird chooses for the floor's and the procedures' statements.
#include "bench/BaseDemo.h"
#include "bench/Cronometro.h"
#include "bench/EscritaBench.h"
#include "export/text/GerarAnexo01Despesa.h"
#include "export/text/GerarAnexo01Receita.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "schema/DemoDatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);

Tempo soma(const Tempo& a, const Tempo& b)
{
    return {a.parede + b.parede, a.cpu + b.cpu};
}

QString razao(const Tempo& a, const Tempo& b)
{
    return QStringLiteral("%1 (cpu %2)").arg(a.parede / b.parede, 0, 'f', 1).arg(a.cpu / b.cpu, 0, 'f', 1);
}

// Runs a statement and reads every row it gives.
Tempo consulta(FbDatabase& db, const QString& sql, const QVariantList& valores, bool plano)
{
    return mede([&] {
        FbTransaction tr(db);
        tr.start();
        FbStatement q(tr, sql);
        if (plano)
            out << "  " << q.plan().replace(QLatin1Char('\n'), QLatin1String("\n  ")) << Qt::endl;
        q.execute(valores);
        while (q.fetch()) {
        }
        q.close();
        tr.commit();
    });
}

// The floor: the cheapest statements that touch every movement the procedures read once.
Tempo piso(FbDatabase& db, bool plano)
{
    Tempo total;
    for (const char* sql :
         {"SELECT SUM(VADEM) FROM DESPES", "SELECT SUM(VADEM) FROM VIEWLIQ", "SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO",
          "SELECT SUM(VALOR) FROM DESALD", "SELECT SUM(VAREC) FROM RECEIT", "SELECT SUM(VALOR) FROM RECALP"})
        total = soma(total, consulta(db, QString::fromLatin1(sql), {}, plano));
    return total;
}

// One writer's file for the sixth bimester of the consolidated entity, written into `pasta`.
Tempo escreve(FbDatabase& db, EscritorArquivo& escritor, const QString& pasta)
{
    EscritaBench escrita(db, pasta, PeriodoGeracao::doBimestre(QStringLiteral("2020"), 6, 12));
    return mede([&] { escritor.gera(escrita.ctx()); });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1));
    const DemoDatabase::Options& opcoes = comando.opcoes;
    const bool planos = comando.planos;
    const QString& pasta = comando.pasta;

    try {
        const int ano = 2020;
        const QString atual = QDir(pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        preparaBaseDemo(out, atual, ano, opcoes);
        FbDatabase db;
        db.attach(atual);

        // Warm the page cache the same way for every measurement.
        piso(db, false);
        const Tempo tPiso = piso(db, planos);
        const QVariantList periodo{QDate(ano, 11, 1), QDate(ano, 12, 31)};
        const Tempo tDespesa = consulta(db, QStringLiteral("SELECT * FROM DESPESA_NIVEL(?, ?)"), periodo, planos);
        const Tempo tReceita = consulta(db, QStringLiteral("SELECT * FROM RECEITA_NIVEL(?, ?)"), periodo, planos);
        QTemporaryDir saida;
        GerarAnexo01Despesa a1d;
        GerarAnexo01Receita a1r;
        const Tempo tA1d = escreve(db, a1d, saida.path());
        const Tempo tA1r = escreve(db, a1r, saida.path());

        out << "piso (uma SUM por tabela de movimento): " << texto(tPiso) << Qt::endl;
        out << "DESPESA_NIVEL 6º bimestre:             " << texto(tDespesa) << Qt::endl;
        out << "RECEITA_NIVEL 6º bimestre:             " << texto(tReceita) << Qt::endl;
        out << "A1D_ 6º bimestre:                      " << texto(tA1d) << Qt::endl;
        out << "A1R_ 6º bimestre:                      " << texto(tA1r) << Qt::endl;
        out << "razão (A1D_ + A1R_) / piso: " << razao(soma(tA1d, tA1r), tPiso) << Qt::endl;
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
