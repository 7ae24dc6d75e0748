/*
 * Keeps a masked date edit in step with one dataset field through a FieldDataLink. The link's
 * signals rewrite mask, text and read-only state from the field, and each text change is reported
 * back with modified(). The field is written by writeFieldValue(), which the link calls as its
 * update handler; leaving the edit asks for that write through updateField(). Keys, menu actions,
 * drops and picked days request edit mode before they touch the text. Two flags follow the user:
 * m_focused decides who paints the text, and m_inside separates a real entry from a mere return of
 * window activation.
 */
#include "controls/ui/DBDateEdit.h"

#include "controls/DateEditRules.h"
#include "controls/FieldDataLink.h"
#include "controls/ui/BtnDateEdit.h"
#include "controls/ui/DateEditCalendar.h"
#include "platform/ClientDataSet.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <functional>
#include <memory>

using namespace DateEditRules;

DBDateEdit::DBDateEdit(QWidget* parent) : CustomDateEdit(parent, new BtnDBDateEdit), m_dataLink(new FieldDataLink(this))
{
    // Writable only while the dataset edits.
    setReadOnly(true);
    // textChanged also fires for setText(), so a reload from the field passes through change() and
    // emits changed() just as typing does.
    connect(this, &QLineEdit::textChanged, this, [this] { change(); });
    connect(m_dataLink, &FieldDataLink::dataChanged, this, [this] { fieldDataChanged(); });
    connect(m_dataLink, &FieldDataLink::editingChanged, this, [this] { fieldEditingChanged(); });
    m_dataLink->setUpdateDataHandler([this] { return writeFieldValue(); });
    // No field is bound yet, so this sets the unbound state: no mask, no text, button disabled.
    fieldDataChanged();
}

DBDateEdit::~DBDateEdit()
{
    // The link goes first, so that the dataset never reaches a half-destroyed edit.
    m_dataLink->setUpdateDataHandler(nullptr);
    m_dataLink->disconnect(this);
    delete m_dataLink;
}

ClientDataSet* DBDateEdit::dataSet() const
{
    return m_dataLink->dataSet();
}

void DBDateEdit::setDataSet(ClientDataSet* dataSet)
{
    m_dataLink->setDataSet(dataSet);
}

QString DBDateEdit::dataField() const
{
    return m_dataLink->fieldName();
}

void DBDateEdit::setDataField(const QString& fieldName)
{
    m_dataLink->setFieldName(fieldName);
}

DataField* DBDateEdit::field() const
{
    return m_dataLink->field();
}

bool DBDateEdit::autoEdit() const
{
    return m_dataLink->autoEdit();
}

void DBDateEdit::setAutoEdit(bool value)
{
    m_dataLink->setAutoEdit(value);
}

bool DBDateEdit::isFieldReadOnly() const
{
    return m_dataLink->readOnly();
}

void DBDateEdit::setFieldReadOnly(bool value)
{
    m_dataLink->setReadOnly(value);
}

void DBDateEdit::setBaseChar(QChar value)
{
    if (value.isNull())
        return;
    m_baseChar = value;
    // The mask is built in fieldDataChanged(), so the new character shows once the link reloads.
    // Text typed but not yet written gives way to the field's value.
    m_dataLink->reset();
}

void DBDateEdit::setCentury(bool value)
{
    m_century = value;
    m_dataLink->reset();
}

double DBDateEdit::dateValue() const
{
    // Read from the text and not from the field, so a date that is typed but not yet written
    // already counts.
    const QString s = normalizeDateText(text(), m_overCentury);
    if (isEmptyDate(s) || !isValidDateText(s))
        return kEmptyDate;
    return textToDate(s);
}

void DBDateEdit::showCalendar()
{
    // A picked day needs edit mode; where the dataset is not editing and may not start by itself,
    // the calendar does not open at all.
    if (!m_dataLink->dataSet() || !(m_dataLink->autoEdit() || m_dataLink->editing()))
        return;
    DBDateEditCalendar* calendar = DBDateEditCalendar::instance();
    prepareCalendar(calendar);
    calendar->show();
    calendar->raise();
    calendar->activateWindow();
}

void DBDateEdit::calendarDatePicked(const QDate& date)
{
    // The field itself is written when the record is posted or the edit is left.
    if (!m_dataLink->edit())
        return;
    // The calendar had the activation: the edit's window takes it back with the focus.
    window()->activateWindow();
    setFocus(Qt::OtherFocusReason);
    // Setting the text runs change(), which marks the link as modified; the field keeps its old
    // value until the link asks for the write.
    setText(formatDateValue(dayNumber(date), m_century));
    selectAll();
}

