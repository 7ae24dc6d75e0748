#include "app/ui/Aplicacao.h"

#include "app/Caminhos.h"
#include "app/TratadorExcecoes.h"
#include "app/ui/TelaAppException.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv)
{
    // pastaINI installs the handler before the first connection opens.
    registraInstaladorTratador(&TelaAppException::instala);
    // Every window and dialog shows the program's icon.
    Q_INIT_RESOURCE(Aplicacao);
    setWindowIcon(QIcon(QStringLiteral(":/app/programa.png")));
    instalaTraducaoQt(*this);
}

bool instalaTraducaoQt(QCoreApplication& app)
{
    // The standard dialogs and buttons of Qt ("Yes", "Save", "Look in") speak the program's language,
    // whatever the host's locale; without the catalogue they stay in English.
    auto* traducao = new QTranslator(&app);
    if (!traducao->load(QStringLiteral("qt_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    return app.installTranslator(traducao);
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
