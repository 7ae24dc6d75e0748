/*
 * Shows a field's text in a plain text editor and writes it back through the data link. Field
 * changes arrive by dataChanged and replace the text. Typing passes through textChanged, which
 * enforces the length limit before marking the link modified. The editor holds lines joined by LF
 * while lengths are measured on the CR LF form, so both directions convert.
 */
#include "controls/ui/DbMemo.h"

#include "controls/FieldDataLink.h"
#include "platform/ClientDataSet.h"

#include <QKeyEvent>
#include <QTextBlock>

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent), m_dataLink(new FieldDataLink(this))
{
    // Writable only while the dataset edits.
    setReadOnly(true);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Text set by fieldDataChanged is not typing, so it is neither cut nor marked as modified.
        if (m_showing)
            return;
        cutToLimit();
        m_dataLink->modified();
    });
    connect(m_dataLink, &FieldDataLink::dataChanged, this, [this] { fieldDataChanged(); });
    connect(m_dataLink, &FieldDataLink::editingChanged, this, [this] { setReadOnly(!m_dataLink->editing()); });
    m_dataLink->setUpdateDataHandler([this] { return writeFieldValue(); });
}

DbMemo::~DbMemo()
{
    // The link goes first, so that the dataset never reaches a half-destroyed memo.
    m_dataLink->setUpdateDataHandler(nullptr);
    m_dataLink->disconnect(this);
    delete m_dataLink;
}

ClientDataSet* DbMemo::dataSet() const
{
    return m_dataLink->dataSet();
}

void DbMemo::setDataSet(ClientDataSet* dataSet)
{
    m_dataLink->setDataSet(dataSet);
}

QString DbMemo::dataField() const
{
    return m_dataLink->fieldName();
}

void DbMemo::setDataField(const QString& fieldName)
{
    m_dataLink->setFieldName(fieldName);
}

DataField* DbMemo::field() const
{
    return m_dataLink->field();
}

void DbMemo::setMaxLength(int maxLength)
{
    m_maxLength = qMax(0, maxLength);
}

QString DbMemo::fieldText() const
{
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

// The smaller of two positive limits wins: size 100 with a maximum of 40 gives 40. If one is 0 the
// other applies, and blob fields count as size 0.
int DbMemo::limit() const
{
    const DataField* f = m_dataLink->field();
    const int size = f && DataField::isTextType(f->dataType()) && !DataField::isBlobType(f->dataType()) ? f->size() : 0;
    if (size > 0 && m_maxLength > 0)
        return qMin(size, m_maxLength);
    return qMax(size, m_maxLength);
}

void DbMemo::cutToLimit()
{
    const int max = limit();
    if (max <= 0)
        return;
    QString stored = fieldText();
    if (stored.size() <= max)
        return;
    // Cut where the stored text reaches the limit, never inside a CR LF.
    stored.truncate(max);
    // With a limit of 5, "abcd" CR LF "ef" is truncated to "abcd" CR; dropping the CR leaves
    // "abcd".
    if (stored.endsWith(QLatin1Char('\r')))
        stored.chop(1);
    stored.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The old cursor position may lie beyond the shortened text, so it is clamped.
    const int position = qMin(textCursor().position(), int(stored.size()));
    // Blocked so that setPlainText does not re-enter the textChanged handler.
    const QSignalBlocker blocker(this);
    setPlainText(stored);
    QTextCursor cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
}

void DbMemo::fieldDataChanged()
{
    const DataField* f = m_dataLink->field();
    QString text = f ? f->asString() : QString();
    // Pairs go first; otherwise the lone CR pass would turn each CR LF into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_showing = true;
    setPlainText(text);
    m_showing = false;
}

bool DbMemo::writeFieldValue()
{
    m_dataLink->field()->setString(fieldText());
    return true;
}

void DbMemo::focusOutEvent(QFocusEvent* event)
{
    // Another window taking the activation (a message box) is no exit.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        try {
            m_dataLink->updateField();
        } catch (const DataSetError& e) {
            showFieldError(e);
        }
    }
    QPlainTextEdit::focusOutEvent(event);
}

void DbMemo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Brings the field's value back, and the window still gets the key (its cancel button).
        m_dataLink->reset();
        event->ignore();
        return;
    }
    // Edit mode is requested before the base class sees the key, because a read-only memo would
    // ignore it.
    if (keyChangesText(event) || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        m_dataLink->edit();
    QPlainTextEdit::keyPressEvent(event);
}
