#include "app/ui/TelaAguardeVista.h"
#include "export/text/ListaArquivos.h"
#include "export/text/ui/TelaGerarArquivos.h"
#include "platform/IniFile.h"
#include "platform/SqlConnection.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

// An exercise with two entities, the client's being the second, and JUVYKPARAM.INI pointing at
// an output folder.
struct Ambiente
{
    TestDatabase base;
    SqlConnection conexao{base.db()};
    QTemporaryDir saida, dados;
    RecordingDialogSeam seam;

    Ambiente()
    {
        base.exec(
            "INSERT INTO CADCLI (CGC, CLNT1, MEXER, EMPRESA) VALUES ('00.000.000/0001-00', 'Prefeitura', '2020', 2)");
        base.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, COD_JUV, CPF_GESTOR, NOME_GESTOR, CODJUVYK) "
                  "VALUES (1, 'Câmara', '0456', '12345678909', 'Ana', '1002')");
        base.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, COD_JUV, CPF_GESTOR, NOME_GESTOR, CODJUVYK) "
                  "VALUES (2, 'Prefeitura', '0123', '12345678909', 'Maria', '1001')");
        QFile::copy(TestDatabase::testsPath(QStringLiteral("export/text/fixtures/JUVYK_RECEITAS_2020.XML")),
                    dados.filePath(QStringLiteral("JUVYK_RECEITAS_2020.XML")));
        IniFile(dados.filePath(QStringLiteral("JUVYKPARAM.INI")))
            .writeString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOTXT"), saida.path());
    }

    ContextoGerador contexto() { return {&conexao, nullptr, dados.path(), dados.path()}; }
};

} // namespace

class TestTelaGerarArquivos : public QObject
{
    Q_OBJECT

private slots:
    void abertura();
    void escolhaDeArquivos();
    void geracao();
    void falhaDeGravacaoDevolveATela();
};

void TestTelaGerarArquivos::abertura()
{
    Ambiente a;
    TelaGerarArquivos tela(a.contexto());
    tela.show();
    QCOMPARE(tela.m_edtLocal->text(), a.saida.path());
    QCOMPARE(tela.m_cbent->count(), 3);
    QCOMPARE(tela.m_cbent->currentText(), QStringLiteral("0002 - Prefeitura"));
    QVERIFY(tela.m_gbEnt->isVisible());
    QVERIFY(!tela.m_gbVin->isVisible());
    QVERIFY(!tela.m_pcGera->isTabVisible(tela.m_pcGera->indexOf(tela.m_tsAnual)));

    // "Anexo 09" and "Anexo 10" never give a file; the others only once their writer exists.
    QVERIFY(!tela.m_ckAnexo09->isEnabled());
    QVERIFY(!tela.m_ckAnexo10->isEnabled());
    QVERIFY(tela.m_ckAnexo03->isEnabled());
}

void TestTelaGerarArquivos::escolhaDeArquivos()
{
    Ambiente a;
    TelaGerarArquivos tela(a.contexto());
    tela.show();

    tela.m_bimRef->setCurrentIndex(5);
    const int anual = tela.m_pcGera->indexOf(tela.m_tsAnual);
    QVERIFY(tela.m_pcGera->isTabVisible(anual));
    tela.m_ckAnualTodos->click();
    QVERIFY(tela.m_ckAnualTodos->isChecked());
    tela.m_bimRef->setCurrentIndex(2);
    QVERIFY(!tela.m_pcGera->isTabVisible(anual));
    QVERIFY(!tela.m_ckAnualTodos->isChecked());
    QCOMPARE(tela.m_pcGera->currentWidget(), tela.m_tsBim);

    tela.m_ckBimTodos->click();
    QVERIFY(tela.m_ckAnexo03->isChecked());
    QVERIFY(!tela.m_ckAnexo10->isChecked());
    tela.m_ckBimTodos->click();
    QVERIFY(!tela.m_ckAnexo03->isChecked());

    tela.m_pcGera->setCurrentWidget(tela.m_tsMes);
    QVERIFY(tela.m_cbMes->isVisible());
    QVERIFY(!tela.m_bimRef->isVisible());

    tela.m_rbfundo->setChecked(true);
    QVERIFY(tela.m_gbVin->isVisible());
    QVERIFY(!tela.m_gbEnt->isVisible());
}

