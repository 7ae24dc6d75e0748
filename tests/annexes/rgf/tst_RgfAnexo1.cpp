/*
 * Runs annex 1 against a test database and checks the rows it stores in ANEXO_RGF_01, the messages
 * it shows and the result it returns. A typical test fills an exercise through ExercicioRgf,
 * stores a net current revenue with rcl, creates the RecordingDialogSeam and the AmbienteRgf1,
 * calls executa on a module for a month and scope, and reads the rows back with linhaGravada or
 * contaLinhas. Months of the previous exercise come from a second database, BRUX2019.FDB, or from
 * rows stored for that year's December. The last test compares two ways of computing the same
 * lines with each other.
 */
#include "AmbienteRgf1.h"
#include "ExercicioRgf.h"
#include "MovimentosRgf1.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/AnexosRgf.h"
#include "annexes/rgf/RgfAnexo1.h"
#include "annexes/rreo/AnexosRreo.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QTest>
#include <algorithm>
#include <memory>

namespace {

// A stored line of annex 1.
struct Linha
{
    bool existe = false;
    QVector<double> meses; // MES1 .. MES12
    double total = 0;
    double rnproc = 0;
    double valor = 0;
    // Kept as a QVariant because a null percentage and a percentage of 0 are different results;
    // linhasDeLimite prints the first as "-" and the second as 0.
    QVariant perc1;
};

// Reads in a transaction of its own, opened after the run, so it sees what the run committed.
// ENTIDADE is not part of the condition and only the first match is read, so with several units
// stored under UG it cannot tell them apart; escopos uses its own query for that. A missing row
// leaves meses empty.
Linha linhaGravada(FbDatabase& db, int codigo, const QString& mes, const QString& tipo = "E", int ano = 2020)
{
    TransactionGuard tr(db);
    FbStatement q(tr, "SELECT * FROM ANEXO_RGF_01 WHERE CODIGO = ? AND MES = ? AND ANO = ? AND TIPO_ENTIDADE = ?");
    q.execute({codigo, mes, QString::number(ano), tipo});
    Linha l;
    if (q.fetch()) {
        l.existe = true;
        for (int n = 1; n <= 12; ++n)
            l.meses << q.value(QStringLiteral("MES%1").arg(n)).toDouble();
        l.total = q.value("TOTAL").toDouble();
        l.rnproc = q.value("RNPROC").toDouble();
        l.valor = q.value("VALOR").toDouble();
        l.perc1 = q.value("PERC1");
    }
    return l;
}

// The condition is pasted into the statement as text and its values go in p; "1 = 1" counts the
// whole table.
int contaLinhas(TestDatabase& base, const QString& where, const QVariantList& p = {})
{
    return base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_01 WHERE " + where, p).toInt();
}

// A braced list cannot follow the << of a data row, and the column was declared as
// QVector<double>, so this gives the list exactly that type.
QVector<double> meses(std::initializer_list<double> v)
{
    return QVector<double>(v);
}

} // namespace

// Each test builds its own TestDatabase, so no test depends on rows left by another or on the
// order of the slots.
class TestRgfAnexo1 : public QObject
{
    Q_OBJECT

private slots:
    void janela_data();
    void janela();
    void restosNaoProcessados();
    void camaraImportada();
    void camara_data();
    void camara();
    void escopos_data();
    void escopos();
    void divisor();
    void despesasDePeriodosAnteriores();
    void linhasDeLimite_data();
    void linhasDeLimite();
    void transferenciasDoExercicioAnterior();
    void executadaForaDoOrcamento();
    void recusas_data();
    void recusas();
    void falhaAoGravarMantemOResultadoAnterior();
    void garanteAnexo();
    void demonstracao();
    void movimentosAgrupadosIguaisPorLinha_data();
    void movimentosAgrupadosIguaisPorLinha();
};

void TestRgfAnexo1::janela_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("anterior"); // where the previous exercise's months come from
    QTest::addColumn<QVector<double>>("linha3");
    QTest::addColumn<QVector<double>>("rotulos");
    QTest::newRow("December") << "12"
                              << "nenhum" << meses({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200})
                              << meses({12020, 22020, 32020, 42020, 52020, 62020, 72020, 82020, 92020, 102020, 112020,
                                        122020});
    // April's window runs from May 2019 to April 2020. The 2019 database holds the month number as
    // amount, so the first eight values are 5 to 12, followed by 100 to 400 from January to April
    // 2020.
    QTest::newRow("April, previous database")
        << "04"
        << "base" << meses({5, 6, 7, 8, 9, 10, 11, 12, 100, 200, 300, 400})
        << meses({52019, 62019, 72019, 82019, 92019, 102019, 112019, 122019, 12020, 22020, 32020, 42020});
    QTest::newRow("April, stored rows") << "04"
                                        << "digitados"
                                        << meses({1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 100, 200, 300, 400})
                                        << QVector<double>();
    // An empty linha3 marks the run as refused; the test then checks the message and the untouched
    // rows instead of amounts.
    QTest::newRow("April, neither") << "04"
                                    << "nenhum" << QVector<double>() << QVector<double>();
}

