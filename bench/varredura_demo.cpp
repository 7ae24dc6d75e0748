// varredura_demo <demo folder> [entity]: the first runs a new user makes on the demo, every one of
// them. For each exercise of the folder (BRUX_8/ARQ<year>/BRUX<year>.FDB with the year before it
// beside), the court-file generator with every box for each bimester, and the XML screen with every
// document in March, the month of the budget credits. Prints one line per run with its messages and
// the logs it left, and ends 1 when a run did not end in success. Run by hand on a folder that
// make_demo built (any scale); it writes under the system's temporary folder.
#include "app/ModuloDados.h"
#include "app/XmlDataPacketStore.h"
#include "export/text/GerarArquivos.h"
#include "export/text/ListaArquivos.h"
#include "export/text/OrdemArquivos.h"
#include "export/xml/ui/TelaGeraXml.h"
#include "platform/FbDatabase.h"
#include "platform/SqlConnection.h"
#include "platform/ui/WidgetComandoTela.h"
#include "support/RecordingDialogSeam.h"
#include "support/ScopedSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

const QString kSucessoTexto = QStringLiteral("Arquivos Gerados com Sucesso!");
const QString kSucessoXml = QStringLiteral("Arquivo gerado com sucesso");
const QString kSemestral = QStringLiteral("Deseja gerar o arquivo no período SEMESTRAL?");

// The logs a run left in its folder, with their first lines.
QStringList logs(const QString& pasta)
{
    QStringList r;
    for (const QString& nome : QDir(pasta).entryList({QStringLiteral("log_erro_*")}, QDir::Files)) {
        QFile f(QDir(pasta).filePath(nome));
        const QByteArray conteudo = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        r << nome + QStringLiteral(": ") + QString::fromLatin1(conteudo.left(300)).trimmed();
    }
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    // The program takes no option: a word that begins with a dash is a mistake, not an entity.
    if (args.size() < 2 || args.size() > 3 ||
        std::any_of(args.cbegin() + 1, args.cend(), [](const QString& a) { return a.startsWith(QLatin1Char('-')); })) {
        QTextStream(stderr) << "uso: varredura_demo <pasta da demonstração> [entidade]" << Qt::endl;
        return 2;
    }
    const QString raiz = QDir(args.at(1)).absolutePath() + QStringLiteral("/BRUX_8/");
    const QString entidade = args.value(2, QStringLiteral("0001 - Prefeitura Municipal de Exemplo"));
    const QString base = raiz + QStringLiteral("ARQ%1/BRUX%1.FDB");
    QTemporaryDir saidas;
    bool tudoCerto = true;

    for (int ano = 1990; ano <= 2100; ++ano) {
        if (!QFile::exists(base.arg(ano)) || !QFile::exists(base.arg(ano - 1)))
            continue;
        FbDatabase atual, anterior;
        atual.attach(base.arg(ano));
        anterior.attach(base.arg(ano - 1));
        SqlConnection conexao(atual), conexaoAnt(anterior);
        QTemporaryDir dados;

        for (int bimestre = 1; bimestre <= 6; ++bimestre) {
            const QString saida = saidas.filePath(QStringLiteral("%1_%2").arg(ano).arg(bimestre));
            QDir().mkpath(saida);
            RecordingDialogSeam seam;
            GerarArquivos dm(nullptr, {&conexao, &conexaoAnt, dados.path(), raiz + QStringLiteral("TABDEF/"),
                                       [ano] { return QString::number(ano); }});
            EscolhasGeracao e;
            for (const ArquivoDaOrdem& a : ordemArquivos())
                e.*a.marcado = a.fabrica != nullptr;
            e.vEntidade = entidade;
            e.vLocal = saida;
            QElapsedTimer t;
            t.start();
            dm.carregaVariaveis(e);
            dm.gerarArquivo(bimestre - 1, 2 * bimestre - 1);
            QStringList mensagens = seam.messageTexts();
            mensagens.removeAll(kSemestral);
            const QStringList deixados = logs(saida);
            const bool certo = mensagens == QStringList{kSucessoTexto} && deixados.isEmpty();
            tudoCerto = tudoCerto && certo;
            out << (certo ? "ok    " : "FALHA ") << ano << " bimestre " << bimestre << " (" << dm.lstArqs()->rowCount()
                << " arquivos, " << t.elapsed() << " ms): " << mensagens.join(" | ") << Qt::endl;
            for (const QString& l : deixados)
                out << "      " << l << Qt::endl;
        }

        anoExercicio = ano;
        XmlDataPacketStore store(conexao);
        RecordingDialogSeam seam;
        WidgetComandoTela comandos;
        ScopedSeam<ComandoTela::Backend> instalados(comandos);
        const QString saida = saidas.filePath(QStringLiteral("%1_xml").arg(ano));
        QDir().mkpath(saida);
        TelaGeraXml tela({&conexao, &store, dados.path()});
        tela.show();
        tela.m_edtLocal->setText(saida);
        for (QCheckBox* c : {tela.m_ckPpa, tela.m_ckLdo, tela.m_ckLoa, tela.m_ckAnuais, tela.m_ckCreditoSuplementar,
                             tela.m_ckCreditoEspecial, tela.m_ckCreditoExtra})
            c->setChecked(true);
        tela.m_bimRef->setCurrentIndex(2);
        QElapsedTimer t;
        t.start();
        tela.m_gerar->click();
        const QStringList escritos = QDir(saida).entryList({QStringLiteral("*.XML")}, QDir::Files);
        const QStringList deixados = logs(saida);
        const bool certo =
            seam.messageTexts() == QStringList{kSucessoXml} && deixados.isEmpty() && escritos.size() == 7;
        tudoCerto = tudoCerto && certo;
        out << (certo ? "ok    " : "FALHA ") << ano << " XML (" << escritos.size() << " documentos, " << t.elapsed()
            << " ms): " << seam.messageTexts().join(" | ") << Qt::endl;
        for (const QString& l : deixados)
            out << "      " << l << Qt::endl;
    }
    return tudoCerto ? 0 : 1;
}
