/*
 * Drives the date edit bound to a dataset field against a fake one-record dataset, and checks what
 * passes between them. Notifications from the field carry a new value, alignment or edit state to
 * the edit. Typing or picking a day asks the field to start editing, and the text goes back to it
 * when focus leaves or when the record is posted. Each test opens a fresh form with focus on a
 * neighbouring edit, so entering and leaving the date edit are real focus changes. Today is
 * pinned, because incomplete dates are completed from it.
 */
#include "ActiveWindow.h"

#include "controls/DateEditRules.h"
#include "controls/DateFieldLink.h"
#include "controls/ui/EDBDate.h"
#include "controls/ui/EvBtnDateEdit.h"
#include "controls/ui/FrmDateEdCal.h"
#include "support/RecordingDialogSeam.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

using namespace DateEditRules;

namespace {

// A one-record dataset with a date field: browsing until edited, posting through the link.
class FakeDateField : public DateFieldLink
{
public:
    QDate value;
    bool editing = false;
    bool autoEdit = true;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool refuseWrites = false;

    bool HasField() const override { return true; }
    QDate FieldDate() const override { return value; }
    void SetFieldText(const QString& text) override
    {
        // Throwing makes a control that writes without a successful StartEdit() fail loudly
        // instead of changing a record that is being browsed.
        if (!editing)
            throw std::runtime_error("O registro não está em edição");
        if (refuseWrites)
            throw std::runtime_error("Data fora do período");
        // An empty text clears the field to a null date. The text must be complete and day first:
        // "31/12/2026" gives 31 December 2026, and anything that does not parse also ends as an
        // invalid date.
        value = text.isEmpty() ? QDate() : QDate::fromString(text, "dd/MM/yyyy");
    }
    Qt::Alignment FieldAlignment() const override { return alignment; }
    bool Editing() const override { return editing; }
    bool AutoEdit() const override { return autoEdit; }
    bool FieldWritable() const override { return true; }
    // The result tells the caller whether typing may go on. Without automatic editing the record
    // stays in browse mode and the answer is false. The notification goes out on the change
    // itself, so a second call while editing is silent.
    bool StartEdit() override
    {
        if (autoEdit && !editing) {
            editing = true;
            NotifyEditingChanged();
        }
        return editing;
    }

    // Pending text is collected first, while `editing` is still true, because SetFieldText()
    // throws otherwise. When UpdateRecord() fails, the record stays in edit mode and nobody is
    // notified.
    bool post()
    {
        if (!UpdateRecord())
            return false;
        editing = false;
        NotifyEditingChanged();
        NotifyDataChanged();
        return true;
    }
    // Changes the value as a move to another record would, without touching the edit state.
    void moveTo(const QDate& date)
    {
        value = date;
        NotifyDataChanged();
    }
    void realign(Qt::Alignment a)
    {
        alignment = a;
        NotifyDataChanged();
    }
};

class Form : public QWidget
{
public:
    Form()
    {
        auto* layout = new QVBoxLayout(this);
        other = new QLineEdit(this);
        edit = new TEvDBDateEdit(this);
        edit->setObjectName("EdtInicioContrato");
        layout->addWidget(other);
        layout->addWidget(edit);
        edit->SetDataLink(&field);
    }
    // As a member, the field is destroyed before the QWidget base deletes the child edit, so
    // closing the form also ends a link while its edit is still alive.
    FakeDateField field;
    QLineEdit* other;
    TEvDBDateEdit* edit;
    QList<int> keys;

protected:
    // Collects the keys that the focused child leaves unaccepted and Qt passes on to its parent.
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

} // namespace

class TestEDBDate : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Form> m_form;

    // Returns null when the window does not become active, since focus tests mean nothing then;
    // callers check the result before going on.
    Form* openForm(const QDate& value = QDate())
    {
        m_form = std::make_unique<Form>();
        m_form->field.moveTo(value);
        if (!showActive(*m_form))
            return nullptr;
        m_form->other->setFocus();
        return m_form.get();
    }

private slots:
    void initTestCase()
    {
        // The default locale writes the month first, so the day-first texts expected below cannot
        // come from it.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Completed dates depend on this day: a lone "5" becomes 05/02/2026.
        SetTodayProvider([] { return QDate(2026, 2, 20); });
    }
    void cleanup() { m_form.reset(); }

