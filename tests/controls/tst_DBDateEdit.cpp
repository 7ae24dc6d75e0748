/*
 * Tests DBDateEdit, a masked date edit tied to a field of an in-memory dataset. Data flows both
 * ways: moving, editing or cancelling in the dataset refreshes the text, while typing, pasting,
 * dropping or picking a day puts the dataset into edit mode first. The typed text reaches the
 * field on leaving the edit or on posting, after being completed or refused. Each test opens a
 * fresh Form through openForm, and cleanup destroys it. Today is pinned to 20 February 2026, so
 * completed dates do not depend on the clock.
 */
#include "ActiveWindow.h"

#include "controls/DateEditRules.h"
#include "controls/FieldDataLink.h"
#include "controls/ui/BtnDateEdit.h"
#include "controls/ui/DBDateEdit.h"
#include "controls/ui/DateEditCalendar.h"
#include "platform/ClientDataSet.h"
#include "support/RecordingDialogSeam.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace DateEditRules;

namespace {

// A contracts table in memory: one record per start date given.
void fillContracts(ClientDataSet& contracts, const QList<QDate>& starts)
{
    contracts.addField("CODIGO", FieldType::Int32);
    contracts.addField("INICIOCONTRATO", FieldType::Date);
    contracts.createDataSet();
    int code = 0;
    for (const QDate& start : starts) {
        contracts.append();
        contracts.field("CODIGO").setInteger(++code);
        // An invalid date leaves the field null, which gives tests a record with an empty date.
        if (start.isValid())
            contracts.field("INICIOCONTRATO").setDate(start);
        contracts.post();
    }
    // Appending leaves the cursor on the last record, while the tests expect to start on the
    // first.
    contracts.first();
}

// A window holding the dataset, the bound edit and a plain edit to move the focus to. The dataset
// is a member and the edits are child widgets, so on destruction the dataset goes first and the
// bound edit must cope with outliving it.
class Form : public QWidget
{
public:
    explicit Form(const QList<QDate>& starts)
    {
        fillContracts(contracts, starts);
        auto* layout = new QVBoxLayout(this);
        other = new QLineEdit(this);
        edit = new DBDateEdit(this);
        edit->setObjectName("EdtInicioContrato");
        layout->addWidget(other);
        layout->addWidget(edit);
        edit->setDataSet(&contracts);
        edit->setDataField("INICIOCONTRATO");
    }
    ClientDataSet contracts;
    QLineEdit* other;
    DBDateEdit* edit;
    QList<int> keys;

    QDate start() const { return contracts.field("INICIOCONTRATO").asDate(); }
    // Any state but Browse counts, so a newly appended record is editing too.
    bool editing() const { return contracts.state() != ClientDataSet::State::Browse; }
    // False when the edit refused what was typed.
    bool post()
    {
        try {
            contracts.post();
            return true;
        } catch (const FieldEntryRefused&) {
            return false;
        }
    }

protected:
    // Receives just the keys the focused child did not consume, which lets a test see what the
    // edit passes on to its window.
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

} // namespace

class TestDBDateEdit : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Form> m_form;

    Form* openForm(const QList<QDate>& starts)
    {
        m_form = std::make_unique<Form>(starts);
        if (!showActive(*m_form))
            return nullptr;
        // Starts outside the date edit, so that a later setFocus on it is a real entry with its
        // focus-in handling.
        m_form->other->setFocus();
        return m_form.get();
    }

private slots:
    void initTestCase()
    {
        // Under a month-first locale the edit must still show day, month and year in that order.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        setTodayProvider([] { return QDate(2026, 2, 20); });
    }
    void cleanup() { m_form.reset(); }

