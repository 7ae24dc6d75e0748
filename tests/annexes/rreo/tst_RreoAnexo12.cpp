#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/engine/VarianteAnexo.h"
#include "annexes/rreo/AnexosRreo.h"
#include "annexes/rreo/MontaAnexo12.h"
#include "annexes/rreo/RreoAnexo12.h"
#include "platform/ReportPdfWriter.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "support/AnnexRequest.h"
#include "support/LayoutViewer.h"
#include "support/RecordingDialogSeam.h"
#include "support/SharedDatabase.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

// The first year after the catalogue's last national edition, which no edition covers yet.
int primeiroAnoSemEdicao()
{
    int ano = 2019;
    while (MontaAnexo12::edicaoPara(VarianteAnexo::doAno(ano)))
        ++ano;
    return ano;
}

QDate fimDoBimestre(const QString& bimestre, int ano = 2020)
{
    return QDate(ano, 2 * bimestre.toInt(), 1).addMonths(1).addDays(-1);
}

std::unique_ptr<RreoAnexo12> anexo(TestDatabase& base, const QString& bimestre = "3", const QString& layout = "S",
                                   const OpcoesAnexo& opcoes = {}, SqlConnection* anterior = nullptr,
                                   const SaldosAnexo12& saldos = {}, int ano = 2020)
{
    PedidoAnexo pedido = annexRequest(base.connection(), QDate(ano, 1, 1), fimDoBimestre(bimestre, ano),
                                      bimestre.toInt(), opcoes, layout);
    pedido.conexaoAnterior = anterior;
    return std::make_unique<RreoAnexo12>(pedido, false, saldos);
}

// The fixture two years on, in the classification of 2022: the own health resources (1.211, and
// 1.001 marked for health) become the source 500 with the complement 1002, the ordinary ones 500
// without it and SUS 600, every mark cleared so that the complement alone tells them apart; IPTU and
// FPM take their revenue codes of 2022.
void em2022(TestDatabase& base)
{
    for (const char* sql :
         {"UPDATE CADCLI SET MEXER = '2022'", "UPDATE RECDIS SET CODRE = '1112.50.0.1.00.00' WHERE FICHA = 1",
          "UPDATE RECDIS SET CODRE = '1711.51.1.1.00.00' WHERE FICHA = 2",
          "UPDATE RECEIT SET DTLAN = DATEADD(2 YEAR TO DTLAN)", "UPDATE RECALP SET DTLAN = DATEADD(2 YEAR TO DTLAN)",
          "UPDATE DESPES SET DATAE = DATEADD(2 YEAR TO DATAE)",
          "UPDATE DESPES SET ANO_REF = '2021' WHERE ANO_REF = '2019'",
          "UPDATE VIEWLIQ SET DATAE = DATEADD(2 YEAR TO DATAE)",
          "UPDATE RATEIO_PAGAMENTO SET DTLAN = DATEADD(2 YEAR TO DTLAN)",
          "UPDATE ORDCAI SET DTLAN = DATEADD(2 YEAR TO DTLAN)",
          "UPDATE DESDIS SET COMPFR_STN = '1002' WHERE FONTE_STN = '1.211.0000' OR TIPO_MSC = 'SD'",
          "UPDATE DESDIS SET FONTE_STN = '1.500.0000' WHERE FONTE_STN IN ('1.211.0000', '1.001.0000')",
          "UPDATE DESDIS SET FONTE_STN = '1.600.0000' WHERE FONTE_STN = '1.214.0000'",
          "UPDATE DESDIS SET TIPO_MSC = NULL",
          "UPDATE DESCON_DETALHE SET COMPFR_STN = '1002' WHERE FONTE_STN = '1.211.0000'",
          "UPDATE DESCON_DETALHE SET FONTE_STN = '1.500.0000' WHERE FONTE_STN IN ('1.211.0000', '1.001.0000')"})
        base.exec(sql);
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

SaldosAnexo12 saldos()
{
    SaldosAnexo12 s;
    s.controlePercAnoAnt = 500;
    s.controlePercAnosAnt = 40;
    s.controleRestosAnoAnt = 22;
    s.controleRestosAnosAnt = 33;
    s.controleTotalRestosAnoAnt = 11;
    return s;
}

void execucaoRestos(TestDatabase& base, int codigo, double rpNaoProcessado, const QString& bimestre = "3")
{
    base.exec("INSERT INTO ANEXO_RREO_12 (BIMESTRE, CODIGO, DESCRICAO, RP_NAO_PROCESSADO, FILTRO, TIPO_RELATORIO, "
              "LAYOUT_STN) VALUES (?, ?, 'Empenhos', ?, 'SOMA', 'EXECUCAO_RESTOS', 'S')",
              {bimestre, codigo, rpNaoProcessado});
}

} // namespace

