/*
 * Checks the rules that turn commitment, invoice and payment data into the codes and fixed-width
 * texts of the export. The functions are static and are called with plain values, so no database
 * or context is needed. Qt Test runs each _data slot before the slot of the same name, then runs
 * that slot once per row. Column names and types must therefore agree with the QFETCH and QTEST
 * calls. Several tables feed two independent functions at once, and a row then pairs inputs that
 * have no bearing on each other.
 */
#include "export/text/RegrasAnexo14.h"

#include <QTest>

class TestRegrasAnexo14 : public QObject
{
    Q_OBJECT

private slots:
    void tipoProcedimento_data();
    void tipoProcedimento();
    void tipoEmpenho_data();
    void tipoEmpenho();
    void reciboAnexo38_data();
    void reciboAnexo38();
    void unidadeAnulacao_data();
    void unidadeAnulacao();
    void documentoFiscal_data();
    void documentoFiscal();
    void semNota_data();
    void semNota();
    void pagamento_data();
    void pagamento();
};

void TestRegrasAnexo14::tipoProcedimento_data()
{
    QTest::addColumn<QString>("licit");
    QTest::addColumn<QString>("tpem");
    QTest::addColumn<QString>("carona");
    QTest::addColumn<QString>("codigo");
    // An empty procedure gives "0", unlike a text that matches no known word, which gives "42" in
    // the "other" row.
    QTest::newRow("nothing") << ""
                             << "OR"
                             << ""
                             << "0";
    // The procedure is matched whatever its case, accents included, and text after the known word
    // does not matter. An "N" in the third argument leaves the result to the text.
    QTest::newRow("competition") << "Concorrência Pública"
                                 << "OR"
                                 << "N"
                                 << "1";
    QTest::newRow("price taking") << "TOMADA DE PREÇOS"
                                  << "OR"
                                  << ""
                                  << "2";
    QTest::newRow("invitation") << "CONVITE"
                                << "OR"
                                << ""
                                << "3";
    QTest::newRow("contest") << "CONCURSO"
                             << "OR"
                             << ""
                             << "4";
    QTest::newRow("auction") << "LEILÃO"
                             << "OR"
                             << ""
                             << "5";
    // Blanks around the text and lower case do not prevent the match. The word after "pregão"
    // decides between "6" here and "7" in the next row.
    QTest::newRow("presencial") << "  pregão presencial "
                                << "OR"
                                << ""
                                << "6";
    QTest::newRow("electronic") << "PREGÃO ELETRÔNICO"
                                << "OR"
                                << ""
                                << "7";
    QTest::newRow("unenforceable") << "INEXIGIBILIDADE"
                                   << "OR"
                                   << ""
                                   << "37";
    QTest::newRow("waiver") << "DISPENSA DE LICITAÇÃO"
                            << "OR"
                            << ""
                            << "36";
    QTest::newRow("other") << "OUTROS"
                           << "OR"
                           << ""
                           << "42";
    // The order of the tests decides, not the position in the text: TOMADA is looked for before
    // CONVITE, so the result is "2" although CONVITE comes first. Reordering those tests would
    // change the code written for such texts.
    QTest::newRow("first word of the list wins") << "CONVITE OU TOMADA"
                                                 << "OR"
                                                 << ""
                                                 << "2";
    // The commitment kind "AD" is considered before the text, so the result is "39" and not the
    // "36" that DISPENSA gives with "OR".
    QTest::newRow("direct purchase over the text") << "DISPENSA"
                                                   << "AD"
                                                   << ""
                                                   << "39";
    // An "S" comes before both other rules: without it the same row would give "39" for its "AD".
    QTest::newRow("carona over everything") << "DISPENSA"
                                            << "AD"
                                            << "S"
                                            << "34";
    // Unlike the procedure text, this flag is compared with its case, so "s" counts as unset and
    // CONVITE gives its usual "3".
    QTest::newRow("carona lower case is not") << "CONVITE"
                                              << "OR"
                                              << "s"
                                              << "3";
}

void TestRegrasAnexo14::tipoProcedimento()
{
    QFETCH(QString, licit);
    QFETCH(QString, tpem);
    QFETCH(QString, carona);
    QFETCH(QString, codigo);
    QCOMPARE(RegrasAnexo14::tipoProcedimento(licit, tpem, carona), codigo);
}

