#include "app/exe/Telas.h"
#include "app/ui/Principal.h"
#include "app/ui/TAplicacao.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/WidgetComandoTela.h"
#include "platform/ui/WidgetDialogSeam.h"

int main(int argc, char* argv[])
{
    TAplicacao app(argc, argv);
    app.setApplicationVersion(QStringLiteral(BRUX_VERSAO));
    app.setApplicationName(QStringLiteral("JUVYK8_2020"));
    WidgetDialogSeam dialogs;
    DialogSeam::install(&dialogs);
    WidgetComandoTela screens;
    ComandoTela::install(&screens);
    ReportPreview::install();
    RegistraTelas();

    TFrmPrincipaljuvyk window;
    QObject::connect(&window, &TFrmPrincipaljuvyk::terminar, &app, &QApplication::quit, Qt::QueuedConnection);
    window.showMaximized();
    return app.exec();
}