// The twelve months ending in the reference month: MES12 the reference month, the months before
// January from the previous exercise's database, else from its stored December row; without either
// the run is refused and the stored rows stay as they were.
void TestRgfAnexo1::janela()
{
    QFETCH(QString, mes);
    QFETCH(QString, anterior);
    QFETCH(QVector<double>, linha3);
    QFETCH(QVector<double>, rotulos);

    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020);
    const int salarios = ex.ficha("3.1.90.11.00");
    // A different amount for each month makes a value in the wrong column visible.
    for (int m = 1; m <= 12; ++m)
        ex.liquida(salarios, m, 100 * m);
    ex.rcl(mes, 100000);
    if (anterior == "base") {
        ExercicioRgf ex2019(base.addDatabase("BRUX2019.FDB"), 2019);
        const int salarios2019 = ex2019.ficha("3.1.90.11.00");
        for (int m = 1; m <= 12; ++m)
            ex2019.liquida(salarios2019, m, m);
    } else if (anterior == "digitados") {
        // A December row covers January to December, so MESn is month n, here 1000 + n. April's
        // window takes MES5 to MES12, 1005 to 1012, and places them in its own MES1 to MES8.
        ex.exec("INSERT INTO ANEXO_RGF_01 (CODIGO, MES, ANO, TIPO_ENTIDADE, LAYOUT_STN, MES1, MES2, MES3, MES4, MES5, "
                "MES6, MES7, MES8, MES9, MES10, MES11, MES12) VALUES (3, '12', '2019', 'E', 'S', 1001, 1002, 1003, "
                "1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012)");
        // Another scope's row and another month's row of 2019 are not the scope's December.
        ex.exec("INSERT INTO ANEXO_RGF_01 (CODIGO, MES, ANO, TIPO_ENTIDADE, LAYOUT_STN, MES12) VALUES (3, '12', "
                "'2019', 'L', 'S', 666)");
        ex.exec("INSERT INTO ANEXO_RGF_01 (CODIGO, MES, ANO, TIPO_ENTIDADE, LAYOUT_STN, MES12) VALUES (3, '08', "
                "'2019', 'E', 'S', 777)");
    }
    // The period's earlier result.
    ex.exec("INSERT INTO ANEXO_RGF_01 (CODIGO, MES, ANO, TIPO_ENTIDADE, LAYOUT_STN, MES1) VALUES (3, ?, '2020', 'E', "
            "'S', 42)",
            {mes});

    // Created before the run, so that the messages shown during it are recorded.
    RecordingDialogSeam seam;
    AmbienteRgf1 amb(base);
    const bool ok = amb.modulo(mes)->executa(false, false).ok();
    if (linha3.isEmpty()) {
        QVERIFY(!ok);
        QCOMPARE(seam.messageTexts(),
                 QStringList{"A base de 2019, bem como os valores digitados não foram encontrados. Por favor, digite "
                             "os valores do ano anterior na aba Digitação -> Digitação para Preenchimento de Dados do "
                             "Exercício Anterior."});
        // The row seeded with 42 must be the only one of 2020: a refused run neither removes the
        // earlier result nor adds lines.
        QCOMPARE(contaLinhas(base, "ANO = '2020'"), 1);
        QCOMPARE(linhaGravada(base.db(), 3, mes).meses.first(), 42.0);
        return;
    }
    QVERIFY2(ok, qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(seam.messageTexts(), QStringList());
    const Linha l3 = linhaGravada(base.db(), 3, mes);
    QCOMPARE(l3.meses, linha3);
    double total = 0;
    for (double v : linha3)
        total += v;
    // TOTAL is the sum of the twelve stored months: for April with the 2019 database, 5 to 12 add
    // up to 68 and the four months of 2020 to 1000, so 1068.
    QCOMPARE(l3.total, total);
    // The sums carry the line up to the net expense.
    QCOMPARE(linhaGravada(base.db(), 2, mes).meses, linha3);
    QCOMPARE(linhaGravada(base.db(), 16, mes).total, total);
    if (!rotulos.isEmpty())
        QCOMPARE(linhaGravada(base.db(), 0, mes).meses, rotulos);
    // The new result takes the place of the old one: 25 rows with the label line included, and the
    // seeded 42 gone.
    QCOMPARE(contaLinhas(base, "ANO = '2020' AND MES = ?", {mes}), 25);
    QCOMPARE(contaLinhas(base, "ANO = '2020' AND MES1 = 42"), 0);
}

// The unprocessed unpaid commitments of the "RE" row: December takes the exercise's commitments of
// budget records less their liquidations in the exercise; a line without any keeps 0.
void TestRgfAnexo1::restosNaoProcessados()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020);
    const int salarios = ex.ficha("3.1.90.11.00");
    ex.liquida(salarios, 3, 600);
    ex.empenha(salarios, QDate(2020, 11, 5), 400);
    ex.rcl("12", 100000);
    RecordingDialogSeam seam;
    AmbienteRgf1 amb(base);
    QVERIFY(amb.modulo("12")->executa(false, false).ok());
    // liquida gives a commitment that is also liquidated and empenha one that is not: 600 + 400
    // committed, less 600 liquidated, leaves 400. The 600 stays in the months and in TOTAL.
    QCOMPARE(linhaGravada(base.db(), 3, "12").rnproc, 400.0);
    QCOMPARE(linhaGravada(base.db(), 3, "12").total, 600.0);
    QCOMPARE(linhaGravada(base.db(), 4, "12").rnproc, 0.0);
    QCOMPARE(linhaGravada(base.db(), 16, "12").rnproc, 400.0);
    // The total personnel expense counts both.
    QCOMPARE(linhaGravada(base.db(), 21, "12").valor, 1000.0);
}

