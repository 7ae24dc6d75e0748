/*
 * Checks how a line-sum list such as "22+23-42-" is read and then applied to a dataset. The sign
 * stands after its code, so a code takes effect only through the sign that closes it. The
 * table-driven slots compare the parsed terms and the strict form check, while the last slot runs
 * one list through aplica under both readings on the same rows and reads the target back.
 */
#include "annexes/engine/SomaDeLinhas.h"
#include "platform/ClientDataSet.h"

#include <QTest>

using Termos = QVector<SomaDeLinhas::Termo>;
// addColumn and QFETCH carry the enum through Qt's metatype system, which needs this declaration.
Q_DECLARE_METATYPE(LeituraSoma)

class TestSomaDeLinhas : public QObject
{
    Q_OBJECT

private slots:
    void termos_data();
    void termos();
    void bemFormada_data();
    void bemFormada();
    void soOsMaisSomam();
};

void TestSomaDeLinhas::termos_data()
{
    QTest::addColumn<QString>("lista");
    QTest::addColumn<LeituraSoma>("leitura");
    QTest::addColumn<Termos>("esperados");
    const LeituraSoma sinais = LeituraSoma::Sinais;
    const LeituraSoma soMais = LeituraSoma::SoMais;
    QTest::newRow("signs") << "22+23-42-" << sinais << Termos{{22, 1}, {23, -1}, {42, -1}};
    QTest::newRow("last code without sign") << "03+04+05" << sinais << Termos{{3, 1}, {4, 1}};
    QTest::newRow("stray characters skipped") << "1 + 2a-" << sinais << Termos{{1, 1}, {2, -1}};
    // The skipped '*' does not close the 5, so the digits on both sides of it join into 56.
    QTest::newRow("'*' is stray in the signed reading") << "5*6+" << sinais << Termos{{56, 1}};
    QTest::newRow("only '+' adds") << "51-52+" << soMais << Termos{{52, 1}};
    QTest::newRow("'*' and '/' end a code") << "5*6/7+8-" << soMais << Termos{{7, 1}};
    QTest::newRow("empty") << "" << soMais << Termos{};
}

void TestSomaDeLinhas::termos()
{
    QFETCH(QString, lista);
    QFETCH(LeituraSoma, leitura);
    QFETCH(Termos, esperados);
    QCOMPARE(SomaDeLinhas::termos(lista, leitura), esperados);
}

void TestSomaDeLinhas::bemFormada_data()
{
    QTest::addColumn<QString>("lista");
    QTest::addColumn<LeituraSoma>("leitura");
    QTest::addColumn<bool>("bemFormada");
    QTest::newRow("codes and signs") << "02+06-07-" << LeituraSoma::Sinais << true;
    // termos still yields 3 and 4 from this list; bemFormada refuses it because 05 has no sign
    // after it.
    QTest::newRow("no final sign") << "03+04+05" << LeituraSoma::Sinais << false;
    QTest::newRow("blank") << "1+ 2+" << LeituraSoma::Sinais << false;
    QTest::newRow("sign without code") << "1++" << LeituraSoma::Sinais << false;
    QTest::newRow("'*' signed") << "1*2+" << LeituraSoma::Sinais << false;
    QTest::newRow("'*' plus only") << "1*2+" << LeituraSoma::SoMais << true;
    QTest::newRow("empty") << "" << LeituraSoma::Sinais << false;
}

void TestSomaDeLinhas::bemFormada()
{
    QFETCH(QString, lista);
    QFETCH(LeituraSoma, leitura);
    QFETCH(bool, bemFormada);
    QCOMPARE(SomaDeLinhas::bemFormada(lista, leitura), bemFormada);
}

// The expense reading on a line set: a "-" ends a code that adds nothing, the target gets the rest.
void TestSomaDeLinhas::soOsMaisSomam()
{
    ClientDataSet linhas;
    linhas.addField("CODIGO", FieldType::Int32);
    linhas.addField("VALOR", FieldType::Float);
    linhas.createDataSet();
    for (const auto& [codigo, valor] : {std::pair{50, 0.0}, {51, 1.005}, {52, 2.0}, {53, 4.0}}) {
        linhas.append();
        linhas.field("CODIGO").setInteger(codigo);
        linhas.field("VALOR").setFloat(valor);
        linhas.post();
    }
    SomaDeLinhas::aplica(linhas, 50, "51+52-53+", {"VALOR"}, {}, LeituraSoma::SoMais);
    QVERIFY(linhas.locate("CODIGO", 50));
    // 51 and 53 add 1.005 + 4.0 = 5.005, expected here rounded to 5.01; 52 is left out.
    QCOMPARE(linhas.field("VALOR").asFloat(), 5.01);
    SomaDeLinhas::aplica(linhas, 50, "51+52-53+", {"VALOR"});
    QVERIFY(linhas.locate("CODIGO", 50));
    QCOMPARE(linhas.field("VALOR").asFloat(), 3.01);
}

QTEST_MAIN(TestSomaDeLinhas)
#include "tst_SomaDeLinhas.moc"
