#include "ContextoDeTeste.h"
#include "GeracaoDeTeste.h"
#include "export/text/GerarAnexo17.h"
#include "schema/DemoDatabase.h"
#include "support/GoldenFile.h"

#include <QTest>

namespace {

// A stored line of RGF annex 3: its period, layout and balances.
void linha(TestDatabase& base, int codigo, const QVariantList& saldos, const QString& quadrimestre = "3",
           const QString& semestral = "N", const QString& layout = "S")
{
    QVariantList p{codigo, quadrimestre, semestral, layout};
    for (int i = 0; i < 4; ++i)
        p << (i < saldos.size() ? saldos.at(i) : QVariant());
    base.exec("INSERT INTO ANEXO_RGF_03 (CODIGO, QUADRIMESTRE, SEMESTRAL, LAYOUT_STN, SALDO_ANTERIOR, QUAD_1, QUAD_2, "
              "QUAD_3) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
              p);
}

} // namespace

class TestGerarAnexo17 : public QObject
{
    Q_OBJECT

private slots:
    void arquivo();
    void semLinhas_data();
    void semLinhas();
    void falhaDoAnexo();
    void demonstracao();
};

// The sixth bimester answered "No" is the third four-monthly period: its national rows in code
// order, 160 characters each; the other periods, kinds and layouts left out. A null balance is one the
// annex could not compute: the period is asked for again, and what stays null is written as zeros
// and logged.
void TestGerarAnexo17::arquivo()
{
    ContextoDeTeste c;
    c.periodo = PeriodoAnexo::doBimestre(2020, 6, 12);
    c.cria();
    c.seam.answerMessage(DialogSeam::No);
    linha(c.base, 11, {1500.5, 1600, 1700.25, -12.3});
    linha(c.base, 2, {0, 0, 0, 0});
    linha(c.base, 17, {9900, 17820, 59400, QVariant()});
    linha(c.base, 3, {1, 1, 1, 1}, "2", "S");
    linha(c.base, 4, {1, 1, 1, 1}, "3", "N", "N");
    GerarAnexo17().gera(*c.ctx);

    const QByteArray bytes = c.le("A17_202006.TXT");
    QList<QByteArray> r = bytes.split('\n');
    r.removeLast();
    QCOMPARE(r.size(), 5);
    for (const QByteArray& registro : r)
        QCOMPARE(registro.size(), 160 + 1);
    QVERIFY(r.at(1).startsWith("1 2        00000000000000"));
    QCOMPARE(r.at(2).left(67), QByteArray("1 11       "
                                          "00000000150050"
                                          "00000000160000"
                                          "00000000170025"
                                          "-0000000001230"));
    QVERIFY(r.at(3).startsWith("1 17 "));
    QVERIFY(r.at(4).startsWith("9 "));
    QVERIFY(GoldenFile::matches(bytes, "export/text/golden/A17_202006.TXT"));
    QCOMPARE(c.pedidos, QStringList{QString("%1 12 6 2020-09-01 2020-12-31").arg(int(Anexo::RgfAnexo3))});
    QCOMPARE(c.le("log_erro_A17_202006.dat"),
             QByteArray("Registro:1 Sequ\xeancia:4 Erro:1 Descri\xe7\xe3o do Erro: Campo Vazio(Campo:QUAD_3 DA LINHA "
                        "17)\r\n"));
}

void TestGerarAnexo17::semLinhas_data()
{
    QTest::addColumn<int>("bimestre");
    QTest::addColumn<bool>("sim");
    QTest::addColumn<int>("mes");
    QTest::addColumn<bool>("semestral");
    QTest::newRow("2") << 2 << false << 4 << false;
    QTest::newRow("3") << 3 << false << 6 << true;
    QTest::newRow("6 sim") << 6 << true << 12 << true;
    QTest::newRow("6 não") << 6 << false << 12 << false;
}

