#include "ContextoDeTeste.h"
#include "GeracaoDeTeste.h"
#include "export/text/GerarAnexo07.h"
#include "schema/DemoDatabase.h"
#include "support/GoldenFile.h"

#include <QTest>

namespace {

// One stored annex-7 row: its place, kind, text and the twelve amounts in the table's column order
// (a, b, c paid, d cancelled, e, f, g, h, i paid, j cancelled, k, L).
void linha(TestDatabase& base, const QString& bimestre, int n1, int n2, int n3, const QVariant& tipo,
           const QString& descricao, const QList<double>& v = {})
{
    QVariantList p{bimestre, n1, n2, n3, tipo, descricao};
    for (int i = 0; i < 12; ++i)
        p << (i < v.size() ? v.at(i) : 0.0);
    base.exec("INSERT INTO ANEXO_RREO_07 (BIMESTRE, NIVEL_1, NIVEL_2, NIVEL_3, TIPO_ENTIDADE, DESCRICAO, "
              "RESTOS_PROC_ANOS_ANTERIORES, RESTOS_PROC_ANO_ANTERIOR, RESTOS_PROC_PAGOS, RESTOS_PROC_CANCELADOS, "
              "RESTOS_PROC_SALDO, RESTOS_NPROC_ANOS_ANTERIORES, RESTOS_NPROC_ANO_ANTERIOR, RESTOS_NPROC_LIQUIDADOS, "
              "RESTOS_NPROC_PAGOS, RESTOS_NPROC_CANCELADOS, RESTOS_NPROC_SALDO, RESTOS_SALDO_TOTAL) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              p);
}

} // namespace

class TestGerarAnexo07 : public QObject
{
    Q_OBJECT

private slots:
    void arquivoDosOrgaos();
    void tipoEntidade_data();
    void tipoEntidade();
    void semLinhasPedeOAnexo_data();
    void semLinhasPedeOAnexo();
    void calculaUmaVez();
    void falhaDoAnexo();
    void demonstracao();
};

// The bodies of the bimester in the annex's order, each with its kind, its own sequence number, its
// name cut to 50 characters and the amounts in the court's order (cancelled before paid); power
// rows, section lines and other bimesters are not written.
void TestGerarAnexo07::arquivoDosOrgaos()
{
    ContextoDeTeste c;
    linha(c.base, "1", 1, 0, 0, "E", "RESTOS A PAGAR (EXCETO INTRA-ORÇAMENTÁRIOS) (I)", {9999});
    linha(c.base, "1", 3, 0, 0, "E", "TOTAL (III) = (I + II)", {9999});
    linha(c.base, "1", 1, 2, 0, "E", "PODER EXECUTIVO", {9999});
    linha(c.base, "1", 1, 2, 20, "E", "Secretaria Municipal de Educação, Cultura, Esportes e Lazer de Exemplo",
          {1.5, 2, 3, 4, 5.25, 6, 7, 8, 9, 10, 11, 16.25});
    linha(c.base, "1", 1, 2, 10, QVariant(), "Gabinete D'Ávila", {0, -12.3, 0, 0, -12.3});
    linha(c.base, "1", 1, 1, 10, "L", "Câmara Municipal", {1234.5, 0, 0, 0, 1234.5, 0, 0, 0, 0, 0, 0, 1234.5});
    linha(c.base, "1", 2, 2, 0, "E", "PODER EXECUTIVO", {9999});
    linha(c.base, "2", 1, 1, 10, "L", "Câmara de outro bimestre", {1});
    GerarAnexo07().gera(*c.ctx);

    const QByteArray bytes = c.le(QStringLiteral("A07_202001.TXT"));
    const QList<QByteArray> registros = bytes.split('\n');
    QCOMPARE(registros.size(), 1 + 3 + 1 + 1);
    for (const QByteArray& r : registros.mid(0, registros.size() - 1))
        QCOMPARE(r.size(), 419);
    QCOMPARE(registros.at(1).left(24), QByteArray("1 2 0000000002    C\xe2mara"));
    QCOMPARE(registros.at(2).left(22), QByteArray("1 1 0000000003    Gabi"));
    QCOMPARE(registros.at(3).mid(18, 50), QByteArray("Secretaria Municipal de Educa\xe7\xe3o, Cultura, Esporte"));
    QCOMPARE(registros.at(4).left(1), QByteArray("9"));
    QVERIFY(GoldenFile::matches(bytes, QStringLiteral("export/text/golden/A07_202001.TXT")));
    QVERIFY(c.pedidos.isEmpty());
    QCOMPARE(c.lista.linha(0).estado, ListaArquivos::GeradoComSucesso);
    QVERIFY(c.le(QStringLiteral("log_erro_A07_202001.dat")).isEmpty());
}

void TestGerarAnexo07::tipoEntidade_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("executive") << "E"
                               << "1";
    QTest::newRow("empty") << ""
                           << "1";
    QTest::newRow("legislative") << "L"
                                 << "2";
    QTest::newRow("I") << "I"
                       << "5";
    QTest::newRow("other") << "C"
                           << "3";
}

