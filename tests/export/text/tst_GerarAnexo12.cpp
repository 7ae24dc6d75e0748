#include "ContextoDeTeste.h"
#include "GeracaoDeTeste.h"

#include "export/text/GerarAnexo12.h"
#include "schema/DemoDatabase.h"
#include "support/GoldenFile.h"

#include <QTest>

class TestGerarAnexo12 : public QObject
{
    Q_OBJECT

private slots:
    void arquivoDasLinhasGravadas();
    void soExecucaoRestosCalcula();
    void execucaoRestosDe2019NaoEAnexo();
    void falhaDoModuloNaGeracao();
    void sextoBimestreDaDemo();
};

namespace {

const QString kArquivo = QStringLiteral("A12_202001.TXT");

// One stored line whose sixteen amounts are base + 0.01 .. base + 0.16 in the order DOT_INICIAL,
// DOT_ATUAL, ACUMULADA, PERC1, PERC2, PERC3, DEMP_ACUMULADA, DLIQ_ACUMULADA, DPAG_ACUMULADA,
// RP_NAO_PROCESSADO, VALOR, INSCRITOS, CANCELADOS, PAGOS, APAGAR, PARCELA: each field shows which
// column it came from.
void linha(TestDatabase& base, int codigo, double valorBase, const QString& layout = "S", const QString& bimestre = "1",
           const QString& grupo = "GRUPO")
{
    QVariantList valores{bimestre, codigo};
    for (int i = 1; i <= 16; ++i)
        valores << valorBase + i / 100.0;
    valores << grupo << layout;
    base.exec(
        "INSERT INTO ANEXO_RREO_12 (BIMESTRE, CODIGO, DOT_INICIAL, DOT_ATUAL, ACUMULADA, PERC1, PERC2, PERC3, "
        "DEMP_ACUMULADA, DLIQ_ACUMULADA, DPAG_ACUMULADA, RP_NAO_PROCESSADO, VALOR, INSCRITOS, CANCELADOS, "
        "PAGOS, APAGAR, PARCELA, TIPO_RELATORIO, LAYOUT_STN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?)",
        valores);
}

QList<QByteArray> registros(const QByteArray& bytes)
{
    QList<QByteArray> r = bytes.split('\n');
    r.removeLast(); // the empty text after the last CR LF
    for (QByteArray& l : r)
        l.chop(1);
    return r;
}

} // namespace

// Header "00" of 161 characters with the user's delivery kind; one record per national line of the
// bimester, by type and code, each type with its columns; the state layout's rows, another
// bimester's and the codes above 108 stay out; trailer "99".
void TestGerarAnexo12::arquivoDasLinhasGravadas()
{
    ContextoDeTeste c;
    for (int codigo : {107, 3, 23, 48, 55, 66, 71, 78, 21, 109, 0})
        linha(c.base, codigo, codigo * 10);
    linha(c.base, 58, 580, "S", "1", "EXECUCAO_RESTOS");
    linha(c.base, 45, -4.5);
    linha(c.base, 3, 9999, "N");
    linha(c.base, 3, 8888, "S", "2");
    GerarAnexo12 escritor;
    escritor.gera(*c.ctx);

    const QByteArray bytes = c.le(kArquivo);
    const QList<QByteArray> r = registros(bytes);
    QCOMPARE(r.size(), 1 + 12 + 1);
    QCOMPARE(r.first().size(), 161);
    QCOMPARE(r.first().left(19), QByteArray("00A12_202001202001R"));
    for (int i = 1; i < r.size(); ++i)
        QCOMPARE(r.at(i).size(), 179);
    QCOMPARE(r.at(1).left(12), QByteArray("01 0        "));
    QCOMPARE(r.at(2).left(12), QByteArray("01 3        "));
    // Line 3: DOT_INICIAL, DOT_ATUAL, ACUMULADA.
    QCOMPARE(r.at(2).mid(12, 42), QByteArray("000000000030010000000000300200000000003003"));
    QCOMPARE(r.at(4).left(6), QByteArray("02 23 "));
    QCOMPARE(r.at(5).left(6), QByteArray("03 45 "));
    QCOMPARE(r.at(5).mid(12, 14), QByteArray("-0000000000443")); // -4.5 + 0.07
    QCOMPARE(r.at(8).left(6), QByteArray("05 58 "));
    QCOMPARE(r.last().left(3), QByteArray("99 "));
    QVERIFY(GoldenFile::matches(bytes, QStringLiteral("export/text/golden/A12_202001.TXT")));
    QVERIFY(c.pedidos.isEmpty());
    QCOMPARE(c.le("log_erro_A12_202001.dat"), QByteArray());
}

// The typed execution of unpaid commitments alone is no computed annex: the annex service is asked
// once, and the file carries what it stored.
void TestGerarAnexo12::soExecucaoRestosCalcula()
{
    ContextoDeTeste c;
    linha(c.base, 58, 580, "S", "1", "EXECUCAO_RESTOS");
    c.calculo = [&c] { linha(c.base, 21, 1000); };
    GerarAnexo12 escritor;
    escritor.gera(*c.ctx);
    QCOMPARE(c.pedidos, QStringList{"9 2 1 2020-01-01 2020-02-29"}); // annex 12, month 2, bimester 1
    const QList<QByteArray> r = registros(c.le(kArquivo));
    QCOMPARE(r.size(), 4);
    QCOMPARE(r.at(1).left(6), QByteArray("01 21 "));
    QCOMPARE(r.at(2).left(6), QByteArray("05 58 "));

    c.cria();
    escritor.gera(*c.ctx);
    QCOMPARE(c.pedidos.size(), 1);
}

