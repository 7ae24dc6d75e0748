#include "ContextoDeTeste.h"
#include "GeracaoDeTeste.h"
#include "annexes/rreo/RreoAnexo6.h"
#include "export/text/GerarAnexo06.h"
#include "schema/DemoDatabase.h"
#include "support/GoldenFile.h"

#include <QTest>

namespace {

// One stored line: every value column set from `base` (an invalid value stores NULL).
void linha(TestDatabase& base, const QVariant& codigo, const QVariantList& valores, const QString& bimestre = "1",
           const QString& layout = "S")
{
    QString colunas;
    QString marcas;
    QVariantList p{bimestre, layout, codigo};
    const QStringList nomes = RreoAnexo6::colunasValores();
    for (int c = 0; c < nomes.size(); ++c) {
        colunas += QStringLiteral(", ") + nomes.at(c);
        marcas += QStringLiteral(", ?");
        p << valores.value(c);
    }
    base.exec("INSERT INTO ANEXO_RREO_06 (BIMESTRE, LAYOUT_STN, CODIGO" + colunas + ") VALUES (?, ?, ?" + marcas + ")",
              p);
}

// Lines 1 to 82 of 2020 with amounts that tell every column apart: column c of line n holds
// n + c / 100, negative in the expense lines 50 to 52; line 3's PERIODO and line 62's SALDO_BIM
// are NULL.
void linhas2020(TestDatabase& base)
{
    for (int n = 1; n <= 82; ++n) {
        QVariantList v;
        for (int c = 0; c < RreoAnexo6::colunasValores().size(); ++c) {
            const double x = (n >= 50 && n <= 52 ? -1 : 1) * (n + c / 100.0);
            v << ((n == 3 && c == 1) || (n == 62 && c == 10) ? QVariant() : QVariant(x));
        }
        linha(base, n, v);
    }
    // Another layout and another bimester are no part of the file.
    linha(base, 1, {9999.0}, "1", "N");
    linha(base, 1, {8888.0}, "2", "S");
}

QList<QByteArray> registros(const QByteArray& bytes)
{
    QList<QByteArray> r = bytes.split('\n');
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

} // namespace

class TestGerarAnexo06 : public QObject
{
    Q_OBJECT

private slots:
    void arquivoCompleto();
    void codigoLinhaA06_data();
    void codigoLinhaA06();
    void tabelaVaziaCalculaUmaVez();
    void falhaDoCalculoVaiAoLog();
    void codigoSemCorrespondencia();
    void demonstracao();
};

// Lines 1 to 82 of the bimester: 80 records (none for line 56 nor line 82) whose sequence skips
// the rows without a record, each of 418 characters; a NULL amount is written as zero.
void TestGerarAnexo06::arquivoCompleto()
{
    ContextoDeTeste c;
    linhas2020(c.base);
    GerarAnexo06().gera(*c.ctx);

    const QByteArray bytes = c.le(QStringLiteral("A06_202001.TXT"));
    const QList<QByteArray> r = registros(bytes);
    QCOMPARE(r.size(), 82);
    for (const QByteArray& l : r)
        QCOMPARE(l.size(), 419); // and the CR
    QVERIFY(GoldenFile::matches(bytes, QStringLiteral("export/text/golden/A06_202001.TXT")));

    QCOMPARE(r.at(1).left(32), QByteArray("011 0000000000010000000000000101"));
    QCOMPARE(r.at(3).left(32), QByteArray("013 0000000000030000000000000000"));
    QCOMPARE(r.at(6).left(4), QByteArray("019 "));
    QCOMPARE(r.at(40).left(53), QByteArray("0244") + "00000000004000" + QByteArray(35, '0'));
    QCOMPARE(r.at(50).mid(4, 14), QByteArray("-0000000005000"));
    QCOMPARE(r.at(55).mid(2, 2), QByteArray("62")); // line 55
    QCOMPARE(r.at(55).right(11), QByteArray("0000000056\r"));
    QCOMPARE(r.at(56).left(18), QByteArray("0364000000000057") + "08"); // line 57, after the gap
    QCOMPARE(r.at(56).right(11), QByteArray("0000000058\r"));
    QCOMPARE(r.at(61).left(46), QByteArray("0669") + "00000000006209" + "00000000000000" + QByteArray(14, ' '));
    QCOMPARE(r.at(77).left(4), QByteArray("0886"));
    QCOMPARE(r.at(80).left(4), QByteArray("0889"));
    QCOMPARE(r.last(), QByteArray("10") + QByteArray(406, ' ') + "0000000084\r");
    QVERIFY(c.pedidos.isEmpty());
    QCOMPARE(c.passos.size(), 84); // header, one per source row, trailer
    QCOMPARE(c.lista.linha(0).estado, ListaArquivos::GeradoComSucesso);
    QVERIFY(!QFile::exists(QDir(c.saida.path()).filePath(QStringLiteral("log_erro_A06_202001.dat"))));
}

void TestGerarAnexo06::codigoLinhaA06_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("court");
    const std::pair<int, const char*> casos[] = {{1, "1 "},  {5, "5 "},  {6, "9 "},  {13, "16"}, {14, "18"},
                                                 {43, "47"}, {44, "51"}, {77, "84"}, {78, "86"}, {82, "90"},
                                                 {0, ""},    {83, ""},   {-1, ""}};
    for (const auto& [codigo, court] : casos)
        QTest::addRow("%d", codigo) << codigo << QString::fromLatin1(court);
}

