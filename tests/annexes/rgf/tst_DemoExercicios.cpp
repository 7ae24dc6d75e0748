#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/AnexosRgf.h"
#include "annexes/rgf/RgfAnexo1.h"
#include "annexes/rgf/RgfAnexo2.h"
#include "annexes/rgf/RgfAnexo5.h"
#include "annexes/rreo/AnexosRreo.h"
#include "annexes/rreo/RreoAnexo1.h"
#include "annexes/rreo/RreoAnexo12.h"
#include "annexes/rreo/RreoAnexo4.h"
#include "annexes/rreo/RreoAnexo6.h"
#include "annexes/rreo/RreoAnexo8.h"
#include "app/XmlDataPacketStore.h"
#include "export/xml/XmlContasAnuais.h"
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/FbStatement.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"
#include "schema/DemoRazao.h"
#include "statements/Quadro03.h"
#include "support/AnnexRequest.h"
#include "support/DocumentValues.h"
#include "support/LayoutViewer.h"
#include "support/ProgramNames.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"

#include <QDomDocument>
#include <QFile>
#include <QTest>

#include <cmath>
#include <map>

namespace {

// A statement the annual accounts read: the sum of its amounts of one record type, of the
// consolidated entity in the exercise ("1") or in the one before ("2").
double soma(TestDatabase& base, const QString& pacote, const QString& tipo, const char* exercicio = "1")
{
    ClientDataSet cds;
    DataPacket::read(cds, base.scalar("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = ?", {pacote}).toByteArray());
    double s = 0;
    for (cds.first(); !cds.eof(); cds.next()) {
        if (cds.field(QStringLiteral("ENTIDADE")).asString() != QLatin1String("0") ||
            cds.field(QStringLiteral("EXERCICIO")).asString() != QLatin1String(exercicio) ||
            cds.field(QStringLiteral("TIPO_REGISTRO")).asString() != tipo)
            continue;
        for (int i = 3; i < cds.fieldCount(); ++i)
            s += cds.fieldAt(i).asFloat();
    }
    return s;
}

// The fields of a statement the annual accounts read that hold a negative amount for the
// consolidated entity in the exercise ("1") or in the one before ("2").
QStringList negativos(TestDatabase& base, const QString& pacote, const char* exercicio)
{
    ClientDataSet cds;
    DataPacket::read(cds, base.scalar("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = ?", {pacote}).toByteArray());
    QStringList n;
    for (cds.first(); !cds.eof(); cds.next()) {
        if (cds.field(QStringLiteral("ENTIDADE")).asString() != QLatin1String("0") ||
            cds.field(QStringLiteral("EXERCICIO")).asString() != QLatin1String(exercicio))
            continue;
        for (int i = 3; i < cds.fieldCount(); ++i)
            if (cds.fieldAt(i).asFloat() < -0.005)
                n << QStringLiteral("%1 %2").arg(cds.fieldAt(i).fieldName()).arg(cds.fieldAt(i).asFloat(), 0, 'f', 2);
    }
    return n;
}

// One amount of a statement the annual accounts read: the field `nome` of the entity in the exercise
// ("1") or in the one before ("2").
double campo(TestDatabase& base, const QString& pacote, const QString& nome, int entidade, const char* exercicio)
{
    ClientDataSet cds;
    DataPacket::read(cds, base.scalar("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = ?", {pacote}).toByteArray());
    for (cds.first(); !cds.eof(); cds.next())
        if (cds.field(QStringLiteral("ENTIDADE")).asString() == QString::number(entidade) &&
            cds.field(QStringLiteral("EXERCICIO")).asString() == QLatin1String(exercicio))
            return cds.field(nome).asFloat();
    return qQNaN();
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

// The column of a line of the sixth bimester's annex 8, by the line's code.
double linhaAnexo8(TestDatabase& base, int codigo, const QString& coluna)
{
    const QVariant v = base.scalar(
        QStringLiteral("SELECT FIRST 1 %1 FROM ANEXO_RREO_08 WHERE BIMESTRE = '6' AND CODIGO = ?").arg(coluna),
        {codigo});
    if (v.isNull())
        qWarning("ANEXO_RREO_08 has no line %d", codigo);
    return v.toDouble();
}

// A column of the line of RGF annex 2 of the third four-month period stored in `db` whose
// description begins with `inicio`: its opening or its December.
double linhaDivida(FbDatabase& db, const char* inicio, const char* coluna)
{
    TransactionGuard tr(db);
    FbStatement st(tr, QStringLiteral("SELECT %1 FROM ANEXO_RGF_02 WHERE QUADRIMESTRE = '3' AND SEMESTRAL = 'N' AND "
                                      "LAYOUT_STN = 'S' AND TRIM(DESCRICAO) STARTING WITH ?")
                           .arg(QLatin1String(coluna)));
    st.execute({QString::fromUtf8(inicio)});
    return st.fetch() ? st.value(0).toDouble() : qQNaN();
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
    void encerramentoNaOrdemDasEntidades();
};

void TestDemoExercicios::exercicio_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("educacao"); // annex 8's line of the percentage applied, and its column
    QTest::addColumn<QString>("saude");    // annex 12's
    // Annex 12's lines of the base of taxes and transfers, of the spending on health of every source
    // and of the amount applied.
    QTest::addColumn<QString>("quadro7");
    // The net of other destinations of resources (their revenue less its deductions, less their
    // expense) the README names: the annual accounts' financial balance shows neither, so its
    // payments exceed its receipts by it.
    QTest::addColumn<QString>("outrasDestinacoes");
    QTest::addColumn<QString>("fonteRpps"); // the pension plan's source annex 4 reads, where it reads one
    // Annex 8's lines of FUNDEB's share paid to education professionals and of its receipts left
    // unapplied, each as "code|column", with the floor and the ceiling the year's law sets.
    QTest::addColumn<QString>("profissionais");
    QTest::addColumn<double>("minimoProfissionais");
    QTest::addColumn<QString>("naoAplicado");
    QTest::addColumn<double>("limiteNaoAplicado");
    // Annex 8's line of the fund's net result.
    QTest::addColumn<QString>("fundeb");
    const QString educacao2019 = QStringLiteral("37- PERCENTUAL DE APLICAÇÃO EM MDE|VALOR");
    const QString educacao2021 = QStringLiteral("33. APLICAÇÃO EM MDE SOBRE A RECEITA|PERC1");
    const QString saude2020 = QStringLiteral("PERCENTUAL DA RECEITA DE IMPOSTOS|DEMP_ACUMULADA");
    const QString profissionais2019 = QStringLiteral("65|VALOR");
    const QString naoAplicado2019 = QStringLiteral("67|VALOR");
    const QString profissionais2021 = QStringLiteral("51|PERC1");
    const QString naoAplicado2021 = QStringLiteral("54|PERC1");
    const QString fundeb2019 = QStringLiteral("12- RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB");
    const QString fundeb2021 = QStringLiteral("7 - RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB");
    QTest::newRow("2019") << 2019 << educacao2019 << QStringLiteral("PERCENTUAL DE APLICAÇÃO EM AÇÕES|PERC1")
                          << QStringLiteral("19 37 49") << QStringLiteral("1332615.00") << QString()
                          << profissionais2019 << 60.0 << naoAplicado2019 << 5.0 << fundeb2019;
    QTest::newRow("2020") << 2020 << educacao2019 << saude2020 << QStringLiteral("21 106 48")
                          << QStringLiteral("1364857.47") << QStringLiteral("1.410.0000") << profissionais2019 << 60.0
                          << naoAplicado2019 << 5.0 << fundeb2019;
    QTest::newRow("2021") << 2021 << educacao2021 << saude2020 << QStringLiteral("21 106 48")
                          << QStringLiteral("1273379.00") << QStringLiteral("1.410.0000") << profissionais2021 << 70.0
                          << naoAplicado2021 << 10.0 << fundeb2021;
    QTest::newRow("2022") << 2022 << educacao2021 << saude2020 << QStringLiteral("21 106 48")
                          << QStringLiteral("638680.93") << QStringLiteral("1.800.0000") << profissionais2021 << 70.0
                          << naoAplicado2021 << 10.0 << fundeb2021;
}

// Each exercise of the standard demo, as an accountant checks it: the balance sheet and the
// financial balance the annual accounts copy balance; annex 1 and annex 6 show the same revenue and
// the same surplus used; no source ends the year owing more than its cash; the town meets the
// minimums of education and health, pays FUNDEB's share to its education professionals and leaves
// no more of FUNDEB unapplied than the law lets it carry over, and keeps personnel below the
// prudential limit, with percentages a real town could have; every year the town hall's and the
// consolidated personnel expense count the pension fund's retirements and pensions and deduct those
// the fund pays from its own resources; the pension fund's cash and investments in RREO annex 4 are
// those of its balance sheet, the servants' contributions and the compensation it collects are what
// the net current revenue deducts, and its intra-budget revenue is the expense liquidated for it; the bank accounts'
// cash and investments (Quadro 03) are the ledger's, source by source, and RGF annex 5 shows the ledger's cash; the net
// consolidated debt of the previous December is this year's opening; the patrimonial variations make the change of the
// equity; each entity's movable goods depreciate, the actuarial valuation changes the pension fund's
// provisions and the town collects tax debt, fines and interest.
void TestDemoExercicios::exercicio()
{
    QFETCH(int, ano);
    QFETCH(QString, educacao);
    QFETCH(QString, saude);
    QFETCH(QString, quadro7);
    QFETCH(QString, outrasDestinacoes);
    QFETCH(QString, fonteRpps);
    QFETCH(QString, profissionais);
    QFETCH(double, minimoProfissionais);
    QFETCH(QString, naoAplicado);
    QFETCH(double, limiteNaoAplicado);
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
    // No liability ends either exercise with a debit balance, which the annual accounts could only
    // write as 0.00 and leave the balance sheet's two sides apart.
    for (const char* pacote : {"BP_ANEXO14_PC.XML", "BP_ANEXO14_PNC.XML"})
        for (const char* exercicio : {"1", "2"})
            QVERIFY2(negativos(base, QString::fromLatin1(pacote), exercicio).isEmpty(),
                     qPrintable(negativos(base, QString::fromLatin1(pacote), exercicio).join(QLatin1String(", "))));
    // The patrimonial variations (the provisions' and the depreciation's among them) make the
    // change of the equity.
    const double resultado = soma(base, "DVP_ANEXO15_AUMENT.XML", "10") - soma(base, "DVP_ANEXO15_DIMINUT.XML", "20");
    const double patrimonioAnterior = soma(base, "BP_ANEXO14_PATLIQ.XML", "50", "2");
    QVERIFY2(igual(resultado, patrimonio - patrimonioAnterior), qPrintable(QStringLiteral("%1 %2 %3")
                                                                               .arg(resultado, 0, 'f', 2)
                                                                               .arg(patrimonio, 0, 'f', 2)
                                                                               .arg(patrimonioAnterior, 0, 'f', 2)));
    // Each entity's movable goods depreciate.
    for (int entidade : {1, 2, 3}) {
        const auto depreciacao = [&](const char* exercicio) {
            return campo(base, "BP_ANEXO14_ANC.XML", "ANCImoDepreExaustAmortBensMove", entidade, exercicio);
        };
        QVERIFY2(depreciacao("1") < depreciacao("2") - 0.005,
                 qPrintable(QStringLiteral("%1: %2 %3").arg(entidade).arg(depreciacao("1")).arg(depreciacao("2"))));
    }
    // Receipts (the deductions taken from the revenue, the opening cash in) = payments (the closing
    // cash in).
    const double ingressos = soma(base, "BF_ANEXO13_INGR.XML", "10") - soma(base, "BF_ANEXO13_INGR.XML", "30");
    const double dispendios = soma(base, "BF_ANEXO13_DISP.XML", "20");
    QVERIFY2(igual(ingressos, dispendios), qPrintable(QStringLiteral("%1 %2").arg(ingressos).arg(dispendios)));

    // The annual accounts' document, as the XML screen writes it: its financial balance leaves out the
    // revenue and the expense of other destinations alike.
    {
        const ProgramNames programa;
        SqlConnection conexao(base.db());
        XmlDataPacketStore store(conexao);
        TestFolder saida, dados;
        XmlContasAnuais gerador(nullptr, conexao, &store, dados.path());
        gerador.setExercicio(QString::number(ano));
        gerador.setLocal(saida.path());
        QCOMPARE(gerador.geraContasAnuaisXml(), QString());
        QFile arquivo(gerador.arquivo());
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QDomDocument documento;
        QVERIFY(documento.setContent(&arquivo));
        const double saldo = receiptsLessPayments(
            documento.documentElement().firstChildElement(QStringLiteral("anexo13")), QStringLiteral("Atual"));
        QCOMPARE(QString::number(-saldo, 'f', 2), outrasDestinacoes);
    }

    ClientDataSet fontes;
    DataPacket::read(
        fontes,
        base.scalar("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = 'BPC_ANEXO14_FONTES.XML'").toByteArray());
    for (fontes.first(); !fontes.eof(); fontes.next())
        QVERIFY2(fontes.field(QStringLiteral("Valorexercicioatual")).asFloat() > -0.005,
                 qPrintable(fontes.field(QStringLiteral("ENTIDADE")).asString() + QLatin1Char(' ') +
                            fontes.field(QStringLiteral("FONTE")).asString()));

    SqlConnection conexao(base.db());
    const PedidoAnexo sextoBimestre = annexRequest(conexao, QDate(ano, 11, 1), QDate(ano, 12, 31), 6);
    QVERIFY(RreoAnexo1(sextoBimestre).executa(false, false).ok());
    QVERIFY(RreoAnexo6(sextoBimestre).executa(false, false).ok());
    QVERIFY(RreoAnexo8(sextoBimestre).executa(false, false).ok());
    QVERIFY(RreoAnexo12(sextoBimestre).executa(false, false).ok());
    SqlConnection anterior;
    anterior.setLocation(base.filePath(QStringLiteral("ausente.fdb")));
    ServicoAnexos servico;
    registraAnexosRreo(servico);
    registraAnexosRgf(servico);
    RgfAnexo1 pessoal(ledgerRequest(conexao, &anterior, &servico));
    QVERIFY(pessoal.executa(false, false).ok());
    RgfAnexo1 camara(ledgerRequest(conexao, &anterior, &servico, {}, "S", "L"));
    QVERIFY(camara.executa(false, false).ok());
    RgfAnexo1 consolidado(ledgerRequest(conexao, &anterior, &servico, {}, "S", "C"));
    QVERIFY(consolidado.executa(false, false).ok());
    // The previous exercise in a database of its own: annex 4 up to 2020 reads it, RGF annex 2 reads
    // its December's net current revenue, and its own RGF annex 2 (from 2019 on) has the December
    // this year opens on. The revenue of the December before that one is typed in, as a town without
    // that exercise's database does.
    FbDatabase& exercicioAnterior = base.addDatabase(QStringLiteral("ANTERIOR%1.FDB").arg(ano - 1));
    base.seedDemo(exercicioAnterior, ano - 1, {1, escala});
    SqlConnection conexaoAnterior(exercicioAnterior);
    RgfAnexo2 divida(ledgerRequest(conexao, &conexaoAnterior, &servico), {"3", "N"});
    QVERIFY(divida.executa(false, false).ok());
    if (ano > 2019) {
        {
            TransactionGuard tr(exercicioAnterior);
            FbStatement rcl(tr, QStringLiteral("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, "
                                               "TIPO_RELATORIO, TOTAL) VALUES (?, '12', ?, 'S', 'RECEITA', ?)"));
            rcl.execute({29, QString::number(ano - 2), 1.0e8});
            rcl.execute({30, QString::number(ano - 2), 0.0});
            tr.commit();
        }
        RgfAnexo2 dezembro(ledgerRequest(conexaoAnterior, nullptr, &servico), {"3", "N"});
        QVERIFY(dezembro.executa(false, false).ok());
    }
    PedidoAnexo anexo4 = sextoBimestre;
    anexo4.conexaoAnterior = ano < 2021 ? &conexaoAnterior : nullptr;
    QVERIFY(RreoAnexo4(anexo4).executa(false, false).ok());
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
        if (ano < 2021) {
            const double anterior = direito("ACUMULADA_ANT", "P", d.codigo);
            QVERIFY2(anterior > 0 && igual(anterior, razaoRpps(d.grupo, true)),
                     qPrintable(QStringLiteral("%1: %2 %3").arg(d.codigo).arg(anterior).arg(razaoRpps(d.grupo, true))));
        }
    }
    for (int codigo : {1, 2, 3})
        QCOMPARE(direito("ACUMULADA", "F", codigo), 0.0);

