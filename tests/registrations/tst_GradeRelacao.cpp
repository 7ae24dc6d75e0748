/*
 * Checks the grid used for relating codes: the colours it gives its cells and the keys it lets
 * into them. The grid is a real widget on the dataset of a real Fonte module. The colour test
 * calls the paint hook directly and reads back the result. The typing test sends key events
 * through the cell editor, so a value travels from the keyboard to the module's own check and its
 * message.
 */
#include "platform/SqlConnection.h"
#include "registrations/Fonte.h"
#include "registrations/ui/GradeRelacao.h"
#include "tests/support/RecordingDialogSeam.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace {

// The background of odd records; the next colour marks the current record or a selected cell and
// takes precedence over it.
const QColor kImpar(0xEA, 0xF4, 0xEA);
const QColor kAtual(0xF7, 0xDE, 0x9C);

// Four local codes on the grid of the resource-source screen, court column first.
struct Cenario
{
    TestDatabase base;
    SqlConnection conexao{base.db()};
    RecordingDialogSeam seam;
    Fonte dm{conexao};
    // The name is in lower case while the column is FONCODIGOJUV, and the grid still has to
    // recognise it, since colours expects column 0 to be painted differently. Declared after dm,
    // the grid is destroyed before the dataset it shows.
    GradeRelacao grade{QStringLiteral("foncodigojuv")};

    Cenario()
    {
        for (const char* c : {"000", "001", "002", "003"})
            base.exec("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES (?, 'Fonte')", {QString::fromLatin1(c)});
        dm.show();
        // This order fixes the column numbers used below: 0 is the court's code, 1 the local one.
        grade.setColumns({{QStringLiteral("FONCODIGOJUV"), QString(), 90, false},
                          {QStringLiteral("FONCODIGO"), QString(), 70, true}});
        grade.setDataSet(&dm.cdsFonCodigo());
        grade.show();
    }

    // The text colour starts as red and the grid must turn it black. If it does not, red is
    // returned in place of the background, which matches no expected colour, so the caller's
    // comparison fails.
    QColor fundo(int recNo, int coluna, DbGrid::CellState estado = {})
    {
        DbGrid::CellPaint celula;
        celula.recNo = recNo;
        celula.column = coluna;
        celula.state = estado;
        celula.foreground = Qt::red;
        grade.pintaCelula(celula);
        if (celula.foreground != QColor(Qt::black))
            return Qt::red;
        return celula.background;
    }

    // The open cell editor (a closed one may linger until it is deleted).
    QLineEdit* editor()
    {
        for (QLineEdit* e : grade.viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
};

} // namespace

class TestGradeRelacao : public QObject
{
    Q_OBJECT

private slots:
    void colours()
    {
        Cenario c;
        const QColor janela = c.grade.palette().color(QPalette::Base);
        // Record 2 is even, so its highlight can only come from being current and not from the
        // odd-row colour.
        c.dm.cdsFonCodigo().setRecNo(2);
        QCOMPARE(c.fundo(1, 1), kImpar);
        QCOMPARE(c.fundo(3, 1), kImpar);
        QCOMPARE(c.fundo(4, 1), janela);
        QCOMPARE(c.fundo(2, 1), kAtual);                   // the current record
        QCOMPARE(c.fundo(4, 1, DbGrid::Selected), kAtual); // a selected cell
        // The court's column keeps the plain background in each of these cases: odd, current and
        // selected.
        for (int recNo : {1, 2, 4})                        // the court's column
            QCOMPARE(c.fundo(recNo, 0, DbGrid::Selected), janela);
        // With the dataset closed there is no current record, so row 2 loses its highlight.
        c.dm.cdsFonCodigo().close();
        QCOMPARE(c.fundo(2, 1), janela);
    }

    void keys_data()
    {
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("digit") << "7" << true;
        QTest::newRow("letter") << "a" << false;
        QTest::newRow("point") << "." << false;
        QTest::newRow("blank") << " " << false;
        QTest::newRow("Backspace") << "\b" << true;
        QTest::newRow("Enter") << "\r" << true;
        // With Ctrl held, a letter arrives as a control character: C is 3, V is 0x16, X is 0x18.
        // These must pass for the clipboard to work, while A, which is 1, is refused.
        QTest::newRow("Ctrl+C") << QString(QChar(3)) << true;
        QTest::newRow("Ctrl+V") << QString(QChar(0x16)) << true;
        QTest::newRow("Ctrl+X") << QString(QChar(0x18)) << true;
        QTest::newRow("Ctrl+A") << QString(QChar(1)) << false;
    }

    void keys()
    {
        QFETCH(QString, tecla);
        QFETCH(bool, aceita);
        QCOMPARE(GradeRelacao::aceitaTecla(tecla.at(0)), aceita);
    }

    // Letters typed never reach the cell; a letter pasted does, and the check refuses it.
    void typedLettersAreDiscardedPastedOnesChecked()
    {
        Cenario c;
        c.grade.setCurrentIndex(c.grade.model()->index(0, 0));
        QTest::keyClick(&c.grade, Qt::Key_A);
        // A refused key does not even open the editor; the digit that follows opens it and becomes
        // its first character.
        QVERIFY(!c.editor());
        QTest::keyClick(&c.grade, Qt::Key_0);
        QLineEdit* e = c.editor();
        QVERIFY(e);
        // The b is dropped inside the open editor as well, so 0 followed by "b18" gives "018".
        QTest::keyClicks(e, "b18");
        QCOMPARE(e->text(), QStringLiteral("018"));
        // Leaving the cell downwards posts 018 and moves on to record 2, where the second half
        // takes place.
        QTest::keyClick(e, Qt::Key_Down);
        QCOMPARE(c.dm.cdsFonCodigo().recNo(), 2);
        QVERIFY(c.seam.messageTexts().isEmpty());

        QApplication::clipboard()->setText(QStringLiteral("x12"));
        QTest::keyClick(&c.grade, Qt::Key_1);
        e = c.editor();
        QVERIFY(e);
        // Selects the 1 that opened the editor, so the pasted text replaces it.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e->text(), QStringLiteral("x12"));
        // "x12" has three characters, so it is the list check and not the length check that
        // refuses it. The grid stays on record 2 with the row still in edit.
        QTest::keyClick(e, Qt::Key_Down);
        QCOMPARE(c.seam.messageTexts(), QStringList{"Recurso inválida, consulte a tabela ao lado."});
        QCOMPARE(c.dm.cdsFonCodigo().recNo(), 2);
        QCOMPARE(c.dm.cdsFonCodigo().state(), ClientDataSet::State::Edit);
    }
};

QTEST_MAIN(TestGradeRelacao)
#include "tst_GradeRelacao.moc"