// Before 2020 the annex has no execution of unpaid commitments by year: a row of that kind typed in
// for the bimester is no computed annex, for the annex module as for the file. The program's module
// computes the bimester and keeps that row; the file carries the computed lines, not the typed one,
// and nothing is logged.
void TestGerarAnexo12::execucaoRestosDe2019NaoEAnexo()
{
    GeracaoDeTeste g(
        [](TestDatabase& base) {
            base.loadFixture("annexes/rreo/fixtures/anexo12_2019.sql");
            base.exec("UPDATE TABEMPRESA SET COD_JUV = '0123', CPF_GESTOR = '12345678909', NOME_GESTOR = 'Maria', "
                      "CODJUVYK = 1001");
            base.exec("UPDATE DESPES SET CATEC_ANT = '3.3.90.30.00' WHERE CATEC_ANT IS NULL");
            linha(base, 58, 580, "S", "1", "EXECUCAO_RESTOS");
        },
        "2019");
    g.gera(&EscolhasGeracao::ckAnexo12, "0001 - Prefeitura", 0, 0);
    QCOMPARE(g.seam.messageTexts(), QStringList{"Arquivos Gerados com Sucesso!"});
    QCOMPARE(g.le("log_erro_A12_201901.dat"), QByteArray());
    const QByteArray bytes = g.le("A12_201901.TXT");
    QVERIFY(registros(bytes).size() > 20);
    QVERIFY(!bytes.contains("00000000058012")); // the typed row's INSCRITOS, 580.12
    QCOMPARE(g.base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_12 WHERE TIPO_RELATORIO = 'EXECUCAO_RESTOS'").toInt(), 1);
}

// A failed annex leaves its file in the error state, its reason in the log, and the run ends saying so.
void TestGerarAnexo12::falhaDoModuloNaGeracao()
{
    GeracaoDeTeste g(&GeracaoDeTeste::prefeitura);
    int chamadas = 0;
    g.dm->m_anexos.registra(Anexo::RreoAnexo12, [&chamadas](const PedidoAnexo&) {
        ++chamadas;
        return ResultadoAnexo::falhou("Erro ao gravar");
    });
    g.gera(&EscolhasGeracao::ckAnexo12, "0001 - Prefeitura", 0, 0);

    QCOMPARE(chamadas, 1);
    QCOMPARE(g.dm->lstArqs()->linha(0).arquivo, kArquivo);
    QCOMPARE(g.dm->lstArqs()->linha(0).estado, ListaArquivos::CriadoComErros);
    QVERIFY(g.le("log_erro_A12_202001.dat").contains("Tabela Vazia(Campo:ANEXO_RREO_12: Erro ao gravar)"));
    QCOMPARE(registros(g.le(kArquivo)).size(), 2);
    QCOMPARE(g.seam.messageTexts(), QStringList{"Arquivos Gerados com Erro!"});
}

// The demo's sixth bimester through the program's own annex module: tax revenue, health spending
// and the minimum's lines carry amounts.
void TestGerarAnexo12::sextoBimestreDaDemo()
{
    GeracaoDeTeste g([](TestDatabase& base) { base.seedDemo(2020, {3, 0.05}); });
    g.gera(&EscolhasGeracao::ckAnexo12, "0001 - Prefeitura Municipal de Exemplo", 5, 11);
    QCOMPARE(g.seam.messageTexts(), QStringList{"Arquivos Gerados com Sucesso!"});

    QMap<QByteArray, QByteArray> porLinha;
    for (const QByteArray& l : registros(g.le("A12_202006.TXT")))
        porLinha.insert(l.left(6), l);
    const auto valor = [&](const char* chave, int campo) {
        const QByteArray l = porLinha.value(chave);
        return l.mid(12 + 14 * campo, 14).toLongLong();
    };
    QVERIFY2(valor("01 21 ", 2) > 0, porLinha.value("01 21 ").constData()); // realised tax revenue
    QVERIFY2(valor("02 23 ", 2) > 0, porLinha.value("02 23 ").constData()); // own-resource basic care
    QVERIFY2(valor("03 48 ", 0) > 0, porLinha.value("03 48 ").constData()); // applied amount
    QVERIFY2(valor("03 50 ", 1) > 0, porLinha.value("03 50 ").constData()); // the municipal law's 25 %
    QVERIFY2(valor("03 53 ", 0) > 0, porLinha.value("03 53 ").constData()); // applied percentage
    QVERIFY2(valor("08 78 ", 2) > 0, porLinha.value("08 78 ").constData()); // SUS spending, not counted
    QVERIFY2(valor("05 58 ", 0) > 0, porLinha.value("05 58 ").constData()); // the typed execution
    QVERIFY(!porLinha.contains("03 49 "));
    QVERIFY(porLinha.contains("09 108"));
}

QTEST_MAIN(TestGerarAnexo12)
#include "tst_GerarAnexo12.moc"
