#pragma once

#include "controls/ui/CustomDateEdit.h"

class ClientDataSet;
class DataField;
class FieldDataLink;

// The date edit bound to a date field: it shows the field's date, lets the user type it or pick
// it in the calendar, and writes the completed date back into the field when the record is posted
// or the user leaves the control. Typing, pasting or cutting (by the keyboard or the context menu),
// dropping text or picking a day puts the dataset into edit mode when it may edit by itself;
// otherwise the edit stays read-only. Escape brings the field's value back (and still reaches the
// window). The text follows the field's alignment.
//
// The dataset is not owned; a dataset destroyed first leaves the edit without a field.
class DBDateEdit : public CustomDateEdit
{
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);
    ~DBDateEdit() override;

    ClientDataSet* dataSet() const;
    void setDataSet(ClientDataSet* dataSet);
    QString dataField() const;
    void setDataField(const QString& fieldName);
    // The bound field while the dataset is open, else nullptr.
    class DataField* field() const;
    // Typing or picking a day puts a browsing dataset into edit mode (default on).
    bool autoEdit() const;
    void setAutoEdit(bool value);
    // Read-only through this edit, whatever the dataset allows.
    bool isFieldReadOnly() const;
    void setFieldReadOnly(bool value);

    void setBaseChar(QChar value) override;
    void setCentury(bool value) override;

    // The typed date as a day number; DateEditRules::kEmptyDate when empty or impossible.
    double dateValue() const override;

    // Opens the calendar without blocking, only when the dataset is editing or may edit by itself.
    void showCalendar() override;
    void calendarDatePicked(const QDate& date) override;

    // The context menu: while the dataset may edit by itself it offers Cut, Paste and Delete (actions
    // "edit-cut", "edit-paste", "edit-delete"), which put the dataset into edit mode before they
    // change the text. The caller owns the menu.
    QMenu* createContextMenu();

signals:
    // The text changed.
    void changed();

protected:
    QString unfocusedText() const override;
    bool paintsItself() const override { return m_focused; }

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The dataset edits, or browses and may edit by itself, and the field may be written.
    bool mayEdit() const;
    void fieldDataChanged();
    void fieldEditingChanged();
    bool writeFieldValue();
    void setFocusedState(bool value);
    void change();
    // Whether a key changes the text (and so needs the dataset in edit mode first).
    static bool changesText(const QKeyEvent* event);

    FieldDataLink* m_dataLink;
    bool m_focused = false;
    // Inside the control (entered and not left), window activation changes aside.
    bool m_inside = false;
};
