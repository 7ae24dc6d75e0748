#include "annexes/rreo/RreoAnexo12.h"
#include "app/XmlDataPacketStore.h"
#include "platform/Money.h"
#include "platform/SqlConnection.h"
#include "statements/FiltrosQuadro7.h"
#include "statements/PacotesDemonstrativos.h"
#include "statements/Quadro7.h"
#include "support/AnnexRequest.h"
#include "support/LayoutViewer.h"
#include "support/RecordingDialogSeam.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <stdexcept>

namespace {

// One exercise of a municipality: revenue of blocks A and B's items, health appropriations of the
// default categories and outside them, one of another function, and a collection of the year before.
void exercicioQuadro7(TestDatabase& base)
{
    TableSeed seed(base);
    seed.client({{"CGC", "1"},
                 {"CLNT1", "Prefeitura Municipal de Teste"},
                 {"EST", TableSeed::omit},
                 {"EMPRESA", TableSeed::omit}})
        .entity(1, "Prefeitura", {{"TIPO", 1}});
    for (const auto& [ficha, codre] : {std::pair{1, "1118.01.1.1.00.00"},
                                       {2, "1118.01.1.3.00.00"},
                                       {3, "1718.01.2.1.00.00"},
                                       {4, "1728.01.1.1.00.00"},
                                       {5, "1321.00.0.1.00.00"}})
        seed.revenueSheet(ficha, codre);
    for (const auto& [ficha, dia, valor] : {std::tuple{1, "2020-02-10", "1000.10"},
                                            {1, "2019-12-31", "5000.00"},
                                            {2, "2020-05-04", "200.20"},
                                            {3, "2020-06-30", "3000.30"},
                                            {4, "2020-12-31", "5799.40"},
                                            {5, "2020-03-01", "777.77"}})
        seed.collection(ficha, QDate::fromString(dia, Qt::ISODate), valor);
    for (const char* sql :
         {"INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.39.00', 'Outros Serviços de Terceiros - PJ')",
          "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.36.25', 'Limpeza e Conservação')",
          "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.39.50', 'Serviço Médico-Hospitalar')",
          "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.39.44', 'Saneamento')",
          "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.1.90.01.00', 'Aposentadorias')",
          "INSERT INTO TABACAO (PROJATIV, NOME, ACAO) VALUES ('2004', 'Atenção Básica', '2004')"})
        base.exec(QString::fromUtf8(sql));
    for (const auto& [ficha, cfpro, funcao, acao, catec, fonte] :
         {std::tuple{10, "10.301.0004.2004", "10", "2004", "3.3.90.39.00", "002"},
          {11, "10.301.0004.2004", "10", "2004", "3.3.90.36.25", "001"},
          {12, "10.301.0004.2004", "10", "2004", "3.3.90.39.44", "001"},
          {13, "08.244.0005.2005", "08", "2005", "3.3.90.36.25", "001"},
          {14, "10.301.0004.2004", "10", "2004", "3.1.90.01.00", "002"}})
        seed.expenseSheet(ficha, {{"CFPRO", cfpro},
                                  {"FUNCAO", funcao},
                                  {"PROJATIV", acao},
                                  {"ACAO", acao},
                                  {"CATEC", catec},
                                  {"FONCODIGO", fonte},
                                  {"MODALIDADE", "90"}});
    for (const auto& [pkemp, ficha, dia, valor] : {std::tuple{1, 10, "2020-03-01", "4000.00"},
                                                   {2, 11, "2020-04-01", "300.00"},
                                                   {3, 12, "2020-05-01", "200.00"},
                                                   {4, 13, "2020-05-01", "900.00"}})
        seed.commitment(pkemp, ficha, QDate::fromString(dia, Qt::ISODate), valor);
    seed.commitment(5, 14, QDate(2020, 6, 1), "100.00", {{"VINGRUPO", "310"}});
    seed.liquidation(1, 1, QDate(2020, 6, 10), "4000.00");
}

// Block A: IPTU 1000.10 (item 1), its active debt (item 5), FPM (7), ICMS (8); the 2019 collection
// and class 13 count nowhere.
const QStringList kBlocoA = {"1000.10", "0.00",    "0.00", "0.00", "200.20", "0.00",
                             "3000.30", "5799.40", "0.00", "0.00", "0.00",   "0.00"};
// Block B: every function-10 commitment (item 1), those not liquidated at the year's end (3), the
// pensioners (4), limpeza (5), saneamento (7), the pensioners once more as voluntary transfers (8);
// function 08 counts nowhere.
const QStringList kBlocoB = {"4600.00", "0.00", "600.00", "100.00", "300.00", "0.00", "200.00", "100.00", "0.00"};

struct Ambiente
{
    TestDatabase base;
    SqlConnection conexao{base.db()};
    XmlDataPacketStore store{conexao};
    RecordingDialogSeam seam;
    const QString pasta = QStringLiteral("/dados/");