    void showsTheField()
    {
        Form* form = openForm({QDate(), QDate(2026, 2, 12)});
        QVERIFY(form);
        DBDateEdit* edit = form->edit;
        // The record has a null date: the mask's blanks are dropped from the text and the
        // separators stay.
        QCOMPARE(edit->text(), QString("//"));
        QVERIFY(!edit->inputMask().isEmpty());
        QVERIFY(edit->dateEmpty());
        // Read-only merely reflects that the dataset is browsing. The button stays enabled,
        // because the edit may still start an edit by itself.
        QVERIFY(edit->isReadOnly());
        QVERIFY(edit->enabledBtn());

        form->contracts.next();
        QCOMPARE(edit->text(), QString("12/02/2026"));
        QCOMPARE(edit->dateValue(), dayNumber(QDate(2026, 2, 12)));

        // Written by other code while editing: shown at once.
        form->contracts.edit();
        QVERIFY(!edit->isReadOnly());
        form->contracts.field("INICIOCONTRATO").setDate(QDate(2026, 4, 1));
        QCOMPARE(edit->text(), QString("01/04/2026"));
        // Cancelling drops the date set by code, so the edit has to read the field again and lock
        // itself.
        form->contracts.cancel();
        QCOMPARE(edit->text(), QString("12/02/2026"));
        QVERIFY(edit->isReadOnly());

        form->contracts.close();
        // Without an open dataset the text is really empty, not the "//" of a null date.
        QCOMPARE(edit->text(), QString());
        QVERIFY(!edit->enabledBtn());
    }

    // Typing puts the dataset into edit mode; leaving writes the completed date into the field.
    void typingAndLeavingWritesTheField()
    {
        Form* form = openForm({QDate(2026, 2, 12)});
        QVERIFY(form);
        DBDateEdit* edit = form->edit;
        QSignalSpy exits(edit, &DBDateEdit::exited);
        edit->setFocus();
        // Typing replaces the old date from the first key. The digits give day 31 and month 12,
        // and the missing year is completed to 2026 on leaving.
        QTest::keyClicks(edit, "3112");
        QVERIFY(form->editing());
        QVERIFY(!edit->isReadOnly());
        form->other->setFocus();
        // The field already has the date before the post: leaving the edit writes it, and the post
        // then stores the record.
        QCOMPARE(form->start(), QDate(2026, 12, 31));
        QCOMPARE(edit->text(), QString("31/12/2026"));
        QCOMPARE(exits.count(), 1);
        QVERIFY(form->post());
        QCOMPARE(form->start(), QDate(2026, 12, 31));
    }

