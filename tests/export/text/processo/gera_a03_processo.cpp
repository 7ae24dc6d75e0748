// One desk of the two that work on one database at once: computes RREO annex 3 of December 2020
// and then writes A03_ of the sixth bimester into a folder, the way the screens do.
//
//   gera_a03_processo <local> <usuário> <pasta de saída> <pasta das tabelas>
//
// The password comes in BRUX_SENHA, never on the command line. Exits 0 when both steps succeed;
// otherwise prints what failed.

#include "annexes/rreo/RreoAnexo3.h"
#include "export/text/GerarArquivos.h"
#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/SqlConnection.h"
#include "support/DeskProcess.h"
#include "support/RecordingDialogSeam.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream erro(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        erro << "uso: gera_a03_processo <local> <usuário> <pasta de saída> <pasta das tabelas>\n";
        return 2;
    }
    RecordingDialogSeam seam;
    try {
        FbDatabase db;
        DeskProcess::attach(db, args.at(1), args.at(2));

        SqlConnection conexao(db);
        PedidoAnexo pedido;
        pedido.conexao = &conexao;
        pedido.periodo.mes = 12;
        RreoAnexo3 anexo(pedido);
        const ResultadoAnexo calculo = anexo.executa(false, false);
        if (calculo.situacao() != ResultadoAnexo::Situacao::Gravado) {
            erro << "anexo 3 não gravado: " << calculo.texto() << '\n';
            return 1;
        }

        GerarArquivos gerador(
            nullptr, ContextoGerador{&conexao, nullptr, args.at(3), args.at(4), [] { return QStringLiteral("2020"); }});
        // Both desks stamp the same moment, so that their files can be compared byte for byte.
        gerador.arquivo().m_clock = [] { return QDateTime(QDate(2021, 1, 29), QTime(10, 0, 0)); };
        EscolhasGeracao escolhas;
        escolhas.ckAnexo03 = true;
        escolhas.vEntidade = QStringLiteral("0001 - Prefeitura");
        escolhas.vLocal = args.at(3);
        gerador.carregaVariaveis(escolhas);
        gerador.gerarArquivo(5, 0);
    } catch (const std::exception& e) {
        erro << "falhou: " << e.what() << '\n';
        return 1;
    }
    for (const QString& texto : seam.messageTexts())
        erro << "mensagem: " << texto << '\n';
    return 0;
}
