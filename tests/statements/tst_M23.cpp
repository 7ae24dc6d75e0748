#include "Relatorios.h"

#include "controls/ui/DateEdit.h"
#include "statements/M23.h"
#include "statements/ui/TelaModelo23.h"
#include "support/RecordingDialogSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

namespace {

const QStringList kInscr = {"NEMPG", "UNIDADE", "FONTE", "FUNCIONAL", "INSCR_NAOPROC", "INSCR_PROC"};
const QStringList kPagos = {"NEMPG", "DATAE", "UNIDADE", "FONTE", "FUNCIONAL", "PAGO_NAOPROC", "PAGO_PROC"};
const QStringList kCanc = {"NEMPG", "ANULA_NAOPROC", "ANULA_PROC"};

bool justificativasVisiveis(M23& m)
{
    return m.m_relatorio.element("ppLabel31")->visible && m.m_relatorio.element("ppLabel32")->visible &&
           m.m_relatorio.element("ppLine1")->visible && m.m_relatorio.element("ppLine2")->visible;
}

} // namespace

class TestM23 : public QObject
{
    Q_OBJECT

private:
    BaseRelatorios m_bd;

    void imprime(M23& m, const QString& data, const QString& empresa, bool ckValor)
    {
        m.m_conexao = m_bd.conexao.get();
        m.m_data = data;
        m.m_empresa = empresa;
        m.m_exercicio = "2020";
        m.m_ckValor = ckValor;
        m.imprimir();
    }

private slots:
    void init() { m_bd.abre(); }
    void cleanup() { m_bd.fecha(); }

    void statementsKeepTheirPieces()
    {
        QVERIFY(M23::sqlInscr(false, false).contains("AS \"INSCR_NAOPROC\""));
        QVERIFY(M23::sqlInscr(true, true).contains(" AND C.EMPRESA = :EMPRESA  GROUP BY 1, 2, 3, 4, 5, 6 HAVING((("));
        QVERIFY(M23::sqlPagos(false, true)
                    .contains("GROUP BY 1, 2, 3, 4, 5, 6 HAVING (((SUM(CASE WHEN C.RPROC IS NULL "
                              "OR RPROC = 'N' THEN COALESCE(A.VAPAG, 0)"));
        QVERIFY(M23::sqlCanc(false, true).contains("GROUP BY 1, 2, 3, 4, 5, 6  HAVING (((SUM(CASE"));
        QVERIFY(!M23::sqlCanc(false, false).contains("HAVING"));
        QVERIFY(M23::sqlPagos(false, false)
                    .endsWith("WHERE (C.EXTRA = 'S' AND C.BALCO LIKE '3211%')  GROUP BY 1, 2, "
                              "3, 4, 5, 6  ORDER BY 1, 2, 3 "));
    }

    void filtroDeEntidade_data()
    {
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QStringList>("inscritos");
        QTest::addColumn<int>("pagos");
        const QString e10 = "10|02.01|1.01.0100|04.122.0001.2001|1.000,00|500,00";
        const QString e11 = "11|02.02|1.01.0100|04.122.0001.2002|800,00|0,00";
        QTest::newRow("consolidated") << "0000 - CONSOLIDADO" << QStringList{e10, e11} << 1;
        QTest::newRow("empty") << "" << QStringList{e10, e11} << 1;
        QTest::newRow("prefecture") << "0001 - Prefeitura de Teste" << QStringList{e10} << 1;
        QTest::newRow("chamber") << "0002" << QStringList{e11} << 0;
    }
    void filtroDeEntidade()
    {
        QFETCH(QString, empresa);
        QFETCH(QStringList, inscritos);
        QFETCH(int, pagos);
        LayoutViewer viewer;
        M23 m;
        imprime(m, "31/12/2020", empresa, true);
        QCOMPARE(viewer.shown, 1);
        QCOMPARE(linhas(m.m_cdsInscr, kInscr), inscritos);
        QCOMPARE(m.m_cdsPagos.recordCount(), pagos);
    }