// With the chamber's figures imported, the consolidated window adds the chamber's stored months of
// the previous exercise to those read from that exercise's database.
void TestRgfAnexo1::camaraImportada()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020);
    ex.liquida(ex.ficha("3.1.90.11.00"), 2, 100);
    ex.rcl("04", 100000);
    // This setting marks the chamber's figures as imported. It applies to the database as a whole,
    // yet the preparation below reports it only for scope C.
    ex.exec("UPDATE PARAMSTN SET IMPORTADO = 'S'");
    ex.exec("INSERT INTO ANEXO_RGF_01 (CODIGO, MES, ANO, TIPO_ENTIDADE, LAYOUT_STN, MES5, MES12) VALUES (3, '12', "
            "'2019', 'L', 'S', 50, 7)");
    ExercicioRgf ex2019(base.addDatabase("BRUX2019.FDB"), 2019);
    ex2019.liquida(ex2019.ficha("3.1.90.11.00"), 5, 1000);
    RecordingDialogSeam seam;
    AmbienteRgf1 amb(base);
    for (const QString tipo : {"C", "E"}) {
        auto dm = amb.modulo("04", tipo);
        QVERIFY2(dm->executa(false, false).ok(), qPrintable(seam.messageTexts().join('|')));
        QCOMPARE(dm->preparacao().importado, tipo == "C");
        const Linha l3 = linhaGravada(base.db(), 3, "04", tipo);
        // The window starts in May 2019, so the chamber's MES5 lands in position 1, 1000 + 50, and
        // its MES12 in position 8. February 2020 is position 10. Scope E ignores the chamber's row
        // and keeps the plain 1000.
        QCOMPARE(l3.meses, tipo == "C" ? meses({1050, 0, 0, 0, 0, 0, 0, 7, 0, 100, 0, 0})
                                       : meses({1000, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0}));
    }
}

void TestRgfAnexo1::camara_data()
{
    QTest::addColumn<bool>("digitada");
    QTest::newRow("with its typed net current revenue") << true;
    QTest::newRow("without it") << false;
}

// A chamber's database: its net current revenue and transfers are typed in annex 3 and annex 3 is
// never computed; every scope takes the legislative limits.
void TestRgfAnexo1::camara()
{
    QFETCH(bool, digitada);
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020, "SP", 2);
    ex.liquida(ex.ficha("3.1.90.11.00", 2), 5, 1000);
    if (digitada) {
        ex.exec("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, MES12, TOTAL) VALUES (1, "
                "'12', '2020', 'S', 'RCL', 50000, 1)");
        ex.exec("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, MES1, MES7) VALUES (30, "
                "'12', '2020', 'S', 'TRANSF', 100, 200)");
        ex.exec("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, MES12) VALUES (32, '12', "
                "'2020', 'S', 'TRANSF_BANCADA', 300)");
    }
    RecordingDialogSeam seam;
    AmbienteRgf1 amb(base);
    int vezesAnexo3 = 0;
    // Stands in for annex 3, counting its calls and failing if it is ever asked for, so a run that
    // tried to compute it would be noticed.
    amb.servico.registra(Anexo::RreoAnexo3, [&vezesAnexo3](const PedidoAnexo&) {
        ++vezesAnexo3;
        return ResultadoAnexo::falhou("não deveria ser calculado");
    });
    const bool ok = amb.modulo("12", "C")->executa(false, false).ok();
    QCOMPARE(vezesAnexo3, 0);
    if (!digitada) {
        QVERIFY(!ok);
        QCOMPARE(seam.messageTexts(),
                 QStringList{"Não Foram encontrados os valores digitados da RCL para a Camara.\r Por favor, digite os "
                             "valores na aba Digitação -> Digitação para Preenchimento de Dados do Exercício "
                             "Anterior."});
        // Without the typed revenue the run stops before any line is stored.
        QCOMPARE(contaLinhas(base, "1 = 1"), 0);
        return;
    }
    QVERIFY2(ok, qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(linhaGravada(base.db(), 3, "12", "C").total, 1000.0);
    QCOMPARE(linhaGravada(base.db(), 17, "12", "C").valor, 50000.0);
    QCOMPARE(linhaGravada(base.db(), 18, "12", "C").valor, 300.0);
    QCOMPARE(linhaGravada(base.db(), 19, "12", "C").valor, 300.0);
    // The adjusted revenue is 50000 less the two transfers of 300, so 49400.
    QCOMPARE(linhaGravada(base.db(), 20, "12", "C").valor, 49400.0);
    QCOMPARE(linhaGravada(base.db(), 22, "12", "C").perc1.toDouble(), 6.0);
    QCOMPARE(linhaGravada(base.db(), 24, "12", "C").perc1.toDouble(), 5.4);
}

