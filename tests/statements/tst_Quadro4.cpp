#include "Relatorios.h"

#include "statements/Quadro4.h"

#include <QTest>

class TestQuadro4 : public QObject
{
    Q_OBJECT

private:
    BaseRelatorios m_bd;

private slots:
    void init() { m_bd.abre(); }
    void cleanup() { m_bd.fecha(); }

    // The annual-accounts document reads these datasets by name with their own dates: the names,
    // statements, parameters and fields are what it relies on.
    void contratoDosDatasets()
    {
        Quadro4 q(*m_bd.conexao);
        QVERIFY(!q.m_cdsRPagar.isActive());
        QCOMPARE(q.m_cdsAdiantamento.commandText(),
                 QStringLiteral("SELECT a.BALCO_JUV, conpla_juv.TITCO, SUM(a.SALDO_INICIAL) inicial, SUM(a.CREDIT) "
                                "incricao, SUM(a.DEBIT) baixa, SUM(a.SALDO) atual \r\nfrom extra a left join "
                                "conpla_juv on conpla_juv.balco=a.balco_juv where a.extra<>0\r\nAND a.BALCO_JUV "
                                "LIKE '1131%' GROUP BY 1,2"));
        QCOMPARE(q.m_cdsOValores.commandText(), QString(q.m_cdsAdiantamento.commandText()).replace("1131%", "1138%"));
        QCOMPARE(q.m_cdsDepositos.commandText(), QString(q.m_cdsAdiantamento.commandText()).replace("1131%", "2188%"));
        QCOMPARE(q.m_cdsOObrigacoes.commandText(),
                 QString(q.m_cdsAdiantamento.commandText()).replace("1131%", "2189%"));
        QCOMPARE(q.m_cdsRPagar.commandText().count(":inicio"), 1);
        QCOMPARE(q.m_cdsRPagar.commandText().count(":termino"), 4);
        QVERIFY(q.m_cdsRPagar.commandText().startsWith("WITH RECURSIVE TABELA AS (\r\nSELECT coalesce("));
        QVERIFY(q.m_cdsRPagar.commandText().endsWith("join tabunidade on tabunidade.codlo = tabela.codlo\r\nGROUP BY "
                                                     "1, 2, 3 order by 1, 2"));
        QVERIFY(q.m_cdsDTesouraria.commandText().contains("\r\n\tSELECT BALCO, 0 AS INICIAL"));

        const QString f = QString::number(int(FieldType::Float));
        const QStringList valores = {"INICIAL:" + f + ":0", "INCRICAO:" + f + ":0", "BAIXA:" + f + ":0",
                                     "ATUAL:" + f + ":0"};
        const QString texto = QString::number(int(FieldType::String));
        const QStringList titulo = QStringList{"TITCO:" + texto + ":90"} + valores;
        const QStringList conta = QStringList{"BALCO_JUV:" + texto + ":21"} + titulo;
        QCOMPARE(campos(q.m_cdsAdiantamento), titulo);
        QCOMPARE(campos(q.m_cdsOValores), titulo);
        QCOMPARE(campos(q.m_cdsDTesouraria), titulo);
        QCOMPARE(campos(q.m_cdsDepositos), conta);
        QCOMPARE(campos(q.m_cdsOObrigacoes), conta);
        QCOMPARE(campos(q.m_cdsRPagar), QStringList({"ANO:" + QString::number(int(FieldType::Int32)) + ":0",
                                                     "CODLO:" + texto + ":8", "NOME:" + texto + ":60"}) +
                                            valores);

        // The document opens them itself with dates of its own.
        q.m_cdsRPagar.setParam("inicio", QDate(2020, 1, 1));
        q.m_cdsRPagar.setParam("termino", QDate(2020, 12, 31));
        q.m_cdsRPagar.open();
        QCOMPARE(q.m_cdsRPagar.recordCount(), 4);
    }

