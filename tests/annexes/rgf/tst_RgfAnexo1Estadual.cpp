#include "AmbienteRgf1.h"
#include "ExercicioRgf.h"
#include "MovimentosRgf1.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/AnexosRgf.h"
#include "annexes/rgf/RgfAnexo1.h"
#include "annexes/rreo/AnexosRreo.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "support/AnnexRequest.h"
#include "support/RecordingDialogSeam.h"
#include "support/SharedDatabase.h"
#include "support/TestDatabase.h"

#include <QTest>
#include <map>
#include <memory>

// A text for each case of a run (reference month and scope, "12 E").
using PorCaso = QMap<QString, QString>;

namespace {

struct Linha
{
    bool existe = false;
    QVector<double> meses;
    double total = 0;
    double valor = 0;
    QVariant perc1;
};

Linha linha(FbDatabase& db, int codigo, const QString& mes, int ano, const QString& layout = "N",
            const QString& tipo = "E")
{
    TransactionGuard tr(db);
    FbStatement q(tr, "SELECT * FROM ANEXO_RGF_01 WHERE CODIGO = ? AND MES = ? AND ANO = ? AND TIPO_ENTIDADE = ? "
                      "AND LAYOUT_STN = ?");
    q.execute({codigo, mes, QString::number(ano), tipo, layout});
    Linha l;
    if (q.fetch()) {
        l.existe = true;
        for (int n = 1; n <= 12; ++n)
            l.meses << q.value(QStringLiteral("MES%1").arg(n)).toDouble();
        l.total = q.value("TOTAL").toDouble();
        l.valor = q.value("VALOR").toDouble();
        l.perc1 = q.value("PERC1");
    }
    return l;
}

// "code:VALOR/PERC1" of the lines named in `esperado` ("-" for a null PERC1).
QString valores(FbDatabase& db, const QString& esperado, const QString& mes, int ano, const QString& layout = "N")
{
    QStringList lido;
    for (const QString& item : esperado.split(' ')) {
        const int codigo = item.section(':', 0, 0).toInt();
        const Linha l = linha(db, codigo, mes, ano, layout);
        lido << QString("%1:%2/%3")
                    .arg(codigo)
                    .arg(l.valor, 0, 'g', 10)
                    .arg(l.perc1.isNull() ? "-" : QString::number(l.perc1.toDouble(), 'g', 10));
    }
    return lido.join(' ');
}

// A link list as the relation screens store it: one row whose CONTAS holds the prefixes.
QByteArray listaVinculos(const QString& contas)
{
    return "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD "
           "attrname=\"CONTAS\" fieldtype=\"string\" WIDTH=\"255\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW "
           "CONTAS=\"" +
           contas.toLatin1() + "\"/></ROWDATA></DATAPACKET>";
}

// Annex 3's line of the net current revenue each state reads, and the layout of its rows.
void rcl(ExercicioRgf& ex, const QString& uf, const QString& mes, double total, const QString& layout = "N")
{
    const int ano = ex.ano();
    int codigo = 29;
    if (uf == "SP")
        codigo = ano == 2020 ? 19 : 15;
    else if (uf == "RO")
        codigo = 31;
    else if (uf == "PI")
        codigo = 30;
    else if (uf == "GO")
        codigo = 27;
    else if (uf == "RS")
        codigo = 52;
    ex.rcl(mes, total, codigo, "RECEITA", ano, uf == "MA" ? "S" : layout);
}

struct Ambiente : AmbienteRgf1
{
    using AmbienteRgf1::AmbienteRgf1;
    bool calcula(const QString& mes, const QString& tipo = "E", const QString& layout = "N",
                 const QString& entidade = {})
    {
        return modulo(mes, tipo, entidade, OpcoesAnexo(), layout)->executa(false, false).ok();
    }
};

} // namespace

