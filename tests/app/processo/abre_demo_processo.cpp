// Opens a demo installation the way the program starts on it, with no window: the exercise and the
// one before it, the court's tables and the client's identity, and the one-time fix-ups.
//
//   abre_demo_processo <pasta do demo>
//
// Exits 0 when the start-up completes without a message; otherwise prints what stopped it.

#include "app/Caminhos.h"
#include "app/Inicializacao.h"
#include "app/ModuloDados.h"
#include "support/RecordingDialogSeam.h"

#include <QCoreApplication>
#include <QTextStream>

#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream saida(stdout);
    QTextStream erro(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        erro << "uso: abre_demo_processo <pasta do demo>\n";
        return 2;
    }
    definePastaExecutavel(args.at(1));
    RecordingDialogSeam seam;
    bool ok = false;
    try {
        ModuloDados dm;
        const Inicializacao::Resultado r = Inicializacao().executa({args.at(0)});
        dm.m_conexaoAnt.open();
        ok = r.concluida;
        saida << r.cliente << ", exercício " << dm.m_conexao.location() << '\n';
    } catch (const std::exception& e) {
        erro << "falhou: " << e.what() << '\n';
    }
    for (const QString& texto : seam.messageTexts())
        erro << "mensagem: " << texto << '\n';
    return ok && seam.messages().isEmpty() ? 0 : 1;
}
