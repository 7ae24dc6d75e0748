// bench_rgf_anexo2 [folder] [--scale F] [--seed N] [--runs N] [--plans] [--per-line] [--cache N]
// Builds (or reuses, when the folder already holds them) the benchmark databases of the demo
// generator, BRUX2020.FDB and BRUX2019.FDB, and brings the exercise's court ledger (CONDIA_JUV) up
// to a million entries at the default scale 500 (in proportion at other scales) with the generator's
// volume option. The net current revenue of RREO annex 3 is computed once, unmeasured, for April,
// August and December. Then, in one loop repeated --runs times (7 by default), times side by side
// the floor (one plain sum of the ledger's debits) and the consolidated-debt annex for the third
// four-monthly period in the national layout, and prints the minimum and the median of each with the
// ratio of the medians. The guarantees annex (3) and the credit-operations annex (4) of the same
// period are timed in the same loop. --plans prints the plan Firebird chooses for the statement of
// every line's rule of the three annexes. --per-line runs each line's rule by its statement instead of
// reading the run's grouped ledger entries. --cache N opens both databases with a page cache of N pages
// instead of the program's (512).
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/BuscaRcl.h"
#include "annexes/rgf/MontaAnexoRgf2.h"
#include "annexes/rgf/MontaAnexoRgf3.h"
#include "annexes/rgf/MontaAnexoRgf4.h"
#include "annexes/rgf/RgfAnexo2.h"
#include "annexes/rgf/RgfAnexo3.h"
#include "annexes/rgf/RgfAnexo4.h"
#include "annexes/rreo/AnexosRreo.h"
#include "bench/BaseDemo.h"
#include "bench/Serie.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDividaRgf.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cmath>

