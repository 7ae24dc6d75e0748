/*
 * Checks the text that atribuiValorEdit writes into a QLineEdit. The data rows cover rounding,
 * with the decimals taken from the edit's QDoubleValidator when it has one; the other slots cover
 * text selection under focus and the special display of zero when the application is named
 * Designer.
 */
#include "app/ui/AtribuiValorEdit.h"

#include <QApplication>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QtTest>

#include <cstdlib>

class TestAtribuiValorEdit : public QObject
{
    Q_OBJECT

private slots:
    void texto_data();
    void texto();
    void focoSelecionaOTexto();
    void zeroNoEditorDeFormularios();
};

void TestAtribuiValorEdit::texto_data()
{
    QTest::addColumn<QByteArray>("valor"); // read as an extended float
    QTest::addColumn<int>("decimais");     // -1: no validator
    QTest::addColumn<QString>("esperado");
    QTest::newRow("quantia") << QByteArray("1234.5") << 2 << "1234,50";
    // Halves go away from zero: -2.675 gives -2,68. A double would hold 2.67499..., just below the
    // half.
    QTest::newRow("metade para longe do zero") << QByteArray("-2.675") << 2 << "-2,68";
    QTest::newRow("sobe de casa") << QByteArray("999.995") << 2 << "1000,00";
    QTest::newRow("pequeno") << QByteArray("0.000123") << 5 << "0,00012";
    // The sign goes with the digits: -0.001 rounds to 0,00, not -0,00.
    QTest::newRow("negativo que zera") << QByteArray("-0.001") << 2 << "0,00";
    // Without a validator the value rounds to a whole number; half-to-even would give 2.
    QTest::newRow("sem validador e inteiro") << QByteArray("2.5") << -1 << "3";
    QTest::newRow("zero") << QByteArray("0.0") << 2 << "0,00";
    // Past the 20th significant digit only zeros.
    QTest::newRow("20 digitos") << QByteArray("12345678901234567890.0") << 3 << "12345678901234567890,000";
    // Twenty integer digits print in full, but this size takes the exponent form and ignores the
    // two decimals.
    QTest::newRow("21 digitos") << QByteArray("1.5e21") << 2 << "1,5E+21";
}

void TestAtribuiValorEdit::texto()
{
    QFETCH(QByteArray, valor);
    QFETCH(int, decimais);
    QFETCH(QString, esperado);
    QLineEdit edit;
    QDoubleValidator validador;
    if (decimais >= 0) {
        validador.setDecimals(decimais);
        edit.setValidator(&validador);
    }
    atribuiValorEdit(edit, std::strtold(valor.constData(), nullptr));
    QCOMPARE(edit.text(), esperado);
}

void TestAtribuiValorEdit::focoSelecionaOTexto()
{
    QWidget janela;
    QLineEdit* comFoco = new QLineEdit(&janela);
    QLineEdit* semFoco = new QLineEdit(&janela);
    janela.show();
    // Focus counts only in the active window, and activation arrives through the event loop, hence
    // the QTRY below.
    QApplication::setActiveWindow(&janela);
    comFoco->setFocus();
    QTRY_VERIFY(comFoco->hasFocus());
    atribuiValorEdit(*comFoco, 12);
    atribuiValorEdit(*semFoco, 13);
    QCOMPARE(comFoco->selectedText(), QStringLiteral("12"));
    QVERIFY(!semFoco->hasSelectedText());
}

// In the form editor a zero shows which edit it is; any other value shows as at run time.
void TestAtribuiValorEdit::zeroNoEditorDeFormularios()
{
    const QString nome = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Designer"));
    QLineEdit edit;
    edit.setObjectName(QStringLiteral("EdValor"));
    atribuiValorEdit(edit, 0);
    const QString noEditor = edit.text();
    atribuiValorEdit(edit, 7);
    const QString outro = edit.text();
    // The name is global. It is restored before the comparisons because a failed QCOMPARE leaves
    // the slot at once.
    QCoreApplication::setApplicationName(nome);
    atribuiValorEdit(edit, 0);
    QCOMPARE(noEditor, QStringLiteral("EdValor"));
    QCOMPARE(outro, QStringLiteral("7"));
    QCOMPARE(edit.text(), QStringLiteral("0"));
}

QTEST_MAIN(TestAtribuiValorEdit)
#include "tst_AtribuiValorEdit.moc"
