#include "ExercicioRgf5.h"
#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/AnexosRgf.h"
#include "annexes/rgf/MontaAnexoRgf5.h"
#include "annexes/rgf/RgfAnexo5.h"
#include "platform/FbStatement.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"
#include "support/AnnexRequest.h"
#include "support/LineValues.h"
#include "support/RecordingDialogSeam.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"
#include "tests/annexes/referencias/ReferenciaRgf5.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <map>
#include <memory>
#include <tuple>

namespace {

const QStringList kColunas = RgfAnexo5::colunasValores();

// A stored row of annex 5: its key and its ten amounts, a .. i in the table's order.
struct Linha
{
    QString descricao;
    QString filtro;
    QVector<double> v;
};

// The stored rows of the layout and entity type in level order, keyed "n1.n2.n3".
QMap<QString, Linha> gravadas(TestDatabase& base, const QString& layout, const QString& tipo)
{
    TransactionGuard tr(base.db());
    FbStatement q(tr, "SELECT * FROM ANEXO_RGF_05 WHERE LAYOUT_STN = ? AND TIPO_ENTIDADE = ?");
    q.execute({layout, tipo});
    QMap<QString, Linha> r;
    while (q.fetch()) {
        Linha l;
        l.descricao = q.value("DESCRICAO").toString();
        l.filtro = q.value("FILTRO").toString();
        for (const QString& c : kColunas)
            l.v << q.value(c).toDouble();
        const QString chave = QStringLiteral("%1.%2.%3")
                                  .arg(q.value("NIVEL_1").toInt())
                                  .arg(q.value("NIVEL_2").toInt())
                                  .arg(q.value("NIVEL_3").toInt());
        r.insert(chave, l);
    }
    return r;
}

// The amounts a, b, c, d, e, f, g, h, cancelled, i.
QVector<double> valores(double a, double b, double c, double d, double e, double f, double g, double h, double i)
{
    return {a, b, c, d, e, f, g, h, 0, i};
}

// The lines of a run (not stored) in a run of annexes another run of the annex made before it, as the
// court-file generator hands its run to each annex: the second run answers from the readings the first
// one left, reading no movement again.
QMap<QString, QVector<double>> naExecucao(SqlConnection& conexao, const QString& layout, const QString& tipo)
{
    ExecucaoAnexos execucao;
    PedidoAnexo pedido = ledgerRequest(conexao, nullptr, nullptr, {}, layout, tipo);
    pedido.execucao = &execucao;
    RgfAnexo5 antes(pedido);
    if (!antes.executa(false, true).ok())
        return {};
    const int leituras = execucao.leituras();
    RgfAnexo5 dm(pedido);
    if (!dm.executa(false, true).ok() || execucao.leituras() != leituras)
        return {};
    return lineValues(dm.linhas(), kColunas);
}

int conta(TestDatabase& base, const QString& where = "1 = 1")
{
    return base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_05 WHERE " + where).toInt();
}

// The example and what a reading of the movements can get wrong: a source with commitments and no
// cash, negative cash, the chamber's and the consortium's movements, commitments carried from two
// exercises back and from the exercise itself, a carried commitment whose own source is not its
// sheet's, a liquidation and its annulment, liquidations, payments and a commitment dated after 31
// December, a sheet of an 'S' appropriation outside the 3211 accounts, a bank account without an
// entity, a cash movement without a detail, details outside the 111 accounts, ledger entries of an
// entity there is not, the chamber's insufficiency.
void casosDeBorda(TestDatabase& base, ExercicioRgf5& ex)
{
    const int ano = ex.ano();
    ex.exemplo();
    ex.caixa(1, {"2.112.0000"}, -35);
    ex.caixa(2, {"1.920.0000"}, 15);
    ex.empenhoDoExercicio(1, {"1.500.0000", "1001"}, 300, 120, 80);
    ex.empenhoDoExercicio(4, {"1.599.0000"}, 90, 90, 90);
    ex.restoAPagar(1, {"1.540.0000"}, 200, 100, 30, ano - 2);
    ex.restoAPagar(2, {"1.860.0000"}, 70, 70, 0);
    ex.restoAPagar(1, {"1.001.0000"}, 60, 0, 0, ano);
    ex.razao(99, "218810000", {"1.001.0000"}, 44);
    ex.razao(2, "853510000", {"1.920.0000"}, 11);
    ex.razao(1, "218810000", {"1.500.0000", "1002"}, -6);

    const auto dia = [](int a, int m, int d) { return QDate(a, m, d); };
    TableSeed seed(base);
    seed.expenseSheet(901, {{"EXTRA", "S"}, {"BALCO", "321120101"}, {"FONTE_STN", "1.001.0000"}});
    base.exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, FONTE_STN) VALUES (901, 901, ?, 100, '1.112.0000')",
              {dia(ano - 1, 11, 5)});
    base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (901, 1, ?, 50)", {dia(ano, 2, 1)});
    base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (901, 2, 1, ?, -20)",
              {dia(ano, 3, 1)});
    base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (901, 3, ?, 7)", {dia(ano + 1, 1, 20)});
    base.exec("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, DTLAN, VALOR) VALUES (901, 901, ?, 10)",
              {dia(ano, 4, 1)});
    base.exec("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, DTLAN, VALOR) VALUES (902, 901, ?, 5)",
              {dia(ano + 1, 1, 25)});

    seed.expenseSheet(902, {{"BALCO", "3390390000"}, {"FONTE_STN", "1.500.0000"}, {"COMPFR_STN", "1002"}});
    base.exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, FONTE_STN) VALUES (902, 902, ?, 40, '1.001.0000')",
              {dia(ano + 1, 1, 10)});
    base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (902, 1, ?, 15)", {dia(ano, 12, 31)});
    base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (902, 2, ?, 25)", {dia(ano + 1, 1, 15)});
    base.exec("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, DTLAN, VALOR) VALUES (903, 902, ?, 10)",
              {dia(ano + 1, 1, 16)});

    // A commitment of key 0, below every other, with its liquidation and payment.
    seed.expenseSheet(904, {{"BALCO", "3390390000"}, {"FONTE_STN", "1.599.0000"}});
    base.exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, FONTE_STN) VALUES (0, 904, ?, 12, '1.599.0000')",
              {dia(ano, 2, 1)});
    base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (0, 1, ?, 12)", {dia(ano, 3, 1)});
    base.exec("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, DTLAN, VALOR) VALUES (904, 0, ?, 9)",
              {dia(ano, 4, 1)});

    seed.expenseSheet(903, {{"EXTRA", "S"}, {"BALCO", "218810000"}, {"FONTE_STN", "1.001.0000"}});
    base.exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, FONTE_STN) VALUES (903, 903, ?, 33, '1.001.0000')",
              {dia(ano - 1, 6, 1)});

    base.exec("INSERT INTO DESCON (CONTA, NOME) VALUES (901, 'Sem entidade')");
    base.exec("INSERT INTO DESCON (CONTA, NOME, EMPRESA) VALUES (902, 'Aplicação', 1)");
    base.exec("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, CONTA, CONTAD, FONTE_STN, BALCO_JUV) VALUES "
              "(901, 901, 1, '1.001.0000', '111110100')");
    base.exec("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, CONTA, CONTAD, FONTE_STN, BALCO_JUV) VALUES "
              "(902, 902, 1, '1.001.0000', '114110100')");
    base.exec("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, CONTA, CONTAD, FONTE_STN) VALUES "
              "(903, 902, 2, '1.001.0000')");
    int ordem = 900;
    for (const auto& [conta, contad, valor] : {std::tuple<int, QVariant, QString>{901, 1, "12.34"},
                                               {901, QVariant(), "1000"},
                                               {902, 1, "500"},
                                               {902, 2, "300"}})
        base.exec("INSERT INTO ORDCAI (PK_ORDCAI, CONTA, CONTAD, DTLAN, DEBIT, CREDI) VALUES (?, ?, ?, ?, 0, ?)",
                  {++ordem, conta, contad, dia(ano, 7, 1), valor});
}

} // namespace

