// A desk that saves the entity screen: changes COD_JUV of one entity and confirms, the way the screen
// does, through the program's own account.
//
//   grava_entidade_processo <local> <usuário> <empresa> <COD_JUV>
//
// The password comes in BRUX_SENHA, never on the command line. Prints "gravando" on its own line
// just before the save, which may wait on a row another desk holds. Exits 0 when the save wrote,
// 1 otherwise, printing what failed.

#include "platform/FbDatabase.h"
#include "platform/SqlConnection.h"
#include "registrations/Entidade.h"
#include "support/DeskProcess.h"
#include "support/RecordingDialogSeam.h"
#include "tests/registrations/TelaGravada.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream saida(stdout);
    QTextStream erro(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        erro << "uso: grava_entidade_processo <local> <usuário> <empresa> <COD_JUV>\n";
        return 2;
    }
    RecordingDialogSeam seam;
    TelaGravada tela;
    try {
        FbDatabase db;
        DeskProcess::attach(db, args.at(1), args.at(2));
        SqlConnection conexao(db);
        Entidade dm(conexao);
        dm.tela = {tela.controle(QStringLiteral("Alterar")), tela.controle(QStringLiteral("DBGrid1")),
                   tela.controle(QStringLiteral("Confirmar")), tela.controle(QStringLiteral("Fechar"))};
        dm.show();
        dm.editar();
        ClientDataSet& cds = dm.cdsEntidade();
        if (!cds.locate(QStringLiteral("EMPRESA"), args.at(3).toInt())) {
            erro << "entidade não encontrada\n";
            return 1;
        }
        cds.edit();
        cds.field(QStringLiteral("COD_JUV")).setString(args.at(4));
        saida << "gravando\n";
        saida.flush();
        if (!dm.gravar()) {
            for (const QString& texto : seam.messageTexts())
                erro << "mensagem: " << texto << '\n';
            return 1;
        }
    } catch (const std::exception& e) {
        erro << "falhou: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
