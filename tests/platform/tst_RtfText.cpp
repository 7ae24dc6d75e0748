/*
 * Checks how RTF bytes become plain text, first by calling the converter directly and then through
 * the screen's rich-text edit. A table of named documents feeds one exact comparison, so a new
 * case needs only a new row. The last test sends load and transfer commands to a QTextEdit through
 * an installed backend and reads the text back from the returned value.
 */
#include "platform/RtfText.h"
#include "platform/ui/WidgetComandoTela.h"
#include "support/ScopedSeam.h"

#include <QTest>
#include <QTextEdit>

class TestRtfText : public QObject
{
    Q_OBJECT

private slots:
    void documentos_data();
    void documentos();
    void editorDaTela();
};

void TestRtfText::documentos_data()
{
    QTest::addColumn<QByteArray>("documento");
    QTest::addColumn<QString>("texto");

    QTest::newRow("word processor")
        << QByteArray(
               "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1046{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
               "{\\f1\\fnil Arial;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n{\\*\\generator Riched20 10.0.19041}"
               "\\viewkind4\\uc1 \r\n\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang22 Receita 10% - l\\'edquida\\par\r\n"
               "Segundo \\b par\\'e1grafo\\b0\\par\r\n}\r\n\x00",
               -1)
        << "Receita 10% - líquida\r\nSegundo parágrafo\r\n";
    QTest::newRow("line, tab and escapes")
        << QByteArray("{\\rtf1 a\\line b\\tab c \\{x\\} \\\\ d}") << "a\r\nb\tc {x} \\ d";
    QTest::newRow("control word ends at one blank") << QByteArray("{\\rtf1\\b  dois}") << " dois";
    // A raw line break in the source gives nothing, which joins um and dois, while a backslash
    // right before the break counts as a paragraph end and gives CR LF.
    QTest::newRow("break in the source is no text")
        << QByteArray("{\\rtf1 um\r\ndois\\\r\ntr\\'eas}") << "umdois\r\ntrês";
    QTest::newRow("unicode with fallback")
        << QByteArray("{\\rtf1 S\\u227?o \\uc2\\u8364\\'80\\'80 e \\uc0\\u233 .}") << QString::fromUtf8("São € e é.");
    // The group closes before a substitute arrives, so the pending skip must end with it, or the x
    // would be lost.
    QTest::newRow("fallback ends with its group")
        << QByteArray("{\\rtf1 {\\u8220}x\\u8221?}") << QString::fromUtf8("“x”");
    // The codes are signed 16-bit numbers: -10179 + 65536 is 0xD83D and -8704 + 65536 is 0xDE00,
    // the two halves of U+1F600.
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QString::fromUtf8("😀");
    QTest::newRow("symbols") << QByteArray("{\\rtf1 a\\endash b\\emdash c\\bullet\\ldblquote d\\rdblquote\\~e\\-f}")
                             << QString::fromUtf8("a–b—c•“d”\u00A0ef");
    QTest::newRow("destinations skipped")
        << QByteArray("{\\rtf1{\\info{\\title T\\'edtulo}{\\author Eu}}{\\stylesheet{\\s0 Normal;}}"
                      "{\\*\\pnseclvl1\\pnucrm{\\pntxta .}}{\\header Cabe\\'e7alho\\par}"
                      "{\\pict\\wmetafile8 0123abcdef}{\\*\\unknown oculto}"
                      "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt liga\\'e7\\'e3o}} fim}")
        << QString::fromUtf8("ligação fim");
    // The four bytes after the blank are }{\} and must be skipped by count, since read as RTF they
    // would upset the nesting. The next brace closes the picture, and b is text again.
    QTest::newRow("binary data") << QByteArray("{\\rtf1 a{\\*\\blipuid x}{\\pict\\bin4 }{\\}}b}", -1) << "ab";
    QTest::newRow("other code page") << QByteArray("{\\rtf1\\ansi\\ansicpg1250 \\'9a\\'e8}") << QString::fromUtf8("šč");
    QTest::newRow("double-byte code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'93\\'fa\\'96\\'7b}") << QString::fromUtf8("日本");
    QTest::newRow("unknown code page is 1252") << QByteArray("{\\rtf1\\ansicpg9999 \\'e7}") << QString::fromUtf8("ç");
    QTest::newRow("cut document") << QByteArray("{\\rtf1 meio{\\b texto") << "meiotexto";
    QTest::newRow("plain text") << QByteArray("Nota sem formata\xe7\xe3o\r\n{\\b}")
                                << QString::fromUtf8("Nota sem formatação\r\n{\\b}");
    QTest::newRow("empty") << QByteArray() << "";
}

void TestRtfText::documentos()
{
    QFETCH(QByteArray, documento);
    QFETCH(QString, texto);
    QCOMPARE(RtfText::toPlainText(documento), texto);
}

void TestRtfText::editorDaTela()
{
    // The screen's rich-text edit loads a document's bytes and gives back its text with CR LF.
    WidgetComandoTela backend;
    ScopedSeam<ComandoTela::Backend> instalado(backend);
    const ComandoTela::Pares pares{QStringLiteral("RICHEDIT:CARREGA"), QStringLiteral("RICHEDIT:TRANSFERE")};
    QTextEdit editor;
    QVariant retorno;
    ComandoTela::executa(pares, "RICHEDIT", "CARREGA", retorno,
                         QByteArray("{\\rtf1 Um\\tab a\\~b\\par Dois\\line tr\\'eas\\par}"), &editor);
    ComandoTela::executa(pares, "RICHEDIT", "TRANSFERE", retorno, {}, &editor);
    // QTextEdit::toPlainText turns U+00A0 into an ordinary blank, so this fails if the transfer
    // relies on that call alone.
    QCOMPARE(retorno.toString(), QString::fromUtf8("Um\ta\u00A0b\r\nDois\r\ntrês\r\n"));
    ComandoTela::executa(pares, "RICHEDIT", "CARREGA", retorno, QByteArray("linha 1\rlinha 2\nfim"), &editor);
    ComandoTela::executa(pares, "RICHEDIT", "TRANSFERE", retorno, {}, &editor);
    QCOMPARE(retorno.toString(), QString("linha 1\r\nlinha 2\r\nfim"));
}

QTEST_MAIN(TestRtfText)
#include "tst_RtfText.moc"
