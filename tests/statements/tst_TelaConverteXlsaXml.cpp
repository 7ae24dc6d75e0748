/*
 * Tests a screen that turns an Excel workbook into an XML file and then offers to open the output
 * folder. Two workbooks are written once and shared by the tests, and file dialogs, messages and
 * folder opening are answered by seams instead of the desktop. Answers must be queued before the
 * click that needs them, since the click runs the whole conversation.
 */
#include "Ementario.h"
#include "Licitacoes.h"

#include "platform/DesktopSeam.h"
#include "statements/ConverteXlsaXml.h"
#include "statements/ui/TelaConverteXlsaXml.h"
#include "support/ScopedSeam.h"
#include "support/TableSeed.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Stands in for the desktop as long as the object lives, noting each address and reporting
// success, so no file manager opens during a test.
class Area final : public DesktopSeam
{
public:
    Area() : m_instalada(*this) {}
    bool openUrl(const QUrl& url) override
    {
        abertos << url;
        return true;
    }
    QList<QUrl> abertos;

private:
    // Declared after the list, so it is built last and destroyed first: the list exists whenever
    // the seam can be called.
    ScopedSeam<DesktopSeam> m_instalada;
};

const QString kPergunta = QStringLiteral("Deseja abrir a pasta com o arquivo gerado?");

} // namespace

class TestTelaConverteXlsaXml : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_entrada;
    QTemporaryDir m_saida;
    std::unique_ptr<PastaTemporaria> m_temporaria;
    BaseLicitacoes m_bd;

private slots:
    void initTestCase()
    {
        m_temporaria = std::make_unique<PastaTemporaria>(m_saida.path());
        // The workbook that converts. The 2019 one below serves the "no sheet" case, where no
        // output is offered.
        escreveEmentario(m_entrada.filePath(QStringLiteral("RECEITA_2020.xlsx")), QStringLiteral("NOVO EMENTÁRIO 2020"),
                         false);
        escreveEmentario(m_entrada.filePath(QStringLiteral("RECEITA_2019.xlsx")), QStringLiteral("NOVO EMENTÁRIO 2019"),
                         false);
        m_bd.abre(false);
        TableSeed(*m_bd.base).client({{"CLNT1", "Prefeitura"}, {"EST", TableSeed::omit}});
    }
    void cleanupTestCase()
    {
        m_bd.fecha();
        m_temporaria.reset();
    }

    void confereAntesDeConverter()
    {
        RecordingDialogSeam seam;
        TelaConverteXlsaXml tela(*m_bd.conexao);
        // No type is preselected, so the first click stops at the type message, although the path
        // is missing too.
        QCOMPARE(tela.m_rgTipo->checkedId(), -1);
        tela.m_btnXml->click();
        seam.answerPath(m_entrada.filePath(QStringLiteral("RECEITA_2020.xlsx")));
        tela.m_spArquivo->click();
        QCOMPARE(seam.requests().last().filter, QStringLiteral("Arquivos Excel (*.xls *.xlsx)"));
        QCOMPARE(tela.m_edCaminho->text(), m_entrada.filePath(QStringLiteral("RECEITA_2020.xlsx")));
        // Button 1 asks for DESPESA while the workbook holds RECEITA, which brings the second
        // message.
        tela.m_rgTipo->button(1)->setChecked(true);
        tela.m_btnXml->click();
        QCOMPARE(seam.messageTexts(), (QStringList{QStringLiteral("Escolha o tipo de arquivo a ser gerado!"),
                                                   QStringLiteral("Para tipo \"DESPESA\", utilize uma planilha de "
                                                                  "DESPESA!")}));
        // The refused conversion must not leave an output file behind.
        QVERIFY(!QFile::exists(QDir(m_saida.path()).filePath(QStringLiteral("JUVYK_DESPESAS_2020.XML"))));
    }

    void converteEAbreAPasta_data()
    {
        QTest::addColumn<QString>("planilha");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<bool>("abre");
        QTest::newRow("open") << "RECEITA_2020.xlsx" << int(DialogSeam::Yes) << true << true;
        QTest::newRow("leave") << "RECEITA_2020.xlsx" << int(DialogSeam::No) << true << false;
        // Yes is queued here too, but the question never comes, so nothing may be opened.
        QTest::newRow("no sheet") << "RECEITA_2019.xlsx" << int(DialogSeam::Yes) << false << false;
    }
    void converteEAbreAPasta()
    {
        QFETCH(QString, planilha);
        QFETCH(int, resposta);
        QFETCH(bool, pergunta);
        QFETCH(bool, abre);
        RecordingDialogSeam seam;
        Area area;
        TelaConverteXlsaXml tela(*m_bd.conexao);
        // The surrounding spaces must be ignored: the rows with the 2020 workbook still have to
        // convert.
        tela.m_edCaminho->setText(QStringLiteral(" ") + m_entrada.filePath(planilha) + QStringLiteral(" "));
        tela.m_rgTipo->button(0)->setChecked(true);
        // Answers are used in order: Ok for the result message, then the row's answer for the
        // question about the folder.
        seam.answerMessage(DialogSeam::Ok);
        seam.answerMessage(DialogSeam::Button(resposta));
        tela.m_btnXml->click();
        QCOMPARE(seam.messageTexts().size(), pergunta ? 2 : 1);
        QCOMPARE(seam.messageTexts().last() == kPergunta, pergunta);
        // Exactly one address, the output folder, after Yes; an empty list otherwise.
        QCOMPARE(area.abertos, abre ? QList<QUrl>{QUrl::fromLocalFile(m_saida.path())} : QList<QUrl>{});
    }
};

QTEST_MAIN(TestTelaConverteXlsaXml)
#include "tst_TelaConverteXlsaXml.moc"
