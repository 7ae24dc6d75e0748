/*
 * Builds one radio button per item, its id being the item's index, and keeps the checked button in
 * step with a bound field. Field changes look up the item whose value equals the field's text; a
 * user's click travels the other way and writes that item's value at once. Both directions
 * translate through valueOf, so the texts, values and button ids must stay in the same order.
 */
#include "controls/ui/DbRadioGroup.h"

#include "controls/FieldDataLink.h"
#include "platform/ClientDataSet.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

DbRadioGroup::DbRadioGroup(QWidget* parent)
    : QGroupBox(parent), m_dataLink(new FieldDataLink(this)), m_buttons(new QButtonGroup(this))
{
    // Installed on the group itself; layOut relies on this when it casts layout() to a grid.
    new QGridLayout(this);
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int index) { itemChosen(index); });
    connect(m_dataLink, &FieldDataLink::dataChanged, this, [this] { fieldDataChanged(); });
}

DbRadioGroup::~DbRadioGroup()
{
    m_dataLink->disconnect(this);
    delete m_dataLink;
}

ClientDataSet* DbRadioGroup::dataSet() const
{
    return m_dataLink->dataSet();
}

void DbRadioGroup::setDataSet(ClientDataSet* dataSet)
{
    m_dataLink->setDataSet(dataSet);
}

QString DbRadioGroup::dataField() const
{
    return m_dataLink->fieldName();
}

void DbRadioGroup::setDataField(const QString& fieldName)
{
    m_dataLink->setFieldName(fieldName);
}

DataField* DbRadioGroup::field() const
{
    return m_dataLink->field();
}

void DbRadioGroup::setItems(const QStringList& texts, const QStringList& values)
{
    m_texts = texts;
    m_values = values;
    for (QAbstractButton* b : m_buttons->buttons()) {
        m_buttons->removeButton(b);
        delete b;
    }
    for (int i = 0; i < m_texts.size(); ++i) {
        auto* b = new QRadioButton(m_texts.at(i), this);
        m_buttons->addButton(b, i);
    }
    // The group's tab stop is its first item.
    setFocusProxy(m_buttons->button(0));
    layOut();
    // The new buttons start unchecked, so the field's value is matched against them again.
    fieldDataChanged();
}

void DbRadioGroup::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    layOut();
}

void DbRadioGroup::layOut()
{
    auto* grid = static_cast<QGridLayout*>(layout());
    const int count = int(m_texts.size());
    // Rounded up, so 7 items in 3 columns give 3 rows; item 5 then lands in row 2, column 1.
    const int perColumn = qMax(1, (count + m_columns - 1) / m_columns);
    for (int i = 0; i < count; ++i) {
        QAbstractButton* b = m_buttons->button(i);
        grid->removeWidget(b);
        grid->addWidget(b, i % perColumn, i / perColumn);
    }
}

int DbRadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

QString DbRadioGroup::value() const
{
    return valueOf(itemIndex());
}

QString DbRadioGroup::valueOf(int index) const
{
    // An index of -1, meaning nothing checked, yields an empty string.
    if (index < 0 || index >= m_texts.size())
        return {};
    return index < m_values.size() ? m_values.at(index) : m_texts.at(index);
}

// Passing -1 leaves every button unchecked.
void DbRadioGroup::check(int index)
{
    // An exclusive group cannot uncheck its last button by itself.
    m_buttons->setExclusive(false);
    for (QAbstractButton* b : m_buttons->buttons())
        b->setChecked(m_buttons->id(b) == index);
    m_buttons->setExclusive(true);
}

void DbRadioGroup::fieldDataChanged()
{
    const DataField* f = m_dataLink->field();
    const QString stored = f ? f->asString() : QString();
    int index = -1;
    // The first match wins when values repeat, and a null field matches nothing, not even an item
    // with an empty value.
    for (int i = 0; i < m_texts.size() && index < 0 && f && !f->isNull(); ++i)
        if (valueOf(i) == stored)
            index = i;
    m_showing = true;
    check(index);
    m_showing = false;
}

void DbRadioGroup::itemChosen(int index)
{
    if (m_showing)
        return;
    if (!m_dataLink->edit()) {
        // The click has already moved the mark, so the field's own item is checked again.
        fieldDataChanged();
        return;
    }
    m_dataLink->field()->setString(valueOf(index));
}
