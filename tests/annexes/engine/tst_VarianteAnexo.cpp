/*
 * Checks how a year, a state and a layout form pick one row from a table of editions, and how a
 * second table is tested for gaps against the first. edicaoDe takes the first row that fits, so
 * the order of kTabela is part of what is tested: a particular row has to stand before the general
 * one it overrides. The same table serves as the list of editions in the coverage test, which
 * makes a change to one of its rows show up in several slots.
 */
#include "annexes/engine/ContextoCatalogo.h"
#include "annexes/engine/VarianteAnexo.h"

#include <QTest>

class TestVarianteAnexo : public QObject
{
    Q_OBJECT

private slots:
    void escolha_data();
    void escolha();
    void doContexto();
    void tabelaAoLadoDasEdicoes();
};

namespace {

// A table as the annexes write them: the particular editions first.
const Edicao<QString> kTabela[] = {
    {2021, 2021, "SP/X", QStringLiteral("sp x 2021")},
    {2019, 2019, "E/X", QStringLiteral("x 2019")},
    {2022, 2022, "SP", QStringLiteral("sp 2022")},
    {2022, kSemFim, layouts::kNacional, QStringLiteral("nacional 2022")},
    {2020, 2021, layouts::kEstaduais, QStringLiteral("estadual 2020")},
    {2019, 2021, layouts::kTodos, QStringLiteral("2019")},
};

} // namespace

void TestVarianteAnexo::escolha_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("forma");
    QTest::addColumn<QString>("edicao");
    QTest::newRow("before every edition") << 2018 << QString() << QString() << QString();
    QTest::newRow("first year, national") << 2019 << QString() << QString() << "2019";
    // Form "N" passes over the "E/X" row of the same year and reaches the row for all layouts.
    QTest::newRow("first year, a state") << 2019 << "RO"
                                         << "N"
                                         << "2019";
    QTest::newRow("state rows win over the general one") << 2020 << "RO"
                                                         << "N"
                                                         << "estadual 2020";
    // The form alone marks a state court's layout here: with "N" and no state, the row for state
    // layouts still fits.
    QTest::newRow("a state court's layout without its state") << 2020 << QString() << "N"
                                                              << "estadual 2020";
    // The 2020-2021 row is for state layouts, so the national variant falls through to the
    // 2019-2021 row for all of them.
    QTest::newRow("national skips the state rows") << 2021 << QString() << QString() << "2019";
    QTest::newRow("one form of a state's layout") << 2021 << "SP"
                                                  << "X"
                                                  << "sp x 2021";
    QTest::newRow("the state's other form") << 2021 << "SP"
                                            << "N"
                                            << "estadual 2020";
    QTest::newRow("one form of every state's layout") << 2019 << "GO"
                                                      << "X"
                                                      << "x 2019";
    // RO does not fit "SP/X", and "E/X" ends in 2019, so form "X" lands on the state row without a
    // form.
    QTest::newRow("the form of another state") << 2021 << "RO"
                                               << "X"
                                               << "estadual 2020";
    QTest::newRow("one state's edition") << 2022 << "SP"
                                         << "N"
                                         << "sp 2022";
    // In 2022 only SP and the national layout have rows, so RO gets no edition at all; there is no
    // fallback to the national one.
    QTest::newRow("another state has none") << 2022 << "RO"
                                            << "N" << QString();
    QTest::newRow("open end") << 2030 << QString() << QString() << "nacional 2022";
}

void TestVarianteAnexo::escolha()
{
    QFETCH(int, ano);
    QFETCH(QString, uf);
    QFETCH(QString, forma);
    QFETCH(QString, edicao);
    const VarianteAnexo v{ano, uf, forma};
    const QString* valor = edicaoDe(v, kTabela);
    // edicaoDe returns a null pointer when no row fits; it is turned into the empty string that
    // the data rows use for "none".
    QCOMPARE(valor ? *valor : QString(), edicao);
}

