#pragma once

#include <QGroupBox>
#include <QStringList>

class ClientDataSet;
class DataField;
class FieldDataLink;
class QButtonGroup;

// A group of radio buttons bound to one field: each item stores its value in the field, and the
// item whose value the field holds is the one checked (none when no item's value matches). Items
// are laid out in columns, filled one column after the other.
//
// Choosing an item puts a browsing dataset into edit mode and writes the item's value into the
// field at once; while the field cannot be written a choice is undone. The dataset is not owned; a
// dataset destroyed first leaves the group without a field.
class DbRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit DbRadioGroup(QWidget* parent = nullptr);
    ~DbRadioGroup() override;

    ClientDataSet* dataSet() const;
    void setDataSet(ClientDataSet* dataSet);
    QString dataField() const;
    void setDataField(const QString& fieldName);
    DataField* field() const;

    // The texts shown and, in the same order, the values stored; an item without a value of its own
    // stores its text.
    void setItems(const QStringList& texts, const QStringList& values);
    QStringList items() const { return m_texts; }
    QStringList values() const { return m_values; }
    int columns() const { return m_columns; }
    void setColumns(int columns);
    // The checked item, -1 for none.
    int itemIndex() const;
    // The value of the checked item, empty for none.
    QString value() const;

private:
    void fieldDataChanged();
    void itemChosen(int index);
    void layOut();
    void check(int index);
    QString valueOf(int index) const;

    FieldDataLink* m_dataLink;
    QButtonGroup* m_buttons;
    QStringList m_texts;
    QStringList m_values;
    int m_columns = 1;
    bool m_showing = false; // the field's value is being shown, not chosen
};
