#pragma once

#include <QObject>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Owns the export screens shown inside the main window. At most one is open: opening a screen closes
// and frees the active one first. Every child is deleted when it closes, and the manager only keeps
// guarded pointers, so closing, replacing and reopening never leaves a dangling window.
class JanelasMdi : public QObject
{
    Q_OBJECT
public:
    explicit JanelasMdi(QMdiArea* area, QObject* parent = nullptr);

    // Closes the active visible child (if any), then shows `screen` maximised as the new child. Takes
    // ownership of `screen`. Returns its sub-window.
    QMdiSubWindow* abre(QWidget* screen);
    // Closes and frees the active child when it is visible; false when there was none.
    bool fechaAtiva();
    QWidget* ativa() const;
    int quantidade() const;

private:
    QMdiArea* m_area;
};
