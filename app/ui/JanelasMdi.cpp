#include "app/ui/JanelasMdi.h"

#include <QMdiArea>
#include <QMdiSubWindow>

JanelasMdi::JanelasMdi(QMdiArea* area, QObject* parent) : QObject(parent), m_area(area) {}

JanelasMdi::Fechamento JanelasMdi::fechaAtiva()
{
    // The current child counts as active even while the main window itself is not the active window.
    QMdiSubWindow* active = m_area->currentSubWindow();
    if (!active || !active->isVisible())
        return Fechamento::Nenhuma;
    active->setAttribute(Qt::WA_DeleteOnClose);
    // The sub-window asks its screen first; a screen that ignores the close keeps both.
    return active->close() ? Fechamento::Fechada : Fechamento::Recusada;
}

QMdiSubWindow* JanelasMdi::abre(QWidget* screen)
{
    if (fechaAtiva() == Fechamento::Recusada) {
        delete screen;
        return nullptr;
    }
    m_area->setUpdatesEnabled(false);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = m_area->addSubWindow(screen);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the screen itself (its close button) closes its frame too.
    connect(screen, &QObject::destroyed, sub, [sub] { sub->close(); });
    sub->showMaximized();
    m_area->setUpdatesEnabled(true);
    m_area->setActiveSubWindow(sub);
    return sub;
}

QWidget* JanelasMdi::ativa() const
{
    QMdiSubWindow* sub = m_area->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

int JanelasMdi::quantidade() const
{
    return m_area->subWindowList().size();
}
