/*
 * Drives the date edit and its pop-up calendar through focus changes, keys and mouse clicks, with
 * today pinned and a default locale that orders dates differently. Typed text is judged when focus
 * moves to the form's second edit, so the tests check the date, the exit signal and the error
 * callback right after that move. The calendar opens as a modal request, which a
 * RecordingDialogSeam records and can answer with a script that works on the calendar. That
 * calendar is one shared instance, so tests set its date or open it from an edit before relying on
 * what it shows.
 */
#include "ActiveWindow.h"

#include "controls/DateEditRules.h"
#include "controls/ui/BtnDateEdit.h"
#include "controls/ui/DateEdit.h"
#include "controls/ui/DateEditCalendar.h"
#include "support/RecordingDialogSeam.h"

#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace DateEditRules;

namespace {

// A window with the date edit and a second edit to leave it for; records the keys that reach it.
class Form : public QWidget
{
public:
    Form()
    {
        auto* layout = new QVBoxLayout(this);
        edit = new DateEdit(this);
        edit->setObjectName("EdtData");
        other = new QLineEdit(this);
        layout->addWidget(edit);
        layout->addWidget(other);
    }
    DateEdit* edit;
    QLineEdit* other;
    QList<int> keys;

protected:
    // Qt passes a key on to the parent only when the focused child ignores it, so this list holds
    // just what the date edit let through.
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

// A day in a 28-day February makes completion visible: a lone "31" takes month 2 and year 2026
// from here and is then cut to 28.
QDate pinnedToday()
{
    return QDate(2026, 2, 20);
}

// Adds each comparison as 0 or 1, so requests of other kinds do not disturb the count.
int modalCount(const RecordingDialogSeam& seam)
{
    int n = 0;
    for (const RecordingDialogSeam::Request& r : seam.requests())
        n += r.kind == RecordingDialogSeam::Modal;
    return n;
}

// Runs a step against the calendar while it is shown, as the user would see it.
RecordingDialogSeam::ModalScript onCalendar(std::function<void(DateEditCalendar*)> step)
{
    // The step is captured by value because the script runs later, when the modal request arrives.
    return [step](QObject* window) {
        auto* cal = qobject_cast<DateEditCalendar*>(window);
        // A window that is not the calendar gives -1 and the step does not run.
        if (!cal)
            return -1;
        // Shown first so that the grid has a layout to take cell positions from, and so that a
        // step can observe the calendar closing itself.
        cal->show();
        step(cal);
        cal->hide();
        return 0;
    };
}

} // namespace

class TestDateEdit : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Form> m_form;

    // Returns null when the window does not become active, and each caller verifies the pointer.
    // QVERIFY cannot be used in here because it expands to a plain return, which a function with a
    // result does not allow.
    Form* openForm()
    {
        m_form = std::make_unique<Form>();
        if (!showActive(*m_form))
            return nullptr;
        return m_form.get();
    }

private slots:
    void initTestCase()
    {
        // A host whose own conventions differ in order and separator.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        setTodayProvider(pinnedToday);
    }
    // Runs after each data row, even one that failed early, so the next row starts with a fresh
    // edit and no focus left over.
    void cleanup() { m_form.reset(); }