void TestRgfAnexo1::escopos_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<double>("despesa");
    QTest::addColumn<double>("limite");
    QTest::addColumn<double>("prudencial");
    QTest::addColumn<double>("alerta");
    // The expense follows from the units filled below: unit 1 has 100, the chamber as unit 2 has
    // 20 and the pension scheme as unit 3 has 7. The executive takes 1 and 3, so 107, and the
    // consolidated scope all three, 127. The second and third limits are 95 and 90 percent of the
    // first: 54, 51.3 and 48.6.
    QTest::newRow("executive") << "E"
                               << "" << 107.0 << 54.0 << 51.3 << 48.6;
    QTest::newRow("legislative") << "L"
                                 << "" << 20.0 << 6.0 << 5.7 << 5.4;
    QTest::newRow("consolidated") << "C"
                                  << "" << 127.0 << 60.0 << 57.0 << 54.0;
    QTest::newRow("the pension scheme") << "UG"
                                        << "3" << 7.0 << 54.0 << 51.3 << 48.6;
    // A single unit takes the limits of the branch it belongs to: unit 2 gets the legislative 6
    // even when asked for as UG.
    QTest::newRow("the chamber as a unit") << "UG"
                                           << "2" << 20.0 << 6.0 << 5.7 << 5.4;
}

// Each scope counts its entities' expense and takes its limits; one unit's rows are its own.
void TestRgfAnexo1::escopos()
{
    QFETCH(QString, tipo);
    QFETCH(QString, entidade);
    QFETCH(double, despesa);
    QFETCH(double, limite);
    QFETCH(double, prudencial);
    QFETCH(double, alerta);
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020);
    ex.liquida(ex.ficha("3.1.90.11.00", 1), 2, 100);
    ex.liquida(ex.ficha("3.1.90.11.00", 2), 2, 20);
    ex.liquida(ex.ficha("3.1.90.11.00", 3), 2, 7);
    ex.rcl("12", 10000);
    // Another unit's stored result stays.
    ex.exec("INSERT INTO ANEXO_RGF_01 (CODIGO, MES, ANO, TIPO_ENTIDADE, ENTIDADE, LAYOUT_STN, MES1) VALUES (3, '12', "
            "'2020', 'UG', '9', 'S', 42)");
    RecordingDialogSeam seam;
    AmbienteRgf1 amb(base);
    auto dm = amb.modulo("12", tipo, entidade);
    QVERIFY2(dm->executa(false, false).ok(), qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(dm->preparacao().lmtMax, limite);
    TransactionGuard tr(base.db());
    // Filters by unit as well, because the row of unit 9 shares scope UG. COALESCE lets a null
    // ENTIDADE be compared with the bound text, since an equality with null is not true in SQL.
    FbStatement q(tr, "SELECT CODIGO, TOTAL, VALOR, PERC1, ENTIDADE FROM ANEXO_RGF_01 WHERE TIPO_ENTIDADE = ? AND "
                      "COALESCE(ENTIDADE, '') = ? ORDER BY CODIGO");
    q.execute({tipo, entidade});
    QHash<int, QPair<double, double>> linhas;
    int quantas = 0;
    while (q.fetch()) {
        ++quantas;
        linhas.insert(q.value(0).toInt(), {q.value(2).toDouble(), q.value(3).toDouble()});
        if (q.value(0).toInt() == 3)
            QCOMPARE(q.value(1).toDouble(), despesa);
    }
    QCOMPARE(quantas, 25);
    QCOMPARE(linhas.value(21).first, despesa);
    QCOMPARE(linhas.value(22).second, limite);
    QCOMPARE(linhas.value(23).second, prudencial);
    QCOMPARE(linhas.value(24).second, alerta);
    // No transfers were received, so the limit applies to the whole revenue: 54 percent of 10000
    // is 5400 for the executive.
    QCOMPARE(linhas.value(22).first, 10000 * limite / 100);
    // Replacing the rows by scope alone would remove this one, as it is also stored under UG.
    QCOMPARE(contaLinhas(base, "ENTIDADE = '9' AND MES1 = 42"), 1);
}

// Every amount read is divided once, the net current revenue and the transfers too, so the share
// of the expense and the limits stand in one unit; annex 3 keeps its rows in reais.
void TestRgfAnexo1::divisor()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020);
    ex.liquida(ex.ficha("3.1.90.11.00"), 6, 1234567.89);
    ex.recebe(ex.receita("1718.99.1.1.00.00", "3110"), 6, 250000);
    ex.rcl("12", 10000000);
    RecordingDialogSeam seam;
    AmbienteRgf1 amb(base);
    QVERIFY(amb.modulo("12", "E", {}, OpcoesAnexo{true, 1000, false, false})->executa(false, false).ok());
    // June is index 5. 1234567.89 / 1000 is stored rounded to cents as 1234.57.
    QCOMPARE(linhaGravada(base.db(), 3, "12").meses.at(5), 1234.57);
    QCOMPARE(linhaGravada(base.db(), 17, "12").valor, 10000.0);
    QCOMPARE(linhaGravada(base.db(), 18, "12").valor, 250.0);
    QCOMPARE(linhaGravada(base.db(), 20, "12").valor, 9750.0);
    // 1234.57 over the adjusted revenue of 9750 is 12.66 percent. Were only one of the two amounts
    // divided, the share would be off by a factor of 1000.
    QCOMPARE(linhaGravada(base.db(), 21, "12").perc1.toDouble(), 12.66);
    // 54 percent of 9750, the revenue after the 250 of transfers is taken off.
    QCOMPARE(linhaGravada(base.db(), 22, "12").valor, 5265.0);
    QCOMPARE(base.scalar("SELECT TOTAL FROM ANEXO_RREO_03 WHERE CODIGO = 29").toDouble(), 10000000.0);
}

