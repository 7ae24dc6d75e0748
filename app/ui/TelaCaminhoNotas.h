#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Keeps the path of the text editor that the court-file generator starts for a double-clicked file:
// [PJUVYK] BLOCO_NOTAS of JUVYKPARAM.INI in the exercise's data folder.
class TelaCaminhoNotas : public QDialog
{
    Q_OBJECT
public:
    explicit TelaCaminhoNotas(QWidget* parent = nullptr);

    QLineEdit* m_edCaminho = nullptr;
    QPushButton* m_btnAbrir = nullptr;
    QPushButton* m_btnOK = nullptr;

    // The parameter file of the exercise (retornaCaminho("D") + "JUVYKPARAM.INI").
    static QString arquivoParametros();

    void formShow();
    void btnAbrirClick();
    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;
};
