#include "annexes/engine/EdicaoDeTabela.h"

#include <QTest>

namespace {

using Tabela = EdicaoDeTabela<QString>;
using M = Mudanca<QString>;

QString codigos(const Tabela& t)
{
    QStringList s;
    for (const auto& [codigo, valor] : t.linhas())
        s << QStringLiteral("%1=%2").arg(codigo).arg(valor);
    return s.join(QLatin1Char(' '));
}

const Tabela kPrimeira{{1, "a"}, {2, "b"}, {3, "c"}};
// Two editions on: what the first changes the second keeps unless it changes it again.
const Tabela kSegunda(kPrimeira, {M::troca(2, "B"), M::insereApos(1, 10, "x"), M::acrescenta(4, "d")});
const Tabela kTerceira(kSegunda, {M::retira(1), M::troca(10, "X"), M::insereApos(4, 5, "e")});

} // namespace

class TestEdicaoDeTabela : public QObject
{
    Q_OBJECT

private slots:
    void edicaoSobreAAnterior();
    void mudancasQueNaoCabem_data();
    void mudancasQueNaoCabem();
    void problemasDeCadaTabelaUmaVez();
};

// An edition is the one it follows with its changes, in their order; the one it follows is unchanged.
void TestEdicaoDeTabela::edicaoSobreAAnterior()
{
    QCOMPARE(codigos(kPrimeira), QString("1=a 2=b 3=c"));
    QCOMPARE(codigos(kSegunda), QString("1=a 10=x 2=B 3=c 4=d"));
    QCOMPARE(codigos(kTerceira), QString("10=X 2=B 3=c 4=d 5=e"));
    QCOMPARE(kTerceira.valor(2), std::optional<QString>("B"));
    QVERIFY(!kTerceira.valor(1));
    QCOMPARE(kSegunda.valor(1), std::optional<QString>("a"));
    QVERIFY(kTerceira.problemas().isEmpty());
    const Tabela repetida{{1, "a"}, {1, "b"}};
    QCOMPARE(repetida.problemas(), QStringList{"código 1 repetido"});
    // Rows worked out from another table are checked the same way.
    const Tabela calculada(QVector<Tabela::Linha>{{1, "a"}, {2, "b"}, {1, "c"}});
    QCOMPARE(codigos(calculada), QString("1=a 2=b 1=c"));
    QCOMPARE(calculada.problemas(), QStringList{"código 1 repetido"});
    // A renumbering keeps the rows in their places, and a row can then take a code they left.
    const Tabela renumerada(kPrimeira, {M::desloca(2, 3, 2), M::insereApos(1, 2, "n")});
    QCOMPARE(codigos(renumerada), QString("1=a 2=n 4=b 5=c"));
    QVERIFY(renumerada.problemas().isEmpty());
}

void TestEdicaoDeTabela::mudancasQueNaoCabem_data()
{
    QTest::addColumn<M>("mudanca");
    QTest::addColumn<QString>("problema");
    QTest::addColumn<QString>("linhas");
    QTest::newRow("troca sem linha") << M::troca(9, "z") << "código 9 não existe para mudar"
                                     << "1=a 2=b 3=c";
    QTest::newRow("retira sem linha") << M::retira(9) << "código 9 não existe para mudar"
                                      << "1=a 2=b 3=c";
    QTest::newRow("insere depois de nada") << M::insereApos(9, 5, "e") << "código 9 não existe para inserir 5 depois"
                                           << "1=a 2=b 3=c";
    QTest::newRow("insere código que há") << M::acrescenta(2, "z") << "código 2 inserido de novo"
                                          << "1=a 2=b 3=c";
    QTest::newRow("desloca sobre código que fica") << M::desloca(1, 2, 1) << "código 2 deslocado para 3, que já existe"
                                                   << "1=a 2=b 3=c";
    QTest::newRow("desloca sem linhas") << M::desloca(7, 9, 1) << "nenhum código de 7 a 9 para deslocar"
                                        << "1=a 2=b 3=c";
}

// A change that does not fit the rows is reported and changes nothing: a table's mistake shows in its
// test, never as a silently missing or doubled line.
void TestEdicaoDeTabela::mudancasQueNaoCabem()
{
    QFETCH(M, mudanca);
    QFETCH(QString, problema);
    QFETCH(QString, linhas);
    const Tabela t(kPrimeira, {mudanca});
    QCOMPARE(t.problemas(), QStringList{problema});
    QCOMPARE(codigos(t), linhas);
}

// An annex that walks its editions names each table it reaches: a table two editions share is asked
// once, a null one (a layout without that table) not at all, and the problem reads as its text.
void TestEdicaoDeTabela::problemasDeCadaTabelaUmaVez()
{
    const Tabela errada(kPrimeira, {M::troca(9, "z")});
    QStringList problemas;
    ProblemasDasTabelas de(problemas);
    de(QStringLiteral("2020 S linhas"), &errada);
    de(QStringLiteral("2021 S linhas"), &errada);
    de(QStringLiteral("2021 S receitas"), static_cast<const Tabela*>(nullptr));
    de(QStringLiteral("2021 S somas"), &kTerceira);
    QCOMPARE(problemas, QStringList{"2020 S linhas: código 9 não existe para mudar"});
    // A table worked out from another's rows answers for that one's problems too: a walk that reaches
    // only the copy still checks the original.
    const Tabela copiada(errada.linhas(), errada);
    QCOMPARE(copiada.problemas(), QStringList{"código 9 não existe para mudar"});
}

QTEST_MAIN(TestEdicaoDeTabela)
#include "tst_EdicaoDeTabela.moc"
