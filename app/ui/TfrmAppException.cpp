#include "app/ui/TfrmAppException.h"

#include "app/uAppException.h"

#include <QApplication>
#include <QPointer>

namespace {
QPointer<TfrmAppException> g_frmAppException;
}

TfrmAppException::TfrmAppException(QWidget* parent) : TrackedForm(parent)
{
    setObjectName(QStringLiteral("frmAppException"));
    setWindowTitle(QStringLiteral("frmAppException"));
}

void TfrmAppException::AppException(QObject* Sender, std::exception_ptr E)
{
    Q_UNUSED(Sender);
    ::AppException(E);
}

TfrmAppException* TfrmAppException::instancia()
{
    return g_frmAppException;
}

void TfrmAppException::instala()
{
    if (g_frmAppException)
        return;
    g_frmAppException = new TfrmAppException;
    // Owned by the application: freed when the application object goes.
    if (QCoreApplication::instance())
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, g_frmAppException.data(),
                         &QObject::deleteLater);
}
