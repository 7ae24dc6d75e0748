#include "ContextoDeTeste.h"
#include "GeracaoDeTeste.h"
#include "export/text/GerarAnexo19.h"
#include "schema/DemoDatabase.h"
#include "support/GoldenFile.h"
#include "support/TableSeed.h"

#include <QTest>

namespace {

// One stored national line of annex 5 with its ten amounts (a .. i in the table's order).
void linha(TestDatabase& base, const QVariant& codigo, const QString& tipo, double base10,
           const QString& layout = QStringLiteral("S"))
{
    QVariantList p{codigo, tipo, layout};
    for (int i = 1; i <= 10; ++i)
        p << base10 * i;
    base.exec("INSERT INTO ANEXO_RGF_05 (CODIGO, TIPO_ENTIDADE, LAYOUT_STN, DISP_CAIXA, RESTOS_LIQUIDADOS_ANTERIORES, "
              "RESTOS_LIQUIDADOS_EXERC, RESTOS_EMPENHADOS_ANTERIORES, RESTOS_DEMAIS_OBRIG, RESTOS_INSU, "
              "RESTOS_DISP_LIQ_ANT, RESTOS_EMPENHADOS_EXERC, RESTOS_CANCELADOS, RESTOS_DISP_LIQ_APOS) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              p);
}

void cliente(TestDatabase& base, const QString& nome)
{
    TableSeed(base).client({{"CGC", "0"}, {"CLNT1", nome}, {"EST", TableSeed::omit}});
}

} // namespace

class TestGerarAnexo19 : public QObject
{
    Q_OBJECT

private slots:
    void arquivo();
    void camara();
    void semLinhasCalcula();
    void falhaDoAnexo();
    void demonstracao();
};

// The executive's national rows in CODIGO order, ten amounts each; the state court's rows and other
// entity types left out.
void TestGerarAnexo19::arquivo()
{
    ContextoDeTeste c;
    c.escolhas.vEntidade = QStringLiteral("0001 - PREFEITURA MUNICIPAL");
    c.cria();
    cliente(c.base, QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO"));
    linha(c.base, 16, QStringLiteral("E"), 1.5);
    linha(c.base, 2, QStringLiteral("E"), 1000.01);
    linha(c.base, 1, QStringLiteral("E"), -2);
    linha(c.base, 2, QStringLiteral("C"), 7);
    linha(c.base, 0, QStringLiteral("E"), 9, QStringLiteral("N"));
    GerarAnexo19().gera(*c.ctx);

    const QByteArray bytes = c.le(QStringLiteral("A19_202001.TXT"));
    QList<QByteArray> r = bytes.split('\n');
    r.removeLast();
    QCOMPARE(r.size(), 1 + 3 + 1);
    for (const QByteArray& registro : r)
        QCOMPARE(registro.size(), 390 + 1);
    QVERIFY(r.at(1).startsWith("1 1        -0000000000200-0000000000400"));
    QVERIFY(r.at(2).startsWith("1 2        0000000010000100000000200002"));
    QVERIFY(r.at(3).startsWith("1 16       0000000000015000000000000300"));
    QVERIFY(r.at(4).startsWith("9    "));
    QVERIFY(GoldenFile::matches(bytes, QStringLiteral("export/text/golden/A19_202001.TXT")));
    QVERIFY(c.pedidos.isEmpty());
}

// A chamber's records leave the insufficiency out: 376 characters.
void TestGerarAnexo19::camara()
{
    ContextoDeTeste c;
    c.escolhas.vEntidade = QStringLiteral("0001 - CAMARA");
    c.cria();
    cliente(c.base, QStringLiteral("CAMARA MUNICIPAL DE EXEMPLO"));
    linha(c.base, 1, QStringLiteral("L"), 1);
    linha(c.base, 11, QStringLiteral("L"), 2);
    GerarAnexo19().gera(*c.ctx);
    const QByteArray bytes = c.le(QStringLiteral("A19_202001.TXT"));
    QList<QByteArray> r = bytes.split('\n');
    r.removeLast();
    QCOMPARE(r.size(), 4);
    QCOMPARE(r.at(0).size(), 391);
    QCOMPARE(r.at(1).size(), 377);
    QCOMPARE(r.at(2).size(), 377);
    QCOMPARE(r.at(3).size(), 391);
    // e (5.00) is followed by g (7.00): f (6.00) is not written.
    QCOMPARE(r.at(1).mid(11 + 4 * 14, 28), QByteArray("0000000000050000000000000700"));
    QVERIFY(GoldenFile::matches(bytes, QStringLiteral("export/text/golden/A19_202001_CAMARA.TXT")));
}

// No row: annex 5 is asked for the entity type in the national layout, and what it stores is written.
void TestGerarAnexo19::semLinhasCalcula()
{
    ContextoDeTeste c;
    c.escolhas.vEntidade = QStringLiteral("0000 - CONSOLIDADO");
    c.cria();
    cliente(c.base, QStringLiteral("PREFEITURA DE X"));
    c.calculo = [&c] { linha(c.base, 1, QStringLiteral("C"), 1); };
    GerarAnexo19().gera(*c.ctx);
    QCOMPARE(c.pedidos.size(), 1);
    QVERIFY(c.pedidos.first().startsWith(QString::number(int(Anexo::RgfAnexo5)) + ' '));
    QCOMPARE(c.le(QStringLiteral("A19_202001.TXT")).split('\n').size(), 4);
}

// A calculation that fails is logged as an empty table and the run ends with errors; the file holds
// header and trailer.
void TestGerarAnexo19::falhaDoAnexo()
{
    GeracaoDeTeste g(&GeracaoDeTeste::prefeitura);
    QStringList pedidos;
    g.dm->m_anexos.registra(Anexo::RgfAnexo5, [&pedidos](const PedidoAnexo& p) {
        pedidos << p.tipoEntidade + p.layoutStn;
        return ResultadoAnexo::falhou(QStringLiteral("sem caixa"));
    });
    g.gera(&EscolhasGeracao::ckAnexo19, QStringLiteral("0001 - Prefeitura"), 0, 1);
    QCOMPARE(pedidos, QStringList{QStringLiteral("ES")});
    QCOMPARE(g.dm->lstArqs()->linha(0).estado, ListaArquivos::CriadoComErros);
    QCOMPARE(g.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Erro!")});
    QCOMPARE(g.le(QStringLiteral("A19_202001.TXT")).split('\n').size(), 3);
    QVERIFY(g.le(QStringLiteral("log_erro_A19_202001.dat")).contains("Tabela Vazia(Campo:ANEXO_RGF_05: sem caixa)"));
}

// The demo municipality's sixth bimester through the program's own annex 5: sixteen lines.
void TestGerarAnexo19::demonstracao()
{
    GeracaoDeTeste g([](TestDatabase& base) { base.seedDemo(2020, {3, 0.05}); });
    g.gera(&EscolhasGeracao::ckAnexo19, QStringLiteral("0001 - PREFEITURA MUNICIPAL"), 5, 11);
    QCOMPARE(g.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});
    QList<QByteArray> r = g.le(QStringLiteral("A19_202006.TXT")).split('\n');
    r.removeLast();
    QCOMPARE(r.size(), 2 + 16);
    QVERIFY(r.at(1).startsWith("1 1  "));
    QVERIFY(r.at(16).startsWith("1 16 "));
}

QTEST_MAIN(TestGerarAnexo19)
#include "tst_GerarAnexo19.moc"
