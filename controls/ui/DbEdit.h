#pragma once

#include <QLineEdit>

class ClientDataSet;
class DataField;
class FieldDataLink;

// A line edit bound to one field of a dataset. It shows the field's text (numbers in the Brazilian
// form, right-aligned) and takes at most what the field can hold: the size of a text field, a whole
// number on an integer field, an amount with the decimal comma and the field's decimals on a
// decimal field. What the user types is written into the field when the record is posted or the
// user leaves the edit; a value the field refuses keeps the user in the edit, with the reason shown.
//
// Typing puts a browsing dataset into edit mode; otherwise the edit stays read-only. Escape brings
// the field's value back (and still reaches the window, for its cancel button).
//
// The dataset is not owned; a dataset destroyed first leaves the edit without a field.
class DbEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);
    ~DbEdit() override;

    ClientDataSet* dataSet() const;
    void setDataSet(ClientDataSet* dataSet);
    QString dataField() const;
    void setDataField(const QString& fieldName);
    // The bound field while the dataset is open, else nullptr.
    DataField* field() const;

signals:
    // The user left the edit and the field took what was typed.
    void exited();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fieldDataChanged();
    // Length, validator and alignment for the bound field's type.
    void fitField(const DataField* field);
    bool writeFieldValue();

    FieldDataLink* m_dataLink;
    const DataField* m_fitted = nullptr;
};