QString DBDateEdit::unfocusedText() const
{
    // An entry that gives no date paints nothing, which hides the mask's blanks and separators. A
    // real date is painted exactly as it stands in the edit.
    return textToDate(normalizeDateText(text(), m_overCentury)) != kEmptyDate ? text() : QString();
}

void DBDateEdit::fieldDataChanged()
{
    const class DataField* field = m_dataLink->field();
    setTextAlignment(field ? field->alignment() : Qt::AlignLeft);
    if (field) {
        // The mask stays while a field is bound, also for an empty date.
        setInputMask(editMask());
        // A null field and an invalid date both become an empty text, which leaves the bare mask.
        const QDate date = field->isNull() ? QDate() : field->asDate();
        setText(date.isValid() ? formatDateValue(dayNumber(date), m_century) : QString());
    } else {
        // The mask has to go as well: with a mask in place, text() would still return its
        // separators.
        setInputMask(QString());
        setText(QString());
    }
    // The button works only for a bound field.
    setEnabledBtn(field != nullptr);
    // With everything selected the next key replaces the old date. During editing the selection is
    // left alone, so a reload does not select what the user is working on.
    if (hasFocus() && !m_dataLink->editing())
        selectAll();
    update();
}

void DBDateEdit::fieldEditingChanged()
{
    setReadOnly(!m_dataLink->editing());
}

bool DBDateEdit::writeFieldValue()
{
    // An empty entry clears the field, and a valid one is stored. An impossible one is completed
    // when assumeDefault is on, so 31/02/2023 is stored as 28/02/2023; otherwise it is refused
    // with false and the field keeps its value. Expects a bound field.
    const QString s = normalizeDateText(text(), m_overCentury);
    class DataField* field = m_dataLink->field();
    if (isEmptyDate(s)) {
        field->clear();
    } else if (isValidDateText(s) || m_assumeDefault) {
        // Day, month and four-digit year, which the field reads with its own conversion.
        field->setString(completeDateText(s, true));
    } else {
        doDateError();
        return false;
    }
    return true;
}

void DBDateEdit::setFocusedState(bool value)
{
    if (value == m_focused)
        return;
    m_focused = value;
    update();
    // Reloads the text from the field, so an exit must write the field before it calls this, or
    // the typed date would be lost.
    m_dataLink->reset();
}

void DBDateEdit::change()
{
    m_dataLink->modified();
    emit changed();
}

void DBDateEdit::focusInEvent(QFocusEvent* event)
{
    // The focus came back without a real exit, after a window change or a refused date. Skipping
    // setFocusedState() avoids its reset, so the unfinished text survives.
    if (m_inside) {
        CustomDateEdit::focusInEvent(event);
        return;
    }
    setFocusedState(true);
    CustomDateEdit::focusInEvent(event);
    selectAll();
    m_inside = true;
    update();
}

void DBDateEdit::focusOutEvent(QFocusEvent* event)
{
    // Another window took the activation, for example the calendar. Nothing is checked or written,
    // and both flags stay set.
    if (isWindowFocusReason(event->reason())) {
        CustomDateEdit::focusOutEvent(event);
        return;
    }
    const QString s = normalizeDateText(text(), m_overCentury);
    const bool validOrEmpty = isEmptyDate(s) || isValidDateText(s);
    // Returning here leaves m_inside set and emits no exited(), so the user still counts as being
    // in the edit.
    if (!validOrEmpty && !m_assumeDefault) {
        doDateError();
        return;
    }
    // Reformatting counts as a change only where the user could have typed.
    if (!isEmptyDate(s) && !isReadOnly()) {
        // Uses the display format, which may have two-digit years; writeFieldValue() later reads
        // this text through the same overCentury pivot and stores four digits.
        const QString completed = completeDateText(s, m_century);
        if (completed != text())
            setText(completed);
    }
    try {
        // When the update reports failure, the exit stops with both flags still set and the typed
        // text kept.
        if (!m_dataLink->updateField())
            return;
    } catch (const DataSetError& e) {
        // The field refused the date: the user stays in the edit to correct it.
        selectAll();
        // The focus is put back before the error is shown, so a message window takes activation
        // from a window whose focus is already on this edit.
        setFocus(Qt::OtherFocusReason);
        showFieldError(e);
        return;
    }
    // Runs after the write, so the reload inside shows the stored date. exited() comes last, when
    // its receivers can already read the new field value.
    setFocusedState(false);
    m_inside = false;
    CustomDateEdit::focusOutEvent(event);
    emit exited();
}

