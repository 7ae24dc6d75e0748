/*
 * Keeps a date edit and one dataset field in step through a FieldDataLink. Going to the screen,
 * the link's dataChanged runs FieldDataChanged, which sets mask and text. Going back, a
 * text-changing key or a picked day first asks the link for edit mode, which lifts read-only
 * through FieldEditingChanged; WriteFieldValue later puts the text into the field. FFocused
 * decides who paints the text, while m_inside tells a real entry or exit from a mere window
 * switch.
 */
#include "controls/ui/EDBDate.h"

#include "controls/DateEditRules.h"
#include "controls/FieldDataLink.h"
#include "controls/ui/EvBtnDateEdit.h"
#include "controls/ui/FrmDateEdCal.h"
#include "platform/ClientDataSet.h"
#include "platform/DialogSeam.h"

#include <QKeyEvent>

using namespace DateEditRules;

TEvDBDateEdit::TEvDBDateEdit(QWidget* parent)
    : TEvCustomDateEdit(parent, new TEvBtnDBDateEdit), FDataLink(new FieldDataLink(this))
{
    // Writable only while the dataset edits.
    setReadOnly(true);
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
    connect(FDataLink, &FieldDataLink::dataChanged, this, [this] { FieldDataChanged(); });
    connect(FDataLink, &FieldDataLink::editingChanged, this, [this] { FieldEditingChanged(); });
    FDataLink->SetUpdateDataHandler([this] { return WriteFieldValue(); });
    // No signal has come yet, so this call sets up the unbound state: no mask, no text and a
    // disabled button.
    FieldDataChanged();
}

TEvDBDateEdit::~TEvDBDateEdit()
{
    // The link goes first, so that the dataset never reaches a half-destroyed edit.
    FDataLink->SetUpdateDataHandler(nullptr);
    FDataLink->disconnect(this);
    delete FDataLink;
}

ClientDataSet* TEvDBDateEdit::DataSet() const
{
    return FDataLink->DataSet();
}

void TEvDBDateEdit::SetDataSet(ClientDataSet* dataSet)
{
    FDataLink->SetDataSet(dataSet);
}

QString TEvDBDateEdit::DataField() const
{
    return FDataLink->FieldName();
}

void TEvDBDateEdit::SetDataField(const QString& fieldName)
{
    FDataLink->SetFieldName(fieldName);
}

DataField* TEvDBDateEdit::Field() const
{
    return FDataLink->Field();
}

bool TEvDBDateEdit::AutoEdit() const
{
    return FDataLink->AutoEdit();
}

void TEvDBDateEdit::SetAutoEdit(bool value)
{
    FDataLink->SetAutoEdit(value);
}

bool TEvDBDateEdit::ReadOnly() const
{
    return FDataLink->ReadOnly();
}

void TEvDBDateEdit::SetReadOnly(bool value)
{
    FDataLink->SetReadOnly(value);
}

void TEvDBDateEdit::SetBaseChar(QChar value)
{
    if (value.isNull())
        return;
    FBaseChar = value;
    // The reset makes FieldDataChanged build the mask again with the new character. As with
    // Escape, typed text not yet written gives way to the field's value.
    FDataLink->Reset();
}

void TEvDBDateEdit::SetCentury(bool value)
{
    FCentury = value;
    FDataLink->Reset();
}

double TEvDBDateEdit::DateValue() const
{
    // Reads the text on screen, not the field, so an entry not yet written already counts.
    const QString s = NormalizeDateText(text(), FOverCentury);
    if (IsEmptyDate(s) || !IsValidDateText(s))
        return EmptyDate;
    return TextToDate(s);
}

void TEvDBDateEdit::ShowCalendar()
{
    if (!FDataLink->DataSet() || !(FDataLink->AutoEdit() || FDataLink->Editing()))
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
    if (!FDataLink->edit())
        return;
    // The calendar had the activation: the edit's window takes it back with the focus.
    window()->activateWindow();
    setFocus(Qt::OtherFocusReason);
    // Raises textChanged when the text differs, so the link hears of the picked day through
    // Change, just as it does for typing.
    setText(FormatDateValue(DayNumber(date), FCentury));
    selectAll();
}