void TestRegrasAnexo14::tipoEmpenho_data()
{
    QTest::addColumn<QString>("tpem");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("codtip");
    QTest::addColumn<QString>("fornecedor");
    // The first two columns belong to tipoEmpenho and the last two to tipoFornecedor; the pairing
    // in a row only saves a second table.
    QTest::newRow("ordinary, legal person") << "OR"
                                            << "1"
                                            << "01"
                                            << "1";
    QTest::newRow("estimated, natural person") << "ES"
                                               << "3"
                                               << "02"
                                               << "0";
    // "03" gives the same "9" as an empty or unknown supplier kind, so the result alone does not
    // tell them apart.
    QTest::newRow("global, foreign") << "GL"
                                     << "2"
                                     << "03"
                                     << "9";
    // "AD", which decides the result in tipoProcedimento, has no code of its own here and falls to
    // the letter "O", not a zero.
    QTest::newRow("direct purchase, none") << "AD"
                                           << "O"
                                           << ""
                                           << "9";
    // Neither value is normalized: "or" is not taken as "OR", and "1" without its leading zero is
    // not taken as "01".
    QTest::newRow("lower case") << "or"
                                << "O"
                                << "1"
                                << "9";
}

// The commitment kind and the supplier kind: anything unknown has its own code.
void TestRegrasAnexo14::tipoEmpenho()
{
    QFETCH(QString, tpem);
    QFETCH(QString, tipo);
    QFETCH(QString, codtip);
    QFETCH(QString, fornecedor);
    QCOMPARE(RegrasAnexo14::tipoEmpenho(tpem), tipo);
    QCOMPARE(RegrasAnexo14::tipoFornecedor(codtip), fornecedor);
}

void TestRegrasAnexo14::reciboAnexo38_data()
{
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("exige");
    // This row and the next share code "6", so the date alone changes the answer: 8 August 2016 is
    // the first day that requires the receipt.
    QTest::newRow("7 August 2016") << QDate(2016, 8, 7) << "6" << false;
    QTest::newRow("8 August 2016") << QDate(2016, 8, 8) << "6" << true;
    // The day and month are those of the last exempt date, so only the year makes this true. It
    // also shows that code "0", the one for an empty procedure, requires the receipt.
    QTest::newRow("a year later, code 0") << QDate(2017, 8, 7) << "0" << true;
    QTest::newRow("unenforceable") << QDate(2020, 3, 1) << "37" << true;
    // The date is well past the limit here and in the next row, so the code alone exempts "39" and
    // "42".
    QTest::newRow("direct purchase") << QDate(2020, 3, 1) << "39" << false;
    QTest::newRow("other") << QDate(2020, 3, 1) << "42" << false;
    // A null date answers false, so a commitment without a date does not require the receipt.
    QTest::newRow("no date") << QDate() << "1" << false;
}

// The day is compared as a date: 8 August 2016 is later than 7 August 2016, and so is any day of a
// later year whatever its day and month.
void TestRegrasAnexo14::reciboAnexo38()
{
    QFETCH(QDate, data);
    QFETCH(QString, codigo);
    QFETCH(bool, exige);
    QCOMPARE(RegrasAnexo14::exigeReciboAnexo38(data, codigo), exige);
}

void TestRegrasAnexo14::unidadeAnulacao_data()
{
    QTest::addColumn<QString>("codlo");
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("unidade");
    // The width depends on the year: 5 positions for 2020 and 6 for 2019. A shorter code is
    // aligned to the right, so "0201" gains one blank on the left. A longer one keeps its first
    // characters, so "020101" becomes "02010".
    QTest::newRow("2020, short") << "0201" << 2020 << " 0201";
    QTest::newRow("2020, long") << "020101" << 2020 << "02010";
    // The same five characters that would fill the 2020 width get a leading blank in 2019.
    QTest::newRow("2019, short") << "02010" << 2019 << " 02010";
    QTest::newRow("2019, long") << "0201001" << 2019 << "020100";
}

void TestRegrasAnexo14::unidadeAnulacao()
{
    QFETCH(QString, codlo);
    QFETCH(int, ano);
    QFETCH(QString, unidade);
    QCOMPARE(RegrasAnexo14::unidadeAnulacao(codlo, ano), unidade);
}

