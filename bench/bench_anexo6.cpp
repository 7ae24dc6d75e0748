// bench_anexo6 [folder] [--scale F] [--seed N] [--runs N] [--bimestre N] [--plans] [--lines] [--reading]
// Builds (or reuses, when the folder already holds it) the benchmark database of the demo
// generator, BRUX2020.FDB, at the default scale 500. Then, in one loop repeated --runs times (7 by
// default), times side by side the floor (one plain sum of every collection, commitment, liquidation,
// payment and ledger entry up to the bimester's end: RECEIT, DESPES, VIEWLIQ, RATEIO_PAGAMENTO and
// CONDIA_JUV, the movement tables the annex reads) and the primary- and nominal-result annex of the
// bimester --bimestre (the sixth by default), and prints the minimum and the median of each with the ratio of the
// medians. --plans prints the plan Firebird chooses for every line's rule's statement, --lines the
// time each one takes. --reading times instead, side by side, the rules of the lines by their
// statements and by one grouped reading of the run (ExecucaoAnexos).
#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/rreo/MontaAnexo6.h"
#include "annexes/rreo/RreoAnexo6.h"
#include "bench/BaseDemo.h"
#include "bench/PerfilConsultas.h"
#include "bench/Serie.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTextStream>

#include <optional>

namespace {

QTextStream out(stdout);

// The floor: the cheapest statement that reads every row the annex's statements add up, once.
Tempo piso(FbDatabase& db, const QDate& fim, QString* plano)
{
    return mede([&] {
        TransactionGuard tr(db);
        FbStatement q(tr, QStringLiteral("SELECT (SELECT SUM(VAREC) FROM RECEIT WHERE DTLAN <= ?), (SELECT SUM(VADEM) "
                                         "FROM DESPES WHERE DATAE <= ?), (SELECT SUM(VADEM) FROM VIEWLIQ WHERE DATAE "
                                         "<= ?), (SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO WHERE DTLAN <= ?), (SELECT "
                                         "SUM(DEBIT - CREDI) FROM CONDIA_JUV WHERE DATAE <= ?) FROM RDB$DATABASE"));
        *plano = q.plan();
        q.execute({fim, fim, fim, fim, fim});
        q.fetch();
        q.close();
        tr.commit();
    });
}

// The catalogue of the sixth bimester of the national layout.
MontaAnexo6 catalogoDoSexto(int ano)
{
    ContextoCatalogo contexto;
    contexto.ano = ano;
    contexto.layout = QStringLiteral("S");
    return MontaAnexo6(contexto, {QStringLiteral("31.12.%1").arg(ano), QStringLiteral("6"), QString()});
}

// Every line's rule's statement of the sixth bimester, with its plan (planos) or its time.
void porLinha(FbDatabase& db, int ano, bool planos)
{
    const MontaAnexo6 catalogo = catalogoDoSexto(ano);
    TransactionGuard tr(db);
    for (const LinhaAnexo& l : catalogo.linhas()) {
        const int tipo = catalogo.tipoDaSecao(l.tipoRelatorio);
        if (l.filtro != QLatin1String("SQL") || !tipo)
            continue;
        const std::optional<regras::Regra> regra = catalogo.regraDoTipo(l.codigo, tipo);
        if (!regra)
            continue;
        planoOuTempoDaLinha(out, tr, l.codigo, l.tipoRelatorio, regra->consulta(), planos);
    }
}

// The rules of every line of the sixth bimester.
QVector<regras::Regra> regrasDoSexto(int ano)
{
    const MontaAnexo6 catalogo = catalogoDoSexto(ano);
    QVector<regras::Regra> regras;
    for (const LinhaAnexo& l : catalogo.linhas())
        if (const std::optional<regras::Regra> r =
                catalogo.regraDoTipo(l.codigo, catalogo.tipoDaSecao(l.tipoRelatorio)))
            regras << *r;
    return regras;
}

// The rules by their statements beside the rules by one grouped reading of a run, each in a
// transaction of its own.
void comparaLeituras(FbDatabase& db, int ano, int repeticoes)
{
    const QVector<regras::Regra> regras = regrasDoSexto(ano);
    const auto pelasConsultas = [&] {
        return mede([&] {
            TransactionGuard tr(db);
            for (const regras::Regra& r : regras) {
                const BoundSql c = r.consulta();
                FbStatement q(tr, c.sql);
                q.execute(c.values);
                q.fetch();
                q.close();
            }
            tr.commit();
        });
    };
    const auto pelaLeitura = [&] {
        return mede([&] {
            TransactionGuard tr(db);
            ExecucaoAnexos execucao;
            execucao.prepara(db, tr, regras);
            for (const regras::Regra& r : regras)
                execucao.valores(db, tr, r);
            tr.commit();
        });
    };
    comparaComPiso(out, repeticoes, "regras pelas consultas", pelasConsultas, "regras pela leitura", pelaLeitura);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 7,
                                 {{QStringLiteral("--plans")},
                                  {QStringLiteral("--lines")},
                                  {QStringLiteral("--reading")},
                                  {QStringLiteral("--bimestre"), OpcaoBench::Inteiro, 1, 6, QStringLiteral("N")}});
    const QString& pasta = comando.pasta;

    try {
        const int ano = 2020;
        const QString atual = QDir(pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        preparaBaseDemo(out, atual, ano, comando.opcoes);
        FbDatabase db;
        db.attach(atual);
        out << "linhas: " << contaLinhas(db, QStringLiteral("RECEIT")) << " em RECEIT, "
            << contaLinhas(db, QStringLiteral("DESPES")) << " em DESPES, "
            << contaLinhas(db, QStringLiteral("CONDIA_JUV")) << " em CONDIA_JUV" << Qt::endl;
        if (comando.planos || comando.tem(QStringLiteral("--lines")))
            porLinha(db, ano, comando.planos);
        if (comando.tem(QStringLiteral("--reading"))) {
            comparaLeituras(db, ano, comando.repeticoes);
            return 0;
        }

        // The annex of the bimester --bimestre (the sixth by default); the floor reads up to its end.
        const int bimestre = comando.valor(QStringLiteral("--bimestre"), QStringLiteral("6")).toInt();
        const auto pedido = [&](SqlConnection& conexao) { return doBimestre(conexao, ano, bimestre); };
        const QDate fim = PeriodoAnexo::doBimestre(ano, bimestre, 2 * bimestre).fim;
        const QString nome = QStringLiteral("CALCULA_ANEXO6 %1º bimestre").arg(bimestre);

        const auto calcula = [&] {
            return mede([&] {
                SqlConnection conexao(db);
                RreoAnexo6 dm(pedido(conexao));
                if (!dm.executa(false, false).ok())
                    throw FbError(QStringLiteral("o cálculo do anexo 6 falhou"));
            });
        };

        comparaComPiso(
            out, comando.repeticoes, "piso (RECEIT+DESPES+VIEWLIQ+RATEIO+CONDIA)",
            [&](QString* plano) { return piso(db, fim, plano); }, nome.toUtf8().constData(), calcula);
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
