/*
 * Tests TipoCatec, the logic behind the expense relation screen, without any window. Cenario gives
 * it a test database, a temporary folder for the court's tables, recorded controls and a counter
 * in place of the please-wait window. The tests follow the three ways a relation changes: a code
 * typed and checked, an automatic run over the court's table, and clearing. After each one they
 * compare the stored column, the messages and, for the runs, the button commands. An answer to a
 * question must be queued before the call that asks it, and a dataset reopened after rows are
 * changed by SQL.
 */
#include "platform/DataSetError.h"
#include "platform/SqlConnection.h"
#include "registrations/TabelaCodigosJuv.h"
#include "registrations/TipoCatec.h"
#include "tests/registrations/TabelaJuvFixture.h"
#include "tests/registrations/TelaGravada.h"
#include "tests/support/RecordingDialogSeam.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QTest>

namespace {

// Expected when an automatic run is confirmed but the folder has no file for that table.
const QString kAusente = QStringLiteral("Atualizar antes  \"BRUX - Ostrelvia\" - ostrel8.exe");
// The question asked before each automatic run; the natures, functions and subfunctions share this
// text.
const QString kPergunta = QStringLiteral("O Relacionamento Automático será realizado pelo Código e não pela Descrição! "
                                         "\r\rAs alterações efetuadas manualmente serão refeitas, deseja realmente "
                                         "continuar?");
// Shared by the check on a typed code and by the automatic run, which stops with the same message.
const QString kFuncaoInvalida = QStringLiteral("Função inválida, consulte a tabela ao lado.");

// Functions 01, 10 (related to 04), 30 and 99; subfunctions 122 and 361; the court's tables in a
// folder of their own; the please-wait window counted.
struct Cenario
{
    // base comes before conexao, which is built from it, and conexao before dm. The folder and the
    // recorded controls are declared ahead of dm too, so they are still there when dm is
    // destroyed.
    TestDatabase base;
    SqlConnection conexao{base.db()};
    RecordingDialogSeam seam;
    TelaGravada tela;
    QTemporaryDir pasta;
    TipoCatec dm{conexao};
    // Goes up when the please-wait window is created and down when it is destroyed, so 0 at the
    // end means that none was left open. It is also 0 if none was ever opened; legendas tells the
    // two apart.
    int aguardeAberta = 0;
    QStringList legendas;

    Cenario()
    {
        base.exec("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('01', 'Legislativa')");
        base.exec("INSERT INTO TABFUNCAO (FUNCAO, NOME, FUNCAO_JUV) VALUES ('10', 'Saúde', '04')");
        base.exec("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('30', 'Inventada')");
        base.exec("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('99', 'Reserva')");
        base.exec("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('122', 'Administração Geral')");
        base.exec("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('361', 'Ensino Fundamental')");
        // Redirected before any test calls show() or pgGeral(), so the court's tables are looked
        // for in this folder alone.
        dm.m_pastaTabelas = pasta.path();
        // These recorded controls stand in for the three buttons; what is done to them ends up as
        // text in tela.gravados.
        dm.m_tela = {tela.controle("btnAutomaticoDespesa"), tela.controle("btnAutomaticoFuncao"),
                     tela.controle("BtnAutomaticoSubFuncao")};
        dm.m_telaAguarde.cria = [this](const QString& legenda) {
            ++aguardeAberta;
            legendas << legenda;
        };
        dm.m_telaAguarde.destroi = [this] { --aguardeAberta; };
    }

    // Gives each nature an old relation, so a row the run left alone (ANTIGO) differs from one it
    // related and from one that was cleared (null).
    void naturezas(const QStringList& locais)
    {
        for (const QString& n : locais)
            base.exec("INSERT INTO TABCATEC (CATEC, NOME, COD_JUV) VALUES (?, 'Natureza', 'ANTIGO')", {n});
    }

    QVariant coluna(const QString& sql, const QVariant& chave) { return base.scalar(sql, {chave}); }
    QVariant catec(const QString& n) { return coluna("SELECT COD_JUV FROM TABCATEC WHERE CATEC = ?", n); }
    QVariant funcao(const QString& f) { return coluna("SELECT FUNCAO_JUV FROM TABFUNCAO WHERE FUNCAO = ?", f); }
};

} // namespace

