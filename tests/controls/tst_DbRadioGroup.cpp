#include "controls/ui/DbRadioGroup.h"
#include "platform/ClientDataSet.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QTest>

// The data-aware radio group of the follow-up screen: the item of the field's value is checked,
// choosing one stores its value.
class TestDbRadioGroup : public QObject
{
    Q_OBJECT

private slots:
    void showsAndStoresTheValue()
    {
        ClientDataSet works;
        works.addField("SITOBRA", FieldType::String, 1);
        works.createDataSet();
        works.append();
        works.field("SITOBRA").setString("3");
        works.post();
        DbRadioGroup group;
        group.setItems({"1 - Aguardando", "2 - Ordem", "3 - Normal", "4 - Lento", "5 - Parada"},
                       {"1", "2", "3", "4", "5"});
        group.setColumns(2);
        group.setDataSet(&works);
        group.setDataField("SITOBRA");
        QCOMPARE(group.itemIndex(), 2);
        // Filled one column after the other: three items in the first, two in the second.
        const QList<QRadioButton*> items = group.findChildren<QRadioButton*>();
        auto* grid = static_cast<QGridLayout*>(group.layout());
        int row = 0, column = 0, span = 0;
        grid->getItemPosition(grid->indexOf(items.at(3)), &row, &column, &span, &span);
        QCOMPARE(QPoint(column, row), QPoint(1, 0));

        items.at(4)->click();
        QCOMPARE(works.state(), ClientDataSet::State::Edit);
        QCOMPARE(works.field("SITOBRA").asString(), QStringLiteral("5"));
        QCOMPARE(group.value(), QStringLiteral("5"));

        // A value no item stores checks none; cancelling shows the stored one again.
        works.field("SITOBRA").setString("9");
        QCOMPARE(group.itemIndex(), -1);
        works.cancel();
        QCOMPARE(group.itemIndex(), 2);

        // While the field cannot be written a choice is undone.
        works.field("SITOBRA").setReadOnly(true);
        items.at(0)->click();
        QCOMPARE(group.itemIndex(), 2);
        QCOMPARE(works.state(), ClientDataSet::State::Browse);
    }
};

QTEST_MAIN(TestDbRadioGroup)
#include "tst_DbRadioGroup.moc"
