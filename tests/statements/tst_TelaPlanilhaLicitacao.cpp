/*
 * Tests the screens that export bids, contracts and price records for a period, and the folder
 * picker they share. The first test checks titles, the next runs every combination of period,
 * choice and folder through the print button, and the last two drive the picker, first from a
 * screen and then alone. Modal windows are handled by callbacks queued in the seam before the
 * click that opens them.
 */
#include "Licitacoes.h"

#include "app/ui/TelaFundo.h"
#include "controls/ui/DateEdit.h"
#include "statements/ui/TelaAta.h"
#include "statements/ui/TelaOpenDiretorio.h"
#include "statements/ui/TelaProcessosLic.h"
#include "statements/ui/TelaRelContrato.h"

#include <QButtonGroup>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The picker behind the backdrop exibeModal shows it over.
TelaOpenDiretorio* seletor(QObject* janela)
{
    // Null if the window is no backdrop or holds some other dialog, which lets a callback tell
    // that it got the wrong window.
    auto* fundo = qobject_cast<TelaFundoBase*>(janela);
    return fundo ? qobject_cast<TelaOpenDiretorio*>(fundo->m_dialogo.data()) : nullptr;
}

} // namespace

class TestTelaPlanilhaLicitacao : public QObject
{
    Q_OBJECT

private:
    BaseLicitacoes m_bd;
    QTemporaryDir m_pasta;

private slots:
    // Runs before each data row as well, so every row of imprimir has a new database.
    void init() { m_bd.abre(); }
    void cleanup() { m_bd.fecha(); }

    void titulos()
    {
        QCOMPARE(TelaProcessosLic(*m_bd.conexao).windowTitle(), QStringLiteral("Processos Licitatórios"));
        QCOMPARE(TelaRelContrato(*m_bd.conexao).windowTitle(), QStringLiteral("Contratos"));
        QCOMPARE(TelaAta(*m_bd.conexao).windowTitle(), QStringLiteral("Atas de Registro de Preços"));
    }

