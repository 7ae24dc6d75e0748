#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/AnexosRgf.h"
#include "annexes/rgf/RgfAnexo1.h"
#include "annexes/rreo/AnexosRreo.h"
#include "annexes/rreo/RreoAnexo1.h"
#include "annexes/rreo/RreoAnexo12.h"
#include "annexes/rreo/RreoAnexo4.h"
#include "annexes/rreo/RreoAnexo6.h"
#include "annexes/rreo/RreoAnexo8.h"
#include "app/XmlDataPacketStore.h"
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/SqlConnection.h"
#include "schema/DemoDatabase.h"
#include "statements/Quadro06_012_2016.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <cmath>

namespace {

// A statement the annual accounts read: the sum of its amounts of one record type, of the
// consolidated entity in the exercise.
double soma(TestDatabase& base, const QString& pacote, const QString& tipo)
{
    ClientDataSet cds;
    DataPacket::read(cds, base.scalar("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = ?", {pacote}).toByteArray());
    double s = 0;
    for (cds.first(); !cds.eof(); cds.next()) {
        if (cds.field(QStringLiteral("ENTIDADE")).asString() != QLatin1String("0") ||
            cds.field(QStringLiteral("EXERCICIO")).asString() != QLatin1String("1") ||
            cds.field(QStringLiteral("TIPO_REGISTRO")).asString() != tipo)
            continue;
        for (int i = 3; i < cds.fieldCount(); ++i)
            s += cds.fieldAt(i).asFloat();
    }
    return s;
}

// A column of the line of an annex table, of the sixth bimester or of December (the RGF's of the
// executive, or of the power `poder`), whose description begins with `inicio`.
double linha(TestDatabase& base, const char* tabela, const char* inicio, const char* coluna, const char* poder = "E")
{
    const bool rgf = QLatin1String(tabela).startsWith(QLatin1String("ANEXO_RGF"));
    const QString periodo = rgf ? QStringLiteral("MES = '12' AND TIPO_ENTIDADE = ?") : QStringLiteral("BIMESTRE = '6'");
    QVariantList parametros;
    if (rgf)
        parametros << QString::fromLatin1(poder);
    parametros << QString::fromUtf8(inicio);
    const QVariant v =
        base.scalar(QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE %3 AND TRIM(DESCRICAO) STARTING WITH ? "
                                   "ORDER BY CODIGO")
                        .arg(QLatin1String(coluna), QLatin1String(tabela), periodo),
                    parametros);
    if (v.isNull())
        qWarning("%s has no line \"%s\"", tabela, inicio);
    return v.toDouble();
}

bool igual(double a, double b)
{
    return qAbs(a - b) < 0.005;
}

} // namespace

class TestDemoExercicios : public QObject
{
    Q_OBJECT

private slots:
    void exercicio_data();
    void exercicio();
};

void TestDemoExercicios::exercicio_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("educacao");  // annex 8's line of the percentage applied, and its column
    QTest::addColumn<QString>("saude");     // annex 12's
    QTest::addColumn<QString>("fonteRpps"); // the pension plan's source annex 4 reads, where it reads one
    // Annex 8's lines of the expense counted for the limit and of the fund's net result.
    QTest::addColumn<QString>("limite");
    QTest::addColumn<QString>("fundeb");
    const QString educacao2019 = QStringLiteral("37- PERCENTUAL DE APLICAÇÃO EM MDE|VALOR");
    const QString educacao2021 = QStringLiteral("33. APLICAÇÃO EM MDE SOBRE A RECEITA|PERC1");
    const QString saude2020 = QStringLiteral("PERCENTUAL DA RECEITA DE IMPOSTOS|DEMP_ACUMULADA");
    const QString limite2019 = QStringLiteral("36- TOTAL DAS DESPESAS PARA FINS DE LIMITE");
    const QString limite2021 = QStringLiteral("32. TOTAL DAS DESPESAS PARA FINS DE LIMITE");
    const QString fundeb2019 = QStringLiteral("12- RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB");
    const QString fundeb2021 = QStringLiteral("7 - RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB");
    QTest::newRow("2019") << 2019 << educacao2019 << QStringLiteral("PERCENTUAL DE APLICAÇÃO EM AÇÕES|PERC1")
                          << QString() << limite2019 << fundeb2019;
    QTest::newRow("2020") << 2020 << educacao2019 << saude2020 << QStringLiteral("1.410.0000") << limite2019
                          << fundeb2019;
    QTest::newRow("2021") << 2021 << educacao2021 << saude2020 << QStringLiteral("1.410.0000") << limite2021
                          << fundeb2021;
    QTest::newRow("2022") << 2022 << educacao2021 << saude2020 << QStringLiteral("1.800.0000") << limite2021
                          << fundeb2021;
}

