#pragma once

#include <QObject>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Owns the export screens shown inside the main window. At most one is open: opening a screen closes
// and frees the active one first, and a screen that refuses to close (a generation run going on)
// is not replaced. Every child is deleted when it closes, and the manager only keeps guarded
// pointers, so closing, replacing and reopening never leaves a dangling window.
class JanelasMdi : public QObject
{
    Q_OBJECT
public:
    explicit JanelasMdi(QMdiArea* area, QObject* parent = nullptr);

    enum class Fechamento { Nenhuma, Fechada, Recusada };

    // Closes the active visible child (if any), then shows `screen` maximised as the new child. Takes
    // ownership of `screen`. Returns its sub-window; when the active child refuses to close, deletes
    // `screen` and returns nullptr.
    QMdiSubWindow* abre(QWidget* screen);
    // Closes and frees the active child when it is visible and lets itself be closed.
    Fechamento fechaAtiva();
    QWidget* ativa() const;
    int quantidade() const;

private:
    QMdiArea* m_area;
};
