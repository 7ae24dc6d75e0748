#pragma once

#include "controls/ui/CustomDateEdit.h"

// A single-line edit for one date, typed as day, month and year. What the user leaves in it is
// completed from today (a missing year, month or day is today's; a month above 12 becomes 12, a day
// beyond the month its last day) unless assumeDefault is off, in which case an impossible date is
// refused and the user stays in the edit. An empty entry is never an error: it is the empty date.
// Screens preset and read the date through dateText and dateValue.
class DateEdit : public CustomDateEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // Horizontal alignment of the text (default left).
    Qt::Alignment horizontalAlignment() const { return m_alignment; }
    void setHorizontalAlignment(Qt::Alignment value);
    void setBaseChar(QChar value) override;
    void setCentury(bool value) override;

    // "dd/mm/yyyy" (or "dd/mm/yy"); "00/00/0000" when empty. Writing accepts any text: everything
    // but digits and separators is dropped, and an impossible date becomes the empty date.
    QString dateText() const;
    void setDateText(const QString& value);
    // The day number, DateEditRules::kEmptyDate when empty. Writing stores the value unchecked.
    double dateValue() const override { return m_date; }
    void setDateValue(double value);

    void showCalendar() override;
    void calendarDatePicked(const QDate& date) override;

signals:
    // The text changed (not while the entry sets up the mask).
    void changed();

protected:
    QString unfocusedText() const override;
    bool paintsItself() const override { return hasFocus(); }

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyEditMask();
    void showDateValue();
    void change();

    double m_date;
    // Set by an entry, released by an exit that accepted the text as it was.
    bool m_focused = false;
    bool m_settingMask = false;
    // The user is in the edit: entered and not yet left (window activation changes aside).
    bool m_inside = false;
};
