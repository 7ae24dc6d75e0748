#include "app/ui/Aplicacao.h"

#include "app/Caminhos.h"
#include "app/TratadorExcecoes.h"
#include "app/ui/TelaAppException.h"

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv)
{
    // pastaINI installs the handler before the first connection opens.
    registraInstaladorTratador(&TelaAppException::instala);
}

bool Aplicacao::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (TelaAppException* handler = TelaAppException::instancia())
            handler->appException(receiver, std::current_exception());
        else
            ::appException(std::current_exception());
        return false;
    }
}
