/*
 * Exercises the module that relates revenue classes and withheld revenue records to the court's
 * codes: by hand, in automatic runs, and by clearing. Cenario seeds both kinds of record and
 * points the module at a temporary folder, into which the tests write the court's tables before
 * starting a run or opening a listing. Answers to questions are queued before the call that asks
 * them. Results are read from the database where possible, since the datasets may be filtered, and
 * the commands to the buttons and the messages are compared as recorded.
 */
#include "platform/DataSetError.h"
#include "platform/SqlConnection.h"
#include "registrations/ReceitaJuv.h"
#include "registrations/TabelaCodigosJuv.h"
#include "tests/registrations/TabelaJuvFixture.h"
#include "tests/registrations/TelaGravada.h"
#include "tests/support/RecordingDialogSeam.h"
#include "tests/support/TableSeed.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

namespace {

const QString kCodigoInvalido = QStringLiteral("Código inválido, consulte a tabela ao lado.");
const QString kLimparTodos =
    QStringLiteral("Atenção, esse processo ir limpar todos os relacionamento, tem certeza que deseja prosseguir ?");

// Revenue classes A to D (the deduction 9111 is not listed), and three revenue records withheld
// from the payment of liquidation 1 of commitment 10 (a fourth is tied to a liquidation nothing
// was withheld from).
struct Cenario
{
    // The order matters: the connection needs the database and dm needs the connection. The
    // recorders and the temporary folder also come before dm, so they still exist while it is
    // destroyed.
    TestDatabase base;
    SqlConnection conexao{base.db()};
    RecordingDialogSeam seam;
    TelaGravada tela;
    QTemporaryDir pasta;
    ReceitaJuv dm{conexao};

    Cenario()
    {
        // Each row gives the code with points, the name, the number without points, and the court
        // code. The first two classes share the digits 1112500100 at the start of their numbers,
        // which revenueByCode uses to have two candidates for one court code.
        const char* classes[][4] = {
            {"1112.50.01.00", "Imposto Predial", "11125001000", nullptr},
            {"1112.50.01.01", "Imposto Predial - Multas", "111250010001", nullptr},
            {"1113.05.00.00", "Taxa d'Água", "1113050000", "ANTIGO"},
            {"1721.01.02.00", "Cota-Parte FPM 100%", "1721010200", nullptr},
            {"9111.18.01.00", "Dedução de IPTU", "9111180100", nullptr},
            {"2188.11", "IRRF Retido na Fonte", "218811", nullptr},
            {"2188.12", "Pensão alimentícia e Consignações", "218812", nullptr},
            {"2188.13", "Outros Descontos", "218813", nullptr},
        };
        // A nullptr becomes a null QVariant, so the court code is stored as NULL and not as an
        // empty text; the tests look for IS NULL.
        for (const auto& c : classes)
            base.exec("INSERT INTO RECTAB (CODRE, NOMRE, CODRENUMERO, COD_JUV) VALUES (?, ?, ?, ?)",
                      {QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), QString::fromUtf8(c[2]),
                       c[3] ? QVariant(QString::fromUtf8(c[3])) : QVariant()});
        TableSeed seed(base);
        seed.entity(1, "Prefeitura").expenseSheet(1);
        base.exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (10, 10, 1, '2020-03-01', 100)");
        // Each pair is a revenue record and the liquidation its receipt belongs to. Record 104
        // points to liquidation 2, which has no row in DESCSUB.
        const int fichas[][2] = {{101, 1}, {102, 1}, {103, 1}, {104, 2}};
        const char* codres[] = {"2188.11", "2188.12", "2188.13", "1112.50.01.00"};
        for (int i = 0; i < 4; ++i) {
            // The record's own name is only "x", so a match on the description can come only from
            // the name of its class in RECTAB.
            seed.revenueSheet(fichas[i][0], QString::fromLatin1(codres[i]), {{"NOMRE", "x"}, {"EXTRA", "S"}});
            base.exec("INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (?, '2020-03-10', 5, 10, ?)",
                      {fichas[i][0], fichas[i][1]});
        }
        // One withholding, naming record 101, is enough for 101, 102 and 103 to be listed: the
        // link is the commitment and liquidation, not the record number.
        base.exec("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (10, 1, 101, 5)");
        // The folder and the controls are set before dataModuleCreate, so the module has them from
        // its first step.
        dm.m_pastaTabelas = pasta.path();
        dm.m_tela = {tela.controle("RecJUV"), tela.controle("EdDesc"), tela.controle("RecBRUX"),
                     tela.controle("BtnAutomaticoRetencao"), tela.controle("btnAutomaticoReceita")};
        dm.dataModuleCreate();
    }