QString TEvDBDateEdit::UnfocusedText() const
{
    // With an empty date the mask would still leave its bare separators in text(); returning
    // nothing keeps them from being painted.
    return TextToDate(NormalizeDateText(text(), FOverCentury)) != EmptyDate ? text() : QString();
}

void TEvDBDateEdit::FieldDataChanged()
{
    // The word class is needed because the member function DataField hides the type of the same
    // name.
    const class DataField* field = FDataLink->Field();
    if (field) {
        // The mask stays while a field is bound, also for an empty date.
        setInputMask(EditMask());
        const QDate date = field->isNull() ? QDate() : field->asDate();
        setText(date.isValid() ? FormatDateValue(DayNumber(date), FCentury) : QString());
    } else {
        setInputMask(QString());
        setText(QString());
    }
    // The button works only for a bound field.
    SetEnabledBtn(field != nullptr);
    // While the dataset edits, the text is left unselected, so that the next key does not replace
    // the whole entry.
    if (hasFocus() && !FDataLink->Editing())
        selectAll();
    update();
}

void TEvDBDateEdit::FieldEditingChanged()
{
    setReadOnly(!FDataLink->Editing());
}

bool TEvDBDateEdit::WriteFieldValue()
{
    const QString s = NormalizeDateText(text(), FOverCentury);
    class DataField* field = FDataLink->Field();
    if (IsEmptyDate(s)) {
        field->clear();
    } else if (IsValidDateText(s) || FAssumeDefault) {
        // Day, month and four-digit year, which the field reads with its own conversion.
        field->setString(CompleteDateText(s, true));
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
    update();
    // Shows the field's value again, dropping whatever was typed. An exit must therefore write the
    // text before it calls this with false.
    FDataLink->Reset();
}

void TEvDBDateEdit::Change()
{
    FDataLink->modified();
    emit changed();
}

void TEvDBDateEdit::focusInEvent(QFocusEvent* event)
{
    // Coming back from another window, or from a refused exit, is not a new entry: resetting here
    // would throw away the text the user is still typing or correcting.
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
    // Reformatting counts as a change only where the user could have typed.
    if (!IsEmptyDate(s) && !isReadOnly()) {
        // With FCentury off this text has a two-digit year. WriteFieldValue reads it back through
        // NormalizeDateText with the same FOverCentury before it completes the year to four
        // digits.
        const QString completed = CompleteDateText(s, FCentury);
        if (completed != text())
            setText(completed);
    }
    try {
        // On false the exit stops here: m_inside stays set and exited is not emitted, so the user
        // still counts as being in the edit.
        if (!FDataLink->UpdateRecord())
            return;
    } catch (const DataSetError& e) {
        // The field refused the date: the user stays in the edit to correct it.
        selectAll();
        // The focus returns before the message opens. Since m_inside is still set, focusInEvent
        // takes its short path and the refused text stays for correction.
        setFocus(Qt::OtherFocusReason);
        DialogSeam::Message m;
        m.caption = QStringLiteral("Erro");
        m.text = e.text();
        m.icon = DialogSeam::Critical;
        DialogSeam::current().message(m);
        return;
    }
    // Only now, with the text written, may the reset inside this call reload the field.
    SetFocusedState(false);
    m_inside = false;
    TEvCustomDateEdit::focusOutEvent(event);
    emit exited();
}

bool TEvDBDateEdit::ChangesText(const QKeyEvent* event)
{
    // Tested before the modifiers, because Ctrl+V would otherwise be turned down below. The letter
    // c gives false, so opening the calendar by key does not by itself start an edit; a point
    // gives true because HandleDateKey turns it into the separator.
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
        FDataLink->Reset();
        selectAll();
        event->ignore();
        return;
    default:
        break;
    }
    // Must come before the key is handled: the edit is read-only until the dataset edits, and
    // QLineEdit would ignore the character. If edit mode is refused, the text simply stays
    // unchanged.
    if (ChangesText(event))
        FDataLink->edit();
    if (HandleDateKey(event))
        return;
    TEvCustomDateEdit::keyPressEvent(event);
}
