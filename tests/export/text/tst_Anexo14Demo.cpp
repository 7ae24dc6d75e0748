/*
 * Drives the generator screen as a user would, on a seeded demo database of 2020, and checks the
 * XML documents, the log, the messages and the sending stamps that come of it. The single test
 * makes three runs on one screen and one database, and their order matters: an original run stamps
 * March's movements, a regeneration then rewrites the same document without them, and an original
 * run for a second entity ends with an error log. The dialog seam supplies the answers and keeps
 * the messages, so it is cleared between runs.
 */
#include "export/text/ui/TelaGerarArquivos.h"
#include "platform/IniFile.h"
#include "platform/SqlConnection.h"
#include "schema/DemoDatabase.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QPushButton>
#include <QRadioButton>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTest>

// The demo municipality's March 2020 as the generator screen writes it.
class TestAnexo14Demo : public QObject
{
    Q_OBJECT

private slots:
    void marcoComMarcacaoEDepoisRegeracao();
};

namespace {

// Collects the root's direct children whose tag starts with "Lista", in document order. A file
// that can't be opened or parsed gives the single entry "ilegível", so it can't pass for a
// document without lists.
QStringList listas(const QString& caminho)
{
    QFile f(caminho);
    QDomDocument d;
    if (!f.open(QIODevice::ReadOnly) || !d.setContent(&f))
        return {QStringLiteral("ilegível")};
    QStringList nomes;
    for (QDomElement e = d.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.tagName().startsWith(QLatin1String("Lista")))
            nomes << e.tagName();
    return nomes;
}

// A log as the generator writes it, in Windows-1252.
QString le(const QString& caminho)
{
    // Latin-1 and Windows-1252 agree on the accented capitals looked for here, such as Ç and Ã. A
    // missing log gives an empty string, which fails the search for the message.
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QStringDecoder(QStringDecoder::Latin1).decode(f.readAll()) : QString();
}

} // namespace

// An original run of March with the marking: both documents with every list, the month's movements
// stamped and nothing outside it; the regeneration then asks nothing and exports no movement.
void TestAnexo14Demo::marcoComMarcacaoEDepoisRegeracao()
{
    TestDatabase base;
    base.seedDemo(2020, {7, 0.1});
    SqlConnection conexao(base.db());
    TestFolder saida, dados;
    QVERIFY(QFile::copy(TestDatabase::testsPath(QStringLiteral("export/text/fixtures/JUVYK_RECEITAS_2020.XML")),
                        dados.filePath(QStringLiteral("JUVYK_RECEITAS_2020.XML"))));
    IniFile(dados.filePath(QStringLiteral("JUVYKPARAM.INI")))
        .writeString(QStringLiteral("JUVYK"), QStringLiteral("CAMINHOTXT"), saida.path());
    RecordingDialogSeam seam;
    // Set before the click, because the question comes up while click() is still running.
    seam.answerMessage(DialogSeam::Yes);

    TelaGerarArquivos tela({&conexao, nullptr, dados.path(), dados.path(), [] { return QStringLiteral("2020"); }});
    tela.show();
    tela.m_pcGera->setCurrentWidget(tela.m_tsMes);
    // The index counts from zero, so 2 is March, the 03 in the file names below.
    tela.m_cbMes->setCurrentIndex(2);
    QVERIFY(tela.m_ckAnexo14->isEnabled());
    tela.m_ckAnexo14->setChecked(true);
    tela.m_gerar->click();

    const QStringList mensagens = seam.messageTexts();
    QCOMPARE(mensagens.size(), 2);
    QCOMPARE(mensagens.first(), QStringLiteral("Deseja marcar os registros gerados como \"REMESSA ENVIADA\"?"));
    // Every code the town hall's commitments carry is related to the court's: nothing is logged.
    QVERIFY(!QFile::exists(QDir(saida.path()).filePath(QStringLiteral("log_erro_A14_202003.dat"))));
    QCOMPARE(mensagens.last(), QStringLiteral("Arquivos Gerados com Sucesso!"));
    const QString principal = QDir(saida.path()).filePath(QStringLiteral("9901_032020_Anexo14.xml"));
    QCOMPARE(listas(principal), (QStringList{"ListaPessoa", "ListaEmpenho", "ListaAnulacaoEmpenho", "ListaLiquidacao",
                                             "ListaAnulacaoLiquidacao", "ListaPagamento", "ListaAnulacaoPagamento",
                                             "ListaRetencaoPagamento", "ListaAnulacaoRetencaoPagamento"}));
    QCOMPARE(listas(QDir(saida.path()).filePath(QStringLiteral("9901_032020_Anexo14DadosComplementares.xml"))),
             (QStringList{"ListaPrograma", "ListaInstrumentoPrograma"}));

    // Completes a condition that ends in "DATAE NOT", giving DATAE NOT BETWEEN the first and last
    // day of March. The count must be zero, and the check just below, that some rows are stamped,
    // keeps that zero from being met by an empty set.
    const QString marco = QStringLiteral(" BETWEEN '2020-03-01' AND '2020-03-31'");
    QVERIFY(base.scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE DTENVIO_JUV IS NOT NULL")).toInt() > 0);
    QCOMPARE(
        base.scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE DTENVIO_JUV IS NOT NULL AND DATAE NOT") + marco)
            .toInt(),
        0);
    QCOMPARE(
        base.scalar(QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ WHERE DTENVIO_JUV IS NOT NULL AND DATAE NOT") + marco)
            .toInt(),
        0);
    QVERIFY(base.scalar(QStringLiteral("SELECT COUNT(*) FROM DESSUB WHERE DTENVIO_JUV IS NOT NULL")).toInt() > 0);
    QVERIFY(base.scalar(QStringLiteral("SELECT COUNT(*) FROM RECEIT WHERE DTENVIO_JUV IS NOT NULL")).toInt() > 0);

    seam.clear();
    tela.m_rbRegeracao->setChecked(true);
    tela.m_gerar->click();
    // The only message left is the closing one: a marking question would make it two.
    QCOMPARE(seam.messageTexts().size(), 1);
    // The path is the same as in the first run, so the regeneration has replaced that document.
    QCOMPARE(listas(principal), QStringList{QStringLiteral("ListaPessoa")});

    // The chamber's function and subfunction have no court code: its commitments are logged.
    seam.clear();
    seam.answerMessage(DialogSeam::No);
    tela.m_rbOriginal->setChecked(true);
    tela.m_cbent->setCurrentIndex(tela.m_cbent->findText(QStringLiteral("0002 - Câmara Municipal de Exemplo")));
    tela.m_gerar->click();
    QCOMPARE(seam.messageTexts().constLast(), QStringLiteral("Arquivos Gerados com Erro!"));
    // The log's name carries no entity: it is the same path that had to be absent after the first
    // run.
    QVERIFY(le(QDir(saida.path()).filePath(QStringLiteral("log_erro_A14_202003.dat")))
                .contains("\"FUNÇÃO\" DO JUV NÃO INFORMADA"));
}

QTEST_MAIN(TestAnexo14Demo)
#include "tst_Anexo14Demo.moc"
