#include "ContextoDeTeste.h"
#include "GeracaoDeTeste.h"
#include "export/text/GerarAnexo04.h"
#include "platform/SqlConnection.h"
#include "schema/DemoDatabase.h"
#include "support/GoldenFile.h"

#include <QTest>

namespace {

const char* const kColunas = "DOT_INICIAL, DOT_ATUAL, ACUMULADA, ACUMULADA_ANT, DEMP_ACUMULADA, DEMP_ACUMULADA_ANT, "
                             "DLIQ_ACUMULADA, DLIQ_ACUMULADA_ANT, RP_NAO_PROCESSADO, RP_NAO_PROCESSADO_ANT";

// One stored row; its ten amounts are base + column / 100 (column 0 .. 9), a NULL base stores NULLs.
void linha(TestDatabase& base, const char* secao, const char* plano, int codigo, const QVariant& valor,
           const QString& bimestre = "1", const QVariant& ano = QVariant(), const QVariant& layout = "S")
{
    QVariantList p{bimestre, QString::fromLatin1(secao), QString::fromLatin1(plano), codigo, ano, layout};
    for (int c = 0; c < 10; ++c)
        p << (valor.isNull() ? QVariant() : QVariant(valor.toDouble() + c / 100.0));
    base.exec(
        QStringLiteral("INSERT INTO ANEXO_RREO_04 (BIMESTRE, TIPO_RELATORIO, TIPO_PLANO, CODIGO, ANO, LAYOUT_STN, ") +
            QLatin1String(kColunas) + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        p);
}

// Both plans in the seven sections, inserted out of order; rows that are no part of the file: a
// typed previous-year row, another layout, another bimester.
void ambosOsPlanos(TestDatabase& base)
{
    linha(base, "RECEITA", "F", 27, 27.0);
    linha(base, "RECEITA", "P", 20, 20.0);
    linha(base, "RECEITA", "F", 20, 120.0);
    linha(base, "RECEITA", "P", 1, 1.0);
    linha(base, "RECEITA", "F", 1, -101.0);
    linha(base, "DESPESA", "F", 13, 213.0);
    linha(base, "DESPESA", "P", 2, 2.5);
    linha(base, "RPPS_ORC", "P", 1, 53.0);
    linha(base, "RPPS_ANT", "P", 2, 52.0);
    linha(base, "APORTE", "F", 2, 152.0);
    linha(base, "APORTE", "P", 4, 57.0);
    linha(base, "DIREITO_RPPS", "P", 3, 60.0);
    linha(base, "DIREITO_RPPS", "F", 1, 61.0);
    // Holdings of plan 'F' without amounts: nothing for the court, no record.
    linha(base, "DIREITO_RPPS", "F", 2, QVariant());
    base.exec("INSERT INTO ANEXO_RREO_04 (BIMESTRE, TIPO_RELATORIO, TIPO_PLANO, CODIGO, LAYOUT_STN, ACUMULADA, "
              "ACUMULADA_ANT, DOT_INICIAL) VALUES ('1', 'DIREITO_RPPS', 'F', 3, 'S', 0, 0.004, 5)");
    linha(base, "REC_ADM", "F", 2, 154.0);
    linha(base, "DESP_ADM", "F", 4, QVariant());
    // A total the section's codes do not list: the lines it adds are in the file.
    base.exec("INSERT INTO ANEXO_RREO_04 (BIMESTRE, TIPO_RELATORIO, TIPO_PLANO, CODIGO, LAYOUT_STN, FILTRO, "
              "DOT_INICIAL) VALUES ('1', 'DESP_ADM', 'F', 5, 'S', 'SOMA', 270400)");
    linha(base, "RECEITA", "P", 1, 999.0, "1", "2019");
    linha(base, "RECEITA", "P", 1, 888.0, "1", QVariant(), "N");
    linha(base, "RECEITA", "P", 1, 777.0, "2");
}

QList<QByteArray> registros(const QByteArray& bytes)
{
    QList<QByteArray> r = bytes.split('\n');
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

} // namespace

class TestGerarAnexo04 : public QObject
{
    Q_OBJECT

private slots:
    void arquivoCompleto();
    void codigoLinhaA04_data();
    void codigoLinhaA04();
    void tabelaVaziaCalculaUmaVez();
    void demonstracao_data();
    void demonstracao();
};

// Sections in the file's order, codes ascending (the reserve and the funds descending), plan 'P'
// before 'F' within a code; the holdings of plan 'F' have no court code: one with an amount is written
// with blanks and the log says so, those without (null, or zero to the cent in the columns the record
// carries) are left out. No record carries the line code "0": a line the section does not list is left
// out, logged where it has an amount of its own (revenue 27 of plan 'F'), quietly where it is a total.
void TestGerarAnexo04::arquivoCompleto()
{
    ContextoDeTeste c;
    ambosOsPlanos(c.base);
    GerarAnexo04().gera(*c.ctx);

    const QByteArray bytes = c.le(QStringLiteral("A04_202001.TXT"));
    const QList<QByteArray> r = registros(bytes);
    QCOMPARE(r.size(), 2 + 14);
    for (const QByteArray& l : r)
        QCOMPARE(l.size(), 419); // and the CR
    QVERIFY(GoldenFile::matches(bytes, QStringLiteral("export/text/golden/A04_202001.TXT")));

    // Each record's beginning: type, plan, line code and, where they tell the row apart, its first amounts.
    const QList<QByteArray> inicios{"1 1 1      00000000000100000000000001010000000000010200000000000103 ",
                                    "1 2 101    -0000000010100",
                                    "1 1 21     ",
                                    "1 2 121    ",
                                    "2 1 40     ",
                                    "2 2 150    ",
                                    "3 52       00000000005200",
                                    "3 53       00000000005300",
                                    "4 2 152    00000000015202",
                                    "4 1 57     ",
                                    "5          ",
                                    "5 60       ",
                                    "6 154      ",
                                    "7 158      00000000000000"};
    for (int i = 0; i < inicios.size(); ++i)
        QCOMPARE(r.at(i + 1).left(inicios.at(i).size()), inicios.at(i));
    QCOMPARE(r.last(), QByteArray("9") + QByteArray(407, ' ') + "0000000016\r");
    QVERIFY(c.pedidos.isEmpty());
    QCOMPARE(c.le(QStringLiteral("log_erro_A04_202001.dat")),
             QByteArray("Registro:1 Sequ\xeancia:6 Erro:4 Descri\xe7\xe3o do Erro: Informa\xe7\xe3o do Registro "
                        "Inv\xe1lida(Campo:C\xd3\x44IGO DA LINHA 27 DE RECEITA DO PLANO F)\r\n"
                        "Registro:5 Sequ\xeancia:12 Erro:4 Descri\xe7\xe3o do Erro: Informa\xe7\xe3o do Registro "
                        "Inv\xe1lida(Campo:C\xd3\x44IGO DA LINHA 1 DE DIREITO_RPPS DO PLANO F)\r\n"));
}

void TestGerarAnexo04::codigoLinhaA04_data()
{
    QTest::addColumn<QString>("secao");
    QTest::addColumn<QString>("plano");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("court"); // "-" no code at all
    const std::tuple<const char*, const char*, int, const char*> casos[] = {
        {"RECEITA", "P", 1, "1  "},      {"RECEITA", "P", 19, "19 "},     {"RECEITA", "P", 20, "21 "},
        {"RECEITA", "P", 33, "34 "},     {"RECEITA", "P", 34, "0  "},     {"RECEITA", "F", 19, "119"},
        {"RECEITA", "F", 20, "121"},     {"RECEITA", "F", 26, "127"},     {"RECEITA", "F", 27, "0  "},
        {"RECEITA", "F", 28, "128"},     {"RECEITA", "F", 33, "133"},     {"DESPESA", "P", 1, "39 "},
        {"DESPESA", "P", 13, "51 "},     {"DESPESA", "F", 1, "138"},      {"DESPESA", "F", 14, "0  "},
        {"DIREITO_RPPS", "P", 2, "59 "}, {"DIREITO_RPPS", "P", 4, "0  "}, {"DIREITO_RPPS", "F", 1, "-"},
        {"APORTE", "P", 3, "56 "},       {"APORTE", "F", 2, "152"},       {"APORTE", "F", 3, "0  "},
        {"RPPS_ORC", "F", 1, "53 "},     {"RPPS_ANT", "P", 2, "52 "},     {"REC_ADM", "P", 2, "154"},
        {"DESP_ADM", "F", 1, "155"},     {"DESP_ADM", "P", 5, "0  "},
    };
    for (const auto& [secao, plano, codigo, court] : casos)
        QTest::addRow("%s %s %d", secao, plano, codigo)
            << QString::fromLatin1(secao) << QString::fromLatin1(plano) << codigo << QString::fromLatin1(court);
}

void TestGerarAnexo04::codigoLinhaA04()
{
    QFETCH(QString, secao);
    QFETCH(QString, plano);
    QFETCH(int, codigo);
    QFETCH(QString, court);
    const std::optional<QString> c = GerarAnexo04::codigoLinhaA04(secao, plano, codigo);
    QCOMPARE(c.value_or(QStringLiteral("-")), court);
    QCOMPARE(GerarAnexo04::planoA04(plano), plano == QLatin1String("P") ? QStringLiteral("1") : QStringLiteral("2"));
}

// Only typed rows and another layout's rows: the annex service is asked once, for the bimester and
// its days; when that leaves no computed row, the log says the table is empty.
void TestGerarAnexo04::tabelaVaziaCalculaUmaVez()
{
    ContextoDeTeste c;
    c.periodo = PeriodoAnexo::doBimestre(2020, 2, 4);
    c.cria();
    linha(c.base, "RECEITA", "P", 1, 1.0, "2", "2019");
    linha(c.base, "RECEITA", "P", 1, 1.0, "2", QVariant(), "N");
    GerarAnexo04().gera(*c.ctx);
    QCOMPARE(c.pedidos, QStringList{QStringLiteral("%1 4 2 2020-03-01 2020-04-30").arg(int(Anexo::RreoAnexo4))});
    QCOMPARE(registros(c.le(QStringLiteral("A04_202002.TXT"))).size(), 2);
    QCOMPARE(
        c.le(QStringLiteral("log_erro_A04_202002.dat")),
        QByteArray("Registro:0 Sequ\xeancia:2 Erro:2 Descri\xe7\xe3o do Erro: Tabela Vazia(Campo:ANEXO_RREO_04)\r\n"));

    // A failed calculation: its text in the log and the file with header and trailer only.
    ContextoDeTeste f;
    f.resultado = ResultadoAnexo::falhou(QStringLiteral("Tabela bloqueada."));
    f.cria();
    GerarAnexo04().gera(*f.ctx);
    QCOMPARE(f.pedidos.size(), 1);
    QCOMPARE(registros(f.le(QStringLiteral("A04_202001.TXT"))).size(), 2);
    QCOMPARE(f.lista.linha(0).estado, ListaArquivos::CriadoComErros);
}

// The generator on the demo municipality's sixth bimester: the annex is computed once and stored,
// the plans the fund keeps carry amounts, every record has a line code of the layout (2019's expense and 2021's and
// 2022's administration expense end in totals the codes do not list, which stay out of the file), and
// a second run writes the stored rows again.
void TestGerarAnexo04::demonstracao_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QStringList>("planos"); // the plans with amounts: 2019's fund keeps no financial plan
    QTest::newRow("2019") << 2019 << QStringList{"1"};
    QTest::newRow("2020") << 2020 << QStringList{"1", "2"};
    QTest::newRow("2022") << 2022 << QStringList{"1", "2"};
}

