/*
 * Connects a control to a dataset field by listening to the dataset and passing its events on as
 * signals. Typing goes through edit() to enter edit mode and modified() to mark a pending value,
 * which updateField() has the control write. The field is looked up by name at each use, so
 * reopening the dataset leaves no old pointer here.
 */
#include "controls/FieldDataLink.h"

#include "platform/DialogSeam.h"

#include <QKeyEvent>

FieldDataLink::FieldDataLink(QObject* parent) : QObject(parent) {}

FieldDataLink::~FieldDataLink()
{
    if (m_dataSet)
        m_dataSet->removeListener(this);
}

void FieldDataLink::setDataSet(ClientDataSet* dataSet)
{
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->removeListener(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->addListener(this);
    // Sent after the switch, so that slots asking the link already see the new dataset.
    emit editingChanged();
    notifyDataChanged();
}

void FieldDataLink::setFieldName(const QString& name)
{
    if (name == m_fieldName)
        return;
    m_fieldName = name;
    emit editingChanged();
    notifyDataChanged();
}

DataField* FieldDataLink::field() const
{
    if (!m_dataSet || !m_dataSet->isActive() || m_fieldName.isEmpty())
        return nullptr;
    return m_dataSet->findField(m_fieldName);
}

void FieldDataLink::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    emit editingChanged();
}

bool FieldDataLink::canModify() const
{
    const DataField* f = field();
    return !m_readOnly && f && !f->isReadOnly();
}

bool FieldDataLink::editing() const
{
    if (!canModify())
        return false;
    const ClientDataSet::State s = m_dataSet->state();
    return s == ClientDataSet::State::Edit || s == ClientDataSet::State::Insert;
}

bool FieldDataLink::edit()
{
    // Only a browsing dataset is switched. One that is already editing or inserting gives true
    // even with automatic editing off.
    if (canModify() && m_autoEdit && m_dataSet->state() == ClientDataSet::State::Browse)
        m_dataSet->edit();
    return editing();
}

bool FieldDataLink::updateField()
{
    if (!m_modified)
        return true;
    if (m_updateData && field() && !m_updateData())
        return false;
    // Skipped when the handler refuses or throws, so the value is still pending at the next
    // attempt.
    m_modified = false;
    return true;
}

void FieldDataLink::notifyDataChanged()
{
    // The flag is cleared after the signal, which also undoes a modified() call made while the
    // control shows the field.
    emit dataChanged();
    // Showing the field is not a change by the user.
    m_modified = false;
}

void FieldDataLink::dataSetChanged(const DataField* changed)
{
    // A null argument stands for the whole record; changes to other fields must not wipe what the
    // user is typing here.
    if (!changed || changed == field())
        notifyDataChanged();
}

void FieldDataLink::stateChanged()
{
    emit editingChanged();
    // Opening, closing or cancelling changes what the control shows.
    if (!m_dataSet->isActive() || m_dataSet->state() == ClientDataSet::State::Browse)
        notifyDataChanged();
}

void FieldDataLink::updateRecord()
{
    // This callback has no result, so a refusal can stop the caller only as an exception.
    if (!updateField())
        throw FieldEntryRefused(m_fieldName);
}

void FieldDataLink::dataSetDestroyed()
{
    // Forgotten before the signals go out, so that slots calling field() get nullptr instead of
    // reaching into the dying dataset.
    m_dataSet = nullptr;
    emit editingChanged();
    notifyDataChanged();
}

FieldEntryRefused::FieldEntryRefused(const QString& fieldName)
    : DataSetError(QStringLiteral("Valor inválido no campo '%1'").arg(fieldName))
{
}

void showFieldError(const DataSetError& error)
{
    DialogSeam::Message m;
    m.caption = QStringLiteral("Erro");
    m.text = error.text();
    m.icon = DialogSeam::Critical;
    DialogSeam::current().message(m);
}

bool keyChangesText(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Cut))
        return true;
    // Enter, Tab and Escape carry control characters or no text, and shortcuts such as Ctrl+C
    // carry a modifier, so none of them starts editing.
    const QString t = event->text();
    return !t.isEmpty() && t.at(0).isPrint() &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}
