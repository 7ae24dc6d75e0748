/*
 * Checks the component that gives the focused control another colour and font and restores the
 * previous look when focus moves on. The marked control is read through a static call, so it is
 * common to all components, and the one created last is in charge. Tests open the form with focus
 * on a button, which is not marked by default, and then create the component and move the focus.
 * Filters, a handler and the order of destruction decide what may be marked or restored.
 */
#include "ActiveWindow.h"

#include "controls/ui/FocusColor.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

class Form : public QWidget
{
public:
    Form()
    {
        auto* layout = new QVBoxLayout(this);
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        button = new QPushButton("Ok", this);
        tree = new QTreeWidget(this);
        combo = new QComboBox(this);
        combo->setEditable(true);
        for (QWidget* w : QList<QWidget*>{first, second, button, tree, combo}) {
            w->setFocusPolicy(Qt::StrongFocus);
            layout->addWidget(w);
        }
    }
    QLineEdit* first;
    QLineEdit* second;
    QPushButton* button;
    QTreeWidget* tree;
    QComboBox* combo;
};

// Counts the palette and font changes a control receives.
class StyleChangeCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Each matching event adds one. Returning false lets the event through, so counting does
        // not alter the control's behaviour.
        count += event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange;
        return false;
    }
};

const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);

// Base is the background of text entry controls, where the focus colour shows.
QColor base(const QWidget* w)
{
    return w->palette().color(QPalette::Base);
}

} // namespace

class TestFocusColor : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Form> m_form;
    QColor m_plain;
    QFont m_focusFont;

    Form* openForm()
    {
        m_form = std::make_unique<Form>();
        if (!showActive(*m_form))
            return nullptr;
        // The plain colour is read while an unmarked button has the focus and before the test
        // creates its component, so it is the look a restored edit must return to.
        m_form->button->setFocus();
        m_plain = base(m_form->first);
        return m_form.get();
    }

    // Needs openForm() first, as the component is built on that form. The caller owns the result,
    // and its local pointer ends with the test, before cleanup() deletes the form.
    std::unique_ptr<FocusColor> focusColor()
    {
        auto c = std::make_unique<FocusColor>(m_form.get());
        c->setColor(kMoneyGreen);
        m_focusFont = QFont("Serif", 17);
        c->setFont(m_focusFont);
        return c;
    }

