#include "ContextoDeTeste.h"
#include "GeracaoDeTeste.h"
#include "annexes/rgf/RgfAnexo2.h"
#include "export/text/GerarAnexo16.h"
#include "export/text/RegrasRgf.h"
#include "schema/DemoDatabase.h"
#include "support/GoldenFile.h"
#include "support/TableSeed.h"

#include <QTest>

namespace {

// One stored annex-2 line: code, period, period kind, layout and its four amounts.
void linha(TestDatabase& base, int codigo, const QString& quad, const QString& semestral, const QVariantList& v,
           const QString& layout = QStringLiteral("S"))
{
    QVariantList p{codigo, quad, semestral, layout};
    for (int i = 0; i < 4; ++i)
        p << (i < v.size() ? v.at(i) : QVariant());
    base.exec("INSERT INTO ANEXO_RGF_02 (CODIGO, QUADRIMESTRE, SEMESTRAL, LAYOUT_STN, SALDO_ANTERIOR, QUAD_1, QUAD_2, "
              "QUAD_3) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
              p);
}

void cliente(TestDatabase& base)
{
    TableSeed(base).client({{"CGC", "0"}, {"CLNT1", "Prefeitura"}, {"EST", TableSeed::omit}});
}

} // namespace

class TestGerarAnexo16 : public QObject
{
    Q_OBJECT

private slots:
    void arquivo();
    void periodos_data();
    void periodos();
    void semLinhasCalculaUmaVez();
    void falhaDoAnexo();
    void demonstracao();
};

// "1 " records of 419 characters in code order, negative and empty amounts; the state layout's
// rows and the other periods left out. An empty amount is one the annex could not compute: the period
// is asked for again, and what stays empty is written as 0 and logged.
void TestGerarAnexo16::arquivo()
{
    ContextoDeTeste c;
    c.periodo = PeriodoAnexo::doBimestre(2020, 6, 12);
    c.cria();
    cliente(c.base);
    c.seam.answerMessage(DialogSeam::No);
    linha(c.base, 26, "3", "N", {9000, 4000, 8000, 12000});
    linha(c.base, 1, "3", "N", {1234567.89, -10.5, 0, 172});
    linha(c.base, 29, "3", "N", {1.11, 2.78, 1.67, QVariant()});
    linha(c.base, 1, "3", "N", {1, 1, 1, 1}, QStringLiteral("N"));
    linha(c.base, 1, "2", "S", {2, 2, 2, 2});
    GerarAnexo16().gera(*c.ctx);

    QCOMPARE(c.seam.messageTexts(), QStringList{RegrasRgf::kPerguntaSemestral});
    const QByteArray bytes = c.le(QStringLiteral("A16_202006.TXT"));
    QList<QByteArray> r = bytes.split('\n');
    r.removeLast();
    QCOMPARE(r.size(), 1 + 3 + 1);
    QCOMPARE(c.passos.size(), r.size()); // the file's bar steps once per record, no more
    for (const QByteArray& registro : r)
        QCOMPARE(registro.size(), 419 + 1);
    QCOMPARE(r.at(1).left(67), QByteArray("1 1        00000123456789-00000000010500000000000000000000000017200"));
    QVERIFY(r.at(2).startsWith("1 26       00000000900000"));
    QVERIFY(r.at(3).startsWith("1 29       00000000000111"));
    QVERIFY(r.at(4).startsWith("9    "));
    QVERIFY(GoldenFile::matches(bytes, QStringLiteral("export/text/golden/A16_202006.TXT")));
    QCOMPARE(c.pedidos, QStringList{QStringLiteral("%1 12 6 2020-09-01 2020-12-31").arg(int(Anexo::RgfAnexo2))});
    QCOMPARE(c.le(QStringLiteral("log_erro_A16_202006.dat")),
             QByteArray("Registro:1 Sequ\xeancia:4 Erro:1 Descri\xe7\xe3o do Erro: Campo Vazio(Campo:QUAD_3 DA LINHA "
                        "29)\r\n"));
}

void TestGerarAnexo16::periodos_data()
{
    QTest::addColumn<int>("bimestre");
    QTest::addColumn<bool>("semestral");
    QTest::addColumn<QString>("pedido"); // month, first and last day the annex is asked for
    QTest::addColumn<QString>("rgf");    // the period the module computes for it

    QTest::newRow("2: 1st four months") << 2 << false << "4 2020-01-01 2020-04-30"
                                        << "1N";
    QTest::newRow("3: 1st half") << 3 << false << "6 2020-01-01 2020-06-30"
                                 << "1S";
    QTest::newRow("4: 2nd four months") << 4 << false << "8 2020-05-01 2020-08-31"
                                        << "2N";
    QTest::newRow("6, yes: 2nd half") << 6 << true << "12 2020-07-01 2020-12-31"
                                      << "2S";
    QTest::newRow("6, no: 3rd four months") << 6 << false << "12 2020-09-01 2020-12-31"
                                            << "3N";
}

