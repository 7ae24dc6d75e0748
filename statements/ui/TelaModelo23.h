#pragma once

#include <QDialog>

class DateEdit;
class QCheckBox;
class QComboBox;
class QPushButton;
class SqlConnection;

// The dialog of Modelo 23: the cut-off date ("Situação até", 31 December of the exercise at first),
// the entity (all, "0000 - CONSOLIDADO", or one; the CADCLI entity chosen at first) and whether
// only commitments with amounts are listed (ticked at first). Confirming prints M23::instancia()
// with its justification lines.
class TelaModelo23 : public QDialog
{
    Q_OBJECT

public:
    // The connection is not owned and must outlive the dialog.
    explicit TelaModelo23(SqlConnection& conexao, QWidget* parent = nullptr);
    ~TelaModelo23() override;

    QString m_empresa;   // the chosen entity's code, four digits
    QString m_exercicio; // CADCLI.MEXER

    DateEdit* m_dataE2;
    QComboBox* m_cbent;
    QCheckBox* m_ckValor;
    QPushButton* m_btnok;
    QPushButton* m_btncancel;

    // Reads CADCLI and the entities into the controls.
    void formShow();
    void cbentChange(int indice);
    // Refuses an empty or impossible date with "Informe a Data!"; otherwise prints with the
    // please-wait form up (gone however the print ends). Errors reach the caller.
    void btnokClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    SqlConnection& m_conexao;
    bool m_lido = false;
};
