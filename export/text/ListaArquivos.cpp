/*
 * Serves m_linhas to Qt views as a flat table, with state and path behind custom roles. adiciona
 * appends a row and returns its number, which completa later takes to fill in the rest; clear
 * makes earlier numbers invalid.
 */
#include "export/text/ListaArquivos.h"

int ListaArquivos::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_linhas.size();
}

int ListaArquivos::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant ListaArquivos::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_linhas.size())
        return {};
    const Linha& l = m_linhas.at(index.row());
    // Both custom roles answer alike for every column of the row.
    if (role == EstadoRole)
        return int(l.estado);
    if (role == CaminhoRole)
        return l.caminho;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return l.arquivo;
    case 1:
        return l.linhas;
    case 2:
        return l.data;
    case 3:
        return l.tamanho;
    }
    return {};
}

QVariant ListaArquivos::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const titles[] = {"Arquivo Gerado", "Linhas", "Data", "Tamanho"};
    return section >= 0 && section < 4 ? QString::fromUtf8(titles[section]) : QVariant();
}

void ListaArquivos::clear()
{
    beginResetModel();
    m_linhas.clear();
    endResetModel();
}

int ListaArquivos::adiciona(const QString& arquivo, const QString& caminho)
{
    // The old size is the new row's number: with 3 rows present, row 3 is announced before it is
    // appended, as Qt requires.
    const int row = m_linhas.size();
    beginInsertRows({}, row, row);
    m_linhas.append({arquivo, caminho, SendoPreenchido, {}, {}, {}});
    endInsertRows();
    return row;
}

void ListaArquivos::completa(int row, const QString& linhas, const QString& data, const QString& tamanho, Estado estado)
{
    // Precondition: row came from adiciona since the last clear.
    Linha& l = m_linhas[row];
    l.linhas = linhas;
    l.data = data;
    l.tamanho = tamanho;
    l.estado = estado;
    // Sent once all fields are set; naming no roles marks them all changed, EstadoRole included.
    emit dataChanged(index(row, 0), index(row, 3));
}