class TestRreoAnexo12 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void linhasDoBimestre();
    void agrupadasComoMovimentos();
    void minimoPorEstado_data();
    void minimoPorEstado();
    void linha45PorBimestre_data();
    void linha45PorBimestre();
    void procedimentosDaExecucao();
    void execucaoRestosSobrevive();
    void apagaDesligadoInsereExecucao();
    void anoAnterior_data();
    void anoAnterior();
    void divisorUmaVez();
    void falhaMantemLinhasAnteriores();
    void contextoSemCatalogoRecusa_data();
    void contextoSemCatalogoRecusa();
    void garanteAnexo();
    void rotinasDaDigitacao();
    void relatorioNovo_data();
    void relatorioNovo();

private:
    // The fixture loaded once; every case works on a copy of its own.
    SharedDatabase m_fixture{[](TestDatabase& base) {
        base.loadFixture("annexes/rreo/fixtures/anexo12.sql");
        return true;
    }};
    std::unique_ptr<TestDatabase> m_base;
};

void TestRreoAnexo12::init()
{
    m_base = m_fixture.copy();
    QVERIFY(m_base);
}

void TestRreoAnexo12::cleanup()
{
    m_base.reset();
}

// The third bimester worked out by hand from the fixture, stored.
void TestRreoAnexo12::linhasDoBimestre()
{
    RecordingDialogSeam seam;
    auto dm = anexo(*m_base, "3", "S", {}, nullptr, saldos());
    QVERIFY(dm->executa(false, true).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(dm->valorAPegar(), QString("DLIQ_ACUMULADA"));
    const QMap<int, QVariantMap> l = emMemoria(*dm);
    QCOMPARE(l.size(), 102); // 58 to 62 are typed in elsewhere; line 50 went with the 15 %

    // IPTU less its deduction: forecast 10000 - 500, updated by 1000, realised 4100 - 100 (July out).
    QCOMPARE(v(l, 3, "DOT_INICIAL"), 9500.0);
    QCOMPARE(v(l, 3, "DOT_ATUAL"), 10500.0);
    QCOMPARE(v(l, 3, "ACUMULADA"), 4000.0);
    QCOMPARE(v(l, 21, "ACUMULADA"), 20000.0); // + FPM 16000
    QCOMPARE(v(l, 21, "PERC1"), 49.38);       // 20000 of 40500
    // Own resources by subfunction: the personnel commitment and July's stay out.
    QCOMPARE(v(l, 23, "DEMP_ACUMULADA"), 3500.0);
    QCOMPARE(v(l, 23, "DLIQ_ACUMULADA"), 3000.0);
    QCOMPARE(v(l, 23, "DPAG_ACUMULADA"), 2500.0);
    QCOMPARE(v(l, 23, "PERC1"), 70.0);
    QCOMPARE(v(l, 27, "DEMP_ACUMULADA"), 500.0); // 1.001 marked for health, capital
    QCOMPARE(v(l, 41, "DLIQ_ACUMULADA"), 160.0); // other subfunctions
    QCOMPARE(v(l, 43, "DEMP_ACUMULADA"), 4160.0);
    QCOMPARE(v(l, 43, "RP_NAO_PROCESSADO"), 0.0);
    // The applied amount: 3160 less the modalities 36 (100) and 35 (60).
    QCOMPARE(v(l, 46, "DLIQ_ACUMULADA"), 100.0);
    QCOMPARE(v(l, 47, "DLIQ_ACUMULADA"), 60.0);
    QCOMPARE(v(l, 48, "DLIQ_ACUMULADA"), 3000.0);
    QCOMPARE(v(l, 49, "DLIQ_ACUMULADA"), 3000.0);
    QVERIFY(!l.contains(50));
    QCOMPARE(v(l, 51, "DLIQ_ACUMULADA"), 0.0);
    QCOMPARE(v(l, 52, "DEMP_ACUMULADA"), 0.0);
    QCOMPARE(v(l, 53, "DLIQ_ACUMULADA"), 15.0);
    // The limit not met in 2019: its balance less what was spent on it.
    QCOMPARE(v(l, 55, "DOT_INICIAL"), 500.0);
    QCOMPARE(v(l, 55, "DLIQ_ACUMULADA"), 100.0);
    QCOMPARE(v(l, 55, "VALOR"), 400.0);
    QCOMPARE(v(l, 56, "VALOR"), 40.0);
    QCOMPARE(v(l, 57, "VALOR"), 440.0);
    QCOMPARE(v(l, 64, "VALOR"), 11.0);
    QCOMPARE(v(l, 65, "VALOR"), -11.0);
    QCOMPARE(v(l, 67, "DOT_INICIAL"), 22.0);
    QCOMPARE(v(l, 67, "VALOR"), -38.0); // 22 - 60
    QCOMPARE(v(l, 69, "VALOR"), -16.0); // -11 - 38 + 33
    QCOMPARE(v(l, 71, "ACUMULADA"), 2500.0);
    QCOMPARE(v(l, 76, "ACUMULADA"), 2500.0);
    // Not counted: the SUS transfer and the ordinary resources without the health mark.
    QCOMPARE(v(l, 78, "DEMP_ACUMULADA"), 1500.0);
    QCOMPARE(v(l, 78, "DPAG_ACUMULADA"), 800.0);
    QCOMPARE(v(l, 98, "DEMP_ACUMULADA"), 1500.0);
    QCOMPARE(v(l, 99, "DEMP_ACUMULADA"), 5000.0); // 22 + 77
    QCOMPARE(v(l, 106, "DEMP_ACUMULADA"), 5660.0);
    QCOMPARE(v(l, 107, "DEMP_ACUMULADA"), 800.0);
    QCOMPARE(v(l, 108, "DEMP_ACUMULADA"), 4860.0);
    QCOMPARE(l.value(66).value("DESCRICAO").toString(),
             QString("Restos a pagar cancelados ou prescritos em 2020 a serem compensados (XXIV) (saldo inicial = "
                     "XXIII)"));
}

// The rule lines are read from the run's grouped movements; by their rules' statements every line is
// the same to the cent, with an annulment of a payroll commitment and a commitment without a TPEM (both
// left out) and movements on the bimester's last day and on the day after it.
void TestRreoAnexo12::agrupadasComoMovimentos()
{
    m_base->exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_STN, PKEMPA) VALUES (204, 10, "
                 "'2020-06-30', -99.00, 'AN', '3.3.90.30.00', 202)");
    m_base->exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_STN) VALUES (205, 10, '2020-06-30', "
                 "55.00, NULL, '3.3.90.30.00')");
    m_base->exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_STN) VALUES (206, 11, '2020-06-30', "
                 "80.00, 'OR', '4.4.90.52.00')");
    m_base->exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (206, 1, '2020-06-30', 80.00)");
    m_base->exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (205, 1, '2020-07-01', 55.00)");
    RecordingDialogSeam seam;
    for (const QString& bimestre : {QString("3"), QString("6")}) {
        QMap<bool, QMap<int, QVariantMap>> porForma;
        for (const bool agrupado : {true, false}) {
            auto dm = anexo(*m_base, bimestre, "S", {}, nullptr, saldos());
            dm->usaMovimentosAgrupados(agrupado);
            QVERIFY(dm->executa(false, true).ok());
            porForma.insert(agrupado, emMemoria(*dm));
        }
        QVERIFY(porForma[true].size() > 100);
        QCOMPARE(porForma[true], porForma[false]);
    }
    QCOMPARE(seam.messageTexts(), QStringList());
}

