#include "annexes/rreo/RreoAnexo12.h"
#include "platform/ReportPdfWriter.h"
#include "support/AnnexRequest.h"
#include "support/LayoutViewer.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

std::unique_ptr<RreoAnexo12> anexo(TestDatabase& base, int ano, const QString& bimestre, const QString& layout = "S",
                                   int divisor = 1)
{
    OpcoesAnexo opcoes;
    opcoes.divisor = divisor;
    const QDate fim = QDate(ano, 2 * bimestre.toInt(), 1).addMonths(1).addDays(-1);
    return std::make_unique<RreoAnexo12>(
        annexRequest(base.connection(), QDate(ano, 1, 1), fim, bimestre.toInt(), opcoes, layout));
}

// The lines of a run kept in memory: CODIGO to the row's columns by name.
QMap<int, QVariantMap> emMemoria(RreoAnexo12& dm)
{
    QMap<int, QVariantMap> l;
    ClientDataSet& cds = dm.linhas();
    cds.setFiltered(false);
    for (cds.first(); !cds.eof(); cds.next()) {
        QVariantMap m;
        for (int i = 0; i < cds.fieldCount(); ++i)
            m.insert(cds.fieldAt(i).fieldName(), cds.fieldAt(i).value());
        l.insert(int(cds.field("CODIGO").asInteger()), m);
    }
    return l;
}

double v(const QMap<int, QVariantMap>& l, int codigo, const char* coluna)
{
    return l.value(codigo).value(coluna).toDouble();
}

QString texto(const QMap<int, QVariantMap>& l, int codigo, const char* coluna)
{
    return l.value(codigo).value(coluna).toString();
}

} // namespace

class TestRreoAnexo12Estilo2019 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nacionalTerceiroBimestre();
    void restosPorAno_data();
    void restosPorAno();
    void linha45_data();
    void linha45();
    void receitaZerada();
    void divisorMil();
    void goNosAnosSeguintes();
    void relatorio();

private:
    std::unique_ptr<TestDatabase> m_base;
};

void TestRreoAnexo12Estilo2019::init()
{
    m_base = std::make_unique<TestDatabase>();
    m_base->loadFixture("annexes/rreo/fixtures/anexo12_2019.sql");
}

void TestRreoAnexo12Estilo2019::cleanup()
{
    m_base.reset();
}

