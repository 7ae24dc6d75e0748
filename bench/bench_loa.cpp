// bench_loa [folder] [--scale F] [--seed N] [--runs N]
// Builds (or reuses, when the folder already holds it) the benchmark database of the demo
// generator, BRUX2020.FDB, with about a million revenue and a million expense movements at the
// default scale 500. Then, in one loop repeated --runs times (5 by default), times side by side the
// floor, one plain SUM(VAREC) over the year's collections (the rows RECEITA_NIVEL reads) and one
// SUM(DOTAC) over the budget law's appropriations, and the budget law document LOA.XML; prints the
// minimum of each and the ratio of the minimums.
#include "bench/BaseDemo.h"
#include "bench/Cronometro.h"
#include "export/xml/XmlLoa.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>

namespace {

QTextStream out(stdout);

// Runs a statement of one row and reads it.
void soma(FbTransaction& tr, const char* sql, const QVariantList& valores = {})
{
    FbStatement q(tr, QString::fromLatin1(sql));
    q.execute(valores);
    q.fetch();
    q.close();
}

// The floor: the cheapest statements that touch every row the document's sums read once.
Tempo piso(FbDatabase& db, int ano)
{
    return mede([&] {
        TransactionGuard tr(db);
        soma(tr, "SELECT SUM(VAREC) FROM RECEIT WHERE DTLAN BETWEEN ? AND ?", {QDate(ano, 1, 1), QDate(ano, 12, 31)});
        soma(tr, "SELECT SUM(DOTAC) FROM DESORC");
        tr.commit();
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 5);
    const DemoDatabase::Options& opcoes = comando.opcoes;
    const int repeticoes = comando.repeticoes;
    const QString& pasta = comando.pasta;

    try {
        const int ano = 2020;
        const QString atual = QDir(pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        preparaBaseDemo(out, atual, ano, opcoes);
        FbDatabase db;
        db.attach(atual);
        SqlConnection conexao(db);
        QTemporaryDir saida;

        const auto loa = [&] {
            return mede([&] {
                XmlLoa gerador(nullptr, conexao);
                gerador.setExercicio(QString::number(ano));
                gerador.setLocal(saida.path());
                gerador.geraLoaXml();
            });
        };

        comparaComPiso(
            out, repeticoes, "piso (VAREC do ano, DOTAC)", [&] { return piso(db, ano); }, "LOA.XML", loa);
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        out << "erro: " << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
