/*
 * Runs table-driven checks on free functions for rounding, padding, dates, text clean-up, SQL
 * filters, XML fields, line counts and the version text. Qt Test calls each `_data` slot first to
 * fill a table, then runs the slot of the same name once per row, and QFETCH reads the row's
 * columns by name. Many slots share their name with the function they test, so the calls need a
 * leading `::` to reach the free function. The locale test and the version test change
 * process-wide state; the locale test sets it again before it ends.
 */
#include "app/ConvertError.h"
#include "app/funcoes.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>

class TestFuncoes : public QObject
{
    Q_OBJECT

private slots:
    void arredonda_data();
    void arredonda();
    void zeroEsquerda_data();
    void zeroEsquerda();
    void datas();
    void montaFiltroLike_data();
    void montaFiltroLike();
    void limpezaDeTexto_data();
    void limpezaDeTexto();
    void formataCampoXML_data();
    void formataCampoXML();
    void formataCampoXMLRecusaValorIlegivel();
    void independeDoLocale();
    void contaLinhasArquivo_data();
    void contaLinhasArquivo();
    void versaoExe();
};

void TestFuncoes::arredonda_data()
{
    // The names and types given here must match the QFETCH lines in arredonda(), and the values of
    // a row must follow this column order.
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("casas");
    QTest::addColumn<double>("esperado");
    // Values a binary double holds just below the half: written amounts must round up.
    QTest::newRow("2.675") << 2.675 << 2 << 2.68;
    // 1.005 is stored as about 1.00499999999999989, so scaling by 100 gives 100.49999999999999 and
    // a plain round would yield 1.00.
    QTest::newRow("1.005") << 1.005 << 2 << 1.01;
    // Negative halves move away from zero, the mirror image of the positive case.
    QTest::newRow("-2.675") << -2.675 << 2 << -2.68;
    QTest::newRow("1234.565") << 1234.565 << 2 << 1234.57;
    QTest::newRow("milhares") << 1234567.891 / 1000 << 2 << 1234.57;
    // Rounding halves to the even neighbour would give 2 here; the rule is 3.
    QTest::newRow("meio para zero casas") << 2.5 << 0 << 3.0;
    QTest::newRow("meio negativo") << -0.5 << 0 << -1.0;
    // The carry runs through every digit and adds one before the point.
    QTest::newRow("vai um") << 999.995 << 2 << 1000.0;
    QTest::newRow("abaixo da casa") << 0.004 << 2 << 0.0;
    // The shortest text of this value uses an exponent, which a digit-based method has to cope
    // with.
    QTest::newRow("muito pequeno") << 1e-20 << 2 << 0.0;
    QTest::newRow("ja arredondado") << 10.5 << 2 << 10.5;
    QTest::newRow("grande") << 9999999999999.99 << 2 << 9999999999999.99;
}

void TestFuncoes::arredonda()
{
    QFETCH(double, valor);
    QFETCH(int, casas);
    QFETCH(double, esperado);
    // QCOMPARE on doubles allows a tiny relative difference, but an expected 0.0 leaves no
    // tolerance, so those rows need an exact zero.
    QCOMPARE(::arredonda(valor, casas), esperado);
}

void TestFuncoes::zeroEsquerda_data()
{
    // Rows must supply exactly qint64, hence the casts below; a plain int literal would not match
    // the column type.
    QTest::addColumn<qint64>("numero");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("completa") << qint64(7) << 3 << "007";
    // The width is also a maximum: the rightmost characters stay, so 12345 in width 3 loses its
    // leading 12.
    QTest::newRow("corta a esquerda") << qint64(12345) << 3 << "345";
    // Padding works on the text, so the minus sign counts as a character and the zero lands in
    // front of it.
    QTest::newRow("negativo") << qint64(-5) << 3 << "0-5";
    QTest::newRow("exato") << qint64(123) << 3 << "123";
    QTest::newRow("largura zero") << qint64(5) << 0 << "";
}

void TestFuncoes::zeroEsquerda()
{
    QFETCH(qint64, numero);
    QFETCH(int, tamanho);
    QFETCH(QString, esperado);
    QCOMPARE(::zeroEsquerda(numero, tamanho), esperado);
}