// Expenses of earlier exercises count when accrued before the window's first day.
void TestRgfAnexo1::despesasDePeriodosAnteriores()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020);
    const int anteriores = ex.ficha("3.1.90.92.11");
    // liquida returns the key of the commitment it creates, which the updates below use to set the
    // accrual date of each one.
    const int antes = ex.liquida(anteriores, 3, 300);
    const int dentro = ex.liquida(anteriores, 4, 50);
    ex.exec("UPDATE DESPES SET DT_APURACAO = ? WHERE PKEMP = ?", {QDate(2019, 12, 31), antes});
    ex.exec("UPDATE DESPES SET DT_APURACAO = ? WHERE PKEMP = ?", {QDate(2020, 1, 1), dentro});
    ex.rcl("12", 100000);
    RecordingDialogSeam seam;
    AmbienteRgf1 amb(base);
    QVERIFY(amb.modulo("12")->executa(false, false).ok());
    QCOMPARE(linhaGravada(base.db(), 14, "12").total, 300.0);
    QCOMPARE(linhaGravada(base.db(), 11, "12").total, 300.0);
    // Line 3 counts the item's other commitments: 3.1.90.92.11 is one of its prefixes.
    QCOMPARE(linhaGravada(base.db(), 3, "12").total, 350.0);
    QCOMPARE(linhaGravada(base.db(), 16, "12").total, 50.0);
}

void TestRgfAnexo1::linhasDeLimite_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<double>("rcl");
    QTest::addColumn<QString>("esperado"); // line:VALOR/PERC1 ("-" null)
    // The 2019 catalogue has one transfer line, so the numbering is one lower than in 2020. The
    // expense is 300000, without the 50000 that is only committed: 300000 / 980000 is 30.61
    // percent, and the limit is 54 percent of 980000, 529200.
    QTest::newRow("2019") << 2019 << 1000000.0
                          << "17:1000000/- 18:20000/- 19:980000/- 20:300000/30.61 21:529200/54 22:502740/51.3 "
                             "23:476280/48.6";
    // From 2020 the two transfers have a line each, 1000000 - 20000 - 30000 = 950000, and the
    // unliquidated 50000 counts: 350000 / 950000 is 36.84 percent.
    QTest::newRow("2020") << 2020 << 1000000.0
                          << "17:1000000/- 18:20000/- 19:30000/- 20:950000/- 21:350000/36.84 22:513000/54 "
                             "23:487350/51.3 24:461700/48.6";
    // The transfers use up the whole revenue, so there is nothing to divide by. The run must still
    // succeed and give a share of 0, while the legal percentages of the limit lines stay as they
    // are.
    QTest::newRow("2020, adjusted revenue of 0") << 2020 << 50000.0
                                                 << "17:50000/- 18:20000/- 19:30000/- 20:0/- 21:0/0 22:0/54 23:0/51.3 "
                                                    "24:0/48.6";
}

// The national revenue and limit lines from a chosen net current revenue and the amendment
// receipts of the exercise.
void TestRgfAnexo1::linhasDeLimite()
{
    QFETCH(int, ano);
    QFETCH(double, rcl);
    QFETCH(QString, esperado);
    TestDatabase base;
    ExercicioRgf ex(base.db(), ano);
    const int salarios = ex.ficha("3.1.90.11.00");
    ex.liquida(salarios, 2, 300000);
    ex.empenha(salarios, QDate(ano, 2, 1), 50000);
    // The receipts follow the year: 2019 has a single revenue code without a second
    // classification, and 2020 tells the two kinds apart by 3110 and 3120.
    if (ano == 2019) {
        ex.recebe(ex.receita("1718.08.1.1.00.00"), 5, 20000);
    } else {
        ex.recebe(ex.receita("1718.99.1.1.00.00", "3110"), 5, 20000);
        ex.recebe(ex.receita("1718.99.2.1.00.00", "3120"), 8, 30000);
    }
    // Amendments of another kind and receipts of the previous year count nowhere.
    ex.recebe(ex.receita("1718.99.3.1.00.00", "3130"), 5, 999);
    ex.recebe(ex.receita("1718.99.1.1.01.00", "3110"), 12, 888, ano - 1);
    ex.rcl("12", rcl, 29, "RECEITA", ano);
    RecordingDialogSeam seam;
    AmbienteRgf1 amb(base);
    QVERIFY2(amb.modulo("12")->executa(false, false).ok(), qPrintable(seam.messageTexts().join('|')));
    QStringList lido;
    // The expected text also chooses the lines to read, which lets years with different numbering
    // share the test.
    for (const QString& item : esperado.split(' ')) {
        const int codigo = item.section(':', 0, 0).toInt();
        const Linha l = linhaGravada(base.db(), codigo, "12", "E", ano);
        // Format g with 10 digits writes whole amounts in full, 1000000 and not 1e+06, so they
        // match the expected text.
        lido << QString("%1:%2/%3")
                    .arg(codigo)
                    .arg(l.valor, 0, 'g', 10)
                    .arg(l.perc1.isNull() ? "-" : QString::number(l.perc1.toDouble(), 'g', 10));
    }
    QCOMPARE(lido.join(' '), esperado);
}

