// The detail listings the annexes offer beside their lines (RREO 3's receipts of a month, RREO 8's
// commitments of education, RGF 1's personnel commitments of a month), run on the demo's exercises
// against the statements they were first written as, which referencias/listagens.sql keeps whole,
// codes and month written into their text.
#include "annexes/engine/ListagemEmpenhos.h"
#include "annexes/rgf/MontaAnexoRgf1.h"
#include "annexes/rreo/MontaAnexo3.h"
#include "annexes/rreo/MontaAnexo8.h"
#include "platform/SqlQuery.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

ContextoRgf1 contextoRgf1(int ano)
{
    ContextoRgf1 c;
    c.catalogo.ano = ano;
    c.catalogo.layout = QStringLiteral("S");
    c.mes = QStringLiteral("12");
    c.tipoEntidade = QStringLiteral("E");
    return c;
}

ContextoCatalogo contextoRreo3(int ano)
{
    ContextoCatalogo c;
    c.ano = ano;
    c.layout = QStringLiteral("S");
    return c;
}

// The listing a reference names: "rreo3 <year> <month>", "rgf1 <year> <month>" or
// "rreo8 <yyyy-mm-dd> <line>".
BoundSql listagem(const QString& nome)
{
    const QStringList p = nome.split(QLatin1Char(' '));
    if (p.value(0) == QLatin1String("rreo3"))
        return MontaAnexo3(contextoRreo3(p.value(1).toInt())).retornaRclFiltro(p.value(2));
    if (p.value(0) == QLatin1String("rgf1"))
        return MontaAnexoRgf1(contextoRgf1(p.value(1).toInt())).retornaRgfFiltro(p.value(2));
    return MontaAnexo8::retornaEnsinoFiltro(p.value(2).toInt(), QDate::fromString(p.value(1), Qt::ISODate));
}

// Every row a statement gives, each as its values in one text, sorted: the receipts' every column,
// the commitments' key.
QStringList linhas(FbDatabase& db, const BoundSql& consulta, bool receitas)
{
    SqlQuery q(db, consulta.sql, consulta.values);
    QStringList l;
    while (q.next()) {
        if (!receitas) {
            l << q.value(QStringLiteral("PKEMP")).toString();
            continue;
        }
        QStringList v;
        for (int i = 0; i < 5; ++i)
            v << q.value(i).toString();
        l << v.join(QLatin1Char('|'));
    }
    l.sort();
    return l;
}

// Whether a literal of the text, the commitments' columns apart, holds a digit: a code or a month
// written into it.
bool temCodigo(QString sql)
{
    static const QRegularExpression literal(QStringLiteral("'[^']*'"));
    static const QRegularExpression digito(QStringLiteral("\\d"));
    sql.remove(ListagemEmpenhos::selecao());
    for (auto m = literal.globalMatch(sql); m.hasNext();)
        if (m.next().captured().contains(digito))
            return true;
    return false;
}

} // namespace

class TestListagensDosAnexos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_demo.reset(); }
    void mesmasLinhasDaReferencia_data();
    void mesmasLinhasDaReferencia();
    void mesRecusado_data();
    void mesRecusado();
    void semListagem();

private:
    // The demo's 2021 and 2022, each in a database of its own.
    std::unique_ptr<TestDatabase> m_demo;
    FbDatabase* m_2022 = nullptr;
};

void TestListagensDosAnexos::initTestCase()
{
    m_demo = std::make_unique<TestDatabase>(QStringLiteral("BRUX2021.FDB"));
    m_demo->seedDemo(2021, {});
    m_2022 = &m_demo->addDatabase(QStringLiteral("BRUX2022.FDB"));
    m_demo->seedDemo(*m_2022, 2022, {});
    // What the demo has none of: basic education paid from the sources of the education listing's
    // lines 6 and 7 of either form, and an unpaid commitment of an earlier exercise cancelled in 2019.
    for (FbDatabase* db : {&m_demo->db(), m_2022}) {
        TableSeed seed(*db);
        const QDate dia(db == m_2022 ? 2022 : 2021, 3, 15);
        int ficha = 990001;
        for (const char* fonte : {"1.114.0000", "1.118.0000", "1.541.0000", "1.542.0000"}) {
            seed.expenseSheet(ficha, {{"CFPRO", "12.361.0001.2001"}, {"FONTE_STN", fonte}})
                .commitment(ficha, ficha, dia, 100.0);
            ++ficha;
        }
        seed.expenseSheet(ficha, {{"CFPRO", "12.361.0001.2001"}, {"FONTE_STN", "1.112.0000"}, {"BALCO", "32110101"}})
            .commitment(ficha, ficha, QDate(2019, 10, 1), -50.0);
    }
}

