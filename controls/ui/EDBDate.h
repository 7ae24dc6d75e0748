#pragma once

#include "controls/ui/EvCustomDateEdit.h"

class ClientDataSet;
class DataField;
class FieldDataLink;

// The date edit bound to a date field: it shows the field's date, lets the user type it or pick
// it in the calendar, and writes the completed date back into the field when the record is posted
// or the user leaves the control. Typing, pasting or picking a day puts the dataset into edit mode
// when it may edit by itself; otherwise the edit stays read-only. Escape brings the field's value
// back (and still reaches the window).
//
// The dataset is not owned; a dataset destroyed first leaves the edit without a field.
class TEvDBDateEdit : public TEvCustomDateEdit
{
    Q_OBJECT
public:
    explicit TEvDBDateEdit(QWidget* parent = nullptr);
    ~TEvDBDateEdit() override;

    ClientDataSet* DataSet() const;
    void SetDataSet(ClientDataSet* dataSet);
    QString DataField() const;
    void SetDataField(const QString& fieldName);
    // The bound field while the dataset is open, else nullptr.
    class DataField* Field() const;
    // Typing or picking a day puts a browsing dataset into edit mode (default on).
    bool AutoEdit() const;
    void SetAutoEdit(bool value);
    // Read-only through this edit, whatever the dataset allows.
    bool ReadOnly() const;
    void SetReadOnly(bool value);

    void SetBaseChar(QChar value) override;
    void SetCentury(bool value) override;

    // The typed date as a day number; DateEditRules::EmptyDate when empty or impossible.
    double DateValue() const override;

    // Opens the calendar without blocking, only when the dataset is editing or may edit by itself.
    void ShowCalendar() override;
    void CalendarDatePicked(const QDate& date) override;

signals:
    // The text changed.
    void changed();

protected:
    QString UnfocusedText() const override;
    bool PaintsItself() const override { return FFocused; }

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FieldDataChanged();
    void FieldEditingChanged();
    bool WriteFieldValue();
    void SetFocusedState(bool value);
    void Change();
    // Whether a key changes the text (and so needs the dataset in edit mode first).
    static bool ChangesText(const QKeyEvent* event);

    FieldDataLink* FDataLink;
    bool FFocused = false;
    // Inside the control (entered and not left), window activation changes aside.
    bool m_inside = false;
};
