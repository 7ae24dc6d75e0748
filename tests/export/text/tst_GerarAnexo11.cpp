#include "ContextoDeTeste.h"
#include "GeracaoDeTeste.h"

#include "export/text/GerarAnexo11.h"
#include "schema/DemoDatabase.h"
#include "support/GoldenFile.h"

#include <QTest>

class TestGerarAnexo11 : public QObject
{
    Q_OBJECT

private slots:
    void camposPorFaixaDeCodigo();
    void bimestreSemLinhasCalculaUmaVez();
    void linhaSemCodigoDoTribunal();
    void falhaDoModuloNaGeracao();
    void sextoBimestreDaDemo();
    void exerciciosDe2021e2022();
};

namespace {

const QString kArquivo = QStringLiteral("A11_202001.TXT");

// A stored line of layout `layout` with every amount column set from `base` (DOT_INICIAL = base + 1,
// DOT_ATUAL = base + 2, ...), so a field shows which column it came from.
void linha(TestDatabase& db, const QString& bimestre, int codigo, double base, const QString& layout = "S")
{
    db.exec("INSERT INTO ANEXO_RREO_08 (BIMESTRE, LAYOUT_STN, CODIGO, DOT_INICIAL, DOT_ATUAL, ACUMULADA, PERC1, "
            "DEMP_ACUMULADA, RP_NAO_PROCESSADO, DLIQ_ACUMULADA, PERC2, VALOR, SALDO_BIMESTRE, CANCELADO_EXER, FUNDEB, "
            "SALARIO_EDUCACAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {bimestre, layout, codigo, base + 1, base + 2, base + 3, base + 4, base + 5, base + 6, base + 7, base + 8,
             base + 9, base + 10, base + 11, base + 12, base + 13});
}

QList<QByteArray> registros(const QByteArray& bytes)
{
    QList<QByteArray> r = bytes.split('\n');
    r.removeLast();
    for (QByteArray& l : r)
        l.chop(1);
    return r;
}

// The amount field n (1 .. 10) of a detail record, in cents.
qint64 campo(const QByteArray& registro, int n)
{
    return registro.mid(11 + 14 * (n - 1), 14).toLongLong();
}

} // namespace

// Each range of codes carries its own columns; lines of another bimester or layout stay out.
void TestGerarAnexo11::camposPorFaixaDeCodigo()
{
    ContextoDeTeste c;
    for (int codigo : {1, 49, 50, 57, 68, 70, 85, 94, 100, 103, 115})
        linha(c.base, "1", codigo, codigo * 100);
    linha(c.base, "1", 2, 0, "N");
    linha(c.base, "2", 3, 0);
    GerarAnexo11 escritor;
    escritor.gera(*c.ctx);

    const QByteArray bytes = c.le(kArquivo);
    const QList<QByteArray> r = registros(bytes);
    QCOMPARE(r.size(), 13);
    for (const QByteArray& l : r)
        QCOMPARE(l.size(), 169);
    QCOMPARE(r.at(1).left(11), QByteArray("1 1        "));
    QCOMPARE(r.at(11).left(11), QByteArray("1 115      "));
    // Revenue (up to 49): DOT_INICIAL, DOT_ATUAL, ACUMULADA, 0, PERC1, then zeros.
    QCOMPARE(campo(r.at(1), 1), 10100);
    QCOMPARE(campo(r.at(1), 3), 10300);
    QCOMPARE(campo(r.at(1), 4), 0);
    QCOMPARE(campo(r.at(1), 5), 10400);
    // Expense (50): committed, unprocessed, PERC1, liquidated, PERC2.
    QCOMPARE(campo(r.at(3), 3), 500500);
    QCOMPARE(campo(r.at(3), 4), 500600);
    QCOMPARE(campo(r.at(3), 6), 500700);
    QCOMPARE(campo(r.at(3), 7), 500800);
    // 57 in the ninth field, 68 in the third.
    QCOMPARE(campo(r.at(4), 9), 570900);
    QCOMPARE(campo(r.at(4), 3), 0);
    QCOMPARE(campo(r.at(5), 3), 680900);
    // 100: SALDO_BIMESTRE third, CANCELADO_EXER eighth; 103 on: FUNDEB and SALARIO_EDUCACAO last.
    QCOMPARE(campo(r.at(9), 3), 1001000);
    QCOMPARE(campo(r.at(9), 8), 1001100);
    QCOMPARE(campo(r.at(10), 9), 1031200);
    QCOMPARE(campo(r.at(10), 10), 1031300);
    QVERIFY(r.last().startsWith("9" + QByteArray(158, ' ')));
    QVERIFY(GoldenFile::matches(bytes, QStringLiteral("export/text/golden/A11_202001.TXT")));
    QVERIFY(c.pedidos.isEmpty());
    QCOMPARE(c.le("log_erro_A11_202001.dat"), QByteArray());
}