// The window's months of the previous exercise add the amendment receipts of that exercise from its
// database, or its stored transfer lines when it does not answer.
void TestRgfAnexo1::transferenciasDoExercicioAnterior()
{
    // The window is May 2019 to April 2020. Receipts on both sides of it, 70 in April 2019 and
    // 5000 in June 2020, must stay out.
    for (const bool comBase : {true, false}) {
        TestDatabase base;
        ExercicioRgf ex(base.db(), 2020);
        ex.recebe(ex.receita("1718.99.1.1.00.00", "3110"), 2, 1000);
        ex.recebe(ex.receita("1718.99.1.1.00.00", "3110"), 6, 5000); // after the window
        ex.rcl("04", 100000);
        if (comBase) {
            ExercicioRgf ex2019(base.addDatabase("BRUX2019.FDB"), 2019);
            const int emendas = ex2019.receita("1718.08.1.1.00.00");
            ex2019.recebe(emendas, 4, 70); // before the window
            ex2019.recebe(emendas, 5, 300);
            ex2019.recebe(ex2019.receita("1718.99.2.1.00.00", "3120"), 11, 40);
        } else {
            // In the stored December row MESn is month n, so MES4 lies before the window and MES5
            // and MES12 lie inside it.
            ex.exec("INSERT INTO ANEXO_RGF_01 (CODIGO, MES, ANO, TIPO_ENTIDADE, LAYOUT_STN, MES4, MES5, MES12) VALUES "
                    "(18, '12', '2019', 'E', 'S', 70, 300, 1)");
            ex.exec("INSERT INTO ANEXO_RGF_01 (CODIGO, MES, ANO, TIPO_ENTIDADE, LAYOUT_STN, MES11) VALUES (19, '12', "
                    "'2019', 'E', 'S', 40)");
        }
        RecordingDialogSeam seam;
        AmbienteRgf1 amb(base);
        QVERIFY2(amb.modulo("04")->executa(false, false).ok(), qPrintable(seam.messageTexts().join('|')));
        // 1000 of 2020 plus 300 of May 2019 gives 1300. The stored row also holds 1 in MES12,
        // hence 1301, and the difference shows which of the two origins was read.
        QCOMPARE(linhaGravada(base.db(), 18, "04").valor, comBase ? 1300.0 : 1301.0);
        QCOMPARE(linhaGravada(base.db(), 19, "04").valor, 40.0);
    }
}

// The chamber's expense executed outside the budget joins its pension lines from 2022 on, in the
// exercise's months of the window.
void TestRgfAnexo1::executadaForaDoOrcamento()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2022);
    ex.liquida(ex.ficha("3.1.90.01.00", 2), 2, 1000);
    ex.exec("INSERT INTO ANEXO_RGF_01_EXECUTADA (CODIGO, TIPO_ENTIDADE, LAYOUT_STN, MES1, MES2, MES3, MES12) VALUES "
            "(7, 'L', 'S', 10, 20, 30, 120)");
    ex.exec("INSERT INTO ANEXO_RGF_01_EXECUTADA (CODIGO, TIPO_ENTIDADE, LAYOUT_STN, MES2) VALUES (8, 'L', 'S', 5)");
    // A row of another scope, whose 999 must not reach the chamber's line.
    ex.exec("INSERT INTO ANEXO_RGF_01_EXECUTADA (CODIGO, TIPO_ENTIDADE, LAYOUT_STN, MES2) VALUES (7, 'E', 'S', 999)");
    ex.rcl("12", 100000, 29, "RECEITA", 2022);
    RecordingDialogSeam seam;
    AmbienteRgf1 amb(base);
    QVERIFY2(amb.modulo("12", "L")->executa(false, false).ok(), qPrintable(seam.messageTexts().join('|')));
    const Linha l7 = linhaGravada(base.db(), 7, "12", "L", 2022);
    // February joins the 1000 liquidated in the budget and the 20 executed outside it; the other
    // months hold the amounts from outside alone.
    QCOMPARE(l7.meses, meses({10, 1020, 30, 0, 0, 0, 0, 0, 0, 0, 0, 120}));
    QCOMPARE(l7.total, 1180.0);
    QCOMPARE(linhaGravada(base.db(), 8, "12", "L", 2022).total, 5.0);
    // Line 15 reads the codes of lines 7 and 8.
    QCOMPARE(linhaGravada(base.db(), 15, "12", "L", 2022).total, 185.0);
    QCOMPARE(linhaGravada(base.db(), 6, "12", "L", 2022).total, 1185.0);
}

