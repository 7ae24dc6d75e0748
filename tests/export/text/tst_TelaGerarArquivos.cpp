#include "app/ui/JanelasMdi.h"
#include "app/ui/TelaAguardeVista.h"
#include "app/ui/TelaPrincipal.h"
#include "export/text/ListaArquivos.h"
#include "export/text/ui/TelaGerarArquivos.h"
#include "platform/IniFile.h"
#include "platform/SqlConnection.h"
#include "platform/ui/WidgetComandoTela.h"
#include "support/FailingDevice.h"
#include "support/FullDisk.h"
#include "support/RecordingDialogSeam.h"
#include "support/ScopedSeam.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <QTreeView>

namespace {

// An exercise with two entities, the client's being the second, and JUVYKPARAM.INI pointing at
// an output folder.
struct Ambiente
{
    TestDatabase base;
    SqlConnection conexao{base.db()};
    TestFolder saida, dados;
    RecordingDialogSeam seam;

    Ambiente()
    {
        TableSeed(base)
            .client({{"CLNT1", "Prefeitura"}, {"EST", TableSeed::omit}, {"EMPRESA", 2}})
            .entity(1, "Câmara",
                    {{"COD_JUV", "0456"}, {"CPF_GESTOR", "12345678909"}, {"NOME_GESTOR", "Ana"}, {"CODJUVYK", "1002"}})
            .entity(
                2, "Prefeitura",
                {{"COD_JUV", "0123"}, {"CPF_GESTOR", "12345678909"}, {"NOME_GESTOR", "Maria"}, {"CODJUVYK", "1001"}});
        QFile::copy(TestDatabase::testsPath(QStringLiteral("export/text/fixtures/JUVYK_RECEITAS_2020.XML")),
                    dados.filePath(QStringLiteral("JUVYK_RECEITAS_2020.XML")));
        IniFile(dados.filePath(QStringLiteral("JUVYKPARAM.INI")))
            .writeString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOTXT"), saida.path());
    }

    ContextoGerador contexto()
    {
        return {&conexao, nullptr, dados.path(), dados.path(), [] { return QStringLiteral("2020"); }};
    }

    // The twelve months of December 2020 and one annex line, so that a sixth-bimester A03_ needs
    // no calculation.
    void anexo03Dezembro()
    {
        for (int m = 1; m <= 12; ++m)
            base.exec(
                QStringLiteral("UPDATE OR INSERT INTO ANEXO_RREO_03 (PK_ANEXO_RREO_03, CODIGO, MES, ANO, "
                               "LAYOUT_STN, MES%1) VALUES (-1, 0, '12', '2020', 'S', ?) MATCHING (PK_ANEXO_RREO_03)")
                    .arg(m),
                {m * 10000 + 2020});
        base.exec("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, MES1, MES12) "
                  "VALUES (1, '12', '2020', 'S', 10, 20)");
    }
};

} // namespace

class TestTelaGerarArquivos : public QObject
{
    Q_OBJECT

private slots:
    void abertura();
    void escolhaDeArquivos();
    void geracao();
    void falhaDeGravacaoDevolveATela();
    void execucaoNaoSeInterrompe();
    void passoLongoDeixaATelaAtender();
    void escFechaDepoisDaExecucao();
    void pastaInvalidaNaoEhGravada();
    void pastaQueNaoSeGravaVoltaAAnterior();
};

void TestTelaGerarArquivos::abertura()
{
    Ambiente a;
    TelaGerarArquivos tela(a.contexto());
    tela.show();
    QCOMPARE(tela.m_edtLocal->text(), a.saida.path());
    QCOMPARE(tela.m_cbent->count(), 3);
    QCOMPARE(tela.m_cbent->currentText(), QStringLiteral("0002 - Prefeitura"));
    QVERIFY(tela.m_gbEnt->isVisible());
    QVERIFY(!tela.m_gbVin->isVisible());
    QVERIFY(!tela.m_pcGera->isTabVisible(tela.m_pcGera->indexOf(tela.m_tsAnual)));

    // "Anexo 09" and "Anexo 10" never give a file; the others only once their writer exists.
    QVERIFY(!tela.m_ckAnexo09->isEnabled());
    QVERIFY(!tela.m_ckAnexo10->isEnabled());
    QVERIFY(tela.m_ckAnexo03->isEnabled());
}