class TestRgfAnexo5 : public QObject
{
    Q_OBJECT

private slots:
    void nacional_data();
    void nacional();
    void fontesDe2022();
    void caixaNumaLinha_data();
    void caixaNumaLinha();
    void divisor();
    void estadual();
    void estadualIgualAReferencia_data();
    void estadualIgualAReferencia();
    void estadualSemRelacao_data();
    void estadualSemRelacao();
    void metodosNomeados();
    void recusas_data();
    void recusas();
    void semApagarAcrescenta();
    void naoSalva();
    void garanteAnexo();
    void demonstracao();
    void demonstracaoEstadual();
    void leituraIgualAsConsultas_data();
    void leituraIgualAsConsultas();
    void leituraIgualAsConsultasNaDemo_data();
    void leituraIgualAsConsultasNaDemo();
    void totalIgualAoCaixaDoRazao_data();
    void totalIgualAoCaixaDoRazao();

private:
    // The demo's exercise of the year, seeded at the first case that asks for it.
    TestDatabase& exercicio(int ano);

    // The edge cases of each year and the demo's exercises, each built once for the comparisons of
    // the reading with the statements.
    std::map<int, std::unique_ptr<TestDatabase>> m_casos;
    std::map<int, std::unique_ptr<TestDatabase>> m_exercicios;
};

TestDatabase& TestRgfAnexo5::exercicio(int ano)
{
    std::unique_ptr<TestDatabase>& base = m_exercicios[ano];
    if (!base) {
        base = std::make_unique<TestDatabase>();
        base->seedDemo(ano, {1, 0.2});
    }
    return *base;
}

