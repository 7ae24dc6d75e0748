/*
 * Checks the text file that GerarAnexo15 writes from the stored rows of ANEXO_RGF_01, and the
 * rules in RegrasRgf that choose the entity type and the period. Most writer tests set a period,
 * build the context with cria(), insert a client and annex rows, run gera() and then compare the
 * fixed-width records and the error log. When no rows match, the writer first asks for the annex
 * calculation, which the tests stand in for with a callback. The last two generation tests go
 * through the whole module instead, and so also cover its messages and file status.
 */
#include "ContextoDeTeste.h"
#include "GeracaoDeTeste.h"
#include "export/text/GerarAnexo15.h"
#include "export/text/RegrasRgf.h"
#include "schema/DemoDatabase.h"
#include "support/GoldenFile.h"
#include "support/TableSeed.h"

#include <QTest>

namespace {

// One stored annex-1 line of December 2020, national layout: its code, the twelve months, total and
// unprocessed commitments (expense lines) or value and percentage (revenue and limit lines).
void linha(TestDatabase& base, int codigo, const QList<QVariant>& v, const QString& tipo = QStringLiteral("E"),
           const QString& ano = QStringLiteral("2020"), const QString& mes = QStringLiteral("12"))
{
    // The 4 key values plus 16 amounts fill the 20 placeholders in column order: indexes 0 to 11
    // are the months, 12 TOTAL, 13 RNPROC, 14 VALOR and 15 PERC1. A shorter list is padded with
    // null variants, so a caller gives only the leading amounts and the rest are stored as NULL.
    QVariantList p{codigo, tipo, ano, mes};
    for (int i = 0; i < 16; ++i)
        p << (i < v.size() ? v.at(i) : QVariant());
    base.exec("INSERT INTO ANEXO_RGF_01 (CODIGO, TIPO_ENTIDADE, ANO, MES, LAYOUT_STN, MES1, MES2, MES3, MES4, MES5, "
              "MES6, MES7, MES8, MES9, MES10, MES11, MES12, TOTAL, RNPROC, VALOR, PERC1) "
              "VALUES (?, ?, ?, ?, 'S', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              p);
}

// Month m holds base * m, so every column differs and a swapped month would show. The total is 78
// times the base: meses(1) gives 1 to 12, then 78, then 12.5 unprocessed. VALOR and PERC1 stay
// NULL, as the list ends at 14 values.
QList<QVariant> meses(double base)
{
    QList<QVariant> v;
    double total = 0;
    for (int m = 1; m <= 12; ++m) {
        v << base * m;
        total += base * m;
    }
    v << total << 12.5;
    return v;
}

void cliente(TestDatabase& base, const QString& nome)
{
    TableSeed(base).client({{"CGC", "0"}, {"CLNT1", nome}, {"EST", TableSeed::omit}});
}

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which supply the rows
// for the slot of the same name without the suffix.
class TestGerarAnexo15 : public QObject
{
    Q_OBJECT

private slots:
    void arquivo();
    void codigos();
    void tipoEntidade_data();
    void tipoEntidade();
    void periodoDoBimestre_data();
    void periodoDoBimestre();
    void semLinhasCalculaUmaVez();
    void falhaDoAnexo();
    void demonstracao();
};

// Expense lines in "1 " records, revenue and limit lines in "2 " records with the court's codes
// (16 becomes 17, 17 becomes 18), the month-label row and the other scopes and months left out, an
// unknown code in blanks with a kind-4 entry.
void TestGerarAnexo15::arquivo()
{
    ContextoDeTeste c;
    c.periodo = PeriodoAnexo::doBimestre(2020, 6, 12);
    c.escolhas.vEntidade = QStringLiteral("0001 - PREFEITURA MUNICIPAL");
    c.cria();
    cliente(c.base, QStringLiteral("Prefeitura Municipal de Exemplo"));
    // Code 0 is the month-label row: its amounts are month and year numbers, so it must not become
    // a record.
    linha(c.base, 0, {122019, 12020});
    linha(c.base, 1, meses(1000.01));
    linha(c.base, 16, meses(-3.5));
    // Fourteen empty values push the amount to index 14, VALOR. PERC1 stays NULL, which the writer
    // puts out as zeros without a log entry.
    linha(c.base, 17,
          {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
           QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 1234567.89});
    linha(c.base, 21, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 456.78, 48.6});
    linha(c.base, 30, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    // This row and the next differ from the wanted ones only in entity type or month, so either
    // appearing in the file would break the record count below.
    linha(c.base, 2, meses(1), QStringLiteral("C"));
    linha(c.base, 3, meses(1), QStringLiteral("E"), QStringLiteral("2020"), QStringLiteral("10"));
    GerarAnexo15().gera(*c.ctx);

    const QByteArray bytes = c.le(QStringLiteral("A15_202006.TXT"));
    QList<QByteArray> r = bytes.split('\n');
    // The file ends with a line feed, so split() leaves an empty last element that is not a
    // record.
    r.removeLast();
    // Header, the five rows with codes 1, 16, 17, 21 and 30, and the trailer.
    QCOMPARE(r.size(), 1 + 5 + 1);
    for (const QByteArray& registro : r)
        QCOMPARE(registro.size(), 219 + 1);
    // Amounts are in cents over 14 positions, starting after the kind and a nine-character code
    // field: 1000.01 becomes 00000000100001. A minus sign takes the first position, so -3.5
    // becomes -0000000000350.
    QVERIFY(r.at(1).startsWith("1 1        00000000100001"));
    QVERIFY(r.at(2).startsWith("1 17       -0000000000350"));
    QCOMPARE(r.at(3).left(39), QByteArray("2 18       0000012345678900000000000000"));
    // The percentage also carries two decimals: 48.6 is written as 4860, after 456.78 as 45678.
    QCOMPARE(r.at(4).left(39), QByteArray("2 22       0000000004567800000000004860"));
    QVERIFY(r.at(5).startsWith("2          "));
    QVERIFY(r.at(6).startsWith("9    "));
    QVERIFY(GoldenFile::matches(bytes, QStringLiteral("export/text/golden/A15_202006.TXT")));
    // Matching rows were already stored, so no calculation may be requested.
    QVERIFY(c.pedidos.isEmpty());
    // The header counts as record 1, so the fifth row is sequence 6. The log is in a single-byte
    // encoding, hence the hex escapes. The literal is split after \xd3 because the following D is
    // a hex digit and would be read as part of the escape.
    QCOMPARE(
        c.le(QStringLiteral("log_erro_A15_202006.dat")),
        QByteArray("Registro:1 Sequ\xeancia:6 Erro:4 Descri\xe7\xe3o do Erro: Informa\xe7\xe3o do Registro Inv\xe1lida"
                   "(Campo:C\xd3"
                   "DIGO DA LINHA 30)\r\n"));
}

// Codes 1 to 15 unchanged, 16 to 24 one up, others none; line 25 of 2021 and 2022 gives no record
// and no log entry.
void TestGerarAnexo15::codigos()
{
    QCOMPARE(GerarAnexo15::codigoLinhaA15(1), QStringLiteral("1"));
    QCOMPARE(GerarAnexo15::codigoLinhaA15(15), QStringLiteral("15"));
    QCOMPARE(GerarAnexo15::codigoLinhaA15(16), QStringLiteral("17"));
    QCOMPARE(GerarAnexo15::codigoLinhaA15(24), QStringLiteral("25"));
    QCOMPARE(GerarAnexo15::codigoLinhaA15(25), QString());
    QCOMPARE(GerarAnexo15::codigoLinhaA15(-1), QString());

    ContextoDeTeste c;
    c.periodo = PeriodoAnexo::doBimestre(2021, 2, 4);
    c.cria();
    cliente(c.base, QStringLiteral("Prefeitura"));
    // No entity is chosen in this test, and the city hall then reads the consolidated rows, type
    // C.
    linha(c.base, 24, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 5.4}, QStringLiteral("C"), QStringLiteral("2021"),
          QStringLiteral("04"));
    linha(c.base, 25, meses(1), QStringLiteral("C"), QStringLiteral("2021"), QStringLiteral("04"));
    GerarAnexo15().gera(*c.ctx);
    QList<QByteArray> r = c.le(QStringLiteral("A15_202102.TXT")).split('\n');
    // Header, one record, trailer and the empty piece after the last line feed, which is not
    // removed here.
    QCOMPARE(r.size(), 4);
    QVERIFY(r.at(1).startsWith("2 25 "));
    QVERIFY(r.at(2).startsWith("9 "));
    QVERIFY(c.le(QStringLiteral("log_erro_A15_202102.dat")).isEmpty());
}

void TestGerarAnexo15::tipoEntidade_data()
{
    QTest::addColumn<QString>("clnt1");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("city hall, its item") << "PREFEITURA MUNICIPAL DE X"
                                         << "0001 - PREFEITURA MUNICIPAL"
                                         << "E";
    QTest::newRow("city hall, lower case") << "Prefeitura Municipal de X"
                                           << "0001 - Prefeitura"
                                           << "E";
    QTest::newRow("city hall, consolidated") << "PREFEITURA MUNICIPAL DE X"
                                             << "0000 - CONSOLIDADO"
                                             << "C";
    // A city hall gets E only for its own item; another body's item falls back to the consolidated
    // type.
    QTest::newRow("city hall, chamber's item") << "PREFEITURA MUNICIPAL DE X"
                                               << "0002 - CAMARA MUNICIPAL"
                                               << "C";
    QTest::newRow("PM") << "PM DE X"
                        << "0001 - PREFEITURA"
                        << "E";
    QTest::newRow("chamber") << "CAMARA MUNICIPAL DE X"
                             << "0001 - CAMARA"
                             << "L";
    // A chamber is L even with no item chosen, and the accented spelling must be recognised too.
    QTest::newRow("chamber with accent") << "Câmara Municipal de X"
                                         << ""
                                         << "L";
    QTest::newRow("other") << "Instituto de Previdência"
                           << "0001 - INSTITUTO"
                           << "E";
}

void TestGerarAnexo15::tipoEntidade()
{
    QFETCH(QString, clnt1);
    QFETCH(QString, entidade);
    QFETCH(QString, tipo);
    QCOMPARE(RegrasRgf::tipoEntidade(clnt1, entidade), tipo);
}

void TestGerarAnexo15::periodoDoBimestre_data()
{
    QTest::addColumn<int>("bimestre");
    QTest::addColumn<bool>("sim");
    QTest::addColumn<QString>("esperado"); // semestral + period + last month, or "-"
    QTest::addColumn<int>("perguntas");
    // Bimesters 1 and 5 end in February and October, which close neither a four-month period nor a
    // half-year, so there is no period. Where perguntas is 0 the answer column has no effect.
    QTest::newRow("1") << 1 << true << "-" << 0;
    QTest::newRow("2") << 2 << true << "N1 4" << 0;
    QTest::newRow("3") << 3 << false << "S1 6" << 0;
    QTest::newRow("4") << 4 << true << "N2 8" << 0;
    QTest::newRow("5") << 5 << true << "-" << 0;
    QTest::newRow("6 yes") << 6 << true << "S2 12" << 1;
    QTest::newRow("6 no") << 6 << false << "N3 12" << 1;
}

// The sixth bimester asks through the dialog seam; the answer chooses the period.
void TestGerarAnexo15::periodoDoBimestre()
{
    QFETCH(int, bimestre);
    QFETCH(bool, sim);
    QFETCH(QString, esperado);
    QFETCH(int, perguntas);
    ContextoDeTeste c;
    c.periodo = PeriodoAnexo::doBimestre(2020, bimestre, 2 * bimestre);
    c.cria();
    // The answer has to be queued before the call, since the question is asked inside it.
    if (perguntas)
        c.seam.answerMessage(sim ? DialogSeam::Yes : DialogSeam::No);
    const std::optional<RegrasRgf::PeriodoRgf> p = RegrasRgf::periodoDoBimestre(*c.ctx);
    // For bimester 6 answered No, this builds N, 3 and 12 into "N3 12".
    const QString obtido =
        p ? QStringLiteral("%1%2 %3").arg(p->semestral).arg(p->quadrimestre).arg(p->mesFinal()) : QStringLiteral("-");
    QCOMPARE(obtido, esperado);
    QCOMPARE(c.seam.messageTexts().size(), perguntas);
    // first() needs a non-empty list, so the text is compared only when a question was expected.
    if (perguntas)
        QCOMPARE(c.seam.messageTexts().first(), RegrasRgf::kPerguntaSemestral);
}

// An empty table asks for annex 1 of the bimester's last month and the entity type once; what it
// stores is written, and the next file asks nothing.
void TestGerarAnexo15::semLinhasCalculaUmaVez()
{
    ContextoDeTeste c;
    c.periodo = PeriodoAnexo::doBimestre(2020, 2, 4);
    c.escolhas.vEntidade = QStringLiteral("0000 - CONSOLIDADO");
    c.cria();
    cliente(c.base, QStringLiteral("PREFEITURA DE X"));
    // The callback stands in for the annex module. Its row must carry type C and month 04, the
    // keys the consolidated choice and bimester 2 lead to, or the writer would not find it.
    c.calculo = [&c] { linha(c.base, 1, meses(1), QStringLiteral("C"), QStringLiteral("2020"), QStringLiteral("04")); };
    GerarAnexo15 escritor;
    escritor.gera(*c.ctx);
    QCOMPARE(c.pedidos, QStringList{QStringLiteral("%1 4 2 2020-03-01 2020-04-30").arg(int(Anexo::RgfAnexo1))});
    QCOMPARE(c.le(QStringLiteral("A15_202002.TXT")).split('\n').size(), 4);

    // The database keeps the row from the first run, so the second run finds it and the request
    // count stays at 1.
    c.cria();
    escritor.gera(*c.ctx);
    QCOMPARE(c.pedidos.size(), 1);
}

// A calculation that fails is logged as an empty table and the run ends with errors; the file
// holds header and trailer.
void TestGerarAnexo15::falhaDoAnexo()
{
    GeracaoDeTeste g(&GeracaoDeTeste::prefeitura);
    QStringList tipos;
    g.dm->m_anexos.registra(Anexo::RgfAnexo1, [&tipos](const PedidoAnexo& p) {
        tipos << p.tipoEntidade + QString::number(p.periodo.mes);
        return ResultadoAnexo::falhou(QStringLiteral("sem receita"));
    });
    // The last two arguments are zero-based positions: 0 and 1 mean bimester 1 and month 2, hence
    // "E2" below and 202001 in the file name.
    g.gera(&EscolhasGeracao::ckAnexo15, QStringLiteral("0001 - Prefeitura"), 0, 1);
    QCOMPARE(tipos, QStringList{QStringLiteral("E2")});
    QCOMPARE(g.dm->lstArqs()->linha(0).estado, ListaArquivos::CriadoComErros);
    QCOMPARE(g.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Erro!")});
    QCOMPARE(g.le(QStringLiteral("A15_202001.TXT")).split('\n').size(), 3);
    QVERIFY(g.le(QStringLiteral("log_erro_A15_202001.dat")).contains("Tabela Vazia(Campo:ANEXO_RGF_01: sem receita)"));
}

// The demo municipality's sixth bimester of 2020, through the program's own annex 1: the executive's
// December, expense and limit lines.
void TestGerarAnexo15::demonstracao()
{
    GeracaoDeTeste g([](TestDatabase& base) { base.seedDemo(2020, {3, 0.05}); });
    g.gera(&EscolhasGeracao::ckAnexo15, QStringLiteral("0001 - PREFEITURA MUNICIPAL"), 5, 11);
    QCOMPARE(g.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});
    QList<QByteArray> r = g.le(QStringLiteral("A15_202006.TXT")).split('\n');
    r.removeLast();
    // Counted after the run, because the annex rows are computed during it. Code 0 is excluded as
    // it gives no record.
    const int linhas = g.base
                           .scalar("SELECT COUNT(*) FROM ANEXO_RGF_01 WHERE ANO = '2020' AND MES = '12' AND "
                                   "TIPO_ENTIDADE = 'E' AND LAYOUT_STN = 'S' AND CODIGO <> 0")
                           .toInt();
    // Guards the next comparison, which an empty table and a file with only header and trailer
    // would also satisfy.
    QVERIFY(linhas >= 20);
    QCOMPARE(r.size(), 2 + linhas);
    QVERIFY(r.at(1).startsWith("1 1  "));
    QVERIFY(r.at(r.size() - 2).startsWith("2 25 "));
}

// The class is declared in a .cpp file, so the moc output has to be included here for its
// meta-object code to be built.
QTEST_MAIN(TestGerarAnexo15)
#include "tst_GerarAnexo15.moc"
