#include "ContextoDeTeste.h"
#include "GeracaoDeTeste.h"
#include "export/text/GerarAnexo18.h"
#include "schema/DemoDatabase.h"
#include "support/GoldenFile.h"

#include <QTest>

namespace {

// A stored line of RGF annex 4 of the first four-monthly period, national layout.
void linha(TestDatabase& base, int codigo, const QVariantList& valores, const QString& quadrimestre = "1",
           const QString& semestral = "N", const QString& layout = "S")
{
    QVariantList p{codigo, quadrimestre, semestral, layout};
    for (int i = 0; i < 4; ++i)
        p << (i < valores.size() ? valores.at(i) : QVariant());
    base.exec("INSERT INTO ANEXO_RGF_04 (CODIGO, QUADRIMESTRE, SEMESTRAL, LAYOUT_STN, NO_QUAD, ATE_QUAD, VALOR, "
              "PERC_RCL) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
              p);
}

} // namespace

class TestGerarAnexo18 : public QObject
{
    Q_OBJECT

private slots:
    void tipos();
    void arquivo();
    void semLinhas();
    void falhaDoAnexo();
    void demonstracao();
};

void TestGerarAnexo18::tipos()
{
    QCOMPARE(GerarAnexo18::tipoRegistro(1), QString("1 "));
    QCOMPARE(GerarAnexo18::tipoRegistro(17), QString("1 "));
    QCOMPARE(GerarAnexo18::tipoRegistro(18), QString("2 "));
    QCOMPARE(GerarAnexo18::tipoRegistro(26), QString("2 "));
    QCOMPARE(GerarAnexo18::tipoRegistro(27), QString("3 "));
    QCOMPARE(GerarAnexo18::tipoRegistro(32), QString("3 "));
}

// The second bimester is the first four-monthly period: operations with the period's and the year's
// amounts, the verification with its amount and share, the other operations again with both
// amounts; 162 characters each, in code order; other periods and layouts left out.
void TestGerarAnexo18::arquivo()
{
    ContextoDeTeste c;
    c.periodo = PeriodoAnexo::doBimestre(2020, 2, 4);
    c.cria();
    linha(c.base, 17, {350.75, 1350.75, 0, 0});
    linha(c.base, 6, {100, 1100, 0, 0});
    linha(c.base, 23, {0, 0, 144000, 16});
    linha(c.base, 22, {0, 0, 10300, 1.14});
    linha(c.base, 32, {7, 12.5, 0, 0});
    linha(c.base, 27, {-5, 40, 0, 0});
    linha(c.base, 6, {1, 1, 1, 1}, "1", "S");
    linha(c.base, 6, {1, 1, 1, 1}, "1", "N", "N");
    GerarAnexo18().gera(*c.ctx);

    const QByteArray bytes = c.le("A18_202002.TXT");
    QList<QByteArray> r = bytes.split('\n');
    r.removeLast();
    QCOMPARE(r.size(), 8);
    for (const QByteArray& registro : r)
        QCOMPARE(registro.size(), 162 + 1);
    QCOMPARE(r.at(1).left(38), QByteArray("1 6       "
                                          "00000000010000"
                                          "00000000110000"));
    QCOMPARE(r.at(2).left(38), QByteArray("1 17      "
                                          "00000000035075"
                                          "00000000135075"));
    QCOMPARE(r.at(3).left(38), QByteArray("2 22      "
                                          "00000001030000"
                                          "00000000000114"));
    QCOMPARE(r.at(4).left(38), QByteArray("2 23      "
                                          "00000014400000"
                                          "00000000001600"));
    QCOMPARE(r.at(5).left(38), QByteArray("3 27      "
                                          "-0000000000500"
                                          "00000000004000"));
    QCOMPARE(r.at(6).left(38), QByteArray("3 32      "
                                          "00000000000700"
                                          "00000000001250"));
    QVERIFY(r.at(7).startsWith("9 "));
    QVERIFY(GoldenFile::matches(bytes, "export/text/golden/A18_202002.TXT"));
    QVERIFY(c.pedidos.isEmpty());
    QVERIFY(c.le("log_erro_A18_202002.dat").isEmpty());
}

// An empty period asks annex 4 once for the period's last month and kind.
void TestGerarAnexo18::semLinhas()
{
    ContextoDeTeste c;
    c.periodo = PeriodoAnexo::doBimestre(2020, 6, 12);
    c.cria();
    c.seam.answerMessage(DialogSeam::Yes);
    c.calculo = [&] { linha(c.base, 20, {0, 0, 5, 0}, "2", "S"); };
    GerarAnexo18().gera(*c.ctx);
    QCOMPARE(c.pedidos, QStringList{QString("%1 12 6 2020-07-01 2020-12-31").arg(int(Anexo::RgfAnexo4))});
    QList<QByteArray> r = c.le("A18_202006.TXT").split('\n');
    QCOMPARE(r.size(), 4);
    QVERIFY(r.at(1).startsWith("2 20      00000000000500"));
}

// A calculation that fails is logged as an empty table; the file holds header and trailer.
void TestGerarAnexo18::falhaDoAnexo()
{
    GeracaoDeTeste g(&GeracaoDeTeste::prefeitura);
    QStringList pedidos;
    g.dm->m_anexos.registra(Anexo::RgfAnexo4, [&pedidos](const PedidoAnexo& p) {
        pedidos << p.periodo.inicio.toString(Qt::ISODate) + " " + p.periodo.fim.toString(Qt::ISODate);
        return ResultadoAnexo::falhou("sem receita");
    });
    g.gera(&EscolhasGeracao::ckAnexo18, "0001 - Prefeitura", 2, 5);
    QCOMPARE(pedidos, QStringList{"2020-01-01 2020-06-30"});
    QCOMPARE(g.dm->lstArqs()->linha(0).estado, ListaArquivos::CriadoComErros);
    QCOMPARE(g.le("A18_202003.TXT").split('\n').size(), 3);
    QVERIFY(g.le("log_erro_A18_202003.dat").contains("Tabela Vazia(Campo:ANEXO_RGF_04: sem receita)"));
}

// The demo municipality's sixth bimester of 2020 as the third four-monthly period, through the
// program's own annex: every line, the credit operations and the verification not zero.
void TestGerarAnexo18::demonstracao()
{
    GeracaoDeTeste g([](TestDatabase& base) { base.seedDemo(2020, {3, 0.05}); });
    g.seam.answerMessage(DialogSeam::No);
    g.gera(&EscolhasGeracao::ckAnexo18, "0001 - PREFEITURA MUNICIPAL", 5, 11);
    QCOMPARE(g.seam.messageTexts().last(), QString("Arquivos Gerados com Sucesso!"));
    QList<QByteArray> r = g.le("A18_202006.TXT").split('\n');
    r.removeLast();
    QCOMPARE(r.size(), 2 + 31);
    QVERIFY(r.at(17).startsWith("1 17 "));
    QVERIFY(r.at(17).mid(10, 28) != QByteArray(28, '0'));
    QVERIFY(r.at(18).startsWith("2 18 "));
    QVERIFY(r.at(18).mid(10, 14) != QByteArray(14, '0'));
    QVERIFY(r.at(27).startsWith("3 27 "));
    QVERIFY(r.at(27).mid(10, 28) != QByteArray(28, '0'));
}

QTEST_MAIN(TestGerarAnexo18)
#include "tst_GerarAnexo18.moc"