void TestListagensDosAnexos::mesmasLinhasDaReferencia_data()
{
    QTest::addColumn<QString>("referencia");
    QFile f(qEnvironmentVariable("BRUX_TESTS_DIR") + QStringLiteral("/annexes/referencias/listagens.sql"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList texto = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i + 1 < texto.size(); i += 2) {
        QVERIFY(texto.at(i).startsWith(QLatin1String("-- ")));
        QTest::newRow(qPrintable(texto.at(i).mid(3))) << texto.at(i + 1);
    }
}

// The listing lists what the statement it replaces lists, row for row, on both exercises (some rows
// at least), and writes no code or month into its text.
void TestListagensDosAnexos::mesmasLinhasDaReferencia()
{
    QFETCH(QString, referencia);
    const QString nome = QString::fromLatin1(QTest::currentDataTag());
    const BoundSql consulta = listagem(nome);
    QVERIFY2(!consulta.isEmpty(), qPrintable(nome));
    QVERIFY2(!temCodigo(consulta.sql), qPrintable(consulta.sql));
    QCOMPARE(consulta.sql.count(QLatin1Char('?')), consulta.values.size());
    const bool receitas = nome.startsWith(QLatin1String("rreo3"));
    int listadas = 0;
    for (FbDatabase* db : {&m_demo->db(), m_2022}) {
        const QStringList esperadas = linhas(*db, {referencia, {}}, receitas);
        QCOMPARE(linhas(*db, consulta, receitas), esperadas);
        listadas += int(esperadas.size());
    }
    // The comparison lists something.
    QVERIFY(listadas > 0);
}

void TestListagensDosAnexos::mesRecusado_data()
{
    QTest::addColumn<QString>("mes");
    QTest::newRow("aspas") << "06' OR '1' = '1";
    QTest::newRow("treze") << "13";
    QTest::newRow("zero") << "00";
    QTest::newRow("vazio") << "";
    QTest::newRow("espaço") << "6 ";
    QTest::newRow("três dígitos") << "006";
}

// A month that is not one cannot reach a statement: the listings of a month give none; one or two
// digits give the same listing.
void TestListagensDosAnexos::mesRecusado()
{
    QFETCH(QString, mes);
    for (int ano : {2021, 2022}) {
        QVERIFY(MontaAnexo3(contextoRreo3(ano)).retornaRclFiltro(mes).isEmpty());
        QVERIFY(MontaAnexoRgf1(contextoRgf1(ano)).retornaRgfFiltro(mes).isEmpty());
        const BoundSql seis = MontaAnexo3(contextoRreo3(ano)).retornaRclFiltro(QStringLiteral("6"));
        QCOMPARE(seis.sql, MontaAnexo3(contextoRreo3(ano)).retornaRclFiltro(QStringLiteral("06")).sql);
        QCOMPARE(seis.values, MontaAnexo3(contextoRreo3(ano)).retornaRclFiltro(QStringLiteral("06")).values);
        QVERIFY(seis.values.contains(QVariant(QStringLiteral("6"))));
    }
}

// An exercise or a line without a listing gives no statement, rather than one the database refuses;
// RGF 1 lists any exercise after its last edition by the chart of 2022.
void TestListagensDosAnexos::semListagem()
{
    for (int ano : {2018, 2023}) {
        QVERIFY(MontaAnexo3(contextoRreo3(ano)).retornaRclFiltro(QStringLiteral("06")).isEmpty());
        QVERIFY(MontaAnexo8::retornaEnsinoFiltro(1, QDate(ano, 6, 30)).isEmpty());
    }
    for (int linha : {0, 8})
        QVERIFY(MontaAnexo8::retornaEnsinoFiltro(linha, QDate(2022, 6, 30)).isEmpty());
    QVERIFY(MontaAnexo8::retornaEnsinoFiltro(1, QDate()).isEmpty());
    const BoundSql rgf2023 = MontaAnexoRgf1(contextoRgf1(2023)).retornaRgfFiltro(QStringLiteral("03"));
    QCOMPARE(rgf2023.sql, MontaAnexoRgf1(contextoRgf1(2022)).retornaRgfFiltro(QStringLiteral("03")).sql);
    SqlQuery q(*m_2022, rgf2023.sql, rgf2023.values);
}

QTEST_MAIN(TestListagensDosAnexos)
#include "tst_ListagensDosAnexos.moc"
