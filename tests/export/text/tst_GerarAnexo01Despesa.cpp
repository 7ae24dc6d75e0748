#include "ContextoExecucao.h"

#include "export/text/GerarAnexo01Despesa.h"
#include "support/GoldenFile.h"

#include <QTest>

class TestGerarAnexo01Despesa : public QObject
{
    Q_OBJECT

private slots:
    void arquivoCompleto();
    void casosDaClassificacao();
    void entidadeOuFundo_data();
    void entidadeOuFundo();
    void campoQueNaoCabe();
    void codigoDespesa_data();
    void codigoDespesa();
};

namespace {

const QString kArquivo = QStringLiteral("A1D_202001.TXT");
const QString kLog = QStringLiteral("log_erro_A1D_202001.dat");

// The execution record of a unit, category and action.
QByteArray execucao(const QList<QByteArray>& registros, const QByteArray& codigo, const QByteArray& unidade,
                    const QByteArray& acao)
{
    for (const QByteArray& l : doTipo(registros, "4 "))
        if (l.mid(2, 8) == codigo && l.mid(21, 11).trimmed() == unidade && l.mid(43, 4) == acao)
            return l;
    return {};
}

} // namespace

// Every kind of record, framed at 419 characters, in Windows-1252 with CR LF, with its log.
void TestGerarAnexo01Despesa::arquivoCompleto()
{
    ContextoExecucao c;
    GerarAnexo01Despesa escritor;
    c.gera(escritor);

    const QList<QByteArray> registros = c.registros(kArquivo);
    QCOMPARE(registros.size(), 21);
    for (const QByteArray& r : registros)
        QCOMPARE(r.size(), 419);
    QVERIFY(registros.last().startsWith("9 "));
    QCOMPARE(registros.last().right(10), QByteArray("0000000021"));
    QVERIFY(GoldenFile::matches(c.le(kArquivo), QStringLiteral("export/text/golden/A1D_202001/A1D_202001.TXT")));
    QVERIFY(GoldenFile::matches(c.le(kLog), QStringLiteral("export/text/golden/A1D_202001/log_erro_A1D_202001.dat")));
    QCOMPARE(c.lista.linha(0).estado, ListaArquivos::CriadoComErros);
}

// The cases the fixture was built for, read back from the file and its log.
void TestGerarAnexo01Despesa::casosDaClassificacao()
{
    ContextoExecucao c;
    GerarAnexo01Despesa escritor;
    c.gera(escritor);
    const QList<QByteArray> registros = c.registros(kArquivo);
    const QString log = QString::fromLatin1(c.le(kLog));

    // The local function and subfunction 99/999 are written as the court's 10/301 and still find
    // their record's amounts: 80000.00 - 5000.00, 20000.00 committed and liquidated, 15000.00 paid.
    const QByteArray saude = execucao(registros, "33903900", "0204001", "2004");
    QCOMPARE(saude.mid(32, 5), QByteArray("10301"));
    QCOMPARE(saude.mid(47, 112), QByteArray("0000000800000000000007500000000000020000000000000200000000000002000000"
                                            "000000020000000000000150000000000000000000"));

    // Exact cents of a large appropriation with its change; the bimester's commitments with an
    // annulment and a liquidation reversed; the carried commitments not liquidated before 2020
    // (3000.00 less the 500.00 annulled; the one liquidated in 2019 stays out) under the record's
    // element.
    const QByteArray ensino = execucao(registros, "33903000", "0203001", "2003");
    QCOMPARE(ensino.mid(12, 8), QByteArray("01000001"));
    QCOMPARE(ensino.mid(47, 14), QByteArray("00123456789012"));
    QCOMPARE(ensino.mid(61, 14), QByteArray("00123458789012"));
    QCOMPARE(ensino.mid(75, 70), QByteArray("0000000140000000000001400000000000007000000000000070000000000000700000"));
    QCOMPARE(ensino.mid(145, 14), QByteArray("00000000250000"));

    // A classification without source: zeros, three empty-field entries and the invalid code.
    const QByteArray semFonte = execucao(registros, "44905200", "0203001", "1005");
    QCOMPARE(semFonte.mid(12, 8), QByteArray("00      "));
    QCOMPARE(semFonte.mid(47, 112), QByteArray(112, '0'));
    const QString seq = QString::number(semFonte.right(10).toInt());
    const QStringList doSemFonte = log.split(QStringLiteral("\r\n")).filter(QStringLiteral(" Sequência:") + seq + " ");
    QCOMPARE(doSemFonte.filter(QStringLiteral("FONTE DE RECURSO")).size(), 4);
    QCOMPARE(doSemFonte.filter(QStringLiteral("Erro:1 ")).size(), 3);
    QVERIFY(doSemFonte.contains(QStringLiteral("Registro:1 Sequência:") + seq +
                                QStringLiteral(" Erro:4 Descrição do Erro: Informação do Registro Inválida"
                                               "(Campo:FONTE DE RECURSO JUV)")));

    // The carried commitment's program, unknown this year, still gets its record, unnamed, and one
    // entry; its action and unit get theirs.
    const QList<QByteArray> programas = doTipo(registros, "10");
    QCOMPARE(programas.last().left(6 + 255), QByteArray("100009") + QByteArray(255, ' '));
    QCOMPARE(log.count(QStringLiteral("SEM DESCRIÇÃO NA TABELA DA DESPESA")), 1);
    QVERIFY(log.contains(QStringLiteral("Registro:1 Sequência:5 Erro:1 Descrição do Erro: Campo Vazio(Campo:PROGRAMA "
                                        "0009 SEM DESCRIÇÃO NA TABELA DA DESPESA)")));
    QCOMPARE(doTipo(registros, "20").last().left(11 + 256), QByteArray("20000902009") + QByteArray(256, ' '));
    QCOMPARE(doTipo(registros, "3").at(1).left(13), QByteArray("30202001    ") + ' ');
}

