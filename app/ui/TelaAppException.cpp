/*
 * Keeps the single handler window and passes exceptions on to the free appException function. The
 * instance exists only after instala has run.
 */
#include "app/ui/TelaAppException.h"

#include "app/TratadorExcecoes.h"

#include <QApplication>
#include <QPointer>

namespace {
// Becomes null by itself when the window is destroyed, so instancia never returns a dangling
// pointer.
QPointer<TelaAppException> g_frmAppException;
}

TelaAppException::TelaAppException(QWidget* parent) : TrackedForm(parent)
{
    setObjectName(QStringLiteral("frmAppException"));
    setWindowTitle(QStringLiteral("frmAppException"));
}

void TelaAppException::appException(QObject* sender, std::exception_ptr e)
{
    Q_UNUSED(sender);
    ::appException(e);
}

TelaAppException* TelaAppException::instancia()
{
    return g_frmAppException;
}

void TelaAppException::instala()
{
    // Repeated calls keep the existing window.
    if (g_frmAppException)
        return;
    g_frmAppException = new TelaAppException;
    // Owned by the application: freed when the application object goes.
    if (QCoreApplication::instance())
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, g_frmAppException.data(),
                         &QObject::deleteLater);
}