void TestRreoAnexo12::minimoPorEstado_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QVariant>("indice"); // invalid: PARAMORC has no row
    QTest::addColumn<double>("linha49");  // -1: the line is deleted
    QTest::addColumn<double>("linha50");
    QTest::addColumn<QString>("percentual50");
    QTest::addColumn<double>("linha51");
    QTest::addColumn<double>("linha52");

    QTest::newRow("SP 20") << "SP"
                           << "S" << QVariant(20.0) << -1.0 << 4000.0 << "20" << -1000.0 << -1000.0;
    QTest::newRow("SP 12") << "SP"
                           << "S" << QVariant(12.0) << -1.0 << 3000.0 << "15" << 0.0 << 0.0;
    QTest::newRow("SP 15") << "SP"
                           << "S" << QVariant(15.0) << 3000.0 << -1.0 << "" << 0.0 << 0.0;
    QTest::newRow("SP sem PARAMORC") << "SP"
                                     << "S" << QVariant() << 3000.0 << -1.0 << "" << 0.0 << 0.0;
    QTest::newRow("SP 14") << "SP"
                           << "S" << QVariant(14.0) << -1.0 << 3000.0 << "15" << 0.0 << 0.0;
    QTest::newRow("MS sem PARAMORC") << "MS"
                                     << "S" << QVariant() << 3000.0 << 3000.0 << "15" << 0.0 << 0.0;
    QTest::newRow("MS 17,9") << "MS"
                             << "S" << QVariant(17.9) << 3000.0 << 3400.0 << "17" << 0.0 << 0.0;
    QTest::newRow("YK 20") << "YK"
                           << "S" << QVariant(20.0) << 3000.0 << 4000.0 << "20" << 0.0 << 0.0;
    QTest::newRow("RO 15") << "RO"
                           << "N" << QVariant(15.0) << 3000.0 << -1.0 << "" << 0.0 << 0.0;
    QTest::newRow("RO 18") << "RO"
                           << "N" << QVariant(18.0) << 3000.0 << 3600.0 << "18" << 0.0 << 0.0;
}

// Lines 49 and 50 by state and municipal percentage; line 51 against the minimum that stays (the
// municipal one when it replaced 15 %), line 52 when the limit is not met.
void TestRreoAnexo12::minimoPorEstado()
{
    QFETCH(QString, uf);
    QFETCH(QString, layout);
    QFETCH(QVariant, indice);
    QFETCH(double, linha49);
    QFETCH(double, linha50);
    QFETCH(QString, percentual50);
    QFETCH(double, linha51);
    QFETCH(double, linha52);

    m_base->exec("UPDATE CADCLI SET EST = ?", {uf});
    if (indice.isValid())
        m_base->exec("UPDATE PARAMORC SET INDICE = ?", {indice});
    else
        m_base->exec("DELETE FROM PARAMORC");
    RecordingDialogSeam seam;
    auto dm = anexo(*m_base, "3", layout);
    QVERIFY(dm->executa(false, true).ok());
    const QMap<int, QVariantMap> l = emMemoria(*dm);
    QCOMPARE(l.contains(49), linha49 >= 0);
    QCOMPARE(l.contains(50), linha50 >= 0);
    if (linha49 >= 0)
        QCOMPARE(v(l, 49, "DLIQ_ACUMULADA"), linha49);
    if (linha50 >= 0) {
        QCOMPARE(v(l, 50, "DLIQ_ACUMULADA"), linha50);
        QCOMPARE(l.value(50).value("DESCRICAO").toString(), "Despesa Mínima a ser Aplicada em ASPS (XVII) = (III) x " +
                                                                percentual50 + "% (Lei Orgânica Municipal)");
    }
    QCOMPARE(v(l, 51, "DLIQ_ACUMULADA"), linha51);
    QCOMPARE(v(l, 52, "DEMP_ACUMULADA"), linha52);
    QCOMPARE(v(l, 53, "DLIQ_ACUMULADA"), 15.0);
}

