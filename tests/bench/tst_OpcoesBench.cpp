/*
 * Drives leOpcoes and listaDeOpcoes with an option table, kAceitas, that mixes a switch with
 * bounded and free-text values. Argument lists that should be read go through one data table,
 * which compares the folder, the option values and the switch. Lists that should be refused go
 * through another, which compares the exact error text. Both tables feed their rows to a slot of
 * the same name without the _data suffix, and share kAceitas, so changing a range or placeholder
 * there changes the expected messages and the usage line too.
 */
#include "bench/OpcoesBench.h"

#include <QTest>

namespace {

// The options of a benchmark like the court-file one: a switch, a bounded number, a text and a real.
const std::vector<OpcaoBench> kAceitas = {
    {QStringLiteral("--files")},
    {QStringLiteral("--bimestre"), OpcaoBench::Inteiro, 1, 6, QStringLiteral("N")},
    {QStringLiteral("--caixa"), OpcaoBench::Texto, 0, 0, QStringLiteral("<caixa>")},
    {QStringLiteral("--scale"), OpcaoBench::Real, 1e-3, 1e6, QStringLiteral("F")}};

} // namespace

class TestOpcoesBench : public QObject
{
    Q_OBJECT
private slots:
    // An empty text in the pasta, bimestre or caixa column means the argument was not given, so
    // the "nada" row also fixes what an empty command line yields: no error, no folder and no
    // values.
    void leOsDoisJeitos_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("bimestre");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<bool>("files");

