#include "controls/FieldDataLink.h"

FieldDataLink::FieldDataLink(QObject* parent) : QObject(parent) {}

FieldDataLink::~FieldDataLink()
{
    if (m_dataSet)
        m_dataSet->removeListener(this);
}

void FieldDataLink::SetDataSet(ClientDataSet* dataSet)
{
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->removeListener(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->addListener(this);
    emit editingChanged();
    NotifyDataChanged();
}

void FieldDataLink::SetFieldName(const QString& name)
{
    if (name == m_fieldName)
        return;
    m_fieldName = name;
    emit editingChanged();
    NotifyDataChanged();
}

DataField* FieldDataLink::Field() const
{
    if (!m_dataSet || !m_dataSet->isActive() || m_fieldName.isEmpty())
        return nullptr;
    return m_dataSet->findField(m_fieldName);
}

void FieldDataLink::SetReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    emit editingChanged();
}

bool FieldDataLink::CanModify() const
{
    const DataField* f = Field();
    return !m_readOnly && f && !f->isReadOnly();
}

bool FieldDataLink::Editing() const
{
    if (!CanModify())
        return false;
    const ClientDataSet::State s = m_dataSet->state();
    return s == ClientDataSet::State::Edit || s == ClientDataSet::State::Insert;
}

bool FieldDataLink::edit()
{
    if (CanModify() && m_autoEdit && m_dataSet->state() == ClientDataSet::State::Browse)
        m_dataSet->edit();
    return Editing();
}

bool FieldDataLink::UpdateRecord()
{
    if (!m_modified)
        return true;
    if (m_updateData && Field() && !m_updateData())
        return false;
    m_modified = false;
    return true;
}

void FieldDataLink::NotifyDataChanged()
{
    emit dataChanged();
    // Showing the field is not a change by the user.
    m_modified = false;
}

void FieldDataLink::dataSetChanged(const DataField* field)
{
    if (!field || field == Field())
        NotifyDataChanged();
}

void FieldDataLink::stateChanged()
{
    emit editingChanged();
    // Opening, closing or cancelling changes what the control shows.
    if (!m_dataSet->isActive() || m_dataSet->state() == ClientDataSet::State::Browse)
        NotifyDataChanged();
}

void FieldDataLink::updateRecord()
{
    if (!UpdateRecord())
        throw FieldEntryRefused(m_fieldName);
}

void FieldDataLink::dataSetDestroyed()
{
    m_dataSet = nullptr;
    emit editingChanged();
    NotifyDataChanged();
}

FieldEntryRefused::FieldEntryRefused(const QString& fieldName)
    : DataSetError(QStringLiteral("Valor inválido no campo '%1'").arg(fieldName))
{
}