void TestRreoAnexo12::linha45PorBimestre_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("bimestre");
    QTest::addColumn<double>("saque"); // paid out of the health account in December
    QTest::addColumn<double>("linha45");
    QTest::addColumn<QString>("executada");
    QTest::newRow("4") << 2020 << "4" << 0.0 << 0.0 << "DLIQ_ACUMULADA";
    // Unprocessed 2399 (the personnel commitment included: the payables count every commitment)
    // against the health cash 900 less the processed 660; the ordinary account does not count.
    QTest::newRow("6") << 2020 << "6" << 0.0 << 2159.0 << "DEMP_ACUMULADA";
    // The cash 900 - 5000 less 660 is negative: no more than the 2399 payable is uncovered.
    QTest::newRow("6, caixa negativo") << 2020 << "6" << 5000.0 << 2399.0 << "DEMP_ACUMULADA";
    // The same sources under their codes of 2022 give the same line.
    QTest::newRow("2022, 6") << 2022 << "6" << 0.0 << 2159.0 << "DEMP_ACUMULADA";
    QTest::newRow("2022, 6, caixa negativo") << 2022 << "6" << 5000.0 << 2399.0 << "DEMP_ACUMULADA";
}

// Line 45 only at the year's end, where it lowers the applied amount and the minimum is measured
// on the committed expense.
void TestRreoAnexo12::linha45PorBimestre()
{
    QFETCH(int, ano);
    QFETCH(QString, bimestre);
    QFETCH(double, saque);
    QFETCH(double, linha45);
    QFETCH(QString, executada);
    if (saque > 0)
        m_base->exec("INSERT INTO ORDCAI (CONTA, CONTAD, DTLAN, CREDI, DEBIT) VALUES (1, 1, '2020-12-01', 0, ?)",
                     {saque});
    if (ano == 2022)
        em2022(*m_base);
    RecordingDialogSeam seam;
    auto dm = anexo(*m_base, bimestre, "S", {}, nullptr, {}, ano);
    QVERIFY(dm->executa(false, true).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(dm->valorAPegar(), executada);
    const QMap<int, QVariantMap> l = emMemoria(*dm);
    QCOMPARE(v(l, 45, "DEMP_ACUMULADA"), linha45);
    QCOMPARE(v(l, 48, "DEMP_ACUMULADA"),
             v(l, 44, "DEMP_ACUMULADA") - linha45 - v(l, 46, "DEMP_ACUMULADA") - v(l, 47, "DEMP_ACUMULADA"));
    QCOMPARE(v(l, 53, executada.toLatin1()),
             std::round(v(l, 48, executada.toLatin1()) / v(l, 21, "ACUMULADA") * 10000) / 100);
    // The unprocessed part of the year's expense only in the sixth bimester.
    QCOMPARE(v(l, 23, "RP_NAO_PROCESSADO"), bimestre == "6" ? 900.0 : 0.0); // 3900 - 3000
}

// The modules of one run of annexes, each reading in a transaction of its own, take the unpaid
// commitments at the year's end as the run's first reading found them; a module of another run reads
// them again.
void TestRreoAnexo12::procedimentosDaExecucao()
{
    const auto linha45 = [&](ExecucaoAnexos& execucao) {
        PedidoAnexo pedido = annexRequest(m_base->connection(), QDate(2020, 1, 1), fimDoBimestre("6"), 6);
        pedido.execucao = &execucao;
        RreoAnexo12 dm(pedido);
        return dm.executa(false, true).ok() ? v(emMemoria(dm), 45, "DEMP_ACUMULADA") : -1.0;
    };
    RecordingDialogSeam seam;
    ExecucaoAnexos execucao;
    QCOMPARE(linha45(execucao), 2159.0);
    m_base->exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_STN) "
                 "VALUES (299, 10, '2020-11-01', 100.00, 'OR', '3.3.90.30.00')");
    QCOMPARE(linha45(execucao), 2159.0);
    ExecucaoAnexos outra;
    QCOMPARE(linha45(outra), 2259.0);
    QCOMPARE(seam.messageTexts(), QStringList());
}

