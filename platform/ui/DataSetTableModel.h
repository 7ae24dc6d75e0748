#pragma once

#include "platform/ClientDataSet.h"

#include <QAbstractTableModel>
#include <QVector>

class QItemSelectionModel;

// A read-only grid over a client dataset: one column per field, one row per visible record, in the
// dataset's order and filter. The model keeps a copy of the shown texts, rebuilt whenever the
// dataset's rows change, so painting never moves the dataset's cursor; following the grid's current
// row moves it (follow()).
class DataSetTableModel : public QAbstractTableModel, private ClientDataSet::Listener
{
    Q_OBJECT
public:
    explicit DataSetTableModel(ClientDataSet& dataSet, QObject* parent = nullptr);
    ~DataSetTableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Moves the dataset's cursor with the current row of `selection`.
    void follow(QItemSelectionModel* selection);
    void reload();

private:
    void dataSetChanged(const DataField* field) override;
    void dataSetDestroyed() override;

    ClientDataSet* m_dataSet;
    QStringList m_headers;
    QVector<QStringList> m_rows;
    QVector<bool> m_numeric;
    bool m_following = false;
};