    // Digits are typed without separators and the mask places them. With assumeDefault a gap or an
    // impossible day is completed from today; without it an impossible date is refused. In "5.3."
    // each full stop ends a part, giving day 5 and month 3, and the year comes from today.
    void typingAndLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("assumeDefault");
        QTest::addColumn<QString>("dateText");
        QTest::addColumn<bool>("rejected");
        QTest::newRow("day and month") << "1202" << true << "12/02/2026" << false;
        QTest::newRow("day only, beyond February") << "31" << true << "28/02/2026" << false;
        QTest::newRow("nothing typed") << "" << true << "00/00/0000" << false;
        QTest::newRow("zeros") << "00000000" << false << "00/00/0000" << false;
        QTest::newRow("full stops type separators") << "5.3." << true << "05/03/2026" << false;
        QTest::newRow("31 February completed") << "31022025" << true << "28/02/2025" << false;
        QTest::newRow("31 February refused") << "31022025" << false << "00/00/0000" << true;
        QTest::newRow("valid date kept") << "29022024" << false << "29/02/2024" << false;
    }
    void typingAndLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(bool, assumeDefault);
        QFETCH(QString, dateText);
        QFETCH(bool, rejected);
        Form* form = openForm();
        QVERIFY(form);
        DateEdit* edit = form->edit;
        edit->setAssumeDefault(assumeDefault);
        int errors = 0;
        // A failed comparison returns from the lambda before the count goes up, so a wrong sender
        // also upsets the error count checked below.
        edit->setOnDateError([&errors, edit](QObject* sender) {
            QCOMPARE(sender, edit);
            ++errors;
        });
        QSignalSpy exits(edit, &DateEdit::exited);

        edit->setFocus();
        QTest::keyClicks(edit, typed);
        // Leaving is what applies the exit rules; until here the edit only holds typed text.
        form->other->setFocus();

        QCOMPARE(edit->dateText(), dateText);
        QCOMPARE(errors, rejected ? 1 : 0);
        // A refusal replaces the exit signal: the error is told once, focus comes back, and the
        // whole text is selected so that new typing overwrites it.
        QCOMPARE(exits.count(), rejected ? 0 : 1);
        QCOMPARE(edit->hasFocus(), rejected);
        if (rejected)
            QCOMPARE(edit->selectedText(), edit->text());
        else
            QCOMPARE(edit->dateEmpty(), dateText == "00/00/0000");
    }

    // Entering again keeps the date and shows it in the mask; the change signal stays quiet while
    // the entry sets the mask up.
    void reenteringKeepsDate()
    {
        Form* form = openForm();
        QVERIFY(form);
        DateEdit* edit = form->edit;
        edit->setDateText("31/12/2026");
        QCOMPARE(edit->text(), QString("31/12/2026"));
        // Created after the date is written, so it counts only what entering the edit emits.
        QSignalSpy changes(edit, &DateEdit::changed);
        edit->setFocus();
        QCOMPARE(changes.count(), 0);
        QCOMPARE(edit->selectedText(), QString("31/12/2026"));
        // The whole text is selected, so these digits replace all of it and not just the day. Only
        // day 01 is left, and month and year come from today: 01/02/2026, not 01/12/2026.
        QTest::keyClicks(edit, "01");
        QVERIFY(changes.count() > 0);
        form->other->setFocus();
        QCOMPARE(edit->dateText(), QString("01/02/2026"));
    }

    // Dates set by code need no window or focus. Text after the date is ignored and short parts
    // are padded, but an impossible day is not completed as it is on leaving: the edit becomes
    // empty, showing no text while dateText() gives zeros. A value keeps its fraction, so 46065.5
    // comes back unchanged although the text shows only the day.
    void writingTheDate()
    {
        DateEdit edit;
        edit.setDateText("7/8/2025 whatever");
        QCOMPARE(edit.dateText(), QString("07/08/2025"));
        edit.setDateText("31/02/2025");
        QVERIFY(edit.dateEmpty());
        QCOMPARE(edit.dateText(), QString("00/00/0000"));
        QCOMPARE(edit.text(), QString());
        edit.setDateValue(46065.5);
        QCOMPARE(edit.dateValue(), 46065.5);
        QCOMPARE(edit.dateText(), QString("12/02/2026"));
    }

    // With two-digit years and a pivot, the date read on leaving is the one the pivot gave.
    void twoDigitYearsWithPivot()
    {
        Form* form = openForm();
        QVERIFY(form);
        DateEdit* edit = form->edit;
        // Focus is moved off first, so that the edit is entered after the year settings have
        // changed.
        form->other->setFocus();
        edit->setCentury(false);
        edit->setOverCentury(50);
        edit->setFocus();
        QTest::keyClicks(edit, "010160");
        form->other->setFocus();
        QCOMPARE(edit->text(), QString("01/01/60"));
        // The text shows only "60", so the day number is what tells 1960 from 2060. 60 is above
        // the pivot of 50 and therefore falls in the 1900s.
        QCOMPARE(edit->dateValue(), dayNumber(QDate(1960, 1, 1)));
    }

    void keys()
    {
        RecordingDialogSeam seam;
        Form* form = openForm();
        QVERIFY(form);
        DateEdit* edit = form->edit;
        edit->setFocus();
        QTest::keyClicks(edit, "12");
        const QString before = edit->text();

        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Escape);
        // Both keys reach the form once, in order, and leave the half-typed text alone.
        QCOMPARE(form->keys, (QList<int>{Qt::Key_Return, Qt::Key_Escape}));
        QCOMPARE(edit->text(), before);

        // C opens the calendar even without a visible button, and is not typed.
        QVERIFY(!edit->showButton());
        QTest::keyClick(edit, Qt::Key_C, Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_C, Qt::ShiftModifier);
        QCOMPARE(modalCount(seam), 2);
        QCOMPARE(seam.requests().first().windowName, QString("FrmDateEdCal"));
        QCOMPARE(edit->text(), before);

        // Disabling the button also disables its key, so the count stays at 2.
        edit->setEnabledBtn(false);
        QTest::keyClick(edit, Qt::Key_C);
        QCOMPARE(modalCount(seam), 2);

        int clicks = 0;
        edit->setEnabledBtn(true);
        // A click handler takes the place of the calendar: the key calls it once and no further
        // modal request is made.
        edit->setOnBtnClick([&clicks](QObject*) { ++clicks; });
        QTest::keyClick(edit, Qt::Key_C);
        QCOMPARE(clicks, 1);
        QCOMPARE(modalCount(seam), 2);
    }

    void calendarPicksADay()
    {
        RecordingDialogSeam seam;
        Form* form = openForm();
        QVERIFY(form);
        DateEdit* edit = form->edit;
        edit->setShowButton(true);
        edit->setDateText("15/03/2026");
        // The script must be set before the click that opens the calendar, because it runs inside
        // that click.
        seam.answerModal(onCalendar([](DateEditCalendar* cal) {
            QCOMPARE(cal->objectName(), QString("FrmDateEdCal"));
            QCOMPARE(cal->monthCaption(), QString::fromUtf8("Março/2026"));
            // 1 March 2026 is a Sunday: first cell of the first week row.
            QCOMPARE(cal->cellDate(1, 0), QDate(2026, 3, 1));
            // Row 0 holds the day names, so cell (6, 6) lies 5 * 7 + 6 = 41 days after 1 March,
            // which is 11 April. The 15th is 14 days after the 1st, hence row 14 / 7 + 1 = 3 and
            // column 0.
            QCOMPARE(cal->cellDate(6, 6), QDate(2026, 4, 11));
            QCOMPARE(cal->m_strGrid->item(0, 0)->text(), QString("dom"));
            QCOMPARE(cal->m_strGrid->currentRow(), 3);
            QCOMPARE(cal->m_strGrid->currentColumn(), 0);
            // Row 3, column 5 is 2 * 7 + 5 = 19 days after 1 March, the 20th. The rectangle is in
            // viewport coordinates, so the mouse events go to the viewport.
            const QRect cell = cal->m_strGrid->visualItemRect(cal->m_strGrid->item(3, 5));
            QTest::mouseClick(cal->m_strGrid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(cal->m_strGrid->viewport(), Qt::LeftButton, {}, cell.center());
        }));
        QTest::mouseClick(edit->button(), Qt::LeftButton);
        QCOMPARE(modalCount(seam), 1);
        QCOMPARE(edit->dateText(), QString("20/03/2026"));
        QVERIFY(!DateEditCalendar::instance()->isVisible());

        // Escape leaves the date as it was; an empty edit opens on today.
        edit->setDateText("");
        seam.answerModal(onCalendar([](DateEditCalendar* cal) {
            QCOMPARE(cal->activeDate(), pinnedToday());
            cal->m_strGrid->setFocus();
            QTest::keyClick(cal->m_strGrid, Qt::Key_Right);
            QCOMPARE(cal->activeDate(), pinnedToday().addDays(1));
            // The active day has already moved to the 21st, so this shows that moving alone does
            // not write to the edit.
            QTest::keyClick(cal->m_strGrid, Qt::Key_Escape);
            QVERIFY(!cal->isVisible());
        }));
        edit->showCalendar();
        QVERIFY(edit->dateEmpty());
    }

    // Modifiers travel as int and are cast back in the test. A plain step moves a month, shift a
    // year and ctrl ten years, and a day the target month lacks is cut to its last one.
    void calendarNavigation_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QDate>("to");
        QTest::newRow("next month, day cut") << QDate(2026, 1, 31) << 1 << int(Qt::NoModifier) << QDate(2026, 2, 28);
        QTest::newRow("next month, leap") << QDate(2024, 1, 31) << 1 << int(Qt::NoModifier) << QDate(2024, 2, 29);
        QTest::newRow("into next year") << QDate(2026, 12, 5) << 1 << int(Qt::NoModifier) << QDate(2027, 1, 5);
        QTest::newRow("into previous year") << QDate(2026, 1, 5) << -1 << int(Qt::NoModifier) << QDate(2025, 12, 5);
        QTest::newRow("shift: a year") << QDate(2026, 1, 31) << 1 << int(Qt::ShiftModifier) << QDate(2027, 1, 31);
        QTest::newRow("ctrl: ten years") << QDate(2026, 1, 31) << 1 << int(Qt::ControlModifier) << QDate(2036, 1, 31);
        QTest::newRow("shift back from 29 Feb")
            << QDate(2024, 2, 29) << -1 << int(Qt::ShiftModifier) << QDate(2023, 2, 28);
    }
    void calendarNavigation()
    {
        QFETCH(QDate, from);
        QFETCH(int, step);
        QFETCH(int, modifiers);
        QFETCH(QDate, to);
        DateEditCalendar* cal = DateEditCalendar::instance();
        cal->setActiveDate(from);
        // The grid is filled for the starting month first, so the step begins from a consistent
        // calendar.
        cal->fillMonth();
        cal->upDownMonthClick(step, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(cal->activeDate(), to);
        // Counts days from the first cell to find where the selection must be. For 28 February
        // 2026 the first cell is the 1st, a Sunday, so k is 27: row 27 / 7 + 1 = 4, column 6.
        const int k = int(cal->cellDate(1, 0).daysTo(to));
        QCOMPARE(cal->m_strGrid->currentRow(), k / 7 + 1);
        QCOMPARE(cal->m_strGrid->currentColumn(), k % 7);
    }

    // An edit destroyed while its calendar is still about: picking a day afterwards goes nowhere.
    void calendarOutlivesItsEdit()
    {
        RecordingDialogSeam seam;
        auto* edit = new DateEdit;
        edit->showCalendar();
        DateEditCalendar* cal = DateEditCalendar::instance();
        QCOMPARE(cal->ownerEdit(), edit);
        delete edit;
        QCOMPARE(cal->ownerEdit(), nullptr);
        // No owner is left to receive the date, so the check is that this call returns normally.
        cal->pickActiveDate();
    }
};

QTEST_MAIN(TestDateEdit)
#include "tst_DateEdit.moc"