    void showsTheField()
    {
        Form* form = openForm();
        QVERIFY(form);
        TEvDBDateEdit* edit = form->edit;
        // With an input mask, QLineEdit::text() drops the blanks but keeps the separators. An
        // empty date therefore reads as two slashes, and emptiness has to be asked with
        // DateEmpty().
        QCOMPARE(edit->text(), QString("//"));
        QVERIFY(!edit->inputMask().isEmpty());
        QVERIFY(edit->DateEmpty());
        QVERIFY(edit->isReadOnly());

        form->field.moveTo(QDate(2026, 2, 12));
        QCOMPARE(edit->text(), QString("12/02/2026"));
        QCOMPARE(edit->DateValue(), DayNumber(QDate(2026, 2, 12)));

        // The new alignment arrives through the same notification as a new value, so the text must
        // survive being read again.
        form->field.realign(Qt::AlignRight);
        QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(edit->text(), QString("12/02/2026"));
    }

    // Typing puts the dataset into edit mode; leaving writes the completed date into the field.
    void typingAndLeavingWritesTheField()
    {
        Form* form = openForm(QDate(2026, 2, 12));
        QVERIFY(form);
        TEvDBDateEdit* edit = form->edit;
        QSignalSpy exits(edit, &TEvDBDateEdit::exited);
        edit->setFocus();
        // The digits replace the old date as day 31 and month 12; the missing year is completed to
        // 2026 on leaving.
        QTest::keyClicks(edit, "3112");
        QVERIFY(form->field.editing);
        QVERIFY(!edit->isReadOnly());
        form->other->setFocus();
        QCOMPARE(form->field.value, QDate(2026, 12, 31));
        QCOMPARE(edit->text(), QString("31/12/2026"));
        QCOMPARE(exits.count(), 1);
    }

