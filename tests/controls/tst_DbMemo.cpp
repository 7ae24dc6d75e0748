#include "ActiveWindow.h"

#include "controls/ui/DbMemo.h"
#include "platform/ClientDataSet.h"
#include "support/RecordingDialogSeam.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A note in memory with a text of 12 characters at most, the memo on it and an edit to leave it for.
class Form : public QWidget
{
public:
    Form()
    {
        notes.addField("DESCR_NOTA", FieldType::String, 12);
        notes.createDataSet();
        notes.append();
        notes.field("DESCR_NOTA").setString("um\r\ndois");
        notes.post();
        auto* layout = new QVBoxLayout(this);
        other = new QLineEdit(this);
        memo = new DbMemo(this);
        layout->addWidget(other);
        layout->addWidget(memo);
        memo->setDataSet(&notes);
        memo->setDataField("DESCR_NOTA");
    }
    ClientDataSet notes;
    QLineEdit* other;
    DbMemo* memo;
};

} // namespace

// The data-aware memo of the explanatory notes.
class TestDbMemo : public QObject
{
    Q_OBJECT

private slots:
    void showsAndWritesLinesWithCrLf();
    void limitCountsBreaksAsTwo();
    void escapeBringsTheFieldBack();
};

void TestDbMemo::showsAndWritesLinesWithCrLf()
{
    RecordingDialogSeam seam;
    Form form;
    QVERIFY(showActive(form));
    QCOMPARE(form.memo->toPlainText(), QString("um\ndois"));
    QVERIFY(form.memo->isReadOnly());

    // Typing edits the record; leaving the memo writes the text.
    form.memo->setFocus();
    form.memo->moveCursor(QTextCursor::End);
    QTest::keyClick(form.memo, Qt::Key_Return);
    QCOMPARE(form.notes.state(), ClientDataSet::State::Edit);
    QVERIFY(!form.memo->isReadOnly());
    QTest::keyClicks(form.memo, "tres");
    form.other->setFocus();
    QCOMPARE(form.notes.field("DESCR_NOTA").asString(), QString("um\r\ndois\r\ntr"));
    QCOMPARE(form.memo->toPlainText(), QString("um\ndois\ntr"));
    form.notes.post();
    QVERIFY(form.memo->isReadOnly());

    // Moving to another record shows it.
    form.notes.append();
    form.notes.field("DESCR_NOTA").setString("outra");
    form.notes.post();
    QCOMPARE(form.memo->toPlainText(), QString("outra"));
    QVERIFY(seam.requests().isEmpty());
}

void TestDbMemo::limitCountsBreaksAsTwo()
{
    Form form;
    form.memo->setMaxLength(10);
    form.notes.edit();
    form.memo->setPlainText("abcd\nefghijkl");
    QCOMPARE(form.memo->fieldText(), QString("abcd\r\nefgh"));
    // A cut that would split a CR LF keeps the line whole.
    form.memo->setPlainText("abcdefghi\nj");
    QCOMPARE(form.memo->fieldText(), QString("abcdefghi"));
    form.memo->setMaxLength(0);
    form.memo->setPlainText("0123456789abcdef");
    QCOMPARE(form.memo->fieldText(), QString("0123456789ab"));
}

void TestDbMemo::escapeBringsTheFieldBack()
{
    Form form;
    QVERIFY(showActive(form));
    form.memo->setFocus();
    QTest::keyClicks(form.memo, "x");
    QCOMPARE(form.memo->toPlainText(), QString("xum\ndois"));
    QTest::keyClick(form.memo, Qt::Key_Escape);
    QCOMPARE(form.memo->toPlainText(), QString("um\ndois"));
    form.notes.post();
    QCOMPARE(form.notes.field("DESCR_NOTA").asString(), QString("um\r\ndois"));
}

QTEST_MAIN(TestDbMemo)
#include "tst_DbMemo.moc"
