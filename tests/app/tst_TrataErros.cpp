/*
 * Checks the message box functions by what reaches the dialog seam: caption, text, icon, buttons,
 * preselected button and the answer returned. Each test builds a RecordingDialogSeam on its stack
 * before calling, so the call is recorded there and read back through messages() in call order.
 * caixaAviso runs once per row of its data table, while the other tests are single scripts.
 */
#include "app/TrataErros.h"
#include "support/RecordingDialogSeam.h"

#include <QTest>

class TestTrataErros : public QObject
{
    Q_OBJECT

private slots:
    void caixaAviso_data();
    void caixaAviso();
    void mostraMensagem();
    void perguntaMensagemDevolveResposta();
};

void TestTrataErros::caixaAviso_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("0") << 0 << "Atenção";
    QTest::newRow("1") << 1 << "Erro";
    QTest::newRow("2") << 2 << "Informação";
    // Values past 2 still give a box, with an empty caption; 255 is the largest an unsigned char
    // holds.
    QTest::newRow("3") << 3 << "";
    QTest::newRow("255") << 255 << "";
}

void TestTrataErros::caixaAviso()
{
    QFETCH(int, tipo);
    QFETCH(QString, titulo);
    RecordingDialogSeam seam;
    ::caixaAviso("Linha 1\rLinha 2", static_cast<unsigned char>(tipo));
    // A failed QCOMPARE leaves the function, so first() is reached only when a message was
    // recorded.
    QCOMPARE(seam.messages().size(), 1);
    const auto m = seam.messages().first();
    QCOMPARE(m.caption, titulo);
    QCOMPARE(m.text, QStringLiteral("Linha 1\rLinha 2"));
    QCOMPARE(m.icon, DialogSeam::Warning);
    QCOMPARE(m.buttons, int(DialogSeam::Ok));
}

void TestTrataErros::mostraMensagem()
{
    RecordingDialogSeam seam;
    ::mostraMensagem("Informações Salvas com Sucesso!", TipoMensagem::Informacao);
    ::mostraMensagem("Falhou", TipoMensagem::Erro, DialogSeam::Ok | DialogSeam::Cancel);
    QCOMPARE(seam.messages().size(), 2);
    QCOMPARE(seam.messages()[0].caption, QStringLiteral("Informação"));
    QCOMPARE(seam.messages()[0].icon, DialogSeam::Information);
    QCOMPARE(seam.messages()[0].buttons, int(DialogSeam::Ok));
    QCOMPARE(seam.messages()[1].caption, QStringLiteral("Erro"));
    QCOMPARE(seam.messages()[1].icon, DialogSeam::Critical);
    QCOMPARE(seam.messages()[1].buttons, int(DialogSeam::Ok | DialogSeam::Cancel));
}

void TestTrataErros::perguntaMensagemDevolveResposta()
{
    RecordingDialogSeam seam;
    // One answer serves one question: the same call returns Yes first, then No from its
    // preselected button.
    seam.answerMessage(DialogSeam::Yes);
    QCOMPARE(
        perguntaMensagem("Deseja sair?", TipoMensagem::Confirmacao, DialogSeam::Yes | DialogSeam::No, DialogSeam::No),
        DialogSeam::Yes);
    // Unanswered, the preselected button wins.
    QCOMPARE(
        perguntaMensagem("Deseja sair?", TipoMensagem::Confirmacao, DialogSeam::Yes | DialogSeam::No, DialogSeam::No),
        DialogSeam::No);
    QCOMPARE(seam.messages()[0].defaultButton, DialogSeam::No);
    QCOMPARE(seam.messages()[0].caption, QStringLiteral("Confirmação"));
    QCOMPARE(seam.messages()[0].icon, DialogSeam::Question);
}

QTEST_GUILESS_MAIN(TestTrataErros)
#include "tst_TrataErros.moc"
