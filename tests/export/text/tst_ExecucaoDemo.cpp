#include "export/text/GerarArquivos.h"
#include "export/text/ListaArquivos.h"
#include "platform/SqlConnection.h"
#include "schema/DemoDatabase.h"
#include "support/ProgramNames.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

// The expense- and revenue-execution files of the demo municipality, written by the generator as
// the screen asks for them.
class TestExecucaoDemo : public QObject
{
    Q_OBJECT

    // The generators run under the names the program takes at start-up.
    const ProgramNames m_programa;

private slots:
    void sextoBimestre();
};

namespace {

QList<QByteArray> registros(const QString& caminho, const QByteArray& tipo)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> r;
    for (QByteArray l : f.readAll().split('\n'))
        if (l.startsWith(tipo))
            r << l.chopped(1);
    return r;
}

// Whether an execution record carries any amount other than zero.
bool comValores(const QByteArray& registro, int inicio, int campos)
{
    for (int c = 0; c < campos; ++c)
        if (registro.mid(inicio + 14 * c, 14).toLongLong() != 0)
            return true;
    return false;
}

} // namespace

// Both files of the sixth bimester of 2020 for the consolidated entity, with amounts.
void TestExecucaoDemo::sextoBimestre()
{
    TestDatabase base;
    base.seedDemo(2020, {3, 0.05});
    SqlConnection conexao(base.db());
    TestFolder saida, dados, tabelas;
    QVERIFY(QFile::copy(TestDatabase::testsPath(QStringLiteral("export/text/fixtures/JUVYK_RECEITAS_2020.XML")),
                        tabelas.filePath(QStringLiteral("JUVYK_RECEITAS_2020.XML"))));
    RecordingDialogSeam seam;
    GerarArquivos dm(nullptr, {&conexao, nullptr, dados.path(), tabelas.path(), [] { return QStringLiteral("2020"); }});

    EscolhasGeracao e;
    e.ckAnexo01Despesa = true;
    e.ckAnexo01Receita = true;
    e.vEntidade = QStringLiteral("0000 - CONSOLIDADO");
    e.vLocal = saida.path();
    dm.carregaVariaveis(e);
    dm.gerarArquivo(5, 11);

    QCOMPARE(dm.lstArqs()->rowCount(), 2);
    const QList<QByteArray> despesa = registros(QDir(saida.path()).filePath(QStringLiteral("A1D_202006.TXT")), "4 ");
    QVERIFY(despesa.size() > 20);
    int comExecucao = 0;
    for (const QByteArray& r : despesa)
        comExecucao += comValores(r, 75, 5) ? 1 : 0;
    QVERIFY2(comExecucao > despesa.size() / 2, qPrintable(QString::number(comExecucao)));

    const QList<QByteArray> receita = registros(QDir(saida.path()).filePath(QStringLiteral("A1R_202006.TXT")), "2 ");
    QVERIFY(receita.size() > 20);
    int comArrecadacao = 0;
    int deducoes = 0;
    for (const QByteArray& r : receita) {
        // A code longer than nine digits moves the amounts to the right.
        comArrecadacao += comValores(r, 2 + 9 + int(r.size()) - 318 + 28, 2) ? 1 : 0;
        deducoes += r.mid(r.size() - 240, 2) == "95" ? 1 : 0;
    }
    QVERIFY2(comArrecadacao > receita.size() / 2, qPrintable(QString::number(comArrecadacao)));
    QVERIFY(deducoes > 0);
}

QTEST_GUILESS_MAIN(TestExecucaoDemo)
#include "tst_ExecucaoDemo.moc"
