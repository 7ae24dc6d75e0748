#include "app/TratadorExcecoes.h"
#include "app/exe/Telas.h"
#include "app/ui/Aplicacao.h"
#include "app/ui/TelaPrincipal.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/WidgetComandoTela.h"
#include "platform/ui/WidgetDialogSeam.h"

int main(int argc, char* argv[])
{
    Aplicacao app(argc, argv);
    app.setApplicationVersion(QStringLiteral(BRUX_VERSAO));
    app.setApplicationName(QStringLiteral("JUVYK8_2020"));
    WidgetDialogSeam dialogs;
    DialogSeam::install(&dialogs);
    WidgetComandoTela screens;
    ComandoTela::Backend::install(&screens);
    ReportPreview::install();
    registraTelas();

    TelaPrincipal window;
    QObject::connect(&window, &TelaPrincipal::terminar, &app, &QApplication::quit, Qt::QueuedConnection);
    QObject::connect(&app, &Aplicacao::terminacaoPedida, &window, &TelaPrincipal::terminaPorSinal);
    // Start-up runs as the window first shows; when it asked the program to end (a SIGTERM during one
    // of its messages, a missing database) the event loop is never entered. A failure ends with a
    // status that says so.
    window.showMaximized();
    const int saida = terminacaoSolicitada() ? 0 : app.exec();
    return terminacaoPorFalha() ? 1 : saida;
}