bool DBDateEdit::changesText(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Cut))
        return true;
    const QString t = event->text();
    // Ctrl+5 is a shortcut and not a digit. Letters fall through to false below, so C can open the
    // calendar without starting an edit.
    if (t.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QChar c = t.at(0);
    // The full stop counts because handleDateKey() turns it into the separator.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == dateSeparator() || c == QLatin1Char('.');
}

void DBDateEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore();
        return;
    case Qt::Key_Escape:
        // Brings the field's value back, and the window still gets the key (its cancel button).
        m_dataLink->reset();
        selectAll();
        event->ignore();
        return;
    default:
        break;
    }
    // Must precede the key's handling: entering edit mode lifts read-only through
    // fieldEditingChanged(), so this same key already lands in the text. If the dataset refuses,
    // the edit stays read-only.
    if (changesText(event))
        m_dataLink->edit();
    if (handleDateKey(event))
        return;
    CustomDateEdit::keyPressEvent(event);
}

bool DBDateEdit::mayEdit() const
{
    return m_dataLink->field() && m_dataLink->canModify() && (m_dataLink->autoEdit() || m_dataLink->editing());
}

QMenu* DBDateEdit::createContextMenu()
{
    // Qt's menu of a read-only line edit leaves Cut, Paste and Delete out. While the dataset may
    // edit by itself the edit offers them with Qt's own texts, and they ask it to edit first.
    if (!isReadOnly() || !mayEdit())
        return createStandardContextMenu();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const auto add = [&](const char* name, const char* text, QKeySequence::StandardKey key, bool enabled,
                         std::function<void()> run, bool changes) {
        QString caption = QCoreApplication::translate("QLineEdit", text);
        // The shortcut is only caption text after the tab. The keys themselves arrive in
        // keyPressEvent().
        if (key != QKeySequence::UnknownKey)
            caption += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setEnabled(enabled);
        // Edit mode is requested when the action is chosen, not when the menu opens; a refusal
        // leaves the text as it was.
        connect(action, &QAction::triggered, this, [this, run = std::move(run), changes] {
            if (!changes || m_dataLink->edit())
                run();
        });
    };
    const bool selected = hasSelectedText();
    add(
        "edit-cut", "Cu&t", QKeySequence::Cut, selected, [this] { cut(); }, true);
    add(
        "edit-copy", "&Copy", QKeySequence::Copy, selected, [this] { copy(); }, false);
    add(
        "edit-paste", "&Paste", QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(),
        [this] { paste(); }, true);
    add(
        "edit-delete", "Delete", QKeySequence::UnknownKey, selected, [this] { del(); }, true);
    menu->addSeparator();
    add(
        "select-all", "Select All", QKeySequence::SelectAll, !text().isEmpty(), [this] { selectAll(); }, false);
    return menu;
}

void DBDateEdit::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(createContextMenu());
    menu->exec(event->globalPos());
}

void DBDateEdit::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends no moves or drop to a widget that refused the enter, so entering has to follow the
    // same rule as moving.
    dragMoveEvent(event);
}

void DBDateEdit::dragMoveEvent(QDragMoveEvent* event)
{
    // A read-only line edit refuses text dragged over it; one whose dataset may edit by itself takes it.
    if (isReadOnly() && mayEdit() && event->mimeData()->hasText()) {
        // Read-only is lifted just for this call, so that the base class accepts the drag.
        // Hovering does not start an edit; the drop does.
        setReadOnly(false);
        CustomDateEdit::dragMoveEvent(event);
        setReadOnly(true);
        return;
    }
    CustomDateEdit::dragMoveEvent(event);
}

void DBDateEdit::dropEvent(QDropEvent* event)
{
    // The order of the tests matters: edit() comes last, so the dataset enters edit mode just for
    // a text drop on a read-only edit that may be changed.
    if (event->mimeData()->hasText() && isReadOnly() && (!mayEdit() || !m_dataLink->edit())) {
        event->ignore();
        return;
    }
    CustomDateEdit::dropEvent(event);
}