    // What Imprimir does for each choice: the period and the folder are asked for first.
    void imprimir_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        // 0 asks for the report, 1 for the workbook, and -1 leaves both unchosen, which produces
        // both.
        QTest::addColumn<int>("opcao"); // -1 none
        QTest::addColumn<bool>("comPasta");
        QTest::addColumn<QStringList>("caixas");
        QTest::addColumn<bool>("planilha");
        QTest::addColumn<int>("relatorios");
        // A missing date stops everything, although the folder is given, so the period is checked
        // ahead of the output.
        QTest::newRow("no start") << ""
                                  << "31/12/2020" << 0 << true << QStringList{"Especifique o Período!"} << false << 0;
        QTest::newRow("no end") << "01/01/2020"
                                << "" << 1 << true << QStringList{"Especifique o Período!"} << false << 0;
        QTest::newRow("workbook without folder")
            << "01/01/2020"
            << "31/12/2020" << 1 << false << QStringList{"Informe o local onde o arquivo sera salvo!"} << false << 0;
        // Choosing nothing includes the workbook, so the folder is required, and without it the
        // report is held back too.
        QTest::newRow("nothing chosen without folder")
            << "01/01/2020"
            << "31/12/2020" << -1 << false << QStringList{"Informe o local onde o arquivo sera salvo!"} << false << 0;
        QTest::newRow("report needs no folder") << "01/01/2020"
                                                << "31/12/2020" << 0 << false << QStringList{} << false << 1;
        QTest::newRow("workbook") << "01/01/2020"
                                  << "31/12/2020" << 1 << true << QStringList{"Arquivo Excel exportado com sucesso!"}
                                  << true << 0;
        QTest::newRow("nothing chosen: both")
            << "01/01/2020"
            << "31/12/2020" << -1 << true << QStringList{"Arquivo Excel exportado com sucesso!"} << true << 1;
    }
    void imprimir()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(int, opcao);
        QFETCH(bool, comPasta);
        QFETCH(QStringList, caixas);
        QFETCH(bool, planilha);
        QFETCH(int, relatorios);
        RecordingDialogSeam seam;
        // Given the seam so that it can note how many messages had been shown when each report
        // appeared.
        RelatoriosVistos visualizador(&seam);
        // New for each row, so a workbook left by an earlier row cannot satisfy the file check.
        QTemporaryDir pasta;
        TelaProcessosLic tela(*m_bd.conexao);
        tela.m_dtIni->setDateText(inicio);
        tela.m_dtFim->setDateText(fim);
        if (opcao >= 0)
            tela.m_rgOpcoes->button(opcao)->setChecked(true);
        if (comPasta)
            tela.m_edLocal->setText(pasta.path() + QLatin1Char('/'));
        tela.m_btnImprimir->click();
        QCOMPARE(seam.messageTexts(), caixas);
        QCOMPARE(QFile::exists(pasta.filePath(QStringLiteral("ProcessosLicitatorios.xlsx"))), planilha);
        QCOMPARE(visualizador.linhas.size(), relatorios);
        // The details exist only if a report was shown; first() on an empty list is not allowed.
        if (relatorios) {
            QCOMPARE(visualizador.linhas.first(), 4);
            // The report comes after the workbook's message.
            QCOMPARE(visualizador.caixasAntes.first(), int(caixas.size()));
        }
    }

    void pastaPeloSeletor()
    {
        RecordingDialogSeam seam;
        TelaAta tela(*m_bd.conexao);
        const QString escolhida = m_pasta.path();
        // Plays the user inside the picker: go to the folder, confirm, and return the result as
        // the modal loop would.
        seam.answerModal([&](QObject* janela) {
            TelaOpenDiretorio* s = seletor(janela);
            if (!s)
                return 0;
            s->seleciona(escolhida);
            s->selecionarClick();
            return s->result();
        });
        tela.m_btnLocal->click();
        // The picker's path gains a closing slash, since the screens join file names directly to
        // it.
        QCOMPARE(tela.m_edLocal->text(), escolhida + QLatin1Char('/'));
        // Leaving the picker keeps the folder.
        seam.answerModal([&](QObject* janela) {
            seletor(janela)->sairClick();
            return 0;
        });
        tela.m_btnLocal->click();
        QCOMPARE(tela.m_edLocal->text(), escolhida + QLatin1Char('/'));
        QVERIFY(seam.messageTexts().isEmpty());
    }

    void seletorDePastas()
    {
        RecordingDialogSeam seam;
        // Used directly here, without the backdrop, so its buttons are called as methods.
        TelaOpenDiretorio s;
        QCOMPARE(s.pageName(), QStringLiteral("TfrmOpenDiretorio"));
        QCOMPARE(s.windowTitle(), QStringLiteral("Selecione o Diretório"));
        s.seleciona(m_pasta.path());
        QCOMPARE(s.caminho(), m_pasta.path() + QLatin1Char('/'));

        // A new folder by the name typed; cancelling the box creates nothing.
        seam.answerModal([](QObject* janela) {
            auto* caixa = qobject_cast<QInputDialog*>(janela);
            // A wrong prompt or suggested name ends in Rejected, and the missing folder then fails
            // the check after the call.
            if (!caixa || caixa->labelText() != QLatin1String("Digite o Nome:") ||
                caixa->textValue() != QLatin1String("Nova Pasta"))
                return int(QDialog::Rejected);
            caixa->setTextValue(QStringLiteral("Planilhas"));
            return int(QDialog::Accepted);
        });
        s.novaPastaClick();
        QVERIFY(QFileInfo(m_pasta.filePath(QStringLiteral("Planilhas"))).isDir());
        seam.answerModal(QDialog::Rejected);
        s.novaPastaClick();
        // Looks for the suggested name, which is what an ignored cancel would have created.
        QVERIFY(!QFileInfo::exists(m_pasta.filePath(QStringLiteral("Nova Pasta"))));
        // Types the name already created above, which must give a message and leave the existing
        // folder alone.
        seam.answerModal([](QObject* janela) {
            qobject_cast<QInputDialog*>(janela)->setTextValue(QStringLiteral("Planilhas"));
            return int(QDialog::Accepted);
        });
        s.novaPastaClick();
        QCOMPARE(seam.messageTexts(), QStringList{QStringLiteral("Diretório Já Existe!")});

        // Removing the chosen folder leaves nothing to choose.
        s.seleciona(m_pasta.filePath(QStringLiteral("Planilhas")));
        s.deletarPastaClick();
        QVERIFY(!QFileInfo::exists(m_pasta.filePath(QStringLiteral("Planilhas"))));
        // Clears the earlier messages, so the two counted below come from confirming and from
        // deleting with no folder there.
        seam.clear();
        s.selecionarClick();
        QCOMPARE(seam.messageTexts(),
                 QStringList{QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!")});
        QCOMPARE(s.m_diretorioSelecionado, QString());
        s.deletarPastaClick();
        QCOMPARE(seam.messageTexts().size(), 2);

        // Back to a folder that exists, to show that the picker recovers after the refusals.
        s.seleciona(m_pasta.path());
        s.selecionarClick();
        QCOMPARE(s.m_diretorioSelecionado, m_pasta.path() + QLatin1Char('/'));
        s.sairClick();
        // Leaving discards even a choice already confirmed, so a caller finds an empty path.
        QCOMPARE(s.m_diretorioSelecionado, QString());
    }
};

QTEST_MAIN(TestTelaPlanilhaLicitacao)
#include "tst_TelaPlanilhaLicitacao.moc"
