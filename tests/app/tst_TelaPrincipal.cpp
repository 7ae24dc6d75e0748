#include "app/Caminhos.h"
#include "app/ModuloDados.h"
#include "app/Processos.h"
#include "app/TratadorExcecoes.h"
#include "app/ui/JanelasMdi.h"
#include "app/ui/RegistroTelas.h"
#include "app/ui/TelaAppException.h"
#include "app/ui/TelaCaminhoNotas.h"
#include "app/ui/TelaFundo.h"
#include "app/ui/TelaPrincipal.h"
#include "platform/IniFile.h"
#include "platform/SqlQuery.h"
#include "platform/StopRequest.h"
#include "platform/TransactionGuard.h"
#include "support/DeskProcess.h"
#include "support/EmptyInstallation.h"
#include "support/RecordingDialogSeam.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"
#include "support/TestInstallation.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>
#include <QToolButton>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A court text file as it is whole: CR LF after every record, the trailer last.
bool arquivoInteiro(const QByteArray& bytes)
{
    const QList<QByteArray> linhas = bytes.split('\n');
    return linhas.size() > 2 && linhas.last().isEmpty() && linhas.at(linhas.size() - 2).startsWith('9') &&
           linhas.at(linhas.size() - 2).endsWith('\r');
}

// An installation whose start-up the window runs: the court's revenue table in place, and neither a
// data module of another case nor a termination request, before or after.
struct PartidaPelaJanela
{
    TestInstallation ambiente;

    PartidaPelaJanela()
    {
        delete moduloDados;
        limpaSolicitacaoTerminacao();
        QDir().mkpath(ambiente.root + QStringLiteral("BRUX_8/TABDEF"));
        QFile tabela(ambiente.root + QStringLiteral("BRUX_8/TABDEF/JUVYK_RECEITAS_2020.XML"));
        if (tabela.open(QIODevice::WriteOnly))
            tabela.write("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"/>");
    }
    ~PartidaPelaJanela()
    {
        delete moduloDados;
        limpaSolicitacaoTerminacao();
    }
};

} // namespace

class TestTelaPrincipal : public QObject
{
    Q_OBJECT
private slots:
    // Usage analytics reports the forms by the names they have always had, whatever their classes
    // are called: the backdrops stay excluded by those names.
    void formsReportTheirFormerPageNames()
    {
        QCOMPARE(TelaFundo().pageName(), QStringLiteral("TFrmFundo"));
        QCOMPARE(TelaFundo2().pageName(), QStringLiteral("TFrmFundo2"));
        QCOMPARE(TelaFundo3().pageName(), QStringLiteral("TFrmFundo3"));
        QCOMPARE(TelaFundo4().pageName(), QStringLiteral("TFrmFundo4"));
        QCOMPARE(TelaFundo5().pageName(), QStringLiteral("TFrmFundo5"));
        QCOMPARE(TelaAppException().pageName(), QStringLiteral("TfrmAppException"));
        for (const char* fundo : {"TFrmFundo", "TFrmFundo2", "TFrmFundo3", "TFrmFundo4", "TFrmFundo5"})
            QVERIFY(kExcludedForms.contains(QLatin1String(fundo)));
    }

    void nestedExibeModalTakesTheNextBackdrop()
    {
        RecordingDialogSeam seam;
        QDialog outer, inner;
        QStringList backdrops;
        int innerResult = -1;
        // The first backdrop shows `outer`, from inside which another dialog is shown.
        seam.answerModal([&](QObject* w) {
            backdrops << w->objectName();
            innerResult = exibeModal(&inner);
            return 7;
        });
        seam.answerModal([&](QObject* w) {
            backdrops << w->objectName();
            return 3;
        });
        QCOMPARE(exibeModal(&outer), 7);
        QCOMPARE(innerResult, 3);
        QCOMPARE(backdrops, QStringList({QStringLiteral("FrmFundo"), QStringLiteral("FrmFundo2")}));
        QVERIFY(!fundoAtivo(1) && !fundoAtivo(2));
    }

    void sixthNestedCallShowsNothing()
    {
        RecordingDialogSeam seam;
        QDialog dialog;
        int sixth = -1;
        std::function<int(QObject*)> nest = [&](QObject*) {
            if (fundoAtivo(5)) {
                sixth = exibeModal(&dialog);
                return 1;
            }
            return exibeModal(&dialog);
        };
        for (int i = 0; i < 5; ++i)
            seam.answerModal(nest);
        exibeModal(&dialog);
        QCOMPARE(sixth, 0);
        QCOMPARE(seam.requests().size(), 5);
    }

