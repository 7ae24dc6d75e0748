/*
 * Runs the application object through one QTest program: the exception window, errors thrown
 * inside events, SIGTERM, Qt's dialog texts and the window icon. The main function builds a single
 * Aplicacao before the test object, and all slots share it along with other process-wide state.
 * Slots run in declared order, and the first one counts on that, since it requires that no
 * TelaAppException exists yet.
 */
#include "app/Caminhos.h"
#include "app/TratadorExcecoes.h"
#include "app/ui/Aplicacao.h"
#include "app/ui/TelaAppException.h"
#include "support/EmptyInstallation.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>
#include <unistd.h>

class TestAplicacao : public QObject
{
    Q_OBJECT

private slots:
    void pastaIniInstalaOTratador();
    void excecaoDeUmEventoViraMensagem();
    void sigtermPedeTerminacao();
    void dialogosDoQtEmPortugues();
    void janelasMostramOIconeDoPrograma();
};

void TestAplicacao::pastaIniInstalaOTratador()
{
    QTemporaryDir dir;
    ProcessSettings settings;
    setExecutableFolder(settings, dir.path());
    // Must hold before pastaINI() runs, so that the next check shows this very call created the
    // window. A slot placed earlier that creates it would fail here.
    QVERIFY(!TelaAppException::instancia());
    pastaINI();
    QVERIFY(TelaAppException::instancia());
    QVERIFY(tratadorErrosInstalado());
    QVERIFY(!TelaAppException::instancia()->isVisible());
    QCOMPARE(TelaAppException::instancia()->objectName(), QStringLiteral("frmAppException"));
}

void TestAplicacao::excecaoDeUmEventoViraMensagem()
{
    RecordingDialogSeam seam;
    bool depois = false;
    QTimer::singleShot(0, this, [] { throw std::runtime_error("falha no evento"); });
    // Queued after the throwing callback, so depois turns true only if the event loop outlives the
    // exception.
    QTimer::singleShot(0, this, [&] { depois = true; });
    QTRY_VERIFY(depois);
    QCOMPARE(seam.messages().size(), 1);
    QCOMPARE(seam.messages()[0].text, QStringLiteral("O seguinte erro ocorreu...\rErro:falha no evento"));
}

// A logout or a service stop sends SIGTERM: the process is not killed and its connections stay
// (the database client library would shut them down), the event loop hears it.
void TestAplicacao::sigtermPedeTerminacao()
{
    auto* app = qobject_cast<Aplicacao*>(QCoreApplication::instance());
    QVERIFY(app);
    auto base = std::make_unique<TestDatabase>();
    QSignalSpy pedido(app, &Aplicacao::terminacaoPedida);
    QVERIFY(::raise(SIGTERM) == 0);
    QTRY_COMPARE(pedido.count(), 1);
    // Sent from elsewhere, it interrupts the event loop's wait, as a logout's does.
    std::thread outro([] {
        // The delay lets the main thread settle into the wait below before the signal comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(::getpid(), SIGTERM);
    });
    QTRY_COMPARE(pedido.count(), 2);
    outro.join();
    // Leaves 200 ms for any late reaction to the signals before the query checks the attachment.
    QTest::qWait(200);
    QCOMPARE(base->scalar(QStringLiteral("select 1 from rdb$database")).toInt(), 1);
    // The way out detaches as usual: nothing left of the interruption makes the client library spin.
    base.reset();
}

void TestAplicacao::dialogosDoQtEmPortugues()
{
    QDialogButtonBox botoes(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Save |
                            QDialogButtonBox::Cancel);
    QCOMPARE(botoes.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sim"));
    QCOMPARE(botoes.button(QDialogButtonBox::No)->text(), QStringLiteral("&Não"));
    QCOMPARE(botoes.button(QDialogButtonBox::Save)->text(), QStringLiteral("Salvar"));
    QCOMPARE(botoes.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    QFileDialog arquivo;
    // A native dialog has no Qt child widgets, so lookInLabel could not be found in it.
    arquivo.setOption(QFileDialog::DontUseNativeDialog);
    const QLabel* examinar = arquivo.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(examinar);
    QVERIFY2(!examinar->text().contains(QStringLiteral("Look in")), qPrintable(examinar->text()));
}

void TestAplicacao::janelasMostramOIconeDoPrograma()
{
    QVERIFY(!QApplication::windowIcon().isNull());
    QVERIFY(!QApplication::windowIcon().pixmap(32, 32).isNull());
    QWidget janela;
    // A widget without its own icon falls back to the application's; equal cache keys mean the
    // same icon.
    QCOMPARE(janela.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

int main(int argc, char** argv)
{
    // Not QTEST_MAIN, whose plain QApplication would fail the cast to Aplicacao in the SIGTERM
    // test.
    Aplicacao app(argc, argv);
    TestAplicacao t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_Aplicacao.moc"
