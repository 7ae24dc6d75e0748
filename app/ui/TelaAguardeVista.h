#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The please-wait window that long tasks show while they work. Its user creates it, shows it (not
// modally), sets m_lblCaption, lets pending messages run between the steps of its task and frees it.
class TelaAguardeVista : public QDialog
{
    Q_OBJECT
public:
    explicit TelaAguardeVista(QWidget* parent = nullptr);

    QLabel* m_imagemFundo = nullptr;
    QLabel* m_lblCaption = nullptr;
    QLabel* m_lblMensagem = nullptr;
    QLabel* m_ampulheta = nullptr;
    QProgressBar* m_progresso = nullptr;

    // Sets the caption text; a lone CR is a line break, as in every message of the program.
    void setCaptionText(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
};

// The form while it is up (created through the application by its user), else nullptr.
extern TelaAguardeVista* telaAguardeVista;
