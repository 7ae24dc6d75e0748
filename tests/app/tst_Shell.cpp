#include "app/BaseDados.h"
#include "app/Processos.h"
#include "app/uAppException.h"
#include "app/ui/JanelasMdi.h"
#include "app/ui/Principal.h"
#include "app/ui/RegistroTelas.h"
#include "app/ui/UCaminhoNotas.h"
#include "app/ui/UFundo.h"
#include "platform/IniFile.h"
#include "support/RecordingDialogSeam.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>

class TestShell : public QObject
{
    Q_OBJECT
private slots:
    void nestedExibeModalTakesTheNextBackdrop()
    {
        RecordingDialogSeam seam;
        QDialog outer, inner;
        QStringList backdrops;
        int innerResult = -1;
        // The first backdrop shows `outer`, from inside which another dialog is shown.
        seam.answerModal([&](QObject* w) {
            backdrops << w->objectName();
            innerResult = ExibeModal(&inner);
            return 7;
        });
        seam.answerModal([&](QObject* w) {
            backdrops << w->objectName();
            return 3;
        });
        QCOMPARE(ExibeModal(&outer), 7);
        QCOMPARE(innerResult, 3);
        QCOMPARE(backdrops, QStringList({QStringLiteral("FrmFundo"), QStringLiteral("FrmFundo2")}));
        QVERIFY(!FundoAtivo(1) && !FundoAtivo(2));
    }

    void sixthNestedCallShowsNothing()
    {
        RecordingDialogSeam seam;
        QDialog dialog;
        int sixth = -1;
        std::function<int(QObject*)> nest = [&](QObject*) {
            if (FundoAtivo(5)) {
                sixth = ExibeModal(&dialog);
                return 1;
            }
            return ExibeModal(&dialog);
        };
        for (int i = 0; i < 5; ++i)
            seam.answerModal(nest);
        ExibeModal(&dialog);
        QCOMPARE(sixth, 0);
        QCOMPARE(seam.requests().size(), 5);
    }

    void exportScreenReplacesTheOpenOne()
    {
        RegistroTelas::registra(QStringLiteral("TFrmGerarArquivos"), [] { return new QWidget; });
        RegistroTelas::registra(QStringLiteral("TFrmGeraXML"), [] { return new QWidget; });
        TFrmPrincipaljuvyk window;
        window.iniciaAoMostrar = false;
        QVERIFY(window.AcExpGerArq->isEnabled());
        QVERIFY(!window.AcExpGerXLS->isEnabled()); // no screen behind it yet
        QVERIFY(!window.AcParExpQULT->isEnabled());
        window.show();
        window.AcExpGerArq->trigger();
        QPointer<QWidget> first = window.janelas()->ativa();
        QVERIFY(first);
        window.AcExpGerarXML->trigger();
        QApplication::processEvents();
        QTRY_VERIFY(!first);
        QCOMPARE(window.mdiArea()->subWindowList().size(), 1);

        // The exit button asks (No preselected); Yes closes the open screen, then ends the program.
        RecordingDialogSeam seam;
        QSignalSpy ended(&window, &TFrmPrincipaljuvyk::terminar);
        seam.answerMessage(DialogSeam::No);
        window.SpeedButton1->click();
        QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
        seam.answerMessage(DialogSeam::Yes);
        window.SpeedButton1->click();
        QTRY_COMPARE(window.mdiArea()->subWindowList().size(), 0);
        QCOMPARE(ended.count(), 0);
        seam.answerMessage(DialogSeam::Yes);
        window.SpeedButton1->click();
        QCOMPARE(ended.count(), 1);
        const DialogSeam::Message exitQuestion = seam.messages().first();
        QCOMPARE(exitQuestion.text, QStringLiteral("Deseja Finalizar o Módulo JUV/YK?"));
        QCOMPARE(exitQuestion.caption, QStringLiteral("Atenção"));
        QCOMPARE(exitQuestion.defaultButton, DialogSeam::No);

        seam.answerMessage(DialogSeam::Yes);
        window.AcSair->trigger();
        QCOMPARE(seam.messages().last().text, QStringLiteral("Deseja sair do Gerador?"));
        QCOMPARE(seam.messages().last().defaultButton, DialogSeam::Yes);
        QCOMPARE(ended.count(), 2);
    }