        QTest::newRow("nada") << QStringList() << QString() << QString() << QString() << false;
        QTest::newRow("com espaço") << QStringList{QStringLiteral("--bimestre"), QStringLiteral("3")} << QString()
                                    << QStringLiteral("3") << QString() << false;
        // Must give the same result as the row above: the value may be the next argument or follow
        // the equals sign.
        QTest::newRow("com igual") << QStringList{QStringLiteral("--bimestre=3")} << QString() << QStringLiteral("3")
                                   << QString() << false;
        // The 6 belongs to --bimestre and must not be taken for the folder; the path after it is.
        // As 6 is also the upper limit in kAceitas, the row shows that the limit itself is
        // accepted.
        QTest::newRow("pasta depois do valor")
            << QStringList{QStringLiteral("--bimestre"), QStringLiteral("6"), QStringLiteral("/tmp/bases")}
            << QStringLiteral("/tmp/bases") << QStringLiteral("6") << QString() << false;
        QTest::newRow("pasta antes, chave e texto")
            << QStringList{QStringLiteral("/tmp/bases"), QStringLiteral("--files"), QStringLiteral("--caixa"),
                           QStringLiteral("CkAnexo06")}
            << QStringLiteral("/tmp/bases") << QString() << QStringLiteral("CkAnexo06") << true;
        // Mixes the two spellings on purpose: 2 comes in with an equals sign and 5 as a separate
        // argument, and the later one wins whichever way it was written.
        QTest::newRow("repetida, vale a última")
            << QStringList{QStringLiteral("--bimestre=2"), QStringLiteral("--bimestre"), QStringLiteral("5")}
            << QString() << QStringLiteral("5") << QString() << false;
        // The split is at the first equals sign, so "--caixa=a=b" gives the name --caixa and the
        // value "a=b".
        QTest::newRow("texto com igual") << QStringList{QStringLiteral("--caixa=a=b")} << QString() << QString()
                                         << QStringLiteral("a=b") << false;
    }
    void leOsDoisJeitos()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, pasta);
        QFETCH(QString, bimestre);
        QFETCH(QString, caixa);
        QFETCH(bool, files);

        const OpcoesLidas lidas = leOpcoes(args, kAceitas);
        // Compared before the values, so a list refused by mistake fails here and shows its
        // message instead of an unexplained empty value.
        QCOMPARE(lidas.erro, QString());
        QCOMPARE(lidas.argumento, pasta);
        QCOMPARE(lidas.valor(QStringLiteral("--bimestre")), bimestre);
        QCOMPARE(lidas.valor(QStringLiteral("--caixa")), caixa);
        QCOMPARE(lidas.tem(QStringLiteral("--files")), files);
    }

    // A line the benchmark does not understand is refused whole, saying what was wrong: nothing of it
    // (a folder taken from a value, say) may be used.
    void recusaOQueNaoEntende_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("erro");

        QTest::newRow("opção desconhecida") << QStringList{QStringLiteral("/tmp/bases"), QStringLiteral("--bimestr=6")}
                                            << QStringLiteral("opção desconhecida: \"--bimestr=6\"");
        // A single dash is enough to make an argument an option; it is not taken as a folder named
        // "-b".
        QTest::newRow("um traço") << QStringList{QStringLiteral("-b")} << QStringLiteral("opção desconhecida: \"-b\"");
        QTest::newRow("sem valor no fim")
            << QStringList{QStringLiteral("--bimestre")}
            << QStringLiteral("a opção --bimestre precisa de um valor (--bimestre N ou --bimestre=N)");
        // --files is an accepted option, so it is not swallowed as the text of --caixa, even
        // though a text value has no range that could refuse it.
        QTest::newRow("outra opção no lugar do valor")
            << QStringList{QStringLiteral("--caixa"), QStringLiteral("--files")}
            << QStringLiteral("a opção --caixa precisa de um valor (--caixa <caixa> ou --caixa=<caixa>)");
        // An equals sign with nothing after it counts as a missing value, not as an empty text,
        // and gives the same message as the row above.
        QTest::newRow("igual sem valor")
            << QStringList{QStringLiteral("--caixa=")}
            << QStringLiteral("a opção --caixa precisa de um valor (--caixa <caixa> ou --caixa=<caixa>)");
        QTest::newRow("chave com valor") << QStringList{QStringLiteral("--files=1")}
                                         << QStringLiteral("a opção --files não leva valor: \"--files=1\"");
        QTest::newRow("fora da faixa") << QStringList{QStringLiteral("--bimestre"), QStringLiteral("7")}
                                       << QStringLiteral("valor inválido para --bimestre: \"7\" (um inteiro de 1 a 6)");
        // 2.5 lies between 1 and 6, so it is the integer kind of --bimestre that refuses it, not
        // the range.
        QTest::newRow("não é inteiro") << QStringList{QStringLiteral("--bimestre=2.5")}
                                       << QStringLiteral(
                                              "valor inválido para --bimestre: \"2.5\" (um inteiro de 1 a 6)");
        // The limits are printed in short form: 1e-3 from kAceitas appears as 0.001 and 1e6 as
        // 1e+06.
        QTest::newRow("não é número") << QStringList{QStringLiteral("--scale"), QStringLiteral("dez")}
                                      << QStringLiteral(
                                             "valor inválido para --scale: \"dez\" (um número de 0.001 a 1e+06)");
        // The first folder is kept for the message, which names both the extra argument and the
        // one already held.
        QTest::newRow("duas pastas") << QStringList{QStringLiteral("/tmp/a"), QStringLiteral("/tmp/b")}
                                     << QStringLiteral("argumento a mais: \"/tmp/b\" (já há \"/tmp/a\")");
        // A switch takes no value: what follows it is the folder, and a second one is refused.
        QTest::newRow("valor depois de chave")
            << QStringList{QStringLiteral("/tmp/a"), QStringLiteral("--files"), QStringLiteral("6")}
            << QStringLiteral("argumento a mais: \"6\" (já há \"/tmp/a\")");
    }
    void recusaOQueNaoEntende()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, erro);
        QCOMPARE(leOpcoes(args, kAceitas).erro, erro);
    }

    void listaAsOpcoes()
    {
        // The order is that of kAceitas. An option with a value is followed by its placeholder,
        // while the switch --files stands alone.
        QCOMPARE(listaDeOpcoes(kAceitas), QStringLiteral("--files --bimestre N --caixa <caixa> --scale F"));
    }
};

// No window is opened here, so the guiless main is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestOpcoesBench)
#include "tst_OpcoesBench.moc"
