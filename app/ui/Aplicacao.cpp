#include "app/ui/Aplicacao.h"

#include "app/Caminhos.h"
#include "app/TratadorExcecoes.h"
#include "app/ui/TelaAppException.h"
#include "platform/FbDatabase.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QSocketNotifier>
#include <QTranslator>

#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A signal handler may do almost nothing: it writes one byte into a socket pair whose other end the
// event loop watches.
int g_sinalTerminacao[2] = {-1, -1};

extern "C" void aoReceberSigterm(int)
{
    const int erro = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t escrito = ::write(g_sinalTerminacao[0], &byte, 1);
    errno = erro;
}

} // namespace

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv)
{
    // pastaINI installs the handler before the first connection opens.
    registraInstaladorTratador(&TelaAppException::instala);
    // Every window and dialog shows the program's icon.
    Q_INIT_RESOURCE(Aplicacao);
    setWindowIcon(QIcon(QStringLiteral(":/app/programa.png")));
    instalaTraducaoQt(*this);
    instalaSinalTerminacao();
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

Aplicacao::~Aplicacao()
{
    if (g_sinalTerminacao[0] < 0)
        return;
    std::signal(SIGTERM, SIG_DFL);
}

void Aplicacao::instalaSinalTerminacao()
{
    if (g_sinalTerminacao[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_sinalTerminacao) != 0)
        return;
    // Set up before ours: the client library's own handler would shut the connections down under
    // the program, which must end by its exit path. A SIGTERM that comes while the library sets
    // itself up waits for our handler: the library's would take it and the program would go on.
    sigset_t terminacao;
    sigset_t anterior;
    sigemptyset(&terminacao);
    sigaddset(&terminacao, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &terminacao, &anterior);
    FbDatabase::initializeClient();
    auto* aviso = new QSocketNotifier(g_sinalTerminacao[1], QSocketNotifier::Read, this);
    connect(aviso, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t lido = ::read(g_sinalTerminacao[1], &byte, 1);
        // The signal interrupted a system call of this thread and left errno at EINTR. The database
        // client library retries one of its calls for as long as errno says "interrupted", even
        // after the call succeeded, and would spin forever when this thread next opens a shared
        // file (at the last detach, on the way out).
        errno = 0;
        emit terminacaoPedida();
    });
    struct sigaction acao = {};
    acao.sa_handler = aoReceberSigterm;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &acao, nullptr);
    pthread_sigmask(SIG_SETMASK, &anterior, nullptr);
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
