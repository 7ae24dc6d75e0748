#include "app/ConvertError.h"
#include "app/FuncoesTexto.h"

#include <QTemporaryDir>
#include <QTest>

class TestFuncoesTexto : public QObject
{
    Q_OBJECT

private slots:
    void limpezaDeTexto_data();
    void limpezaDeTexto();
    void formataCampoXML_data();
    void formataCampoXML();
    void formataCampoXMLRecusaValorIlegivel();
    void contaLinhasArquivo_data();
    void contaLinhasArquivo();
};

void TestFuncoesTexto::limpezaDeTexto_data()
{
    QTest::addColumn<QString>("rotina");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("ajusta apara e troca apostrofo") << "AjustaTexto"
                                                    << "  D'Ávila  " << 20 << "D Ávila";
    QTest::newRow("ajusta largura igual") << "AjustaTexto"
                                          << "abc" << 3 << "abc";
    QTest::newRow("ajusta corta") << "AjustaTexto"
                                  << "abcdef" << 4 << "abcd";
    QTest::newRow("ajusta quebra real") << "AjustaTexto"
                                        << "Rua A\r\nCentro" << 40 << "Rua ACentro";
    QTest::newRow("ajusta quebra literal") << "AjustaTexto"
                                           << "Rua A#$D#$ACentro" << 40 << "Rua ACentro";
    QTest::newRow("acentos") << "RemoveAcentos"
                             << "ÁÉÍÓÚçÇñÿ ªº° & a´b" << 0 << "AEIOUcCny     S ab";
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
    QTest::newRow("espacos nao corta") << "CompletaEspacos"
                                       << "abcdef" << 4 << "abcdef";
    QTest::newRow("zeros") << "CompletaZeros"
                           << "12" << 5 << "00012";
    QTest::newRow("zeros nao corta") << "CompletaZeros"
                                     << "123456" << 5 << "123456";
    QTest::newRow("repete") << "RepeteCaractere"
                            << "*" << 3 << "***";
    QTest::newRow("repete negativo") << "RepeteCaractere"
                                     << "*" << -1 << "";
}

void TestFuncoesTexto::limpezaDeTexto()
{
    QFETCH(QString, rotina);
    QFETCH(QString, entrada);
    QFETCH(int, tamanho);
    QFETCH(QString, esperado);
    QString r;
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

void TestFuncoesTexto::formataCampoXML_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("V negativo") << "V" << 0 << "-10,5"
                                << "0.00";
    QTest::newRow("V_P absoluto") << "V_P" << 0 << "-10,5"
                                  << "10.50";
    QTest::newRow("V vazio") << "V" << 0 << ""
                             << "0.00";
    QTest::newRow("V milhares") << "V" << 0 << "1.234.567,895"
                                << "1234567.90";
    QTest::newRow("V largura") << "V" << 10 << "12,3"
                               << "0000012.30";
    QTest::newRow("V ponto decimal") << "V" << 0 << "2.6750"
                                     << "2.68";
    QTest::newRow("V ponto depois de zero") << "V" << 0 << "0.125"
                                            << "0.13";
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
    QTest::newRow("I corta") << "I" << 3 << "1 234"
                             << "123";
    QTest::newRow("P zero vira um") << "P" << 1 << "0"
                                    << "1";
    QTest::newRow("P outro") << "P" << 1 << "x5"
                             << "5";
    QTest::newRow("C") << "C" << 12 << "Ação & Cia\\\r\n"
                       << "Acao   Cia/ ";
    QTest::newRow("C corta") << "C" << 3 << "Ônibus"
                             << "Oni";
    QTest::newRow("NDIR") << "NDIR" << 6 << "1.2,3"
                          << "123000";
    QTest::newRow("S") << "S" << 4 << "ab"
                       << "ab  ";
    QTest::newRow("S corta") << "S" << 2 << "abcd"
                             << "ab";
    QTest::newRow("V5 com decimais") << "V5" << 0 << "12,1234567"
                                     << "0000000012.12345";
    QTest::newRow("V5 inteiro") << "V5" << 0 << "7"
                                << "0000000007.00000";
    QTest::newRow("codigo desconhecido") << "p" << 1 << "abc"
                                         << "abc";
}

void TestFuncoesTexto::formataCampoXML()
{
    QFETCH(QString, tipo);
    QFETCH(int, tamanho);
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    QCOMPARE(::formataCampoXML(tipo, tamanho, valor), esperado);
}

void TestFuncoesTexto::formataCampoXMLRecusaValorIlegivel()
{
    QVERIFY_THROWS_EXCEPTION(ConvertError, ::formataCampoXML("V", 0, "dez"));
    // A thousand or one and a bit: the lone point is not guessed.
    QVERIFY_THROWS_EXCEPTION(ConvertError, ::formataCampoXML("V", 0, "1.234"));
    QVERIFY_THROWS_EXCEPTION(ConvertError, ::formataCampoXML("V_P", 0, "-12.500"));
    QVERIFY_THROWS_EXCEPTION(ConvertError, ::formataCampoXML("D-", 0, "31/02/2020"));
}

void TestFuncoesTexto::contaLinhasArquivo_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<int>("esperado");
    QTest::newRow("vazio") << QByteArray() << 0;
    QTest::newRow("so cabecalho") << QByteArray("H\r\n") << 0;
    QTest::newRow("crlf") << QByteArray("H\r\n1\r\n2\r\n") << 2;
    QTest::newRow("ultima sem quebra") << QByteArray("H\n1\n2") << 2;
}

void TestFuncoesTexto::contaLinhasArquivo()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(int, esperado);
    QTemporaryDir dir;
    const QString nome = dir.filePath("a.txt");
    QFile f(nome);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    f.close();
    QCOMPARE(::contaLinhasArquivo(nome), esperado);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, ::contaLinhasArquivo(dir.filePath("falta.txt")));
}

QTEST_GUILESS_MAIN(TestFuncoesTexto)
#include "tst_FuncoesTexto.moc"