    // Setting the three texts changes nothing by itself; filtrando reads them and applies the
    // filter.
    void filtra(const QString& juv, const QString& desc, const QString& brux)
    {
        tela.texto["RecJUV"] = juv;
        tela.texto["EdDesc"] = desc;
        tela.texto["RecBRUX"] = brux;
        dm.filtrando();
    }

    // Walks the dataset to its end and leaves it there, so a test that needs a certain row
    // afterwards has to move to it.
    QStringList mostradas()
    {
        QStringList out;
        ClientDataSet& cds = dm.cdsRectab();
        for (cds.first(); !cds.eof(); cds.next())
            out << cds.field("CODRE").asString();
        return out;
    }

    // These two helpers read the tables directly, so neither a filter nor an unposted edit affects
    // what they return.
    QVariant juv(const QString& codre) { return base.scalar("SELECT COD_JUV FROM RECTAB WHERE CODRE = ?", {codre}); }
    QVariant subtipo(int ficha) { return base.scalar("SELECT SUBTIPO_JUV FROM RECDIS WHERE FICHA = ?", {ficha}); }
};

} // namespace

class TestReceitaJuv : public QObject
{
    Q_OBJECT

private slots:
    void filter_data()
    {
        QTest::addColumn<QString>("juv");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("brux");
        QTest::addColumn<QStringList>("mostradas");
        // Seven of the eight seeded classes: the deduction 9111.18.01.00 never belongs to the
        // list.
        const QStringList todas = {"1112.50.01.00", "1112.50.01.01", "1113.05.00.00", "1721.01.02.00",
                                   "2188.11",       "2188.12",       "2188.13"};
        QTest::newRow("nothing typed") << ""
                                       << ""
                                       << "" << todas;
        // Without its points "1.1.1" becomes 111, which the numbers 11125001000, 111250010001 and
        // 1113050000 begin with; 1721 and 2188 do not.
        QTest::newRow("local code, points ignored")
            << ""
            << ""
            << "1.1.1" << QStringList{"1112.50.01.00", "1112.50.01.01", "1113.05.00.00"};
        // The conditions add up: 111 alone gives three classes, and the description removes the
        // one without "Predial". Upper and lower case are treated alike.
        QTest::newRow("local code and description") << ""
                                                    << "PREDIAL"
                                                    << "1.1.1" << QStringList{"1112.50.01.00", "1112.50.01.01"};
        // The quote has to reach the filter as text; unescaped, it would end the string early.
        QTest::newRow("an apostrophe") << ""
                                       << "D'ÁGUA"
                                       << "" << QStringList{"1113.05.00.00"};
        // As a wildcard the percent sign would let through names that have no such character.
        // Taken literally, "100%" fits just the FPM class.
        QTest::newRow("percent sign as typed") << ""
                                               << "100%"
                                               << "" << QStringList{"1721.01.02.00"};
        // As a wildcard the underscore would match any character and show all seven classes; as
        // typed, it occurs in no name.
        QTest::newRow("underscore as typed") << ""
                                             << "_"
                                             << "" << QStringList();
        QTest::newRow("court code") << "ANT"
                                    << ""
                                    << "" << QStringList{"1113.05.00.00"};
    }

    void filter()
    {
        QFETCH(QString, juv);
        QFETCH(QString, desc);
        QFETCH(QString, brux);
        QFETCH(QStringList, mostradas);
        Cenario c;
        c.filtra(juv, desc, brux);
        QCOMPARE(c.mostradas(), mostradas);
    }

    // "LIMPAR TODOS " clears only the classes the filter shows; answered No, nothing.
    void clearingAllKeepsToTheFilter()
    {
        Cenario c;
        // Gives all classes a code, including the deduction that the list leaves out, so the NULLs
        // found later are exactly the classes that were cleared.
        c.base.exec("UPDATE RECTAB SET COD_JUV = 'X'");
        c.dm.pageControl2(0);
        c.filtra("", "", "1.1.1");
        // The first pass answers No and must leave no NULL behind; the second repeats the same
        // call with Yes.
        c.seam.answerMessage(DialogSeam::No);
        c.dm.limparTodosCampos();
        QCOMPARE(c.base.scalar("SELECT COUNT(*) FROM RECTAB WHERE COD_JUV IS NULL").toInt(), 0);
        c.seam.answerMessage(DialogSeam::Yes);
        c.dm.limparTodosCampos();
        QCOMPARE(c.seam.messageTexts(), QStringList(2, kLimparTodos));
        // The inner query sorts the codes before LIST joins them, which keeps the text comparable.
        // Classes outside the 111 filter still hold their X.
        QCOMPARE(c.base
                     .scalar("SELECT LIST(CODRE, ' ') FROM (SELECT CODRE FROM RECTAB WHERE COD_JUV IS NULL "
                             "ORDER BY CODRE)")
                     .toString(),
                 QStringLiteral("1112.50.01.00 1112.50.01.01 1113.05.00.00"));
    }

