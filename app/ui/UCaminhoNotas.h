#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Keeps the path of the text editor that the court-file generator starts for a double-clicked file:
// [PJUVYK] BLOCO_NOTAS of JUVYKPARAM.INI in the exercise's data folder.
class TfrmCaminhoNotas : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCaminhoNotas(QWidget* parent = nullptr);

    QLineEdit* edCaminho = nullptr;
    QPushButton* btnAbrir = nullptr;
    QPushButton* btnOK = nullptr;

    // The parameter file of the exercise (RetornaCaminho("D") + "JUVYKPARAM.INI").
    static QString ArquivoParametros();

    void FormShow();
    void btnAbrirClick();
    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;
};
