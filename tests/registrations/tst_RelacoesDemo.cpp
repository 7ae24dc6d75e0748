/*
 * Opens the relation screens on a demo installation built once in a temporary folder and runs
 * their automatic relations against it. The single long test depends on its order: codes are
 * counted, the screens are opened twice, the relations run in the second round, and the counts are
 * compared. Only then are the stored copies and the files in the folder checked, since the last
 * step deletes one of those files to make a listing use its copy.
 */
#include "app/Caminhos.h"
#include "platform/FbDatabase.h"
#include "platform/SqlConnection.h"
#include "registrations/Fonte.h"
#include "registrations/NumCodLocal.h"
#include "registrations/NumLiqRestos.h"
#include "registrations/ReceitaJuv.h"
#include "registrations/TabelaCodigosJuv.h"
#include "registrations/TipoCatec.h"
#include "schema/DemoFolder.h"
#include "tests/registrations/TelaGravada.h"
#include "tests/support/EmptyInstallation.h"
#include "tests/support/RecordingDialogSeam.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// The relation screens on the demo installation, finding the court's tables where the settings say.
class TestRelacoesDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    ProcessSettings m_ajustes;
    FbDatabase m_base;

    // Each call opens a connection of its own, so it reads what the database holds at that moment
    // and not what a screen's dataset has loaded. The query must give its number in the first
    // column of the first row.
    qint64 conta(const QString& sql)
    {
        ClientDataSet cds;
        SqlConnection conexao(m_base);
        cds.setConnection(&conexao);
        cds.setCommandText(sql);
        cds.open();
        return cds.fieldAt(0).asInteger();
    }