// The national layout is "S" whatever state the parameters name; a state's code and the layout's
// form are read as written in upper case.
void TestVarianteAnexo::doContexto()
{
    ContextoCatalogo c;
    c.ano = 2022;
    c.layout = QStringLiteral("S");
    c.uf = QStringLiteral("SP");
    QVERIFY(VarianteAnexo::de(c).nacional());
    c.layout = QStringLiteral("N");
    // The trailing blank and the lower case are both deliberate: the state has to come out as "SP"
    // to match the table.
    c.uf = QStringLiteral("sp ");
    QCOMPARE(VarianteAnexo::de(c).uf, QStringLiteral("SP"));
    QCOMPARE(VarianteAnexo::de(c).forma, QStringLiteral("N"));
    c.layout = QStringLiteral("S");
    QVERIFY(VarianteAnexo::de(c).forma.isEmpty());
    QCOMPARE(VarianteAnexo::de(c).ano, 2022);
    // A state court's layout without a state takes no national edition, nor any one state's.
    c.layout = QStringLiteral("N");
    c.uf = QString();
    const VarianteAnexo semEstado = VarianteAnexo::de(c);
    QVERIFY(!semEstado.nacional());
    // For 2022 the table offers the "SP" row, which needs the state, and the national row, which
    // refuses form "N"; the result is null. Two lines on, 2020 finds the row for state layouts.
    QCOMPARE(edicaoDe(semEstado, kTabela), nullptr);
    c.ano = 2020;
    QCOMPARE(*edicaoDe(VarianteAnexo::de(c), kTabela), QStringLiteral("estadual 2020"));
}

// A table read by year beside the editions names every year and layout they build that it has no row
// for: a state's year, the national year of a row without end, not the years it covers.
void TestVarianteAnexo::tabelaAoLadoDasEdicoes()
{
    const Edicao<int> kAte2021[] = {{2019, 2021, layouts::kTodos, 1}};
    // The messages follow the row order of kTabela. The open-ended national row is checked at its
    // first year only, 2022, so later years produce no message.
    QCOMPARE(variantesSemLinha(QStringLiteral("kAte2021"), variantesDasEdicoes(kTabela), kAte2021),
             QStringList({QStringLiteral("kAte2021: nenhuma linha para 2022 (SP)"),
                          QStringLiteral("kAte2021: nenhuma linha para 2022 (nacional)")}));
    // The national rows alone leave every state court's form uncovered, "X" apart.
    const Edicao<int> kNacional[] = {{0, kSemFim, layouts::kNacional, 1}};
    // The 2020-2021 state row is checked year by year and gives two messages. Its layout is
    // printed as "E", while a row limited to one form prints that form too, as in "E/X".
    QCOMPARE(variantesSemLinha(QStringLiteral("kNacional"), variantesDasEdicoes(kTabela), kNacional),
             QStringList({QStringLiteral("kNacional: nenhuma linha para 2021 (SP/X)"),
                          QStringLiteral("kNacional: nenhuma linha para 2019 (E/X)"),
                          QStringLiteral("kNacional: nenhuma linha para 2022 (SP)"),
                          QStringLiteral("kNacional: nenhuma linha para 2020 (E)"),
                          QStringLiteral("kNacional: nenhuma linha para 2021 (E)")}));
    const Edicao<int> kTodosOsAnos[] = {{0, kSemFim, layouts::kTodos, 1}};
    // One row from year 0 without end and for all layouts covers whatever kTabela builds, so the
    // list comes back empty.
    QVERIFY(variantesSemLinha(QStringLiteral("kTodosOsAnos"), variantesDasEdicoes(kTabela), kTodosOsAnos).isEmpty());
}

// No application object is created; these tests need neither an event loop nor a display.
QTEST_APPLESS_MAIN(TestVarianteAnexo)
#include "tst_VarianteAnexo.moc"
