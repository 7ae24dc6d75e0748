// A desk whose program is told to end in the middle of a run: the main window and the generator's or
// the XML screen's window, wired to the application as the program wires them, the run started from
// its button inside the event loop, and the program's own way out when SIGTERM comes (a logout, a
// shutdown, another copy of the program ending).
//
//   mesa_em_execucao <cenário> <local da base> <usuário> <pasta de saída> <pasta de dados>
//
// Scenarios of the generator: "semestral" (sixth bimester, PES_, A16_ and A17_: A16_ asks for its
// period), "remessa" (an original with the annex-14 pair: the sent-remittance question comes first),
// "arquivo" (sixth bimester, PES_ and the yearly files ANEXO36, ANEXO35 and ANEXO33: the run waits
// while it writes ANEXO35) and "janela" (as "arquivo", the main window closed there instead of a
// signal). Of the XML screen: "documento" (PPA and LOA: the run waits while it builds LOA) and
// "aviso" (PPA, LDO and LOA: the LDO's structure message waits for its OK).
//
// The database's password comes in BRUX_SENHA, never on the command line. The standard output tells
// the test, one line each: "caixa: <text>" when a box waits for the user, "resposta: <button>" when
// one was answered, "esperando: <file>" where a run waits for the end, and "fim" on the way out.

#include "app/ModuloDados.h"
#include "app/XmlDataPacketStore.h"
#include "app/ui/Aplicacao.h"
#include "app/ui/JanelasMdi.h"
#include "app/ui/TelaPrincipal.h"
#include "export/text/ListaArquivos.h"
#include "export/text/ui/TelaGerarArquivos.h"
#include "export/xml/GeradorXml.h"
#include "export/xml/ui/TelaGeraXml.h"
#include "platform/FbDatabase.h"
#include "platform/SqlConnection.h"
#include "platform/StopRequest.h"
#include "platform/ui/WidgetComandoTela.h"
#include "platform/ui/WidgetDialogSeam.h"
#include "support/DeskProcess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>

namespace {

void diz(const QString& linha)
{
    std::fputs((linha + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// The program's own boxes, each told to the test before it waits and after it is answered.
class CaixasDaMesa final : public DialogSeam
{
protected:
    Button showMessage(const Message& m) override
    {
        diz(QStringLiteral("caixa: ") + QString(m.text).replace(QLatin1Char('\r'), QLatin1Char(' ')));
        const Button resposta = m_janelas.message(m);
        diz(QStringLiteral("resposta: %1").arg(int(resposta)));
        return resposta;
    }
    QString chooseOpenFile(const QString& c, const QString& d, const QString& f) override
    {
        return m_janelas.openFileName(c, d, f);
    }
    QString chooseSaveFile(const QString& c, const QString& d, const QString& f) override
    {
        return m_janelas.saveFileName(c, d, f);
    }
    QString chooseDirectory(const QString& c, const QString& d) override { return m_janelas.existingDirectory(c, d); }
    int runModal(QObject* janela) override { return m_janelas.execModal(janela); }

private:
    WidgetDialogSeam m_janelas;
};

// A file that takes long to write: the run goes on letting events through until the program is told
// to end (by a signal, or by `fecha` closing the main window), as it does between two records.
void esperaOFim(const QString& arquivo, const std::function<void()>& fecha)
{
    diz(QStringLiteral("esperando: ") + arquivo);
    if (fecha)
        fecha();
    QTimer despertador;
    despertador.start(50);
    QElapsedTimer espera;
    espera.start();
    while (!StopRequest::requested() && espera.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

int main(int argc, char** argv)
{
    Aplicacao app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fputs("uso: mesa_em_execucao <cenário> <local da base> <usuário> <pasta de saída> <pasta de dados>\n",
                   stderr);
        return 2;
    }
    const QString cenario = args.at(1);
    const QString saida = args.at(4);
    const QString dados = args.at(5);
    CaixasDaMesa caixas;
    DialogSeam::install(&caixas);
    WidgetComandoTela comandos;
    ComandoTela::Backend::install(&comandos);
    anoExercicio = 2020;

    FbDatabase db;
    DeskProcess::attach(db, args.at(2), args.at(3));
    SqlConnection conexao(db);
    XmlDataPacketStore store(conexao);

    TelaPrincipal principal;
    principal.m_iniciaAoMostrar = false;
    QObject::connect(&principal, &TelaPrincipal::terminar, &app, &QApplication::quit, Qt::QueuedConnection);
    QObject::connect(&app, &Aplicacao::terminacaoPedida, &principal, &TelaPrincipal::terminaPorSinal);
    principal.show();
    const std::function<void()> fechaAJanela = [&principal] { principal.close(); };

    QPushButton* gerar = nullptr;
    if (cenario == QLatin1String("documento") || cenario == QLatin1String("aviso")) {
        auto* tela = new TelaGeraXml(ContextoGeraXml{&conexao, &store, dados});
        principal.janelas()->abre(tela);
        tela->m_edtLocal->setText(saida);
        tela->m_ckPpa->setChecked(true);
        tela->m_ckLoa->setChecked(true);
        tela->m_ckLdo->setChecked(cenario == QLatin1String("aviso"));
        if (cenario == QLatin1String("documento")) {
            GeraXml::Documento& loa = tela->m_dmGeraXml->m_documentos[2];
            loa.cria = [cria = loa.cria](QObject* owner, SqlConnection& c) {
                std::unique_ptr<GeradorXml> gerador = cria(owner, c);
                QObject::connect(gerador.get(), &GeradorXml::onBar1, gerador.get(), [](bool passo, int) {
                    if (!passo)
                        esperaOFim(QStringLiteral("LOA.XML"), {});
                });
                return gerador;
            };
        }
        gerar = tela->m_gerar;
    } else {
        auto* tela = new TelaGerarArquivos(
            ContextoGerador{&conexao, nullptr, dados, dados, [] { return QStringLiteral("2020"); }});
        principal.janelas()->abre(tela);
        tela->m_edtLocal->setText(saida);
        tela->m_bimRef->setCurrentIndex(5);
        tela->m_rbRegeracao->setChecked(true);
        if (cenario == QLatin1String("semestral")) {
            for (QCheckBox* c : {tela->m_ckPessoas, tela->m_ckAnexo16, tela->m_ckAnexo17})
                c->setChecked(true);
        } else if (cenario == QLatin1String("remessa")) {
            tela->m_rbOriginal->setChecked(true);
            tela->m_ckPessoas->setChecked(true);
            tela->m_ckAnexo14->setChecked(true);
        } else {
            for (QCheckBox* c : {tela->m_ckPessoas, tela->m_ckAnexo36, tela->m_ckAnexo35, tela->m_ckAnexo33})
                c->setChecked(true);
            ListaArquivos* lista = tela->m_dmGerarArquivos->lstArqs();
            const std::function<void()> fecha = cenario == QLatin1String("janela") ? fechaAJanela : nullptr;
            QObject::connect(lista, &QAbstractItemModel::rowsInserted, lista,
                             [lista, fecha](const QModelIndex&, int linha) {
                                 if (lista->linha(linha).arquivo == QLatin1String("ANEXO35.TXT"))
                                     esperaOFim(QStringLiteral("ANEXO35.TXT"), fecha);
                             });
        }
        gerar = tela->m_gerar;
    }
    QTimer::singleShot(0, gerar, &QPushButton::click);
    const int resultado = app.exec();
    diz(QStringLiteral("fim"));
    return resultado;
}
