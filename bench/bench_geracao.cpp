// bench_geracao [folder] [--scale F] [--seed N] [--runs N] [--bimestre N] [--files] [--caixa=CkAnexo01Despesa]
// Builds (or reuses, when the folder already holds them) the benchmark databases of the demo
// generator, BRUX2020.FDB and BRUX2019.FDB (about a million revenue and a million expense
// movements a year at the default scale 500), and the court's code tables. Then, in one loop
// repeated --runs times (3 by default), times side by side the floor (one plain sum over the year's
// rows of each movement table the court files read: RECEIT, RECALP, DESALD, DESPES, VIEWLIQ,
// RATEIO_PAGAMENTO, ORDCAI and CONDIA_JUV) and the court files of the bimester (--bimestre, 6 by
// default) for the consolidated entity with every box ticked, written the way "Gerar Arquivos" writes
// them. Before each run the annex tables are emptied, unmeasured, so that every run computes its
// annexes as the first run of a bimester does. Prints the minimum and the median of each, their
// ratio and the files of the last run. --files first times each box alone, in the generator's order,
// from emptied annex tables: a file's time includes the annexes it is the first to need. --caixa=<box>
// ticks that box alone in the paired runs, to time one file beside the floor.
#include "bench/BaseDemo.h"
#include "export/text/GerarArquivos.h"
#include "export/text/ListaArquivos.h"
#include "export/text/OrdemArquivos.h"
#include "platform/FbError.h"
#include "platform/SqlConnection.h"
#include "schema/CourtCodeTables.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);

// The annex tables the demo leaves empty: those the annexes store their lines in.
QStringList tabelasDosAnexos(FbDatabase& db)
{
    QStringList tabelas;
    FbTransaction tr(db);
    tr.start();
    FbStatement q(tr, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME "
                                     "STARTING WITH 'ANEXO_' AND RDB$RELATION_TYPE = 0 ORDER BY 1"));
    q.execute();
    while (q.fetch())
        tabelas << q.value(0).toString();
    q.close();
    QStringList vazias;
    for (const QString& t : tabelas) {
        FbStatement conta(tr, QStringLiteral("SELECT FIRST 1 1 FROM ") + t);
        conta.execute();
        if (!conta.fetch())
            vazias << t;
    }
    return vazias;
}

void esvazia(FbDatabase& db, const QStringList& tabelas)
{
    FbTransaction tr(db);
    tr.start();
    for (const QString& t : tabelas) {
        FbStatement apaga(tr, QStringLiteral("DELETE FROM ") + t);
        apaga.execute();
    }
    tr.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 3);
    int bimestre = 6;
    QString caixa;
    for (const QString& chave : comando.chaves) {
        if (chave.startsWith(QLatin1String("--bimestre=")))
            bimestre = std::clamp(chave.mid(11).toInt(), 1, 6);
        if (chave.startsWith(QLatin1String("--caixa=")))
            caixa = chave.mid(8);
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

        FbDatabase db;
        db.attach(atual);
        FbDatabase dbAnterior;
        dbAnterior.attach(anterior);
        const QStringList anexos = tabelasDosAnexos(db);
        SqlConnection conexao(db);
        SqlConnection conexaoAnterior(dbAnterior);
        out << "arrecadações: " << contaLinhas(db, QStringLiteral("RECEIT"))
            << ", empenhos: " << contaLinhas(db, QStringLiteral("DESPES"))
            << ", liquidações: " << contaLinhas(db, QStringLiteral("VIEWLIQ"))
            << ", razão do tribunal: " << contaLinhas(db, QStringLiteral("CONDIA_JUV")) << Qt::endl;

        int arquivos = 0;
        QStringList nomes;
        const auto gera = [&] {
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
            const Tempo t = mede([&] { dm.gerarArquivo(bimestre - 1, 2 * bimestre - 1); });
            arquivos = dm.lstArqs()->rowCount();
            nomes = QDir(saida.path()).entryList(QDir::Files, QDir::Name);
            return t;
        };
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
                out << a.caixa << ": " << texto(t) << Qt::endl;
            }
        }
        const QByteArray nomeDaCorrida =
            caixa.isEmpty() ? QByteArray("Gerar Arquivos, todas as caixas") : "Gerar Arquivos, " + caixa.toUtf8();
        comparaComPiso(
            out, comando.repeticoes, "piso (SUM do ano por tabela)",
            [&] {
                return pisoDoAno(db, ano,
                                 {"SELECT SUM(VAREC) FROM RECEIT WHERE DTLAN BETWEEN ? AND ?",
                                  "SELECT SUM(VALOR) FROM RECALP WHERE DTLAN BETWEEN ? AND ?",
                                  "SELECT SUM(VALOR) FROM DESALD WHERE DTLAN BETWEEN ? AND ?",
                                  "SELECT SUM(VADEM) FROM DESPES WHERE DATAE BETWEEN ? AND ?",
                                  "SELECT SUM(VADEM) FROM VIEWLIQ WHERE DATAE BETWEEN ? AND ?",
                                  "SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO WHERE DTLAN BETWEEN ? AND ?",
                                  "SELECT SUM(CREDI - DEBIT) FROM ORDCAI WHERE DTLAN BETWEEN ? AND ?",
                                  "SELECT SUM(CREDI - DEBIT) FROM CONDIA_JUV WHERE DATAE BETWEEN ? AND ?"});
            },
            nomeDaCorrida.constData(), gera);
        out << arquivos << " arquivos na lista: " << nomes.join(QLatin1Char(' ')) << Qt::endl;
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