    void comESemValores()
    {
        LayoutViewer viewer;
        M23 m;
        imprime(m, "31/12/2020", "0000", true);
        QCOMPARE(linhas(m.m_cdsPagos, kPagos),
                 QStringList{"501|10/05/2019|02.01|1.01.0100|04.122.0001.2001|400,00|0,00"});
        QCOMPARE(linhas(m.m_cdsCanc, kCanc), QStringList{"502|0,00|100,00"});
        const QStringList textos = viewer.layout.texts();
        const int total = textos.indexOf("Total dos restos a pagar processados e não processados pagos");
        QVERIFY(total > 0);
        QCOMPARE(textos.mid(total + 1, 2), QStringList({"0,00", "400,00"}));

        // Without the filter the commitments with nothing in the section are listed too.
        imprime(m, "31/12/2020", "0000", false);
        QCOMPARE(linhas(m.m_cdsPagos, {"NEMPG", "PAGO_NAOPROC", "PAGO_PROC"}),
                 QStringList({"501|400,00|0,00", "502|0,00|0,00"}));
        QCOMPARE(linhas(m.m_cdsCanc, kCanc), QStringList({"501|0,00|0,00", "502|0,00|100,00"}));
    }

    void inscritosSempreEm31DeDezembro()
    {
        LayoutViewer viewer;
        M23 m;
        imprime(m, "29/02/2020", "0000", true);
        // At 29 February commitment 10 was neither liquidated nor paid; the inscription ignores it.
        QCOMPARE(linhas(m.m_cdsInscr, {"NEMPG", "INSCR_NAOPROC", "INSCR_PROC"}),
                 QStringList({"10|1.000,00|500,00", "11|800,00|0,00"}));
        QCOMPARE(m.m_cdsPagos.recordCount(), 0);
        QCOMPARE(m.m_cdsCanc.recordCount(), 0);
    }

    void dataInvalidaNaoConsulta()
    {
        LayoutViewer viewer;
        M23 m;
        QVERIFY_THROWS_EXCEPTION(std::exception, imprime(m, "31/02/2020", "0000", true));
        QCOMPARE(viewer.shown, 0);
    }

    // The list's print hides the justification lines; the dialog's shows them again on the same
    // instance.
    void justificativasDaListaEDoDialogo()
    {
        LayoutViewer viewer;
        M23& m = M23::instancia();
        m.imprimeExercicio(*m_bd.conexao, "2020", "1");
        QVERIFY(!justificativasVisiveis(m));
        QVERIFY(!viewer.layout.texts().contains("Justificativa para os cancelamentos:"));
        QCOMPARE(m.m_cdsInscr.recordCount(), 1);

        TelaModelo23 tela(*m_bd.conexao);
        tela.formShow();
        QCOMPARE(tela.m_dataE2->text(), "31/12/2020");
        QVERIFY(tela.m_ckValor->isChecked());
        QCOMPARE(tela.m_cbent->count(), 3);
        QCOMPARE(tela.m_cbent->itemText(0), "0000 - CONSOLIDADO");
        QCOMPARE(tela.m_cbent->itemText(2), "0002 - Câmara de Teste");
        QCOMPARE(tela.m_cbent->currentIndex(), 1);
        tela.m_cbent->setCurrentIndex(0);
        QCOMPARE(tela.m_empresa, "0000");
        tela.btnokClick();
        QCOMPARE(viewer.shown, 2);
        QVERIFY(justificativasVisiveis(m));
        QVERIFY(viewer.layout.texts().contains("Justificativa para os cancelamentos:"));
        QCOMPARE(m.m_cdsInscr.recordCount(), 2);
    }

    void dialogoRecusaDataVaziaOuImpossivel_data()
    {
        QTest::addColumn<QString>("data");
        QTest::newRow("empty") << "";
        QTest::newRow("impossible") << "31/02/2020";
    }
    void dialogoRecusaDataVaziaOuImpossivel()
    {
        QFETCH(QString, data);
        RecordingDialogSeam caixas;
        LayoutViewer viewer;
        TelaModelo23 tela(*m_bd.conexao);
        tela.formShow();
        tela.m_dataE2->setDateText(data);
        tela.m_dataE2->setText(data);
        tela.btnokClick();
        QCOMPARE(viewer.shown, 0);
        QCOMPARE(caixas.messages().size(), 1);
        QCOMPARE(caixas.messages().front().text, "Informe a Data!");
    }
};

QTEST_MAIN(TestM23)
#include "tst_M23.moc"