    void hiddenGroupsComeBackInPlace()
    {
        TFrmPrincipaljuvyk window;
        window.iniciaAoMostrar = false;
        QVERIFY(!window.grupoVisivel(window.RzGrupoFerr));
        QVERIFY(!window.grupoVisivel(window.RzGroup4));
        window.mostraGrupo(window.RzGroup4, true);
        window.mostraGrupo(window.RzGrupoFerr, true);
        QCOMPARE(window.RzGroupBar1->indexOf(window.RzGrupoFerr), 3);
        QCOMPARE(window.RzGroupBar1->itemText(4), QStringLiteral("Ajustes Sistema"));
        QCOMPARE(window.AcExpGerArq->text(), QStringLiteral("Gerador Arq.    "));
        QVERIFY(!window.Qult1->isEnabled()); // no converter behind the hidden menu item yet
    }

    void creationCaptionNamesTheBuild()
    {
        // A "juvyk8.exe" beside the program puts its date in the caption; without it the caption is the
        // plain one.
        const QString marca = QCoreApplication::applicationDirPath() + QStringLiteral("/juvyk8.exe");
        QFile::remove(marca);
        {
            TFrmPrincipaljuvyk window;
            QVERIFY(!window.windowTitle().startsWith(QStringLiteral("BRUX 8.0")));
        }
        QFile file(marca);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        TFrmPrincipaljuvyk window;
        QFile::remove(marca);
        QVERIFY2(window.windowTitle().startsWith(QStringLiteral("BRUX 8.0 - MODULO JUV - YK - Atualizado dia ")),
                 qPrintable(window.windowTitle()));
        QVERIFY(window.windowTitle().contains(QStringLiteral(" - Versão: ")));
    }

    void liquidationNumbersGetTheExerciseYear()
    {
        RegistroTelas::registra(QStringLiteral("TfrmNumLiqRestos"), [] { return new QWidget; });
        TFrmPrincipaljuvyk window;
        window.iniciaAoMostrar = false;
        RecordingDialogSeam seam;
        QStringList anos;
        auto script = [&](QObject* w) {
            anos << w->objectName() + QLatin1Char('=') + w->property("vAno").toString();
            return 1;
        };
        seam.answerModal(script);
        seam.answerModal(script);
        auto* botao = window.findChild<QToolButton*>(QStringLiteral("BtnNumLiqRestos"));
        QVERIFY(botao && botao->isEnabled());
        AnoExercicio = 0; // CADCLI had no row
        botao->click();
        AnoExercicio = 2020;
        botao->click();
        AnoExercicio = 0;
        QCOMPARE(anos, QStringList({QStringLiteral("frmNumLiqRestos=0"), QStringLiteral("frmNumLiqRestos=2020")}));
    }

    void editorPathIsSaved()
    {
        QTemporaryDir dir;
        IniFile bruxIni(dir.filePath(QStringLiteral("BRUX.INI")));
        bruxIni.writeString(QStringLiteral("BRUX"), QStringLiteral("Ano"), QStringLiteral("2020"));
        bruxIni.writeString(QStringLiteral("BRUX"), QStringLiteral("Caminho_Base_Dados"), dir.path() + QStringLiteral("/BRUX_8/"));
        bruxIni.writeString(QStringLiteral("BRUX"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
        DefinePastaExecutavel(dir.path());

        RecordingDialogSeam seam;
        {
            TfrmCaminhoNotas dialog;
            dialog.FormShow();
            QCOMPARE(dialog.edCaminho->text(), QString());
            seam.answerPath(QStringLiteral("/usr/bin/my editor"));
            dialog.btnAbrir->click();
            dialog.btnOK->click();
        }
        QCOMPARE(seam.messageTexts(), QStringList({QStringLiteral("Parâmetro Salvo Com Sucesso!")}));
        IniFile params(TfrmCaminhoNotas::ArquivoParametros());
        QCOMPARE(params.readString(QStringLiteral("PJUVYK"), QStringLiteral("BLOCO_NOTAS")), QStringLiteral("/usr/bin/my editor"));
        TfrmCaminhoNotas again;
        again.FormShow();
        QCOMPARE(again.edCaminho->text(), QStringLiteral("/usr/bin/my editor"));
        DefinePastaExecutavel(QString());
    }

    void finalizaProcessoEndsOtherCopiesOnly()
    {
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("JUVYK8_TESTE"));
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), copy));
        QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeUser);
        QProcess other;
        other.start(copy, {QStringLiteral("30")});
        QVERIFY(other.waitForStarted());

        QCOMPARE(FinalizaProcesso(QStringLiteral("juvyk8_teste"), true), 1); // terminal services: nothing ends
        QVERIFY(!other.waitForFinished(200));
        QCOMPARE(FinalizaProcesso(QStringLiteral("/elsewhere/JUVYK8_TESTE"), false), 0);
        QCOMPARE(FinalizaProcesso(QStringLiteral("juvyk8_teste"), false), 1);
        QVERIFY(other.waitForFinished(5000));
    }
};

QTEST_MAIN(TestShell)
#include "tst_Shell.moc"