class TestRgfAnexo1Estadual : public QObject
{
    Q_OBJECT

private slots:
    void sp2020NovaClassificacao_data();
    void sp2020NovaClassificacao();
    void sp2022AgentesDeSaude();
    void roDeducoes_data();
    void roDeducoes();
    void maImpostoRetido();
    void piListaDeVinculos_data();
    void piListaDeVinculos();
    void goPrevidenciaPropria();
    void rsLimites();
    void linhasDeLimite_data();
    void linhasDeLimite();
    void anoSemLinhasDeLimite_data();
    void anoSemLinhasDeLimite();
    void layoutXLeLayoutN();
    void spExecutadaForaDoOrcamento();
    void spRazaoPrevidencia_data();
    void spRazaoPrevidencia();
    void roVinculosPacs2018();
    void movimentosAgrupadosIguaisPorLinha_data();
    void movimentosAgrupadosIguaisPorLinha();

private:
    // A year's exercise and the one before it with their personnel expense and amendment transfers,
    // seeded once for the cases of that year and copied for each, and the numbers their records
    // reached.
    struct Exercicios
    {
        explicit Exercicios(int ano)
            : base([this, ano](TestDatabase& b) {
                  ExercicioRgf ex(b.db(), ano);
                  ExercicioRgf exAnterior(b.addDatabase("BRUX2019.FDB"), ano - 1);
                  for (ExercicioRgf* e : {&ex, &exAnterior}) {
                      despesaDoExercicio(*e);
                      transferenciasDoExercicio(*e);
                  }
                  atual = ex.numeracao();
                  anterior = exAnterior.numeracao();
                  return true;
              })
        {
        }
        SharedDatabase base;
        ExercicioRgf::Numeracao atual;
        ExercicioRgf::Numeracao anterior;
    };
    std::map<int, std::unique_ptr<Exercicios>> m_exercicios;
};

void TestRgfAnexo1Estadual::sp2020NovaClassificacao_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QVector<double>>("linha2");
    // October: January to August on the old modalities (90, 95, 96), September on the new ones too.
    QTest::newRow("October") << "10" << QVector<double>{0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 11000, 0};
    QTest::newRow("August, no split") << "08" << QVector<double>{0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0};
}

// SP 2020 in layout "N": the court's new classification counts from September on.
void TestRgfAnexo1Estadual::sp2020NovaClassificacao()
{
    QFETCH(QString, mes);
    QFETCH(QVector<double>, linha2);
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020);
    ExercicioRgf(base.addDatabase("BRUX2019.FDB"), 2019);
    const int antiga = ex.ficha("3.1.90.04.00");
    const int nova = ex.ficha("3.1.71.04.00");
    ex.liquida(antiga, 2, 100);
    ex.liquida(antiga, 9, 1000);
    ex.liquida(nova, 2, 10);
    ex.liquida(nova, 9, 10000);
    rcl(ex, "SP", mes, 100000);
    RecordingDialogSeam seam;
    Ambiente amb(base);
    QVERIFY2(amb.calcula(mes), qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(linha(base.db(), 2, mes, 2020).meses, linha2);
    QVERIFY(linha(base.db(), 13, mes, 2020).existe); // variant "N" keeps line 13
}

// SP 2022: the community health agents' line exists outside the chamber's statement only.
void TestRgfAnexo1Estadual::sp2022AgentesDeSaude()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2022);
    const int pk = ex.liquida(ex.ficha("3.1.90.11.00"), 3, 500);
    ex.exec("UPDATE DESPES SET FRG = '05', VINGRUPO = '3131' WHERE PKEMP = ?", {pk});
    rcl(ex, "SP", "12", 100000);
    RecordingDialogSeam seam;
    Ambiente amb(base);
    QVERIFY2(amb.calcula("12", "E"), qPrintable(seam.messageTexts().join('|')));
    QVERIFY2(amb.calcula("12", "L"), qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(linha(base.db(), 29, "12", 2022).total, 500.0);
    QCOMPARE(linha(base.db(), 17, "12", 2022).total, 500.0);
    QVERIFY(!linha(base.db(), 29, "12", 2022, "N", "L").existe);
    QVERIFY(linha(base.db(), 17, "12", 2022, "N", "L").existe);
}

void TestRgfAnexo1Estadual::roDeducoes_data()
{
    QTest::addColumn<QString>("chaves"); // IRRF PACS VERBAS PACS_RE_DESP
    QTest::addColumn<QString>("esperado");
    QTest::newRow("off") << "N N N D"
                         << "16:0 17:0 18:0 11:0";
    QTest::newRow("on, PACS from expense") << "S S S D"
                                           << "16:700 17:300 18:50 11:1050";
    QTest::newRow("on, PACS from revenue") << "S S S R"
                                           << "16:700 17:800 18:50 11:1550";
}

