/*
 * Checks the anexo19 section against statements built in memory. guardaAnexo19 fills a dataset and
 * saves it to the store of a Contas, SecaoIsolada then runs the section alone on that Contas, and
 * the result is compared with the list esperado builds or with the text of an earlier run. The
 * statement has to be saved before SecaoIsolada is built, since that is the moment the section
 * reads it. Without a saved statement the section holds a justification in place of its data.
 */
#include "SecaoDeTeste.h"

#include "export/xml/MutacoesPatrimonio.h"
#include "statements/PacotesDemonstrativos.h"

#include <QTest>

namespace {

namespace P = PacotesDemonstrativos;

const QString kSecao = QStringLiteral("anexo19");

// An amount of the statement: the row's key, the field and the value.
struct Quantia
{
    const char* campo;
    const char* coluna;
    double valor;
};

// The statement as the Anexo 19 screen stores it: its eight rows of zeros, then the amounts given;
// `semLinha` leaves out the row of that key, `extra` adds a row of another key, `invertido` stores the
// rows in reverse order.
void guardaAnexo19(XmlDataPacketStore& store, const QList<Quantia>& quantias, const QString& semLinha = QString(),
                   bool extra = false, bool invertido = false)
{
    ClientDataSet cds;
    P::criaTabela(cds, P::Pacote::Anexo19);
    P::semeia(cds, P::Pacote::Anexo19);
    for (const Quantia& q : quantias) {
        // The edit below changes the row the cursor stands on, so a key that is not among the
        // seeded rows has to fail here and not alter another row.
        QVERIFY(cds.locate(QStringLiteral("CAMPO"), QString::fromLatin1(q.campo)));
        cds.edit();
        cds.field(QLatin1String(q.coluna)).setFloat(q.valor);
        cds.post();
    }
    // Runs after the amounts are in, so the row goes together with any amount given for it. An
    // empty key deletes nothing.
    if (!semLinha.isEmpty() && cds.locate(QStringLiteral("CAMPO"), semLinha))
        cds.deleteRecord();
    if (extra) {
        // This key is the beginning of capitalSocialA19, so a lookup content with part of a key
        // could bring 777.00 into the first line. Being appended last, the row comes first in the
        // reversed file.
        cds.append();
        cds.field(QStringLiteral("CAMPO")).setString(QStringLiteral("capitalSocial"));
        cds.field(QStringLiteral("SaldoInicialExercAnt")).setFloat(777);
        cds.post();
    }
    if (!invertido) {
        store.saveXmlDbVazio(cds, P::nomeArquivo(P::Pacote::Anexo19));
        return;
    }
    ClientDataSet inverso;
    P::criaTabela(inverso, P::Pacote::Anexo19);
    // Walks from the last row to the first; bof has to turn true only when prior is called on the
    // first row, or that row would not be copied. Fields are copied by position, which works
    // because criaTabela gave both datasets the same columns.
    for (cds.last(); !cds.bof(); cds.prior()) {
        inverso.append();
        for (int i = 0; i < cds.fieldCount(); ++i)
            inverso.fieldAt(i).setValue(cds.fieldAt(i).value());
        inverso.post();
    }
    store.saveXmlDbVazio(inverso, P::nomeArquivo(P::Pacote::Anexo19));
}

// The order matters: the test compares these names with the children of anexoDados19 one by one,
// and esperado lists its leaves line by line in this order.
const QStringList kLinhas = {"capitalSocialA19",        "adiantamentoAumentoCapitalA19",
                             "reservaCapitalA19",       "ajustesAvaliacaoPatrimonialA19",
                             "reservasLucrosA19",       "demaisReservasA19",
                             "resultadosAcumuladosA19", "acoesTesourariaA19"};
const QStringList kValores = {"saldoInicialExercicioAnterior",
                              "ajustesExerciciosAnterioresAnterior",
                              "aumentoCapitalAnterior",
                              "resgateAcoesAnterior",
                              "jurosCapitalProprioAnterior",
                              "resultadoExercicioAnterior",
                              "ajustesAvaliacaoPatrimonialAnterior",
                              "constituicaoReservasAnterior",
                              "dividendosDistribuirAnterior",
                              "ajustesExerciciosAnterioresAtual",
                              "aumentoCapitalAtual",
                              "resgateAcoesAtual",
                              "jurosCapitalProprioAtual",
                              "resultadoExercicioAtual",
                              "ajustesAvaliacaoPatrimonialAtual",
                              "constituicaoReservasAtual",
                              "dividendosDistribuirAtual"};

// Every leaf of the eight lines, all "0.00" but those given as "line/element=value".
QStringList esperado(const QStringList& diferentes = {})
{
    QStringList r;
    for (const QString& l : kLinhas)
        for (const QString& v : kValores) {
            const QString caminho = l + QLatin1Char('/') + v + QLatin1Char('=');
            // The path keeps its "=", so a value is matched by its whole element name. With 8
            // lines of 17 values the result has 136 entries, and a leaf without an entry in
            // diferentes is expected as 0.00.
            const QStringList achado = diferentes.filter(caminho);
            r << (achado.isEmpty() ? caminho + QStringLiteral("0.00") : achado.first());
        }
    return r;
}

} // namespace