void TestRgfAnexo5::nacional_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<int>("totalGeral");
    QTest::addColumn<QVector<double>>("linha2");
    QTest::addColumn<QVector<double>>("total");
    // Executive: every entity but the chamber, so the chamber's commitment left out and the
    // consortium's insufficiency in; g and i derived; the totals carry f with the other columns.
    QTest::newRow("executive 2020") << "E" << 2020 << 16 << 16 << valores(950, 100, 100, 250, 80, 100, 320, 200, 120)
                                    << valores(950, 100, 100, 250, 80, 100, 320, 200, 120);
    QTest::newRow("consolidated 2019") << "C" << 2019 << 16 << 16
                                       << valores(950, 100, 100, 250, 80, 100, 320, 1200, -880)
                                       << valores(950, 100, 100, 250, 80, 100, 320, 1200, -880);
    // The chamber: its own eleven lines, no insufficiency.
    QTest::newRow("chamber 2021") << "L" << 2021 << 11 << 11 << valores(0, 0, 0, 0, 0, 0, 0, 1000, -1000)
                                  << valores(0, 0, 0, 0, 0, 0, 0, 1000, -1000);
    QTest::newRow("consortium 2021") << "O" << 2021 << 16 << 16 << valores(0, 0, 0, 0, 0, 70, -70, 0, -70)
                                     << valores(0, 0, 0, 0, 0, 70, -70, 0, -70);
    QTest::newRow("consortium 2020: general") << "O" << 2020 << 16 << 16 << valores(0, 0, 0, 0, 0, 70, -70, 0, -70)
                                              << valores(0, 0, 0, 0, 0, 70, -70, 0, -70);
}

// The national fill: one statement per line, the sums of the catalogue.
void TestRgfAnexo5::nacional()
{
    QFETCH(QString, tipo);
    QFETCH(int, ano);
    QFETCH(int, linhas);
    QFETCH(int, totalGeral);
    QFETCH(QVector<double>, linha2);
    QFETCH(QVector<double>, total);
    TestDatabase base;
    ExercicioRgf5 ex(base, ano);
    ex.exemplo();
    RecordingDialogSeam seam;
    SqlConnection conexao(base.db());
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, {}, "S", tipo));
    QVERIFY2(dm.executa(false, false).ok(), qPrintable(seam.messageTexts().join('|')));
    QVERIFY(seam.messageTexts().isEmpty());
    QCOMPARE(conta(base), linhas);
    QCOMPARE(conta(base, "TIPO_RELATORIO = 'RESTOS' AND NIVEL_3 = 0"), linhas);
    const auto valor = [&](int codigo) {
        QVector<double> v;
        for (const QString& c : kColunas)
            v << base.scalar(QStringLiteral("SELECT %1 FROM ANEXO_RGF_05 WHERE CODIGO = ?").arg(c), {codigo})
                     .toDouble();
        return v;
    };
    QCOMPARE(valor(2), linha2);
    QCOMPARE(valor(1), linha2); // line 3 has nothing
    QCOMPARE(valor(totalGeral), total);
    QCOMPARE(valor(3), valores(0, 0, 0, 0, 0, 0, 0, 0, 0));
}

// 2022 splits the source 500 by its complement: education's minimum (1001) on line 5, health's
// (1002) on line 8, the rest (no complement or another) on line 2; 599, the other education
// resources, on line 7 alone. Each real of cash on one line, so the total is the cash. Layout N
// takes the same catalogue that year.
void TestRgfAnexo5::fontesDe2022()
{
    TestDatabase base;
    ExercicioRgf5 ex(base, 2022);
    ex.caixa(1, {"1.500.0000", "1001"}, 10);
    ex.caixa(1, {"1.500.0000", "1002"}, 20);
    ex.caixa(1, {"1.599.0000"}, 40);
    ex.caixa(1, {"1.500.0000"}, 80);
    ex.caixa(1, {"1.500.0000", "3110"}, 160);
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    for (const char* layout : {"S", "N"}) {
        RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, {}, layout, "E"));
        QVERIFY(dm.executa(false, false).ok());
        const auto disp = [&](int codigo) {
            return base
                .scalar("SELECT DISP_CAIXA FROM ANEXO_RGF_05 WHERE LAYOUT_STN = ? AND CODIGO = ?", {layout, codigo})
                .toDouble();
        };
        QCOMPARE(disp(2), 240.0);
        QCOMPARE(disp(5), 10.0);
        QCOMPARE(disp(7), 40.0);
        QCOMPARE(disp(8), 20.0);
        QCOMPARE(disp(16), 310.0);
    }
    QCOMPARE(conta(base, "LAYOUT_STN = 'N' AND CODIGO BETWEEN 1 AND 16"), 16);
}

void TestRgfAnexo5::caixaNumaLinha_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("empresa");
    for (int ano = 2019; ano <= 2022; ++ano) {
        QTest::addRow("%d executive", ano) << ano << "E" << 1;
        QTest::addRow("%d chamber", ano) << ano << "L" << 2;
        QTest::addRow("%d consortium", ano) << ano << "O" << 4;
    }
}