void TestRgfAnexo1::recusas_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("year without a catalogue")
        << 2023 << "S"
        << "12"
        << "E"
        << ""
        << "O ANEXO I - RGF não está disponível para o exercício de 2023 no layout nacional (STN).";
    QTest::newRow("state layout without a catalogue")
        << 2020 << "N"
        << "12"
        << "E"
        << ""
        << "O ANEXO I - RGF não está disponível para o exercício de 2020 no layout do Tribunal de Contas - BA.";
    // O selects a catalogue in annex 5 but is not a scope of this annex.
    QTest::newRow("scope") << 2020 << "S"
                           << "12"
                           << "O"
                           << ""
                           << "Tipo de entidade inválido para o ANEXO I - RGF: \"O\". Use E, L, C ou UG.";
    // The unit must be refused as a whole, and the message quotes the text exactly as it was
    // given.
    QTest::newRow("unit") << 2020 << "S"
                          << "12"
                          << "UG"
                          << "1' OR '1'='1"
                          << "Unidade gestora inválida para o ANEXO I - RGF: \"1' OR '1'='1\".";
    QTest::newRow("month") << 2020 << "S"
                           << "13"
                           << "E"
                           << ""
                           << "Mês de referência inválido para o ANEXO I - RGF: \"13\".";
}

// A refusal is shown once, gives false and leaves the stored rows as they were.
void TestRgfAnexo1::recusas()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, mes);
    QFETCH(QString, tipo);
    QFETCH(QString, entidade);
    QFETCH(QString, mensagem);
    TestDatabase base;
    // The state given here is the one named in the refusal for the state layout, "Tribunal de
    // Contas - BA".
    ExercicioRgf ex(base.db(), ano, "BA");
    ex.exec("INSERT INTO ANEXO_RGF_01 (CODIGO, MES, ANO, TIPO_ENTIDADE, ENTIDADE, LAYOUT_STN, MES1) VALUES (3, ?, ?, "
            "?, ?, ?, 42)",
            {mes, QString::number(ano), tipo, entidade.left(3), layout});
    RecordingDialogSeam seam;
    AmbienteRgf1 amb(base);
    QVERIFY(!amb.modulo(mes, tipo, entidade, {}, layout)->executa(false, false).ok());
    // Comparing with a list of one text also proves that no second message followed.
    QCOMPARE(seam.messageTexts(), QStringList{mensagem});
    QCOMPARE(seam.messages().first().icon, DialogSeam::Warning);
    QCOMPARE(contaLinhas(base, "1 = 1"), 1);
}

// The database refuses a row while the new lines are stored: nothing of the run is kept, the
// previous result stays, the error is shown once and the run gives false.
void TestRgfAnexo1::falhaAoGravarMantemOResultadoAnterior()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020);
    const int salarios = ex.ficha("3.1.90.11.00");
    ex.liquida(salarios, 5, 300);
    ex.rcl("12", 100000);
    RecordingDialogSeam seam;
    AmbienteRgf1 amb(base);
    QVERIFY(amb.modulo("12")->executa(false, false).ok());
    ex.liquida(salarios, 6, 900);
    base.db().executeImmediate("CREATE EXCEPTION E_TESTE 'linha recusada'");
    // The trigger refuses a single line, code 20, so lines of other codes may already have been
    // inserted when the error comes, and undoing the run has to restore the deleted rows as well.
    base.db().executeImmediate("CREATE TRIGGER T_RECUSA FOR ANEXO_RGF_01 BEFORE INSERT AS BEGIN "
                               "IF (NEW.CODIGO = 20) THEN EXCEPTION E_TESTE; END");
    const ResultadoAnexo r = amb.modulo("12")->executa(false, false);
    QCOMPARE(r.situacao(), ResultadoAnexo::Situacao::Falhou);
    QCOMPARE(seam.messageTexts().size(), 1);
    QVERIFY2(seam.messageTexts().first().contains("linha recusada"), qPrintable(seam.messageTexts().first()));
    QCOMPARE(contaLinhas(base, "MES = '12'"), 25);
    QCOMPARE(linhaGravada(base.db(), 3, "12").total, 300.0);
}

// The service runs annex 1 only for a month and scope without stored rows.
void TestRgfAnexo1::garanteAnexo()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020);
    ex.liquida(ex.ficha("3.1.90.11.00"), 5, 300);
    ex.rcl("12", 100000);
    RecordingDialogSeam seam;
    AmbienteRgf1 amb(base);
    PedidoAnexo pedido;
    // The request points to connections owned by amb, which must live as long as the request is
    // used.
    pedido.conexao = &amb.conexao;
    pedido.conexaoAnterior = &amb.anterior;
    pedido.periodo.mes = 12;
    pedido.tipoEntidade = "E";
    QCOMPARE(amb.servico.garanteAnexo(Anexo::RgfAnexo1, pedido).situacao(), ResultadoAnexo::Situacao::Gravado);
    QCOMPARE(linhaGravada(base.db(), 3, "12").total, 300.0);
    // The second call finds the rows just stored and reports JaGravado; the same request for scope
    // L then computes again, because rows of E do not answer for L. That scope has no expense here
    // and is stored all the same.
    QCOMPARE(amb.servico.garanteAnexo(Anexo::RgfAnexo1, pedido).situacao(), ResultadoAnexo::Situacao::JaGravado);
    pedido.tipoEntidade = "L";
    QCOMPARE(amb.servico.garanteAnexo(Anexo::RgfAnexo1, pedido).situacao(), ResultadoAnexo::Situacao::Gravado);
    QCOMPARE(seam.messageTexts(), QStringList());
}

