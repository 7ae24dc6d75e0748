#pragma once

#include "platform/ui/DbGrid.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The frame the registrations share (the grid-edited entities and funds, and TelaFicha's record
// screens): a fixed dialog with the title panel `PnTitulo`, the panel `Panel1` holding `Alterar`,
// the grid `DBGrid1` and the panel `Panel2` holding the buttons the screen adds. Esc presses `Fechar`; showing the
// screen runs formShow and closing it by its window asks podeFecharJanela.
class TelaCadastro : public QDialog
{
    Q_OBJECT

public:
    // Black text on #D7E8E3 for an odd record and on `corJanela` for an even one; a selected or
    // focused cell on #FFCC66.
    static void pintaCelula(DbGrid::CellPaint& celula, const QColor& corJanela);

    // The frame's pieces, for the windows that lay out a frame of their own (the finders): the
    // title panel, a button panel, a button that Enter never presses, and a grid with the titles'
    // look.
    static QLabel* criaTitulo(const QString& titulo, QWidget* parent);
    static QFrame* criaPainelBotoes(const QString& nome, QWidget* parent);
    static QPushButton* criaBotao(const QString& nome, const QString& texto, QWidget* parent);
    static DbGrid* criaGrade(QWidget* parent);

protected:
    TelaCadastro(const QString& nome, const QString& titulo, const QSize& tamanho, QWidget* parent);

    // A button at the end of `Panel2`.
    QPushButton* adicionaBotao(const QString& nome, const QString& texto);

    virtual void formShow() = 0;
    virtual bool podeFecharJanela() = 0;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    QPushButton* m_alterar = nullptr;
    DbGrid* m_dbGrid1 = nullptr;
    QPushButton* m_fechar = nullptr; // the screen adds it, last

private:
    QWidget* m_panel2 = nullptr;
};
