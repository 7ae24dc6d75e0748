// bench_anexo6 [folder] [--scale F] [--seed N] [--runs N] [--bimestre N] [--plans] [--lines] [--reading]
// Builds (or reuses, when the folder already holds it) the benchmark database of the demo
// generator, BRUX2020.FDB, at the default scale 500. Then, in one loop repeated --runs times (7 by
// default), times side by side the floor (one plain sum of every collection, commitment, liquidation,
// payment and ledger entry up to the bimester's end: RECEIT, DESPES, VIEWLIQ, RATEIO_PAGAMENTO and
// CONDIA_JUV, the movement tables the annex reads) and the primary- and nominal-result annex of the
// bimester --bimestre (the sixth by default), and prints the minimum and the median of each with the ratio of the
// medians. --plans prints the plan Firebird chooses for every line statement, --lines the time
// each one takes. --reading times instead, side by side, the annex's reading of its revenue and
// expense lines (LeituraAnexo6) by its own statements and from the grouped collections and expense
// movements a run of the court files has ready, grouped before the loop.
#include "annexes/engine/DespesasPorChave.h"
#include "annexes/engine/ReceitasAgrupadas.h"
#include "annexes/rreo/LeituraAnexo6.h"
#include "annexes/rreo/MontaAnexo6.h"
#include "annexes/rreo/RreoAnexo6.h"
#include "bench/BaseDemo.h"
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

// Every line statement of the sixth bimester with its plan (planos) or its time.
void porLinha(FbDatabase& db, int ano, bool planos)
{
    ContextoCatalogo contexto;
    contexto.ano = ano;
    contexto.layout = QStringLiteral("S");
    const MontaAnexo6 catalogo(contexto, {QStringLiteral("31.12.%1").arg(ano), QStringLiteral("6"), QString()});
    TransactionGuard tr(db);
    for (const LinhaAnexo& l : catalogo.linhas()) {
        if (l.filtro != QLatin1String("SQL") || !catalogo.tipoDaSecao(l.tipoRelatorio))
            continue;
        mostraConsulta(out, tr, l.codigo, l.tipoRelatorio, catalogo.consulta(l.codigo, l.tipoRelatorio), planos);
    }
}

// The reading's answers to every revenue and expense line of the sixth bimester, in a transaction of
// its own, from `agrupados` as LeituraAnexo6 takes them.
Tempo leituraDasLinhas(FbDatabase& db, int ano, const LeituraAnexo6::Agrupados& agrupados)
{
    ContextoCatalogo contexto;
    contexto.ano = ano;
    contexto.layout = QStringLiteral("S");
    const MontaAnexo6 catalogo(contexto, {QStringLiteral("31.12.%1").arg(ano), QStringLiteral("6"), QString()});
    return mede([&] {
        TransactionGuard tr(db);
        LeituraAnexo6 leitura(tr, QDate(ano, 12, 31), agrupados);
        for (const LinhaAnexo& l : catalogo.linhas()) {
            if (l.filtro != QLatin1String("SQL"))
                continue;
            const int tipo = catalogo.tipoDaSecao(l.tipoRelatorio);
            if (tipo == 1)
                leitura.receita(catalogo.condicaoReceita(l.codigo));
            else if (tipo == 2)
                leitura.despesa(catalogo.condicaoDespesa(l.codigo));
        }
        tr.commit();
    });
}

// The reading by its statements beside the reading from the groups of a run that already has them,
// grouped here first.
void comparaLeituras(FbDatabase& db, int ano, int repeticoes)
{
    TransactionGuard tr(db);
    std::optional<ReceitasAgrupadas::Agrupadas> receitas;
    {
        ReceitasAgrupadas::Memoria memoria;
        if (const ReceitasAgrupadas::Agrupadas* a = ReceitasAgrupadas::emMemoria(tr))
            receitas = *a;
        else
            out << "as arrecadações não se agrupam em memória: a leitura as lê" << Qt::endl;
    }
    DespesasPorChave porChave(tr);
    QVector<DespesasPorChave::Grupo> despesas[3];
    for (int t = 0; t < 3; ++t)
        despesas[t] = porChave.agrupa(DespesasPorChave::Tipo(t));
    tr.commit();
    LeituraAnexo6::Agrupados prontos;
    prontos.receitas = [&receitas] { return receitas ? &*receitas : nullptr; };
    prontos.despesas = [&despesas](AnnexModule::Despesa tipo) { return &despesas[int(tipo)]; };
    comparaComPiso(
        out, repeticoes, "LeituraAnexo6 por consultas", [&] { return leituraDasLinhas(db, ano, {}); },
        "LeituraAnexo6 dos grupos", [&] { return leituraDasLinhas(db, ano, prontos); });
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
        const auto pedido = [&](SqlConnection& conexao) {
            PedidoAnexo p = sextoBimestre(conexao, ano);
            p.periodo = PeriodoAnexo::doBimestre(ano, bimestre, 2 * bimestre);
            return p;
        };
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