    // The first class in the grid's order whose number begins with the court code's digits takes
    // the code as the court writes it; a court row without digits relates nothing.
    void revenueByCode()
    {
        Cenario c;
        // X.Y comes last on purpose. Its digits are an empty text, which any number begins with,
        // so relating it would overwrite the code just given to the first class.
        gravaTabelaJuv(c.pasta.path(), TabelaCodigosJuv::kReceitas,
                       codigosJuv({"1.7.2.1.01.0.2", "1.1.1.2.50.0.1.00", "X.Y"}));
        // The filter hides class 1721.01.02.00, yet the run is expected to relate it, so the run
        // must work on the unfiltered list.
        c.filtra("", "PREDIAL", "");
        c.seam.answerMessage(DialogSeam::Yes);
        c.dm.automaticoReceita();
        // The court code's digits are 1112500100. Both 11125001000 and 111250010001 begin with
        // them, so the class that comes first in the grid takes the code and the second stays
        // null.
        QCOMPARE(c.juv("1112.50.01.00").toString(), QStringLiteral("1.1.1.2.50.0.1.00"));
        QVERIFY(c.juv("1112.50.01.01").isNull());
        // No court row in the file begins this class's number, so the code it had before the run
        // is kept.
        QCOMPARE(c.juv("1113.05.00.00").toString(), QStringLiteral("ANTIGO"));
        QCOMPARE(c.juv("1721.01.02.00").toString(), QStringLiteral("1.7.2.1.01.0.2"));
        QCOMPARE(c.mostradas().size(), 7); // the filter is cleared
        // Takes the last message because the run's question is recorded before it.
        QCOMPARE(c.seam.messageTexts().last(),
                 QStringLiteral("Relacionamento Automático com Sucesso!\r\r Relacionar manualmente os códigos "
                                "faltantes."));
        // Filtered to the enabling commands, which must come in this order: off while the run
        // works, on once it has finished.
        QCOMPARE(c.tela.gravados.filter("HABILITA"), (QStringList{"BOTAO:HABILITA btnAutomaticoReceita false",
                                                                  "BOTAO:HABILITA btnAutomaticoReceita true"}));
    }

    // Only records with a receipt tied to a withholding are listed. A record whose name holds two
    // court descriptions ends with the later one; a blank description relates nothing; accented
    // letters compare in either case.
    void retentionsByDescription()
    {
        Cenario c;
        c.dm.pageControl2(1);
        QCOMPARE(c.dm.cdsRetencao().recordCount(), 3);
        // The descriptions carry a leading blank that must be trimmed: the class name starts with
        // "IRRF", so " IRRF" would not be found in it. Record 102 matches code 6 first and code 14
        // afterwards, and ends as 014. The blank description of code 23 would otherwise fit all
        // three records.
        gravaTabelaJuv(c.pasta.path(), TabelaCodigosJuv::kRetencao,
                       {{"1", " IRRF"}, {"6", " Consignações"}, {"14", " PENSÃO ALIMENTÍCIA"}, {"23", "  "}});
        c.seam.answerMessage(DialogSeam::Yes);
        c.dm.automaticoRetencao();
        QCOMPARE(c.subtipo(101).toString(), QStringLiteral("001"));
        QCOMPARE(c.subtipo(102).toString(), QStringLiteral("014"));
        QVERIFY(c.subtipo(103).isNull());
        QVERIFY(c.subtipo(104).isNull());
        // The run writes the code and leaves the record's own name alone.
        QCOMPARE(c.base.scalar("SELECT NOMRE FROM RECDIS WHERE FICHA = 101").toString(), QStringLiteral("x"));
    }

    // A court code outside the 42 stops the run on its row: what came before stays written and the
    // button stays disabled.
    void retentionRunStopsAtAnUnknownCode()
    {
        Cenario c;
        // Row 2 finds record 102 through "Consignações", but 37 is refused. Row 3 would have
        // matched the same record through "Pensão", so a null there shows that the run did not go
        // on.
        gravaTabelaJuv(c.pasta.path(), TabelaCodigosJuv::kRetencao,
                       {{"1", " IRRF"}, {"37", " Consignações"}, {"14", " Pensão"}});
        c.seam.answerMessage(DialogSeam::Yes);
        c.dm.automaticoRetencao();
        QCOMPARE(c.subtipo(101).toString(), QStringLiteral("001"));
        QVERIFY(c.subtipo(102).isNull());
        QCOMPARE(c.seam.messageTexts().last(), kCodigoInvalido);
        QCOMPARE(c.seam.messages().last().caption, QStringLiteral("Atenção"));
        // Compares all recorded commands, so an enabling one after the refusal would fail the
        // test.
        QCOMPARE(c.tela.gravados, QStringList{"BOTAO:HABILITA BtnAutomaticoRetencao false"});
        // The refused row is undone and not left in edit, unlike a value typed by hand, which
        // leavingWritesTheRowBeingEdited expects to stay as typed.
        QCOMPARE(c.dm.cdsRetencao().state(), ClientDataSet::State::Browse);
        QCOMPARE(c.dm.cdsRetencao().changeCount(), 0);
    }