    // A pension revenue is one thing in every annex: the servants' contributions and the compensation
    // between schemes December's net current revenue deducts (annex 3) are what annex 4 shows the fund
    // collecting in the year, in both plans; and the fund's intra-budget revenue is the intra-budget
    // expense the entities liquidate in the year (annex 1).
    const auto deducaoDaRcl = [&](int codigo) {
        return base
            .scalar("SELECT TOTAL FROM ANEXO_RREO_03 WHERE CODIGO = ? AND MES = '12' AND ANO = ? AND LAYOUT_STN = 'S' "
                    "AND TIPO_RELATORIO = 'RECEITA'",
                    {codigo, QString::number(ano)})
            .toDouble();
    };
    const auto receitaDoRegime = [&](const char* inicio) {
        return base
            .scalar("SELECT SUM(ACUMULADA) FROM ANEXO_RREO_04 WHERE BIMESTRE = '6' AND ANO IS NULL AND "
                    "TIPO_RELATORIO = 'RECEITA' AND TRIM(DESCRICAO) STARTING WITH ?",
                    {QString::fromUtf8(inicio)})
            .toDouble();
    };
    const double servidores = deducaoDaRcl(26);
    const double compensacao = deducaoDaRcl(27);
    QVERIFY2(servidores > 0 && igual(servidores, receitaDoRegime("Receita de Contribuições dos Segurados")),
             qPrintable(QStringLiteral("%1 %2")
                            .arg(servidores, 0, 'f', 2)
                            .arg(receitaDoRegime("Receita de Contribuições dos Segurados"), 0, 'f', 2)));
    QVERIFY2(
        compensacao > 0 && igual(compensacao, receitaDoRegime("Compensação")),
        qPrintable(QStringLiteral("%1 %2").arg(compensacao, 0, 'f', 2).arg(receitaDoRegime("Compensação"), 0, 'f', 2)));
    const double receitaIntra = linha(base, "ANEXO_RREO_01", "RECEITAS (INTRA-ORÇAMENTÁRIAS)", "ACUMULADA");
    const double despesaIntra = linha(base, "ANEXO_RREO_01", "DESPESAS (INTRA-ORÇAMENTÁRIAS)", "DLIQ_ACUMULADA");
    QVERIFY2(receitaIntra > 0 && igual(receitaIntra, despesaIntra),
             qPrintable(QStringLiteral("%1 %2").arg(receitaIntra, 0, 'f', 2).arg(despesaIntra, 0, 'f', 2)));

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
    const double ganho = linha(base, "ANEXO_RREO_08", qPrintable(fundeb), "ACUMULADA");
    QVERIFY(ganho > 0);
    const double asps =
        linha(base, "ANEXO_RREO_12", qPrintable(saude.section('|', 0, 0)), qPrintable(saude.section('|', 1)));
    QVERIFY2(asps >= 15 && asps < 25, qPrintable(QString::number(asps)));
    // Annex 12's percentage is its amount applied over its base of taxes and transfers (Quadro 7, which
    // restates both, is held to them in tst_FontesDosDemonstrativos).
    {
        const auto anexo12 = [&](int codigo, const char* coluna) {
            return base
                .scalar(QStringLiteral("SELECT %1 FROM ANEXO_RREO_12 WHERE BIMESTRE = '6' AND LAYOUT_STN = 'S' "
                                       "AND CODIGO = ?")
                            .arg(QLatin1String(coluna)),
                        {codigo})
                .toDouble();
        };
        const QStringList linhas = quadro7.split(QLatin1Char(' '));
        const double receita = anexo12(linhas.at(0).toInt(), "ACUMULADA");
        const double aplicado = anexo12(linhas.at(2).toInt(), "DEMP_ACUMULADA");
        QVERIFY2(receita > 0 && qAbs(asps - 100 * aplicado / receita) < 0.005,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(asps).arg(aplicado).arg(receita)));
    }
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
    const double dtpConsolidada = linha(base, "ANEXO_RGF_01", "DESPESA TOTAL COM PESSOAL - DTP", "PERC1", "C");
    QVERIFY2(dtpConsolidada > dtp && dtpConsolidada < 60, qPrintable(QString::number(dtpConsolidada)));

    const double parcela = linhaAnexo8(base, profissionais.section('|', 0, 0).toInt(), profissionais.section('|', 1));
    QVERIFY2(parcela >= minimoProfissionais && parcela < 95, qPrintable(QString::number(parcela)));
    const double sobra = linhaAnexo8(base, naoAplicado.section('|', 0, 0).toInt(), naoAplicado.section('|', 1));
    QVERIFY2(sobra >= 0 && sobra <= limiteNaoAplicado, qPrintable(QString::number(sobra)));

    // The retirements and pensions the pension fund pays from its own resources count in the town
    // hall's and in the consolidated personnel expense, and are deducted from both.
    for (const char* poder : {"E", "C"}) {
        const double inativos = linha(base, "ANEXO_RGF_01", "Pessoal Inativo e Pensionistas", "TOTAL", poder);
        const double deduzidos =
            linha(base, "ANEXO_RGF_01", "Inativos e Pensionistas com Recursos Vinculados", "TOTAL", poder);
        QVERIFY2(deduzidos > 0 && deduzidos <= inativos,
                 qPrintable(QStringLiteral("%1: %2 %3").arg(QLatin1String(poder)).arg(deduzidos).arg(inativos)));
    }

    // The bank accounts' cash and investments at 31 December, source by source, against the ledger's.
    std::map<QString, std::pair<double, double>> razao;
    {
        TransactionGuard tr(base.db());
        FbStatement st(tr, QStringLiteral("SELECT FONTE_STN, SUM(IIF(BALCO STARTING WITH '111', DEBIT - CREDI, 0)), "
                                          "SUM(IIF(BALCO STARTING WITH '114', DEBIT - CREDI, 0)) FROM CONDIA_JUV "
                                          "WHERE BALCO STARTING WITH '111' OR BALCO STARTING WITH '114' GROUP BY 1"));
        st.execute();
        while (st.fetch())
            razao[st.value(0).toString()] = {st.value(1).toDouble(), st.value(2).toDouble()};
    }
    std::map<QString, QString> fonteStn;
    {
        TransactionGuard tr(base.db());
        FbStatement st(tr, QStringLiteral("SELECT DISTINCT FONINDUSO || '.' || FONGRUPO || '.' || FONCODIGO, "
                                          "FONTE_STN FROM DESCON_DETALHE"));
        st.execute();
        while (st.fetch())
            fonteStn[st.value(0).toString()] = st.value(1).toString();
    }
    std::map<QString, std::pair<double, double>> bancos;
    {
        LayoutViewer viewer;
        Quadro03 quadro;
        quadro.m_conexao = &conexao;
        quadro.m_exercicio = QString::number(ano);
        quadro.imprimir();
        ClientDataSet& q = quadro.m_cdsRel;
        for (q.first(); !q.eof(); q.next()) {
            auto& b = bancos[fonteStn[q.field(QStringLiteral("FONTE")).asString()]];
            b.first += q.field(QStringLiteral("DISPONIVEL")).asFloat();
            b.second += q.field(QStringLiteral("APLICACAO")).asFloat();
        }
    }
    QVERIFY(bancos.size() > 5);
    for (const auto& [fonte, saldos] : bancos)
        razao.insert({fonte, {0.0, 0.0}});
    for (const auto& [fonte, saldos] : razao) {
        const std::pair<double, double> q = bancos.count(fonte) ? bancos.at(fonte) : std::pair{0.0, 0.0};
        QVERIFY2(igual(q.first, saldos.first) && igual(q.second, saldos.second),
                 qPrintable(QStringLiteral("%1: %2 %3 / %4 %5")
                                .arg(fonte)
                                .arg(q.first, 0, 'f', 2)
                                .arg(saldos.first, 0, 'f', 2)
                                .arg(q.second, 0, 'f', 2)
                                .arg(saldos.second, 0, 'f', 2)));
    }

    // RGF annex 5 puts the ledger's cash on its lines once.
    RgfAnexo5 disponibilidade(ledgerRequest(conexao, nullptr, nullptr, {}, "S", "C"));
    QVERIFY(disponibilidade.executa(false, false).ok());
    double caixa = 0;
    for (const auto& [fonte, saldos] : razao)
        caixa += saldos.first;
    const double total =
        base.scalar("SELECT DISP_CAIXA FROM ANEXO_RGF_05 WHERE TIPO_ENTIDADE = 'C' AND LAYOUT_STN = 'S' AND "
                    "DESCRICAO STARTING WITH 'TOTAL (III)'")
            .toDouble();
    QVERIFY2(caixa > 0 && igual(total, caixa), qPrintable(QStringLiteral("%1 %2").arg(total).arg(caixa)));

    if (ano > 2019) {
        const double dezembro = linhaDivida(exercicioAnterior, "DÍVIDA CONSOLIDADA LÍQUIDA", "QUAD_3");
        const double abertura = linhaDivida(base.db(), "DÍVIDA CONSOLIDADA LÍQUIDA", "SALDO_ANTERIOR");
        QVERIFY2(igual(dezembro, abertura), qPrintable(QStringLiteral("%1 %2").arg(dezembro).arg(abertura)));
    }

    // The town collects tax debt, fines and interest: every line of annex 12 that carries them has an
    // amount (the IPTU's and the ISS's up to 2020, which hold all three, and the three lines of their own
    // from 2021; the town levies no fines on the ITBI).
    {
        TransactionGuard tr(base.db());
        FbStatement st(tr, QStringLiteral("SELECT DESCRICAO, ACUMULADA FROM ANEXO_RREO_12 WHERE BIMESTRE = '6' AND "
                                          "(DESCRICAO CONTAINING 'Multas' OR DESCRICAO CONTAINING 'Dívida Ativa' OR "
                                          "DESCRICAO CONTAINING 'Divida Ativa') AND DESCRICAO NOT CONTAINING 'ITBI'"));
        st.execute();
        int linhas = 0;
        while (st.fetch()) {
            ++linhas;
            QVERIFY2(st.value(1).toDouble() > 0, qPrintable(st.value(0).toString().trimmed()));
        }
        QVERIFY(linhas >= 2);
    }
    // The pension fund's actuarial valuation changes its provisions.
    const double atuarial = linhaDivida(base.db(), "PASSIVO ATUARIAL", "SALDO_ANTERIOR");
    QVERIFY2(atuarial > 0 && !igual(atuarial, linhaDivida(base.db(), "PASSIVO ATUARIAL", "QUAD_3")),
             qPrintable(QString::number(atuarial)));
}

// The ledger table numbers its rows as they come, so the closing entries go out in one order in every
// run: by entity, whatever order the entities first booked in.
void TestDemoExercicios::encerramentoNaOrdemDasEntidades()
{
    DemoRazao razao;
    for (int ug = 40; ug >= 1; --ug) {
        razao.lanca(ug, "111110100", "411100000", 3, DemoRazao::kMovimento, 1000 * ug);
        razao.lanca(ug, "311110000", "111110100", 4, DemoRazao::kMovimento, 300 * ug);
    }
    razao.encerra();
    QList<int> ordem;
    for (const DemoRazao::Lancamento& l : razao.lancamentos())
        if (l.chave.ie == DemoRazao::kEncerramento && (ordem.isEmpty() || ordem.last() != l.chave.ug))
            ordem << l.chave.ug;
    QList<int> esperada;
    for (int ug = 1; ug <= 40; ++ug)
        esperada << ug;
    QCOMPARE(ordem, esperada);
}

QTEST_MAIN(TestDemoExercicios)
#include "tst_DemoExercicios.moc"