class TestTipoCatec : public QObject
{
    Q_OBJECT

private slots:
    // Short codes are filled with zeros before they are checked, to two digits for functions and
    // three for subfunctions: 5 becomes 05 and 31 becomes 031. The refused rows include an emptied
    // function, so a blank does not pass as "no relation" when typed.
    void checks_data()
    {
        QTest::addColumn<bool>("subfuncao");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("guardado"); // empty: refused
        QTest::newRow("function 5 filled to 05") << false << "5"
                                                 << "05";
        QTest::newRow("function 77") << false << "77"
                                     << "77";
        QTest::newRow("function 29") << false << "29" << QString();
        QTest::newRow("function emptied") << false << "" << QString();
        QTest::newRow("subfunction 123") << true << "123"
                                         << "123";
        QTest::newRow("subfunction 124") << true << "124"
                                         << "124";
        QTest::newRow("subfunction 130") << true << "130"
                                         << "130";
        QTest::newRow("subfunction 132") << true << "132" << QString();
        QTest::newRow("subfunction 31 filled to 031") << true << "31"
                                                      << "031";
    }

    void checks()
    {
        QFETCH(bool, subfuncao);
        QFETCH(QString, digitado);
        QFETCH(QString, guardado);
        Cenario c;
        // Tab 1 holds the functions and tab 2 the subfunctions; going to the tab opens the dataset
        // used below.
        c.dm.pgGeral(subfuncao ? 2 : 1);
        ClientDataSet& cds = subfuncao ? c.dm.cdsSubFuncao() : c.dm.cdsFuncao();
        const QString campo = subfuncao ? "SUBFUNCAO_JUV" : "FUNCAO_JUV";
        // postaValor() reports whether the post went through, which must happen exactly when a
        // stored value is expected.
        QCOMPARE(postaValor(cds, 1, campo, digitado), !guardado.isEmpty());
        const QString tabela = subfuncao ? "TABSUBFUNCAO" : "TABFUNCAO";
        // The first row by key is the record just edited: function 01 or subfunction 122. Both are
        // seeded without a relation, so null after a refusal shows that nothing was written.
        const QVariant gravado = c.base.scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 ROWS 1")
                                                   .arg(campo, tabela, subfuncao ? "SUBFUNCAO" : "FUNCAO"));
        if (guardado.isEmpty()) {
            QCOMPARE(c.seam.messageTexts(),
                     QStringList{subfuncao ? "SubFunção inválida, consulte a tabela ao lado." : kFuncaoInvalida});
            QVERIFY(gravado.isNull());
        } else {
            QVERIFY(c.seam.messageTexts().isEmpty());
            QCOMPARE(gravado.toString(), guardado); // written at once
        }
    }

    void natureSteps_data()
    {
        QTest::addColumn<QStringList>("tabela");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("relacionado");
        const QString n = QStringLiteral("3.1.90.11.00");
        QTest::newRow("equal code") << QStringList{"3.1.90.11.01", n, "3.1.90.11.99"} << n << n;
        QTest::newRow("second step, lowest code")
            << QStringList{"3.1.90.11.99", "3.1.90.11.01", "3.1.90.01.00"} << n << "3.1.90.11.01";
        QTest::newRow("third step") << QStringList{"3.1.90.01.00", "3.3.90.30.00"} << n << "3.1.90.01.00";
        QTest::newRow("no step relates") << QStringList{"3.3.90.30.00"} << n << "ANTIGO";
        // Nothing of a short code is left to compare at the later steps: it is not related to
        // whatever code comes first.
        QTest::newRow("two characters") << QStringList{"3.1.90.11.00"} << "31"
                                        << "ANTIGO";
        QTest::newRow("five characters") << QStringList{"4.4.90.51.00"} << "3.1.9"
                                         << "ANTIGO";
    }

    void natureSteps()
    {
        QFETCH(QStringList, tabela);
        QFETCH(QString, local);
        QFETCH(QString, relacionado);
        Cenario c;
        // Both the natures and the court's file must exist before show(), which loads what the run
        // then works on.
        c.naturezas({local});
        gravaTabelaJuv(c.pasta.path(), TabelaCodigosJuv::kDespesas, codigosJuv(tabela));
        c.dm.show();
        c.seam.answerMessage(DialogSeam::Yes);
        c.dm.automaticoDespesa();
        // The success message comes even when no nature was related, as in the rows that expect
        // ANTIGO.
        QCOMPARE(c.seam.messageTexts(), (QStringList{kPergunta, "Relacionamento Automático com Sucesso!"}));
        QCOMPARE(c.catec(local).toString(), relacionado);
        // One caption and a count of 0 together prove that the please-wait window was opened once
        // and closed again.
        QCOMPARE(c.aguardeAberta, 0);
        QCOMPARE(c.legendas, QStringList{"Por favor Aguarde..."});
        // The button is disabled for the length of the run and enabled at its end, in that order
        // and once each.
        QCOMPARE(c.tela.gravados, (QStringList{"BOTAO:HABILITA btnAutomaticoDespesa false",
                                               "BOTAO:HABILITA btnAutomaticoDespesa true"}));
    }

    // Functions the court's table holds are related, the others keep theirs; a code the check
    // refuses stops the run there, what was written before stays.
    void functionsByCode()
    {
        Cenario c;
        // 01 and 10 are in both tables and get related, 10 losing its old 04. Function 30 is
        // missing from the court's table and stays null; 12 has no local function and is passed
        // over.
        gravaTabelaJuv(c.pasta.path(), "JUVYK_FUNCAO_2016.XML", codigosJuv({"10", "01", "12"}));
        c.dm.pgGeral(1);
        c.seam.answerMessage(DialogSeam::Yes);
        c.dm.automaticoFuncao();
        QCOMPARE(c.funcao("01").toString(), QStringLiteral("01"));
        QCOMPARE(c.funcao("10").toString(), QStringLiteral("10"));
        QVERIFY(c.funcao("30").isNull());
        QCOMPARE(c.seam.messageTexts().last(),
                 QStringLiteral("Relacionamento Automático da Função com Sucesso!\r\r Relacionar manualmente os "
                                "códigos faltantes."));

        // Now the court's table does hold 30, but the check refuses it. The run goes by local
        // code: 01 is written, 30 stops it, and 99 is never reached although it has a match.
        gravaTabelaJuv(c.pasta.path(), "JUVYK_FUNCAO_2016.XML", codigosJuv({"99", "30", "01"}));
        // The relations are cleared by SQL, behind the dataset's back, so pgGeral(1) has to reopen
        // it before the second run.
        c.base.exec("UPDATE TABFUNCAO SET FUNCAO_JUV = NULL");
        c.dm.pgGeral(1);
        // Both recorders are emptied so that the comparisons below see the second run alone.
        c.seam.clear();
        c.tela.gravados.clear();
        c.seam.answerMessage(DialogSeam::Yes);
        c.dm.automaticoFuncao();
        QCOMPARE(c.seam.messageTexts(), (QStringList{kPergunta, kFuncaoInvalida}));
        QCOMPARE(c.funcao("01").toString(), QStringLiteral("01")); // before the stop: kept
        QVERIFY(c.funcao("30").isNull());
        QVERIFY(c.funcao("99").isNull());
        // The refused edit must not stay pending: the dataset is back to browsing, with the row as
        // it was.
        QCOMPARE(c.dm.cdsFuncao().state(), ClientDataSet::State::Browse);
        QCOMPARE(c.tela.gravados, QStringList{"BOTAO:HABILITA btnAutomaticoFuncao false"});
        // The please-wait window must go away on this path too, where the run does not reach its
        // end.
        QCOMPARE(c.aguardeAberta, 0);
    }

    // Each of the two runs is tried with the answer No and with Yes but no file in the folder; no
    // test table is written here, so Yes always finds it missing.
    void noAnswerOrNoTableChangesNothing_data()
    {
        QTest::addColumn<bool>("subfuncao");
        QTest::addColumn<bool>("sim");
        QTest::newRow("No, functions") << false << false;
        QTest::newRow("No, subfunctions") << true << false;
        QTest::newRow("no table, functions") << false << true;
        QTest::newRow("no table, subfunctions") << true << true;
    }

    void noAnswerOrNoTableChangesNothing()
    {
        QFETCH(bool, subfuncao);
        QFETCH(bool, sim);
        Cenario c;
        c.seam.answerMessage(sim ? DialogSeam::Yes : DialogSeam::No);
        subfuncao ? c.dm.automaticoSubFuncao() : c.dm.automaticoFuncao();
        // Function 10 is the one seeded with a relation, so its 04 shows that nothing was
        // rewritten or cleared.
        QCOMPARE(c.funcao("10").toString(), QStringLiteral("04"));
        QCOMPARE(c.aguardeAberta, 0);
        const QString botao = subfuncao ? "BtnAutomaticoSubFuncao" : "btnAutomaticoFuncao";
        // With No the run ends at the question, before it touches the button or looks for the
        // table.
        if (!sim) {
            QCOMPARE(c.seam.messageTexts(), QStringList{kPergunta});
            QVERIFY(c.tela.gravados.isEmpty());
            return;
        }
        QCOMPARE(c.seam.messageTexts(), (QStringList{kPergunta, kAusente}));
        // The missing-table message looks different in the two runs: an information icon for
        // functions, none for subfunctions.
        QCOMPARE(c.seam.messages().last().icon, subfuncao ? DialogSeam::NoIcon : DialogSeam::Information);
        QCOMPARE(c.tela.gravados, QStringList{"BOTAO:HABILITA " + botao + " false"});
    }

    // "LIMPAR TODOS " answered Yes clears every nature; No changes nothing.
    void clearingAll()
    {
        // Clearing all comes first, with No and then with Yes; clearing a single record follows on
        // the same two natures.
        Cenario c;
        c.naturezas({"3.1.90.11.00", "3.3.90.30.00"});
        c.dm.show();
        c.seam.answerMessage(DialogSeam::No);
        c.dm.limparTodosCampos();
        QCOMPARE(c.catec("3.1.90.11.00").toString(), QStringLiteral("ANTIGO"));
        c.seam.answerMessage(DialogSeam::Yes);
        c.dm.limparTodosCampos();
        QCOMPARE(c.base.scalar("SELECT COUNT(*) FROM TABCATEC WHERE COD_JUV IS NOT NULL").toInt(), 0);
        // The two natures are still listed: clearing empties their relation and deletes no row.
        QCOMPARE(c.dm.cdsCatec().recordCount(), 2);
        QCOMPARE(c.aguardeAberta, 0);
        // Two calls, two questions and nothing else: clearing reports no success afterwards.
        QCOMPARE(c.seam.messageTexts(),
                 QStringList(2, QStringLiteral("Deseja limpar o campo CATEC de todos os registros?")));

        // Gives both natures a relation again by SQL; pgGeral(0) then reloads the first tab so
        // that the dataset knows about it.
        c.base.exec("UPDATE TABCATEC SET COD_JUV = '3.1.90.11.01'");
        c.dm.pgGeral(0);
        // Record 2 is 3.3.90.30.00, which must be the one cleared while 3.1.90.11.00 keeps its
        // code.
        c.dm.cdsCatec().setRecNo(2);
        c.dm.limparCampoAtual();
        QVERIFY(c.catec("3.3.90.30.00").isNull());
        QCOMPARE(c.catec("3.1.90.11.00").toString(), QStringLiteral("3.1.90.11.01"));
    }

    // The listing reads the file, which stays; without it, the copy kept earlier.
    void listingFallsBackOnTheStoredCopy()
    {
        Cenario c;
        // Written with the higher code first, so finding 3.1.90.11.01 in the first record shows
        // that the listing is sorted by code.
        gravaTabelaJuv(c.pasta.path(), TabelaCodigosJuv::kDespesas, codigosJuv({"3.3.90.30.01", "3.1.90.11.01"}));
        c.dm.show();
        QCOMPARE(c.dm.cdsDespesa().recordCount(), 2);
        QCOMPARE(c.dm.cdsDespesa().field("CODIGO").asString(), QStringLiteral("3.1.90.11.01"));
        // The removal must succeed, which also proves that show() left the file in the folder.
        QVERIFY(QFile::remove(c.pasta.filePath(TabelaCodigosJuv::kDespesas)));
        // A second object on the same connection starts with no rows of its own, so the two it
        // lists cannot be left over from the first one's dataset.
        TipoCatec outro(c.conexao);
        outro.m_pastaTabelas = c.pasta.path();
        outro.m_tela = c.dm.m_tela;
        outro.show();
        QCOMPARE(outro.cdsDespesa().recordCount(), 2);
        c.seam.answerMessage(DialogSeam::Yes);
        // The stored copy serves the listing alone: the automatic run asks for the file itself
        // and, without it, ends in the missing-table message.
        outro.automaticoDespesa();
        QCOMPARE(c.seam.messageTexts().last(), kAusente);
    }
};

// Runs without a GUI application, which is enough because the controls here are recorded and no
// widget is created.
QTEST_GUILESS_MAIN(TestTipoCatec)
#include "tst_TipoCatec.moc"