// Every catalogue and year: a bank account under each source some line lists (the source 500 also
// under the complements 1001 and 1002) holding 1.00, and the annex's total is the number of
// accounts: no source on two lines, whatever the year's lists.
void TestRgfAnexo5::caixaNumaLinha()
{
    QFETCH(int, ano);
    QFETCH(QString, tipo);
    QFETCH(int, empresa);
    TestDatabase base;
    ExercicioRgf5 ex(base, ano);
    const PlanoRgf5* plano = MontaAnexoRgf5::plano(VarianteAnexo::de(ano, "S", {}), tipo);
    QVERIFY(plano);
    QSet<QString> codigos;
    int total = 0;
    const QRegularExpression codigo(QStringLiteral("'_\\.(\\d{3})%'"));
    ContextoRgf5 contexto;
    for (const LinhaAnexo& l : MontaAnexoRgf5(contexto, plano).linhas()) {
        auto it = codigo.globalMatch(referencias::fontesRgf5(*plano, l.codigo));
        while (it.hasNext())
            codigos << it.next().captured(1);
        if (l.filtro == "SOMA")
            total = l.codigo;
    }
    QVERIFY(codigos.size() > 8);
    for (const QString& c : std::as_const(codigos)) {
        ex.caixa(empresa, {"1." + c + ".0000"}, 1);
        if (c == "500") {
            ex.caixa(empresa, {"1.500.0000", "1001"}, 1);
            ex.caixa(empresa, {"1.500.0000", "1002"}, 1);
        }
    }
    const double contas = base.scalar("SELECT COUNT(*) FROM DESCON_DETALHE").toDouble();
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, {}, "S", tipo));
    QVERIFY(dm.executa(false, false).ok());
    QCOMPARE(base.scalar("SELECT DISP_CAIXA FROM ANEXO_RGF_05 WHERE CODIGO = ?", {total}).toDouble(), contas);
}

// With divisor 1000 every amount read is in thousands, and g and i derive from them.
void TestRgfAnexo5::divisor()
{
    TestDatabase base;
    ExercicioRgf5 ex(base, 2020);
    ex.caixa(1, {"1.001.0000"}, 1234567.89);
    ex.empenhoDoExercicio(1, {"1.001.0000"}, 4321.0, 0, 0);
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, OpcoesAnexo{true, 1000, false, false}, "S", "E"));
    QVERIFY(dm.executa(false, false).ok());
    const QMap<QString, Linha> l = gravadas(base, "S", "E");
    QCOMPARE(l.value("1.1.0").v, valores(1234.57, 0, 0, 0, 0, 0, 1234.57, 4.32, 1230.25));
}

// The RO court's layout: one row per related source under its group's line, levels 10, 20, ...,
// the description built from the source; the group lines, group totals and grand total summed.
void TestRgfAnexo5::estadual()
{
    TestDatabase base;
    ExercicioRgf5 ex(base, 2020, "RO");
    ex.exemplo();
    // Group 01 holds both ordinary sources; group 03 (line 5) a source without movement; group 04
    // (line 6) a source of another code.
    ExercicioRgf5::relacao(
        base, {{"01", "01", "00", "0"}, {"01", "01", "00", "1"}, {"3", "02", "00", "0"}, {"04", "01", "05", "0"}});
    ex.caixa(1, {"1.112.0000", {}, "01", "05", 0}, 25);
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, {}, "N", "E"));
    QVERIFY2(dm.executa(false, false).ok(), qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(dm.relacao().size(), 4);
    const QMap<QString, Linha> l = gravadas(base, "N", "E");
    QCOMPARE(l.size(), 16 + 3);
    QCOMPARE(conta(base, "CODIGO = 0"), 16);
    QCOMPARE(conta(base, "CODIGO IS NULL AND FILTRO = 'SQL'"), 3);
    QCOMPARE(l.value("1.1.10").descricao, QStringLiteral("     (01.00.00) Recursos Ordinários"));
    QCOMPARE(l.value("1.1.10").v, valores(900, 100, 100, 250, 80, 100, 270, 200, 70));
    QCOMPARE(l.value("1.1.20").descricao, QStringLiteral("     (01.00.01) Ordinários - conta especial"));
    QCOMPARE(l.value("1.1.20").v, valores(50, 0, 0, 0, 0, 0, 50, 0, 50));
    QCOMPARE(l.value("2.2.10").descricao, QStringLiteral("     (01.05.00) Saúde"));
    QCOMPARE(l.value("2.2.10").v, valores(25, 0, 0, 0, 0, 0, 25, 0, 25));
    QCOMPARE(l.value("1.1.0").filtro, QStringLiteral("SOMA"));
    QCOMPARE(l.value("1.1.0").v, valores(950, 100, 100, 250, 80, 100, 320, 200, 120));
    QCOMPARE(l.value("1.0.0").filtro, QStringLiteral("SOMA2"));
    QCOMPARE(l.value("1.0.0").v, valores(950, 100, 100, 250, 80, 100, 320, 200, 120));
    QCOMPARE(l.value("2.1.0").v, valores(0, 0, 0, 0, 0, 0, 0, 0, 0));
    QCOMPARE(l.value("2.0.0").v, valores(25, 0, 0, 0, 0, 0, 25, 0, 25));
    QCOMPARE(l.value("3.0.0").filtro, QStringLiteral("SOMA3"));
    QCOMPARE(l.value("3.0.0").v, valores(975, 100, 100, 250, 80, 100, 345, 200, 145));
}