void TestRegrasAnexo14::documentoFiscal_data()
{
    QTest::addColumn<QString>("nota");
    QTest::addColumn<QString>("serie");
    QTest::addColumn<QString>("nfe");
    QTest::addColumn<QString>("nfeAnt");
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("serieEscrita");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("invalido");

    const QString chave44 = QStringLiteral("35200311222333000181550010000012341000012345");
    // The expected key when none is found: the field is filled with 44 zeros, never left blank.
    const QString zeros44(44, QLatin1Char('0'));
    // With "NF" and a series the type is "030". The number is padded with zeros on the left to 9
    // positions, and the series with blanks on the right to 3.
    QTest::newRow("NF-e with its key") << "1234"
                                       << "1" << chave44 << ""
                                       << "NF"
                                       << "000001234"
                                       << "1  " << chave44 << "030" << false;
    // The missing key does not change the type: the series is enough for "030", and only the key
    // falls back to zeros.
    QTest::newRow("series without key") << "1234"
                                        << "A1"
                                        << ""
                                        << ""
                                        << "NF"
                                        << "000001234"
                                        << "A1 " << zeros44 << "030" << false;
    // The points are removed before the cut: 12345678901 has 11 digits and the last 9 are kept.
    // Cutting first would leave points inside the field. Without a series, "NF" gives "041".
    QTest::newRow("number with points") << "12.345.678.901"
                                        << ""
                                        << ""
                                        << ""
                                        << "NF"
                                        << "345678901"
                                        << "   " << zeros44 << "041" << false;
    // The hyphen is not removed as the points are. The last 9 of the 10 characters are still
    // written, and numeroInvalido tells the caller that the result is not a plain number.
    QTest::newRow("number with a hyphen") << "AB-1234567"
                                          << ""
                                          << ""
                                          << ""
                                          << "NF"
                                          << "B-1234567"
                                          << "   " << zeros44 << "041" << true;
    // Without a series and with the newer column empty, the key comes from the older one. Its
    // "NFe-" prefix and inner blank are dropped, which leaves exactly the 44 digits of chave44.
    QTest::newRow("older key column, with separators") << "5"
                                                       << ""
                                                       << ""
                                                       << "NFe-3520031122233300018155 0010000012341000012345"
                                                       << "NF"
                                                       << "000000005"
                                                       << "   " << chave44 << "041" << false;
    // The series makes the newer column the only source of the key. It is empty here, so zeros are
    // written although the older column holds a complete key.
    QTest::newRow("series takes the newer key over the older") << "5"
                                                               << "1"
                                                               << ""
                                                               << "NFe-" + chave44 << "NF"
                                                               << "000000005"
                                                               << "1  " << zeros44 << "030" << false;
    // The document text decides before the series: a receipt stays "038" even with the series and
    // key that give "030" to an "NF".
    QTest::newRow("receipt over the key") << "7"
                                          << "1" << chave44 << ""
                                          << "RECIBO"
                                          << "000000007"
                                          << "1  " << chave44 << "038" << false;
    QTest::newRow("ticket") << "7"
                            << ""
                            << ""
                            << ""
                            << "BILHETE AEREO"
                            << "000000007"
                            << "   " << zeros44 << "011" << false;
    // Words after FOLHA do not prevent the "039" here, whereas tipoDocumentoSemNota accepts only
    // its exact text.
    QTest::newRow("sheet") << "7"
                           << ""
                           << ""
                           << ""
                           << "FOLHA AVULSA"
                           << "000000007"
                           << "   " << zeros44 << "039" << false;
    // A series and a key do not make the type "030" by themselves; with this document text it
    // stays "041", while both are still written.
    QTest::newRow("others") << "7"
                            << "1" << chave44 << ""
                            << "OUTROS SERV"
                            << "000000007"
                            << "1  " << chave44 << "041" << false;
    // A text of a single character is valid input and falls to the default type.
    QTest::newRow("one character") << "7"
                                   << "1" << chave44 << ""
                                   << "X"
                                   << "000000007"
                                   << "1  " << chave44 << "041" << false;
    QTest::newRow("allowance") << "7"
                               << ""
                               << ""
                               << ""
                               << "DIÁRIA DE VIAGEM"
                               << "000000007"
                               << "   " << zeros44 << "041" << false;
    QTest::newRow("contract") << "7"
                              << ""
                              << ""
                              << ""
                              << "CONTRATO 12"
                              << "000000007"
                              << "   " << zeros44 << "041" << false;
    // "RECIBO" gives "038", but the comparison keeps case, so this spelling falls to the default
    // "041".
    QTest::newRow("lower case reaches no rule") << "7"
                                                << ""
                                                << ""
                                                << ""
                                                << "Recibo"
                                                << "000000007"
                                                << "   " << zeros44 << "041" << false;
}

