#pragma once

#include "platform/ClientDataSet.h"

#include <QDialog>

class DataSetTableModel;
class QLineEdit;
class QPushButton;
class QTableView;

// The generic code and description search over any table. The caller sets the public fields, shows
// the dialog modally and, on OK, reads the current row of m_cdsPesq by the aliases of m_exibirCampos.
class TelaPesquisa : public QDialog
{
    Q_OBJECT
public:
    explicit TelaPesquisa(QWidget* parent = nullptr);
    ~TelaPesquisa() override;

    QString m_exibirCampos; // the select list (columns and aliases)
    QString m_tabela;
    QString m_mascaraCodigo; // edit mask of the code field; blank = none
    QString m_campoCodigo;
    QString m_campoDescricao;
    QString m_orderBy; // blank = none

    ClientDataSet m_cdsPesq;
    QLineEdit* m_edCodigo = nullptr;
    QLineEdit* m_edDescricao = nullptr;
    QPushButton* m_btnPesquisa = nullptr;
    QTableView* m_gridPesquisa = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;

    void formShow();
    void btnPesquisaClick();
    // Whether the code field holds a typed code (not just the blanks and literals of its mask).
    bool codigoDigitado() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abre(const QString& condicao);

    DataSetTableModel* m_model = nullptr;
};
