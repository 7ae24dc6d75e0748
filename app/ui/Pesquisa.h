#pragma once

#include "platform/ClientDataSet.h"

#include <QDialog>

class DataSetTableModel;
class QLineEdit;
class QPushButton;
class QTableView;

// The generic code and description search over any table. The caller sets the public fields, shows
// the dialog modally and, on OK, reads the current row of cdsPesq by the aliases of _ExibirCampos.
class TFrmPesquisa : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmPesquisa(QWidget* parent = nullptr);
    ~TFrmPesquisa() override;

    QString _ExibirCampos;   // the select list (columns and aliases)
    QString _Tabela;
    QString _MascaraCodigo;  // edit mask of the code field; blank = none
    QString _CampoCodigo;
    QString _CampoDescricao;
    QString _OrderBy;        // blank = none

    ClientDataSet cdsPesq;
    QLineEdit* edCodigo = nullptr;
    QLineEdit* edDescricao = nullptr;
    QPushButton* btnPesquisa = nullptr;
    QTableView* gridPesquisa = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    void FormShow();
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