    void postWritesTheField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("assumeDefault");
        QTest::addColumn<bool>("posted");
        QTest::addColumn<QDate>("field");
        // February 2025 has 28 days, so day 31 is brought down to 28 when completion is allowed.
        // The refused rows expect the date the form was opened with, 12/02/2026.
        QTest::newRow("31 February completed") << "31022025" << true << true << QDate(2025, 2, 28);
        QTest::newRow("31 February refused") << "31022025" << false << false << QDate(2026, 2, 12);
        QTest::newRow("day only completed") << "5" << true << true << QDate(2026, 2, 5);
        QTest::newRow("day only refused") << "5" << false << false << QDate(2026, 2, 12);
        QTest::newRow("emptied") << "" << true << true << QDate();
    }
    void postWritesTheField()
    {
        QFETCH(QString, typed);
        QFETCH(bool, assumeDefault);
        QFETCH(bool, posted);
        QFETCH(QDate, field);
        Form* form = openForm(QDate(2026, 2, 12));
        QVERIFY(form);
        TEvDBDateEdit* edit = form->edit;
        edit->SetAssumeDefault(assumeDefault);
        int errors = 0;
        edit->SetOnDateError([&errors](QObject*) { ++errors; });
        edit->setFocus();
        // Backspace removes the old date. In the "emptied" row nothing is typed afterwards, so
        // this key alone has to start the edit and mark the text as changed.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
        // The edit still has focus here, so the text reaches the field through the post and not
        // through leaving.
        QCOMPARE(form->field.post(), posted);
        QCOMPARE(form->field.value, field);
        // A refused post leaves the record in edit mode, with one call to the error handler and
        // the focus still in the edit.
        QCOMPARE(form->field.editing, !posted);
        QCOMPARE(errors, posted ? 0 : 1);
        QVERIFY(edit->hasFocus());
    }

    void escapeRestoresTheField()
    {
        Form* form = openForm(QDate(2026, 2, 12));
        QVERIFY(form);
        TEvDBDateEdit* edit = form->edit;
        edit->setFocus();
        QTest::keyClicks(edit, "01");
        QCOMPARE(edit->text(), QString("01//"));
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(edit->text(), QString("12/02/2026"));
        QCOMPARE(edit->selectedText(), QString("12/02/2026"));
        // Escape travels on to the form after restoring the text, while the digits typed before it
        // were used up by the edit.
        QCOMPARE(form->keys, QList<int>{Qt::Key_Escape});
        form->other->setFocus();
        // Leaving must not write the abandoned "01", which would have been completed to another
        // date.
        QCOMPARE(form->field.value, QDate(2026, 2, 12));
    }

    // Browsing without automatic editing: nothing can be typed and the calendar stays shut.
    // With automatic editing the calendar opens without blocking and a double click edits.
    void calendarFollowsTheDataset()
    {
        RecordingDialogSeam seam;
        Form* form = openForm(QDate(2026, 3, 15));
        QVERIFY(form);
        TEvDBDateEdit* edit = form->edit;
        edit->SetShowButton(true);
        QVERIFY(edit->EnabledBtn());
        form->field.autoEdit = false;
        edit->setFocus();
        QTest::keyClicks(edit, "01");
        QCOMPARE(edit->text(), QString("15/03/2026"));
        QTest::mouseClick(edit->Button(), Qt::LeftButton);
        TFrmDBDateEdCal* cal = TFrmDBDateEdCal::Instance();
        QVERIFY(!cal->isVisible());

        form->field.autoEdit = true;
        QTest::mouseClick(edit->Button(), Qt::LeftButton);
        QVERIFY(cal->isVisible());
        QCOMPARE(cal->objectName(), QString("FrmDBDateEdCal"));
        // No dialog request was recorded, so the calendar was shown without going through a
        // blocking dialog.
        QCOMPARE(seam.requests().size(), 0);
        QCOMPARE(cal->ActiveDate(), QDate(2026, 3, 15));
        // 1 March 2026 is a Sunday, so the fourth week runs from the 22nd to the 28th. Row 4,
        // column 2 is its Tuesday, the 24th.
        const QRect cell = cal->StrGrid->visualItemRect(cal->StrGrid->item(4, 2));
        QTest::mouseClick(cal->StrGrid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(cal->StrGrid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(!cal->isVisible());
        QVERIFY(form->field.editing);
        QCOMPARE(edit->text(), QString("24/03/2026"));
        // Picking a day starts the edit and changes the text, but the field keeps 15/03/2026 until
        // the post.
        QCOMPARE(form->field.value, QDate(2026, 3, 15));
        QVERIFY(form->field.post());
        QCOMPARE(form->field.value, QDate(2026, 3, 24));
    }

    // A field that refuses the date on exit keeps the user in the edit and says why.
    void refusedWriteOnExit()
    {
        RecordingDialogSeam seam;
        Form* form = openForm(QDate(2026, 2, 12));
        QVERIFY(form);
        TEvDBDateEdit* edit = form->edit;
        QSignalSpy exits(edit, &TEvDBDateEdit::exited);
        // The record can still enter edit mode, so the failure comes at the write, after the user
        // has already moved to the other edit.
        form->field.refuseWrites = true;
        edit->setFocus();
        QTest::keyClicks(edit, "01");
        form->other->setFocus();
        QVERIFY(edit->hasFocus());
        // The exit did not take place, so `exited` must not be emitted.
        QCOMPARE(exits.count(), 0);
        QCOMPARE(seam.messageTexts(), QStringList{"Data fora do período"});
    }

    void lifetimes()
    {
        Form* form = openForm(QDate(2026, 2, 12));
        QVERIFY(form);
        auto* link = new FakeDateField;
        // Set directly, without a notification: the edit has to read the value when the link is
        // attached.
        link->value = QDate(2026, 5, 1);
        form->edit->SetDataLink(link);
        QCOMPARE(form->edit->text(), QString("01/05/2026"));
        form->edit->setFocus();
        // The link goes while the edit has focus. What remains is a plain empty text, not the two
        // slashes of an empty date, and leaving the edit afterwards must not reach for the deleted
        // link.
        delete link;
        QCOMPARE(form->edit->text(), QString());
        QVERIFY(!form->edit->EnabledBtn());
        form->other->setFocus();

        // An edit gone before its field: posting no longer calls it.
        FakeDateField field;
        auto* edit = new TEvDBDateEdit(form);
        edit->SetDataLink(&field);
        field.StartEdit();
        // A pending change makes the post ask for the text, which would reach the deleted edit if
        // it were still attached.
        field.Modified();
        delete edit;
        QVERIFY(field.post());
    }
};

QTEST_MAIN(TestEDBDate)
#include "tst_EDBDate.moc"
