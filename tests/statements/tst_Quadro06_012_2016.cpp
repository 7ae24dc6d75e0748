/*
 * Checks the figures Quadro06_012_2016 derives when it prints. A test stores a packet of numbered
 * lines with guardaAnexo8(), or stores none, builds the statement on the same connection, store
 * and folder, and calls imprimir(). The results are then read from the statement's blocks A to D,
 * from its transfer result and from the layout the viewer received. The packet has to be saved
 * before imprimir() runs. init() and cleanup() run around each test, so no store is shared between
 * tests.
 */
#include "Relatorios.h"

#include "app/XmlDataPacketStore.h"
#include "statements/Quadro06_012_2016.h"
#include "support/RecordingDialogSeam.h"

#include <QTest>

namespace {

// One row of the stored packet. The same linha may come more than once, as 7 and 52 do in
// blocos(), and seq then tells the rows apart.
struct Linha
{
    int linha;
    int seq;
    double acumulado;
};

QString texto(const Decimal& d)
{
    // Two decimals in the Brazilian style, so 1010.51 reads 1.010,51. Where the finer digits
    // matter the tests compare toString(), which shows four decimals.
    return Report::formatNumber(QVariant::fromValue(d), 2);
}

} // namespace

class TestQuadro06_012_2016 : public QObject
{
    Q_OBJECT

private:
    BaseRelatorios m_bd;
    // Built on the connection inside m_bd, so it is created after abre() and released before
    // fecha().
    std::unique_ptr<XmlDataPacketStore> m_store;
    QString m_pasta;

    void guardaAnexo8(const std::vector<Linha>& linhas)
    {
        ClientDataSet cds;
        cds.addField("LINHA_YK", FieldType::Int32);
        cds.addField("SEQ", FieldType::Int32);
        cds.addField("NOME", FieldType::String, 250);
        cds.addField("ACUMULADO", FieldType::Float);
        cds.createDataSet();
        for (const Linha& l : linhas) {
            cds.append();
            cds.field("LINHA_YK").setInteger(l.linha);
            cds.field("SEQ").setInteger(l.seq);
            cds.field("NOME").setString(QStringLiteral("Linha %1").arg(l.linha));
            cds.field("ACUMULADO").setFloat(l.acumulado);
            cds.post();
        }
        // m_pasta already ends in a slash, so the packet name is simply appended. The statement
        // receives the same m_pasta and finds the packet there.
        m_store->saveXmlDb(cds, m_pasta + Quadro06_012_2016::kPacote);
    }

private slots:
    void init()
    {
        m_bd.abre();
        m_store = std::make_unique<XmlDataPacketStore>(*m_bd.conexao);
        m_pasta = m_bd.base->folder().path() + QLatin1Char('/');
    }
    void cleanup()
    {
        m_store.reset();
        m_bd.fecha();
    }

    // guardaAnexo8() is not called here: without the packet the run ends in a single warning and
    // no report is shown.
    void semPacoteAvisaENaoImprime()
    {
        // Neither caixas nor viewer is handed to the statement, so both must exist before
        // imprimir() to catch its messages and its layout.
        RecordingDialogSeam caixas;
        LayoutViewer viewer;
        Quadro06_012_2016 q(*m_bd.conexao, *m_store, m_pasta);
        q.imprimir();
        QCOMPARE(viewer.shown, 0);
        QCOMPARE(caixas.messages().size(), size_t(1));
        QCOMPARE(caixas.messages().front().caption, QStringLiteral("AVISO"));
        QCOMPARE(caixas.messages().front().text, Quadro06_012_2016::kAviso);
    }

