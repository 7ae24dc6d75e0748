#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The please-wait window that long tasks show while they work. Its user creates it, shows it (not
// modally), sets lblCaption, lets pending messages run between the steps of its task and frees it.
class TfrmAguardeVista : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAguardeVista(QWidget* parent = nullptr);

    QLabel* Img = nullptr;
    QLabel* lblCaption = nullptr;
    QLabel* Lmens1 = nullptr;
    QLabel* Image1 = nullptr;
    QProgressBar* PROGRESS = nullptr;

    // Sets the caption text; a lone CR is a line break, as in every message of the program.
    void setCaptionText(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
};

// The form while it is up (created through the application by its user), else nullptr.
extern TfrmAguardeVista* frmAguardeVista;
