#include "ContextoDeTeste.h"
#include "GeracaoDeTeste.h"
#include "export/text/GerarAnexo39.h"
#include "schema/DemoDatabase.h"
#include "support/GoldenFile.h"

#include <QTest>

namespace {

// One row of annex 13 of the bimester ("1" .. "6"), every amount `v` times its position.
void linha(TestDatabase& base, const QString& bimestre, int codigo, const QString& descricao, double v)
{
    QVariantList p{bimestre, codigo, descricao};
    for (int i = 1; i <= 13; ++i)
        p << v * i;
    base.exec("INSERT INTO ANEXO_RREO_13 (BIMESTRE, CODIGO, DESCRICAO, DOT_EXERCICIO_ANT, DOT_EXERCICIO_CORRENTE, "
              "ACUMULADA, PERIODO, VALOR_ANO_1, VALOR_ANO_2, VALOR_ANO_3, VALOR_ANO_4, VALOR_ANO_5, VALOR_ANO_6, "
              "VALOR_ANO_7, VALOR_ANO_8, VALOR_ANO_9) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              p);
}

} // namespace

class TestGerarAnexo39 : public QObject
{
    Q_OBJECT

private slots:
    void codigos();
    void arquivo();
    void semAnexo13();
    void demonstracao();
};

void TestGerarAnexo39::codigos()
{
    const QStringList esperados = {"", "1", "2", "3", "4", "5", "6", "7", "8", "17", "9", "18", "", ""};
    for (int codigo = 0; codigo < esperados.size(); ++codigo)
        QCOMPARE(GerarAnexo39::codigoLinhaA39(codigo), esperados.at(codigo));
    QCOMPARE(GerarAnexo39::codigoLinhaA39(-1), QString());
}

// The bimester's rows by code, lines 14, 17 and 18 left out; lines up to 11 under the court's codes
// in "1 " records, the later ones in "2 " records with their text; a line without a code in blanks
// with a kind-4 entry.
void TestGerarAnexo39::arquivo()
{
    ContextoDeTeste c;
    c.periodo = PeriodoAnexo::doBimestre(2020, 2, 4);
    c.cria();
    linha(c.base, "2", 12, "Contraprestações d'o consórcio", 1.25);
    linha(c.base, "2", 10, "Receita", 3);
    linha(c.base, "2", 9, "Total", 2);
    linha(c.base, "2", 1, "PPP", 1000.5);
    linha(c.base, "2", 14, "Total fora", 1);
    linha(c.base, "2", 17, "Total fora", 1);
    linha(c.base, "2", 18, "Total fora", 1);
    linha(c.base, "2", 0, "Sem código", 1);
    linha(c.base, "3", 2, "Outro bimestre", 1);
    GerarAnexo39().gera(*c.ctx);

    const QByteArray bytes = c.le(QStringLiteral("A39_202002.TXT"));
    QList<QByteArray> r = bytes.split('\n');
    r.removeLast();
    QCOMPARE(r.size(), 1 + 5 + 1);
    for (const QByteArray& registro : r)
        QCOMPARE(registro.size(), 425 + 1);
    QVERIFY(r.at(1).startsWith("1          000000000001000000000000030000000000000400"));
    QVERIFY(r.at(2).startsWith("1 1        000000001000500000000030015000000000400200"));
    QVERIFY(r.at(3).startsWith("1 17       00000000000200"));
    QVERIFY(r.at(4).startsWith("1 9        00000000000300"));
    QVERIFY(r.at(5).startsWith("2 12 Contrapresta"));
    QVERIFY(r.at(5).contains(" d o cons"));
    QCOMPARE(r.at(5).mid(260, 28), QByteArray("0000000000012500000000000250"));
    QVERIFY(r.at(6).startsWith("9    "));
    QVERIFY(GoldenFile::matches(bytes, QStringLiteral("export/text/golden/A39_202002.TXT")));
    QVERIFY(c.le(QStringLiteral("log_erro_A39_202002.dat")).contains("DIGO DA LINHA 0"));
}

// Without annex 13 for the bimester the user is asked to produce it, the file keeps only its header,
// the empty table is logged, the run goes on and ends with errors.
void TestGerarAnexo39::semAnexo13()
{
    GeracaoDeTeste g(&GeracaoDeTeste::prefeitura);
    g.base.exec("INSERT INTO ANEXO_RREO_13 (BIMESTRE, CODIGO) VALUES ('2', 1)");
    g.gera(&EscolhasGeracao::ckAnexo39, QStringLiteral("0001 - Prefeitura"), 0, 1);
    QCOMPARE(g.seam.messageTexts(),
             (QStringList{GerarAnexo39::kMsgSemAnexo13, QStringLiteral("Arquivos Gerados com Erro!")}));
    QCOMPARE(g.dm->lstArqs()->linha(0).estado, ListaArquivos::CriadoComErros);
    QCOMPARE(g.le(QStringLiteral("A39_202001.TXT")).split('\n').size(), 2);
    QVERIFY(g.le(QStringLiteral("log_erro_A39_202001.dat")).contains("Tabela Vazia(Campo:ANEXO_RREO_13)"));
}

// The demo municipality's sixth bimester: the stored annex-13 rows, without lines 14, 17 and 18.
void TestGerarAnexo39::demonstracao()
{
    GeracaoDeTeste g([](TestDatabase& base) { base.seedDemo(2020, {3, 0.05}); });
    g.gera(&EscolhasGeracao::ckAnexo39, QStringLiteral("0001 - PREFEITURA MUNICIPAL"), 5, 11);
    QCOMPARE(g.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});
    QList<QByteArray> r = g.le(QStringLiteral("A39_202006.TXT")).split('\n');
    r.removeLast();
    QCOMPARE(r.size(), 2 + 15);
    QVERIFY(r.at(1).startsWith("1 1  "));
    QVERIFY(r.at(15).startsWith("2 16 "));
}

QTEST_MAIN(TestGerarAnexo39)
#include "tst_GerarAnexo39.moc"