    Ambiente() { exercicioQuadro7(base); }
    static QStringList valores(const QVector<Quadro7::Linha>& linhas)
    {
        QStringList r;
        for (const Quadro7::Linha& l : linhas)
            r << l.valor.toString();
        return r;
    }
    // The stored lists, "ORDEM CATEC" per row.
    QStringList guardado()
    {
        ClientDataSet cds;
        PacotesDemonstrativos::criaTabela(cds, PacotesDemonstrativos::Pacote::Quadro7);
        store.loadXmlDb(cds, PacotesDemonstrativos::caminho(PacotesDemonstrativos::Pacote::Quadro7, pasta, "2020"));
        QStringList r;
        for (cds.first(); !cds.eof(); cds.next())
            r << cds.field("ORDEM").asString() + ' ' + cds.field("CATEC").asString();
        return r;
    }
};

} // namespace

class TestQuadro7 : public QObject
{
    Q_OBJECT

private slots:
    void blocosComAsListasPadrao()
    {
        Ambiente a;
        FiltrosQuadro7 filtros(a.conexao, a.store, a.pasta);
        filtros.show();
        // Only the default categories TABCATEC holds are listed, and stored at the first show.
        QCOMPARE(a.guardado(), QStringList({"5 3.3.90.36.25", "6 3.3.90.39.50", "7 3.3.90.39.44"}));

        Quadro7 quadro(a.conexao, a.store, a.pasta);
        const Quadro7::Resultado r = quadro.calcula();
        QCOMPARE(r.blocoA.size(), 12);
        QCOMPARE(r.blocoB.size(), 9);
        QCOMPARE(r.blocoA.first().descricao,
                 QString("Imposto sobre a Propriedade Predial e Territorial Urbana - IPTU"));
        QCOMPARE(r.blocoB.first().descricao, QString("(+) Gastos com Saúde – FUNÇÃO 10"));
        QCOMPARE(Ambiente::valores(r.blocoA), kBlocoA);
        QCOMPARE(Ambiente::valores(r.blocoB), kBlocoB);
        QCOMPARE(r.impostosTotal.toString(), QString("10000.00"));
        QCOMPARE(r.impostos15.toString(), QString("1500.0000"));
        // 4600 - 600 - 100 - 300 - 200 - 100 = 3300, 33 % of 10000.
        QCOMPARE(r.item10.toString(), QString("3300.00"));
        QCOMPARE(r.item11.toString(), QString("33.00"));
        QCOMPARE(r.item12, QString("SUPERÁVIT +18,00%"));
    }

    void listasGuardadasEVazias()
    {
        Ambiente a;
        Quadro7 quadro(a.conexao, a.store, a.pasta);
        // Nothing stored: every list is the code that matches no category.
        QCOMPARE(quadro.categorias(5, "2020"), QStringList{Quadro7::kSemCategoria});
        QCOMPARE(Ambiente::valores(quadro.calcula().blocoB).mid(4, 3), QStringList({"0.00", "0.00", "0.00"}));

        FiltrosQuadro7 filtros(a.conexao, a.store, a.pasta);
        filtros.show();
        // Item 5 emptied, item 6 given the limpeza category twice: the lists as stored by "Voltar".
        filtros.m_cdsItens.first();
        filtros.abreItem();
        a.seam.answerMessage(DialogSeam::Yes);
        QVERIFY(filtros.removeCategoria());
        filtros.m_cdsItens.next();
        filtros.abreItem();
        filtros.pesquisaCategoria = [](QString& c, QString& d) {
            c = "3.3.90.36.25";
            d = "Limpeza e Conservação";
            return true;
        };
        filtros.adicionaCategoria();
        filtros.adicionaCategoria();
        filtros.voltar();
        QCOMPARE(quadro.categorias(5, "2020"), QStringList{Quadro7::kSemCategoria});
        QCOMPARE(quadro.categorias(6, "2020"), QStringList({"3.3.90.39.50", "3.3.90.36.25", "3.3.90.36.25"}));
        QCOMPARE(quadro.categorias(6, "2019"), QStringList{Quadro7::kSemCategoria});
        QCOMPARE(Ambiente::valores(quadro.calcula().blocoB).mid(4, 3), QStringList({"0.00", "300.00", "200.00"}));

        // Every list emptied is stored too.
        for (filtros.m_cdsFiltros.first(); !filtros.m_cdsFiltros.isEmpty();)
            filtros.m_cdsFiltros.deleteRecord();
        filtros.voltar();
        QCOMPARE(a.guardado(), QStringList());
    }

