/*
 * Drives four record screens of the public works against a seeded test database and checks what
 * their base TelaFicha gives them: browse and edit modes, key navigation and cell colours. Cenario
 * seeds the tables, installs the command backend and then builds the screen from a factory, so the
 * same test body runs once per screen with control names taken from the data rows. Buttons are
 * clicked and keys sent as a user would, while messages and modal windows go to
 * RecordingDialogSeam, where the tests read or answer them. One more test saves a new work through
 * TelaCadObra and reads it back with SQL.
 */
#include "controls/ui/DBDateEdit.h"
#include "controls/ui/DbEdit.h"
#include "controls/ui/DbRadioGroup.h"
#include "platform/SqlConnection.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/WidgetComandoTela.h"
#include "registrations/ui/TelaAcompObra.h"
#include "registrations/ui/TelaAditObra.h"
#include "registrations/ui/TelaCadObra.h"
#include "registrations/ui/TelaContratoObra.h"
#include "registrations/ui/TelaLocEmpresa.h"
#include "tests/controls/ActiveWindow.h"
#include "tests/support/RecordingDialogSeam.h"
#include "tests/support/ScopedSeam.h"
#include "tests/support/TableSeed.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

using Fabrica = std::function<TelaFicha*(SqlConnection&)>;

// A screen of the public works on a work with a contract, an event and an amendment, shown and
// active, with the widget backend of the screen-command protocol.
struct Cenario
{
    // Declaration order matters here: conexao is built from base, and instalados installs
    // comandos, so both must come after what they use. Destruction runs the other way round, so
    // the screen goes first, while its connection and the command backend still exist.
    TestDatabase base;
    SqlConnection conexao{base.db()};
    RecordingDialogSeam seam;
    WidgetComandoTela comandos;
    ScopedSeam<ComandoTela::Backend> instalados{comandos};
    std::unique_ptr<TelaFicha> tela;

    // The rows go in before the factory runs, so the screen finds them whenever it opens its data.
    // The contract names its work as 1, and the event and the amendment name their contract as 1,
    // although the rows are inserted with CODIGO 0; typedWorkIsSavedWithItsKey likewise expects 2
    // for the next work.
    explicit Cenario(const Fabrica& fabrica)
    {
        TableSeed(base).entity(1, "Prefeitura").entity(2, "Câmara");
        base.exec("INSERT INTO JUVYK_OBRA (CODIGO, DESCRICAO, EMPRESA) VALUES (0, 'Ponte', 1)");
        base.exec("INSERT INTO JUVYK_CONTOBRA (CODIGO, CODOBRA, SERVICO) VALUES (0, 1, 'Fundações')");
        base.exec("INSERT INTO JUVYK_ACOMPOBRA (CODIGO, CODCONTOBRA, SITOBRA) VALUES (0, 1, '3')");
        base.exec("INSERT INTO JUVYK_ADITOBRA (CODIGO, CODCONTOBRA) VALUES (0, 1)");
        tela.reset(fabrica(conexao));
    }
    // The type is part of the search: a control with the right name but another class is not
    // found. The warning puts the missing name in the log before null goes back to the caller.
    template <class T = QWidget> T* filho(const QString& nome)
    {
        T* w = tela->findChild<T*>(nome);
        if (!w)
            qWarning() << "no control" << nome;
        return w;
    }
    QPushButton* botao(const char* nome) { return filho<QPushButton>(QString::fromLatin1(nome)); }
    DbGrid* grade() { return filho<DbGrid>(QStringLiteral("DBGrid1")); }
};

// Both data-driven tests share these rows, and each fetches just the columns it needs: the mode
// test leaves out "ultimo", the key test leaves out "localizar".
void adicionaTelas()
{
    QTest::addColumn<Fabrica>("fabrica");
    QTest::addColumn<QString>("editCodigo");
    QTest::addColumn<QString>("localizar");
    QTest::addColumn<QString>("ultimo"); // the last edit of the tab order
    // The lambda is wrapped in Fabrica because QTest takes the type of a value from the expression
    // streamed in, and a bare lambda would not match the column's type. The plain string literals
    // need no wrapping: QTest stores them as QString.
    QTest::newRow("obra") << Fabrica([](SqlConnection& c) { return new TelaCadObra(c); }) << "DBEdit4"
                          << "locempresa"
                          << "DBEdit16";
    QTest::newRow("contrato") << Fabrica([](SqlConnection& c) { return new TelaContratoObra(c); }) << "EdtObra"
                              << "LocContrato"
                              << "EdtAno";
    QTest::newRow("acompanhamento") << Fabrica([](SqlConnection& c) { return new TelaAcompObra(c); }) << "EdtContrato"
                                    << "BtnLocContrato"
                                    << "DBEdit2";
    QTest::newRow("aditivo") << Fabrica([](SqlConnection& c) { return new TelaAditObra(c); }) << "EdContrato"
                             << "BtnLocAditContrato"
                             << "DBEdit12";
}