void TestTelaGerarArquivos::escolhaDeArquivos()
{
    Ambiente a;
    TelaGerarArquivos tela(a.contexto());
    tela.show();

    tela.m_bimRef->setCurrentIndex(5);
    const int anual = tela.m_pcGera->indexOf(tela.m_tsAnual);
    QVERIFY(tela.m_pcGera->isTabVisible(anual));
    tela.m_ckAnualTodos->click();
    QVERIFY(tela.m_ckAnualTodos->isChecked());
    tela.m_bimRef->setCurrentIndex(2);
    QVERIFY(!tela.m_pcGera->isTabVisible(anual));
    QVERIFY(!tela.m_ckAnualTodos->isChecked());
    QCOMPARE(tela.m_pcGera->currentWidget(), tela.m_tsBim);

    tela.m_ckBimTodos->click();
    QVERIFY(tela.m_ckAnexo03->isChecked());
    QVERIFY(!tela.m_ckAnexo10->isChecked());
    tela.m_ckBimTodos->click();
    QVERIFY(!tela.m_ckAnexo03->isChecked());

    tela.m_pcGera->setCurrentWidget(tela.m_tsMes);
    QVERIFY(tela.m_cbMes->isVisible());
    QVERIFY(!tela.m_bimRef->isVisible());

    tela.m_rbfundo->setChecked(true);
    QVERIFY(tela.m_gbVin->isVisible());
    QVERIFY(!tela.m_gbEnt->isVisible());
}

// A run from the button: the file is written and listed, the screen is usable again, and a
// double click on the finished file asks for an editor when none is configured.
void TestTelaGerarArquivos::geracao()
{
    Ambiente a;
    a.anexo03Dezembro();
    TelaGerarArquivos tela(a.contexto());
    tela.show();
    tela.m_bimRef->setCurrentIndex(5);
    tela.m_ckAnexo03->setChecked(true);
    tela.m_gerar->click();

    QCOMPARE(a.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});
    QVERIFY(QFile::exists(QDir(a.saida.path()).filePath(QStringLiteral("A03_202006.TXT"))));
    QCOMPARE(tela.m_lstArqs->model()->rowCount(), 1);
    QCOMPARE(tela.m_lstArqs->model()->index(0, 1).data().toString(), QStringLiteral("15"));
    QVERIFY(tela.m_gerar->isEnabled());
    QVERIFY(tela.m_cbent->isEnabled());
    QCOMPARE(tela.m_p2->value(), tela.m_p2->maximum());

    tela.m_lstArqs->setCurrentIndex(tela.m_lstArqs->model()->index(0, 0));
    tela.lstArqsDblClick();
    QCOMPARE(a.seam.messageTexts().size(), 2);
    QVERIFY(a.seam.messageTexts().last().startsWith(QStringLiteral("Aplicativo para abrir o Arquivo")));
}

// A disk that fails mid-file ends the run as a run with errors, with the system's reason; the
// screen is usable again, the please-wait window is gone and the file's row shows the failure.
void TestTelaGerarArquivos::falhaDeGravacaoDevolveATela()
{
    Ambiente a;
    a.base.exec("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, MES1) VALUES (1, '02', '2020', 'S', 10)");
    TelaGerarArquivos tela(a.contexto());
    tela.show();
    tela.m_dmGerarArquivos->arquivo().m_deviceFactory = [](const QString&) {
        return std::make_unique<FailingDevice>(300);
    };
    tela.m_ckAnexo03->setChecked(true);
    tela.gerarClick();
    QVERIFY(tela.m_gerar->isEnabled());
    QVERIFY(tela.m_fechar->isEnabled());
    QVERIFY(!telaAguardeVista);
    QCOMPARE(tela.m_dmGerarArquivos->lstArqs()->linha(0).estado, ListaArquivos::CriadoComErros);
    QCOMPARE(a.seam.messageTexts().size(), 1);
    QVERIFY2(a.seam.messageTexts().first().startsWith(QStringLiteral("Arquivos Gerados com Erro!\r")) &&
                 a.seam.messageTexts().first().contains(QLatin1String("No space left on device")),
             qPrintable(a.seam.messageTexts().first()));
}

