/*
 * Exercises the screens that relate local codes to the court's codes: sources, expense types,
 * revenues, liquidations and units. Each test builds a Cenario with one or a few rows per table,
 * shows a real screen, works its controls or its dataset, and then reads the table with SQL. A
 * recurring check is that a row still being edited, with no post from the test, is written when
 * the screen is left. Court tables come from files written to a temporary folder, and both dialogs
 * and documents handed to the desktop are recorded instead of opened.
 */
#include "app/ui/TelaAguardeVista.h"
#include "platform/DesktopSeam.h"
#include "platform/SqlConnection.h"
#include "platform/ui/WidgetComandoTela.h"
#include "registrations/Fonte.h"
#include "registrations/NumCodLocal.h"
#include "registrations/NumLiqRestos.h"
#include "registrations/ReceitaJuv.h"
#include "registrations/TabelaCodigosJuv.h"
#include "registrations/TipoCatec.h"
#include "registrations/ui/GradeRelacao.h"
#include "registrations/ui/TelaFonte.h"
#include "registrations/ui/TelaNumCodLocal.h"
#include "registrations/ui/TelaNumLiqRestos.h"
#include "registrations/ui/TelaReceitaJuv.h"
#include "registrations/ui/TelaTipoCatec.h"
#include "tests/registrations/TabelaJuvFixture.h"
#include "tests/support/RecordingDialogSeam.h"
#include "tests/support/ScopedSeam.h"
#include "tests/support/TableSeed.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Records the documents the screens hand to the desktop, which finds none of them.
class DesktopGravado final : public DesktopSeam
{
public:
    // Answering false makes the screen take its "file not found" path, so the test gets a message
    // and no document is ever opened.
    bool openUrl(const QUrl& url) override
    {
        abertos << url.toLocalFile();
        return false;
    }
    QStringList abertos;

private:
    // Installs this object as the desktop for as long as it lives. Being declared last, it is
    // uninstalled before the list of documents is destroyed.
    ScopedSeam<DesktopSeam> m_instalado{*this};
};

// The seams and the command backend are members, so they are in place before a test creates its
// screen and outlast that screen, which is a local declared after the Cenario.
struct Cenario
{
    TestDatabase base;
    SqlConnection conexao{base.db()};
    RecordingDialogSeam seam;
    DesktopGravado desktop;
    WidgetComandoTela comandos;
    ScopedSeam<ComandoTela::Backend> comandosInstalados{comandos};

    // One row is enough for most screens. The two revenues let the description filter keep one and
    // drop the other, and the commitment and its liquidation are dated 2019 so that they show up
    // in the list asked for 2020.
    Cenario()
    {
        base.exec("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC, FONGRUPOJUV) VALUES ('1', 'Exercício Corrente', '1')");
        base.exec("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('018', 'FUNDEB 60%')");
        base.exec("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.1.90.11.00', 'Vencimentos')");
        base.exec("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('10', 'Saúde')");
        base.exec("INSERT INTO RECTAB (CODRE, NOMRE, CODRENUMERO) VALUES ('1112.50', 'Imposto Predial', '111250')");
        base.exec("INSERT INTO RECTAB (CODRE, NOMRE, CODRENUMERO) VALUES ('1113.05', 'Taxa de Água', '111305')");
        TableSeed(base).entity(1, "Prefeitura").expenseSheet(1, {{"EXTRA", "S"}, {"BALCO", "321110101"}});
        base.exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (15, 15, 1, '2019-05-01', 100)");
        base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (15, 1, '2019-06-01', 100)");
        base.exec("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0201001', 'Gabinete')");
    }

    // Ends the program when the control is missing, so callers use the result without testing it
    // for null.
    template <typename T> T* filho(QWidget& tela, const QString& nome)
    {
        T* w = tela.findChild<T*>(nome);
        if (!w)
            qFatal("%s not found", qPrintable(nome));
        return w;
    }
};

} // namespace

class TestTelasRelacao : public QObject
{
    Q_OBJECT

private slots:
    // Closing the window writes what "Fecha&r" writes; the links open the layout documents.
    void sourcesWrittenWhenTheWindowCloses()
    {
        Cenario c;
        TelaFonte tela(c.conexao);
        tela.show();
        auto* codigos = c.filho<GradeRelacao>(tela, "gridfoncodigo");
        QCOMPARE(codigos->model()->rowCount(), 1);
        QCOMPARE(codigos->campoJuv(), QStringLiteral("FONCODIGOJUV"));
        QVERIFY(c.filho<QPlainTextEdit>(tela, "memofoncodigo")->toPlainText().contains("122\tMultas de Trânsito"));
        // The signal is emitted directly, which does what a click on the link would do without
        // having to find its place inside the label.
        emit c.filho<QLabel>(tela, "Label2")->linkActivated("#");
        QCOMPARE(c.desktop.abertos.size(), 1);
        QCOMPARE(c.seam.messageTexts(),
                 QStringList{" Não foi possivel encontrar o arquivo em C:\\QULT 2016\\Layout\\Layout de Importação do "
                             "anexo 1(DESPESA).doc ! "});

        // The value is set on the screen's own dataset and left unposted, so it is up to close()
        // to write it. "18" must be refused and keep the window open; the dataset is then still
        // being edited, which is why "018" can be set without another edit().
        ClientDataSet& cds = tela.dmFonte().cdsFonCodigo();
        cds.edit();
        cds.field("FONCODIGOJUV").setString("18");
        tela.close();
        QVERIFY(tela.isVisible()); // two digits: refused, the screen stays
        cds.field("FONCODIGOJUV").setString("018");
        tela.close();
        QVERIFY(!tela.isVisible());
        QCOMPARE(c.base.scalar("SELECT FONCODIGOJUV FROM FONCODIGO").toString(), QStringLiteral("018"));
    }