// A bimester without rows asks the annex service once (annex 8, the national layout).
void TestGerarAnexo11::bimestreSemLinhasCalculaUmaVez()
{
    ContextoDeTeste c;
    c.calculo = [&c] { linha(c.base, "1", 1, 0); };
    GerarAnexo11 escritor;
    escritor.gera(*c.ctx);
    QCOMPARE(c.pedidos, QStringList{"5 2 1 2020-01-01 2020-02-29"});
    QCOMPARE(registros(c.le(kArquivo)).size(), 3);
    escritor.gera(*c.ctx);
    QCOMPARE(c.pedidos.size(), 1);
}

// A line beyond the court's codes gets a blank code field, not the record before's, and a log line.
void TestGerarAnexo11::linhaSemCodigoDoTribunal()
{
    ContextoDeTeste c;
    linha(c.base, "1", 115, 0);
    linha(c.base, "1", 116, 0);
    GerarAnexo11 escritor;
    escritor.gera(*c.ctx);
    const QList<QByteArray> r = registros(c.le(kArquivo));
    QCOMPARE(r.at(1).left(5), QByteArray("1 115"));
    QCOMPARE(r.at(2).left(11), QByteArray("1          "));
    QCOMPARE(campo(r.at(2), 9), 1200);
    QVERIFY(c.le("log_erro_A11_202001.dat").contains("CODIGO 116"));
    QCOMPARE(GerarAnexo11::codigoLinhaA11(0), QString());
    QCOMPARE(GerarAnexo11::codigoLinhaA11(7), QString("7"));
}

// A failed calculation leaves the file in the error state and the run ends saying so.
void TestGerarAnexo11::falhaDoModuloNaGeracao()
{
    GeracaoDeTeste g(&GeracaoDeTeste::prefeitura);
    int chamadas = 0;
    g.dm->m_anexos.registra(Anexo::RreoAnexo8, [&chamadas](const PedidoAnexo& p) {
        ++chamadas;
        return p.layoutStn == "S" ? ResultadoAnexo::falhou("Erro ao gravar") : ResultadoAnexo::gravado();
    });
    g.gera(&EscolhasGeracao::ckAnexo11, "0001 - Prefeitura", 0, 0);

    QCOMPARE(chamadas, 1);
    QCOMPARE(g.dm->lstArqs()->linha(0).arquivo, kArquivo);
    QCOMPARE(g.dm->lstArqs()->linha(0).estado, ListaArquivos::CriadoComErros);
    QVERIFY(g.le("log_erro_A11_202001.dat").contains("ANEXO_RREO_08: Erro ao gravar"));
    QCOMPARE(g.seam.messageTexts(), QStringList{"Arquivos Gerados com Erro!"});
}