// The RGF period of the bimester, as the annex is asked for it and as its rows are read.
void TestGerarAnexo16::periodos()
{
    QFETCH(int, bimestre);
    QFETCH(bool, semestral);
    QFETCH(QString, pedido);
    QFETCH(QString, rgf);

    ContextoDeTeste c;
    c.periodo = PeriodoAnexo::doBimestre(2020, bimestre, 2 * bimestre);
    c.cria();
    cliente(c.base);
    if (bimestre == 6)
        c.seam.answerMessage(semestral ? DialogSeam::Yes : DialogSeam::No);
    GerarAnexo16().gera(*c.ctx);
    QCOMPARE(c.pedidos.size(), 1);
    QCOMPARE(c.pedidos.first().section(' ', 0, 0), QString::number(int(Anexo::RgfAnexo2)));
    QCOMPARE(c.pedidos.first().section(' ', 1, 1) + " " + c.pedidos.first().section(' ', 3), pedido);
    QCOMPARE(c.seam.unusedAnswers(), 0);

    // The module stores the rows under the period the file reads.
    PeriodoAnexo p;
    p.inicio = QDate::fromString(pedido.section(' ', 1, 1), Qt::ISODate);
    p.fim = QDate::fromString(pedido.section(' ', 2, 2), Qt::ISODate);
    const auto lido = RgfAnexo2::periodoRgf(p);
    QVERIFY(lido);
    QCOMPARE(lido->quadrimestre + lido->semestral, rgf);
}

// An empty table asks for annex 2 once; what it stores is written, and the next file asks nothing.
void TestGerarAnexo16::semLinhasCalculaUmaVez()
{
    ContextoDeTeste c;
    c.periodo = PeriodoAnexo::doBimestre(2020, 2, 4);
    c.cria();
    cliente(c.base);
    c.calculo = [&c] { linha(c.base, 1, "1", "N", {5, 6, 0, 0}); };
    GerarAnexo16 escritor;
    escritor.gera(*c.ctx);
    QCOMPARE(c.pedidos, QStringList{QStringLiteral("%1 4 2 2020-01-01 2020-04-30").arg(int(Anexo::RgfAnexo2))});
    QList<QByteArray> r = c.le(QStringLiteral("A16_202002.TXT")).split('\n');
    QCOMPARE(r.size(), 4);
    QVERIFY(r.at(1).startsWith("1 1        00000000000500000000000006000000000000000000000000000000"));

    c.cria();
    escritor.gera(*c.ctx);
    QCOMPARE(c.pedidos.size(), 1);
}

// A calculation that fails is logged as an empty table and the run ends with errors; the file holds
// header and trailer.
void TestGerarAnexo16::falhaDoAnexo()
{
    GeracaoDeTeste g(&GeracaoDeTeste::prefeitura);
    QStringList pedidos;
    g.dm->m_anexos.registra(Anexo::RgfAnexo2, [&pedidos](const PedidoAnexo& p) {
        pedidos << p.periodo.inicio.toString(Qt::ISODate);
        return ResultadoAnexo::falhou(QStringLiteral("sem receita"));
    });
    g.gera(&EscolhasGeracao::ckAnexo16, QStringLiteral("0001 - Prefeitura"), 1, 3);
    QCOMPARE(pedidos, QStringList{QStringLiteral("2020-01-01")});
    QCOMPARE(g.dm->lstArqs()->linha(0).estado, ListaArquivos::CriadoComErros);
    QCOMPARE(g.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Erro!")});
    QCOMPARE(g.le(QStringLiteral("A16_202002.TXT")).split('\n').size(), 3);
    QVERIFY(g.le(QStringLiteral("log_erro_A16_202002.dat")).contains("Tabela Vazia(Campo:ANEXO_RGF_02: sem receita)"));
}

// The demo municipality's sixth bimester of 2020 through the program's own annex 2 (third
// four-monthly period): the debt, the deductions and the ratio are not zero.
void TestGerarAnexo16::demonstracao()
{
    GeracaoDeTeste g([](TestDatabase& base) { base.seedDemo(2020, {3, 0.05}); });
    // The previous exercise's demo beside it: annex 3 of April and August reaches into it.
    FbDatabase& anterior = g.base.addDatabase(QStringLiteral("BRUX2019.FDB"));
    g.base.seedDemo(anterior, 2019, {3, 0.05});
    SqlConnection conexaoAnt(anterior);
    g.dm = std::make_unique<GerarArquivos>(nullptr,
                                           ContextoGerador{&g.conexao, &conexaoAnt, g.dados.path(), g.tabelas.path(),
                                                           [] { return QStringLiteral("2020"); }});
    g.seam.answerMessage(DialogSeam::No);
    g.gera(&EscolhasGeracao::ckAnexo16, QStringLiteral("0001 - PREFEITURA MUNICIPAL"), 5, 11);
    QCOMPARE(g.seam.messageTexts(),
             (QStringList{RegrasRgf::kPerguntaSemestral, QStringLiteral("Arquivos Gerados com Sucesso!")}));
    QList<QByteArray> r = g.le(QStringLiteral("A16_202006.TXT")).split('\n');
    r.removeLast();
    QCOMPARE(r.size(), 2 + 41);
    const auto valor = [&](int codigo, const char* coluna) {
        return g.base
            .scalar(QStringLiteral("SELECT %1 FROM ANEXO_RGF_02 WHERE CODIGO = ? AND QUADRIMESTRE = '3' AND "
                                   "SEMESTRAL = 'N' AND LAYOUT_STN = 'S'")
                        .arg(QLatin1String(coluna)),
                    {codigo})
            .toDouble();
    };
    QVERIFY(valor(1, "QUAD_3") > 0);  // consolidated debt
    QVERIFY(valor(20, "QUAD_3") > 0); // deductions
    QVERIFY(valor(29, "QUAD_3") > 0); // % of the debt over the adjusted revenue
    QVERIFY(valor(1, "SALDO_ANTERIOR") > 0);
    // The previous December's revenue, computed from the previous exercise though no earlier period
    // was: not 0.
    QVERIFY(valor(26, "SALDO_ANTERIOR") > 0);
    QVERIFY(valor(29, "SALDO_ANTERIOR") > 0);
}

QTEST_MAIN(TestGerarAnexo16)
#include "tst_GerarAnexo16.moc"