    // The tabs reopen their datasets; the automatic relation leaves no please-wait window behind;
    // Esc leaves.
    void expenseTabsAndAutomaticRelation()
    {
        Cenario c;
        QTemporaryDir pasta;
        // The court's table holds just function 10, the code seeded locally, so the automatic
        // relation has exactly one match to make.
        gravaTabelaJuv(pasta.path(), TabelaCodigosJuv::kFuncao, codigosJuv({"10"}));
        TelaTipoCatec tela(c.conexao);
        // Pointed at the temporary folder before show(), so that the screen does not look for the
        // tables anywhere else.
        tela.dmTipoCatec().m_pastaTabelas = pasta.path();
        tela.show();
        auto* dbg = c.filho<GradeRelacao>(tela, "DBG");
        QCOMPARE(dbg->model()->rowCount(), 1);
        // The mask has the shape of the seeded nature, 3.1.90.11.00.
        QCOMPARE(dbg->columns().first().editMask, QStringLiteral("9.9.99.99.99"));
        // Changing the tab is what opens the functions here; the grid must then have its one row.
        c.filho<QTabWidget>(tela, "PgGeral")->setCurrentIndex(1);
        QCOMPARE(c.filho<GradeRelacao>(tela, "GridFuncao")->model()->rowCount(), 1);
        QCOMPARE(c.filho<QPlainTextEdit>(tela, "memosubfuncao")->toPlainText().split('\n').size(), 113);

        // The answer to the confirmation has to be waiting before the click, because the question
        // is asked while the click is being handled.
        c.seam.answerMessage(DialogSeam::Yes);
        c.filho<QPushButton>(tela, "btnAutomaticoFuncao")->click();
        QCOMPARE(c.base.scalar("SELECT FUNCAO_JUV FROM TABFUNCAO").toString(), QStringLiteral("10"));
        // The global pointer to the please-wait window must be null again once the run is over,
        // and the button usable for another run.
        QCOMPARE(telaAguardeVista, nullptr);
        QVERIFY(c.filho<QPushButton>(tela, "btnAutomaticoFuncao")->isEnabled());

        QTest::keyClick(&tela, Qt::Key_Escape);
        QVERIFY(!tela.isVisible());
    }

    // The description filter takes capitals as typed; the listing's tabs filter the court's table.
    void revenueFilterAndListing()
    {
        Cenario c;
        QTemporaryDir pasta;
        // Three codes with different first digits, so that the tabs of the listing have something
        // to tell apart: DBGrid2 must show one of them and DBGrid4 must start at 9.5.
        gravaTabelaJuv(pasta.path(), TabelaCodigosJuv::kReceitas, codigosJuv({"1.1.1", "7.2", "9.5"}));
        TelaReceitaJuv tela(c.conexao);
        tela.dmReceitaJuv().m_pastaTabelas = pasta.path();
        tela.show();
        auto* dbg = c.filho<GradeRelacao>(tela, "DBG");
        QCOMPARE(dbg->model()->rowCount(), 2);
        // Typed in small letters, turned to capitals in the edit, and still matching "Taxa de
        // Água": of the two revenues one is left.
        QTest::keyClicks(c.filho<QLineEdit>(tela, "EdDesc"), "taxa");
        QCOMPARE(c.filho<QLineEdit>(tela, "EdDesc")->text(), QStringLiteral("TAXA"));
        QCOMPARE(dbg->model()->rowCount(), 1);
        auto* listagem = c.filho<GradeRelacao>(tela, "DBGrid1"); // the retentions: none
        QCOMPARE(listagem->model()->rowCount(), 0);
        QCOMPARE(c.filho<DbGrid>(tela, "DBGrid2")->model()->rowCount(), 1);
        c.filho<QTabWidget>(tela, "RzPageControl1")->setCurrentIndex(2);
        QCOMPARE(c.filho<DbGrid>(tela, "DBGrid4")->model()->index(0, 0).data().toString(), QStringLiteral("9.5"));
        c.filho<QPushButton>(tela, "BtnSair")->click();
        QVERIFY(!tela.isVisible());
    }

