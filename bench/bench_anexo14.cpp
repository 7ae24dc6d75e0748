// bench_anexo14 [folder] [--scale F] [--seed N] [--runs N] [--plans] [--lists] [--mark] [--costs] [--statements]
// Builds (or reuses, when the folder already holds it) the benchmark database of the demo
// generator, BRUX2020.FDB, at the default scale 500; finds the month with the most commitments,
// liquidations and payments, and then, in one loop repeated --runs times (3 by default), times side
// by side the floor, one plain SUM over that month's rows of each movement table the pair lists
// (DESPES, VIEWLIQ, RATEIO_PAGAMENTO), and the annex-14 pair of that month for the consolidated
// entity; prints the minimum and the median of each, the documents' size, the ratios, and the pages
// each fetched in the last round (steady where the times are not).
// --plans prints the plan Firebird chooses for the floor's statements; --lists the time and the pages
// of each list of the pair, read once in a transaction of its own. --mark times, --runs times after the pair,
// the marking of the last pair's records beside the same records stamped one statement per row (both
// commit: the benchmark database's DTENVIO_JUV changes, which a run that is no "Regeração" ignores).
// --costs times the least reading any program must do through this engine's API for the pair (each
// row it needs fetched once, with its columns, nothing else; --runs times, beside the pair's median),
// and what the pair must do beyond reading, done the cheapest way: the documents' text, already in
// memory, encoded and written to a file, and as many rows of the four marked tables stamped by one
// statement on their date each (rolled back: those rows then carry versions the next reading of
// them has to clean away, so a comparison run on the same folder right after it pays for that).
// --statements writes the pair once more, after the timed rounds, with the statement profile on and
// prints where its processor time went, statement by statement.
#include "bench/BaseDemo.h"
#include "bench/Cronometro.h"
#include "bench/EscritaBench.h"
#include "bench/LeituraMinimaAnexo14.h"
#include "bench/PerfilConsultas.h"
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
#include "platform/TransactionGuard.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

QTextStream out(stdout);

// The month with the most expense movements, and how many it has.
QPair<int, qint64> mesMaisCheio(FbDatabase& db)
{
    TransactionGuard tr(db);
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
                         TransactionGuard tr(db);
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
    ctx.abreSoLog(GerarAnexo14::codigoLog(PeriodoAnexo::doisDigitos(ctx.periodo().mes), ctx.periodo().anoTexto()));
    for (const auto& [nome, lista] : todas) {
        TransactionGuard tr(ctx.conexao());
        LeituraAnexo14 l(ctx, tr);
        VuzXmlSaxBuilder xml(QString{});
        const QPair<qint64, qint64> antes = paginas(ctx.conexao());
        const Tempo t = mede([&] { lista(l, xml); });
        const QPair<qint64, qint64> depois = paginas(ctx.conexao());
        tr.commit();
        out << "  " << nome << ": " << texto(t) << ", páginas " << depois.first - antes.first << " ("
            << depois.second - antes.second << ")" << Qt::endl;
    }
}

// The marking as it was first written: one UPDATE per row. The reference the --mark series compares
// the real marking with.
void marcaLinhaALinha(FbDatabase& db, const RemessaEnviada& r)
{
    TransactionGuard guarda(db);
    FbTransaction& tr = guarda.transaction();
    const QVariant data = QDate::currentDate();
    FbStatement despes(tr, QStringLiteral("UPDATE DESPES SET DTENVIO_JUV = ? WHERE PKEMP = ?"));
    for (qint64 pkemp : r.empenhos())
        despes.execute({data, pkemp});
    FbStatement viewliq(tr, QStringLiteral("UPDATE VIEWLIQ SET DTENVIO_JUV = ? WHERE PKEMP = ? AND NUMSUB = ?"));
    for (const auto& [pkemp, numsub] : r.liquidacoes())
        viewliq.execute({data, pkemp, numsub});
    FbStatement dessub(tr, QStringLiteral("UPDATE DESSUB SET DTENVIO_JUV = ? WHERE PKEMP = ? AND NUMSUB = ?"));
    for (const auto& [pkemp, numsub] : r.pagamentos())
        dessub.execute({data, pkemp, numsub});
    FbStatement receit(tr, QStringLiteral("UPDATE RECEIT SET DTENVIO_JUV = ? WHERE PK_RECEIT = ?"));
    for (qint64 pk : r.receitas())
        receit.execute({data, pk});
    guarda.commit();
}

// The documents of `pasta` read back into memory, then encoded to UTF-8 and written to new files as
// the writer does, in pieces of 64 K characters: what the text costs once it is built.
Tempo codificaEGrava(const QString& pasta)
{
    QVector<QPair<QString, QString>> textos;
    for (const QFileInfo& f : QDir(pasta).entryInfoList({QStringLiteral("*.xml")}, QDir::Files)) {
        QFile arquivo(f.filePath());
        if (!arquivo.open(QIODevice::ReadOnly))
            throw std::runtime_error("não foi possível ler o documento");
        textos.append({f.filePath() + QStringLiteral(".copia"), QString::fromUtf8(arquivo.readAll())});
    }
    const Tempo t = mede([&] {
        for (const auto& [caminho, texto] : textos) {
            QSaveFile copia(caminho);
            if (!copia.open(QIODevice::WriteOnly))
                throw std::runtime_error("não foi possível criar a cópia");
            for (qsizetype i = 0; i < texto.size(); i += 1 << 16)
                copia.write(QStringView(texto).mid(i, 1 << 16).toUtf8());
            if (!copia.commit())
                throw std::runtime_error("não foi possível gravar a cópia");
        }
    });
    for (const auto& [caminho, texto] : textos)
        QFile::remove(caminho);
    return t;
}