void TestRgfAnexo5::estadualIgualAReferencia_data()
{
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QString>("tipo");
    for (const char* tipo : {"E", "L", "C", "O"})
        QTest::addRow("edge cases %s", tipo) << false << QString::fromLatin1(tipo);
    QTest::newRow("demo E") << true << "E";
    QTest::newRow("demo C") << true << "C";
}

// In the RO court's layout each group's rule gives, source by source and in the same order, what the
// group's statement written by hand gives, and each source's row is described as that statement
// describes it: every source of the base related, round twelve groups, one of them twice in its group
// and the thirteenth group taking the sources of a pattern.
void TestRgfAnexo5::estadualIgualAReferencia()
{
    QFETCH(bool, demo);
    QFETCH(QString, tipo);
    TestDatabase base;
    if (demo) {
        base.seedDemo(2021, {1, 0.05});
    } else {
        ExercicioRgf5 ex(base, 2021, "RO");
        casosDeBorda(base, ex);
        // Sources of the court apart from the example's 01/00/0: of a bank account, of a carried
        // commitment, of the exercise's and of a ledger entry.
        ex.caixa(1, {"1.112.0000", {}, "01", "05", 0}, 25);
        ex.restoAPagar(1, {"1.540.0000", {}, "02", "10", 2}, 80, 30, 10);
        ex.empenhoDoExercicio(4, {"1.599.0000", {}, "03", "00", 0}, 60, 20, 5);
        ex.razao(1, "218810000", {"1.001.0000", {}, "04", "00", 0}, 9);
    }
    base.exec("UPDATE CADCLI SET EST = 'RO'");
    QList<QStringList> relacao;
    {
        TransactionGuard tr(base.db());
        FbStatement q(tr, "SELECT FONGRUPO, FONCODIGO, FONRO FROM DESCON_DETALHE UNION SELECT FONGRUPO, FONCODIGO, "
                          "FONRO FROM DESDIS UNION SELECT FRG, FRC, FONRO FROM DESPES UNION SELECT FONGRUPO, "
                          "FONCODIGO, FONRO FROM CONDIA_JUV");
        q.execute();
        while (q.fetch())
            if (!q.value(0).isNull() && !q.value(1).isNull() && !q.value(2).isNull())
                relacao << QStringList{QString::number(relacao.size() % 12 + 1), q.value(0).toString(),
                                       q.value(1).toString(), q.value(2).toString()};
    }
    QVERIFY(relacao.size() > 4);
    relacao << relacao.first() << QStringList{"13", "0", "%", ""};
    ExercicioRgf5::relacao(base, relacao);
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, {}, "N", tipo));
    QVERIFY2(dm.executa(false, true).ok(), qPrintable(seam.messageTexts().join('|')));

    ContextoRgf5 contexto;
    contexto.catalogo.ano = 2021;
    contexto.catalogo.layout = "N";
    contexto.catalogo.uf = "RO";
    contexto.tipoEntidade = tipo;
    contexto.relacao = dm.relacao();
    const MontaAnexoRgf5 catalogo(contexto, &MontaAnexoRgf5::planoEstadual());
    // A statement's rows: the source's three parts and the values in cents.
    const auto linhas = [&base](const BoundSql& c, const QStringList& fonte, QStringList* descricoes) {
        QStringList r;
        if (c.sql.isEmpty())
            return r;
        TransactionGuard tr(base.db());
        FbStatement q(tr, c.sql);
        q.execute(c.values);
        while (q.fetch()) {
            QStringList l;
            for (const QString& f : fonte)
                l << q.value(f).toString();
            for (const QString& v : RgfAnexo5::colunasValores())
                if (v != "RESTOS_DISP_LIQ_ANT" && v != "RESTOS_DISP_LIQ_APOS")
                    l << QString::number(Money::cents(q.value(v)));
            r << l.join('|');
            if (descricoes)
                *descricoes << QStringLiteral("     ") + q.value("DESCRICAO").toString();
        }
        return r;
    };
    ClientDataSet& l = dm.linhas();
    int fontes = 0;
    for (const MontaAnexoRgf5::GrupoEstadual& g : MontaAnexoRgf5::gruposEstaduais()) {
        QStringList descricoes;
        const QStringList aMao =
            linhas(referencias::rgf5Estadual(catalogo, g.codigo), {"FONGRUPO", "FONCODIGO", "FONRO"}, &descricoes);
        QCOMPARE(linhas(catalogo.consultaDaLinha(g.codigo), {"CHAVE1", "CHAVE2", "CHAVE3"}, nullptr), aMao);
        QMap<int, QString> doModulo;
        l.setFiltered(false);
        for (l.first(); !l.eof(); l.next())
            if (l.field("NIVEL_1").asInteger() == g.nivel1 && l.field("NIVEL_2").asInteger() == g.nivel2 &&
                l.field("NIVEL_3").asInteger() > 0)
                doModulo.insert(int(l.field("NIVEL_3").asInteger()), l.field("DESCRICAO").asString());
        QCOMPARE(doModulo.values(), descricoes);
        fontes += int(aMao.size());
    }
    QVERIFY(fontes > 0);
}

