/*
 * Exercises CheckCPF and CheckCNPJ, which validate a number of their own and can also guard a line
 * edit against being left with an invalid one. The guard tests need real focus changes, so
 * openForm shows a two-edit window, waits until it is active and puts the focus in the first edit;
 * moving it to the second is the exit under test.
 */
#include "ActiveWindow.h"

#include "controls/ui/CheckCNPJ.h"
#include "controls/ui/CheckCPF.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

struct Form : QWidget
{
    Form()
    {
        auto* layout = new QVBoxLayout(this);
        number = new QLineEdit(this);
        other = new QLineEdit(this);
        layout->addWidget(number);
        layout->addWidget(other);
    }
    QLineEdit* number;
    QLineEdit* other;
};

} // namespace

class TestCheckNumber : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Form> m_form;

    // Returns null when the window does not become active, since QVERIFY cannot be used in a
    // function that returns a value; callers verify the pointer before using it.
    Form* openForm()
    {
        m_form = std::make_unique<Form>();
        if (!showActive(*m_form))
            return nullptr;
        m_form->number->setFocus();
        return m_form.get();
    }

private slots:
    void cleanup() { m_form.reset(); }

    void numberAndValid()
    {
        CheckCPF cpf;
        // A new component has no number and reports not valid, although isValid accepts an empty
        // text, as the last check of this slot shows for the CNPJ.
        QVERIFY(!cpf.valid());
        cpf.setCPF("529.982.247-25");
        QVERIFY(cpf.valid());
        // The flag is worked out from the number, so setting it has no effect.
        cpf.setValid(false);
        QVERIFY(cpf.valid());
        cpf.setCPF("529.982.247-24");
        QVERIFY(!cpf.valid());
        QCOMPARE(cpf.cpf(), QString("529.982.247-24"));
        QVERIFY(CheckCPF::isValid("52998224725"));

        CheckCNPJ cnpj;
        cnpj.setCNPJ("11.222.333/0001-81");
        QVERIFY(cnpj.valid());
        cnpj.setCNPJ("11.222.333/0001-80");
        QVERIFY(!cnpj.valid());
        // Answers for the text passed in, not for the invalid number the component holds at this
        // point.
        QVERIFY(cnpj.isValid(""));
    }

    // Leaving a guarded edit with an invalid number keeps the user in it; the edit's own
    // focus-out handling runs only for a valid or empty number.
    void guardedExit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("kept");
        QTest::newRow("invalid") << "11.222.333/0001-80" << true;
        QTest::newRow("letters") << "abc" << true;
        QTest::newRow("valid") << "11.222.333/0001-81" << false;
        QTest::newRow("empty") << "" << false;
    }
    void guardedExit()
    {
        QFETCH(QString, typed);
        QFETCH(bool, kept);
        Form* form = openForm();
        QVERIFY(form);
        CheckCNPJ check;
        check.setAssociate(form->number);
        QList<QObject*> errors;
        check.setOnError([&errors](QObject* sender) { errors << sender; });
        QSignalSpy finished(form->number, &QLineEdit::editingFinished);

        form->number->setText(typed);
        form->other->setFocus();

        // A refused exit returns the focus, calls the error handler once with the edit as sender,
        // selects the whole text for retyping and holds back editingFinished.
        QCOMPARE(form->number->hasFocus(), kept);
        QCOMPARE(errors.size(), kept ? 1 : 0);
        if (kept) {
            QCOMPARE(errors.first(), form->number);
            QCOMPARE(form->number->selectedText(), typed);
            QCOMPARE(finished.count(), 0);
        } else {
            QCOMPARE(finished.count(), 1);
        }
        // The check on exit leaves the number property alone.
        QVERIFY(check.cnpj().isEmpty());
    }

    // The guard goes with either side and is handed back when the edit changes.
    void guardLifetime()
    {
        Form* form = openForm();
        QVERIFY(form);
        auto* check = new CheckCPF;
        check->setAssociate(form->number);
        // Equal digits make an invalid CPF, so the focus could not leave this edit if the deleted
        // component still guarded it.
        form->number->setText("111.111.111-11");
        delete check;
        form->other->setFocus();
        QVERIFY(form->other->hasFocus());

        CheckCPF moved;
        moved.setAssociate(form->number);
        moved.setAssociate(form->other);
        // The first edit still holds the invalid number. Leaving it works only if the second
        // setAssociate took the guard off it; the second edit is empty and so can be left freely.
        form->number->setFocus();
        form->other->setFocus();
        QVERIFY(form->other->hasFocus());

        auto* edit = new QLineEdit;
        CheckCPF orphan;
        orphan.setAssociate(edit);
        delete edit;
        QCOMPARE(orphan.associate(), nullptr);
    }
};

QTEST_MAIN(TestCheckNumber)
#include "tst_CheckNumber.moc"