// The month's rows of the four marked tables stamped by one statement each on their date, rolled
// back: the cheapest write of about as many rows as the pair marks. Answers the time and the rows.
QPair<Tempo, qint64> marcaPorData(FbDatabase& db, const QDate& inicio, const QDate& fim)
{
    qint64 linhas = 0;
    TransactionGuard tr(db);
    const Tempo t = mede([&] {
        for (const char* sql : {"UPDATE DESPES SET DTENVIO_JUV = CURRENT_DATE WHERE DATAE BETWEEN ? AND ?",
                                "UPDATE VIEWLIQ SET DTENVIO_JUV = CURRENT_DATE WHERE DATAE BETWEEN ? AND ?",
                                "UPDATE DESSUB SET DTENVIO_JUV = CURRENT_DATE WHERE DTPAG BETWEEN ? AND ?"}) {
            FbStatement q(tr, QString::fromLatin1(sql));
            q.execute({inicio, fim});
            linhas += q.rowsAffected();
        }
    });
    tr.rollback();
    return {t, linhas};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 3,
                                 {{QStringLiteral("--plans")},
                                  {QStringLiteral("--lists")},
                                  {QStringLiteral("--mark")},
                                  {QStringLiteral("--costs")},
                                  {QStringLiteral("--statements")}});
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
        EscritaBench escrita(db, saida.path(), PeriodoAnexo::doBimestre(ano, (mes + 1) / 2, mes));
        escrita.identidade.codJurisdicionada = QStringLiteral("9901");
        escrita.identidade.empresaSoftware = QStringLiteral("BRUX 8.0");
        GerarAnexo14 anexo14;
        const auto par = [&] { return mede([&] { anexo14.gera(escrita.ctx()); }); };

        // One unmeasured round warms the page cache for both.
        piso(db, inicio, fim, false);
        par();
        Serie sPiso, sPar;
        QPair<qint64, qint64> paginasPiso, paginasPar;
        for (int i = 0; i < comando.repeticoes; ++i) {
            const QPair<qint64, qint64> antes = paginas(db);
            sPiso.tempos << piso(db, inicio, fim, comando.planos && i == 0);
            const QPair<qint64, qint64> meio = paginas(db);
            sPar.tempos << par();
            const QPair<qint64, qint64> depois = paginas(db);
            paginasPiso = {meio.first - antes.first, meio.second - antes.second};
            paginasPar = {depois.first - meio.first, depois.second - meio.second};
        }

        qint64 bytes = 0;
        for (const QFileInfo& f : QDir(saida.path()).entryInfoList({QStringLiteral("*.xml")}, QDir::Files))
            bytes += f.size();
        out << comando.repeticoes << " repetições; " << bytes / 1024 << " Kb, " << anexo14.remessa().quantidade()
            << " registros por marcar" << Qt::endl;
        imprime(out, "piso (uma SUM por tabela)", sPiso);
        imprime(out, "par do Anexo 14", sPar);
        out << "razão par/piso: " << sPar.razao(sPiso) << Qt::endl;
        out << "páginas buscadas (lidas do disco) na última rodada: piso " << paginasPiso.first << " ("
            << paginasPiso.second << "), par " << paginasPar.first << " (" << paginasPar.second << ")" << Qt::endl;
        if (comando.tem(QStringLiteral("--statements")))
            imprimePerfil(out, [&] { return par().cpu; });
        if (comando.tem(QStringLiteral("--lists")))
            listas(escrita.ctx());
        if (comando.tem(QStringLiteral("--mark"))) {
            const RemessaEnviada remessa = anexo14.remessa();
            Serie sLinha, sMarca;
            for (int i = 0; i < comando.repeticoes; ++i) {
                sLinha.tempos << mede([&] { marcaLinhaALinha(db, remessa); });
                sMarca.tempos << mede([&] { remessa.marcaRemessaEnviada(db); });
            }
            imprime(out, "marcação linha a linha", sLinha);
            imprime(out, "marcação", sMarca);
        }
        if (comando.tem(QStringLiteral("--costs"))) {
            Serie sMinima;
            QPair<qint64, qint64> buscadas;
            for (int i = 0; i < comando.repeticoes; ++i)
                sMinima.tempos << leituraMinimaAnexo14(db, inicio, fim, buscadas);
            imprime(out, "leitura mínima do par", sMinima);
            out << "razão par/leitura mínima: " << sPar.razao(sMinima) << "; páginas " << buscadas.first << " ("
                << buscadas.second << ")" << Qt::endl;
            out << "codificar e gravar o texto pronto: " << texto(codificaEGrava(saida.path())) << Qt::endl;
            const auto [t, linhas] = marcaPorData(db, inicio, fim);
            out << "marcar " << linhas << " linhas do mês por data (um UPDATE por tabela): " << texto(t) << Qt::endl;
        }
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        out << "erro: " << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
