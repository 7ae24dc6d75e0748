#include "controls/ui/DateEdit.h"

#include "controls/DateEditRules.h"
#include "controls/ui/BtnDateEdit.h"
#include "controls/ui/DateEditCalendar.h"
#include "platform/DialogSeam.h"

#include <QKeyEvent>

using namespace DateEditRules;

DateEdit::DateEdit(QWidget* parent) : CustomDateEdit(parent, new BtnDateEdit), m_date(kEmptyDate)
{
    connect(this, &QLineEdit::textChanged, this, [this] { change(); });
}

void DateEdit::setHorizontalAlignment(Qt::Alignment value)
{
    value &= Qt::AlignHorizontal_Mask;
    if (value == m_alignment)
        return;
    setTextAlignment(value);
    if (hasFocus())
        selectAll();
}

void DateEdit::setBaseChar(QChar value)
{
    if (value == m_baseChar || value.isNull())
        return;
    m_baseChar = value;
    applyEditMask();
    showDateValue();
    update();
}

void DateEdit::setCentury(bool value)
{
    if (value == m_century)
        return;
    m_century = value;
    applyEditMask();
    showDateValue();
    update();
}

QString DateEdit::dateText() const
{
    return formatDateValue(m_date, m_century);
}

void DateEdit::setDateText(const QString& value)
{
    m_date = textToDate(normalizeDateText(value, m_overCentury));
    showDateValue();
}

void DateEdit::setDateValue(double value)
{
    m_date = value;
    showDateValue();
}

void DateEdit::showCalendar()
{
    DateEditCalendar* calendar = DateEditCalendar::instance();
    prepareCalendar(calendar);
    DialogSeam::current().execModal(calendar);
}

void DateEdit::calendarDatePicked(const QDate& date)
{
    setDateValue(dayNumber(date));
    // The calendar had the activation: the edit's window takes it back with the focus.
    window()->activateWindow();
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

QString DateEdit::unfocusedText() const
{
    return m_date != kEmptyDate ? text() : QString();
}

void DateEdit::applyEditMask()
{
    const double d = textToDate(normalizeDateText(text(), m_overCentury));
    setText(QString());
    setInputMask(editMask());
    setText(d != kEmptyDate ? formatDateValue(d, m_century) : QString());
}

void DateEdit::showDateValue()
{
    if (m_date == kEmptyDate) {
        setInputMask(QString());
        setText(QString());
    } else {
        // Keep the value as written: the text change would otherwise read it back without its
        // time of day or, for a value outside the calendar, as the empty date.
        const double value = m_date;
        setText(formatDateValue(value, m_century));
        m_date = value;
    }
    if (hasFocus())
        selectAll();
    update();
}

void DateEdit::change()
{
    m_date = textToDate(normalizeDateText(text(), m_overCentury));
    if (!m_settingMask)
        emit changed();
}

void DateEdit::focusInEvent(QFocusEvent* event)
{
    if (m_inside) {
        CustomDateEdit::focusInEvent(event);
        return;
    }
    m_settingMask = true;
    if (!m_focused)
        applyEditMask();
    CustomDateEdit::focusInEvent(event);
    selectAll();
    m_focused = true;
    m_inside = true;
    update();
    m_settingMask = false;
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    if (isWindowFocusReason(event->reason())) {
        CustomDateEdit::focusOutEvent(event);
        return;
    }
    const QString s = normalizeDateText(text(), m_overCentury);
    if (isEmptyDate(s) || isValidDateText(s)) {
        if (!isEmptyDate(s))
            setText(completeDateText(s, m_century));
        m_focused = false;
    } else if (m_assumeDefault) {
        setText(completeDateText(s, m_century));
    } else {
        doDateError();
        return;
    }
    // Read back through the same rules as typing, so a two-digit year keeps the century the
    // overCentury pivot gave it.
    m_date = textToDate(normalizeDateText(text(), m_overCentury));
    m_inside = false;
    update();
    CustomDateEdit::focusOutEvent(event);
    emit exited();
}

void DateEdit::keyPressEvent(QKeyEvent* event)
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
    if (handleDateKey(event))
        return;
    CustomDateEdit::keyPressEvent(event);
}
