#include "export/text/GerarArquivos.h"
#include "export/text/ListaArquivos.h"
#include "export/text/OrdemArquivos.h"
#include "platform/FbDatabase.h"
#include "platform/SqlConnection.h"
#include "schema/DemoFolder.h"
#include "support/ProgramNames.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QTest>

// The generator on the demo municipality as a new user first runs it: every box for the town hall,
// the exercise beside the one before it and the court's code tables.
class TestGeracaoDemo : public QObject
{
    Q_OBJECT

    // The generators run under the names the program takes at start-up.
    const ProgramNames m_programa;

private slots:
    void todasAsCaixas();
};

// The sixth bimester of the exercise the demo opens: the run ends in success, and every file it lists
// was written without a log (no blank court code, no amount without its field, no table left empty).
// scripts' varredura-demo runs every bimester of every exercise.
void TestGeracaoDemo::todasAsCaixas()
{
    const int ano = DemoFolder::kLastYear;
    TestFolder pasta;
    const QString raiz = pasta.filePath(QStringLiteral("demo"));
    QString erro;
    QVERIFY2(DemoFolder::build(raiz, ano, {1, 0.05}, nullptr, &erro, {}, TestDatabase::templatePath()),
             qPrintable(erro));
    const QString arquivos = raiz + QStringLiteral("/BRUX_8/ARQ%1/BRUX%1.FDB");
    FbDatabase atual, anterior;
    atual.attach(arquivos.arg(ano));
    anterior.attach(arquivos.arg(ano - 1));
    SqlConnection conexao(atual), conexaoAnt(anterior);

    TestFolder saida, dados;
    RecordingDialogSeam seam;
    GerarArquivos dm(nullptr, {&conexao, &conexaoAnt, dados.path(), raiz + QStringLiteral("/BRUX_8/TABDEF/"),
                               [ano] { return QString::number(ano); }});
    EscolhasGeracao e;
    for (const ArquivoDaOrdem& a : ordemArquivos())
        e.*a.marcado = a.fabrica != nullptr;
    e.vEntidade = QStringLiteral("0001 - Prefeitura Municipal de Exemplo");
    e.vLocal = saida.path();
    dm.carregaVariaveis(e);
    dm.gerarArquivo(5, 11);

    // The RGF files of the sixth bimester ask for the half-year period; the four-month one is kept.
    QStringList mensagens = seam.messageTexts();
    mensagens.removeAll(QStringLiteral("Deseja gerar o arquivo no período SEMESTRAL?"));
    QCOMPARE(mensagens, QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});
    QCOMPARE(QDir(saida.path()).entryList({QStringLiteral("log_erro_*")}), QStringList());
    // The bimonthly files, the yearly ones of the sixth bimester and the monthly pair.
    QVERIFY2(dm.lstArqs()->rowCount() >= 20, qPrintable(QString::number(dm.lstArqs()->rowCount())));
    for (int i = 0; i < dm.lstArqs()->rowCount(); ++i)
        QVERIFY2(dm.lstArqs()->linha(i).estado == ListaArquivos::GeradoComSucesso,
                 qPrintable(dm.lstArqs()->linha(i).arquivo));
}

QTEST_GUILESS_MAIN(TestGeracaoDemo)
#include "tst_GeracaoDemo.moc"