// While a run is going on, the screen refuses to close (its button, Esc, the main window's exit or
// another export screen taking its place) and a second run cannot start; the main window's commands
// are disabled meanwhile and each comes back as it was, those without a screen still disabled.
void TestTelaGerarArquivos::execucaoNaoSeInterrompe()
{
    Ambiente a;
    a.anexo03Dezembro();
    TelaPrincipal principal;
    principal.m_iniciaAoMostrar = false;
    principal.show();
    QHash<QToolButton*, bool> antes;
    for (QToolButton* b : principal.m_barraGrupos->findChildren<QToolButton*>())
        antes.insert(b, b->isEnabled());
    QVERIFY(!principal.m_btnEnt->isEnabled()); // no registration screen in this program

    QPointer<TelaGerarArquivos> tela = new TelaGerarArquivos(a.contexto());
    QVERIFY(principal.janelas()->abre(tela));
    tela->m_bimRef->setCurrentIndex(5);
    tela->m_ckAnexo03->setChecked(true);

    QStringList duranteAExecucao;
    bool tentou = false;
    connect(tela->m_dmGerarArquivos, &GerarArquivos::onProgresso1, tela, [&] {
        if (tentou)
            return;
        tentou = true;
        duranteAExecucao << QStringLiteral("close %1").arg(tela->close());
        QMetaObject::invokeMethod(tela->findChild<QShortcut*>(), "activated");
        duranteAExecucao << QStringLiteral("other screen %1").arg(principal.janelas()->abre(new QWidget) != nullptr);
        tela->gerarClick();
        duranteAExecucao << QStringLiteral("group bar %1, menu %2, exit %3")
                                .arg(principal.m_barraGrupos->isEnabled())
                                .arg(principal.menuBar()->isEnabled())
                                .arg(principal.m_btnSair->isEnabled());
    });
    tela->m_gerar->click();

    QVERIFY(tela);
    QCOMPARE(duranteAExecucao, (QStringList{QStringLiteral("close 0"), QStringLiteral("other screen 0"),
                                            QStringLiteral("group bar 0, menu 0, exit 0")}));
    QCOMPARE(principal.janelas()->ativa(), tela.data());
    QCOMPARE(a.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});
    QCOMPARE(tela->m_lstArqs->model()->rowCount(), 1);
    for (auto b = antes.cbegin(); b != antes.cend(); ++b)
        QVERIFY2(b.key()->isEnabled() == b.value(), qPrintable(b.key()->objectName()));
    QVERIFY(principal.m_barraGrupos->isEnabled() && principal.menuBar()->isEnabled());

    // Once the run is over the screen closes as ever.
    QVERIFY(tela->close());
    QTRY_VERIFY(!tela);
}

// A step that reads the database for long lets the screen answer while it reads, not only between
// records: the annex-14 pair of a month without movements writes no record, but reads every one of
// thousands of programs, and a timer of the screen fires all along, with the run's files and
// message as ever.
void TestTelaGerarArquivos::passoLongoDeixaATelaAtender()
{
    Ambiente a;
    const int programas = 3000;
    a.base.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                               "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES (:I, 'PROGRAMA ' || :I); "
                               "I = I + 1; END END")
                    .arg(programas));
    TelaGerarArquivos tela(a.contexto());
    tela.show();
    tela.m_dmGerarArquivos->m_intervaloAtualiza = 0;
    tela.m_pcGera->setCurrentWidget(tela.m_tsMes);
    tela.m_rbRegeracao->setChecked(true);
    tela.m_ckAnexo14->setChecked(true);

    int batidas = 0;
    QTimer relogio;
    relogio.setInterval(0);
    connect(&relogio, &QTimer::timeout, &tela, [&] { ++batidas; });
    relogio.start();
    tela.m_gerar->click();
    relogio.stop();

    QCOMPARE(a.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});
    QCOMPARE(QDir(a.saida.path()).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name),
             (QStringList{"1001_012020_Anexo14.xml", "1001_012020_Anexo14DadosComplementares.xml"}));
    QVERIFY2(batidas >= programas, qPrintable(QStringLiteral("%1 batidas").arg(batidas)));
}