// The third bimester of 2019 in the national layout, worked out by hand and stored.
void TestRreoAnexo12Estilo2019::nacionalTerceiroBimestre()
{
    RecordingDialogSeam seam;
    auto dm = anexo(*m_base, 2019, "3");
    QVERIFY(dm->executa(false, true).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    const QMap<int, QVariantMap> l = emMemoria(*dm);
    QCOMPARE(l.size(), 51 + 4 + 12);

    QCOMPARE(v(l, 2, "ACUMULADA"), 4000.0);
    QCOMPARE(v(l, 2, "PERC1"), 40.0);
    QCOMPARE(v(l, 19, "ACUMULADA"), 18000.0); // IPTU and FPM
    QCOMPARE(v(l, 28, "ACUMULADA"), 2500.0);  // the SUS transfer
    // By economic class, whatever the source.
    QCOMPARE(v(l, 32, "DOT_ATUAL"), 8000.0);
    QCOMPARE(v(l, 32, "DEMP_ACUMULADA"), 4300.0);
    QCOMPARE(v(l, 32, "PERC1"), 53.75);
    QCOMPARE(v(l, 37, "DLIQ_ACUMULADA"), 3800.0);
    QCOMPARE(v(l, 37, "RP_NAO_PROCESSADO"), 0.0); // only the sixth bimester carries it
    // The SUS spending is not counted: its share of the whole health spending.
    QCOMPARE(v(l, 41, "DEMP_ACUMULADA"), 800.0);
    QCOMPARE(v(l, 41, "PERC1"), 16.67);
    QCOMPARE(v(l, 41, "PERC2"), 21.05);
    QCOMPARE(v(l, 39, "DEMP_ACUMULADA"), 0.0);
    QCOMPARE(v(l, 45, "DEMP_ACUMULADA"), 0.0); // not computed before the sixth bimester
    QCOMPARE(v(l, 49, "DEMP_ACUMULADA"), 4000.0);
    QCOMPARE(v(l, 49, "DLIQ_ACUMULADA"), 3000.0);
    QCOMPARE(v(l, 49, "PERC1"), 83.33);
    // Measured on the liquidated amount: 3000 of 18000, and 3000 - 2700.
    QCOMPARE(v(l, 50, "PERC1"), 16.67);
    QCOMPARE(v(l, 51, "VALOR"), 300.0);
    QVERIFY(texto(l, 50, "DESCRICAO").contains("VI(i)"));

    // Sub-functions by NIVEL_1: the "TOTAL" line is 100 %.
    QCOMPARE(texto(l, 60, "DESCRICAO"), QString("Atenção Básica"));
    QCOMPARE(v(l, 60, "DEMP_ACUMULADA"), 4300.0);
    QCOMPARE(v(l, 60, "PERC1"), 89.58);
    QCOMPARE(v(l, 60, "PERC2"), 100.0);
    QCOMPARE(v(l, 61, "PERC1"), 10.42);
    QCOMPARE(texto(l, 67, "DESCRICAO"), QString("TOTAL"));
    QCOMPARE(v(l, 67, "DEMP_ACUMULADA"), 4800.0);
    QCOMPARE(v(l, 67, "PERC1"), 100.0);
    QCOMPARE(v(l, 67, "PERC2"), 100.0);
    QCOMPARE(v(l, 56, "VALOR"), 0.0);
    QCOMPARE(texto(l, 56, "TIPO_RELATORIO"), QString("RP_CANCELADOS"));

    QVERIFY(dm->executa(false, false).ok());
    QCOMPARE(m_base->scalar("SELECT COUNT(*) FROM ANEXO_RREO_12 WHERE BIMESTRE = '3' AND LAYOUT_STN = 'S'").toInt(),
             67);
}

void TestRreoAnexo12Estilo2019::restosPorAno_data()
{
    QTest::addColumn<QStringList>("apagar");
    QTest::addColumn<int>("anos");
    QTest::newRow("nenhum") << QStringList{"DELETE FROM RATEIO_PAGAMENTO WHERE PKEMP = 501",
                                           "DELETE FROM DESPES WHERE PKEMP = 503",
                                           "DELETE FROM DESPES WHERE PKEMP IN (501, 502, 504)"}
                            << 0;
    QTest::newRow("um") << QStringList{"DELETE FROM DESPES WHERE PKEMP = 503",
                                       "DELETE FROM DESPES WHERE PKEMP IN (502, 504)"}
                        << 1;
    QTest::newRow("tres") << QStringList() << 3;
}

// The unpaid commitments by year of inscription: one line per year from code 52, the "Total" line
// after them and the second list numbered on from it.
void TestRreoAnexo12Estilo2019::restosPorAno()
{
    QFETCH(QStringList, apagar);
    QFETCH(int, anos);
    for (const QString& sql : apagar)
        m_base->exec(sql);
    RecordingDialogSeam seam;
    auto dm = anexo(*m_base, 2019, "3");
    QVERIFY(dm->executa(false, true).ok());
    const QMap<int, QVariantMap> l = emMemoria(*dm);
    const int total = 52 + anos;
    QCOMPARE(texto(l, total, "DESCRICAO"), QString("Total"));
    QCOMPARE(texto(l, total, "TIPO_RELATORIO"), QString("RP_INSCRITOS"));
    QCOMPARE(l.value(total).value("NIVEL_1").toInt(), anos + 1);
    QCOMPARE(texto(l, total + 1, "DESCRICAO"), QString("Restos a Pagar Cancelados ou Prescritos em.."));
    QCOMPARE(texto(l, total + 12, "DESCRICAO"), QString("TOTAL"));
    QCOMPARE(l.size(), 51 + anos + 1 + 12);
    if (anos == 1) {
        QCOMPARE(texto(l, 52, "DESCRICAO"), QString("Inscritos em 2018"));
        QCOMPARE(v(l, 52, "PAGOS"), 400.0);
        QCOMPARE(v(l, 52, "APAGAR"), 600.0);
        QCOMPARE(v(l, 52, "PARCELA"), 1000.0);
        QCOMPARE(v(l, 53, "APAGAR"), 600.0);
    } else if (anos == 3) {
        QCOMPARE(texto(l, 52, "DESCRICAO"), QString("Inscritos em 2016"));
        // 2017: inscribed 300, 50 cancelled in 2019, 300 still payable at the end of 2017.
        QCOMPARE(v(l, 53, "INSCRITOS"), 300.0);
        QCOMPARE(v(l, 53, "CANCELADOS"), 50.0);
        QCOMPARE(v(l, 53, "APAGAR"), 250.0);
        QCOMPARE(v(l, 53, "PARCELA"), 300.0);
        QCOMPARE(v(l, 55, "INSCRITOS"), 1500.0);
        QCOMPARE(v(l, 55, "CANCELADOS"), 50.0);
        QCOMPARE(v(l, 55, "PAGOS"), 400.0);
        QCOMPARE(v(l, 55, "APAGAR"), 1050.0);
        QCOMPARE(v(l, 55, "PARCELA"), 1500.0);
    } else {
        QCOMPARE(v(l, 52, "INSCRITOS"), 0.0);
    }
}

void TestRreoAnexo12Estilo2019::linha45_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("bimestre");
    QTest::addColumn<double>("linha45");
    QTest::addColumn<double>("perc50");
    QTest::addColumn<double>("valor51");
    // National, at the exercise's end: 1000 unprocessed, cash 3200 less 3000 processed.
    QTest::newRow("nacional 6") << "SP"
                                << "S"
                                << "6" << 800.0 << 17.78 << 500.0;
    // GO, at the period's end, on its own sources: 500 unprocessed, the same cash; the minimum on the
    // liquidated amount plus the unprocessed commitments.
    QTest::newRow("GO 3") << "GO"
                          << "N"
                          << "3" << 300.0 << 17.78 << 500.0;
    QTest::newRow("nacional 3") << "SP"
                                << "S"
                                << "3" << 0.0 << 16.67 << 300.0;
}