void TestGerarAnexo06::codigoLinhaA06()
{
    QFETCH(int, codigo);
    QFETCH(QString, court);
    QCOMPARE(GerarAnexo06::codigoLinhaA06(codigo), court);
}

// A bimester without rows asks the annex service once, for the bimester and its days; when that
// still leaves the table empty, the file has its header and trailer and the log says why.
void TestGerarAnexo06::tabelaVaziaCalculaUmaVez()
{
    ContextoDeTeste c;
    c.periodo = PeriodoAnexo::doBimestre(2020, 2, 4);
    c.cria();
    GerarAnexo06().gera(*c.ctx);
    QCOMPARE(c.pedidos, QStringList{QStringLiteral("%1 4 2 2020-03-01 2020-04-30").arg(int(Anexo::RreoAnexo6))});
    QCOMPARE(registros(c.le(QStringLiteral("A06_202002.TXT"))).size(), 2);
    QCOMPARE(
        c.le(QStringLiteral("log_erro_A06_202002.dat")),
        QByteArray("Registro:0 Sequ\xeancia:2 Erro:2 Descri\xe7\xe3o do Erro: Tabela Vazia(Campo:ANEXO_RREO_06)\r\n"));
}

// A refused or failed calculation: its text in the log (kind 2), the file with header and trailer
// only, its row marked with errors.
void TestGerarAnexo06::falhaDoCalculoVaiAoLog()
{
    ContextoDeTeste c;
    c.resultado = ResultadoAnexo::falhou(QStringLiteral("Tabela bloqueada."));
    c.cria();
    GerarAnexo06().gera(*c.ctx);
    QCOMPARE(c.pedidos.size(), 1);
    QCOMPARE(registros(c.le(QStringLiteral("A06_202001.TXT"))).size(), 2);
    QCOMPARE(c.le(QStringLiteral("log_erro_A06_202001.dat")),
             QByteArray("Registro:0 Sequ\xeancia:2 Erro:2 Descri\xe7\xe3o do Erro: Tabela Vazia(Campo:ANEXO_RREO_06: "
                        "Tabela bloqueada.)\r\n"));
    QCOMPARE(c.lista.linha(0).estado, ListaArquivos::CriadoComErros);
}

// A row without a code the court knows keeps its record, with a blank code, and is logged.
void TestGerarAnexo06::codigoSemCorrespondencia()
{
    ContextoDeTeste c;
    linha(c.base, QVariant(), {1.0, 2.0});
    linha(c.base, 1, {3.0, 4.0});
    GerarAnexo06().gera(*c.ctx);
    const QList<QByteArray> r = registros(c.le(QStringLiteral("A06_202001.TXT")));
    QCOMPARE(r.size(), 4);
    QCOMPARE(r.at(1).left(32), QByteArray("01  0000000000010000000000000200"));
    QCOMPARE(r.at(2).left(4), QByteArray("011 "));
    QCOMPARE(c.le(QStringLiteral("log_erro_A06_202001.dat")),
             QByteArray("Registro:01 Sequ\xeancia:2 Erro:4 Descri\xe7\xe3o do Erro: Informa\xe7\xe3o do Registro "
                        "Inv\xe1lida(Campo:C\xd3\x44IGO DA LINHA NULO)\r\n"));
}

// The generator on the demo municipality's sixth bimester of 2020: the annex is computed once and
// stored, the file carries amounts, and a second run writes the stored rows again.
void TestGerarAnexo06::demonstracao()
{
    GeracaoDeTeste g([](TestDatabase& base) { base.seedDemo(2020, {3, 0.05}); });
    const QString entidade = QStringLiteral("0001 - Prefeitura Municipal de Exemplo");
    g.gera(&EscolhasGeracao::ckAnexo06, entidade, 5, 11);
    QCOMPARE(g.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});

    const QList<QByteArray> r = registros(g.le(QStringLiteral("A06_202006.TXT")));
    QCOMPARE(r.size(), 2 + 80); // lines 1 to 82 less 56 and 82
    QSet<QByteArray> tiposComValor;
    for (const QByteArray& l : r.mid(1, r.size() - 2)) {
        QCOMPARE(l.size(), 419);
        for (int campo = 4; campo + 14 <= 408; campo += 14) {
            const QByteArray v = l.mid(campo, 14);
            if (v.trimmed().size() == 14 && v.toLongLong() != 0)
                tiposComValor.insert(l.left(2));
        }
    }
    for (const char* tipo : {"01", "02", "03", "04", "05", "06"})
        QVERIFY2(tiposComValor.contains(tipo), tipo);

    g.base.exec("UPDATE ANEXO_RREO_06 SET DOT_ATUAL = 12.34 WHERE BIMESTRE = '6' AND CODIGO = 1");
    g.gera(&EscolhasGeracao::ckAnexo06, entidade, 5, 11);
    QCOMPARE(registros(g.le(QStringLiteral("A06_202006.TXT"))).at(1).mid(4, 14), QByteArray("00000000001234"));
}

QTEST_MAIN(TestGerarAnexo06)
#include "tst_GerarAnexo06.moc"
