/*
 * Runs DividaFlutuante::anexo17 on statements built here and compares the XML it writes with
 * expected leaves, given as path=value strings. For the rows of secao_data, guardaPacote puts a
 * statement into the store of a Contas, building a SecaoIsolada runs the section on it, and folhas
 * flattens the result for comparison. The statement must be stored before the SecaoIsolada is
 * built, because the section reads it during construction. Two more tests cover a statement that
 * is absent and one that lacks a field.
 */
#include "SecaoDeTeste.h"

#include "export/xml/DividaFlutuante.h"
#include "platform/DataSetError.h"

#include <QTest>

namespace {

const QString kPacote = QStringLiteral("BDF_ANEXO17.XML");
const QString kSecao = QStringLiteral("anexo17");

// The statement's fields, in the letter case the ledger module may give them.
QList<CampoPacote> campos(bool misturados = false)
{
    // Picks one of two spellings, so that a field can be stored as PAGO or as PaGo and must be
    // found either way.
    const auto n = [misturados](const char* maiusculo, const char* misturado) {
        return QString::fromLatin1(misturados ? misturado : maiusculo);
    };
    // The order gives the values in the data rows their meaning: group, name, account, opening
    // balance, amount entered, amount paid. PAGO has to stay last, because campoAusente removes
    // the last field to get a statement without it.
    return {{n("GRUPO", "Grupo"), FieldType::Int32},      {n("NOME2", "nome2"), FieldType::String, 60},
            {n("BALCO", "Balco"), FieldType::String, 21}, {n("INICIO", "Inicio"), FieldType::Currency},
            {n("INSCR", "inscr"), FieldType::Currency},   {n("PAGO", "PaGo"), FieldType::Currency}};
}

// The movement of an item as folhas gives it.
QStringList movimento(const QString& caminho, const char* inicio, const char* inscrito, const char* pago)
{
    // Cancellation is a fixed zero, as none of the stored fields holds one. The leaves are
    // compared in order, so their sequence here matters.
    return {caminho + QStringLiteral("/saldoExercicioAnterior=") + QLatin1String(inicio),
            caminho + QStringLiteral("/movimentoExercicioInscricao=") + QLatin1String(inscrito),
            caminho + QStringLiteral("/movimentoExercicioPagamento=") + QLatin1String(pago),
            caminho + QStringLiteral("/movimentoExercicioCancelamento=0.00")};
}

// The two blocks every statement ends with.
QStringList nadaConsta()
{
    // The data rows use groups 1, 2 and 3 only, and none of these reaches the two blocks, which
    // therefore carry a fixed text and zeros.
    return QStringList{"debitosTesourariaA17/debitoTesourariaA17/descricao=NADA CONSTA"} +
           movimento(QStringLiteral("debitosTesourariaA17/debitoTesourariaA17"), "0.00", "0.00", "0.00") +
           QStringList{"outrosA17/outroA17/descricao=NADA CONSTA"} +
           movimento(QStringLiteral("outrosA17/outroA17"), "0.00", "0.00", "0.00");
}

} // namespace

class TestDividaFlutuante : public QObject
{
    Q_OBJECT

private slots:
    void secao_data();
    void secao();
    void semPacote();
    void campoAusente();
};

