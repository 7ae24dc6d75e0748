#pragma once

#include <QPlainTextEdit>

class ClientDataSet;
class DataField;
class FieldDataLink;

// A multi-line text edit bound to one field of a dataset (a memo or a long text field). It shows the
// field's text and writes what the user typed into the field when the record is posted or the user
// leaves it, with CR LF between lines as the family's programs store them. It takes at most
// maxLength() characters (0: no limit of its own) and never more than a text field's size, line
// breaks counting two.
//
// Typing puts a browsing dataset into edit mode; otherwise the memo stays read-only. Escape brings
// the field's value back (and still reaches the window, for its cancel button).
//
// The dataset is not owned; a dataset destroyed first leaves the memo without a field.
class DbMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);
    ~DbMemo() override;

    ClientDataSet* dataSet() const;
    void setDataSet(ClientDataSet* dataSet);
    QString dataField() const;
    void setDataField(const QString& fieldName);
    // The bound field while the dataset is open, else nullptr.
    DataField* field() const;

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int maxLength);
    // The text as it goes into the field: lines joined by CR LF.
    QString fieldText() const;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fieldDataChanged();
    // What the field may hold, in stored characters; 0 without a limit.
    int limit() const;
    void cutToLimit();
    bool writeFieldValue();

    FieldDataLink* m_dataLink;
    int m_maxLength = 0;
    bool m_showing = false; // the field's value is being shown, not typed
};
