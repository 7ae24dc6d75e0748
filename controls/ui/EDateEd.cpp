#include "controls/ui/EDateEd.h"

#include "controls/DateEditRules.h"
#include "controls/ui/EvBtnDateEdit.h"
#include "controls/ui/FrmDateEdCal.h"
#include "platform/DialogSeam.h"

#include <QKeyEvent>

using namespace DateEditRules;

TEvDateEdit::TEvDateEdit(QWidget* parent) : TEvCustomDateEdit(parent, new TEvBtnDateEdit), FDate(EmptyDate)
{
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

void TEvDateEdit::SetAlignment(Qt::Alignment value)
{
    value &= Qt::AlignHorizontal_Mask;
    if (value == FAlignment)
        return;
    SetTextAlignment(value);
    if (hasFocus())
        selectAll();
}

void TEvDateEdit::SetBaseChar(QChar value)
{
    if (value == FBaseChar || value.isNull())
        return;
    FBaseChar = value;
    ApplyEditMask();
    ShowDateValue();
    update();
}

void TEvDateEdit::SetCentury(bool value)
{
    if (value == FCentury)
        return;
    FCentury = value;
    ApplyEditMask();
    ShowDateValue();
    update();
}

QString TEvDateEdit::DateText() const
{
    return FormatDateValue(FDate, FCentury);
}

void TEvDateEdit::SetDateText(const QString& value)
{
    FDate = TextToDate(NormalizeDateText(value, FOverCentury));
    ShowDateValue();
}

void TEvDateEdit::SetDateValue(double value)
{
    FDate = value;
    ShowDateValue();
}

void TEvDateEdit::ShowCalendar()
{
    TFrmDateEdCal* calendar = TFrmDateEdCal::Instance();
    PrepareCalendar(calendar);
    DialogSeam::current().execModal(calendar);
}

void TEvDateEdit::CalendarDatePicked(const QDate& date)
{
    SetDateValue(DayNumber(date));
    // The calendar had the activation: the edit's window takes it back with the focus.
    window()->activateWindow();
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

QString TEvDateEdit::UnfocusedText() const
{
    return FDate != EmptyDate ? text() : QString();
}

void TEvDateEdit::ApplyEditMask()
{
    const double d = TextToDate(NormalizeDateText(text(), FOverCentury));
    setText(QString());
    setInputMask(EditMask());
    setText(d != EmptyDate ? FormatDateValue(d, FCentury) : QString());
}

void TEvDateEdit::ShowDateValue()
{
    if (FDate == EmptyDate) {
        setInputMask(QString());
        setText(QString());
    } else {
        // Keep the value as written: the text change would otherwise read it back without its
        // time of day or, for a value outside the calendar, as the empty date.
        const double value = FDate;
        setText(FormatDateValue(value, FCentury));
        FDate = value;
    }
    if (hasFocus())
        selectAll();
    update();
}

void TEvDateEdit::Change()
{
    FDate = TextToDate(NormalizeDateText(text(), FOverCentury));
    if (!FSettingMask)
        emit changed();
}

void TEvDateEdit::focusInEvent(QFocusEvent* event)
{
    if (m_inside) {
        TEvCustomDateEdit::focusInEvent(event);
        return;
    }
    FSettingMask = true;
    if (!FFocused)
        ApplyEditMask();
    TEvCustomDateEdit::focusInEvent(event);
    selectAll();
    FFocused = true;
    m_inside = true;
    update();
    FSettingMask = false;
}

void TEvDateEdit::focusOutEvent(QFocusEvent* event)
{
    if (IsWindowFocusReason(event->reason())) {
        TEvCustomDateEdit::focusOutEvent(event);
        return;
    }
    const QString s = NormalizeDateText(text(), FOverCentury);
    if (IsEmptyDate(s) || IsValidDateText(s)) {
        if (!IsEmptyDate(s))
            setText(CompleteDateText(s, FCentury));
        FFocused = false;
    } else if (FAssumeDefault) {
        setText(CompleteDateText(s, FCentury));
    } else {
        DoDateError();
        return;
    }
    // Read back through the same rules as typing, so a two-digit year keeps the century the
    // OverCentury pivot gave it.
    FDate = TextToDate(NormalizeDateText(text(), FOverCentury));
    m_inside = false;
    update();
    TEvCustomDateEdit::focusOutEvent(event);
    emit exited();
}

void TEvDateEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Never part of the text: the window's default and cancel buttons get them.
        event->ignore();
        return;
    default:
        break;
    }
    if (HandleDateKey(event))
        return;
    TEvCustomDateEdit::keyPressEvent(event);
}