// What the statement holds and what the section writes from it, leaf by leaf.
void TestDividaFlutuante::secao_data()
{
    // The values of a row must be streamed in the order and exact types of these columns, and
    // secao fetches them by the same names.
    QTest::addColumn<bool>("misturados");
    QTest::addColumn<QList<QVariantList>>("linhas");
    // The expected sums can be followed by hand. In the debt service row, principal is 100.00 +
    // 50.25 = 150.25 and 0.1 + 0.2 = 0.30 from the two 2125 accounts of group 2, while interest
    // opens at -8 + 3 = -5 from the 2126 accounts and is written as 0.00. A leaf with nothing
    // after the equals sign, such as restosPagarA17=, is an element without text or children.
    QTest::addColumn<QStringList>("esperado");

    // Unpaid commitments matched once upper-cased, accents too; the first row of a kind is written.
    QTest::newRow("restos a pagar")
        << true
        << QList<QVariantList>{{1, QStringLiteral("Processados"), "", 10.0, 20.5, 5.0},
                               {1, QStringLiteral("Não Processados"), "", 7.0, 0.0, 1.25},
                               {1, QStringLiteral("Processados"), "", 99.0, 99.0, 99.0},
                               {1, QStringLiteral("Processados a liquidar"), "", 55.0, 55.0, 55.0}}
        << QStringList{"restosPagarA17/restosPagarProcessadosA17/exercicio=2020"} +
               movimento(QStringLiteral("restosPagarA17/restosPagarProcessadosA17"), "10.00", "20.50", "5.00") +
               QStringList{"restosPagarA17/restosPagarNaoProcessadosA17/exercicio=2020"} +
               movimento(QStringLiteral("restosPagarA17/restosPagarNaoProcessadosA17"), "7.00", "0.00", "1.25") +
               movimento(QStringLiteral("servicoDividaPagarA17/principalA17"), "0.00", "0.00", "0.00") +
               movimento(QStringLiteral("servicoDividaPagarA17/jurosEncargosA17"), "0.00", "0.00", "0.00") +
               nadaConsta();

    // The debt service summed exactly by account prefix; an account of neither prefix counts nowhere,
    // nor does a row of another block; a negative sum is zero.
    QTest::newRow("servico da divida") << false
                                       << QList<QVariantList>{{2, QString(), "2125101", 100.0, 0.1, 3.0},
                                                              {2, QString(), "2125102", 50.25, 0.2, 4.0},
                                                              {2, QString(), "21271", 1000.0, 1000.0, 1000.0},
                                                              {1, QString(), "2125103", 1000.0, 1000.0, 1000.0},
                                                              {2, QString(), "2126101", -8.0, 2.0, 1.0},
                                                              {2, QString(), "2126102", 3.0, 0.0, 0.0}}
                                       << QStringList{"restosPagarA17="} +
                                              movimento(QStringLiteral("servicoDividaPagarA17/principalA17"), "150.25",
                                                        "0.30", "7.00") +
                                              movimento(QStringLiteral("servicoDividaPagarA17/jurosEncargosA17"),
                                                        "0.00", "2.00", "1.00") +
                                              nadaConsta();

    // Deposits with their descriptions as stored, in stored order; a negative balance is zero.
    QTest::newRow("depositos")
        << false
        << QList<QVariantList>{{3, QStringLiteral("Água & Esgoto <cauções>"), "2188101", 40.0, 15.0, 5.0},
                               {2, QString(), "2125101", 1.0, 1.0, 1.0},
                               {3, QStringLiteral("Consignações"), "2188102", -2.0, 3.0, 0.0}}
        << QStringList{"restosPagarA17="} +
               movimento(QStringLiteral("servicoDividaPagarA17/principalA17"), "1.00", "1.00", "1.00") +
               movimento(QStringLiteral("servicoDividaPagarA17/jurosEncargosA17"), "0.00", "0.00", "0.00") +
               QStringList{"depositosA17/depositoA17/descricao=Água & Esgoto <cauções>"} +
               movimento(QStringLiteral("depositosA17/depositoA17"), "40.00", "15.00", "5.00") +
               QStringList{"depositosA17/depositoA17#2/descricao=Consignações"} +
               movimento(QStringLiteral("depositosA17/depositoA17#2"), "0.00", "3.00", "0.00") + nadaConsta();

    // A statement without rows differs from no statement: the data element is still written, with
    // zeros, where semPacote expects a justification instead.
    QTest::newRow("sem linhas") << false << QList<QVariantList>()
                                << QStringList{"restosPagarA17="} +
                                       movimento(QStringLiteral("servicoDividaPagarA17/principalA17"), "0.00", "0.00",
                                                 "0.00") +
                                       movimento(QStringLiteral("servicoDividaPagarA17/jurosEncargosA17"), "0.00",
                                                 "0.00", "0.00") +
                                       nadaConsta();
}

void TestDividaFlutuante::secao()
{
    QFETCH(bool, misturados);
    QFETCH(QList<QVariantList>, linhas);
    QFETCH(QStringList, esperado);

    Contas c{QString()};
    guardaPacote(c.store, kPacote, campos(misturados), linhas);
    const SecaoIsolada s(c, &DividaFlutuante::anexo17, kSecao);
    QCOMPARE(filhos(s.raiz()), QStringList{"anexoDados17"});
    // Paths start below anexoDados17. A repeated sibling gets a number, so the second deposit is
    // expected under depositoA17#2.
    QCOMPARE(folhas(s.raiz().firstChildElement()), esperado);
    // The leaf form cannot tell an empty-element tag from an opening and closing pair, so the raw
    // text is checked too, for the rows that have the empty block.
    if (!esperado.contains(QStringLiteral("restosPagarA17=")))
        return;
    // An empty block is one empty-element tag.
    QVERIFY(s.texto.contains(QStringLiteral("<anexoDados17><restosPagarA17/><servicoDividaPagarA17>")));
    QVERIFY(c.erros.isEmpty());
}

void TestDividaFlutuante::semPacote()
{
    Contas c{QString()};
    const SecaoIsolada s(c, &DividaFlutuante::anexo17, kSecao);
    QCOMPARE(s.texto, QStringLiteral("<anexo17><anexoJustificativa17>NÃO CONTÉM RELATÓRIO</anexoJustificativa17>"
                                     "</anexo17>"));
    // An absent statement is a normal case: it gives the justification and leaves no error behind.
    QVERIFY(c.erros.isEmpty());
}

// A statement without one of the fields read ends the document.
void TestDividaFlutuante::campoAusente()
{
    Contas c{QString()};
    QList<CampoPacote> semPago = campos();
    // Five fields remain, which is why the row stored below has five values.
    semPago.removeLast();
    guardaPacote(c.store, kPacote, semPago, {{1, QStringLiteral("PROCESSADOS"), "", 1.0, 1.0}});
    // Building the temporary already runs the section, so the error must come out of the
    // constructor.
    QVERIFY_THROWS_EXCEPTION(DataSetError, SecaoIsolada(c, &DividaFlutuante::anexo17, kSecao));
}

QTEST_GUILESS_MAIN(TestDividaFlutuante)
#include "tst_DividaFlutuante.moc"
