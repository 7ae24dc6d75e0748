#pragma once

#include <QDialog>
#include <exception>

#include "analytics/ui/TrackedForm.h"

// The application's exception handler: a window that is never shown and whose AppException
// turns every exception that leaves an event handler into a Portuguese message box.
// One instance per process, owned by the application, created on the first InstalaTratadorErros.
class TfrmAppException : public TrackedForm
{
    Q_OBJECT

public:
    explicit TfrmAppException(QWidget* parent = nullptr);

    // The application's exception event.
    void AppException(QObject* Sender, std::exception_ptr E);

    // The process's instance; null until the handler has been installed.
    static TfrmAppException* instancia();
    // Creates the instance when there is none and makes it the application's handler.
    static void instala();
};