// The typed execution of unpaid commitments stays through recalculations, is not inserted again
// and gives line 63 its negative balances.
void TestRreoAnexo12::execucaoRestosSobrevive()
{
    execucaoRestos(*m_base, 58, -50);
    execucaoRestos(*m_base, 59, -30);
    execucaoRestos(*m_base, 60, 20);
    execucaoRestos(*m_base, 58, -7, "4");
    RecordingDialogSeam seam;
    for (int vez = 0; vez < 2; ++vez) {
        QVERIFY(anexo(*m_base, "3", "S", {}, nullptr, saldos())->executa(false, false).ok());
        QCOMPARE(m_base->scalar("SELECT COUNT(*) FROM ANEXO_RREO_12 WHERE BIMESTRE = '3'").toInt(), 102 + 3);
        QCOMPARE(m_base->scalar("SELECT COUNT(*) FROM ANEXO_RREO_12 WHERE TIPO_RELATORIO = 'EXECUCAO_RESTOS'").toInt(),
                 4);
    }
    QCOMPARE(m_base->scalar("SELECT VALOR FROM ANEXO_RREO_12 WHERE CODIGO = 63").toDouble(), -80.0);
    QCOMPARE(m_base->scalar("SELECT VALOR FROM ANEXO_RREO_12 WHERE CODIGO = 65").toDouble(), -91.0);
    QCOMPARE(m_base->scalar("SELECT DOT_INICIAL FROM ANEXO_RREO_12 WHERE CODIGO = 66").toDouble(), -91.0);
    QCOMPARE(m_base->scalar("SELECT VALOR FROM ANEXO_RREO_12 WHERE CODIGO = 66").toDouble(), -91.0);

    // Without any negative balance line 63 is 0.
    m_base->exec("DELETE FROM ANEXO_RREO_12 WHERE TIPO_RELATORIO = 'EXECUCAO_RESTOS'");
    QVERIFY(anexo(*m_base)->executa(false, false).ok());
    QCOMPARE(m_base->scalar("SELECT VALOR FROM ANEXO_RREO_12 WHERE CODIGO = 63").toDouble(), 0.0);
}

// With deletion off nothing stored goes, lines 58 to 62 come with the year's captions and line 63
// stays 0.
void TestRreoAnexo12::apagaDesligadoInsereExecucao()
{
    execucaoRestos(*m_base, 58, -50);
    RecordingDialogSeam seam;
    OpcoesAnexo opcoes;
    opcoes.apaga = false;
    auto dm = anexo(*m_base, "3", "S", opcoes);
    QVERIFY(dm->executa(false, true).ok());
    const QMap<int, QVariantMap> l = emMemoria(*dm);
    QCOMPARE(l.size(), 107);
    QCOMPARE(l.value(58).value("DESCRICAO").toString(), QString("Empenhos de 2020 "));
    QCOMPARE(l.value(62).value("DESCRICAO").toString(), QString("Empenhos de 2016 e anteriores "));
    QCOMPARE(l.value(62).value("TIPO_RELATORIO").toString(), QString("EXECUCAO_RESTOS"));
    QCOMPARE(v(l, 63, "VALOR"), 0.0);
}

void TestRreoAnexo12::anoAnterior_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("comAnterior");
    QTest::addColumn<double>("linha64");
    QTest::addColumn<double>("linha67");
    QTest::newRow("2020 com o anterior") << "2020"
                                         << "S" << true << 11.0 << 22.0;
    QTest::newRow("2021 com o anterior") << "2021"
                                         << "S" << true << 11.0 << 77.0;
    QTest::newRow("2021 sem o anterior") << "2021"
                                         << "S" << false << 11.0 << 22.0;
    QTest::newRow("2022 RO com o anterior") << "2022"
                                            << "N" << true << -12.0 << 77.0;
    QTest::newRow("2022 RO sem o anterior") << "2022"
                                            << "N" << false << 0.0 << 22.0;
}

// Lines 64 and 67 from the previous exercise's statement where it answers, else the balances given.
void TestRreoAnexo12::anoAnterior()
{
    QFETCH(QString, ano);
    QFETCH(QString, layout);
    QFETCH(bool, comAnterior);
    QFETCH(double, linha64);
    QFETCH(double, linha67);
    m_base->exec("UPDATE CADCLI SET MEXER = ?, EST = 'RO'", {ano});
    TestDatabase anterior;
    TableSeed(anterior).client(
        {{"CGC", "0"}, {"CLNT1", "Anterior"}, {"MEXER", "2019"}, {"EST", "RO"}, {"EMPRESA", TableSeed::omit}});
    for (const auto& [codigo, valor] : {std::pair{63, -12.0}, {66, 77.0}})
        anterior.exec("INSERT INTO ANEXO_RREO_12 (BIMESTRE, CODIGO, VALOR, LAYOUT_STN) VALUES ('3', ?, ?, ?)",
                      {codigo, valor, layout});
    anterior.exec("INSERT INTO ANEXO_RREO_12 (BIMESTRE, CODIGO, VALOR, LAYOUT_STN) VALUES ('2', 66, 999, ?)", {layout});

    RecordingDialogSeam seam;
    auto dm = anexo(*m_base, "3", layout, {}, comAnterior ? &anterior.connection() : nullptr, saldos());
    QVERIFY(dm->executa(false, true).ok());
    QCOMPARE(dm->temAnoAnteriorNoCalculo(), comAnterior);
    const QMap<int, QVariantMap> l = emMemoria(*dm);
    QCOMPARE(v(l, 64, "VALOR"), linha64);
    QCOMPARE(v(l, 67, "DOT_INICIAL"), linha67);
}