void TestGerarAnexo07::tipoEntidade()
{
    QFETCH(QString, tipo);
    QFETCH(QString, codigo);
    QCOMPARE(GerarAnexo07::tipoEntidadeA07(tipo), codigo);
}

void TestGerarAnexo07::semLinhasPedeOAnexo_data()
{
    QTest::addColumn<bool>("falha");
    QTest::newRow("computed without bodies") << false;
    QTest::newRow("calculation failed") << true;
}

// A bimester without body rows asks for the annex of its own dates; an annex computed without bodies
// (no carried commitment) is a file of header and trailer with nothing logged, a failed calculation
// is logged as a missing table.
void TestGerarAnexo07::semLinhasPedeOAnexo()
{
    QFETCH(bool, falha);
    ContextoDeTeste c;
    c.periodo = PeriodoAnexo::doBimestre(2020, 3, 6);
    c.resultado = falha ? ResultadoAnexo::falhou(QStringLiteral("erro do anexo")) : ResultadoAnexo::gravado();
    c.cria();
    linha(c.base, "3", 1, 0, 0, "E", "RESTOS A PAGAR (EXCETO INTRA-ORÇAMENTÁRIOS) (I)");
    GerarAnexo07().gera(*c.ctx);

    QCOMPARE(c.pedidos, QStringList{QStringLiteral("%1 6 3 2020-05-01 2020-06-30").arg(int(Anexo::RreoAnexo7))});
    const QList<QByteArray> registros = c.le(QStringLiteral("A07_202003.TXT")).split('\n');
    QCOMPARE(registros.size(), 3);
    QCOMPARE(registros.at(1), QByteArray("9") + QByteArray(407, ' ') + "0000000002\r");
    QCOMPARE(c.le(QStringLiteral("log_erro_A07_202003.dat")),
             falha ? QByteArray("Registro:0 Sequ\xeancia:2 Erro:2 Descri\xe7\xe3o do Erro: Tabela Vazia"
                                "(Campo:ANEXO_RREO_07: erro do anexo)\r\n")
                   : QByteArray());
}

// With the table empty the annex is asked for once; what it stores is written, and the next file,
// which finds the bodies, asks nothing.
void TestGerarAnexo07::calculaUmaVez()
{
    ContextoDeTeste c;
    c.calculo = [&c] { linha(c.base, "1", 1, 1, 10, "E", "Gabinete", {0, 250}); };
    GerarAnexo07 escritor;
    escritor.gera(*c.ctx);
    QCOMPARE(c.pedidos.size(), 1);
    QList<QByteArray> r = c.le(QStringLiteral("A07_202001.TXT")).split('\n');
    QCOMPARE(r.size(), 4);
    QCOMPARE(r.at(1).mid(68 + 14, 14), QByteArray("00000000025000"));

    c.cria();
    escritor.gera(*c.ctx);
    QCOMPARE(c.pedidos.size(), 1);
    QCOMPARE(c.le(QStringLiteral("A07_202001.TXT")).split('\n').size(), 4);
}

// A calculation that fails ends the run with errors.
void TestGerarAnexo07::falhaDoAnexo()
{
    GeracaoDeTeste g(&GeracaoDeTeste::prefeitura);
    int calculos = 0;
    g.dm->m_anexos.registra(Anexo::RreoAnexo7, [&calculos](const PedidoAnexo&) {
        ++calculos;
        return ResultadoAnexo::falhou(QStringLiteral("sem conexão"));
    });
    g.gera(&EscolhasGeracao::ckAnexo07, QStringLiteral("0001 - Prefeitura"), 0, 1);
    QCOMPARE(calculos, 1);
    QCOMPARE(g.dm->lstArqs()->linha(0).estado, ListaArquivos::CriadoComErros);
    QCOMPARE(g.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Erro!")});
}

// The demo municipality's sixth bimester of 2020: one record per body, the chamber legislative.
void TestGerarAnexo07::demonstracao()
{
    GeracaoDeTeste g([](TestDatabase& base) { base.seedDemo(2020, {3, 0.05}); });
    g.gera(&EscolhasGeracao::ckAnexo07, QStringLiteral("0000 - CONSOLIDADO"), 5, 11);
    QCOMPARE(g.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});
    QList<QByteArray> r = g.le(QStringLiteral("A07_202006.TXT")).split('\n');
    r.removeLast();
    QVERIFY2(r.size() >= 2 + 4, qPrintable(QString::number(r.size())));
    QVERIFY(r.at(1).startsWith("1 2 0000000002    C\xe2mara Municipal"));
    for (const QByteArray& registro : r.mid(2, r.size() - 3))
        QVERIFY(registro.startsWith("1 1 "));
    const int orgaos =
        g.base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_07 WHERE BIMESTRE = '6' AND NIVEL_3 <> 0").toInt();
    QCOMPARE(r.size(), 2 + orgaos);
}

QTEST_MAIN(TestGerarAnexo07)
#include "tst_GerarAnexo07.moc"