void TestRgfAnexo5::estadualSemRelacao_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<bool>("grava");
    QTest::newRow("RO without the relation stored") << "RO" << false;
    QTest::newRow("RO with an empty relation") << "RO" << true;
    QTest::newRow("another state: no relation is read") << "SP" << true;
}

// Without related sources nothing matches: the catalogue's lines only, all at 0.
void TestRgfAnexo5::estadualSemRelacao()
{
    QFETCH(QString, uf);
    QFETCH(bool, grava);
    TestDatabase base;
    ExercicioRgf5 ex(base, 2021, uf);
    ex.exemplo();
    if (grava)
        ExercicioRgf5::relacao(base, uf == "RO" ? QList<QStringList>{} : QList<QStringList>{{"01", "01", "00", "0"}});
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, {}, "N", "C"));
    QVERIFY(dm.executa(false, false).ok());
    QVERIFY(dm.relacao().isEmpty());
    QCOMPARE(conta(base), 16);
    QCOMPARE(base.scalar("SELECT SUM(ABS(DISP_CAIXA) + ABS(RESTOS_DISP_LIQ_APOS)) FROM ANEXO_RGF_05").toDouble(), 0.0);
}

// The named steps run the one catalogue: the sum list reads each sign after its code, the RO sums
// by levels; the statement of a plan is that plan's on the module's year.
void TestRgfAnexo5::metodosNomeados()
{
    TestDatabase base;
    ExercicioRgf5 ex(base, 2020, "RO");
    ex.caixa(1, {"1.111.0000"}, 5);  // line 5
    ex.caixa(1, {"1.112.0000"}, 60); // line 6
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, {}, "S", "E"));
    QVERIFY(dm.executa(false, true).ok());
    ClientDataSet& l = dm.linhas();
    const auto disp = [&l](int codigo) {
        l.setFiltered(false);
        return l.locate("CODIGO", codigo) ? l.field("DISP_CAIXA").asFloat() : -1;
    };
    QCOMPARE(disp(4), 65.0);
    dm.fazSomaRestos("4", "5-6+");
    QCOMPARE(disp(4), 55.0);
    dm.fazSomaRestos("4", "2+3");
    QCOMPARE(disp(4), 0.0);
    dm.fazSomaRestos("99", "5+");
    QCOMPARE(disp(99), -1.0);
    const auto plano = [](int ano, const char* tipo) {
        return *MontaAnexoRgf5::plano(VarianteAnexo::doAno(ano), QLatin1String(tipo));
    };
    dm.insereLinhasDoPlano(plano(2019, "L"));
    QCOMPARE(l.recordCount(), 16 + 11);

    // A national line's statement is its rule's, with the plan's sources and the module's year bound.
    const auto liga = [&dm](const PlanoRgf5& p, int linha, const QVariant& valor) {
        return dm.consultaDoPlano(p, linha).values.contains(valor);
    };
    QVERIFY(liga(plano(2019, "E"), 6, "_.112%"));
    QVERIFY(!liga(plano(2019, "E"), 6, "_.118%"));
    QVERIFY(liga(plano(2021, "E"), 6, "_.118%"));
    QVERIFY(liga(plano(2021, "E"), 6, QDate(2020, 12, 31)));
    QVERIFY(dm.consultaDoPlano(plano(2019, "L"), 5).sql.contains("CAST(0 AS NUMERIC(18,2)) AS RESTOS_INSU"));
    QVERIFY(liga(plano(2021, "O"), 5, "_.910%"));
    // No source related: the court's groups have no statement.
    QVERIFY(dm.consultaDoPlano(MontaAnexoRgf5::planoEstadual(), 5).sql.isEmpty());
}

void TestRgfAnexo5::recusas_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("relacao"); // RELACIONAR of a stored relation row ("" none)
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("2023") << 2023 << "S"
                          << "E"
                          << ""
                          << "O ANEXO V - RGF não está disponível para o exercício de 2023 no layout nacional (STN).";
    QTest::newRow("2018, layout N")
        << 2018 << "N"
        << "E"
        << ""
        << "O ANEXO V - RGF não está disponível para o exercício de 2018 no layout do Tribunal de Contas - RO.";
    QTest::newRow("no entity type") << 2020 << "S"
                                    << " "
                                    << ""
                                    << "Tipo de entidade não informado para o ANEXO V - RGF.";
    QTest::newRow("unreadable relation")
        << 2020 << "N"
        << "E"
        << "um"
        << "A relação de fontes RELACAO_XML_RGF05_SIGAP.XML não pôde ser lida: o grupo \"um\" da linha 1 não é um "
           "número.";
}

