/*
 * Checks the CPF and CNPJ number components, both on their own and as guards of a line edit. A
 * guard checks the number as focus leaves its edit, then either lets the exit go ahead or reports
 * an error and brings the focus back. The form supplies two edits, one to guard and one to move
 * to, and starts with focus in the first.
 */
#include "ActiveWindow.h"

#include "controls/ui/EChkCNPJ.h"
#include "controls/ui/EChkCPF.h"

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

class TestEvCheckNumber : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Form> m_form;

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
        TEvCheckCPF cpf;
        QVERIFY(!cpf.Valid());
        cpf.SetCPF("529.982.247-25");
        QVERIFY(cpf.Valid());
        // Validity is worked out from the number, so assigning false has no effect.
        cpf.SetValid(false);
        QVERIFY(cpf.Valid());
        // Only the last digit differs from the valid number. With weights 11 down to 2 the first
        // ten digits sum to 347, and 3470 modulo 11 is 5, so an ending of 4 fails. The refused
        // number is still stored as given.
        cpf.SetCPF("529.982.247-24");
        QVERIFY(!cpf.Valid());
        QCOMPARE(cpf.CPF(), QString("529.982.247-24"));
        QVERIFY(TEvCheckCPF::IsValid("52998224725"));

        TEvCheckCNPJ cnpj;
        cnpj.SetCNPJ("11.222.333/0001-81");
        QVERIFY(cnpj.Valid());
        cnpj.SetCNPJ("11.222.333/0001-80");
        QVERIFY(!cnpj.Valid());
        // An empty number passes this check, which fits the guard letting a blank edit be left.
        QVERIFY(cnpj.IsValid(""));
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
        TEvCheckCNPJ check;
        check.SetAssociate(form->number);
        QList<QObject*> errors;
        check.SetOnError([&errors](QObject* sender) { errors << sender; });
        // QLineEdit emits this from its own focus-out handling, so the count shows whether that
        // handling ran.
        QSignalSpy finished(form->number, &QLineEdit::editingFinished);

        form->number->setText(typed);
        form->other->setFocus();

        QCOMPARE(form->number->hasFocus(), kept);
        QCOMPARE(errors.size(), kept ? 1 : 0);
        if (kept) {
            // The handler receives the guarded edit as sender, not the component.
            QCOMPARE(errors.first(), form->number);
            QCOMPARE(form->number->selectedText(), typed);
            QCOMPARE(finished.count(), 0);
        } else {
            QCOMPARE(finished.count(), 1);
        }
        // The check on exit leaves the number property alone.
        QVERIFY(check.CNPJ().isEmpty());
    }

    // The guard goes with either side and is handed back when the edit changes.
    void guardLifetime()
    {
        Form* form = openForm();
        QVERIFY(form);
        auto* check = new TEvCheckCPF;
        check->SetAssociate(form->number);
        form->number->setText("111.111.111-11");
        // The component must take its guard along, or leaving the edit would call into a deleted
        // object.
        delete check;
        form->other->setFocus();
        QVERIFY(form->other->hasFocus());

        TEvCheckCPF moved;
        moved.SetAssociate(form->number);
        // The first edit still holds the number set above, so it can be left freely only once its
        // guard is gone. The second is empty and may be left although it is guarded.
        moved.SetAssociate(form->other);
        form->number->setFocus();
        form->other->setFocus();
        QVERIFY(form->other->hasFocus());

        auto* edit = new QLineEdit;
        TEvCheckCPF orphan;
        orphan.SetAssociate(edit);
        // The edit has no parent and goes before its guard, which must then drop its pointer.
        delete edit;
        QCOMPARE(orphan.Associate(), nullptr);
    }
};

QTEST_MAIN(TestEvCheckNumber)
#include "tst_EvCheckNumber.moc"
