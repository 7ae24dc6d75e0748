/*
 * Shows a dataset through a copy of its texts, taken by walking every visible record once.
 * reload() fills the headers, rows and numeric flags that the model's methods answer from, and the
 * dataset's change notices call it again. Both the walk and the grid's own row changes move the
 * dataset's cursor. m_following is set around those moves so that the notices they cause do not
 * start another reload.
 */
#include "platform/ui/DataSetTableModel.h"

#include "platform/DataField.h"

#include <QItemSelectionModel>

DataSetTableModel::DataSetTableModel(ClientDataSet& dataSet, QObject* parent)
    : QAbstractTableModel(parent), m_dataSet(&dataSet)
{
    // Listening starts before the first copy, so changes from here on are followed.
    m_dataSet->addListener(this);
    reload();
}

DataSetTableModel::~DataSetTableModel()
{
    // Null once the dataset was destroyed first; there is then nothing to leave.
    if (m_dataSet)
        m_dataSet->removeListener(this);
}

void DataSetTableModel::reload()
{
    beginResetModel();
    m_headers.clear();
    m_rows.clear();
    m_numeric.clear();
    if (m_dataSet && m_dataSet->isActive()) {
        const int fields = m_dataSet->fieldCount();
        for (int i = 0; i < fields; ++i) {
            const DataField& f = m_dataSet->fieldAt(i);
            m_headers << f.fieldName();
            const FieldType t = f.dataType();
            switch (t) {
            case FieldType::Int8:
            case FieldType::UInt8:
            case FieldType::Int16:
            case FieldType::UInt16:
            case FieldType::Int32:
            case FieldType::UInt32:
            case FieldType::Int64:
            case FieldType::AutoInc:
            case FieldType::Float:
            case FieldType::Currency:
            case FieldType::Bcd:
            case FieldType::FmtBcd:
                m_numeric << true;
                break;
            default:
                m_numeric << false;
            }
        }
        // The walk below moves the cursor, so the record number is kept and restored afterwards.
        const int current = m_dataSet->recNo();
        m_following = true;
        for (m_dataSet->first(); !m_dataSet->eof(); m_dataSet->next()) {
            QStringList row;
            row.reserve(fields);
            for (int i = 0; i < fields; ++i)
                row << m_dataSet->fieldAt(i).asString();
            m_rows << row;
        }
        // Record numbers count from 1; 0 or less means there was no record to return to.
        if (current > 0)
            m_dataSet->setRecNo(current);
        m_following = false;
    }
    endResetModel();
}

int DataSetTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int DataSetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_headers.size();
}

QVariant DataSetTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    // A column beyond the row's texts gives an empty string, as value() checks the range.
    if (role == Qt::DisplayRole)
        return m_rows.at(index.row()).value(index.column());
    if (role == Qt::TextAlignmentRole)
        return int((m_numeric.value(index.column()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_headers.value(section);
    return QVariant();
}

void DataSetTableModel::follow(QItemSelectionModel* selection)
{
    connect(selection, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!m_dataSet || !current.isValid() || m_following)
            return;
        // Without the flag the cursor's move would reload the model, and the reset would drop the
        // current row just chosen.
        m_following = true;
        // Row 0 is record 1.
        m_dataSet->setRecNo(current.row() + 1);
        m_following = false;
    });
}

void DataSetTableModel::dataSetChanged(const DataField* field)
{
    // Cursor moves made by the grid itself, or while the copy is being read, change nothing shown.
    Q_UNUSED(field)
    if (!m_following)
        reload();
}

void DataSetTableModel::dataSetDestroyed()
{
    // Cleared first, so the destructor does not call into a dataset that is gone.
    m_dataSet = nullptr;
    beginResetModel();
    m_rows.clear();
    m_headers.clear();
    endResetModel();
}
