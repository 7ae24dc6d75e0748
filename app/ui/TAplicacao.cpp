/*
 * Routes exceptions that escape event handlers to the handler window, or to the free function
 * while no window exists.
 */
#include "app/ui/TAplicacao.h"

#include "app/uAppException.h"
#include "app/ui/TfrmAppException.h"

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv)
{
    // PastaINI installs the handler before the first connection opens.
    RegistraInstaladorTratador(&TfrmAppException::instala);
}

bool TAplicacao::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (TfrmAppException* handler = TfrmAppException::instancia())
            handler->AppException(receiver, std::current_exception());
        else
            ::AppException(std::current_exception());
        // Reports the event as not handled and lets the message loop go on.
        return false;
    }
}