void TestFuncoes::datas()
{
    QCOMPARE(ultimoDiaMes(2, 2024), 29);
    QCOMPARE(ultimoDiaMes(2, 2023), 28);
    QCOMPARE(ultimoDiaMes(12, 2023), 31);
    QCOMPARE(ultimoDiaMes(4, 2020), 30);
    // A month outside the calendar raises an error instead of returning a day count.
    QVERIFY_THROWS_EXCEPTION(ConvertError, ultimoDiaMes(13, 2020));
    // Century years are leap years when divisible by 400: 1900 is not, 2000 is.
    QVERIFY(!anoBissexto(1900));
    QVERIFY(anoBissexto(2000));
    QVERIFY(anoBissexto(2024));
    QVERIFY(!anoBissexto(2023));
}

void TestFuncoes::montaFiltroLike_data()
{
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("esperado");
    // The comparison is on the exact text, including the two spaces after OR.
    QTest::newRow("dois itens") << "1;2"
                                << "(CODIGO like '1%') OR  (CODIGO like '2%')";
    QTest::newRow("um item") << "4.6"
                             << "(CODIGO like '4.6%')";
    QTest::newRow("aparados e maiusculos") << " ab ;c"
                                           << "(CODIGO like 'AB%') OR  (CODIGO like 'C%')";
    // An empty item would become like '%', which matches every row.
    QTest::newRow("item vazio no meio") << "1;;2"
                                        << "(CODIGO like '1%') OR  (CODIGO like '2%')";
    QTest::newRow("ponto e virgula final") << "1;"
                                           << "(CODIGO like '1%')";
    // With no usable item the result is empty, not a pair of empty parentheses.
    QTest::newRow("so vazios") << " ; ;"
                               << "";
    QTest::newRow("lista vazia") << ""
                                 << "";
    // The apostrophe is doubled so that it stays inside the SQL literal instead of closing it.
    QTest::newRow("apostrofo") << "d'a"
                               << "(CODIGO like 'D''A%')";
    // Upper-casing touches plain ASCII letters and leaves ç and ã as they are.
    QTest::newRow("acentos ficam") << "ação"
                                   << "(CODIGO like 'AçãO%')";
}

void TestFuncoes::montaFiltroLike()
{
    QFETCH(QString, lista);
    QFETCH(QString, esperado);
    QCOMPARE(::montaFiltroLike(QStringLiteral("CODIGO"), lista), esperado);
}

void TestFuncoes::limpezaDeTexto_data()
{
    // The rotina text picks the function in limpezaDeTexto(); tamanho is 0 in rows whose function
    // takes no width.
    QTest::addColumn<QString>("rotina");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("esperado");
    // The width of 20 is a limit, not a padding target: the result stays at 7 characters.
    QTest::newRow("ajusta apara e troca apostrofo") << "AjustaTexto"
                                                    << "  D'Ávila  " << 20 << "D Ávila";
    QTest::newRow("ajusta largura igual") << "AjustaTexto"
                                          << "abc" << 3 << "abc";
    QTest::newRow("ajusta corta") << "AjustaTexto"
                                  << "abcdef" << 4 << "abcd";
    QTest::newRow("ajusta quebra real") << "AjustaTexto"
                                        << "Rua A\r\nCentro" << 40 << "Rua ACentro";
    // The break may also arrive spelled out as the characters #$D#$A, and is removed like a real
    // one.
    QTest::newRow("ajusta quebra literal") << "AjustaTexto"
                                           << "Rua A#$D#$ACentro" << 40 << "Rua ACentro";
    // The ordinal and degree signs become spaces, the ampersand becomes S, and the loose acute
    // accent disappears.
    QTest::newRow("acentos") << "RemoveAcentos"
                             << "ÁÉÍÓÚçÇñÿ ªº° & a´b" << 0 << "AEIOUcCny     S ab";
    // The percent sign and ² are spelled out, the slash and quotes become spaces, and the hyphen,
    // leading space and final break vanish.
    QTest::newRow("arquivo") << "LimpaTextoArquivo"
                             << " São-Paulo/SP 10% \"x\" m²\n"
                             << 0 << "SAOPAULO SP 10 PORCENTO   X  M QUADRADO";
    QTest::newRow("so numeros") << "SoNumeros"
                                << "35-20.a 1/x" << 0 << "35201";
    QTest::newRow("quebra de linha") << "RemoveQuebraLinha"
                                     << "a\rb\nc\r\n"
                                     << 0 << "abc";
    QTest::newRow("direita") << "Direita"
                             << "abcdef" << 2 << "ef";
    QTest::newRow("direita curto") << "Direita"
                                   << "ab" << 5 << "ab";
    QTest::newRow("espacos") << "CompletaEspacos"
                             << "ab" << 4 << "ab  ";
    // Unlike ajustaTexto, this pads and does not shorten.
    QTest::newRow("espacos nao corta") << "CompletaEspacos"
                                       << "abcdef" << 4 << "abcdef";
    QTest::newRow("zeros") << "CompletaZeros"
                           << "12" << 5 << "00012";
    // Longer input is returned whole, whereas zeroEsquerda would cut it to the width.
    QTest::newRow("zeros nao corta") << "CompletaZeros"
                                     << "123456" << 5 << "123456";
    QTest::newRow("repete") << "RepeteCaractere"
                            << "*" << 3 << "***";
    QTest::newRow("repete negativo") << "RepeteCaractere"
                                     << "*" << -1 << "";
}