private slots:
    void cleanup() { m_form.reset(); }

    void followsTheFocus()
    {
        Form* form = openForm();
        QVERIFY(form);
        // Taken before the component exists, to compare with the font after restoring.
        const QFont plainFont = form->first->font();
        auto c = focusColor();

        form->first->setFocus();
        QCOMPARE(base(form->first), kMoneyGreen);
        QCOMPARE(form->first->font(), m_focusFont);

        form->second->setFocus();
        QCOMPARE(base(form->first), m_plain);
        QCOMPARE(form->first->font(), plainFont);
        QCOMPARE(base(form->second), kMoneyGreen);

        // A button is not marked; the edit it follows is restored.
        form->button->setFocus();
        QCOMPARE(base(form->second), m_plain);
        QCOMPARE(FocusColor::markedControl(), nullptr);

        // An editable combo box is marked as a whole, not its inner edit.
        form->combo->setFocus();
        QCOMPARE(FocusColor::markedControl(), form->combo);

        // A new colour shows at once on the marked control.
        form->first->setFocus();
        c->setColor(Qt::yellow);
        QCOMPARE(base(form->first), QColor(Qt::yellow));
    }

    // Opening a combo box's list keeps the box marked: its font does not change under the open
    // list, which would then be too short for its items and scroll.
    void openListKeepsTheComboMarked()
    {
        Form* form = openForm();
        QVERIFY(form);
        auto c = focusColor();
        auto* combo = new QComboBox(form);
        form->layout()->addWidget(combo);
        for (int b = 1; b <= 6; ++b)
            combo->addItem(QStringLiteral("%1º BIMESTRE").arg(b));
        // A child added to a form that is already visible stays hidden until it is shown.
        combo->show();
        combo->setFocus();
        QCOMPARE(FocusColor::markedControl(), combo);
        StyleChangeCounter changes;
        // Installed after the combo box was marked, so the count covers just the opening of the
        // list. A restore followed by a new marking would end in the same look but would be
        // counted here.
        combo->installEventFilter(&changes);
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        QCOMPARE(FocusColor::markedControl(), combo);
        QCOMPARE(combo->font(), m_focusFont);
        QCOMPARE(changes.count, 0);
        combo->hidePopup();
        QCOMPARE(FocusColor::markedControl(), combo);
    }

    void whatIsMarked_data()
    {
        QTest::addColumn<int>("skipTag");
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<bool>("changeNothing");
        QTest::addColumn<bool>("marked");
        // "asked" tells whether the handler was called. A matching skip tag, or having nothing to
        // change, settles the matter before the handler; a refusal can come only from the handler
        // itself.
        QTest::addColumn<bool>("asked");
        // Zero works as no skip tag: 0 against 0 is marked, while 7 against 7 is skipped.
        QTest::newRow("skip tag 0 marks tag 0") << 0 << 0 << false << false << true << true;
        QTest::newRow("tag equal to skip tag") << 7 << 7 << false << false << false << false;
        QTest::newRow("other tag") << 7 << 3 << false << false << true << true;
        QTest::newRow("refused by the handler") << 0 << 0 << true << false << false << true;
        QTest::newRow("neither colour nor font") << 0 << 0 << false << true << false << false;
    }
    void whatIsMarked()
    {
        QFETCH(int, skipTag);
        QFETCH(int, tag);
        QFETCH(bool, refuse);
        QFETCH(bool, changeNothing);
        QFETCH(bool, marked);
        QFETCH(bool, asked);
        Form* form = openForm();
        QVERIFY(form);
        auto c = focusColor();
        form->first->setFocus();
        // Starting from a marked control lets each row also check the restore, even where the next
        // control is not marked.
        QCOMPARE(FocusColor::markedControl(), form->first);

        c->setSkipTag(skipTag);
        form->second->setProperty("Tag", tag);
        if (changeNothing) {
            c->setChangeColor(false);
            c->setChangeFont(false);
        }
        QList<QWidget*> askedFor;
        c->setOnChangeControl([&](QObject* sender, QWidget* control, bool& change) {
            // A failed check in here leaves the lambda, not the test function; the failure is
            // still recorded.
            QCOMPARE(sender, c.get());
            QVERIFY(change);
            // Each call adds an entry, so the comparison below also catches a control asked about
            // twice.
            askedFor << control;
            change = !refuse;
        });
        form->second->setFocus();
        // The control left behind is restored in every case.
        QCOMPARE(base(form->first), m_plain);
        QCOMPARE(FocusColor::markedControl(), marked ? form->second : nullptr);
        QCOMPARE(base(form->second), marked ? kMoneyGreen : m_plain);
        QCOMPARE(askedFor, asked ? QList<QWidget*>{form->second} : QList<QWidget*>{});
    }

    void kindsOfControl()
    {
        Form* form = openForm();
        QVERIFY(form);
        auto c = focusColor();
        form->tree->setFocus();
        QCOMPARE(FocusColor::markedControl(), nullptr);
        // Adds tree views to the kinds already chosen. Focus then moves away and back, so the tree
        // is judged again under the new set.
        c->setControls(c->controls() | fcTreeView);
        form->first->setFocus();
        form->tree->setFocus();
        QCOMPARE(FocusColor::markedControl(), form->tree);

        // The class name matches whatever its case, and this lets in a button, which is otherwise
        // left alone. Changing the list does not disturb the current mark.
        c->setSpecialControls({"qpushbutton"});
        QCOMPARE(FocusColor::markedControl(), form->tree);
        form->button->setFocus();
        QCOMPARE(FocusColor::markedControl(), form->button);
    }

    // A second component takes over from the first, which follows the focus again once the second goes;
    // a control marked by either gets its own look back at each change.
    void secondComponent()
    {
        Form* form = openForm();
        QVERIFY(form);
        auto first = focusColor();
        form->first->setFocus();
        QCOMPARE(base(form->first), kMoneyGreen);

        auto second = std::make_unique<FocusColor>(form);
        // The newcomer takes over on creation: the first component's mark is removed, and nothing
        // is marked until the second gets a colour.
        QCOMPARE(base(form->first), m_plain);
        QCOMPARE(FocusColor::markedControl(), nullptr);
        second->setColor(Qt::yellow);
        QCOMPARE(base(form->first), QColor(Qt::yellow));
        form->second->setFocus();
        QCOMPARE(base(form->second), QColor(Qt::yellow));
        QCOMPARE(base(form->first), m_plain);

        second.reset();
        QCOMPARE(base(form->second), m_plain);
        // The remaining component does not mark the focused edit at once; it waits for the next
        // focus change.
        QCOMPARE(FocusColor::markedControl(), nullptr);
        form->first->setFocus();
        QCOMPARE(FocusColor::markedControl(), form->first);
        QCOMPARE(base(form->first), kMoneyGreen);
    }

    // Nothing dangles when the marked control or the component goes first.
    void lifetimes()
    {
        Form* form = openForm();
        QVERIFY(form);
        auto c = focusColor();
        auto* extra = new QLineEdit(form);
        extra->show();
        extra->setFocus();
        QCOMPARE(FocusColor::markedControl(), extra);
        // Deleted while it is both focused and marked, so the static pointer must be cleared.
        delete extra;
        QCOMPARE(FocusColor::markedControl(), nullptr);
        form->first->setFocus();
        QCOMPARE(FocusColor::markedControl(), form->first);

        // A marked combo box destroyed with the focus in its edit is forgotten, not restyled while
        // it is half gone.
        auto* combo = new QComboBox(form);
        combo->setEditable(true);
        combo->show();
        combo->setFocus();
        QCOMPARE(FocusColor::markedControl(), combo);
        StyleChangeCounter counter;
        combo->installEventFilter(&counter);
        delete combo;
        // A palette or font change here would mean that the old look was being put back on a combo
        // box under destruction.
        QCOMPARE(counter.count, 0);
        QCOMPARE(FocusColor::markedControl(), nullptr);
        form->first->setFocus();

        // The first edit is marked at this point; once the component is gone, later focus changes
        // mark nothing.
        c.reset();
        form->second->setFocus();
        QCOMPARE(FocusColor::markedControl(), nullptr);
        QCOMPARE(base(form->second), m_plain);
    }
};

QTEST_MAIN(TestFocusColor)
#include "tst_FocusColor.moc"