    // A court code typed into the current row (Enter pressed, the row not left) is written when the
    // screen is left, by "Sair (Esc)" or by the window's close button, in both grids.
    void revenueRelationWritesTheRowBeingEditedOnLeaving()
    {
        Cenario c;
        // These rows together make one retention: sheet 101 is an extra-budget one on revenue
        // 1113.05, and the receipt and the discount share PKEMP 10, NUMSUB 1 and that sheet. The
        // test above has none of them, and its retention grid is empty.
        c.base.exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (10, 10, 1, '2020-03-01', 100)");
        TableSeed(c.base).revenueSheet(101, "1113.05", {{"NOMRE", "x"}, {"EXTRA", "S"}});
        c.base.exec("INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (101, '2020-03-10', 5, 10, 1)");
        c.base.exec("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (10, 1, 101, 5)");
        QTemporaryDir pasta;
        gravaTabelaJuv(pasta.path(), TabelaCodigosJuv::kReceitas, codigosJuv({"1.1.1"}));
        // First pass leaves by the button, second by the window. Each has its own codes, so the
        // second cannot succeed on what the first one wrote, and each gets a new screen that reads
        // the table afresh.
        for (const bool pelaJanela : {false, true}) {
            TelaReceitaJuv tela(c.conexao);
            tela.dmReceitaJuv().m_pastaTabelas = pasta.path();
            tela.show();
            ClientDataSet& receitas = tela.dmReceitaJuv().cdsRectab();
            // The first revenue is 1112.50, the row whose COD_JUV is read back below.
            receitas.first();
            receitas.edit();
            receitas.field("COD_JUV").setString(pelaJanela ? "1.1.1.2.50.0.1.00" : "1.1.1.2.50.0.0.00");
            ClientDataSet& retencoes = tela.dmReceitaJuv().cdsRetencao();
            retencoes.first();
            retencoes.edit();
            // Also covers the filling with zeros on the way to the table: "1" is stored as "001"
            // and "14" as "014".
            retencoes.field("SUBTIPO_JUV").setString(pelaJanela ? "14" : "1");
            if (pelaJanela)
                tela.close();
            else
                c.filho<QPushButton>(tela, "BtnSair")->click();
            QVERIFY(!tela.isVisible());
            QCOMPARE(c.base.scalar("SELECT COD_JUV FROM RECTAB WHERE CODRE = '1112.50'").toString(),
                     pelaJanela ? QStringLiteral("1.1.1.2.50.0.1.00") : QStringLiteral("1.1.1.2.50.0.0.00"));
            QCOMPARE(c.base.scalar("SELECT SUBTIPO_JUV FROM RECDIS WHERE FICHA = 101").toString(),
                     pelaJanela ? QStringLiteral("014") : QStringLiteral("001"));
        }
    }

    // The opener's year reaches the list; leaving by "Sair (Esc)" or by the window writes.
    void maintenanceScreensWriteOnLeaving()
    {
        Cenario c;
        {
            // The block destroys this screen before the table is read and before the next screen
            // is created.
            TelaNumLiqRestos tela(c.conexao);
            // The year is passed as a dynamic property, and set before show() so that it is known
            // when the list is opened.
            tela.setProperty("vAno", QStringLiteral("2020"));
            tela.show();
            auto* dbg = c.filho<GradeRelacao>(tela, "DBG");
            QCOMPARE(dbg->model()->rowCount(), 1);
            // The seeded commitment is 15, so typing 16 empties the list. The filter is cleared
            // again before edit(), which needs that row back as the current one.
            QTest::keyClicks(c.filho<QLineEdit>(tela, "EditNempg"), "16");
            QCOMPARE(dbg->model()->rowCount(), 0);
            c.filho<QLineEdit>(tela, "EditNempg")->clear();
            ClientDataSet& cds = tela.dmNumLiqRestos().cdsRestos();
            cds.edit();
            // Neither this value nor the unit's code further down is posted by the test; closing
            // the window and "Sair (Esc)" have to do it.
            cds.field("NUMSUB_JUV").setString("123");
            tela.close();
        }
        QCOMPARE(c.base.scalar("SELECT NUMSUB_JUV FROM VIEWLIQ").toString(), QStringLiteral("123"));
        {
            TelaNumCodLocal tela(c.conexao);
            tela.show();
            c.filho<GradeRelacao>(tela, "DBG")
                ->setCurrentIndex(c.filho<GradeRelacao>(tela, "DBG")->model()->index(0, 2));
            ClientDataSet& cds = tela.dmNumCodLocal().cdsRestos();
            cds.edit();
            cds.field("CODJUV").setString("77");
            c.filho<QPushButton>(tela, "BtnSair")->click();
            QVERIFY(!tela.isVisible());
        }
        QCOMPARE(c.base.scalar("SELECT CODJUV FROM TABUNIDADE").toString(), QStringLiteral("77"));
    }
};

QTEST_MAIN(TestTelasRelacao)
#include "tst_TelasRelacao.moc"