void TestFuncoes::limpezaDeTexto()
{
    QFETCH(QString, rotina);
    QFETCH(QString, entrada);
    QFETCH(int, tamanho);
    QFETCH(QString, esperado);
    QString r;
    // A rotina that matches no branch leaves r empty, so a misspelled name fails unless its row
    // expects an empty text. The RepeteCaractere branch reads the first character, so its rows
    // need a non-empty entrada.
    if (rotina == "AjustaTexto")
        r = ajustaTexto(entrada, tamanho);
    else if (rotina == "RemoveAcentos")
        r = removeAcentos(entrada);
    else if (rotina == "LimpaTextoArquivo")
        r = limpaTextoArquivo(entrada);
    else if (rotina == "SoNumeros")
        r = soNumeros(entrada);
    else if (rotina == "RemoveQuebraLinha")
        r = removeQuebraLinha(entrada);
    else if (rotina == "Direita")
        r = direita(entrada, tamanho);
    else if (rotina == "CompletaEspacos")
        r = completaEspacos(entrada, tamanho);
    else if (rotina == "CompletaZeros")
        r = completaZeros(entrada, tamanho);
    else if (rotina == "RepeteCaractere")
        r = repeteCaractere(tamanho, entrada.at(0));
    QCOMPARE(r, esperado);
}

void TestFuncoes::formataCampoXML_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");
    // Type V turns a negative amount into zero, while V_P drops the sign and keeps the amount.
    QTest::newRow("V negativo") << "V" << 0 << "-10,5"
                                << "0.00";
    QTest::newRow("V_P absoluto") << "V_P" << 0 << "-10,5"
                                  << "10.50";
    QTest::newRow("V vazio") << "V" << 0 << ""
                             << "0.00";
    // When a comma is present, the dots are thousands separators: 1234567,895 then rounds to two
    // places.
    QTest::newRow("V milhares") << "V" << 0 << "1.234.567,895"
                                << "1234567.90";
    QTest::newRow("V largura") << "V" << 10 << "12,3"
                               << "0000012.30";
    // Without a comma, a single dot is the decimal point, so this is 2.675 and not 2675.
    QTest::newRow("V ponto decimal") << "V" << 0 << "2.675"
                                     << "2.68";
    // An empty date yields a fixed default instead of an error; type D gives the same day without
    // hyphens.
    QTest::newRow("D- vazio") << "D-" << 10 << ""
                              << "2017-12-31";
    QTest::newRow("D- data") << "D-" << 0 << "05/03/2020"
                             << "2020-03-05";
    QTest::newRow("D vazio") << "D" << 8 << " "
                             << "20171231";
    QTest::newRow("D data") << "D" << 8 << "31/12/2019"
                            << "20191231";
    QTest::newRow("N limpa e completa") << "N" << 14 << "12.345.678/0001-90"
                                        << "12345678000190";
    // Cleaning comes before cutting: "1 234" becomes "1234", and then its first three digits are
    // kept.
    QTest::newRow("I corta") << "I" << 3 << "1 234"
                             << "123";
    QTest::newRow("P zero vira um") << "P" << 1 << "0"
                                    << "1";
    QTest::newRow("P outro") << "P" << 1 << "x5"
                             << "5";
    // The accents go, the ampersand becomes a space and the backslash a slash, all within the
    // width of 12.
    QTest::newRow("C") << "C" << 12 << "Ação & Cia\\\r\n"
                       << "Acao   Cia/ ";
    QTest::newRow("C corta") << "C" << 3 << "Ônibus"
                             << "Oni";
    // The separators are dropped and the zeros are added on the right, not the left.
    QTest::newRow("NDIR") << "NDIR" << 6 << "1.2,3"
                          << "123000";
    QTest::newRow("S") << "S" << 4 << "ab"
                       << "ab  ";
    QTest::newRow("S corta") << "S" << 2 << "abcd"
                             << "ab";
    // Ten integer digits and five decimals; extra decimals are cut, since rounding 12.1234567
    // would end in 46.
    QTest::newRow("V5 com decimais") << "V5" << 0 << "12,1234567"
                                     << "0000000012.12345";
    QTest::newRow("V5 inteiro") << "V5" << 0 << "7"
                                << "0000000007.00000";
    // Codes are case-sensitive: lower-case p is not P, and an unknown code returns the value
    // untouched, ignoring the width.
    QTest::newRow("codigo desconhecido") << "p" << 1 << "abc"
                                         << "abc";
}

