#include "platform/SqlConnection.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/WidgetComandoTela.h"
#include "registrations/ui/TelaEntidade.h"
#include "support/ScopedSeam.h"
#include "tests/support/RecordingDialogSeam.h"
#include "tests/support/TableSeed.h"
#include "tests/support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The screen on two entities (Câmara, then Prefeitura), shown, with the widget backend of the
// screen-command protocol.
struct Cenario
{
    TestDatabase base;
    SqlConnection conexao{base.db()};
    RecordingDialogSeam seam;
    WidgetComandoTela comandos;
    ScopedSeam<ComandoTela::Backend> instalados{comandos};
    std::unique_ptr<TelaEntidade> tela;
    DbGrid* grade = nullptr;

    Cenario()
    {
        TableSeed(base)
            .entity(1, "Prefeitura", {{"COD_JUV", "0001"}, {"CODJUVYK", 9901}})
            .entity(2, "Câmara", {{"COD_JUV", "0002"}});
        tela = std::make_unique<TelaEntidade>(conexao);
        tela->show();
        grade = tela->findChild<DbGrid*>(QStringLiteral("DBGrid1"));
    }
    ~Cenario() { tela.reset(); }

    QPushButton* botao(const char* nome) { return tela->findChild<QPushButton*>(QString::fromLatin1(nome)); }
    bool editavel(int coluna) { return grade->model()->flags(grade->model()->index(0, coluna)) & Qt::ItemIsEditable; }

    // Types into a cell as the user does: the first key opens the editor, the rest go into it.
    void digita(int linha, int coluna, const QString& texto)
    {
        grade->setCurrentIndex(grade->model()->index(linha, coluna));
        QTest::keyClick(grade, texto.at(0).toLatin1());
        QLineEdit* editor = grade->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QTest::keyClicks(editor, texto.mid(1));
    }
};

} // namespace

class TestTelaEntidade : public QObject
{
    Q_OBJECT

private slots:
    void browsesAndEditsWithTheNameReadOnly()
    {
        Cenario c;
        QCOMPARE(c.tela->findChild<QLabel*>(QStringLiteral("PnTitulo"))->text(),
                 QStringLiteral("  Relacionamento entre Empresa e Orgão JUV/YK"));
        QStringList titulos;
        for (int i = 0; i < c.grade->model()->columnCount(); ++i)
            titulos << c.grade->model()->headerData(i, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{"Cód. JUV/YK", "Cód. XML", "Nome da Entidade", "CPF do Resp. Empenhos",
                                       "CPF do Resp. Liquidações", "CPF do Gestor", "Nome do Gestor"}));
        QCOMPARE(c.grade->model()->index(0, 2).data().toString(), QStringLiteral("Câmara"));
        QCOMPARE(c.grade->options(), DbGrid::browseOptions());
        QVERIFY(!c.editavel(0));
        QVERIFY(!c.botao("Confirmar")->isEnabled());

        c.botao("Alterar")->click();
        QCOMPARE(c.grade->options(), DbGrid::editingOptions());
        QCOMPARE(c.botao("Fechar")->text(), QStringLiteral("Cancela&r"));
        QVERIFY(!c.botao("Alterar")->isEnabled());
        QVERIFY(c.botao("Confirmar")->isEnabled());
        for (int coluna = 0; coluna < 7; ++coluna)
            QCOMPARE(c.editavel(coluna), coluna != 2);
        // A double click while editing edits again, harmlessly.
        emit c.grade->doubleClicked(c.grade->model()->index(1, 0));
        QCOMPARE(c.grade->options(), DbGrid::editingOptions());

        // Esc presses Fechar: first it drops the edit, then it closes.
        QTest::keyClick(c.tela.get(), Qt::Key_Escape);
        QVERIFY(c.tela->isVisible());
        QCOMPARE(c.botao("Fechar")->text(), QStringLiteral("Fecha&r"));
        QCOMPARE(c.grade->options(), DbGrid::browseOptions());
        QTest::keyClick(c.tela.get(), Qt::Key_Escape);
        QVERIFY(!c.tela->isVisible());
    }

    void confirmarWritesWhatIsTyped()
    {
        Cenario c;
        c.botao("Alterar")->click();
        c.digita(0, 1, QStringLiteral("4321"));
        // The editor is still open: the click of a shortcut takes no focus from it.
        c.botao("Confirmar")->click();
        QCOMPARE(c.seam.messageTexts(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!")});
        QCOMPARE(c.base.scalar("SELECT CODJUVYK FROM TABEMPRESA WHERE EMPRESA = 2").toInt(), 4321);
        QCOMPARE(c.grade->model()->index(0, 1).data().toString(), QStringLiteral("4321"));
        QVERIFY(c.tela->isVisible());
        QVERIFY(c.botao("Alterar")->isEnabled());
    }

    // "Cód. XML" holds a whole number of the column's range: anything else typed is refused by the
    // cell with a message, never cut or filtered into another number, and the database keeps the
    // old code, whether the cell is left by Enter or the editor is still open at "Confirmar".
    void xmlCodeCellRefusesWhatIsNoWholeNumber_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<bool>("enter");
        QTest::newRow("too large") << "99999999999"
                                   << "99999999999 está fora do intervalo" << true;
        QTest::newRow("letter") << "12a"
                                << "'12a' não é um valor inteiro" << true;
        QTest::newRow("exponent") << "1e3"
                                  << "'1e3' não é um valor inteiro" << true;
        QTest::newRow("editor still open") << "12a"
                                           << "'12a' não é um valor inteiro" << false;
    }
    void xmlCodeCellRefusesWhatIsNoWholeNumber()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, recusa);
        QFETCH(bool, enter);
        Cenario c;
        c.botao("Alterar")->click();
        c.digita(1, 1, digitado);
        if (enter)
            QTest::keyClick(c.grade->viewport()->findChild<QLineEdit*>(), Qt::Key_Return);
        c.botao("Confirmar")->click();
        QVERIFY(!c.seam.messageTexts().isEmpty());
        QVERIFY2(c.seam.messageTexts().first().startsWith(recusa) &&
                     c.seam.messageTexts().first().contains(QLatin1String("CODJUVYK")),
                 qPrintable(c.seam.messageTexts().join(QLatin1Char('|'))));
        QCOMPARE(c.base.scalar("SELECT CODJUVYK FROM TABEMPRESA WHERE EMPRESA = 1").toInt(), 9901);
    }

    void closingTheWindowAsksAboutWhatIsTyped()
    {
        Cenario c;
        c.botao("Alterar")->click();
        c.digita(1, 0, QStringLiteral("0999"));
        c.seam.answerMessage(DialogSeam::Yes);
        c.tela->close();
        QCOMPARE(c.seam.messageTexts(), QStringList{QStringLiteral("Existem alterações não salvas, deseja cancelar?")});
        QVERIFY(!c.tela->isVisible());
        QCOMPARE(c.base.scalar("SELECT COD_JUV FROM TABEMPRESA WHERE EMPRESA = 1").toString(), QStringLiteral("0001"));
    }
};

QTEST_MAIN(TestTelaEntidade)
#include "tst_TelaEntidade.moc"