// Thousands: every amount once in the unit, the balances too; differences of stored values are not
// divided again; percentages from the amounts as read.
void TestRreoAnexo12::divisorUmaVez()
{
    RecordingDialogSeam seam;
    OpcoesAnexo opcoes;
    opcoes.divisor = 1000;
    auto dm = anexo(*m_base, "3", "S", opcoes, nullptr, saldos());
    QVERIFY(dm->executa(false, true).ok());
    const QMap<int, QVariantMap> l = emMemoria(*dm);
    QCOMPARE(v(l, 23, "DEMP_ACUMULADA"), 3.5);
    QCOMPARE(v(l, 23, "PERC1"), 70.0);
    QCOMPARE(v(l, 49, "DLIQ_ACUMULADA"), 3.0);
    QCOMPARE(v(l, 55, "DOT_INICIAL"), 0.5);
    QCOMPARE(v(l, 55, "VALOR"), 0.4);
    QCOMPARE(v(l, 64, "VALOR"), 0.01);
    QCOMPARE(v(l, 67, "VALOR"), -0.04); // 0.02 - 0.06
    QCOMPARE(v(l, 53, "DLIQ_ACUMULADA"), 15.0);
}

// A run that fails while storing leaves the bimester's previous rows as they were.
void TestRreoAnexo12::falhaMantemLinhasAnteriores()
{
    RecordingDialogSeam seam;
    QVERIFY(anexo(*m_base)->executa(false, false).ok());
    const double antes = m_base->scalar("SELECT SUM(DEMP_ACUMULADA) FROM ANEXO_RREO_12").toDouble();
    m_base->exec("UPDATE DESPES SET VADEM = VADEM * 2");
    m_base->exec("CREATE EXCEPTION E_TESTE 'gravação recusada'");
    m_base->exec("CREATE TRIGGER T_TESTE FOR ANEXO_RREO_12 BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END");

    QVERIFY(!anexo(*m_base)->executa(false, false).ok());
    QCOMPARE(seam.messageTexts().size(), 1);
    QCOMPARE(m_base->scalar("SELECT COUNT(*) FROM ANEXO_RREO_12").toInt(), 102);
    QCOMPARE(m_base->scalar("SELECT SUM(DEMP_ACUMULADA) FROM ANEXO_RREO_12").toDouble(), antes);
}

void TestRreoAnexo12::contextoSemCatalogoRecusa_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("layout");
    QTest::newRow("2019 SP estadual") << "2019"
                                      << "SP"
                                      << "N";
    QTest::newRow("2020 SP estadual") << "2020"
                                      << "SP"
                                      << "N";
    QTest::newRow("ano sem edição") << QString::number(primeiroAnoSemEdicao()) << "SP"
                                    << "S";
}

// A year, layout or state without its lines or statements is refused before anything changes.
void TestRreoAnexo12::contextoSemCatalogoRecusa()
{
    QFETCH(QString, ano);
    QFETCH(QString, uf);
    QFETCH(QString, layout);
    m_base->exec("UPDATE CADCLI SET MEXER = ?, EST = ?", {ano, uf});
    m_base->exec("INSERT INTO ANEXO_RREO_12 (BIMESTRE, CODIGO, LAYOUT_STN, TIPO_RELATORIO) VALUES ('3', 1, ?, "
                 "'RECEITA_IMPOSTOS')",
                 {layout});
    RecordingDialogSeam seam;
    QVERIFY(!anexo(*m_base, "3", layout)->executa(false, false).ok());
    QCOMPARE(seam.messageTexts().size(), 1);
    QVERIFY2(seam.messageTexts().constFirst().contains("não está disponível"),
             qPrintable(seam.messageTexts().join("")));
    QCOMPARE(m_base->scalar("SELECT COUNT(*) FROM ANEXO_RREO_12").toInt(), 1);
}

// "Make sure annex 12 is stored": computed once, then found stored; the typed rows alone do not
// count as computed.
void TestRreoAnexo12::garanteAnexo()
{
    execucaoRestos(*m_base, 58, -50);
    ServicoAnexos servico;
    registraAnexosRreo(servico);
    SqlConnection conexao(m_base->db());
    PedidoAnexo pedido;
    pedido.conexao = &conexao;
    pedido.periodo.bimestre = 3;
    pedido.periodo.inicio = QDate(2020, 1, 1);
    pedido.periodo.fim = QDate(2020, 6, 30);
    RecordingDialogSeam seam;
    QCOMPARE(servico.garanteAnexo(Anexo::RreoAnexo12, pedido).situacao(), ResultadoAnexo::Situacao::Gravado);
    QCOMPARE(servico.garanteAnexo(Anexo::RreoAnexo12, pedido).situacao(), ResultadoAnexo::Situacao::JaGravado);
    QCOMPARE(m_base->scalar("SELECT COUNT(*) FROM ANEXO_RREO_12").toInt(), 103);
    QCOMPARE(m_base->scalar("SELECT VALOR FROM ANEXO_RREO_12 WHERE CODIGO = 63").toDouble(), -50.0);
}

