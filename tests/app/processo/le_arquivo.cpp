// Reads one file the way the program does, in a process of its own, so that a test can hold it to
// a memory limit and see what it says.
//
//   le_arquivo planilha <arquivo>       the code-table converter's reading of a workbook
//   le_arquivo pacote <arquivo>         a datapacket file (the generator's revenue table)
//   le_arquivo tabela <pasta> <nome>    a court table of the relation screens
//   le_arquivo ini <pasta>              BRUX.INI of the program's folder, as a path is asked of it
//
// Prints what was read, or the message shown, on standard output. Exits 0 when the file was read,
// 1 when it was refused with a message.

#include "app/Caminhos.h"
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/DataSetError.h"
#include "platform/WorkbookReader.h"
#include "registrations/Relacao.h"
#include "support/RecordingDialogSeam.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

int planilha(QTextStream& saida, const QString& arquivo)
{
    WorkbookReader leitor;
    QString erro;
    if (!leitor.open(arquivo, &erro) || !leitor.selectSheet(QStringLiteral("NOVO EMENTÁRIO 2020"), &erro)) {
        saida << erro << '\n';
        return 1;
    }
    int linhas = 0;
    for (int r = 5; !leitor.text(QStringLiteral("I%1").arg(r)).isEmpty(); ++r) {
        leitor.text(QStringLiteral("J%1").arg(r));
        leitor.valueText(QStringLiteral("K%1").arg(r));
        ++linhas;
    }
    saida << "linhas: " << linhas << '\n';
    return 0;
}

int pacote(QTextStream& saida, const QString& arquivo)
{
    ClientDataSet cds;
    try {
        DataPacket::readFile(cds, arquivo);
    } catch (const DataSetError& e) {
        saida << e.text() << '\n';
        return 1;
    }
    saida << "linhas: " << cds.recordCount() << '\n';
    return 0;
}

int tabela(QTextStream& saida, const QString& pasta, const QString& nome)
{
    RecordingDialogSeam seam;
    ClientDataSet cds;
    const bool lida = Relacao::leTabela(cds, pasta, nome, false);
    if (!lida) {
        saida << seam.messageTexts().join(QLatin1Char('\n')) << '\n';
        return 1;
    }
    saida << "linhas: " << cds.recordCount() << '\n';
    return 0;
}

int ini(QTextStream& saida, const QString& pasta)
{
    definePastaExecutavel(pasta);
    try {
        saida << "D: " << retornaCaminho(QStringLiteral("D")) << '\n';
    } catch (const std::exception& e) {
        saida << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream saida(stdout);
    const QStringList args = app.arguments();
    const QString tipo = args.value(1);
    if (tipo == QLatin1String("planilha") && args.size() == 3)
        return planilha(saida, args.at(2));
    if (tipo == QLatin1String("pacote") && args.size() == 3)
        return pacote(saida, args.at(2));
    if (tipo == QLatin1String("tabela") && args.size() == 4)
        return tabela(saida, args.at(2), args.at(3));
    if (tipo == QLatin1String("ini") && args.size() == 3)
        return ini(saida, args.at(2));
    QTextStream(stderr) << "uso: le_arquivo planilha|pacote <arquivo> | tabela <pasta> <nome> | ini <pasta>\n";
    return 2;
}