    void edicaoSoChegaAoGuardarComVoltar()
    {
        Ambiente a;
        {
            FiltrosQuadro7 filtros(a.conexao, a.store, a.pasta);
            filtros.show();
            filtros.abreItem();
            a.seam.answerMessage(DialogSeam::No);
            QVERIFY(!filtros.removeCategoria());
            QCOMPARE(a.seam.messageTexts().last(), QString("Tem certeza que deseja remover a categoria "
                                                           "'3.3.90.36.25' ?"));
            a.seam.answerMessage(DialogSeam::Yes);
            QVERIFY(filtros.removeCategoria());
            // The screen closes (Esc) without "Voltar".
        }
        QCOMPARE(a.guardado(), QStringList({"5 3.3.90.36.25", "6 3.3.90.39.50", "7 3.3.90.39.44"}));

        // A later show reads what is stored, not the defaults.
        a.base.exec("DELETE FROM TABCATEC WHERE CATEC = '3.3.90.39.50'");
        FiltrosQuadro7 filtros(a.conexao, a.store, a.pasta);
        filtros.show();
        QCOMPARE(filtros.m_cdsFiltros.recordCount(), 3);
        // Restoring takes the defaults TABCATEC holds now.
        filtros.restauraPadroes();
        QCOMPARE(a.seam.messageTexts().last(), QString("Categorias padrões restauradas com sucesso!"));
        QCOMPARE(a.guardado(), QStringList({"5 3.3.90.36.25", "7 3.3.90.39.44"}));
        QCOMPARE(filtros.m_cdsFiltros.recordCount(), 1);
    }