// A refusal is shown once, gives false and leaves the stored rows as they were.
void TestRgfAnexo5::recusas()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, tipo);
    QFETCH(QString, relacao);
    QFETCH(QString, mensagem);
    TestDatabase base;
    ExercicioRgf5 ex(base, ano, "RO");
    if (!relacao.isEmpty())
        ExercicioRgf5::relacao(base, {{relacao, "01", "00", "0"}});
    base.exec("INSERT INTO ANEXO_RGF_05 (CODIGO, LAYOUT_STN, TIPO_ENTIDADE, DISP_CAIXA) VALUES (2, ?, ?, 7)",
              {layout, tipo.trimmed()});
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, {}, layout, tipo));
    const ResultadoAnexo r = dm.executa(false, false);
    QCOMPARE(int(r.situacao()), int(ResultadoAnexo::Situacao::Recusado));
    QCOMPARE(seam.messageTexts(), QStringList{mensagem});
    QCOMPARE(conta(base), 1);
    QCOMPARE(base.scalar("SELECT DISP_CAIXA FROM ANEXO_RGF_05").toDouble(), 7.0);
}

// Without deleting, a second run adds its rows beside the first's.
void TestRgfAnexo5::semApagarAcrescenta()
{
    TestDatabase base;
    ExercicioRgf5 ex(base, 2020);
    ex.exemplo();
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, OpcoesAnexo{false, 1, false, false}, "S", "E"));
    QVERIFY(dm.executa(false, false).ok());
    QVERIFY(dm.executa(false, false).ok());
    QCOMPARE(conta(base), 32);
    RgfAnexo5 apaga(ledgerRequest(conexao, nullptr, nullptr, {}, "S", "E"));
    QVERIFY(apaga.executa(false, false).ok());
    QCOMPARE(conta(base), 16);
}

// Computing without storing keeps the lines in the module and writes nothing.
void TestRgfAnexo5::naoSalva()
{
    TestDatabase base;
    ExercicioRgf5 ex(base, 2020);
    ex.exemplo();
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, {}, "S", "C"));
    QCOMPARE(int(dm.executa(false, true).situacao()), int(ResultadoAnexo::Situacao::Calculado));
    QCOMPARE(conta(base), 0);
    QCOMPARE(dm.linhas().recordCount(), 16);
}

// The annex service computes the annex once per layout and entity type.
void TestRgfAnexo5::garanteAnexo()
{
    TestDatabase base;
    ExercicioRgf5 ex(base, 2020);
    ex.exemplo();
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    ServicoAnexos servico;
    registraAnexosRgf(servico);
    PedidoAnexo p;
    p.conexao = &conexao;
    p.tipoEntidade = "L";
    QCOMPARE(int(servico.garanteAnexo(Anexo::RgfAnexo5, p).situacao()), int(ResultadoAnexo::Situacao::Gravado));
    QCOMPARE(int(servico.garanteAnexo(Anexo::RgfAnexo5, p).situacao()), int(ResultadoAnexo::Situacao::JaGravado));
    QCOMPARE(conta(base, "TIPO_ENTIDADE = 'L' AND LAYOUT_STN = 'S'"), 11);
}

// The demo municipality's consolidated annex has cash and commitments.
void TestRgfAnexo5::demonstracao()
{
    TestDatabase base;
    base.seedDemo(2020, {});
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, {}, "S", "C"));
    QVERIFY2(dm.executa(false, false).ok(), qPrintable(seam.messageTexts().join('|')));
    const QMap<QString, Linha> l = gravadas(base, "S", "C");
    QCOMPARE(l.size(), 16);
    const QVector<double> total = l.value("3.0.0").v;
    QVERIFY(total.at(0) > 0);                      // cash
    QVERIFY(total.at(7) != 0 || total.at(2) != 0); // the exercise's commitments
    QVERIFY(total.at(3) != 0 || total.at(1) != 0); // carried over
}

// The demo in the RO court's layout, every source of its bank accounts related to the first line:
// the carried-over commitments are found by their own sources, not only the exercise's.
void TestRgfAnexo5::demonstracaoEstadual()
{
    TestDatabase base;
    base.seedDemo(2021, {3, 0.05});
    base.exec("UPDATE CADCLI SET EST = 'RO'");
    QList<QStringList> relacao;
    {
        TransactionGuard tr(base.db());
        FbStatement q(tr, "SELECT DISTINCT FONGRUPO, FONCODIGO, FONRO FROM DESCON_DETALHE");
        q.execute();
        while (q.fetch())
            relacao << QStringList{"01", q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    }
    QVERIFY(relacao.size() > 3);
    ExercicioRgf5::relacao(base, relacao);
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, {}, "N", "E"));
    QVERIFY2(dm.executa(false, false).ok(), qPrintable(seam.messageTexts().join('|')));
    const QVector<double> total = gravadas(base, "N", "E").value("3.0.0").v;
    QVERIFY(total.at(0) > 0);
    QVERIFY(total.at(3) != 0 || total.at(1) != 0);
}

void TestRgfAnexo5::leituraIgualAsConsultas_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("tipo");
    for (int ano : {2019, 2021, 2022})
        for (const char* tipo : {"E", "L", "C", "O"})
            QTest::addRow("%d %s", ano, tipo) << ano << QString::fromLatin1(tipo);
}