class TestMutacoesPatrimonio : public QObject
{
    Q_OBJECT

private slots:
    void secao_data();
    void secao();
    void semPacote();
};

void TestMutacoesPatrimonio::secao_data()
{
    QTest::addColumn<QList<Quantia>>("quantias");
    QTest::addColumn<QString>("semLinha");
    QTest::addColumn<QStringList>("diferentes");

    QTest::newRow("zeros") << QList<Quantia>() << QString() << QStringList();
    // Each amount under its element, whichever the line; a negative amount is zero.
    QTest::newRow("quantias") << QList<Quantia>{{"capitalSocialA19", "SaldoInicialExercAnt", 1234.5},
                                                {"reservaCapitalA19", "DividendosDistribuirAnt", 0.01},
                                                {"reservaCapitalA19", "AjustesExercAntAtual", 2.5},
                                                {"acoesTesourariaA19", "DividendosDistribuirAtual", 99.99},
                                                {"demaisReservasA19", "ResultadoExercAtual", -300.0}}
                              << QString()
                              << QStringList{"capitalSocialA19/saldoInicialExercicioAnterior=1234.50",
                                             "reservaCapitalA19/dividendosDistribuirAnterior=0.01",
                                             "reservaCapitalA19/ajustesExerciciosAnterioresAtual=2.50",
                                             "acoesTesourariaA19/dividendosDistribuirAtual=99.99"};
    // A line whose row is missing is zero, not the row the reader stood on.
    QTest::newRow("sem a linha") << QList<Quantia>{{"adiantamentoAumentoCapitalA19", "AumentoCapitalAnt", 5.0},
                                                   {"reservaCapitalA19", "AumentoCapitalAnt", 6.0}}
                                 << QStringLiteral("reservaCapitalA19")
                                 << QStringList{"adiantamentoAumentoCapitalA19/aumentoCapitalAnterior=5.00"};
}

// The rows are found by key: stored in reverse, with a row of another key, the bytes are the same.
void TestMutacoesPatrimonio::secao()
{
    QFETCH(QList<Quantia>, quantias);
    QFETCH(QString, semLinha);
    QFETCH(QStringList, diferentes);

    Contas c{QString()};
    guardaAnexo19(c.store, quantias, semLinha);
    const SecaoIsolada s(c, &MutacoesPatrimonio::anexo19, kSecao);
    QCOMPARE(filhos(s.raiz()), QStringList{"anexoDados19"});
    QCOMPARE(filhos(s.raiz().firstChildElement()), kLinhas);
    QCOMPARE(folhas(s.raiz().firstChildElement()), esperado(diferentes));

    // Saved under the same name in the same store, so the second run reads this version. Its text
    // is compared with the one kept in s, and neither the missing nor the extra row may add a
    // report.
    guardaAnexo19(c.store, quantias, semLinha, true, true);
    QCOMPARE(SecaoIsolada(c, &MutacoesPatrimonio::anexo19, kSecao).texto, s.texto);
    QVERIFY(c.erros.isEmpty());
}

void TestMutacoesPatrimonio::semPacote()
{
    Contas c{QString()};
    const SecaoIsolada s(c, &MutacoesPatrimonio::anexo19, kSecao);
    QCOMPARE(s.texto, QStringLiteral("<anexo19><anexoJustificativa19>NÃO CONTÉM RELATÓRIO</anexoJustificativa19>"
                                     "</anexo19>"));
}

QTEST_GUILESS_MAIN(TestMutacoesPatrimonio)
#include "tst_MutacoesPatrimonio.moc"
