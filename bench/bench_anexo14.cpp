// bench_anexo14 [folder] [--scale F] [--seed N] [--runs N] [--plans] [--lists]
// Builds (or reuses, when the folder already holds it) the benchmark database of the demo
// generator, BRUX2020.FDB, at the default scale 500; finds the month with the most commitments,
// liquidations and payments, and then, in one loop repeated --runs times (3 by default), times side
// by side the floor, one plain SUM over that month's rows of each movement table the pair lists
// (DESPES, VIEWLIQ, RATEIO_PAGAMENTO), and the annex-14 pair of that month for the consolidated
// entity; prints the minimum and the median of each, the documents' size and the ratios.
// --plans prints the plan Firebird chooses for the floor's statements; --lists the time of each list
// of the pair, read once in a transaction of its own.
#include "bench/BaseDemo.h"
#include "bench/Cronometro.h"
#include "bench/EscritaBench.h"
#include "bench/Serie.h"
#include "export/text/GerarAnexo14.h"
#include "export/text/LeituraAnexo14.h"
#include "export/text/ListasEmpenho.h"
#include "export/text/ListasLiquidacao.h"
#include "export/xml/VuzXmlSaxBuilder.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

QTextStream out(stdout);

// The month with the most expense movements, and how many it has.
QPair<int, qint64> mesMaisCheio(FbDatabase& db)
{
    FbTransaction tr(db);
    tr.start();
    FbStatement q(tr, QStringLiteral("SELECT M, SUM(N) FROM ("
                                     "SELECT EXTRACT(MONTH FROM DATAE) AS M, COUNT(*) AS N FROM DESPES "
                                     "WHERE DATAE BETWEEN '2020-01-01' AND '2020-12-31' GROUP BY 1 UNION ALL "
                                     "SELECT EXTRACT(MONTH FROM DATAE), COUNT(*) FROM VIEWLIQ "
                                     "WHERE DATAE BETWEEN '2020-01-01' AND '2020-12-31' GROUP BY 1 UNION ALL "
                                     "SELECT EXTRACT(MONTH FROM DTLAN), COUNT(*) FROM RATEIO_PAGAMENTO "
                                     "WHERE DTLAN BETWEEN '2020-01-01' AND '2020-12-31' GROUP BY 1) T "
                                     "GROUP BY 1 ORDER BY 2 DESC"));
    q.execute();
    q.fetch();
    const QPair<int, qint64> r{q.value(0).toInt(), q.value(1).toLongLong()};
    q.close();
    tr.commit();
    return r;
}

// The floor: one plain SUM over the month's rows of each movement table.
Tempo piso(FbDatabase& db, const QDate& inicio, const QDate& fim, bool plano)
{
    Tempo total;
    for (const char* sql : {"SELECT SUM(VADEM) FROM DESPES WHERE DATAE BETWEEN ? AND ?",
                            "SELECT SUM(VADEM) FROM VIEWLIQ WHERE DATAE BETWEEN ? AND ?",
                            "SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO WHERE DTLAN BETWEEN ? AND ?"}) {
        total = soma(total, mede([&] {
                         FbTransaction tr(db);
                         tr.start();
                         FbStatement q(tr, QString::fromLatin1(sql));
                         if (plano)
                             out << "  " << q.plan().replace(QLatin1Char('\n'), QLatin1String("\n  ")) << Qt::endl;
                         q.execute({inicio, fim});
                         while (q.fetch()) {
                         }
                         q.close();
                         tr.commit();
                     }));
    }
    return total;
}

// Each list of the pair once, in a transaction of its own, with its time.
void listas(ContextoEscritor& ctx)
{
    using Lista = std::function<void(LeituraAnexo14&, VuzXmlSaxBuilder&)>;
    const QList<QPair<const char*, Lista>> todas = {
        {"pessoas", &ListasEmpenho::pessoas},
        {"empenhos", &ListasEmpenho::empenhos},
        {"anulações de empenho", &ListasEmpenho::anulacoes},
        {"liquidações", &ListasLiquidacao::liquidacoes},
        {"anulações de liquidação", &ListasLiquidacao::anulacoesLiquidacao},
        {"pagamentos", [](LeituraAnexo14& l, VuzXmlSaxBuilder& x) { ListasLiquidacao::pagamentos(l, x, false); }},
        {"anulações de pagamento",
         [](LeituraAnexo14& l, VuzXmlSaxBuilder& x) { ListasLiquidacao::pagamentos(l, x, true); }},
        {"retenções", [](LeituraAnexo14& l, VuzXmlSaxBuilder& x) { ListasLiquidacao::retencoes(l, x, false); }},
        {"anulações de retenção",
         [](LeituraAnexo14& l, VuzXmlSaxBuilder& x) { ListasLiquidacao::retencoes(l, x, true); }},
    };
    ctx.abreSoLog(GerarAnexo14::codigoLog(ctx.periodo().mes, ctx.periodo().ano));
    for (const auto& [nome, lista] : todas) {
        FbTransaction tr(ctx.conexao());
        tr.start();
        LeituraAnexo14 l(ctx, tr);
        VuzXmlSaxBuilder xml(QString{});
        const Tempo t = mede([&] { lista(l, xml); });
        tr.commit();
        out << "  " << nome << ": " << texto(t) << Qt::endl;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 3);
    const QString& pasta = comando.pasta;

    try {
        const int ano = 2020;
        const QString atual = QDir(pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        preparaBaseDemo(out, atual, ano, comando.opcoes);
        FbDatabase db;
        db.attach(atual);

        const auto [mes, movimentos] = mesMaisCheio(db);
        const QDate inicio(ano, mes, 1);
        const QDate fim = inicio.addMonths(1).addDays(-1);
        out << "mês mais cheio: " << mes << " (" << movimentos << " movimentos de despesa)" << Qt::endl;

        QTemporaryDir saida;
        EscritaBench escrita(db, saida.path(), PeriodoGeracao::doBimestre(QString::number(ano), (mes + 1) / 2, mes));
        escrita.identidade.codJurisdicionada = QStringLiteral("9901");
        escrita.identidade.empresaSoftware = QStringLiteral("BRUX 8.0");
        GerarAnexo14 anexo14;
        const auto par = [&] { return mede([&] { anexo14.gera(escrita.ctx()); }); };

        // One unmeasured round warms the page cache for both.
        piso(db, inicio, fim, false);
        par();
        Serie sPiso, sPar;
        for (int i = 0; i < comando.repeticoes; ++i) {
            sPiso.tempos << piso(db, inicio, fim, comando.planos && i == 0);
            sPar.tempos << par();
        }

        qint64 bytes = 0;
        for (const QFileInfo& f : QDir(saida.path()).entryInfoList({QStringLiteral("*.xml")}, QDir::Files))
            bytes += f.size();
        out << comando.repeticoes << " repetições; " << bytes / 1024 << " Kb, " << anexo14.remessa().quantidade()
            << " registros por marcar" << Qt::endl;
        imprime(out, "piso (uma SUM por tabela)", sPiso);
        imprime(out, "par do Anexo 14", sPar);
        out << "razão par/piso: " << sPar.razao(sPiso) << Qt::endl;
        if (comando.tem(QStringLiteral("--lists")))
            listas(escrita.ctx());
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        out << "erro: " << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