    void postWritesTheField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("assumeDefault");
        QTest::addColumn<bool>("posted");
        QTest::addColumn<QDate>("field");
        // February 2025 has 28 days, so day 31 is brought back to the 28th. With assumeDefault
        // off, the next row refuses the same text and the field keeps 12 February 2026.
        QTest::newRow("31 February completed") << "31022025" << true << true << QDate(2025, 2, 28);
        QTest::newRow("31 February refused") << "31022025" << false << false << QDate(2026, 2, 12);
        // The month and year are filled in, giving 5 February 2026.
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
        Form* form = openForm({QDate(2026, 2, 12)});
        QVERIFY(form);
        DBDateEdit* edit = form->edit;
        edit->setAssumeDefault(assumeDefault);
        int errors = 0;
        edit->setOnDateError([&errors](QObject*) { ++errors; });
        edit->setFocus();
        // Clears the old date and starts the edit. The "emptied" row depends on it, since its
        // typed text is empty and sends no keys.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
        // The focus is still in the edit, so the post itself has to fetch the pending text; no
        // exit has written it.
        QCOMPARE(form->post(), posted);
        QCOMPARE(form->start(), field);
        // A refused post leaves the dataset editing, so the user can correct the date and post
        // again.
        QCOMPARE(form->editing(), !posted);
        QCOMPARE(errors, posted ? 0 : 1);
        QVERIFY(edit->hasFocus());
    }

    void escapeRestoresTheField()
    {
        Form* form = openForm({QDate(2026, 2, 12)});
        QVERIFY(form);
        DBDateEdit* edit = form->edit;
        edit->setFocus();
        QTest::keyClicks(edit, "01");
        QCOMPARE(edit->text(), QString("01//"));
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(edit->text(), QString("12/02/2026"));
        QCOMPARE(edit->selectedText(), QString("12/02/2026"));
        // Escape undoes the text and still reaches the window, whereas the typed digits were
        // consumed by the edit.
        QCOMPARE(form->keys, QList<int>{Qt::Key_Escape});
        // Leaving after Escape must not write the abandoned "01"; the post then finds the original
        // date.
        form->other->setFocus();
        QVERIFY(form->post());
        QCOMPARE(form->start(), QDate(2026, 2, 12));
    }

    // Browsing without automatic editing: nothing can be typed and the calendar stays shut.
    // With automatic editing the calendar opens without blocking and a double click edits.
    void calendarFollowsTheDataset()
    {
        RecordingDialogSeam seam;
        Form* form = openForm({QDate(2026, 3, 15)});
        QVERIFY(form);
        DBDateEdit* edit = form->edit;
        edit->setShowButton(true);
        edit->setAutoEdit(false);
        edit->setFocus();
        QTest::keyClicks(edit, "01");
        QCOMPARE(edit->text(), QString("15/03/2026"));
        QVERIFY(!form->editing());
        QTest::mouseClick(edit->button(), Qt::LeftButton);
        DBDateEditCalendar* cal = DBDateEditCalendar::instance();
        QVERIFY(!cal->isVisible());

        edit->setAutoEdit(true);
        QTest::mouseClick(edit->button(), Qt::LeftButton);
        QVERIFY(cal->isVisible());
        QCOMPARE(cal->objectName(), QString("FrmDBDateEdCal"));
        // The calendar is an ordinary window and not a modal one, so nothing is asked of the
        // dialog seam.
        QCOMPARE(seam.requests().size(), 0);
        QCOMPARE(cal->activeDate(), QDate(2026, 3, 15));
        // 1 March 2026 is a Sunday and sits in column 0 of row 1. Row 4 therefore starts at the
        // 22nd, and column 2 is the 24th.
        const QRect cell = cal->m_strGrid->visualItemRect(cal->m_strGrid->item(4, 2));
        QTest::mouseClick(cal->m_strGrid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(cal->m_strGrid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(!cal->isVisible());
        QVERIFY(form->editing());
        QCOMPARE(edit->text(), QString("24/03/2026"));
        // Picking a day changes the edit's text and starts the edit, but the field keeps the 15th
        // until the post.
        QCOMPARE(form->start(), QDate(2026, 3, 15));
        QVERIFY(form->post());
        QCOMPARE(form->start(), QDate(2026, 3, 24));
    }

    // A field that refuses the date on exit (here one that holds a time) keeps the user in the
    // edit and says why.
    void refusedWriteOnExit()
    {
        RecordingDialogSeam seam;
        ClientDataSet contracts;
        contracts.addField("CODIGO", FieldType::Int32);
        contracts.addField("PREVISTO", FieldType::Time);
        contracts.createDataSet();
        // One posted record with no time in it gives the edit something to put into edit mode.
        contracts.append();
        contracts.post();
        Form* form = openForm({QDate(2026, 2, 12)});
        QVERIFY(form);
        DBDateEdit* edit = form->edit;
        // Rebinds the form's edit to the time field. This dataset is local and dies before cleanup
        // destroys the form.
        edit->setDataSet(&contracts);
        edit->setDataField("PREVISTO");
        QSignalSpy exits(edit, &DBDateEdit::exited);
        edit->setFocus();
        QTest::keyClicks(edit, "01");
        // "01" is completed to a date, which a time field cannot take. The focus comes back,
        // exited is not emitted and one message is shown.
        form->other->setFocus();
        QVERIFY(edit->hasFocus());
        QCOMPARE(exits.count(), 0);
        QCOMPARE(seam.messages().size(), 1);
        QCOMPARE(seam.messages().first().caption, QString("Erro"));
    }

    // The mouse's Cut and Paste are offered while the dataset may edit by itself, and put it into
    // edit mode before they change the text, as the keyboard's do.
    void contextMenuCutAndPasteEdit()
    {
        Form* form = openForm({QDate(2026, 2, 12)});
        QVERIFY(form);
        DBDateEdit* edit = form->edit;
        edit->setFocus();
        edit->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("03042026"));
        QStringList offered;
        // Sending the event below opens the menu and does not return until it closes, so this is
        // queued beforehand and runs inside the menu's own event loop. It notes what is offered,
        // closes the menu and triggers Paste.
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* paste = nullptr;
            for (QAction* a : menu->actions()) {
                offered << a->objectName();
                // Qt gives its standard edit actions fixed object names; their visible labels
                // change with the translation.
                if (a->objectName() == QLatin1String("edit-paste"))
                    paste = a;
            }
            menu->close();
            if (paste)
                paste->trigger();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, edit->rect().center(),
                                edit->mapToGlobal(edit->rect().center()));
        QApplication::sendEvent(edit, &event);
        QVERIFY2(offered.contains(QStringLiteral("edit-cut")), qPrintable(offered.join(QLatin1Char(' '))));
        QVERIFY(offered.contains(QStringLiteral("edit-paste")));
        QVERIFY(form->editing());
        // The eight pasted digits replace the selected date and are spread over the mask as day
        // 03, month 04 and year 2026.
        QCOMPARE(edit->text(), QString("03/04/2026"));
        form->other->setFocus();
        QVERIFY(form->post());
        QCOMPARE(form->start(), QDate(2026, 4, 3));

        // Without automatic editing a browsing dataset offers no change.
        edit->setAutoEdit(false);
        // The caller owns the menu that createContextMenu returns. The post above put the dataset
        // back to browsing, the state in which Paste must be absent.
        std::unique_ptr<QMenu> menu(edit->createContextMenu());
        for (QAction* a : menu->actions())
            QVERIFY(a->objectName() != QLatin1String("edit-paste"));
    }

    // Text dropped on the edit puts the dataset into edit mode and lands in the edit.
    void dropEdits()
    {
        Form* form = openForm({QDate(2026, 2, 12)});
        QVERIFY(form);
        DBDateEdit* edit = form->edit;
        edit->setFocus();
        edit->selectAll();
        QMimeData data;
        data.setText(QStringLiteral("09"));
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QVERIFY(enter.isAccepted());
        // Dragging over the edit is accepted but changes nothing yet; only the drop may start the
        // edit, as the user can still drag away.
        QVERIFY(!form->editing());
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
        QVERIFY(form->editing());
        QVERIFY2(edit->text().startsWith(QStringLiteral("09")), qPrintable(edit->text()));
    }

    // The edit follows the field's alignment, a date's being left unless set.
    void followsTheFieldsAlignment()
    {
        Form* form = openForm({QDate(2026, 2, 12)});
        QVERIFY(form);
        DBDateEdit* edit = form->edit;
        DataField& start = form->contracts.field("INICIOCONTRATO");
        QCOMPARE(start.alignment(), Qt::AlignLeft);
        QCOMPARE(form->contracts.field("CODIGO").alignment(), Qt::AlignRight);
        // The edit's alignment also carries a vertical part, so the horizontal bits are masked out
        // before comparing.
        QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        start.setAlignment(Qt::AlignRight);
        // The edit picks up the change at once, without a record move, and its text is unaffected.
        QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(edit->text(), QString("12/02/2026"));
        edit->setDataField(QString());
        QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }

    // Nothing dangles when the dataset or the edit goes first.
    void lifetimes()
    {
        Form* form = openForm({QDate(2026, 2, 12)});
        QVERIFY(form);
        auto* other = new ClientDataSet;
        fillContracts(*other, {QDate(2026, 5, 1)});
        form->edit->setDataSet(other);
        // The field name set by Form still applies, so switching the dataset is enough to show the
        // new date.
        QCOMPARE(form->edit->text(), QString("01/05/2026"));
        form->edit->setFocus();
        // Deleted while the edit has the focus. The edit must forget the dataset and empty itself,
        // and the focus change further down must not reach for the deleted one.
        delete other;
        QCOMPARE(form->edit->dataSet(), nullptr);
        QCOMPARE(form->edit->text(), QString());
        QVERIFY(!form->edit->enabledBtn());
        form->other->setFocus();

        auto* edit = new DBDateEdit(form);
        edit->setDataSet(&form->contracts);
        edit->setDataField("INICIOCONTRATO");
        form->contracts.edit();
        form->contracts.field("INICIOCONTRATO").setDate(QDate(2026, 6, 30));
        // Now the edit goes first, in the middle of an edit. The post must not ask the deleted
        // edit for its text, and the date set by code is what gets stored.
        delete edit;
        QVERIFY(form->post());
        QCOMPARE(form->start(), QDate(2026, 6, 30));
    }
};

QTEST_MAIN(TestDBDateEdit)
#include "tst_DBDateEdit.moc"