void TestFuncoes::formataCampoXML()
{
    QFETCH(QString, tipo);
    QFETCH(int, tamanho);
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    QCOMPARE(::formataCampoXML(tipo, tamanho, valor), esperado);
}

void TestFuncoes::formataCampoXMLRecusaValorIlegivel()
{
    // Empty values get defaults, but text that is present and cannot be read as a number or a real
    // date must raise an error.
    QVERIFY_THROWS_EXCEPTION(ConvertError, ::formataCampoXML("V", 0, "dez"));
    QVERIFY_THROWS_EXCEPTION(ConvertError, ::formataCampoXML("D-", 0, "31/02/2020"));
}

// The Brazilian conventions hold whatever locale the host (or Qt's default) has.
void TestFuncoes::independeDoLocale()
{
    // A default-constructed QLocale copies the current default, kept here to be put back at the
    // end.
    const QLocale anterior;
    // German writes a decimal comma and English a decimal point. If the host lacks one of these,
    // setlocale leaves the C locale alone, while Qt's default still changes.
    for (const char* nome : {"de_DE.UTF-8", "en_US.UTF-8", "C"}) {
        std::setlocale(LC_ALL, nome);
        // Cuts the encoding suffix, so "de_DE.UTF-8" becomes "de_DE".
        QLocale::setDefault(QLocale(QString::fromLatin1(nome).section('.', 0, 0)));
        QCOMPARE(::arredonda(2.675, 2), 2.68);
        QCOMPARE(::formataCampoXML("V", 0, "1234,5"), QStringLiteral("1234.50"));
        QCOMPARE(::formataCampoXML("D-", 0, "01/02/2021"), QStringLiteral("2021-02-01"));
        QCOMPARE(floatToStrBR(1234.5), QStringLiteral("1234,5"));
        QCOMPARE(strToFloatBR("1.234,5"), 1234.5);
    }
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(anterior);
}

void TestFuncoes::contaLinhasArquivo_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<int>("esperado");
    QTest::newRow("vazio") << QByteArray() << 0;
    // The first line is a header and is not counted, and an empty file gives 0 rather than -1.
    QTest::newRow("so cabecalho") << QByteArray("H\r\n") << 0;
    QTest::newRow("crlf") << QByteArray("H\r\n1\r\n2\r\n") << 2;
    // A last line without a break still counts.
    QTest::newRow("ultima sem quebra") << QByteArray("H\n1\n2") << 2;
}

void TestFuncoes::contaLinhasArquivo()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(int, esperado);
    QTemporaryDir dir;
    const QString nome = dir.filePath("a.txt");
    QFile f(nome);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    // Closing flushes the bytes to disk before the function opens the file by name.
    f.close();
    QCOMPARE(::contaLinhasArquivo(nome), esperado);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, ::contaLinhasArquivo(dir.filePath("falta.txt")));
}

void TestFuncoes::versaoExe()
{
    // The result is built from the application version, so with none set it is empty.
    QCoreApplication::setApplicationVersion(QString());
    QCOMPARE(::versaoExe(), QString());
    QCoreApplication::setApplicationVersion("8.0.1");
    // A three-part version gains a fourth part, ".0"; a blank prefix is treated as no prefix.
    QCOMPARE(::versaoExe(), QStringLiteral("8.0.1.0"));
    QCOMPARE(::versaoExe("  "), QStringLiteral("8.0.1.0"));
    QCOMPARE(::versaoExe("STN"), QStringLiteral("STN (8.0.1.0)"));
}

// Supplies main() with a QCoreApplication and no GUI; the moc include below is needed because the
// Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(TestFuncoes)
#include "tst_funcoes.moc"