// Line 45, the unprocessed commitments inscribed without cash, and the minimum measured with it.
void TestRreoAnexo12Estilo2019::linha45()
{
    QFETCH(QString, uf);
    QFETCH(QString, layout);
    QFETCH(QString, bimestre);
    QFETCH(double, linha45);
    QFETCH(double, perc50);
    QFETCH(double, valor51);
    m_base->exec("UPDATE CADCLI SET EST = ?", {uf});
    RecordingDialogSeam seam;
    auto dm = anexo(*m_base, 2019, bimestre, layout);
    QVERIFY(dm->executa(false, true).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    const QMap<int, QVariantMap> l = emMemoria(*dm);
    QCOMPARE(v(l, 45, "DEMP_ACUMULADA"), linha45);
    QCOMPARE(v(l, 45, "RP_NAO_PROCESSADO"), linha45);
    QCOMPARE(v(l, 50, "PERC1"), perc50);
    QCOMPARE(v(l, 51, "VALOR"), valor51);
    if (uf == "GO") {
        // GO's own sources alone, its unprocessed commitments in every bimester.
        QCOMPARE(v(l, 32, "DOT_INICIAL"), 5000.0);
        QCOMPARE(v(l, 32, "DEMP_ACUMULADA"), 3500.0);
        QCOMPARE(v(l, 32, "RP_NAO_PROCESSADO"), 500.0);
    }
}

// A zero revenue base: no percentage, the difference is the executed amount itself.
void TestRreoAnexo12Estilo2019::receitaZerada()
{
    m_base->exec("DELETE FROM RECEIT");
    RecordingDialogSeam seam;
    auto dm = anexo(*m_base, 2019, "3");
    QVERIFY(dm->executa(false, true).ok());
    const QMap<int, QVariantMap> l = emMemoria(*dm);
    QCOMPARE(v(l, 19, "ACUMULADA"), 0.0);
    QCOMPARE(v(l, 50, "PERC1"), 0.0);
    QCOMPARE(v(l, 51, "VALOR"), 3000.0);
}

// In thousands the shares of the total are those of reais: both sides of each in the same unit.
void TestRreoAnexo12Estilo2019::divisorMil()
{
    RecordingDialogSeam seam;
    auto dm = anexo(*m_base, 2019, "3", "S", 1000);
    QVERIFY(dm->executa(false, true).ok());
    const QMap<int, QVariantMap> l = emMemoria(*dm);
    QCOMPARE(v(l, 37, "DEMP_ACUMULADA"), 4.8);
    QCOMPARE(v(l, 41, "PERC1"), 16.67);
    QCOMPARE(v(l, 60, "PERC1"), 89.58);
    QCOMPARE(v(l, 67, "PERC1"), 100.0);
}

// GO's state layout keeps the 2019 style in later exercises; its rows are stored under 'N'.
void TestRreoAnexo12Estilo2019::goNosAnosSeguintes()
{
    for (const int ano : {2020, 2021, 2022}) {
        m_base->exec("UPDATE CADCLI SET MEXER = ?, EST = 'GO'", {QString::number(ano)});
        RecordingDialogSeam seam;
        auto dm = anexo(*m_base, ano, "2", "N");
        QVERIFY(dm->executa(false, false).ok());
        QCOMPARE(seam.messageTexts(), QStringList());
    }
    QCOMPARE(m_base->scalar("SELECT COUNT(*) FROM ANEXO_RREO_12 WHERE LAYOUT_STN = 'N' AND BIMESTRE = '2'").toInt(),
             51 + 4 + 12);
    QCOMPARE(m_base->scalar("SELECT COUNT(*) FROM ANEXO_RREO_12 WHERE LAYOUT_STN = 'S'").toInt(), 0);
}

// The portrait report of the 2019 style: header, its ten groups from the stored table, the note
// kept for the bimester only (another bimester's is not taken), the errata of this annex (not
// annex 3's), the unit in thousands; it goes to PDF/A.
void TestRreoAnexo12Estilo2019::relatorio()
{
    m_base->exec("INSERT INTO LC101_NOTA (PK_LC101_NOTA, TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES "
                 "(1, 'RRE', 'ANEXO XII - SAÚDE', '6', 'Nota do sexto bimestre')");
    m_base->exec("INSERT INTO PPA_LDO_NOTA (PK_PPA_LDO_NOTA, TIPO, ANEXO, NOTAEXPLICATIVA) VALUES "
                 "(1, 'RRE', 'ANEXO III - RCL', 'Errata da receita corrente líquida')");
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    OpcoesAnexo opcoes;
    opcoes.divisor = 1000;
    opcoes.notaExp = true;
    opcoes.errata = true;
    auto dm = std::make_unique<RreoAnexo12>(
        annexRequest(m_base->connection(), QDate(2019, 1, 1), QDate(2019, 6, 30), 3, opcoes));
    QVERIFY(!dm->usaRelatorioNovo());
    QVERIFY(dm->executa(true, false).ok());
    QCOMPARE(visualizador.shown, 1);
    QCOMPARE(seam.messageTexts(), (QStringList{"Nota Explicativa não cadastrada no menu Relatórios -> Nota Explicativa",
                                               "Errata não cadastrada no menu Relatórios -> Cadastro de Errata"}));
    Report& r = dm->relatorio();
    QCOMPARE(r.orientation, QPageLayout::Portrait);
    QCOMPARE(r.element("ppPERI")->text, QString("PERIODO: Janeiro a Junho 2019/BIMESTRE 3"));
    QCOMPARE(r.element("ppunid")->text, QString("R$ Milhares"));
    QCOMPARE(r.element("ppCliente")->text, QString("Prefeitura de Teste"));
    QCOMPARE(r.section("ReceitaAplicacao")->rows->rowCount(), 19);
    QCOMPARE(r.section("RP_Processados")->rows->rowCount(), 4);
    QCOMPARE(r.section("DespesasSub")->rows->rowCount(), 8);
    QCOMPARE(r.section("DespesasSub")->rows->value(7, "DEMP_ACUMULADA").toDouble(), 4.8);
    QVERIFY(!r.band("ppRegionNota")->visible);
    QVERIFY(!r.band("ppRegionErrata")->visible);
    QVERIFY(r.band("ppNotas")->element("TEXTO")->text.startsWith(
        "1) Essa linha apresentará valor somente no Relatório Resumido da Execução Orçamentária do último bimestre"));
    QVERIFY(r.band("ppNotas")->element("TEXTO")->text.endsWith("7) Essa coluna poderá ser apresentada somente no "
                                                               "último bimestre"));

    const QString pdf = m_base->filePath("anexo12.pdf");
    QString erro;
    QVERIFY2(ReportPdfWriter::writeFile(r, visualizador.layout, pdf, &erro), qPrintable(erro));
    QFile arquivo(pdf);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QVERIFY(arquivo.readAll().contains("pdfaid:part"));

    // A second print of the same module does not prepare the header again.
    dm->imprimir();
    QCOMPARE(visualizador.shown, 2);
    QCOMPARE(seam.messageTexts().size(), 2);
}

QTEST_MAIN(TestRreoAnexo12Estilo2019)
#include "tst_RreoAnexo12Estilo2019.moc"