    void exportScreenReplacesTheOpenOne()
    {
        RegistroTelas::registra(QStringLiteral("TFrmGerarArquivos"), [] { return new QWidget; });
        RegistroTelas::registra(QStringLiteral("TFrmGeraXML"), [] { return new QWidget; });
        TelaPrincipal window;
        window.m_iniciaAoMostrar = false;
        QVERIFY(window.m_acExpGerArq->isEnabled());
        QVERIFY(!window.m_acExpGerXLS->isEnabled()); // no screen behind it yet
        QVERIFY(!window.m_acParExpQULT->isEnabled());
        window.show();
        window.m_acExpGerArq->trigger();
        QPointer<QWidget> first = window.janelas()->ativa();
        QVERIFY(first);
        window.m_acExpGerarXML->trigger();
        QApplication::processEvents();
        QTRY_VERIFY(!first);
        QCOMPARE(window.mdiArea()->subWindowList().size(), 1);

        // The exit button asks (No preselected); Yes closes the open screen, then ends the program.
        RecordingDialogSeam seam;
        QSignalSpy ended(&window, &TelaPrincipal::terminar);
        seam.answerMessage(DialogSeam::No);
        window.m_btnSair->click();
        QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
        seam.answerMessage(DialogSeam::Yes);
        window.m_btnSair->click();
        QTRY_COMPARE(window.mdiArea()->subWindowList().size(), 0);
        QCOMPARE(ended.count(), 0);
        seam.answerMessage(DialogSeam::Yes);
        window.m_btnSair->click();
        QCOMPARE(ended.count(), 1);
        const DialogSeam::Message exitQuestion = seam.messages().first();
        QCOMPARE(exitQuestion.text, QStringLiteral("Deseja Finalizar o Módulo JUV/YK?"));
        QCOMPARE(exitQuestion.caption, QStringLiteral("Atenção"));
        QCOMPARE(exitQuestion.defaultButton, DialogSeam::No);

        seam.answerMessage(DialogSeam::Yes);
        window.m_acSair->trigger();
        QCOMPARE(seam.messages().last().text, QStringLiteral("Deseja sair do Gerador?"));
        QCOMPARE(seam.messages().last().defaultButton, DialogSeam::Yes);
        QCOMPARE(ended.count(), 2);
    }

    // The end a SIGTERM asks for: the exit path without its questions, open work rolled back.
    void encerraWithoutQuestionsRollsBack()
    {
        TestInstallation ambiente;
        ModuloDados dm;
        TelaPrincipal window;
        window.m_iniciaAoMostrar = false;
        RecordingDialogSeam seam;
        TransactionGuard atual(dm.m_conexao);
        TransactionGuard anterior(dm.m_conexaoAnt);
        QSignalSpy ended(&window, &TelaPrincipal::terminar);
        window.encerra();
        QCOMPARE(ended.count(), 1);
        QVERIFY(!dm.transacaoAberta());
        QCOMPARE(seam.messages().size(), 0);
    }

    void hiddenGroupsComeBackInPlace()
    {
        TelaPrincipal window;
        window.m_iniciaAoMostrar = false;
        QVERIFY(!window.grupoVisivel(window.m_grupoQult));
        QVERIFY(!window.grupoVisivel(window.m_grupoAjustes));
        window.mostraGrupo(window.m_grupoAjustes, true);
        window.mostraGrupo(window.m_grupoQult, true);
        QCOMPARE(window.m_barraGrupos->indexOf(window.m_grupoQult), 3);
        QCOMPARE(window.m_barraGrupos->itemText(4), QStringLiteral("Ajustes Sistema"));
        QCOMPARE(window.m_acExpGerArq->text(), QStringLiteral("Gerador Arq.    "));
        QVERIFY(!window.m_itemQult->isEnabled()); // no converter behind the hidden menu item yet
    }