    void retentionCheck_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("guardado"); // empty: refused
        // Short codes are padded to three digits before they are stored. The tried values also
        // mark the edges of the list: 036 and 905 pass, 906 does not, and an empty text is refused
        // as well.
        QTest::newRow("7 filled to 007") << "7"
                                         << "007";
        QTest::newRow("036") << "036"
                             << "036";
        QTest::newRow("905, not in the guidance") << "905"
                                                  << "905";
        QTest::newRow("906") << "906" << QString();
        QTest::newRow("emptied") << "" << QString();
    }

    void retentionCheck()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, guardado);
        Cenario c;
        // Record 2 of the listing is revenue record 102.
        const bool aceito = postaValor(c.dm.cdsRetencao(), 2, "SUBTIPO_JUV", digitado);
        QCOMPARE(aceito, !guardado.isEmpty());
        if (aceito) {
            // Read from the table without calling fechar: an accepted retention code is written as
            // soon as it is posted.
            QCOMPARE(c.subtipo(102).toString(), guardado);
            QVERIFY(c.seam.messageTexts().isEmpty());
        } else {
            QVERIFY(c.subtipo(102).isNull());
            QCOMPARE(c.seam.messageTexts(), QStringList{kCodigoInvalido});
        }
    }

    // Leaving the screen writes a court code typed into the current row and not yet posted, in both
    // grids; a retention code the check refuses keeps the screen open with the row as typed.
    void leavingWritesTheRowBeingEdited()
    {
        Cenario c;
        ClientDataSet& receitas = c.dm.cdsRectab();
        receitas.first();
        // Left unposted on purpose, like the retention row below, so that fechar is what has to
        // post them both.
        receitas.edit();
        receitas.field("COD_JUV").setString("1.1.1.2.50.0.1.00");
        ClientDataSet& retencoes = c.dm.cdsRetencao();
        retencoes.first();
        retencoes.edit();
        retencoes.field("SUBTIPO_JUV").setString("906");
        QVERIFY(!c.dm.fechar());
        QCOMPARE(c.seam.messageTexts(), QStringList{kCodigoInvalido});
        // The two grids are handled separately: the revenue code is written although the refused
        // retention code makes fechar return false.
        QCOMPARE(c.juv("1112.50.01.00").toString(), QStringLiteral("1.1.1.2.50.0.1.00"));
        QVERIFY(c.subtipo(101).isNull());
        QCOMPARE(retencoes.state(), ClientDataSet::State::Edit);

        // The row is still in edit, so the value can be corrected without a new call to edit. The
        // second fechar posts it, padded to 001.
        retencoes.field("SUBTIPO_JUV").setString("1");
        QVERIFY(c.dm.fechar());
        QCOMPARE(c.subtipo(101).toString(), QStringLiteral("001"));
    }

    void listingFollowsItsTab()
    {
        Cenario c;
        // The codes are written unsorted, while the listings are expected in ascending order.
        gravaTabelaJuv(c.pasta.path(), TabelaCodigosJuv::kReceitas,
                       codigosJuv({"2.1", "1.7", "7.2", "9.5", "8.1", "1.1"}));
        c.dm.pageControl1(1);
        // Starts from the first row at each call, so it can be used again after each change of
        // tab.
        const auto codigos = [&c] {
            QStringList out;
            ClientDataSet& cds = c.dm.cdsXmlReceita();
            for (cds.first(); !cds.eof(); cds.next())
                out << cds.field("CODIGO").asString();
            return out;
        };
        // The tabs split the codes by their first digit: here 1 and 2 are shown on the first, 7
        // and 8 on the second, and 9 on the third.
        QCOMPARE(codigos(), (QStringList{"1.1", "1.7", "2.1"}));
        c.dm.pageControl1(2);
        QCOMPARE(codigos(), (QStringList{"7.2", "8.1"}));
        c.dm.pageControl1(3);
        QCOMPARE(codigos(), QStringList{"9.5"});
    }
};

// Runs without a GUI application, because the controls and dialogs are recorders and the datasets
// need no widgets.
QTEST_GUILESS_MAIN(TestReceitaJuv)
#include "tst_ReceitaJuv.moc"