// Background expected of the edits in browse mode; in edit mode they must be back to the
// application's own base colour.
const QColor kCinza(0xE8, 0xE8, 0xE8);

} // namespace

// Stands outside the anonymous namespace, as the macro specialises a template of Qt and has to be
// expanded at global scope.
Q_DECLARE_METATYPE(Fabrica)

class TestTelaFicha : public QObject
{
    Q_OBJECT

private slots:
    void browseAndEditModes_data() { adicionaTelas(); }
    void browseAndEditModes()
    {
        QFETCH(Fabrica, fabrica);
        QFETCH(QString, editCodigo);
        QFETCH(QString, localizar);
        Cenario c(fabrica);
        c.tela->show();
        QCOMPARE(c.tela->windowTitle(), QStringLiteral("JUV - YK"));
        QCOMPARE(c.grade()->model()->rowCount(), 1);
        // Checks one mode over the whole screen: modo(false) expects the record buttons and the
        // grid enabled and the edits, the radio groups and the finder button disabled; modo(true)
        // expects the reverse. A failing QCOMPARE in here returns from the lambda, so the caller
        // goes on to its next step.
        const auto modo = [&](bool edicao) {
            for (const char* b : {"BtnIncluir", "BtnAlterar", "BtnExcluir", "BtnFechar"})
                QCOMPARE(c.botao(b)->isEnabled(), !edicao);
            for (const char* b : {"BtnOk", "BtnCancel"})
                QCOMPARE(c.botao(b)->isEnabled(), edicao);
            // The two edit classes are looked up separately and put in one list of QWidget, so
            // that the same state and colour checks serve both.
            QList<QWidget*> edits;
            for (DbEdit* e : c.tela->findChildren<DbEdit*>())
                edits << e;
            for (DBDateEdit* e : c.tela->findChildren<DBDateEdit*>())
                edits << e;
            for (QWidget* e : edits) {
                QCOMPARE(e->isEnabled(), edicao);
                // The colour is checked besides the enabled state because they are separate
                // properties of the widget.
                QCOMPARE(e->palette().color(QPalette::Base),
                         edicao ? QApplication::palette().color(QPalette::Base) : kCinza);
            }
            for (DbRadioGroup* g : c.tela->findChildren<DbRadioGroup*>())
                QCOMPARE(g->isEnabled(), edicao);
            QCOMPARE(c.filho<QToolButton>(localizar)->isEnabled(), edicao);
            QCOMPARE(c.grade()->isEnabled(), !edicao);
        };
        modo(false);
        c.botao("BtnIncluir")->click();
        modo(true);
        // Including adds a row to the grid straight away, 1 becoming 2, with the code edit blank;
        // cancelling must take that row out again and bring the count back to 1.
        QCOMPARE(c.grade()->model()->rowCount(), 2);
        QCOMPARE(c.filho<DbEdit>(editCodigo)->text(), QString());
        c.botao("BtnCancel")->click();
        modo(false);
        QCOMPARE(c.grade()->model()->rowCount(), 1);
        c.botao("BtnAlterar")->click();
        modo(true);
        // Altering works on the existing row, so the edit holds the seeded value, 1, where
        // including left it empty.
        QCOMPARE(c.filho<DbEdit>(editCodigo)->text(), QStringLiteral("1"));
        QVERIFY(c.seam.messageTexts().isEmpty());
    }

    void keysMoveBetweenTheTabStops_data() { adicionaTelas(); }
    void keysMoveBetweenTheTabStops()
    {
        QFETCH(Fabrica, fabrica);
        QFETCH(QString, editCodigo);
        QFETCH(QString, ultimo);
        Cenario c(fabrica);
        // The window has to be active, not merely shown, or setFocus() would not make the control
        // the application's focus widget.
        QVERIFY(showActive(*c.tela));
        c.botao("BtnAlterar")->click();
        QWidget* codigo = c.filho(editCodigo);
        codigo->setFocus();
        QTest::keyClick(codigo, Qt::Key_Down);
        QWidget* segundo = QApplication::focusWidget();
        // Down must reach a different control that is also a DbEdit; Up from there must return to
        // the very edit it left.
        QVERIFY(segundo != codigo && qobject_cast<DbEdit*>(segundo));
        QTest::keyClick(segundo, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), codigo);