    void blocos()
    {
        // Line 7 twice adds both into row 1; line 62 100.00 and line 54 150.00 give -50.00.
        guardaAnexo8({{3, 1, 1000},
                      {7, 2, 10.5},
                      {7, 3, 0.01},
                      {33, 4, 3000},
                      {40, 5, 0.03},
                      {52, 49, 70},
                      {52, 50, 999},
                      {54, 51, 150},
                      {62, 59, 100},
                      {65, 60, 1},
                      {68, 61, 900},
                      {69, 62, 400},
                      {70, 63, 500},
                      {61, 64, 1200},
                      {82, 65, 300},
                      {85, 66, 200},
                      {63, 67, 40},
                      {98, 68, 10}});
        // Both updates come before imprimir(), which has to find the changed records for the
        // commitment to reach block C below.
        m_bd.base->exec("UPDATE DESDIS SET TIPO = 'FM', RPROC = 'N' WHERE FICHA = 200");
        m_bd.base->exec("UPDATE DESPES SET CFPRO_ANT = '12.361.0001.2001' WHERE PKEMP = 1");
        RecordingDialogSeam caixas;
        LayoutViewer viewer;
        Quadro06_012_2016 q(*m_bd.conexao, *m_store, m_pasta);
        q.imprimir();
        QCOMPARE(viewer.shown, 1);
        QCOMPARE(caixas.messages().size(), size_t(0));

        const auto a = [&](int r) { return Quadro06_012_2016::valor(q.m_cdsBlocoA, r); };
        QCOMPARE(texto(a(1)), "1.010,51");
        QCOMPARE(texto(a(7)), "3.000,00");
        QCOMPARE(texto(a(12)), "0,03");
        // Rows 1, 7 and 12 add up to row 13: 1,010.51 + 3,000.00 + 0.03 = 4,010.54.
        QCOMPARE(a(13).toString(), "4010.5400");
        QCOMPARE(a(14).toString(), "1002.6350"); // a quarter, to four decimals
        QCOMPARE(q.m_cdsBlocoA.recordCount(), 14);

        QCOMPARE(q.m_resultadoTransferenciaFundeb.toString(), "-50.0000");
        QCOMPARE(linhas(q.m_cdsBlocoB, {"LINHA_YK", "SEQ"}),
                 QStringList({"52|49", "54|51", "62|59", "61|64", "63|67"}));

        const auto c = [&](int r) { return texto(Quadro06_012_2016::valor(q.m_cdsBlocoC, r)); };
        // Commitment 501 (1,000.00) is a teaching-staff deduction now.
        QCOMPARE(QStringList({c(1), c(2), c(3), c(4), c(5), c(6), c(7), c(8)}),
                 QStringList({"900,00", "400,00", "500,00", "1.000,00", "1.000,00", "-100,00", "1.200,00", "-8,33"}));
        QCOMPARE(Quadro06_012_2016::valor(q.m_cdsBlocoC, 8).toString(), "-8.3333");

        const auto d = [&](int r) { return texto(Quadro06_012_2016::valor(q.m_cdsBlocoD, r)); };
        // The fund's loss is spent on education, as annex 8 counts it: 1.3 adds it to lines 82 and 85.
        QCOMPARE(d(10), "50,00");
        QCOMPARE(d(14), "0,00");
        QCOMPARE(d(1), "550,00");
        QCOMPARE(d(12), "50,00"); // 2.3 and 2.6: lines 63 and 98
        QCOMPARE(d(23), "4.010,54");
        // 550.00 less the 50.00 of row 12. Over the 4,010.54 of row 23 that is 12.4671 per cent.
        QCOMPARE(d(22), "500,00");
        QCOMPARE(Quadro06_012_2016::valor(q.m_cdsBlocoD, 24).toString(), "12.4671");

        const QStringList textos = viewer.layout.texts();
        const int resultado = textos.indexOf("Resultado Líquido da Transferência do FUNDEB");
        // indexOf() gives -1 for a missing label, and a failed check leaves the test before at()
        // is called. The value must be the entry right after its label.
        QVERIFY(resultado > 0);
        QCOMPARE(textos.at(resultado + 1), "-50,00");
        QVERIFY(textos.contains("Multas, Juros de Mora e AtualizaçãoMonetáriadeImpostoseDívidaAtiva (Proveniente de "
                                "Impostos)."));
    }

    // Row 1 adds the stages once, not the stages and their details again; row 2 deducts every item,
    // the fund's gain (2.2) among them.
    void totaisDoBlocoD()
    {
        guardaAnexo8({{3, 1, 1000},
                      {54, 51, 150},
                      {62, 59, 400},
                      {82, 65, 300},
                      {83, 66, 120},
                      {84, 67, 180},
                      {85, 68, 200},
                      {86, 69, 150},
                      {87, 70, 50},
                      {98, 71, 10}});
        LayoutViewer viewer;
        Quadro06_012_2016 q(*m_bd.conexao, *m_store, m_pasta);
        q.imprimir();
        const auto d = [&](int r) { return texto(Quadro06_012_2016::valor(q.m_cdsBlocoD, r)); };
        QCOMPARE(QStringList({d(1), d(2), d(6), d(10), d(14), d(18), d(12), d(22)}),
                 QStringList({"500,00", "300,00", "200,00", "0,00", "250,00", "10,00", "260,00", "240,00"}));
        QCOMPARE(Quadro06_012_2016::valor(q.m_cdsBlocoD, 24).toString(), "24.0000");
    }

    void linhasAusentes()
    {
        // No line 54 nor 62, no fund revenue (line 61) and no tax revenue: zeros, no division by zero.
        guardaAnexo8({{82, 1, 300}, {55, 2, 20}});
        LayoutViewer viewer;
        Quadro06_012_2016 q(*m_bd.conexao, *m_store, m_pasta);
        q.imprimir();
        QCOMPARE(q.m_resultadoTransferenciaFundeb.toString(), "0.0000");
        QCOMPARE(texto(Quadro06_012_2016::valor(q.m_cdsBlocoC, 8)), "0,00");
        QCOMPARE(texto(Quadro06_012_2016::valor(q.m_cdsBlocoD, 24)), "0,00");
        QCOMPARE(texto(Quadro06_012_2016::valor(q.m_cdsBlocoD, 14)), "0,00");
        QCOMPARE(texto(Quadro06_012_2016::valor(q.m_cdsBlocoD, 1)), "300,00");
        QCOMPARE(texto(Quadro06_012_2016::valor(q.m_cdsBlocoA, 13)), "0,00");
        QCOMPARE(viewer.shown, 1);
    }
};

// The Q_OBJECT class is declared in a .cpp file, so the moc output is included after it; without
// that include its meta-object would be undefined at link time.
QTEST_MAIN(TestQuadro06_012_2016)
#include "tst_Quadro06_012_2016.moc"