// RO: the three deductions the court admits, each switched on in PARAMSTN.
void TestRgfAnexo1Estadual::roDeducoes()
{
    QFETCH(QString, chaves);
    QFETCH(QString, esperado);
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020, "RO");
    const QStringList c = chaves.split(' ');
    ex.exec("UPDATE PARAMSTN SET IRRF = ?, PACS = ?, VERBAS = ?, PACS_RE_DESP = ?", {c[0], c[1], c[2], c[3]});
    ex.recebe(ex.receita("1113.03.1.1.00.00"), 5, 700);
    const int pacs = ex.ficha("3.1.90.04.00");
    ex.exec("UPDATE DESDIS SET FONCODIGO = '07', FONRO = 9 WHERE FICHA = ?", {pacs});
    ex.liquida(pacs, 4, 300);
    const int repasse = ex.receita("1718.99.9.1.00.00");
    ex.exec("UPDATE RECDIS SET FONCODIGO = '27', FONRO = 10 WHERE FICHA = ?", {repasse});
    ex.recebe(repasse, 6, 800);
    ex.liquida(ex.ficha("3.1.90.11.42"), 2, 50);
    rcl(ex, "RO", "12", 100000);
    RecordingDialogSeam seam;
    Ambiente amb(base);
    QVERIFY2(amb.calcula("12"), qPrintable(seam.messageTexts().join('|')));
    QStringList lido;
    for (const QString& item : esperado.split(' ')) {
        const int codigo = item.section(':', 0, 0).toInt();
        lido << QString("%1:%2").arg(codigo).arg(linha(base.db(), codigo, "12", 2020).total);
    }
    QCOMPARE(lido.join(' '), esperado);
}

// MA: the income tax withheld at source is deducted on line 16, whatever the RO switch says; the
// revenue is annex 3's national line.
void TestRgfAnexo1Estadual::maImpostoRetido()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020, "MA");
    ex.recebe(ex.receita("1113.03.4.1.00.00"), 3, 900);
    ex.liquida(ex.ficha("3.1.90.11.00"), 3, 10000);
    rcl(ex, "MA", "12", 100000);
    RecordingDialogSeam seam;
    Ambiente amb(base);
    QVERIFY2(amb.calcula("12"), qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(linha(base.db(), 16, "12", 2020).total, 900.0);
    QCOMPARE(linha(base.db(), 17, "12", 2020).total, 9100.0);
    QCOMPARE(linha(base.db(), 18, "12", 2020).valor, 100000.0);
}

void TestRgfAnexo1Estadual::piListaDeVinculos_data()
{
    QTest::addColumn<QString>("pacote"); // "-" none stored
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<double>("linha16");
    QTest::newRow("not stored") << "-"
                                << "Por favor, informar os vinculos (Grupo e Código) do PAC/PSF para a geração do "
                                   "layout do Piauí no ANEXO III - RREO e ANEXO I - RGF"
                                << 0.0;
    QTest::newRow("unreadable") << "danificado"
                                << "A lista de vínculos DESPSA_PESSOAL_PI.XML não pôde ser lida: " << 0.0;
    QTest::newRow("empty list matches nothing") << "lista:;"
                                                << "" << 0.0;
    QTest::newRow("one link") << "lista:0101; 99"
                              << "" << 250.0;
}

// PI: the health programmes' links come from the stored list; without it, or when it cannot be read,
// the run is refused and the stored rows stay as they were.
void TestRgfAnexo1Estadual::piListaDeVinculos()
{
    QFETCH(QString, pacote);
    QFETCH(QString, mensagem);
    QFETCH(double, linha16);
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020, "PI");
    if (pacote.startsWith("lista:"))
        ex.exec("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES ('DESPSA_PESSOAL_PI.XML', ?)",
                {listaVinculos(pacote.mid(6))});
    else if (pacote != "-")
        ex.exec("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES ('DESPSA_PESSOAL_PI.XML', ?)",
                {pacote.toLatin1()});
    const int pk = ex.liquida(ex.ficha("3.1.90.04.00"), 3, 250);
    ex.exec("UPDATE DESPES SET VINGRUPO = '01', VINCODIGO = '01' WHERE PKEMP = ?", {pk});
    rcl(ex, "PI", "12", 100000);
    ex.exec("INSERT INTO ANEXO_RGF_01 (CODIGO, MES, ANO, TIPO_ENTIDADE, LAYOUT_STN, MES1) VALUES (3, '12', '2020', "
            "'E', 'N', 42)");
    RecordingDialogSeam seam;
    Ambiente amb(base);
    const bool ok = amb.calcula("12");
    if (!mensagem.isEmpty()) {
        QVERIFY(!ok);
        QCOMPARE(seam.messageTexts().size(), 1);
        QVERIFY2(seam.messageTexts().first().startsWith(mensagem), qPrintable(seam.messageTexts().first()));
        QCOMPARE(linha(base.db(), 3, "12", 2020).meses.first(), 42.0);
        QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_01").toInt(), 1);
        return;
    }
    QVERIFY2(ok, qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(linha(base.db(), 16, "12", 2020).total, linha16);
}

