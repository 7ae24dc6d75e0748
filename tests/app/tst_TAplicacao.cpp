#include "app/uAppException.h"
#include "app/ui/TAplicacao.h"
#include "app/ui/TfrmAppException.h"
#include "support/RecordingDialogSeam.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TestTAplicacao : public QObject
{
    Q_OBJECT

private slots:
    void pastaIniInstalaOTratador();
    void excecaoDeUmEventoViraMensagem();
};

void TestTAplicacao::pastaIniInstalaOTratador()
{
    QTemporaryDir dir;
    DefinePastaExecutavel(dir.path());
    QVERIFY(!TfrmAppException::instancia());
    PastaINI();
    QVERIFY(TfrmAppException::instancia());
    QVERIFY(TratadorErrosInstalado());
    QVERIFY(!TfrmAppException::instancia()->isVisible());
    QCOMPARE(TfrmAppException::instancia()->objectName(), QStringLiteral("frmAppException"));
    DefinePastaExecutavel(QString());
}

void TestTAplicacao::excecaoDeUmEventoViraMensagem()
{
    RecordingDialogSeam seam;
    bool depois = false;
    QTimer::singleShot(0, this, [] { throw std::runtime_error("falha no evento"); });
    QTimer::singleShot(0, this, [&] { depois = true; });
    QTRY_VERIFY(depois);
    QCOMPARE(seam.messages().size(), 1);
    QCOMPARE(seam.messages()[0].text, QStringLiteral("O seguinte erro ocorreu...\rErro:falha no evento"));
}

int main(int argc, char** argv)
{
    TAplicacao app(argc, argv);
    TestTAplicacao t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_TAplicacao.moc"