// After a run the screen's window is active again, so Esc closes it without a click first.
void TestTelaGerarArquivos::escFechaDepoisDaExecucao()
{
    Ambiente a;
    a.anexo03Dezembro();
    TelaGerarArquivos tela(a.contexto());
    tela.show();
    tela.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&tela));
    tela.m_bimRef->setCurrentIndex(5);
    tela.m_ckAnexo03->setChecked(true);
    tela.m_gerar->click();
    QCOMPARE(a.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});

    QTest::keyClick(&tela, Qt::Key_Escape);
    QVERIFY(!tela.isVisible());
}

// A folder no settings file can hold is refused before it is saved and before a run.
void TestTelaGerarArquivos::pastaInvalidaNaoEhGravada()
{
    Ambiente a;
    TelaGerarArquivos tela(a.contexto());
    tela.show();
    const QString ini = a.dados.filePath(QStringLiteral("JUVYKPARAM.INI"));
    a.seam.answerPath(a.saida.path() + QStringLiteral("\r\n[PJUVYK]\r\nBLOCO_NOTAS=/bin/sh"));
    tela.m_pesp->click();
    QCOMPARE(IniFile(ini).readString(QStringLiteral("PJUVYK"), QStringLiteral("BLOCO_NOTAS")), QString());
    QCOMPARE(IniFile(ini).readString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOTXT")), a.saida.path());
    QCOMPARE(a.seam.messageTexts(),
             QStringList{QStringLiteral("Caminho para salvar os arquivos inválido. Verifique!")});

    tela.m_edtLocal->setText(a.saida.path() + QStringLiteral("\n"));
    tela.m_ckAnexo03->setChecked(true);
    tela.m_gerar->click();
    QCOMPARE(a.seam.messageTexts().size(), 2);
    QCOMPARE(a.seam.messageTexts().last(), QStringLiteral("Caminho para salvar os arquivos inválido. Verifique!"));
    QCOMPARE(QDir(a.saida.path()).entryList(QDir::Files), QStringList());
}

// A folder the settings file cannot take (its disk full) is not shown as chosen: the edit goes back
// to the folder the file still names, so the screen never shows one folder while the file names
// another.
void TestTelaGerarArquivos::pastaQueNaoSeGravaVoltaAAnterior()
{
    FullDisk disco;
    if (!disco.skipReason().isEmpty())
        QSKIP(qPrintable(disco.skipReason()));
    Ambiente a;
    WidgetComandoTela comandos;
    const ScopedSeam<ComandoTela::Backend> instalados(comandos);
    const QString ini = disco.filePath(QStringLiteral("JUVYKPARAM.INI"));
    QVERIFY(IniFile(ini).writeString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOTXT"), a.saida.path()));
    ContextoGerador contexto = a.contexto();
    contexto.pastaDados = disco.path();
    TelaGerarArquivos tela(contexto);
    tela.show();
    QCOMPARE(tela.m_edtLocal->text(), a.saida.path());
    QVERIFY(disco.fill());

    QTemporaryDir outra;
    a.seam.answerPath(outra.path());
    tela.m_pesp->click();
    QCOMPARE(a.seam.messageTexts().size(), 1);
    QVERIFY2(a.seam.messageTexts().first().startsWith(QStringLiteral("Não foi possível gravar a pasta dos arquivos")),
             qPrintable(a.seam.messageTexts().first()));
    QCOMPARE(tela.m_edtLocal->text(), a.saida.path());
    QCOMPARE(IniFile(ini).readString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOTXT")), a.saida.path());
}

QTEST_MAIN(TestTelaGerarArquivos)
#include "tst_TelaGerarArquivos.moc"