// GO 2022: the own pension scheme's retirements count as inactive staff and are deducted again as
// paid from linked resources; its salaries stay with the active staff.
void TestRgfAnexo1Estadual::goPrevidenciaPropria()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2022, "GO");
    ex.liquida(ex.ficha("3.1.90.01.00", 3), 2, 1000);
    ex.liquida(ex.ficha("3.1.90.11.00", 3), 2, 200);
    ex.liquida(ex.ficha("3.1.90.11.00", 1), 2, 5000);
    rcl(ex, "GO", "12", 100000);
    RecordingDialogSeam seam;
    Ambiente amb(base);
    QVERIFY2(amb.calcula("12", "C"), qPrintable(seam.messageTexts().join('|')));
    const auto total = [&](int codigo) { return linha(base.db(), codigo, "12", 2022, "N", "C").total; };
    QCOMPARE(total(2), 5200.0);
    QCOMPARE(total(3), 1000.0);
    QCOMPARE(total(9), 1000.0);
    QCOMPARE(total(10), 5200.0);
}

// RS: the revenue is annex 3's line 50 when its line 51 is positive, less line 53; the limits stand
// on the maximum.
void TestRgfAnexo1Estadual::rsLimites()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020, "RS");
    const int salarios = ex.ficha("3.1.90.11.00");
    ex.liquida(salarios, 3, 20000);
    ex.empenha(salarios, QDate(2020, 12, 1), 800); // not liquidated: line 51 in full
    ex.liquida(ex.ficha("3.1.90.03.00"), 4, 3000);
    // Line 51 reads the element followed by the sub-item.
    ex.exec("UPDATE DESPES SET SUBDESDOBRO = '00.00.00' WHERE CATEC LIKE '3.1.90.11%'");
    ex.recebe(ex.receita("1113.03.1.1.01.00"), 5, 700);
    ex.exec("INSERT INTO CONPLA_JUV (BALCO, TIPO) VALUES ('853240201', 'A')");
    ex.exec("INSERT INTO CONPLA_JUV_MES (PK_CONPLA_JUV_MES, BALCO, MES, CREDI) VALUES (1, '853240201', 5, 400)");
    rcl(ex, "RS", "12", 100000);
    ex.rcl("12", 5000, 51, "RECEITA", 2020, "N");
    ex.rcl("12", 90000, 50, "RECEITA", 2020, "N");
    ex.rcl("12", 1000, 53, "RECEITA", 2020, "N");
    RecordingDialogSeam seam;
    Ambiente amb(base);
    QVERIFY2(amb.calcula("12"), qPrintable(seam.messageTexts().join('|')));
    const auto total = [&](int codigo) { return linha(base.db(), codigo, "12", 2020).total; };
    QCOMPARE(total(1), 23000.0);
    QCOMPARE(total(4), 3000.0);
    QCOMPARE(total(35), 20000.0);
    QCOMPARE(total(41), 700.0);
    QCOMPARE(total(51), 800.0);
    QCOMPARE(total(52), 400.0);
    // D = (35 + 52) - (41 + RNPROC of 35) = (20000 + 400) - (700 + 800)
    QCOMPARE(valores(base.db(), "60:89000/- 61:18900/21.24 62:43254/48.6 63:45657/51.3 64:48060/54", "12", 2020),
             QString("60:89000/- 61:18900/21.24 62:43254/48.6 63:45657/51.3 64:48060/54"));
}

