#include "support/RecordingDialogSeam.h"

#include "platform/StopRequest.h"
#include "platform/ui/WidgetDialogSeam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class TestDialogSeam : public QObject
{
    Q_OBJECT

private slots:
    void recordingSeamInstallsAndRestores();
    void recordingSeamAnswersFromTheScript();
    void modalScriptSeesTheWindow();
    void widgetSeamShowsLineBreaksAndReturnsTheButton();
    void nothingIsAskedOnceTheProgramIsEnding();
    void aQuestionWaitingWhenTheProgramEndsIsNotAnswered();
};

namespace {

// The stop request is process-wide: each test that makes one takes it back, however it ends.
struct StopForThisTest
{
    ~StopForThisTest() { StopRequest::clear(); }
};

const DialogSeam::Message kQuestion{QStringLiteral("Confirmação"),
                                    QStringLiteral("Deseja gerar o arquivo no período SEMESTRAL?"),
                                    DialogSeam::Question, DialogSeam::Yes | DialogSeam::No, DialogSeam::Yes};

} // namespace

void TestDialogSeam::recordingSeamInstallsAndRestores()
{
    DialogSeam& silent = DialogSeam::current();
    {
        RecordingDialogSeam outer;
        QCOMPARE(&DialogSeam::current(), &outer);
        {
            RecordingDialogSeam inner;
            QCOMPARE(&DialogSeam::current(), &inner);
        }
        QCOMPARE(&DialogSeam::current(), &outer);
    }
    QCOMPARE(&DialogSeam::current(), &silent);
}

void TestDialogSeam::recordingSeamAnswersFromTheScript()
{
    RecordingDialogSeam seam;
    seam.answerMessage(DialogSeam::No);
    seam.answerPath(QStringLiteral("/tmp/a.txt"));

    DialogSeam::Message question{QStringLiteral("Atenção"), QStringLiteral("Gerar?\rSim ou não"), DialogSeam::Question,
                                 DialogSeam::Yes | DialogSeam::No, DialogSeam::Yes};
    QCOMPARE(DialogSeam::current().message(question), DialogSeam::No);
    // Script used up: the default button, then the first sensible one.
    QCOMPARE(DialogSeam::current().message(question), DialogSeam::Yes);
    DialogSeam::Message info{QStringLiteral("Aviso"), QStringLiteral("Pronto"), DialogSeam::Information,
                             DialogSeam::Ok | DialogSeam::Cancel, DialogSeam::NoButton};
    QCOMPARE(DialogSeam::current().message(info), DialogSeam::Ok);
    QCOMPARE(
        DialogSeam::current().saveFileName(QStringLiteral("Salvar"), QStringLiteral("/tmp"), QStringLiteral("*.txt")),
        QStringLiteral("/tmp/a.txt"));
    QCOMPARE(DialogSeam::current().existingDirectory(QStringLiteral("Pasta"), QString()), QString());

    QCOMPARE(seam.requests().size(), 5);
    QCOMPARE(seam.messageTexts(), QStringList({QStringLiteral("Gerar?\rSim ou não"),
                                               QStringLiteral("Gerar?\rSim ou não"), QStringLiteral("Pronto")}));
    QCOMPARE(seam.messages().at(2).icon, DialogSeam::Information);
    QCOMPARE(seam.requests().at(3).kind, RecordingDialogSeam::SaveFile);
    QCOMPARE(seam.requests().at(3).filter, QStringLiteral("*.txt"));
    QCOMPARE(seam.requests().at(4).kind, RecordingDialogSeam::Directory);
    QCOMPARE(seam.unusedAnswers(), 0);
}

void TestDialogSeam::modalScriptSeesTheWindow()
{
    RecordingDialogSeam seam;
    QString seen;
    seam.answerModal([&seen](QObject* window) {
        seen = window->objectName();
        return int(QDialog::Accepted);
    });
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("FrmParametros"));
    QCOMPARE(DialogSeam::current().execModal(&dialog), int(QDialog::Accepted));
    QCOMPARE(DialogSeam::current().execModal(&dialog), 0);
    QCOMPARE(seen, QStringLiteral("FrmParametros"));
    QCOMPARE(seam.requests().at(0).windowClass, QStringLiteral("QDialog"));
    QCOMPARE(seam.requests().at(0).windowName, QStringLiteral("FrmParametros"));
    QCOMPARE(seam.requests().at(0).answer, int(QDialog::Accepted));
}

void TestDialogSeam::widgetSeamShowsLineBreaksAndReturnsTheButton()
{
    WidgetDialogSeam seam;
    QString shownText;
    QTimer::singleShot(0, [&shownText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        shownText = box->text();
        box->button(QMessageBox::No)->click();
    });
    const DialogSeam::Button pressed =
        seam.message({QStringLiteral("Atenção"), QStringLiteral("Linha 1\rLinha 2\r\nLinha 3"), DialogSeam::Question,
                      DialogSeam::Yes | DialogSeam::No, DialogSeam::Yes});
    QCOMPARE(pressed, DialogSeam::No);
    QCOMPARE(shownText, QStringLiteral("Linha 1\nLinha 2\nLinha 3"));
}

// Once the program has been told to end, a question is never put to the user (nor answered with its
// default): the caller gets StopRequest::Interrupted. A notice, which asks nothing, is still shown.
void TestDialogSeam::nothingIsAskedOnceTheProgramIsEnding()
{
    StopForThisTest stop;
    RecordingDialogSeam seam;
    DialogSeam& dialogs = DialogSeam::current();
    QCOMPARE(dialogs.message(kQuestion), DialogSeam::Yes);
    StopRequest::request();
    QVERIFY_THROWS_EXCEPTION(StopRequest::Interrupted, dialogs.message(kQuestion));
    QVERIFY_THROWS_EXCEPTION(StopRequest::Interrupted,
                             dialogs.saveFileName(QStringLiteral("Salvar"), QString(), QString()));
    QVERIFY_THROWS_EXCEPTION(StopRequest::Interrupted, dialogs.existingDirectory(QStringLiteral("Pasta"), QString()));
    QDialog window;
    QVERIFY_THROWS_EXCEPTION(StopRequest::Interrupted, dialogs.execModal(&window));
    const DialogSeam::Message notice{QStringLiteral("Aviso"), QStringLiteral("Pronto"), DialogSeam::Information,
                                     DialogSeam::Ok, DialogSeam::NoButton};
    QCOMPARE(dialogs.message(notice), DialogSeam::Ok);
    QCOMPARE(seam.messageTexts(), (QStringList{kQuestion.text, QStringLiteral("Pronto")}));
    QCOMPARE(seam.requests().size(), 2);
}

// A box that is open when the request comes is closed on the way out (as by Esc, which reads "No"):
// that is not the user's answer, and the caller is told so instead of going on with "No".
void TestDialogSeam::aQuestionWaitingWhenTheProgramEndsIsNotAnswered()
{
    StopForThisTest stop;
    WidgetDialogSeam seam;
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        shown = true;
        StopRequest::request();
        box->reject();
    });
    try {
        seam.message(kQuestion);
        QFAIL("the question was taken as answered");
    } catch (const StopRequest::Interrupted& e) {
        QVERIFY2(e.what().contains(kQuestion.text), qPrintable(e.what()));
    }
    QVERIFY(shown);
}

QTEST_MAIN(TestDialogSeam)
#include "tst_DialogSeam.moc"