// Each exercise of the standard demo, as an accountant checks it: the balance sheet and the
// financial balance the annual accounts copy balance; annex 1 and annex 6 show the same revenue and
// the same surplus used; no source ends the year owing more than its cash; the town meets the
// minimums of education and health and keeps personnel below the prudential limit, with
// percentages a real town could have; the pension fund's cash and investments in RREO annex 4 are
// those of its balance sheet.
void TestDemoExercicios::exercicio()
{
    QFETCH(int, ano);
    QFETCH(QString, educacao);
    QFETCH(QString, saude);
    QFETCH(QString, fonteRpps);
    QFETCH(QString, limite);
    QFETCH(QString, fundeb);
    TestDatabase base;
    // BRUX_DEMO_ESCALA=20 checks the same at the scale the benchmarks build (run by hand).
    const double escala =
        qEnvironmentVariableIsSet("BRUX_DEMO_ESCALA") ? qEnvironmentVariable("BRUX_DEMO_ESCALA").toDouble() : 1.0;
    QVERIFY(escala > 0);
    base.seedDemo(ano, {1, escala});
    RecordingDialogSeam seam;

    const double ativo = soma(base, "BP_ANEXO14_AC.XML", "10") + soma(base, "BP_ANEXO14_ANC.XML", "20");
    const double passivo = soma(base, "BP_ANEXO14_PC.XML", "30") + soma(base, "BP_ANEXO14_PNC.XML", "40");
    const double patrimonio = soma(base, "BP_ANEXO14_PATLIQ.XML", "50");
    QVERIFY2(ativo > 0 && passivo > 0 && patrimonio > 0, qPrintable(QString::number(patrimonio)));
    QVERIFY2(igual(ativo, passivo + patrimonio),
             qPrintable(QStringLiteral("%1 %2").arg(ativo).arg(passivo + patrimonio)));
    // Receipts (the deductions taken from the revenue, the opening cash in) = payments (the closing
    // cash in).
    const double ingressos = soma(base, "BF_ANEXO13_INGR.XML", "10") - soma(base, "BF_ANEXO13_INGR.XML", "30");
    const double dispendios = soma(base, "BF_ANEXO13_DISP.XML", "20");
    QVERIFY2(igual(ingressos, dispendios), qPrintable(QStringLiteral("%1 %2").arg(ingressos).arg(dispendios)));

    ClientDataSet fontes;
    DataPacket::read(
        fontes,
        base.scalar("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = 'BPC_ANEXO14_FONTES.XML'").toByteArray());
    for (fontes.first(); !fontes.eof(); fontes.next())
        QVERIFY2(fontes.field(QStringLiteral("Valorexercicioatual")).asFloat() > -0.005,
                 qPrintable(fontes.field(QStringLiteral("ENTIDADE")).asString() + QLatin1Char(' ') +
                            fontes.field(QStringLiteral("FONTE")).asString()));

    const QString a = QString::number(ano);
    const QString inicio = QStringLiteral("01.11.") + a;
    const QString fim = QStringLiteral("31.12.") + a;
    QVERIFY(RreoAnexo1(nullptr, base.db(), "S", inicio, fim, "6", "6").calculaAnexo1(false, false));
    QVERIFY(RreoAnexo6(nullptr, base.db(), "S", inicio, fim, "6", "6").calculaAnexo6(false, false));
    QVERIFY(RreoAnexo8(nullptr, base.db(), "S", inicio, fim, "6", "6").calculaAnexo8(false, false));
    QVERIFY(RreoAnexo12(nullptr, base.db(), "S", QDate(ano, 11, 1), QDate(ano, 12, 31), "6", "6")
                .calculaAnexo12(false, false));
    SqlConnection conexao(base.db());
    SqlConnection anterior;
    anterior.setLocation(base.filePath(QStringLiteral("ausente.fdb")));
    ServicoAnexos servico;
    registraAnexosRreo(servico);
    registraAnexosRgf(servico);
    RgfAnexo1 pessoal(nullptr, conexao, &anterior, nullptr, {}, "S", "12");
    pessoal.usaServicoAnexos(servico);
    QVERIFY(pessoal.calculaAnexoRgf1(false, false));
    RgfAnexo1 camara(nullptr, conexao, &anterior, nullptr, {}, "S", "12", false, "L");
    camara.usaServicoAnexos(servico);
    QVERIFY(camara.calculaAnexoRgf1(false, false));
    // Annex 4 up to 2020 reads the previous exercise from its own database.
    FbDatabase* exercicioAnterior = nullptr;
    if (ano < 2021) {
        exercicioAnterior = &base.addDatabase(QStringLiteral("ANTERIOR%1.FDB").arg(ano - 1));
        base.seedDemo(*exercicioAnterior, ano - 1, {1, escala});
    }
    QVERIFY(RreoAnexo4(nullptr, base.db(), exercicioAnterior, inicio, fim, "6", "12", "S").calculaAnexo4(false, false));
    QCOMPARE(seam.messageTexts(), QStringList());

    // The pension plan's holdings at 31 December against the fund's ledger (entity 3), in the plan's
    // source where the annex tells the plans apart by it, and those of the previous 31 December against
    // the opening balances where the annex reads them; the financial plan holds nothing.
    const auto direito = [&](const char* coluna, const char* plano, int codigo) {
        return base
            .scalar(QStringLiteral("SELECT %1 FROM ANEXO_RREO_04 WHERE TIPO_RELATORIO = 'DIREITO_RPPS' AND "
                                   "TIPO_PLANO = ? AND CODIGO = ? AND BIMESTRE = '6' AND ANO IS NULL")
                        .arg(QLatin1String(coluna)),
                    {QString::fromLatin1(plano), codigo})
            .toDouble();
    };
    const auto razaoRpps = [&](const char* grupo, bool abertura) {
        return base
            .scalar("SELECT COALESCE(SUM(DEBIT - CREDI), 0) FROM CONDIA_JUV WHERE UG = 3 AND BALCO STARTING WITH ? "
                    "AND (CAST(? AS VARCHAR(20)) = '' OR FONTE_STN = ?) AND (? = 0 OR IE = 1)",
                    {QString::fromLatin1(grupo), fonteRpps, fonteRpps, abertura ? 1 : 0})
            .toDouble();
    };
    const struct
    {
        int codigo;
        const char* grupo;
    } direitos[] = {{1, "111"}, {2, "114"}};
    for (const auto& d : direitos) {
        const double valor = direito("ACUMULADA", "P", d.codigo);
        QVERIFY2(valor > 0 && igual(valor, razaoRpps(d.grupo, false)),
                 qPrintable(QStringLiteral("%1: %2 %3").arg(d.codigo).arg(valor).arg(razaoRpps(d.grupo, false))));
        if (exercicioAnterior) {
            const double anterior = direito("ACUMULADA_ANT", "P", d.codigo);
            QVERIFY2(anterior > 0 && igual(anterior, razaoRpps(d.grupo, true)),
                     qPrintable(QStringLiteral("%1: %2 %3").arg(d.codigo).arg(anterior).arg(razaoRpps(d.grupo, true))));
        }
    }
    for (int codigo : {1, 2, 3})
        QCOMPARE(direito("ACUMULADA", "F", codigo), 0.0);

    const double receita = linha(base, "ANEXO_RREO_01", "RECEITAS (EXCETO INTRA", "ACUMULADA");
    QVERIFY(receita > 0);
    QVERIFY2(igual(receita, linha(base, "ANEXO_RREO_06", "RECEITAS CORRENTES (I)", "PERIODO") +
                                linha(base, "ANEXO_RREO_06", "RECEITAS DE CAPITAL (V)", "PERIODO")),
             qPrintable(QString::number(receita)));
    const double superavit = linha(base, "ANEXO_RREO_01", "Superávit Financeiro Utilizado", "ACUMULADA");
    QVERIFY(superavit > 0);
    QVERIFY(igual(superavit, linha(base, "ANEXO_RREO_06", "Superávit Financeiro Utilizado", "SALDO_ANT")));

    const double mde =
        linha(base, "ANEXO_RREO_08", qPrintable(educacao.section('|', 0, 0)), qPrintable(educacao.section('|', 1)));
    QVERIFY2(mde >= 25 && mde < 35, qPrintable(QString::number(mde)));
    // Quadro 6 of the resolution, from the annex 8 the bimonthly module stores, applies in education
    // what annex 8 applies: the same tax revenue, the same expense for the limit (the stages counted
    // once, the fund's gain and the unpaid commitments without cash deducted), the same percentage.
    XmlDataPacketStore store(conexao);
    Quadro06_012_2016 quadro6(conexao, store, base.folder().path() + QLatin1Char('/'));
    quadro6.imprimir();
    const auto blocoD = [&](int r) { return Quadro06_012_2016::valor(quadro6.m_cdsBlocoD, r).toDouble(); };
    const double impostos = linha(base, "ANEXO_RREO_08", "3- TOTAL DA RECEITA DE IMPOSTOS", "ACUMULADA");
    const double aplicado = linha(base, "ANEXO_RREO_08", qPrintable(limite), "VALOR");
    QVERIFY2(impostos > 0 && igual(blocoD(23), impostos) && igual(blocoD(22), aplicado) &&
                 igual(std::round(blocoD(24) * 100) / 100, mde),
             qPrintable(QStringLiteral("%1 %2 / %3 %4 / %5 %6")
                            .arg(blocoD(23), 0, 'f', 2)
                            .arg(impostos, 0, 'f', 2)
                            .arg(blocoD(22), 0, 'f', 2)
                            .arg(aplicado, 0, 'f', 2)
                            .arg(blocoD(24), 0, 'f', 4)
                            .arg(mde, 0, 'f', 2)));
    const double ganho = linha(base, "ANEXO_RREO_08", qPrintable(fundeb), "ACUMULADA");
    QVERIFY(ganho > 0);
    QVERIFY2(igual(blocoD(14), ganho) && blocoD(12) >= ganho,
             qPrintable(QStringLiteral("%1 %2 %3").arg(blocoD(14)).arg(blocoD(12)).arg(ganho)));
    const double asps =
        linha(base, "ANEXO_RREO_12", qPrintable(saude.section('|', 0, 0)), qPrintable(saude.section('|', 1)));
    QVERIFY2(asps >= 15 && asps < 25, qPrintable(QString::number(asps)));
    QVERIFY(linha(base, "ANEXO_RGF_01", "RECEITA CORRENTE LÍQUIDA - RCL", "VALOR") > 0);
    const double dtp = linha(base, "ANEXO_RGF_01", "DESPESA TOTAL COM PESSOAL - DTP", "PERC1");
    QVERIFY2(dtp > 30 && dtp < linha(base, "ANEXO_RGF_01", "LIMITE PRUDENCIAL", "PERC1"),
             qPrintable(QString::number(dtp)));
    // The chamber, the demo's error path, spends on personnel beyond the legislative limit of the same
    // net current revenue.
    QVERIFY(igual(linha(base, "ANEXO_RGF_01", "RECEITA CORRENTE LÍQUIDA - RCL", "VALOR", "L"),
                  linha(base, "ANEXO_RGF_01", "RECEITA CORRENTE LÍQUIDA - RCL", "VALOR")));
    const double dtpCamara = linha(base, "ANEXO_RGF_01", "DESPESA TOTAL COM PESSOAL - DTP", "PERC1", "L");
    const double limiteCamara = linha(base, "ANEXO_RGF_01", "LIMITE MÁXIMO", "PERC1", "L");
    QVERIFY2(limiteCamara > 0 && dtpCamara > limiteCamara && dtpCamara < 2 * limiteCamara,
             qPrintable(QStringLiteral("%1 %2").arg(dtpCamara).arg(limiteCamara)));
}

QTEST_MAIN(TestDemoExercicios)
#include "tst_DemoExercicios.moc"