// The demo's sixth bimester through the program's own annex module: every group the file carries
// has amounts.
void TestGerarAnexo11::sextoBimestreDaDemo()
{
    GeracaoDeTeste g([](TestDatabase& base) { base.seedDemo(2020, {3, 0.05}); });
    g.gera(&EscolhasGeracao::ckAnexo11, "0001 - Prefeitura Municipal de Exemplo", 5, 11);
    QCOMPARE(g.seam.messageTexts(), QStringList{"Arquivos Gerados com Sucesso!"});

    const QList<QByteArray> r = registros(g.le("A11_202006.TXT"));
    QCOMPARE(r.size(), 1 + 115 + 1);
    auto valor = [&r](int codigo, int n) { return campo(r.at(codigo), n); };
    QVERIFY2(valor(23, 3) > 0, r.at(23).constData());    // tax revenue
    QVERIFY2(valor(46, 3) > 0, r.at(46).constData());    // FUNDEB received
    QVERIFY2(valor(38, 3) > 0, r.at(38).constData());    // destined to FUNDEB
    QVERIFY2(valor(26, 3) > 0, r.at(26).constData());    // salário-educação
    QVERIFY2(valor(51, 3) > 0, r.at(51).constData());    // FUNDEB 60 %, infant education
    QVERIFY2(valor(52, 3) > 0, r.at(52).constData());    // FUNDEB 60 %, fundamental
    QVERIFY2(valor(55, 3) > 0, r.at(55).constData());    // FUNDEB 40 %, fundamental
    QVERIFY2(valor(84, 3) > 0, r.at(84).constData());    // MDE spending
    QVERIFY2(valor(95, 3) > 0, r.at(95).constData());    // salário-educação spending
    QVERIFY2(valor(92, 9) > 0, r.at(92).constData());    // spending for the limit
    QVERIFY2(valor(101, 3) > 0, r.at(101).constData());  // carried-over commitments
    QVERIFY2(valor(103, 9) > 0, r.at(103).constData());  // FUNDEB cash
    QVERIFY2(valor(103, 10) > 0, r.at(103).constData()); // salário-educação cash
    QVERIFY2(valor(104, 9) > 0, r.at(104).constData());
    QVERIFY2(valor(104, 10) > 0, r.at(104).constData());
    QVERIFY2(valor(106, 9) > 0, r.at(106).constData());
}

// The demo's exercises of 2021 and 2022: the annex of the FUNDEB after its reform, written with the
// court's codes of its lines (108 of them), each with the columns of its range of codes.
void TestGerarAnexo11::exerciciosDe2021e2022()
{
    GeracaoDeTeste g([](TestDatabase& base) { base.seedDemo(2021, {3, 0.05}); }, "2021");
    g.gera(&EscolhasGeracao::ckAnexo11, "0001 - Prefeitura Municipal de Exemplo", 5, 11);
    QCOMPARE(g.seam.messageTexts(), QStringList{"Arquivos Gerados com Sucesso!"});

    const QList<QByteArray> r = registros(g.le("A11_202106.TXT"));
    QCOMPARE(r.size(), 1 + 108 + 1);
    QCOMPARE(r.at(108).left(11), QByteArray("1 108      "));
    auto valor = [&r](int codigo, int n) { return campo(r.at(codigo), n); };
    QVERIFY2(valor(16, 3) > 0, r.at(16).constData()); // tax revenue
    QVERIFY2(valor(18, 3) > 0, r.at(18).constData()); // the minimum beyond the FUNDEB
    QVERIFY2(valor(17, 3) > 0, r.at(17).constData()); // destined to FUNDEB, positive
    QVERIFY2(valor(21, 3) > 0, r.at(21).constData()); // FUNDEB received
    QVERIFY2(valor(75, 2) > 0, r.at(75).constData()); // salário-educação, forecast
    QVERIFY2(valor(44, 5) > 0, r.at(44).constData()); // FUNDEB spending, share committed
    QVERIFY2(valor(98, 3) > 0, r.at(98).constData()); // other current education spending, committed

    // 2022 has the same list, read on the codes of 2022 the demo books.
    GeracaoDeTeste g22([](TestDatabase& base) { base.seedDemo(2022, {3, 0.05}); }, "2022");
    g22.gera(&EscolhasGeracao::ckAnexo11, "0001 - Prefeitura Municipal de Exemplo", 0, 1);
    QCOMPARE(g22.seam.messageTexts(), QStringList{"Arquivos Gerados com Sucesso!"});
    const QList<QByteArray> r22 = registros(g22.le("A11_202201.TXT"));
    QCOMPARE(r22.size(), 1 + 108 + 1);
    QVERIFY2(campo(r22.at(16), 3) > 0, r22.at(16).constData()); // tax revenue of the new codes
}

QTEST_MAIN(TestGerarAnexo11)
#include "tst_GerarAnexo11.moc"