    void blocosDoExercicio()
    {
        LayoutViewer viewer;
        // A year's line goes to the next page with its commitments when they fit one.
        bool anoJunto = false;
        viewer.onShow = [&anoJunto](Report& r) {
            for (const ReportSection& s : r.sections)
                for (const ReportGroup& g : s.groups)
                    anoJunto = anoJunto || (g.headerPrefix == QStringLiteral("EXERCÍCIO:") && g.keepTogether);
        };
        Quadro4 q(*m_bd.conexao);
        q.imprimir();
        QCOMPARE(viewer.shown, 1);
        QVERIFY(anoJunto);
        const QStringList v = {"INICIAL", "INCRICAO", "BAIXA", "ATUAL"};
        QCOMPARE(linhas(q.m_cdsAdiantamento, QStringList{"TITCO"} + v),
                 QStringList{"Adiantamentos concedidos|110,00|50,00|30,00|130,00"});
        QCOMPARE(linhas(q.m_cdsOValores, QStringList{"TITCO"} + v), QStringList{"Outros créditos|5,00|1,00|2,00|4,00"});
        QCOMPARE(linhas(q.m_cdsDepositos, QStringList{"BALCO_JUV", "TITCO"} + v),
                 QStringList{"2188101|Depósitos de terceiros|300,00|200,00|100,00|400,00"});
        QCOMPARE(linhas(q.m_cdsOObrigacoes, QStringList{"TITCO"} + v),
                 QStringList{"Outras obrigações|70,00|0,00|70,00|0,00"});
        // Treasury debts: every amount of the statement is 0, so nothing passes its HAVING.
        QVERIFY(q.m_cdsDTesouraria.isActive());
        QCOMPARE(q.m_cdsDTesouraria.recordCount(), 0);
        // Opening balances at 1 January, inscriptions still unpaid at 31 December, payments and
        // cancellations (entered negated) of the year.
        QCOMPARE(linhas(q.m_cdsRPagar, QStringList{"ANO", "CODLO", "NOME"} + v),
                 QStringList({"2018|02.01|Secretaria de Administração|500,00|0,00|100,00|400,00",
                              "2019|02.01|Secretaria de Administração|1.000,00|0,00|400,00|600,00",
                              "2020|02.01|Secretaria de Administração|0,00|1.500,00|0,00|1.500,00",
                              "2020|02.02|Câmara Municipal|0,00|800,00|0,00|800,00"}));

        // Each year's group line carries its sums ahead of its lines (drawn before its title).
        const QStringList textos = viewer.layout.texts();
        QVERIFY(textos.contains("Prefeitura de Teste"));
        const int g2020 = textos.indexOf("EXERCÍCIO: 2020");
        QVERIFY(g2020 > 0);
        QCOMPARE(textos.mid(g2020 - 4, 4), QStringList({"0,00", "2.300,00", "0,00", "2.300,00"}));
        QCOMPARE(textos.at(g2020 + 1), "02.01");
        const int g2018 = textos.indexOf("EXERCÍCIO: 2018");
        QVERIFY(g2018 > textos.indexOf("RESTOS A PAGAR") && g2018 < g2020);
        QCOMPARE(textos.mid(g2018 - 4, 4), QStringList({"500,00", "0,00", "100,00", "400,00"}));
        for (const char* titulo : {"APLICAÇÕES (CONTAS DO ATIVO)", "OUTROS VALORES", "DEPÓSITOS",
                                   "DÉBITOS DE TESOURARIA", "OUTRAS OBRIGAÇÕES"})
            QVERIFY2(textos.contains(QString::fromUtf8(titulo)), titulo);
    }

    // The year's inscriptions leave out a restored commitment (kind RD) and one that points at a restored
    // one, and count a commitment of a budget record under the unit it was carried with when it has one.
    void inscricoesDoAno()
    {
        m_bd.base->exec("INSERT INTO DESPES (TPEM, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES "
                        "('RD', 12, 12, 100, 1, '2020-07-01', 250)");
        m_bd.base->exec("INSERT INTO DESPES (TPEM, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PKEMPA) VALUES "
                        "('OR', 13, 13, 100, 1, '2020-08-01', 40, 12)");
        m_bd.base->exec("INSERT INTO DESPES (TPEM, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CODLO_ANT) VALUES "
                        "('OR', 14, 14, 100, 1, '2020-09-01', 60, '02.02')");
        m_bd.base->exec("INSERT INTO DESPES (TPEM, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES "
                        "('GL', 15, 15, 100, 1, '2020-10-01', 70)");
        Quadro4 q(*m_bd.conexao);
        q.m_cdsRPagar.setParam("inicio", QDate(2020, 1, 1));
        q.m_cdsRPagar.setParam("termino", QDate(2020, 12, 31));
        q.m_cdsRPagar.open();
        QCOMPARE(linhas(q.m_cdsRPagar, {"ANO", "CODLO", "INICIAL", "INCRICAO", "BAIXA", "ATUAL"}),
                 QStringList({"2018|02.01|500,00|0,00|100,00|400,00", "2019|02.01|1.000,00|0,00|400,00|600,00",
                              "2020|02.01|0,00|1.570,00|0,00|1.570,00", "2020|02.02|0,00|860,00|0,00|860,00"}));
    }

    void semRestosAPagar()
    {
        m_bd.base->exec("DELETE FROM RATEIO_PAGAMENTO");
        m_bd.base->exec("DELETE FROM VIEWLIQ");
        m_bd.base->exec("DELETE FROM DESPESITEM");
        m_bd.base->exec("DELETE FROM DESPES");
        LayoutViewer viewer;
        Quadro4 q(*m_bd.conexao);
        q.imprimir();
        QCOMPARE(q.m_cdsRPagar.recordCount(), 0);
        const QStringList textos = viewer.layout.texts();
        QVERIFY(textos.contains("RESTOS A PAGAR"));
        QVERIFY(!textos.join('\n').contains("EXERCÍCIO:"));
    }
};

QTEST_MAIN(TestQuadro4)
#include "tst_Quadro4.moc"