void TestGerarAnexo04::demonstracao()
{
    QFETCH(int, ano);
    QFETCH(QStringList, planos);
    GeracaoDeTeste g([ano](TestDatabase& base) { base.seedDemo(ano, {3, 0.05}); });
    // The previous exercise's demo beside it, as the program's data folder holds it: annex 4 reads it
    // up to 2020.
    FbDatabase& anterior = g.base.addDatabase(QStringLiteral("BRUX%1.FDB").arg(ano - 1));
    if (ano <= 2020)
        g.base.seedDemo(anterior, ano - 1, {3, 0.05});
    SqlConnection conexaoAnt(anterior);
    g.dm = std::make_unique<GerarArquivos>(nullptr,
                                           ContextoGerador{&g.conexao, &conexaoAnt, g.dados.path(), g.tabelas.path(),
                                                           [ano] { return QString::number(ano); }});
    const QString entidade = QStringLiteral("0001 - Prefeitura Municipal de Exemplo");
    g.gera(&EscolhasGeracao::ckAnexo04, entidade, 5, 11);
    QCOMPARE(g.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});

    const QList<QByteArray> r = registros(g.le(QStringLiteral("A04_%1%2.TXT").arg(ano).arg(QStringLiteral("06"))));
    QStringList planosComValor;
    for (const QByteArray& l : r.mid(1, r.size() - 2)) {
        QCOMPARE(l.size(), 419);
        const bool comPlano = l.startsWith("1 ") || l.startsWith("2 ") || l.startsWith("4 ");
        const QByteArray codigo = l.mid(comPlano ? 4 : 2, 3).trimmed();
        QVERIFY2(!codigo.isEmpty() && codigo != "0", l.left(40).constData());
        for (int campo = 11; campo + 14 <= 408; campo += 14) {
            const QByteArray v = l.mid(campo, 14);
            if (comPlano && v.trimmed().size() == 14 && v.toLongLong() != 0)
                if (!planosComValor.contains(QString::fromLatin1(l.mid(2, 1))))
                    planosComValor << QString::fromLatin1(l.mid(2, 1));
        }
    }
    planosComValor.sort();
    QCOMPARE(planosComValor, planos);

    const int linhas = g.base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_04 WHERE BIMESTRE = '6'").toInt();
    g.gera(&EscolhasGeracao::ckAnexo04, entidade, 5, 11);
    QCOMPARE(g.base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_04 WHERE BIMESTRE = '6'").toInt(), linhas);
}

QTEST_MAIN(TestGerarAnexo04)
#include "tst_GerarAnexo04.moc"