void TestRgfAnexo1Estadual::linhasDeLimite_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<int>("ano");
    QTest::addColumn<double>("rcl");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("SP 2020") << "SP" << 2020 << 1000000.0
                             << "19:1000000/- 20:300000/30 21:540000/54 22:513000/51.3 23:486000/48.6";
    QTest::newRow("SP 2020, revenue of 0") << "SP" << 2020 << 0.0 << "19:0/- 20:0/0 21:0/54 22:0/51.3 23:0/48.6";
    QTest::newRow("SP 2021") << "SP" << 2021 << 1000000.0
                             << "19:1000000/- 20:0/- 21:0/- 22:1000000/- 23:300000/30 24:540000/54 25:513000/51.3 "
                                "26:486000/48.6";
    QTest::newRow("RO 2019") << "RO" << 2019 << 1000000.0
                             << "20:1000000/- 21:0/- 22:1000000/- 23:300000/30 24:540000/54 25:513000/51.3 "
                                "26:486000/48.6";
    QTest::newRow("RO 2020, transfers") << "RO" << 2020 << 1000000.0
                                        << "20:1000000/- 21:20000/- 22:30000/- 23:950000/- 24:300000/31.58 "
                                           "25:513000/54 26:487350/51.3 27:461700/48.6";
    QTest::newRow("MA 2019") << "MA" << 2019 << 1000000.0
                             << "18:1000000/- 19:0/- 20:1000000/- 21:300000/30 22:540000/54 23:513000/51.3 "
                                "24:486000/48.6";
    QTest::newRow("PI 2021") << "PI" << 2021 << 1000000.0
                             << "18:1000000/- 19:0/- 20:0/- 21:1000000/- 22:300000/30 23:540000/54 24:513000/51.3 "
                                "25:486000/48.6";
    QTest::newRow("GO 2021") << "GO" << 2021 << 1000000.0
                             << "11:1000000/- 12:300000/30 13:540000/54 14:513000/51.3 15:486000/48.6";
    QTest::newRow("GO 2022") << "GO" << 2022 << 1000000.0
                             << "11:1000000/- 16:0/- 17:0/- 18:1000000/- 12:300000/30 13:540000/54 14:513000/51.3 "
                                "15:486000/48.6";
    QTest::newRow("SP 2023, no catalogue") << "SP" << 2023 << 1000000.0 << "";
}

// The revenue and limit lines of each state's layout, from the revenue of annex 3, the amendment
// receipts and a personnel expense of 300000.
void TestRgfAnexo1Estadual::linhasDeLimite()
{
    QFETCH(QString, uf);
    QFETCH(int, ano);
    QFETCH(double, rcl);
    QFETCH(QString, esperado);
    TestDatabase base;
    ExercicioRgf ex(base.db(), ano, uf);
    ex.liquida(ex.ficha("3.1.90.11.00"), 2, 300000);
    if (uf == "RO") {
        ex.recebe(ex.receita("1718.99.1.1.00.00", "3110"), 5, 20000);
        ex.recebe(ex.receita("1718.99.2.1.00.00", "3120"), 8, 30000);
    }
    if (uf == "PI")
        ex.exec("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES ('DESPSA_PESSOAL_PI.XML', ?)",
                {listaVinculos("0909")});
    ::rcl(ex, uf, "12", rcl);
    RecordingDialogSeam seam;
    Ambiente amb(base);
    const bool ok = amb.calcula("12");
    if (esperado.isEmpty()) {
        QVERIFY(!ok);
        return;
    }
    QVERIFY2(ok, qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(valores(base.db(), esperado, "12", ano), esperado);
}

void TestRgfAnexo1Estadual::anoSemLinhasDeLimite_data()
{
    QTest::addColumn<QString>("uf");
    QTest::newRow("MA") << "MA";
    QTest::newRow("RO") << "RO";
    QTest::newRow("PI") << "PI";
}

// A state court's year whose revenue and limit lines are not written (2022 of MA, RO and PI) is refused
// by name, even with annex 3's revenue at hand (MA reads the national rows), instead of being stored
// with the revenue, the expense's percentage and the limits at 0.
void TestRgfAnexo1Estadual::anoSemLinhasDeLimite()
{
    QFETCH(QString, uf);
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2022, uf);
    ex.liquida(ex.ficha("3.1.90.11.00"), 2, 300000);
    if (uf == "PI")
        ex.exec("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES ('DESPSA_PESSOAL_PI.XML', ?)",
                {listaVinculos("0909")});
    ::rcl(ex, uf, "12", 1000000);
    RecordingDialogSeam seam;
    Ambiente amb(base);
    QVERIFY(!amb.calcula("12"));
    QCOMPARE(
        seam.messageTexts(),
        QStringList{"O ANEXO I - RGF não está disponível para o exercício de 2022 no layout do Tribunal de Contas - " +
                    uf + "."});
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_01").toInt(), 0);
}

