#pragma once

#include <QDialog>
#include <exception>

#include "analytics/ui/TrackedForm.h"

// The application's exception handler: a window that is never shown and whose appException
// turns every exception that leaves an event handler into a Portuguese message box.
// One instance per process, owned by the application, created on the first instalaTratadorErros.
class TelaAppException : public TrackedForm
{
    Q_OBJECT
    Q_CLASSINFO("pageName", "TfrmAppException")

public:
    explicit TelaAppException(QWidget* parent = nullptr);

    // The application's exception event.
    void appException(QObject* sender, std::exception_ptr e);

    // The process's instance; null until the handler has been installed.
    static TelaAppException* instancia();
    // Creates the instance when there is none and makes it the application's handler.
    static void instala();
};
