#include "controls/ui/EDBDate.h"

#include "controls/DateEditRules.h"
#include "controls/DateFieldLink.h"
#include "controls/ui/EvBtnDateEdit.h"
#include "controls/ui/FrmDateEdCal.h"
#include "platform/DialogSeam.h"

#include <QKeyEvent>

#include <exception>

using namespace DateEditRules;

TEvDBDateEdit::TEvDBDateEdit(QWidget* parent) : TEvCustomDateEdit(parent, new TEvBtnDBDateEdit)
{
    // Writable only while the dataset edits.
    setReadOnly(true);
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
    FieldDataChanged();
}

TEvDBDateEdit::~TEvDBDateEdit()
{
    if (FDataLink) {
        FDataLink->SetUpdateDataHandler(nullptr);
        FDataLink->disconnect(this);
    }
}

DateFieldLink* TEvDBDateEdit::DataLink() const
{
    return FDataLink;
}

void TEvDBDateEdit::SetDataLink(DateFieldLink* link)
{
    if (link == FDataLink)
        return;
    if (FDataLink) {
        FDataLink->SetUpdateDataHandler(nullptr);
        FDataLink->disconnect(this);
    }
    FDataLink = link;
    if (link) {
        connect(link, &DateFieldLink::dataChanged, this, [this] { FieldDataChanged(); });
        connect(link, &DateFieldLink::editingChanged, this, [this] { FieldEditingChanged(); });
        connect(link, &QObject::destroyed, this, [this] {
            FieldEditingChanged();
            FieldDataChanged();
        });
        link->SetUpdateDataHandler([this] { return WriteFieldValue(); });
    }
    FieldEditingChanged();
    FieldDataChanged();
}

bool TEvDBDateEdit::ReadOnly() const
{
    return FDataLink && FDataLink->ReadOnly();
}

void TEvDBDateEdit::SetReadOnly(bool value)
{
    if (FDataLink)
        FDataLink->SetReadOnly(value);
}

void TEvDBDateEdit::SetBaseChar(QChar value)
{
    if (value.isNull())
        return;
    FBaseChar = value;
    FDataLink ? FDataLink->Reset() : FieldDataChanged();
}

void TEvDBDateEdit::SetCentury(bool value)
{
    FCentury = value;
    FDataLink ? FDataLink->Reset() : FieldDataChanged();
}

double TEvDBDateEdit::DateValue() const
{
    const QString s = NormalizeDateText(text(), FOverCentury);
    if (IsEmptyDate(s) || !IsValidDateText(s))
        return EmptyDate;
    return TextToDate(s);
}

void TEvDBDateEdit::ShowCalendar()
{
    if (!FDataLink || !(FDataLink->AutoEdit() || FDataLink->Editing()))
        return;
    TFrmDBDateEdCal* calendar = TFrmDBDateEdCal::Instance();
    PrepareCalendar(calendar);
    calendar->show();
    calendar->raise();
    calendar->activateWindow();
}

void TEvDBDateEdit::CalendarDatePicked(const QDate& date)
{
    // The field itself is written when the record is posted or the edit is left.
    if (!FDataLink || !FDataLink->Edit())
        return;
    setFocus(Qt::OtherFocusReason);
    setText(FormatDateValue(DayNumber(date), FCentury));
    selectAll();
}

QString TEvDBDateEdit::UnfocusedText() const
{
    return TextToDate(NormalizeDateText(text(), FOverCentury)) != EmptyDate ? text() : QString();
}

void TEvDBDateEdit::FieldDataChanged()
{
    const bool hasField = FDataLink && FDataLink->HasField();
    if (hasField) {
        const Qt::Alignment alignment = FDataLink->FieldAlignment() & Qt::AlignHorizontal_Mask;
        if (alignment != FAlignment) {
            setText(QString());
            SetTextAlignment(alignment);
        }
        // The mask stays while a field is bound, also for an empty date.
        setInputMask(EditMask());
        const QDate date = FDataLink->FieldDate();
        setText(date.isValid() ? FormatDateValue(DayNumber(date), FCentury) : QString());
    } else {
        setInputMask(QString());
        setText(QString());
        if (FAlignment != Qt::AlignLeft)
            SetTextAlignment(Qt::AlignLeft);
    }
    // The button works only for a bound field.
    SetEnabledBtn(hasField);
    if (hasFocus() && !(FDataLink && FDataLink->Editing()))
        selectAll();
    update();
}

void TEvDBDateEdit::FieldEditingChanged()
{
    setReadOnly(!(FDataLink && FDataLink->Editing() && FDataLink->CanModify()));
}

bool TEvDBDateEdit::WriteFieldValue()
{
    const QString s = NormalizeDateText(text(), FOverCentury);
    if (IsEmptyDate(s)) {
        FDataLink->SetFieldText(QString());
    } else if (IsValidDateText(s) || FAssumeDefault) {
        FDataLink->SetFieldText(CompleteDateText(s, true));
    } else {
        DoDateError();
        return false;
    }
    return true;
}

void TEvDBDateEdit::SetFocusedState(bool value)
{
    if (value == FFocused)
        return;
    FFocused = value;
    if (FAlignment != Qt::AlignLeft && inputMask().isEmpty())
        update();
    FDataLink ? FDataLink->Reset() : FieldDataChanged();
}

void TEvDBDateEdit::Change()
{
    if (FDataLink)
        FDataLink->Modified();
    emit changed();
}

void TEvDBDateEdit::focusInEvent(QFocusEvent* event)
{
    if (m_inside) {
        TEvCustomDateEdit::focusInEvent(event);
        return;
    }
    SetFocusedState(true);
    TEvCustomDateEdit::focusInEvent(event);
    selectAll();
    m_inside = true;
    update();
}

void TEvDBDateEdit::focusOutEvent(QFocusEvent* event)
{
    if (IsWindowFocusReason(event->reason())) {
        TEvCustomDateEdit::focusOutEvent(event);
        return;
    }
    const QString s = NormalizeDateText(text(), FOverCentury);
    const bool validOrEmpty = IsEmptyDate(s) || IsValidDateText(s);
    if (!validOrEmpty && !FAssumeDefault) {
        DoDateError();
        return;
    }
    if (!IsEmptyDate(s)) {
        const QString completed = CompleteDateText(s, FCentury);
        if (completed != text())
            setText(completed);
    }
    try {
        if (FDataLink && !FDataLink->UpdateRecord())
            return;
    } catch (const std::exception& e) {
        // The field refused the date: the user stays in the edit to correct it.
        selectAll();
        setFocus(Qt::OtherFocusReason);
        DialogSeam::Message m;
        m.caption = QStringLiteral("Erro");
        m.text = QString::fromUtf8(e.what());
        m.icon = DialogSeam::Critical;
        DialogSeam::current().message(m);
        return;
    }
    SetFocusedState(false);
    m_inside = false;
    TEvCustomDateEdit::focusOutEvent(event);
    emit exited();
}

bool TEvDBDateEdit::ChangesText(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Cut))
        return true;
    const QString t = event->text();
    if (t.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QChar c = t.at(0);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == DateSeparator() || c == QLatin1Char('.');
}

void TEvDBDateEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore();
        return;
    case Qt::Key_Escape:
        // Brings the field's value back, and the window still gets the key (its cancel button).
        if (FDataLink)
            FDataLink->Reset();
        selectAll();
        event->ignore();
        return;
    default:
        break;
    }
    if (ChangesText(event) && FDataLink)
        FDataLink->Edit();
    if (HandleDateKey(event))
        return;
    TEvCustomDateEdit::keyPressEvent(event);
}