        // Enter in the last edit reaches "Confirmar" without pressing it.
        QWidget* fim = c.filho(ultimo);
        fim->setFocus();
        QTest::keyClick(fim, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), c.botao("BtnOk"));
        QVERIFY(c.seam.messageTexts().isEmpty());
        // A pressed "Confirmar" would have left a message or ended the edit mode and so disabled
        // the button; neither has happened.
        QVERIFY(c.botao("BtnOk")->isEnabled());
    }

    void typedWorkIsSavedWithItsKey()
    {
        Cenario c([](SqlConnection& conexao) { return new TelaCadObra(conexao); });
        QVERIFY(showActive(*c.tela));
        c.botao("BtnIncluir")->click();
        QCOMPARE(QApplication::focusWidget(), c.filho("DBEdit4"));
        // An unknown entity opens the finder, where the user takes the second one.
        c.seam.answerModal([](QObject* janela) {
            // The seam calls this with the finder's window in place of running it modally. It has
            // to be queued before Enter is sent, since the finder opens during that key press.
            auto* localizador = qobject_cast<TelaLocEmpresa*>(janela);
            // Entities 1 and 2 are seeded, so the last record is entity 2, the value expected in
            // DBEdit4 below.
            localizador->cdsLocEmpresa().last();
            return int(QDialog::Accepted);
        });
        // The seed has no entity 9, so Enter cannot resolve what was typed and the finder comes
        // up.
        QTest::keyClicks(c.filho("DBEdit4"), QStringLiteral("9x"));
        QTest::keyClick(c.filho("DBEdit4"), Qt::Key_Return);
        QCOMPARE(c.seam.requests().size(), 1);
        QCOMPARE(c.seam.requests().constFirst().windowName, QStringLiteral("FrmLocEmpresa"));
        QCOMPARE(c.filho<DbEdit>("DBEdit4")->text(), QStringLiteral("2"));
        QCOMPARE(QApplication::focusWidget(), c.filho("DBEdit4"));
        // "1500,5x" tries the decimal comma and a stray letter at once: the value must reach the
        // table as 1500.50, without the x.
        const QVector<QPair<const char*, const char*>> digitado = {{"DBEdit2", "Drenagem"}, {"DBEdit3", "Rua A"},
                                                                   {"DBEdit5", "354980"},   {"DBEdit7", "1500,5x"},
                                                                   {"DBEdit15", "03"},      {"DBEdit16", "2020"}};
        for (const auto& d : digitado) {
            c.filho(QString::fromLatin1(d.first))->setFocus();
            QTest::keyClicks(c.filho(QString::fromLatin1(d.first)), QString::fromUtf8(d.second));
        }
        c.botao("BtnOk")->click();
        QCOMPARE(c.seam.messageTexts(), QStringList{"Obra Gravada com Sucesso!!!"});
        QVERIFY(!c.botao("BtnOk")->isEnabled());
        // The row is found by its typed text, so the key is a result and not an assumption: 2,
        // after the seeded work.
        const int codigo = c.base.scalar("SELECT CODIGO FROM JUVYK_OBRA WHERE OBJETIVO = 'Drenagem'").toInt();
        QCOMPARE(codigo, 2);
        // The cast brings the amount back as text, so the two decimals are compared exactly and no
        // floating-point value is involved.
        QCOMPARE(c.base.scalar("SELECT CAST(VLR_FONTE1 AS VARCHAR(20)) FROM JUVYK_OBRA WHERE CODIGO = 2").toString(),
                 QStringLiteral("1500.50"));
        // The list shows the new work's key on its row.
        QCOMPARE(c.grade()->model()->index(0, 0).data().toString(), QStringLiteral("2"));
        QCOMPARE(c.grade()->currentIndex().row(), 0);
    }

    // Parity of the record number picks between two light shades, and being selected or focused
    // overrides it: record 2 is F7F7EF when plain but F7DE9C once selected, and record 3 when
    // focused gets that same F7DE9C.
    void cellColours_data()
    {
        QTest::addColumn<int>("recNo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QColor>("fundo");
        QTest::newRow("odd record") << 1 << 0 << QColor(0xEF, 0xEF, 0xE6);
        QTest::newRow("even record") << 2 << 0 << QColor(0xF7, 0xF7, 0xEF);
        QTest::newRow("selected") << 2 << int(DbGrid::Selected) << QColor(0xF7, 0xDE, 0x9C);
        QTest::newRow("focused") << 3 << int(DbGrid::Focused) << QColor(0xF7, 0xDE, 0x9C);
        QTest::newRow("selected and focused")
            << 1 << int(DbGrid::Selected | DbGrid::Focused) << QColor(0xF7, 0xDE, 0x9C);
    }
    void cellColours()
    {
        QFETCH(int, recNo);
        QFETCH(int, estado);
        QFETCH(QColor, fundo);
        // The paint data is filled in by hand, so the colours are tested without a database or a
        // window.
        DbGrid::CellPaint celula;
        celula.recNo = recNo;
        celula.state = DbGrid::CellState(estado);
        // Starts white so that the black expected at the end can only come from pintaCelula().
        celula.foreground = Qt::white;
        TelaFicha::pintaCelula(celula);
        QCOMPARE(celula.background, fundo);
        QCOMPARE(celula.foreground, QColor(Qt::black));
    }
};

QTEST_MAIN(TestTelaFicha)
#include "tst_TelaFicha.moc"
