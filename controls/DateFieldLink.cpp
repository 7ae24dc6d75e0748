/*
 * Decides when a date control may start editing and when its pending value is written to the
 * field.
 */
#include "controls/DateFieldLink.h"

DateFieldLink::DateFieldLink(QObject* parent) : QObject(parent) {}

void DateFieldLink::SetReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    NotifyEditingChanged();
}

bool DateFieldLink::Edit()
{
    if (!CanModify())
        return false;
    return Editing() || StartEdit();
}

bool DateFieldLink::UpdateRecord()
{
    if (!m_modified)
        return true;
    if (m_updateData && HasField() && !m_updateData())
        return false;
    // Reached only when the handler accepted or was not needed; after a refusal or an exception
    // the change stays pending.
    m_modified = false;
    return true;
}

void DateFieldLink::NotifyDataChanged()
{
    emit dataChanged();
    // Showing the field is not a change by the user.
    m_modified = false;
}

void DateFieldLink::NotifyEditingChanged()
{
    emit editingChanged();
}