// An empty period asks annex 3 once for the period's last month and kind, and writes what it stored.
void TestGerarAnexo17::semLinhas()
{
    QFETCH(int, bimestre);
    QFETCH(bool, sim);
    QFETCH(int, mes);
    QFETCH(bool, semestral);
    ContextoDeTeste c;
    c.periodo = PeriodoAnexo::doBimestre(2020, bimestre, 2 * bimestre);
    c.cria();
    if (bimestre == 6)
        c.seam.answerMessage(sim ? DialogSeam::Yes : DialogSeam::No);
    const QString quadrimestre = QString::number(mes / (semestral ? 6 : 4));
    c.calculo = [&] { linha(c.base, 1, {1, 2, 3, 4}, quadrimestre, semestral ? "S" : "N"); };
    GerarAnexo17().gera(*c.ctx);
    // The period goes by its first and last day: four or six months.
    const QDate inicio(2020, mes - (semestral ? 6 : 4) + 1, 1);
    const QDate fim = QDate(2020, mes, 1).addMonths(1).addDays(-1);
    QCOMPARE(c.pedidos, QStringList{QString("%1 %2 %3 %4 %5")
                                        .arg(int(Anexo::RgfAnexo3))
                                        .arg(mes)
                                        .arg(bimestre)
                                        .arg(inicio.toString(Qt::ISODate), fim.toString(Qt::ISODate))});
    QCOMPARE(c.le(QString("A17_20200%1.TXT").arg(bimestre)).split('\n').size(), 4);
}

// A calculation that fails is logged as an empty table; the file holds header and trailer.
void TestGerarAnexo17::falhaDoAnexo()
{
    ContextoDeTeste c;
    c.periodo = PeriodoAnexo::doBimestre(2020, 4, 8);
    c.cria();
    c.resultado = ResultadoAnexo::falhou("sem receita");
    GerarAnexo17().gera(*c.ctx);
    QCOMPARE(c.le("A17_202004.TXT").split('\n').size(), 3);
    QVERIFY(c.le("log_erro_A17_202004.dat").contains("Tabela Vazia(Campo:ANEXO_RGF_03: sem receita)"));
}

// The demo municipality's sixth bimester of 2020 as the third four-monthly period, through the
// program's own annex: every line, the guarantees not zero.
void TestGerarAnexo17::demonstracao()
{
    GeracaoDeTeste g([](TestDatabase& base) {
        base.seedDemo(2020, {3, 0.05});
        // April's and August's revenue and the previous December's reach into 2019, which the
        // generator has no database of here: annex 3 of the RREO is taken as stored for them;
        // December is computed.
        for (const auto& [mes, ano] : {std::pair{"04", "2020"}, {"08", "2020"}, {"12", "2019"}})
            for (int codigo : {29, 30})
                base.exec(
                    "INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, TOTAL) VALUES (?, "
                    "?, ?, 'S', 'RECEITA', ?)",
                    {codigo, QString::fromLatin1(mes), QString::fromLatin1(ano), codigo == 29 ? 8000000.0 : 50000.0});
    });
    g.seam.answerMessage(DialogSeam::No);
    g.gera(&EscolhasGeracao::ckAnexo17, "0001 - PREFEITURA MUNICIPAL", 5, 11);
    QCOMPARE(g.seam.messageTexts().last(), QString("Arquivos Gerados com Sucesso!"));
    QList<QByteArray> r = g.le("A17_202006.TXT").split('\n');
    r.removeLast();
    QCOMPARE(r.size(), 2 + 28);
    QVERIFY(r.at(11).startsWith("1 11 "));
    QVERIFY(r.at(11).mid(11, 56) != QByteArray(56, '0'));
    QVERIFY(r.at(28).startsWith("1 28 "));
    QVERIFY(r.at(28).mid(11, 56) != QByteArray(56, '0'));
}

QTEST_MAIN(TestGerarAnexo17)
#include "tst_GerarAnexo17.moc"