    // Every group shows its buttons whole: none scrolls sideways, whatever the font.
    void groupsFitTheBar()
    {
        TelaPrincipal window;
        window.m_iniciaAoMostrar = false;
        window.mostraGrupo(window.m_grupoAjustes, true);
        window.mostraGrupo(window.m_grupoQult, true);
        window.resize(1024, 768);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int i = 0; i < window.m_barraGrupos->count(); ++i) {
            window.m_barraGrupos->setCurrentIndex(i);
            QApplication::processEvents();
            QWidget* page = window.m_barraGrupos->widget(i);
            auto* area = qobject_cast<QScrollArea*>(page->parentWidget()->parentWidget());
            QVERIFY(area);
            QVERIFY2(!area->horizontalScrollBar()->isVisible(), qPrintable(window.m_barraGrupos->itemText(i)));
            QVERIFY(page->width() >= page->minimumSizeHint().width());
        }
    }

    void creationCaptionNamesTheBuild()
    {
        // A "juvyk8.exe" beside the program puts its date in the caption; without it the caption is the
        // plain one.
        const QString marca = QCoreApplication::applicationDirPath() + QStringLiteral("/juvyk8.exe");
        QFile::remove(marca);
        {
            TelaPrincipal window;
            QVERIFY(!window.windowTitle().startsWith(QStringLiteral("BRUX 8.0")));
        }
        QFile file(marca);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        TelaPrincipal window;
        QFile::remove(marca);
        QVERIFY2(window.windowTitle().startsWith(QStringLiteral("BRUX 8.0 - MODULO JUV - YK - Atualizado dia ")),
                 qPrintable(window.windowTitle()));
        QVERIFY(window.windowTitle().contains(QStringLiteral(" - Versão: ")));
    }

    void liquidationNumbersGetTheExerciseYear()
    {
        RegistroTelas::registra(QStringLiteral("TfrmNumLiqRestos"), [] { return new QWidget; });
        TelaPrincipal window;
        window.m_iniciaAoMostrar = false;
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
        ProcessSettings settings;
        settings.set(anoExercicio, 0); // CADCLI had no row
        botao->click();
        anoExercicio = 2020;
        botao->click();
        QCOMPARE(anos, QStringList({QStringLiteral("frmNumLiqRestos=0"), QStringLiteral("frmNumLiqRestos=2020")}));
    }

    void editorPathIsSaved()
    {
        QTemporaryDir dir;
        IniFile bruxIni(dir.filePath(QStringLiteral("BRUX.INI")));
        bruxIni.writeString(QStringLiteral("BRUX"), QStringLiteral("Ano"), QStringLiteral("2020"));
        bruxIni.writeString(QStringLiteral("BRUX"), QStringLiteral("Caminho_Base_Dados"),
                            dir.path() + QStringLiteral("/BRUX_8/"));
        bruxIni.writeString(QStringLiteral("BRUX"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
        ProcessSettings settings;
        setExecutableFolder(settings, dir.path());

        RecordingDialogSeam seam;
        {
            TelaCaminhoNotas dialog;
            dialog.formShow();
            QCOMPARE(dialog.m_edCaminho->text(), QString());
            seam.answerPath(QStringLiteral("/usr/bin/my editor"));
            dialog.m_btnAbrir->click();
            dialog.m_btnOK->click();
        }
        QCOMPARE(seam.messageTexts(), QStringList({QStringLiteral("Parâmetro Salvo Com Sucesso!")}));
        IniFile params(TelaCaminhoNotas::arquivoParametros());
        QCOMPARE(params.readString(QStringLiteral("PJUVYK"), QStringLiteral("BLOCO_NOTAS")),
                 QStringLiteral("/usr/bin/my editor"));
        TelaCaminhoNotas again;
        again.formShow();
        QCOMPARE(again.m_edCaminho->text(), QStringLiteral("/usr/bin/my editor"));
    }

    void aRunStopsAtTheNextFileWhenTheProgramIsToldToEnd_data()
    {
        QTest::addColumn<QString>("cenario");
        QTest::addColumn<QString>("fim"); // how the program is told to end
        QTest::addColumn<QString>("espera");
        QTest::addColumn<QStringList>("escritos");

        const QString semestral = QStringLiteral("caixa: Deseja gerar o arquivo no período SEMESTRAL?");
        // A16_ of the semester, which an earlier run wrote, stays as it was: no "Não" was given.
        QTest::newRow("generator, its period question waiting, SIGTERM")
            << QStringLiteral("semestral") << QStringLiteral("sinal") << semestral
            << QStringList{"A16_202006.TXT", "PES_202006.TXT"};
        QTest::newRow("generator, its period question waiting, another copy ends")
            << QStringLiteral("semestral") << QStringLiteral("outra cópia") << semestral
            << QStringList{"A16_202006.TXT", "PES_202006.TXT"};
        // The run never begins.
        QTest::newRow("generator, the sent-remittance question waiting, SIGTERM")
            << QStringLiteral("remessa") << QStringLiteral("sinal")
            << QStringLiteral("caixa: Deseja marcar os registros gerados como \"REMESSA ENVIADA\"?")
            << QStringList{"A16_202006.TXT"};
        const QStringList antesDoAnexo35{"A16_202006.TXT", "ANEXO36.TXT", "PES_202006.TXT"};
        QTest::newRow("generator, in the middle of a file, SIGTERM")
            << QStringLiteral("arquivo") << QStringLiteral("sinal") << QStringLiteral("esperando: ANEXO35.TXT")
            << antesDoAnexo35;
        QTest::newRow("generator, in the middle of a file, the main window closed")
            << QStringLiteral("janela") << QStringLiteral("janela") << QStringLiteral("esperando: ANEXO35.TXT")
            << antesDoAnexo35;
        QTest::newRow("XML screen, in the middle of a document, SIGTERM")
            << QStringLiteral("documento") << QStringLiteral("sinal") << QStringLiteral("esperando: LOA.XML")
            << QStringList{"A16_202006.TXT", "PPA.XML"};
        QTest::newRow("XML screen, the LDO's message waiting, another copy ends")
            << QStringLiteral("aviso") << QStringLiteral("outra cópia") << QStringLiteral("caixa: LDO ")
            << QStringList{"A16_202006.TXT", "PPA.XML"};
    }

    // A logout, a shutdown or another copy of the program ending (which signals this one), or the
    // main window closed, while the generator or the XML screen runs: the run stops at the next file.
    // The files before it stay whole, the one being written never takes the place of the older one
    // (A16_ of the semester an earlier run wrote is there as it was), no later file is begun, no
    // question is answered for the user, and the program ends by its own way out, the stop logged.
    void aRunStopsAtTheNextFileWhenTheProgramIsToldToEnd()
    {
        QFETCH(QString, cenario);
        QFETCH(QString, fim);
        QFETCH(QString, espera);
        QFETCH(QStringList, escritos);

        TestDatabase base;
        TableSeed(base)
            .client({{"CGC", "0"}, {"CLNT1", "Prefeitura"}, {"EST", TableSeed::omit}})
            .entity(1, "Prefeitura",
                    {{"COD_JUV", "0123"}, {"CPF_GESTOR", "12345678909"}, {"NOME_GESTOR", "Maria"}, {"CODJUVYK", 1001}});
        const QString local = base.local();
        base.db().detach();

        TestFolder saida, dados, programa;
        QVERIFY(QFile::copy(TestDatabase::testsPath(QStringLiteral("export/text/fixtures/JUVYK_RECEITAS_2020.XML")),
                            dados.filePath(QStringLiteral("JUVYK_RECEITAS_2020.XML"))));
        const QByteArray semestre("A16 do semestre, da execução anterior\r\n");
        {
            QFile f(saida.filePath(QStringLiteral("A16_202006.TXT")));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(semestre) == semestre.size());
        }
        // A name of its own: ending "the other copies" must reach this desk and nothing else.
        const QString nome = QStringLiteral("mesa_fim_%1").arg(QCoreApplication::applicationPid());
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/mesa_em_execucao"),
                            programa.filePath(nome)));
        QVERIFY(QFile::setPermissions(programa.filePath(nome), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QProcess mesa;
        mesa.setProcessEnvironment(DeskProcess::environment(base.parametros().password));
        mesa.start(programa.filePath(nome), {cenario, local, QStringLiteral("SYSDBA"), saida.path(), dados.path()});
        QVERIFY2(mesa.waitForStarted(), qPrintable(mesa.errorString()));
        QString saidaDaMesa;
        QElapsedTimer relogio;
        relogio.start();
        while (!saidaDaMesa.contains(espera) && mesa.state() == QProcess::Running && relogio.elapsed() < 120000) {
            mesa.waitForReadyRead(200);
            saidaDaMesa += QString::fromUtf8(mesa.readAllStandardOutput());
        }
        QVERIFY2(saidaDaMesa.contains(espera),
                 qPrintable(saidaDaMesa + QString::fromLocal8Bit(mesa.readAllStandardError())));
        if (fim == QLatin1String("sinal"))
            QCOMPARE(::kill(pid_t(mesa.processId()), SIGTERM), 0);
        else if (fim == QStringLiteral("outra cópia"))
            QCOMPARE(finalizaProcesso(nome, false), 1);
        QVERIFY2(mesa.waitForFinished(120000), "the desk goes on after the program was told to end");
        saidaDaMesa += QString::fromUtf8(mesa.readAllStandardOutput());
        const QString erros = QString::fromUtf8(mesa.readAllStandardError());
        QVERIFY2(mesa.exitStatus() == QProcess::NormalExit && mesa.exitCode() == 0, qPrintable(saidaDaMesa + erros));
        QVERIFY2(saidaDaMesa.endsWith(QStringLiteral("fim\n")), qPrintable(saidaDaMesa));

        // Nothing answered after the box the program was told to end at, and no closing message.
        const QString depois = saidaDaMesa.mid(saidaDaMesa.indexOf(espera) + espera.size());
        QVERIFY2(!depois.contains(QLatin1String("caixa: ")) && (!espera.startsWith(QLatin1String("caixa: Deseja")) ||
                                                                !depois.contains(QLatin1String("resposta: "))),
                 qPrintable(saidaDaMesa));
        QVERIFY2(erros.contains(QLatin1String("interromp"), Qt::CaseInsensitive), qPrintable(erros));

        QStringList presentes = QDir(saida.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        presentes.removeIf([](const QString& n) { return n.startsWith(QLatin1String("log_erro_")); });
        QCOMPARE(presentes, escritos);
        QCOMPARE(conteudo(saida.filePath(QStringLiteral("A16_202006.TXT"))), semestre);
        for (const QString& arquivo : escritos) {
            const QByteArray bytes = conteudo(saida.filePath(arquivo));
            if (arquivo.endsWith(QLatin1String(".XML")))
                QVERIFY2(bytes.trimmed().endsWith("</remessa>"), qPrintable(arquivo));
            else if (arquivo != QLatin1String("A16_202006.TXT"))
                QVERIFY2(arquivoInteiro(bytes), qPrintable(arquivo));
        }
    }

    void finalizaProcessoEndsOtherCopiesOnly()
    {
        QTemporaryDir dir;
        // A name no other test's program has: finalizaProcesso ends every process of the user so named,
        // and the program's own test runs a copy of the program beside this one.
        const QString nome = QStringLiteral("juvyk8_fim_%1").arg(QCoreApplication::applicationPid());
        const QString copy = dir.filePath(nome.toUpper());
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), copy));
        QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeUser);
        QProcess other;
        other.start(copy, {QStringLiteral("30")});
        QVERIFY(other.waitForStarted());

        QCOMPARE(finalizaProcesso(nome, true), 1); // terminal services: nothing ends
        QVERIFY(!other.waitForFinished(200));
        QCOMPARE(finalizaProcesso(QStringLiteral("/elsewhere/") + nome.toUpper(), false), 0);
        QCOMPARE(finalizaProcesso(nome, false), 1);
        QVERIFY(other.waitForFinished(5000));
    }

    // A start-up that cannot finish once aborted the program with its reason on the standard error
    // only: a BRUX.INI the reader refuses, or an error while the exercise opens. Each now shows its
    // reason in a box and asks the program to end as a failure, with no data module half made.
    void partidaQueFalhaMostraOMotivo_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("BRUX.INI com um valor de 5000 caracteres")
            << "valor"
            << "O valor da chave \"Caminho_Base_Dados\" da seção [BRUX] do arquivo de configuração %1 "
               "passa de 4096 caracteres; corrija-o.";
        QTest::newRow("BRUX.INI acima de 1024 KB") << "tamanho"
                                                   << "O arquivo de configuração %1 passa de 1024 KB; não foi lido.";
        QTest::newRow("BRUX.INI que é uma pasta") << "pasta"
                                                  << "Não foi possível ler o arquivo de configuração %1: ";
        QTest::newRow("BRUX.INI sem permissão de leitura") << "permissao"
                                                           << "Não foi possível ler o arquivo de configuração %1: ";
        // The settings file is read again as the exercise opens.
        QTest::newRow("BRUX.INI que deixa de ser lido antes da abertura")
            << "depois"
            << "O arquivo de configuração %1 passa de 1024 KB; não foi lido.";
        QTest::newRow("base sem a tabela VERSAO") << "tabela"
                                                  << "A Tabela \"VERSAO";
    }

    void partidaQueFalhaMostraOMotivo()
    {
        QFETCH(QString, caso);
        QFETCH(QString, motivo);
        PartidaPelaJanela partida;
        TestInstallation& ambiente = partida.ambiente;
        const QString ini = ambiente.root + QStringLiteral("exe/BRUX.INI");
        QFile original(ini);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray valido = original.readAll();
        original.close();
        const QByteArray grande = valido + QByteArray(";\r\n").repeated(400 * 1024);
        if (caso == QLatin1String("valor"))
            ambiente.writeIni(valido + "Caminho_Base_Dados=" + QByteArray(5000, 'x') + "\r\n");
        else if (caso == QLatin1String("tamanho"))
            ambiente.writeIni(grande);
        else if (caso == QLatin1String("pasta"))
            QVERIFY(QFile::remove(ini) && QDir().mkdir(ini));
        else if (caso == QLatin1String("permissao")) {
            if (::geteuid() == 0)
                QSKIP("root reads a file whatever its permissions: the folder row fails the same way");
            QVERIFY(QFile::setPermissions(ini, QFileDevice::Permissions()));
        } else if (caso == QLatin1String("tabela"))
            ambiente.current.executeImmediate(QStringLiteral("DROP TABLE VERSAO"));

        RecordingDialogSeam seam;
        TelaPrincipal window;
        window.m_iniciaAoMostrar = false;
        QSignalSpy terminar(&window, &TelaPrincipal::terminar);
        if (caso == QLatin1String("depois"))
            ambiente.writeIni(grande);
        QCOMPARE(seam.messages().size(), 0); // nothing shows before the window does
        window.formShow();
        QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);

        QCOMPARE(seam.messages().size(), 1);
        const DialogSeam::Message m = seam.messages().first();
        if (motivo.contains(QLatin1String("%1")))
            motivo = motivo.arg(QDir::toNativeSeparators(ini));
        QVERIFY2(m.text.contains(motivo), qPrintable(m.text));
        QVERIFY2(m.text.endsWith(QStringLiteral("\r\rO Sistema será finalizado.")), qPrintable(m.text));
        QCOMPARE(m.icon, DialogSeam::Critical);
        QVERIFY(terminacaoSolicitada());
        QVERIFY(terminacaoPorFalha());
        QCOMPARE(terminar.count(), 1);
        // A data module that could not read its settings never became the process's own.
        const bool criado = caso == QLatin1String("depois") || caso == QLatin1String("tabela");
        QCOMPARE(moduloDados != nullptr, criado);
    }

    // The program told to end while start-up's one-time fix-up question waits: whatever the box gives
    // back on its way out, nothing is fixed up, nothing else is shown, and the program ends without
    // the status of a failure, the question logged as not answered.
    void perguntaDaPartidaNaoERespondidaNoFim()
    {
        PartidaPelaJanela partida;
        TestInstallation& ambiente = partida.ambiente;

        RecordingDialogSeam seam;
        seam.answerMessage([](const DialogSeam::Message&) {
            StopRequest::request();
            return DialogSeam::Yes;
        });
        TelaPrincipal window;
        window.m_iniciaAoMostrar = false;
        QSignalSpy terminar(&window, &TelaPrincipal::terminar);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Interrompido pelo encerramento do "
                                                                             "programa: pergunta não respondida")));
        window.formShow();

        QCOMPARE(seam.messages().size(), 1);
        QCOMPARE(seam.messages().first().caption,
                 QStringLiteral(" Fontes de Recursos do QULT - Modelo VIII / Anexo 01 -DESPESA "));
        QCOMPARE(SqlQuery::firstValue(ambiente.current, QStringLiteral("SELECT COUNT(*) FROM FONCODIGO"))->toInt(), 0);
        QVERIFY(terminacaoSolicitada());
        QVERIFY(!terminacaoPorFalha());
        QCOMPARE(terminar.count(), 1);
    }
};

QTEST_MAIN(TestTelaPrincipal)
#include "tst_TelaPrincipal.moc"