namespace {

QTextStream out(stdout);
// Ledger entries at the default scale 500.
const qint64 kMovimentos = 1000000;

// The floor: the cheapest statement that touches every ledger entry once.
Tempo piso(FbDatabase& db, QString* plano)
{
    return mede([&] {
        TransactionGuard tr(db);
        FbStatement q(tr, QStringLiteral("SELECT SUM(DEBIT) FROM CONDIA_JUV"));
        *plano = q.plan();
        q.execute();
        q.fetch();
        q.close();
        tr.commit();
    });
}

// The plan of the statement of every line's rule of annexes 2, 3 and 4 of the third four-monthly
// period.
void mostraPlanos(FbDatabase& db, int ano, const RgfAnexo4& modulo)
{
    ContextoRgf2 c;
    c.catalogo.ano = ano;
    c.catalogo.layout = QStringLiteral("S");
    c.quadrimestre = 3;
    const MontaAnexoRgf2 anexo2(c);
    const MontaAnexoRgf3 anexo3(c.catalogo, BuscaRcl::mesesDosPeriodos(3, false));
    const MontaAnexoRgf4 anexo4(c.catalogo, 3, modulo.mesIni(), modulo.mesFim());
    TransactionGuard tr(db);
    const auto planos = [&](const char* nome, const CatalogoAnexo& catalogo) {
        out << nome << Qt::endl;
        for (const LinhaAnexo& l : catalogo.linhas())
            if (const std::optional<regras::Regra> r = catalogo.regraDoTipo(l.codigo, 0))
                mostraConsulta(out, tr, l.codigo, l.tipoRelatorio, r->consulta().sql, true);
    };
    planos("anexo 2", anexo2);
    planos("anexo 3", anexo3);
    planos("anexo 4", anexo4);
}

// The request of a ledger annex of the exercise, national layout.
PedidoAnexo pedidoRgf(SqlConnection& conexao, SqlConnection& conexaoAnt, const ServicoAnexos& servico)
{
    PedidoAnexo pedido;
    pedido.conexao = &conexao;
    pedido.conexaoAnterior = &conexaoAnt;
    pedido.servico = &servico;
    return pedido;
}

const AnexoRgfPeriodo::Periodo kTerceiroQuadrimestre{QStringLiteral("3"), QStringLiteral("N")};

// One run of a ledger annex of the third four-monthly period, national layout.
template <typename Modulo>
Tempo calculaPeriodo(SqlConnection& conexao, SqlConnection& conexaoAnt, const ServicoAnexos& servico, bool umaLeitura)
{
    return mede([&] {
        Modulo dm(pedidoRgf(conexao, conexaoAnt, servico), kTerceiroQuadrimestre);
        dm.usaMovimentosAgrupados(umaLeitura);
        if (!dm.executa(false, false).ok())
            throw FbError(QStringLiteral("o cálculo de um anexo do RGF falhou"));
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LinhaDeComando comando(app.arguments().mid(1), 7,
                                 {{QStringLiteral("--plans")},
                                  {QStringLiteral("--per-line")},
                                  {QStringLiteral("--cache"), OpcaoBench::Inteiro, 50, 1e9, QStringLiteral("N")}});
    const QString& pasta = comando.pasta;

    try {
        const int ano = 2020;
        const QString atual = QDir(pasta).filePath(QStringLiteral("BRUX2020.FDB"));
        const QString anterior = QDir(pasta).filePath(QStringLiteral("BRUX2019.FDB"));
        preparaBaseDemo(out, anterior, ano - 1, comando.opcoes);
        preparaBaseDemo(out, atual, ano, comando.opcoes);

        FbConnectParams params;
        if (comando.tem(QStringLiteral("--cache")))
            params.engineSettings = QStringLiteral("DefaultDbCachePages = ") + comando.valor(QStringLiteral("--cache"));
        FbDatabase db;
        db.attach(atual, params);
        const qint64 alvo = std::llround(double(kMovimentos) * comando.opcoes.scale / 500);
        const qint64 existentes = contaLinhas(db, QStringLiteral("CONDIA_JUV"));
        if (existentes < alvo) {
            out << "acrescentando " << alvo - existentes << " lançamentos ao razão ..." << Qt::endl;
            DemoDividaRgf::insereVolume(db, ano, alvo - existentes);
        }
        out << "lançamentos no razão: " << contaLinhas(db, QStringLiteral("CONDIA_JUV")) << Qt::endl;
        const bool umaLeitura = !comando.tem(QStringLiteral("--per-line"));
        out << (umaLeitura ? "as regras leem os lançamentos agrupados da execução"
                           : "cada linha roda a consulta da sua regra")
            << Qt::endl;

        SqlConnection conexao(db);
        SqlConnection conexaoAnt;
        conexaoAnt.setLocation(anterior);
        conexaoAnt.setConnectParams(params);
        ServicoAnexos servico;
        registraAnexosRreo(servico);
        if (comando.planos) {
            RgfAnexo4 modulo(pedidoRgf(conexao, conexaoAnt, servico), kTerceiroQuadrimestre);
            mostraPlanos(db, ano, modulo);
        }
        const auto calcula = [&] {
            return mede([&] {
                RgfAnexo2 dm(pedidoRgf(conexao, conexaoAnt, servico), kTerceiroQuadrimestre);
                dm.usaMovimentosAgrupados(umaLeitura);
                if (!dm.executa(false, false).ok())
                    throw FbError(QStringLiteral("o cálculo do anexo 2 do RGF falhou"));
            });
        };

        // Annexes 3 and 4 of the period, on the same ledger.
        const auto calcula3 = [&] { return calculaPeriodo<RgfAnexo3>(conexao, conexaoAnt, servico, umaLeitura); };
        const auto calcula4 = [&] { return calculaPeriodo<RgfAnexo4>(conexao, conexaoAnt, servico, umaLeitura); };

        // One unmeasured round computes annex 3 for the three months and warms the page cache.
        QString planoPiso;
        piso(db, &planoPiso);
        calcula();
        calcula3();
        calcula4();
        Serie sPiso, sAnexo, sAnexo3, sAnexo4;
        for (int i = 0; i < comando.repeticoes; ++i) {
            sPiso.tempos << piso(db, &planoPiso);
            sAnexo.tempos << calcula();
            sAnexo3.tempos << calcula3();
            sAnexo4.tempos << calcula4();
        }

        out << comando.repeticoes << " repetições; plano do piso: " << planoPiso << Qt::endl;
        imprime(out, "piso (SUM(DEBIT) do razão)", sPiso);
        imprime(out, "CALCULA_ANEXO_RGF2 3º quad.", sAnexo);
        out << "razão anexo/piso: " << sAnexo.razao(sPiso) << Qt::endl;
        imprime(out, "CALCULA_ANEXO_RGF3 3º quad.", sAnexo3);
        out << "razão anexo 3/piso: " << sAnexo3.razao(sPiso) << Qt::endl;
        imprime(out, "CALCULA_ANEXO_RGF4 3º quad.", sAnexo4);
        out << "razão anexo 4/piso: " << sAnexo4.razao(sPiso) << Qt::endl;
    } catch (const FbError& e) {
        out << "erro: " << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