// The lines answered from one reading of the movements, by a run of the annex alone or by a later one
// in the same run of annexes, equal their statements' to the cent, over the edge cases, in every
// catalogue and entity scope; the statements' figures of the carried commitment with an annulment
// and movements after 31 December are checked by hand.
void TestRgfAnexo5::leituraIgualAsConsultas()
{
    QFETCH(int, ano);
    QFETCH(QString, tipo);
    std::unique_ptr<TestDatabase>& base = m_casos[ano];
    if (!base) {
        base = std::make_unique<TestDatabase>();
        ExercicioRgf5 ex(*base, ano);
        casosDeBorda(*base, ex);
    }
    SqlConnection conexao(base->db());
    RecordingDialogSeam seam;
    RgfAnexo5 lida(ledgerRequest(conexao, nullptr, nullptr, {}, "S", tipo));
    QVERIFY(lida.agrupaMovimentos());
    QVERIFY(lida.executa(false, true).ok());
    RgfAnexo5 porLinha(ledgerRequest(conexao, nullptr, nullptr, {}, "S", tipo));
    porLinha.usaMovimentosAgrupados(false);
    QVERIFY(porLinha.executa(false, true).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    const QMap<QString, QVector<double>> lidos = lineValues(lida.linhas(), kColunas);
    QCOMPARE(lidos, lineValues(porLinha.linhas(), kColunas));
    QCOMPARE(naExecucao(conexao, "S", tipo), lidos);
    QVERIFY(lidos.size() >= 11);
    if (ano != 2021)
        return;
    // Line 2 (source 001): the bank account without an entity is in no scope but the consolidated.
    if (tipo == "C")
        QCOMPARE(lidos.value("RESTOS2").at(0), 962.34);
    if (tipo == "E") {
        QCOMPARE(lidos.value("RESTOS2").at(0), 950.0);
        // Line 6 (source 112): the carried commitment of 100 liquidated 50, annulled 20 and liquidated
        // 7 after the year, paid 10 and 5 after it; the bank account of -35.
        QCOMPARE(lidos.value("RESTOS6"), valores(-35, 22, 0, 70, 0, 0, -127, 0, -127));
    }
}

void TestRgfAnexo5::leituraIgualAsConsultasNaDemo_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("2019 C") << 2019 << "S"
                            << "C";
    QTest::newRow("2020 E") << 2020 << "S"
                            << "E";
    QTest::newRow("2021 C") << 2021 << "S"
                            << "C";
    QTest::newRow("2021 L") << 2021 << "S"
                            << "L";
    QTest::newRow("2021 O") << 2021 << "S"
                            << "O";
    // The general catalogue of 2022, which the state courts' layout also takes that year.
    QTest::newRow("2022 RO C") << 2022 << "N"
                               << "C";
}

// On the demo's exercises the reading equals the statements to the cent, in every catalogue.
void TestRgfAnexo5::leituraIgualAsConsultasNaDemo()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, tipo);
    TestDatabase& base = exercicio(ano);
    if (layout == "N")
        base.exec("UPDATE CADCLI SET EST = 'RO'");
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    RgfAnexo5 lida(ledgerRequest(conexao, nullptr, nullptr, {}, layout, tipo));
    QVERIFY(lida.executa(false, true).ok());
    RgfAnexo5 porLinha(ledgerRequest(conexao, nullptr, nullptr, {}, layout, tipo));
    porLinha.usaMovimentosAgrupados(false);
    QVERIFY(porLinha.executa(false, true).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    const QMap<QString, QVector<double>> lidos = lineValues(lida.linhas(), kColunas);
    QCOMPARE(lidos, lineValues(porLinha.linhas(), kColunas));
    QCOMPARE(naExecucao(conexao, layout, tipo), lidos);
    if (tipo == "C") {
        QVERIFY(lidos.value("RESTOS16").at(0) > 0);
        QVERIFY(lidos.value("RESTOS16").at(1) != 0 || lidos.value("RESTOS16").at(3) != 0);
    }
}

void TestRgfAnexo5::totalIgualAoCaixaDoRazao_data()
{
    QTest::addColumn<int>("ano");
    for (int ano = 2019; ano <= 2022; ++ano)
        QTest::addRow("%d", ano) << ano;
}

// On the demo's exercises the consolidated total (III) of the cash is the ledger's cash (accounts
// 111) at the year's end, to the cent.
void TestRgfAnexo5::totalIgualAoCaixaDoRazao()
{
    QFETCH(int, ano);
    TestDatabase& base = exercicio(ano);
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    RgfAnexo5 dm(ledgerRequest(conexao, nullptr, nullptr, {}, "S", "C"));
    QVERIFY(dm.executa(false, true).ok());
    const double caixa =
        base.scalar("SELECT CAST(SUM(DEBIT - CREDI) AS DOUBLE PRECISION) FROM CONDIA_JUV WHERE BALCO LIKE '111%'")
            .toDouble();
    QVERIFY(caixa > 0);
    QCOMPARE(lineValues(dm.linhas(), kColunas).value("RESTOS16").at(0), caixa);
}

QTEST_MAIN(TestRgfAnexo5)
#include "tst_RgfAnexo5.moc"