// The helpers of the typing of unpaid commitments, on the lines of a run kept in memory.
void TestRreoAnexo12::rotinasDaDigitacao()
{
    RecordingDialogSeam seam;
    OpcoesAnexo opcoes;
    opcoes.apaga = false;
    auto dm = anexo(*m_base, "6", "S", opcoes);
    QVERIFY(dm->executa(false, true).ok());
    dm->localizaRestos();
    QCOMPARE(emMemoria(*dm).value(58).value("DLIQ_ACUMULADA").toDouble(), 2159.0);
    dm->zeraRegistros();
    QMap<int, QVariantMap> l = emMemoria(*dm);
    QCOMPARE(v(l, 58, "DLIQ_ACUMULADA"), 0.0); // line 45 is zeroed first
    QCOMPARE(v(l, 23, "DEMP_ACUMULADA"), 0.0);
    QCOMPARE(l.value(61).value("DESCRICAO").toString(), QString("Empenhos de 2017 "));

    dm->linhas().setFiltered(false);
    QVERIFY(dm->linhas().locate("CODIGO", 59));
    dm->linhas().edit();
    dm->linhas().field("RP_NAO_PROCESSADO").setFloat(-25);
    dm->linhas().post();
    QVERIFY(dm->calculaTotalRestosNegativos());
    QCOMPARE(dm->linhas().recordCount(), 5);
    l = emMemoria(*dm);
    QCOMPARE(v(l, 63, "VALOR"), -25.0);
    QCOMPARE(v(l, 66, "DOT_INICIAL"), -25.0);

    // The listing of the health commitments runs with its end day bound: those of the exercise up to
    // that day, none up to a day before it.
    SqlConnection conexao(m_base->db());
    const auto listados = [&](const QDate& dia) {
        const BoundSql listagem = dm->retornaSaude(1, dia);
        SqlQuery q(conexao, listagem.sql, listagem.values);
        int n = 0;
        while (q.next())
            ++n;
        return n;
    };
    QVERIFY(listados(QDate(2020, 12, 31)) > 0);
    QCOMPARE(listados(QDate(2019, 12, 31)), 0);

    // Numbered lines follow one another from the counter.
    const int primeiro = dm->codigoLinha();
    LinhaAnexo nova;
    nova.descricao = "Nova";
    nova.filtro = "SOMA";
    dm->linhas().setFiltered(false);
    dm->insereLinhasNumeradas({nova, nova});
    QCOMPARE(dm->codigoLinha(), primeiro + 2);
    QVERIFY(dm->linhas().locate("DESCRICAO", "Nova"));
    QCOMPARE(dm->linhas().field("CODIGO").asInteger(), primeiro);
    dm->linhas().last();
    QCOMPARE(dm->linhas().field("CODIGO").asInteger(), primeiro + 1);

    // The total of the unpaid commitments by year adds only the codes followed by "+".
    dm->linhas().setFiltered(false);
    QVERIFY(dm->linhas().locate("CODIGO", 60));
    dm->linhas().edit();
    dm->linhas().field("INSCRITOS").setFloat(100.004);
    dm->linhas().post();
    QVERIFY(dm->linhas().locate("CODIGO", 61));
    dm->linhas().edit();
    dm->linhas().field("INSCRITOS").setFloat(5);
    dm->linhas().post();
    dm->fazSomaRpInscritos("60+61-62");
    dm->linhas().last();
    QCOMPARE(dm->linhas().field("DESCRICAO").asString(), QString("Total"));
    QCOMPARE(dm->linhas().field("INSCRITOS").asFloat(), 100.0);
    QCOMPARE(dm->linhas().field("TIPO_RELATORIO").asString(), QString("RP_INSCRITOS"));
    QVERIFY(dm->linhas().field("VALOR").isNull());

    // The derived columns of a typed line.
    QVERIFY(dm->linhas().locate("CODIGO", 59));
    dm->linhas().edit();
    dm->linhas().field("DOT_INICIAL").setFloat(100);
    dm->linhas().field("DOT_ATUAL").setFloat(130);
    dm->linhas().field("DEMP_ACUMULADA").setFloat(200);
    dm->linhas().field("DLIQ_ACUMULADA").setFloat(50);
    dm->linhas().field("CANCELADOS").setFloat(7);
    dm->linhas().post();
    dm->calculaCampos();
    QVERIFY(dm->linhas().locate("CODIGO", 59));
    QCOMPARE(dm->linhas().field("ACUMULADA").asFloat(), 30.0);
    QCOMPARE(dm->linhas().field("INSCRITOS").asFloat(), 120.0); // 200 - (50 + 30)
    QCOMPARE(dm->linhas().field("RP_NAO_PROCESSADO").asFloat(), 73.0);
}