// Layout "X" stores its own rows and takes the previous exercise's stored rows and annex 3's revenue
// of layout "N"; in 2020 it is the SP variant without line 13.
void TestRgfAnexo1Estadual::layoutXLeLayoutN()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020);
    ex.liquida(ex.ficha("3.1.90.04.00"), 3, 100);
    ex.exec("INSERT INTO ANEXO_RGF_01 (CODIGO, MES, ANO, TIPO_ENTIDADE, LAYOUT_STN, MES5, MES12) VALUES (2, '12', "
            "'2019', 'E', 'N', 5, 77)");
    rcl(ex, "SP", "04", 100000);
    RecordingDialogSeam seam;
    Ambiente amb(base);
    QVERIFY2(amb.calcula("04", "E", "X"), qPrintable(seam.messageTexts().join('|')));
    const Linha l2 = linha(base.db(), 2, "04", 2020, "X");
    QCOMPARE(l2.meses, QVector<double>({5, 0, 0, 0, 0, 0, 0, 77, 0, 0, 100, 0}));
    QCOMPARE(linha(base.db(), 19, "04", 2020, "X").valor, 100000.0);
    QVERIFY(!linha(base.db(), 13, "04", 2020, "X").existe);
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_01 WHERE LAYOUT_STN = 'N' AND ANO = '2020'").toInt(), 0);
}

// SP, layout "N", from 2021 on: the chamber's expense executed outside the budget joins its pension
// lines 6 and 16 (both read the executed table's line 6), in the exercise's months of the window.
void TestRgfAnexo1Estadual::spExecutadaForaDoOrcamento()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2021);
    ex.exec("INSERT INTO ANEXO_RGF_01_EXECUTADA (CODIGO, TIPO_ENTIDADE, LAYOUT_STN, MES1, MES12) VALUES (6, 'L', "
            "'N', 10, 120)");
    ex.exec("INSERT INTO ANEXO_RGF_01_EXECUTADA (CODIGO, TIPO_ENTIDADE, LAYOUT_STN, MES1) VALUES (6, 'L', 'S', 999)");
    ex.exec("INSERT INTO ANEXO_RGF_01_EXECUTADA (CODIGO, TIPO_ENTIDADE, LAYOUT_STN, MES1) VALUES (16, 'L', 'N', 999)");
    rcl(ex, "SP", "12", 100000);
    RecordingDialogSeam seam;
    Ambiente amb(base);
    QVERIFY2(amb.calcula("12", "L"), qPrintable(seam.messageTexts().join('|')));
    for (const int codigo : {6, 16}) {
        const Linha l = linha(base.db(), codigo, "12", 2021, "N", "L");
        QCOMPARE(l.meses, QVector<double>({10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 120}));
        QCOMPARE(l.total, 130.0);
    }
    QCOMPARE(linha(base.db(), 18, "12", 2021, "N", "L").total, 0.0);
    // The executive's statement has none of it.
    QVERIFY2(amb.calcula("12", "E"), qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(linha(base.db(), 6, "12", 2021).total, 0.0);
}

void TestRgfAnexo1Estadual::spRazaoPrevidencia_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<double>("linha6");
    QTest::addColumn<double>("linha16");
    QTest::newRow("executive") << "E"
                               << "" << 700.0 << 500.0;
    // One unit: its ledger amounts count once.
    QTest::newRow("pension scheme's unit") << "UG"
                                           << "3" << 500.0 << 500.0;
    QTest::newRow("chamber") << "L"
                             << "" << 0.0 << 0.0;
}

// SP 2022, lines 6 and 16 from the ledger's executed-expense accounts: the pension scheme's amounts
// (its linked groups preferred) and, on line 6 of the executive, the other units' too.
void TestRgfAnexo1Estadual::spRazaoPrevidencia()
{
    QFETCH(QString, tipo);
    QFETCH(QString, entidade);
    QFETCH(double, linha6);
    QFETCH(double, linha16);
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2022);
    ex.exec("INSERT INTO CONPLA_JUV (BALCO, TIPO) VALUES ('622130301', 'A')");
    const QString razao = "INSERT INTO CONDIA_JUV (UG, BALCO, DATAE, IE, CREDI, CDCATEC, VINGRUPO) VALUES (?, "
                          "'622130301', ?, 10, ?, ?, ?)";
    ex.exec(razao, {3, QDate(2022, 3, 10), 500, "3.1.90.01.01", "100"});
    ex.exec(razao, {1, QDate(2022, 3, 10), 200, "3.1.90.03.01", "100"});
    ex.exec(razao, {3, QDate(2022, 4, 10), 999, "3.1.90.11.01", "100"}); // not a pension code
    rcl(ex, "SP", "12", 100000);
    RecordingDialogSeam seam;
    Ambiente amb(base);
    QVERIFY2(amb.calcula("12", tipo, "N", entidade), qPrintable(seam.messageTexts().join('|')));
    TransactionGuard tr(base.db());
    FbStatement q(tr, "SELECT CODIGO, TOTAL FROM ANEXO_RGF_01 WHERE CODIGO IN (6, 16) ORDER BY CODIGO");
    q.execute();
    QVERIFY(q.fetch());
    QCOMPARE(q.value(1).toDouble(), linha6);
    QVERIFY(q.fetch());
    QCOMPARE(q.value(1).toDouble(), linha16);
}