// Number, series, key and type of an invoice, in the order the court's rules take them.
void TestRegrasAnexo14::documentoFiscal()
{
    QFETCH(QString, nota);
    QFETCH(QString, serie);
    QFETCH(QString, nfe);
    QFETCH(QString, nfeAnt);
    QFETCH(QString, doc);
    const RegrasAnexo14::DocumentoFiscal d = RegrasAnexo14::documentoFiscal(nota, serie, nfe, nfeAnt, doc);
    // QTEST compares with the current row's column of the given name, so the expected columns need
    // no QFETCH. The name is looked up at run time, and a misspelled one is not caught by the
    // compiler.
    QTEST(d.numero, "numero");
    QTEST(d.serie, "serieEscrita");
    QTEST(d.chave, "chave");
    QTEST(d.tipo, "tipo");
    QTEST(d.numeroInvalido, "invalido");
}

void TestRegrasAnexo14::semNota_data()
{
    QTest::addColumn<QString>("tipoNota");
    QTest::addColumn<bool>("semNota");
    QTest::addColumn<QString>("tipo");
    // The 16-character form is the one recognized; the whole word in a later row is not, so
    // completing this text would break the match.
    QTest::newRow("payroll") << "FOLHA DE PAGAMEN" << true << "039";
    QTest::newRow("ticket") << "BILHETE PASSAGEM" << true << "011";
    // "041" is also the answer for unknown kinds, so for this row and the next two only the
    // semNota column shows that the kind is recognized.
    QTest::newRow("allowance") << "DIÁRIA" << true << "041";
    QTest::newRow("contract") << "CONTRATO" << true << "041";
    QTest::newRow("others") << "OUTROS" << true << "041";
    QTest::newRow("payroll, whole word") << "FOLHA DE PAGAMENTO" << false << "041";
    // A receipt is not one of these kinds. It gets the default "041" here, while documentoFiscal
    // gives "038" for the same text.
    QTest::newRow("receipt") << "RECIBO" << false << "041";
}

// The five kinds described by the liquidation itself are matched exactly.
void TestRegrasAnexo14::semNota()
{
    QFETCH(QString, tipoNota);
    // The two functions are independent: the type is still answered, with the default, when the
    // first one says false.
    QTEST(RegrasAnexo14::liquidacaoSemNota(tipoNota), "semNota");
    QTEST(RegrasAnexo14::tipoDocumentoSemNota(tipoNota), "tipo");
}

void TestRegrasAnexo14::pagamento_data()
{
    // The column is a QVariant so that a row can carry a null, which an int column could not.
    QTest::addColumn<QVariant>("tipoDocFinan");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("codigo");
    // The blanks around the bank are trimmed before the three positions are taken; otherwise " 001
    // " would give " 00".
    QTest::newRow("2, bank 001") << QVariant(2) << "002"
                                 << " 001 "
                                 << "001";
    // The types are not the numbers padded with zeros: 3 gives "001", 2 gives "002" and 1 gives
    // "003". The bank "000" is replaced by "999".
    QTest::newRow("3, bank 000") << QVariant(3) << "001"
                                 << "000"
                                 << "999";
    QTest::newRow("1, bank cut to three") << QVariant(1) << "003"
                                          << "10412"
                                          << "104";
    // A null gives the same "003" as 1. An empty bank becomes three blanks and not "999", so a
    // missing bank stays distinct from the bank "000".
    QTest::newRow("null, no bank") << QVariant() << "003"
                                   << ""
                                   << "   ";
}

// The payment's document type and the bank: "000" is not a bank to the court.
void TestRegrasAnexo14::pagamento()
{
    QFETCH(QVariant, tipoDocFinan);
    QFETCH(QString, banco);
    QTEST(RegrasAnexo14::tipoDocumentoPagamento(tipoDocFinan), "tipo");
    QTEST(RegrasAnexo14::codigoBanco(banco), "codigo");
}

// Runs the slots under a QCoreApplication, so no display is needed. The class is declared in a
// .cpp, so its moc output has to be included after it for the Q_OBJECT members to be defined.
QTEST_GUILESS_MAIN(TestRegrasAnexo14)
#include "tst_RegrasAnexo14.moc"