private slots:
    // If the demo cannot be built, Qt Test runs none of the tests, so they can rely on the folder
    // and the attached database.
    void initTestCase()
    {
        QString erro;
        QVERIFY2(DemoFolder::build(m_pasta.path(), 2020, {5, 0.05}, nullptr, &erro, {}, TestDatabase::templatePath()),
                 qPrintable(erro));
        // Has to come before any screen opens: the folder set here is the one under which the
        // paths are looked up later, such as "TD" from retornaCaminho.
        setExecutableFolder(m_ajustes, m_pasta.path());
        m_base.attach(m_pasta.filePath(QStringLiteral("BRUX_8/ARQ2020/BRUX2020.FDB")));
    }

    // Every screen lists rows; every automatic relation relates some; the listings keep copies of
    // the court's tables and leave the files where the start-up looks for them.
    void everyScreenOpensAndEveryAutomaticRelationRelates()
    {
        SqlConnection conexao(m_base);
        RecordingDialogSeam seam;
        TelaGravada tela;
        // Queues Yes answers ahead of time, one for each question a coming call will ask.
        const auto sim = [&seam](int vezes) {
            for (int i = 0; i < vezes; ++i)
                seam.answerMessage(DialogSeam::Yes);
        };

        Fonte fonte(conexao);
        fonte.show();
        QVERIFY(fonte.cdsFonGrupo().recordCount() > 0);
        QVERIFY(fonte.cdsFonCodigo().recordCount() > 0);

        // COUNT of a column skips nulls, so these figures count the rows already related and grow
        // only when an automatic relation fills a code that was empty.
        const qint64 naturezas = conta("SELECT COUNT(COD_JUV) FROM TABCATEC");
        const qint64 funcoes = conta("SELECT COUNT(FUNCAO_JUV) FROM TABFUNCAO");
        const qint64 subfuncoes = conta("SELECT COUNT(SUBFUNCAO_JUV) FROM TABSUBFUNCAO");
        const qint64 receitas = conta("SELECT COUNT(COD_JUV) FROM RECTAB");
        const qint64 retencoes = conta("SELECT COUNT(SUBTIPO_JUV) FROM RECDIS");
        // The second round opens the screens again when the first has already listed the tables,
        // and only then runs the relations, so opening twice is covered too.
        for (int vez = 0; vez < 2; ++vez) {
            TipoCatec despesa(conexao);
            // The braces fill m_tela by position: the control names must stay in the order of its
            // members.
            despesa.m_tela = {tela.controle("btnAutomaticoDespesa"), tela.controle("btnAutomaticoFuncao"),
                              tela.controle("BtnAutomaticoSubFuncao")};
            despesa.show();
            QVERIFY(despesa.cdsCatec().recordCount() > 0);
            QVERIFY(despesa.cdsDespesa().recordCount() > 0);
            despesa.pgGeral(1);
            despesa.pgGeral(2);
            QVERIFY(despesa.cdsFuncao().recordCount() > 0);
            QVERIFY(despesa.cdsSubFuncao().recordCount() > 0);
            ReceitaJuv receita(conexao);
            receita.m_tela = {tela.controle("RecJUV"), tela.controle("EdDesc"), tela.controle("RecBRUX"),
                              tela.controle("BtnAutomaticoRetencao"), tela.controle("btnAutomaticoReceita")};
            receita.dataModuleCreate();
            QVERIFY(receita.cdsRectab().recordCount() > 0);
            QVERIFY(receita.cdsRetencao().recordCount() > 0);
            QVERIFY(receita.cdsXmlReceita().recordCount() > 0);
            if (vez == 1) {
                // Five relations, one Yes each; unusedAnswers() at 0 shows that every queued
                // answer was asked for.
                sim(5);
                despesa.automaticoDespesa();
                despesa.automaticoFuncao();
                despesa.automaticoSubFuncao();
                receita.automaticoReceita();
                receita.automaticoRetencao();
                QCOMPARE(seam.unusedAnswers(), 0);
            }
        }
        QVERIFY(conta("SELECT COUNT(COD_JUV) FROM TABCATEC") > naturezas);
        QVERIFY(conta("SELECT COUNT(FUNCAO_JUV) FROM TABFUNCAO") > funcoes);
        QVERIFY(conta("SELECT COUNT(SUBFUNCAO_JUV) FROM TABSUBFUNCAO") > subfuncoes);
        QVERIFY(conta("SELECT COUNT(COD_JUV) FROM RECTAB") > receitas);
        QVERIFY(conta("SELECT COUNT(SUBTIPO_JUV) FROM RECDIS") > retencoes);
        // Other messages are allowed here. Comparing with an empty list instead of testing for
        // emptiness prints the offending texts when it fails.
        QCOMPARE(seam.messageTexts().filter("inválid"), QStringList());

        NumLiqRestos liquidacoes(conexao);
        liquidacoes.m_vAno = QStringLiteral("2020");
        liquidacoes.show();
        QVERIFY(liquidacoes.cdsRestos().recordCount() > 0);
        NumCodLocal unidades(conexao);
        unidades.show();
        QVERIFY(unidades.cdsRestos().recordCount() > 0);

        const QString td = retornaCaminho(QStringLiteral("TD"));
        // The name is appended directly, so the path must already end in a separator.
        for (const QString& nome : {TabelaCodigosJuv::kReceitas, TabelaCodigosJuv::kDespesas, TabelaCodigosJuv::kFuncao,
                                    TabelaCodigosJuv::kSubFuncao, TabelaCodigosJuv::kRetencao})
            QVERIFY2(QFileInfo::exists(td + nome), qPrintable(nome));
        // Exactly the five tables: listing them has neither moved one away nor left an extra file
        // beside them.
        QCOMPARE(QDir(td).entryList(QDir::Files).size(), 5);
        // Beside the ledger's statements, RREO annex 8 and the statements of resolution 012/2016 the demo
        // stores (Anexo 19, Quadros 8 and 9, the Quadro 7 filters).
        QCOMPARE(conta("SELECT COUNT(*) FROM XMLFORFILES WHERE NOMEARQUIVO NOT SIMILAR TO '(BG|BF|BDF|BP|BPC|DVP)#_%' "
                       "ESCAPE '#' AND NOMEARQUIVO NOT IN ('RREO_ANEXO08.XML', 'ANEXO19_012_2016.XML') "
                       "AND NOMEARQUIVO NOT STARTING WITH 'QUADRO' AND NOMEARQUIVO NOT STARTING WITH 'JUVYK_QUADRO7_'"),
                 2);

        // With the expense table gone, the listing shows the copy.
        QVERIFY(QFile::remove(td + TabelaCodigosJuv::kDespesas));
        // A new screen object, so its expense rows cannot be left over from the listings above.
        TipoCatec semArquivo(conexao);
        semArquivo.show();
        QVERIFY(semArquivo.cdsDespesa().recordCount() > 0);
    }
};

QTEST_GUILESS_MAIN(TestRelacoesDemo)
#include "tst_RelacoesDemo.moc"