// The entity or fund condition reaches every statement bound: an entity keeps its own records and
// carried commitments, a fund its records, and a fund code written to break the statement finds
// nothing and breaks nothing.
void TestGerarAnexo01Despesa::entidadeOuFundo_data()
{
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QString>("fundo");
    QTest::addColumn<QByteArray>("programas");
    QTest::addColumn<int>("execucoes");
    QTest::newRow("consolidated") << 0 << QString() << QByteArray("0003 0004 0006 0009") << 6;
    QTest::newRow("town hall") << 1 << QString() << QByteArray("0003 0004 0009") << 5;
    QTest::newRow("chamber") << 2 << QString() << QByteArray("0006") << 1;
    QTest::newRow("fund") << 0 << QStringLiteral("FS") << QByteArray("0004") << 1;
    QTest::newRow("fund typed to break the statement") << 0 << QStringLiteral("1' OR '1'='1") << QByteArray() << 0;
}

void TestGerarAnexo01Despesa::entidadeOuFundo()
{
    QFETCH(int, empresa);
    QFETCH(QString, fundo);
    QFETCH(QByteArray, programas);
    QFETCH(int, execucoes);

    ContextoExecucao c;
    GerarAnexo01Despesa escritor;
    c.gera(escritor, empresa, fundo);
    const QList<QByteArray> registros = c.registros(kArquivo);
    QList<QByteArray> codigos;
    for (const QByteArray& p : doTipo(registros, "10"))
        codigos << p.mid(2, 4);
    QCOMPARE(codigos.join(' '), programas);
    QCOMPARE(doTipo(registros, "4 ").size(), execucoes);
    QCOMPARE(registros.last().right(10).toInt(), registros.size());
}

// An amount beyond its field keeps its last digits, a code written as stored is cut to its field;
// both are logged under the record's type.
void TestGerarAnexo01Despesa::campoQueNaoCabe()
{
    ContextoExecucao c;
    c.base.exec("UPDATE DESDIS SET DOTAC = 99999999999999.99 WHERE FICHA = 2");
    c.base.db().executeImmediate(QStringLiteral("ALTER TABLE TABPROJATIV ALTER TIPO TYPE VARCHAR(2)"));
    c.base.exec("UPDATE TABPROJATIV SET TIPO = '21' WHERE PROJATIV = '2004'");
    GerarAnexo01Despesa escritor;
    c.gera(escritor, 0, QStringLiteral("FS"));
    QCOMPARE(c.registros(kArquivo).at(2).mid(266, 2), QByteArray("2 "));
    QCOMPARE(QString::fromLatin1(c.le(kLog)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("Registro:20 Sequência:3 Erro:4 Descrição do Erro: Informação do Registro "
                                         "Inválida(Campo:TIPO)"),
                          QStringLiteral("Registro:4 Sequência:5 Erro:4 Descrição do Erro: Informação do Registro "
                                         "Inválida(Campo:DOT_INICIAL)"),
                          QStringLiteral("Registro:4 Sequência:5 Erro:4 Descrição do Erro: Informação do Registro "
                                         "Inválida(Campo:DOT_ATUAL)")}));
}

void TestGerarAnexo01Despesa::codigoDespesa_data()
{
    QTest::addColumn<QString>("catecJuv");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("element") << QStringLiteral("3.3.90.30.00") << QStringLiteral("33903000");
    QTest::newRow("sub-element dropped") << QStringLiteral("3.3.90.39.05") << QStringLiteral("33903900");
    QTest::newRow("blank") << QString() << QStringLiteral("00");
}

void TestGerarAnexo01Despesa::codigoDespesa()
{
    QFETCH(QString, catecJuv);
    QFETCH(QString, codigo);
    QCOMPARE(GerarAnexo01Despesa::codigoDespesa(catecJuv), codigo);
}

QTEST_GUILESS_MAIN(TestGerarAnexo01Despesa)
#include "tst_GerarAnexo01Despesa.moc"