void TestRreoAnexo12::relatorioNovo_data()
{
    QTest::addColumn<QString>("bimestre");
    QTest::addColumn<int>("divisor");
    QTest::newRow("quarto") << "4" << 1;
    QTest::newRow("sexto em milhares") << "6" << 1000;
}

// The landscape report of 2020: the apuração block shows the committed amounts in the sixth
// bimester and the liquidated ones before it, the paid ones on line 53 only (which shows all
// three), and the minimum, the difference and the limit not met (lines 50 to 52, with a municipal
// minimum of 20 % that is not met) in that one column whichever column keeps them; the note is the
// annex's whatever its period, the errata this annex's; it goes to PDF/A.
void TestRreoAnexo12::relatorioNovo()
{
    QFETCH(QString, bimestre);
    QFETCH(int, divisor);
    m_base->exec("UPDATE PARAMORC SET INDICE = 20");
    m_base->exec("INSERT INTO LC101_NOTA (PK_LC101_NOTA, TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES "
                 "(1, 'RRE', 'ANEXO XII - SAÚDE', '1', 'Nota do primeiro bimestre')");
    m_base->exec("INSERT INTO PPA_LDO_NOTA (PK_PPA_LDO_NOTA, TIPO, ANEXO, NOTAEXPLICATIVA) VALUES "
                 "(1, 'RRE', 'ANEXO XII - SAÚDE', 'Errata da saúde')");
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    QMap<int, QVector<QVariant>> apuracao;
    visualizador.onShow = [&](Report& r) {
        // What the rows hold while the report prints.
        const std::shared_ptr<ReportRowSource> rows = r.section("ValoresReferentes")->rows;
        for (int i = 0; i < rows->rowCount(); ++i)
            apuracao[rows->value(i, "CODIGO").toInt()] = {
                rows->value(i, "DEMP_ACUMULADA"), rows->value(i, "DLIQ_ACUMULADA"), rows->value(i, "DPAG_ACUMULADA")};
    };
    OpcoesAnexo opcoes;
    opcoes.divisor = divisor;
    opcoes.notaExp = true;
    opcoes.errata = true;
    auto dm = anexo(*m_base, bimestre, "S", opcoes);
    QVERIFY(dm->usaRelatorioNovo());
    QVERIFY(dm->executa(true, false).ok());
    QCOMPARE(visualizador.shown, 1);
    QCOMPARE(seam.messageTexts(), QStringList());
    // Every text in its box, no formula broken, the tables alike wide.
    QCOMPARE(visualizador.layout.faults, QStringList());
    Report& r = dm->relatorioNovo();
    QCOMPARE(r.orientation, QPageLayout::Landscape);
    QCOMPARE(r.element("ppunid")->text, divisor == 1 ? QString("R$ 1") : QString("R$ Milhares"));
    QCOMPARE(r.element("ppPERI")->text,
             QString("PERIODO: Janeiro a %1 2020/BIMESTRE %2").arg(bimestre == "4" ? "Agosto" : "Dezembro", bimestre));
    QVERIFY(r.band("ppRegionNota")->visible);
    QCOMPARE(r.band("ppRegionNota")->element("TEXTO")->text, QString("Nota do primeiro bimestre"));
    QVERIFY(r.band("ppRegionErrata")->visible);
    QCOMPARE(r.section("ReceitaAplicacao")->rows->rowCount(), 21);
    const QVector<QVariant> linha44 = apuracao.value(44);
    QCOMPARE(linha44.size(), 3);
    QCOMPARE(linha44.at(0).isValid(), bimestre == "6");
    QCOMPARE(linha44.at(1).isValid(), bimestre != "6");
    QVERIFY(!linha44.at(2).isValid());
    QCOMPARE(apuracao.value(53).size(), 3);
    for (const QVariant& valor : apuracao.value(53))
        QVERIFY(valor.isValid());
    const int mostrada = bimestre == "6" ? 0 : 1;
    QVERIFY(!apuracao.contains(49)); // the municipal minimum took the place of 15 %
    for (int codigo : {50, 51, 52}) {
        const char* guardada = codigo == 52 ? "DEMP_ACUMULADA" : "DLIQ_ACUMULADA";
        const double valor =
            m_base
                ->scalar(QString("SELECT %1 FROM ANEXO_RREO_12 WHERE CODIGO = ? AND BIMESTRE = ?").arg(guardada),
                         {codigo, bimestre})
                .toDouble();
        QVERIFY2(valor != 0, qPrintable(QString::number(codigo)));
        QCOMPARE(apuracao.value(codigo).at(mostrada).toDouble(), valor);
        QVERIFY(!apuracao.value(codigo).at(1 - mostrada).isValid());
        QVERIFY(!apuracao.value(codigo).at(2).isValid());
    }

    const QString pdf = m_base->filePath("anexo12novo.pdf");
    QString erro;
    QVERIFY2(ReportPdfWriter::writeFile(r, visualizador.layout, pdf, &erro), qPrintable(erro));
    QFile arquivo(pdf);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QVERIFY(arquivo.readAll().contains("pdfaid:part"));
}

QTEST_MAIN(TestRreoAnexo12)
#include "tst_RreoAnexo12.moc"