// A run from the button: the file is written and listed, the screen is usable again, and a
// double click on the finished file asks for an editor when none is configured.
void TestTelaGerarArquivos::geracao()
{
    Ambiente a;
    for (int m = 1; m <= 12; ++m)
        a.base.exec(QStringLiteral(
                        "UPDATE OR INSERT INTO ANEXO_RREO_03 (PK_ANEXO_RREO_03, CODIGO, MES, ANO, LAYOUT_STN, MES%1) "
                        "VALUES (-1, 0, '12', '2020', 'S', ?) MATCHING (PK_ANEXO_RREO_03)")
                        .arg(m),
                    {m * 10000 + 2020});
    a.base.exec(
        "INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, MES1, MES12) VALUES (1, '12', '2020', 'S', 10, 20)");
    TelaGerarArquivos tela(a.contexto());
    tela.show();
    tela.m_bimRef->setCurrentIndex(5);
    tela.m_ckAnexo03->setChecked(true);
    tela.m_gerar->click();

    QCOMPARE(a.seam.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});
    QVERIFY(QFile::exists(QDir(a.saida.path()).filePath(QStringLiteral("A03_202006.TXT"))));
    QCOMPARE(tela.m_lstArqs->model()->rowCount(), 1);
    QCOMPARE(tela.m_lstArqs->model()->index(0, 1).data().toString(), QStringLiteral("15"));
    QVERIFY(tela.m_gerar->isEnabled());
    QVERIFY(tela.m_cbent->isEnabled());
    QCOMPARE(tela.m_p2->value(), tela.m_p2->maximum());

    tela.m_lstArqs->setCurrentIndex(tela.m_lstArqs->model()->index(0, 0));
    tela.lstArqsDblClick();
    QCOMPARE(a.seam.messageTexts().size(), 2);
    QVERIFY(a.seam.messageTexts().last().startsWith(QStringLiteral("Aplicativo para abrir o Arquivo")));
}

// A disk that fails mid-file ends the run with the error, but the screen is usable again, the
// please-wait window is gone and the file's row still says it was being filled.
void TestTelaGerarArquivos::falhaDeGravacaoDevolveATela()
{
    class DiscoCheio : public QBuffer
    {
    public:
        DiscoCheio() { open(QIODevice::WriteOnly); }

    protected:
        qint64 writeData(const char* data, qint64 len) override
        {
            if (size() + len > 300) {
                setErrorString(QStringLiteral("No space left on device"));
                return -1;
            }
            return QBuffer::writeData(data, len);
        }
    };

    Ambiente a;
    a.base.exec("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, MES1) VALUES (1, '02', '2020', 'S', 10)");
    TelaGerarArquivos tela(a.contexto());
    tela.show();
    tela.m_dmGerarArquivos->arquivo().m_deviceFactory = [](const QString&) { return std::make_unique<DiscoCheio>(); };
    tela.m_ckAnexo03->setChecked(true);
    QVERIFY_THROWS_EXCEPTION(CourtFileError, tela.gerarClick());
    QVERIFY(tela.m_gerar->isEnabled());
    QVERIFY(tela.m_fechar->isEnabled());
    QVERIFY(!telaAguardeVista);
    QCOMPARE(tela.m_dmGerarArquivos->lstArqs()->linha(0).estado, ListaArquivos::SendoPreenchido);
    QVERIFY(a.seam.messageTexts().isEmpty());
}

QTEST_MAIN(TestTelaGerarArquivos)
#include "tst_TelaGerarArquivos.moc"