// The demo municipality's December 2020, executive scope: expense, net current revenue (annex 3
// computed on the way), amendment transfers and limits are all there.
void TestRgfAnexo1::demonstracao()
{
    TestDatabase base;
    base.seedDemo(2020, {});
    RecordingDialogSeam seam;
    AmbienteRgf1 amb(base);
    QVERIFY2(amb.modulo("12")->executa(false, false).ok(), qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(seam.messageTexts(), QStringList());
    // The expense lines are read through TOTAL and the revenue and limit lines through VALOR, the
    // column where each kind keeps its result.
    for (int codigo : {1, 2, 3, 16})
        QVERIFY2(linhaGravada(base.db(), codigo, "12").total > 0, qPrintable(QString::number(codigo)));
    for (int codigo : {17, 18, 19, 20, 21, 22, 23, 24})
        QVERIFY2(linhaGravada(base.db(), codigo, "12").valor > 0, qPrintable(QString::number(codigo)));
    // No rcl call is made in this test, so rows in annex 3 show that the run had them computed.
    QVERIFY(base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_03 WHERE MES = '12' AND ANO = '2020'").toInt() > 0);
    const double percentual = linhaGravada(base.db(), 21, "12").perc1.toDouble();
    // The demo amounts are not fixed here; a wide range still catches a share that is off by a
    // factor of 100 or 1000.
    QVERIFY2(percentual > 10 && percentual < 90, qPrintable(QString::number(percentual)));
}

void TestRgfAnexo1::movimentosAgrupadosIguaisPorLinha_data()
{
    QTest::addColumn<int>("ano");
    for (int ano = 2019; ano <= 2022; ++ano)
        QTest::newRow(qPrintable(QString::number(ano))) << ano;
}

// The grouped commitments, liquidations and collections give every line the amounts its own
// statement over the movements gives, to the cent: each scope, in December or in April (the window
// reaching into the previous exercise's database, the unpaid commitments of the carried records),
// the amendment transfers of the window's months included.
void TestRgfAnexo1::movimentosAgrupadosIguaisPorLinha()
{
    QFETCH(int, ano);
    TestDatabase base;
    // The file has this name for every year tested; its contents are those of ano - 1.
    FbDatabase& bancoAnterior = base.addDatabase("BRUX2019.FDB");
    ExercicioRgf ex(base.db(), ano);
    ExercicioRgf exAnterior(bancoAnterior, ano - 1);
    despesaDoExercicio(ex);
    despesaDoExercicio(exAnterior);
    transferenciasDoExercicio(ex);
    transferenciasDoExercicio(exAnterior);
    // The cases below use both months, and each of them needs its own net current revenue.
    ex.rcl("12", 100000);
    ex.rcl("04", 90000);

    RecordingDialogSeam seam;
    AmbienteRgf1 amb(base);
    // These counters keep the comparison meaningful: two runs that found nothing would also be
    // equal.
    int linhasComValor = 0;
    int transferencias = 0;
    for (const QString caso : {"12 E", "04 L", "12 C", "04 UG"}) {
        const QString mes = caso.section(' ', 0, 0);
        const QString tipo = caso.section(' ', 1, 1);
        // Index 0 holds the lines computed by one statement each and index 1 those from the
        // grouped reading, both by line code.
        QMap<int, QVector<double>> resultado[2];
        for (int agrupado = 0; agrupado < 2; ++agrupado) {
            auto dm = amb.modulo(mes, tipo, tipo == "UG" ? "3" : "");
            dm->usaMovimentosAgrupados(agrupado);
            QVERIFY2(dm->executa(false, true).ok(), qPrintable(seam.messageTexts().join('|')));
            resultado[agrupado] = linhasCalculadas(*dm);
            // The grouped run answers every expense line from its one reading; 2022's line 25 reads
            // the ledger.
            if (agrupado) {
                QList<int> porConsulta = dm->linhasPorConsulta().values();
                // Sorted because the expected list is in ascending order and the order in which
                // the values come back is not relied on.
                std::sort(porConsulta.begin(), porConsulta.end());
                QCOMPARE(porConsulta, ano == 2022 ? QList<int>{25} : QList<int>{});
            }
        }
        // Compared without tolerance, column by column, for every line; the failure message names
        // the month and scope.
        QVERIFY2(resultado[1] == resultado[0], qPrintable(caso));
        for (auto l = resultado[0].cbegin(); l != resultado[0].cend(); ++l)
            if (l.key() >= 3 && l.key() <= 15 && l.value().at(13) != 0)
                ++linhasComValor;
        // VALOR of the individual amendments' line and, from 2020 on, the bench amendments'.
        transferencias += (resultado[0].value(18).at(14) != 0) + (ano >= 2020 && resultado[0].value(19).at(14) != 0);
    }
    // The fixture reaches most lines in every scope, and the transfers of every year.
    QVERIFY2(linhasComValor >= 20, qPrintable(QString::number(linhasComValor)));
    // Four cases with one transfer line each in 2019 and two from 2020 on, so 4 and 8: each case
    // must have found an amount in each of its transfer lines.
    QVERIFY2(transferencias >= (ano == 2019 ? 4 : 8), qPrintable(QString::number(transferencias)));
}

QTEST_MAIN(TestRgfAnexo1)
#include "tst_RgfAnexo1.moc"
