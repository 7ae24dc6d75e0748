/*
 * Checks how a line edit bound to one field passes text between the user and an in-memory record.
 * The first change puts the data set into its Edit state, typing is filtered to suit the field,
 * and the field receives the text only when focus leaves. Escape brings the field's value back,
 * and a text the field cannot take keeps the focus in the edit. The tests start from one posted
 * record with the edit focused.
 */
#include "ActiveWindow.h"

#include "controls/ui/DbEdit.h"
#include "platform/ClientDataSet.h"
#include "support/RecordingDialogSeam.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A works record in memory with a text, an integer and an amount; an edit on one of them and a
// plain edit to leave it for.
class Form : public QWidget
{
public:
    // The fields are defined before the data set is created, and the record is posted before the
    // edit is bound, so the edit starts on a stored value with nothing being edited. The size of 4
    // given to OBS is what cuts typed text in the first data row.
    explicit Form(const QString& fieldName)
    {
        works.addField("OBS", FieldType::String, 4);
        works.addField("EMPRESA", FieldType::Int32);
        works.addField("VALOR", FieldType::FmtBcd, 2, false, 15);
        works.createDataSet();
        works.append();
        works.field("OBS").setString("obra");
        works.field("EMPRESA").setInteger(7);
        works.field("VALOR").setString("10,5");
        works.post();
        auto* layout = new QVBoxLayout(this);
        other = new QLineEdit(this);
        edit = new DbEdit(this);
        layout->addWidget(other);
        layout->addWidget(edit);
        edit->setDataSet(&works);
        edit->setDataField(fieldName);
    }
    ClientDataSet works;
    QLineEdit* other;
    DbEdit* edit;
};

} // namespace

// The data-aware line edit of the record screens.
class TestDbEdit : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Form> m_form;

    Form* openForm(const QString& fieldName)
    {
        m_form = std::make_unique<Form>(fieldName);
        if (!showActive(*m_form))
            return nullptr;
        // Focus is given after the window is active, since a widget gets real focus only in an
        // active window, and the exit checks depend on losing it.
        m_form->edit->setFocus();
        return m_form.get();
    }

private slots:
    void cleanup() { m_form.reset(); }

    // What each kind of field takes as typed, and what reaches it when the edit is left.
    void entryFitsTheField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("text cut to its size") << "OBS"
                                              << "obra"
                                              << "muro alto"
                                              << "muro"
                                              << "muro";
        QTest::newRow("integer") << "EMPRESA"
                                 << "7"
                                 << "1a2.3"
                                 << "123"
                                 << "123";
        QTest::newRow("integer sign only in front") << "EMPRESA"
                                                    << "7"
                                                    << "-4-5"
                                                    << "-45"
                                                    << "-45";
        QTest::newRow("amount with the decimal comma") << "VALOR"
                                                       << "10,5"
                                                       << "1.234,567"
                                                       << "1234,56"
                                                       << "1234,56";
        QTest::newRow("empty amount clears") << "VALOR"
                                             << "10,5"
                                             << ""
                                             << ""
                                             << "";
    }
    void entryFitsTheField()
    {
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        Form* form = openForm(field);
        QVERIFY(form);
        QCOMPARE(form->edit->text(), shown);
        // The edit is read-only while the record is only being browsed, yet the Delete key below
        // must still get through, as it is what starts the editing.
        QVERIFY(form->edit->isReadOnly());
        QSignalSpy exited(form->edit, &DbEdit::exited);
        form->edit->selectAll();
        QTest::keyClick(form->edit, Qt::Key_Delete);
        QCOMPARE(form->works.state(), ClientDataSet::State::Edit);
        QTest::keyClicks(form->edit, typed);
        QCOMPARE(form->edit->text(), text);
        // Written when the edit is left, then the exit is told.
        QCOMPARE(form->works.field(field).asString(), shown);
        // Moving the focus writes the field; up to here it still gave the old value.
        form->other->setFocus();
        QCOMPARE(form->works.field(field).asString(), stored);
        QCOMPARE(exited.count(), 1);
    }

    void escapeBringsTheFieldBack()
    {
        Form* form = openForm("OBS");
        QVERIFY(form);
        // End drops any selection, so the Backspace removes only the last letter and not the whole
        // text.
        QTest::keyClick(form->edit, Qt::Key_End);
        QTest::keyClick(form->edit, Qt::Key_Backspace);
        QCOMPARE(form->edit->text(), QStringLiteral("obr"));
        QTest::keyClick(form->edit, Qt::Key_Escape);
        QCOMPARE(form->edit->text(), QStringLiteral("obra"));
        // Posting after Escape shows that the discarded "obr" is not written late.
        form->works.post();
        QCOMPARE(form->works.field("OBS").asString(), QStringLiteral("obra"));
    }

    void refusedTextKeepsTheUserInTheEdit()
    {
        // Created before the refusal, so the error message is recorded here instead of waiting for
        // a user.
        RecordingDialogSeam seam;
        Form* form = openForm("EMPRESA");
        QVERIFY(form);
        QSignalSpy exited(form->edit, &DbEdit::exited);
        form->edit->selectAll();
        // A lone minus has to be accepted while typing, as it may begin a negative number, but it
        // is no integer by itself, so the refusal comes on leaving.
        QTest::keyClicks(form->edit, "-");
        form->other->setFocus();
        QCOMPARE(seam.messages().size(), 1);
        QCOMPARE(seam.messages().constFirst().icon, DialogSeam::Critical);
        // The refusal takes the focus back from the other edit, tells no exit and leaves the
        // stored 7 untouched.
        QCOMPARE(QApplication::focusWidget(), form->edit);
        QCOMPARE(exited.count(), 0);
        QCOMPARE(form->works.field("EMPRESA").asInteger(), 7);
    }
};

QTEST_MAIN(TestDbEdit)
#include "tst_DbEdit.moc"
