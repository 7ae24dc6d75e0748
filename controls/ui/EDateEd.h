#pragma once

#include "controls/ui/EvCustomDateEdit.h"

// A single-line edit for one date, typed as day, month and year. What the user leaves in it is
// completed from today (a missing year, month or day is today's; a month above 12 becomes 12, a day
// beyond the month its last day) unless AssumeDefault is off, in which case an impossible date is
// refused and the user stays in the edit. An empty entry is never an error: it is the empty date.
// Screens preset and read the date through DateText and DateValue.
class TEvDateEdit : public TEvCustomDateEdit
{
    Q_OBJECT
public:
    explicit TEvDateEdit(QWidget* parent = nullptr);

    // Horizontal alignment of the text (default left).
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment value);
    void SetBaseChar(QChar value) override;
    void SetCentury(bool value) override;

    // "dd/mm/yyyy" (or "dd/mm/yy"); "00/00/0000" when empty. Writing accepts any text: everything
    // but digits and separators is dropped, and an impossible date becomes the empty date.
    QString DateText() const;
    void SetDateText(const QString& value);
    // The day number, DateEditRules::EmptyDate when empty. Writing stores the value unchecked.
    double DateValue() const override { return FDate; }
    void SetDateValue(double value);

    void ShowCalendar() override;
    void CalendarDatePicked(const QDate& date) override;

signals:
    // The text changed (not while the entry sets up the mask).
    void changed();

protected:
    QString UnfocusedText() const override;
    bool PaintsItself() const override { return hasFocus(); }

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyEditMask();
    void ShowDateValue();
    void Change();

    double FDate;
    // Set by an entry, released by an exit that accepted the text as it was.
    bool FFocused = false;
    bool FSettingMask = false;
    // The user is in the edit: entered and not yet left (window activation changes aside).
    bool m_inside = false;
};
