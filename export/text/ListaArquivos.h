#pragma once

#include <QAbstractTableModel>
#include <QVector>

// The generator screen's file list ("Arquivo Gerado", "Linhas", "Data", "Tamanho"): one row per
// court file of the run, with the state image that tells how the file ended. The data module fills
// it while it writes; the screen only shows it (the state is the index of its state image).
class ListaArquivos : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Estado { CriadoComErros = 0, GeradoComSucesso = 1, ProblemasAoRecuperar = 2, SendoPreenchido = 3 };
    enum { EstadoRole = Qt::UserRole + 1, CaminhoRole };

    struct Linha
    {
        QString arquivo;
        QString caminho;
        Estado estado = SendoPreenchido;
        QString linhas;
        QString data;
        QString tamanho;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void clear();
    // Adds a row in state SendoPreenchido and returns its number.
    int adiciona(const QString& arquivo, const QString& caminho);
    void completa(int row, const QString& linhas, const QString& data, const QString& tamanho, Estado estado);
    const Linha& linha(int row) const { return m_linhas.at(row); }

private:
    QVector<Linha> m_linhas;
};