    void aplicacao_data()
    {
        QTest::addColumn<qint64>("centesimos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("15") << qint64(1500) << QString("SUPERÁVIT +0,00%");
        QTest::newRow("12,5") << qint64(1250) << QString("DÉFICIT -2,50%");
        QTest::newRow("14,99") << qint64(1499) << QString("DÉFICIT -0,01%");
        QTest::newRow("1.234,56") << qint64(123456) << QString("SUPERÁVIT +1.219,56%");
        QTest::newRow("negativo") << qint64(-300) << QString("DÉFICIT -18,00%");
    }
    void aplicacao()
    {
        QFETCH(qint64, centesimos);
        QFETCH(QString, texto);
        QCOMPARE(Quadro7::textoAplicacao(Decimal(centesimos, 2)), texto);
    }

    // Block A reads the year's revenue as the health annex does: a tax's principal in its own item,
    // never again among the fines; its active debt and fines once, in items 5 and 6; the codes of the
    // year's chart (2022's new ones); and the total (I) is the annex's base of taxes and transfers.
    void blocoAPeloAnexo12_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QStringList>("receitas"); // "code amount"
        QTest::addColumn<QStringList>("blocoA");
        QTest::addColumn<int>("linhaDaBase"); // the annex's line of the base
        const QStringList ate2021{"1118.01.1.1.00.00 1000.10", "1118.01.1.2.00.00 50.05",  "1118.01.1.3.00.00 200.20",
                                  "1118.02.3.4.00.00 10.00",   "1113.03.1.1.00.00 400.00", "1113.03.1.3.00.00 3.00",
                                  "1112.01.1.1.00.00 70.00",   "1718.01.5.1.00.00 30.00",  "1718.01.2.1.00.00 3000.30",
                                  "1728.01.1.1.00.00 5799.40", "1321.00.0.1.00.00 777.77"};
        // The rural land tax the town collects itself (1112.01.1.1) is in neither annex's base.
        const QStringList esperado{"1000.10", "0.00",    "0.00", "400.00", "203.20", "60.05",
                                   "3000.30", "5799.40", "0.00", "0.00",   "30.00",  "0.00"};
        QTest::newRow("2019") << 2019 << ate2021 << esperado << 19;
        QTest::newRow("2020") << 2020 << ate2021 << esperado << 21;
        // The old IPTU code is none of 2022's.
        QTest::newRow("2022") << 2022 << QStringList{"1112.50.0.1.00.00 1000.10", "1112.50.0.2.00.00 50.05",
                                                     "1112.50.0.3.00.00 200.20",  "1114.51.1.4.00.00 10.00",
                                                     "1113.03.1.1.00.00 400.00",  "1113.03.1.3.00.00 3.00",
                                                     "1711.52.0.1.00.00 30.00",   "1711.51.1.1.00.00 3000.30",
                                                     "1721.50.0.1.00.00 5799.40", "1118.01.1.1.00.00 99.99"}
                              << esperado << 21;
    }
    void blocoAPeloAnexo12()
    {
        QFETCH(int, ano);
        QFETCH(QStringList, receitas);
        QFETCH(QStringList, blocoA);
        QFETCH(int, linhaDaBase);
        TestDatabase base;
        TableSeed seed(base);
        seed.client(
                {{"CGC", "1"}, {"MEXER", QString::number(ano)}, {"EST", TableSeed::omit}, {"EMPRESA", TableSeed::omit}})
            .entity(1, "Prefeitura", {{"TIPO", 1}});
        int ficha = 0;
        for (const QString& r : receitas) {
            seed.revenueSheet(++ficha, r.section(' ', 0, 0));
            seed.collection(ficha, QDate(ano, 6, 30), r.section(' ', 1));
        }
        SqlConnection conexao(base.db());
        XmlDataPacketStore store(conexao);
        RecordingDialogSeam seam;
        const Quadro7::Resultado r = Quadro7(conexao, store, "/dados/").calcula();
        QCOMPARE(Ambiente::valores(r.blocoA), blocoA);

        QVERIFY(
            RreoAnexo12(annexRequest(conexao, QDate(ano, 11, 1), QDate(ano, 12, 31), 6)).executa(false, false).ok());
        QCOMPARE(seam.messageTexts(), QStringList());
        const QVariant anexo =
            base.scalar("SELECT ACUMULADA FROM ANEXO_RREO_12 WHERE BIMESTRE = '6' AND LAYOUT_STN = 'S' AND CODIGO = ?",
                        {linhaDaBase});
        QCOMPARE(r.impostosTotal.toString(), Money::toCents(anexo.toDouble()).toString());
    }

    void exercicioSemAnexo12()
    {
        Ambiente a;
        a.base.exec("UPDATE CADCLI SET MEXER = '2018'");
        try {
            Quadro7(a.conexao, a.store, a.pasta).calcula();
            QFAIL("2018 calculado");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QString("O Quadro 7 não está disponível para o exercício de 2018: a receita de impostos e "
                             "transferências é a do ANEXO XII - RREO, que não tem esse exercício."));
        }
    }

    void semReceitaDoBlocoA()
    {
        Ambiente a;
        a.base.exec("DELETE FROM RECEIT");
        Quadro7 quadro(a.conexao, a.store, a.pasta);
        const Quadro7::Resultado r = quadro.calcula();
        QCOMPARE(r.impostosTotal.toString(), QString("0.00"));
        QCOMPARE(r.item11.toString(), QString("0.00"));
        QCOMPARE(r.item12, QString());
    }

    void relatorio()
    {
        Ambiente a;
        LayoutViewer viewer;
        Quadro7 quadro(a.conexao, a.store, a.pasta);
        quadro.imprimir();
        QCOMPARE(viewer.shown, 1);
        const QStringList textos = viewer.layout.texts();
        for (const char* t : {"QUADRO Nº 7", "Prefeitura Municipal de Teste", "BLOCO A - RECEITAS DA SAÚDE",
                              "TOTAL DOS IMPOSTOS E TRANSFERÊNCIAS (I)", "10.000,00", "1.500,00", "Cota Parte do IPVA",
                              "(=) Despesas com Recursos Próprios", "3.800,00", "38,00%", "SUPERÁVIT +23,00%"})
            QVERIFY2(textos.contains(QString::fromUtf8(t)), t);
    }
};

QTEST_MAIN(TestQuadro7)
#include "tst_Quadro7.moc"