// RO 2019 with PACS on: the previous exercise's PACS expense is the commitments of the links kept in
// that exercise's DESPSA_PESSOAL_RO.XML.
void TestRgfAnexo1Estadual::roVinculosPacs2018()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2019, "RO");
    ex.exec("UPDATE PARAMSTN SET PACS = 'S'");
    ExercicioRgf ex2018(base.addDatabase("BRUX2019.FDB"), 2018, "RO");
    ex2018.exec("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES ('DESPSA_PESSOAL_RO.XML', ?)",
                {listaVinculos("0707")});
    const int pacs = ex2018.ficha("3.1.90.04.00");
    const int outro = ex2018.ficha("3.1.90.04.00");
    ex2018.exec("UPDATE DESDIS SET VINGRUPO = '07', VINCODIGO = '07' WHERE FICHA = ?", {pacs});
    ex2018.liquida(pacs, 6, 60);
    ex2018.liquida(outro, 6, 1);
    rcl(ex, "RO", "04", 100000);
    RecordingDialogSeam seam;
    Ambiente amb(base);
    QVERIFY2(amb.calcula("04"), qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(linha(base.db(), 17, "04", 2019).meses, QVector<double>({0, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

void TestRgfAnexo1Estadual::movimentosAgrupadosIguaisPorLinha_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<int>("ano");
    // The lines whose rules' statements run beside the reading of the grouped movements, by case: those
    // that read SP's ledger; every other line (SP's line 29 of 2022, the revenue lines of RO, MA and RS
    // and RS's open commitments) is read from the run.
    QTest::addColumn<PorCaso>("porConsulta");
    // The link list RO's PACS/PSF of 2018 and PI's line 16 read, stored in both exercises; its items
    // hold '%'s of their own, which the statements' LIKE reads as any run of characters.
    QTest::addColumn<QString>("vinculos");
    const auto casos = [](const char* dezembro, const char* abril) {
        return PorCaso{{"12 E", dezembro}, {"04 L", abril}};
    };
    QTest::newRow("SP 2019") << "SP" << 2019 << casos("16", "16") << "";
    QTest::newRow("SP 2020") << "SP" << 2020 << casos("16", "16") << "";
    QTest::newRow("SP 2021") << "SP" << 2021 << casos("16 6", "16 6") << "";
    QTest::newRow("SP 2022") << "SP" << 2022 << casos("16 27 6", "16 27 6") << "";
    QTest::newRow("RO 2020") << "RO" << 2020 << casos("", "") << "";
    QTest::newRow("RO 2021") << "RO" << 2021 << casos("", "") << "";
    QTest::newRow("MA 2019") << "MA" << 2019 << casos("", "") << "";
    QTest::newRow("MA 2020") << "MA" << 2020 << casos("", "") << "";
    QTest::newRow("GO 2020") << "GO" << 2020 << casos("", "") << "";
    QTest::newRow("GO 2022") << "GO" << 2022 << casos("", "") << "";
    QTest::newRow("RS 2019") << "RS" << 2019 << casos("", "") << "";
    QTest::newRow("RS 2021") << "RS" << 2021 << casos("", "") << "";
    // RO's list reaches the collections of the executive's sheets only in April's window.
    QTest::newRow("RO 2019, links with %")
        << "RO" << 2019 << PorCaso{{"12 E", ""}, {"04 E", ""}, {"04 L", ""}} << "0%7; 1_%3";
    QTest::newRow("PI 2020, links with %") << "PI" << 2020 << casos("", "") << "%;0%7";
}

// In a state court's layout the lines that read the run's grouped movements get the amounts their
// statements over the movements give, to the cent, in December and in April (the window reaching
// into the previous exercise's database), for the executive and the legislative scope (the cases
// porConsulta names); the deductions read from revenue included.
void TestRgfAnexo1Estadual::movimentosAgrupadosIguaisPorLinha()
{
    QFETCH(QString, uf);
    QFETCH(int, ano);
    QFETCH(PorCaso, porConsulta);
    QFETCH(QString, vinculos);
    std::unique_ptr<Exercicios>& semeados = m_exercicios[ano];
    if (!semeados)
        semeados = std::make_unique<Exercicios>(ano);
    const std::unique_ptr<TestDatabase> copia = semeados->base.copy();
    QVERIFY(copia);
    TestDatabase& base = *copia;
    ExercicioRgf ex(base.db(), ano, semeados->atual);
    ExercicioRgf exAnterior(base.added(0), ano - 1, semeados->anterior);
    for (ExercicioRgf* e : {&ex, &exAnterior}) {
        e->exec("UPDATE CADCLI SET EST = ?", {uf});
        if (!vinculos.isEmpty()) {
            for (const char* arquivo : {"DESPSA_PESSOAL_RO.XML", "DESPSA_PESSOAL_PI.XML"})
                e->exec("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?)",
                        {QString::fromLatin1(arquivo), listaVinculos(vinculos)});
            // Links that pass ('0707'), that nearly pass ('1707' holds '0' and '7' but does not start
            // with '0') and without a code, spread over the sheets, collections and commitments.
            e->exec("UPDATE DESDIS SET VINGRUPO = IIF(MOD(FICHA, 2) = 0, '07', '17'), VINCODIGO = '07'");
            e->exec("UPDATE DESPES SET VINGRUPO = IIF(MOD(PKEMP, 3) = 0, '07', '17'), "
                    "VINCODIGO = IIF(MOD(PKEMP, 3) = 2, NULL, '07')");
        }
        // The income tax withheld, one of its deduction entries, and a health programme's transfers.
        const int irrf = e->receita("1113.03.1.1.01.00");
        const int pacs = e->receita("1718.99.9.1.00.00");
        e->exec("UPDATE RECDIS SET FONCODIGO = '27', FONRO = 10 WHERE FICHA = ?", {pacs});
        if (!vinculos.isEmpty()) {
            e->exec("UPDATE RECDIS SET VINGRUPO = '07', VINCODIGO = '07' WHERE FICHA = ?", {pacs});
            e->exec("UPDATE RECDIS SET VINGRUPO = '17', VINCODIGO = '07' WHERE FICHA = ?", {irrf});
        }
        for (int m = 1; m <= 12; ++m) {
            e->recebe(irrf, m, 300 + m);
            e->recebe(pacs, m, 40.5 * m);
        }
        e->exec("INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (?, ?, ?, -25)",
                {e->receita("9113.03.1.1.01.00"), irrf, QDate(e->ano(), 6, 3)});
    }
    ex.exec("UPDATE PARAMSTN SET IRRF = 'S', PACS = 'S', VERBAS = 'S', PACS_RE_DESP = 'R'");
    rcl(ex, uf, "12", 100000);
    rcl(ex, uf, "04", 90000);

    RecordingDialogSeam seam;
    Ambiente amb(base);
    int linhasComValor = 0;
    for (const QString& caso : porConsulta.keys()) {
        const QString mes = caso.section(' ', 0, 0);
        const QString tipo = caso.section(' ', 1, 1);
        QMap<int, QVector<double>> resultado[2];
        for (int agrupado = 0; agrupado < 2; ++agrupado) {
            RgfAnexo1 m(ledgerRequest(amb.conexao, &amb.anterior, &amb.servico, {}, "N", tipo, mes.toInt()));
            m.usaMovimentosAgrupados(agrupado);
            QVERIFY2(m.executa(false, true).ok(), qPrintable(seam.messageTexts().join('|')));
            resultado[agrupado] = linhasCalculadas(m);
            if (agrupado) {
                QStringList l;
                for (const int codigo : m.linhasPorConsulta())
                    l << QString::number(codigo);
                l.sort();
                QCOMPARE(l.join(' '), porConsulta.value(caso));
            }
        }
        QVERIFY2(resultado[1] == resultado[0], qPrintable(caso));
        for (const QVector<double>& l : std::as_const(resultado[0]))
            linhasComValor += l.at(13) != 0;
    }
    QVERIFY2(linhasComValor >= 8, qPrintable(QString::number(linhasComValor)));
}

QTEST_MAIN(TestRgfAnexo1Estadual)
#include "tst_RgfAnexo1Estadual.moc"
