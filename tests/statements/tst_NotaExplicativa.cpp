#include "controls/ui/DbEdit.h"
#include "controls/ui/DbMemo.h"
#include "platform/ReportLayout.h"
#include "platform/ReportPdfWriter.h"
#include "platform/SqlConnection.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/WidgetComandoTela.h"
#include "schema/DemoDatabase.h"
#include "statements/ui/TelaNotaExplicativa.h"
#include "support/RecordingDialogSeam.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>

#include <stdexcept>

namespace {

const QString kSucesso = QStringLiteral("Dados Carregados com Sucesso");

// A document as a word processor writes it.
QString rtf(const QString& corpo)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\r\n"
           "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n\\pard\\f0\\fs22 " +
           corpo + "}\r\n";
}

// The ledger's documents: two for statement 12 (the first by key is used), none of the notes' type
// for 13, a long one for 14, a symbol beyond the code page for 114, plain text for 15, none for 18.
struct Ambiente
{
    TestDatabase base;
    SqlConnection conexao{base.db()};
    RecordingDialogSeam seam;
    WidgetComandoTela comandos;
    ScopedSeam<ComandoTela::Backend> instalado{comandos};

    Ambiente()
    {
        TableSeed(base).client({{"CGC", "1"},
                                {"CLNT1", "Prefeitura Municipal de Teste"},
                                {"EST", TableSeed::omit},
                                {"EMPRESA", TableSeed::omit}});
        documento(12, 1000, "B", rtf("Segunda chave\\par"));
        documento(12, 1000, "A", rtf("Receita 10% - l\\'edquida\\par\r\nSegundo par\\'e1grafo\\par\r\n"));
        documento(13, 999, "1", rtf("Outro tipo de documento\\par"));
        documento(14, 1000, "1", rtf(QString("a").repeated(8100) + "\\par"));
        documento(114, 1000, "1", rtf("Boneco \\u9731?, euro \\'80 e aspas \\ldblquote x\\rdblquote\\par"));
        documento(15, 1000, "1", QString::fromUtf8("Variações em texto simples"));
    }
    void documento(int numero, int tipo, const QString& chave, const QString& texto)
    {
        base.exec("insert into DOCUMENTOS_RTF (NUMERO, TIPO, CHAVE, RTF) values (?, ?, ?, ?)",
                  {numero, tipo, chave, texto});
    }
    // "ORIGEM|NUMERO|TIPO|CHAVE|NUMERONOTA|DESCR_NOTA" per note, by origin.
    QStringList notas()
    {
        ClientDataSet cds;
        cds.setConnection(&conexao);
        cds.setCommandText("select * from NOTA_EXPLICATIVA order by ORIGEM");
        cds.open();
        QStringList r;
        for (cds.first(); !cds.eof(); cds.next()) {
            QStringList campos;
            for (const char* c : {"ORIGEM", "NUMERO", "TIPO", "CHAVE", "NUMERONOTA", "DESCR_NOTA"})
                campos << cds.field(c).asString();
            r << campos.join('|');
        }
        return r;
    }
};

const QString kNota12 = "BL12|12|1000|A|12|RECEITA 10 PORCENTO   LIQUIDA  SEGUNDO PARAGRAFO";
const QString kNota14 = "BL14|14|1000|1|14|" + QString("A").repeated(8000);
const QString kNota114 = QString::fromUtf8("BL14C|114|1000|1|114|BONECO ?, EURO € E ASPAS “X”");
const QString kNota15 = "BL15|15|1000|1|15|VARIACOES EM TEXTO SIMPLES";
const QString kNota5 = "QD5|0|0|0|5|";

void seleciona(TelaNotaExplicativa& tela, const QString& origem)
{
    QVERIFY(tela.m_dm.m_cdsNotas.locate("ORIGEM", origem));
}

} // namespace

class TestNotaExplicativa : public QObject
{
    Q_OBJECT

private slots:
    void formulario();
    void carregarNotas();
    void falhaNaCargaNadaMuda();
    void notaCopiadaNaoSeAltera();
    void notaDoQuadro5GravadaOuCancelada();
    void excluirEImprimir();
    void demonstracao();
};

void TestNotaExplicativa::formulario()
{
    Ambiente a;
    TelaNotaExplicativa tela(a.conexao);
    tela.show();
    QCOMPARE(tela.windowTitle(), QString("  NOTAS EXPLICATIVAS"));
    QStringList origens;
    for (int i = 0; i < tela.m_cbOrigem->count(); ++i)
        origens << tela.m_cbOrigem->itemData(i).toString() + '=' + tela.m_cbOrigem->itemText(i);
    QCOMPARE(origens,
             (QStringList{"BL12=Anexo 12 - Balanço Orçamentário", "BL13=Anexo 13 - Balanço Financeiro",
                          "BL14=Anexo 14 - Balanço Patrimonial",
                          "BL14C=Anexo 14 C - Demonstrativo do Superávit/Déficit Financeiro Apurado no "
                          "Balanço Patrimonial",
                          "BL15=Anexo 15 - Demonstrativo das Variações Patrimoniais",
                          "BL18=Anexo 18 - Demonstrativo dos Fluxos de Caixas", "QD5=Quadro 5 - Créditos Adicionais"}));
    QStringList colunas;
    for (const DbGridColumn& c : tela.m_dbGrid1->columns())
        colunas << c.fieldName + '=' + c.title;
    QCOMPARE(colunas,
             (QStringList{"NUMERONOTA=Número Nota", "ORIGEM=Origem", "DESCR_NOTA=Descrição da Nota Explicativa"}));
    // Browse mode: the data controls and "Confirmar" disabled, the rest enabled.
    QVERIFY(!tela.m_edNum->isEnabled());
    QVERIFY(!tela.m_cbOrigem->isEnabled());
    QVERIFY(!tela.m_memo->isEnabled());
    QVERIFY(!tela.m_btnOk->isEnabled());
    for (QPushButton* b : {tela.m_btnCarrega, tela.m_btnExcluir, tela.m_btnAlterar, tela.m_btnImp, tela.m_btnCancel})
        QVERIFY(b->isEnabled());
    QVERIFY(tela.m_dbGrid1->isEnabled());
    QVERIFY(tela.m_richEdit1->isHidden());
    QCOMPARE(tela.m_btnCancel->text(), QString("Fechar"));
    QVERIFY(tela.m_dm.m_cdsNotas.isActive());
}

void TestNotaExplicativa::carregarNotas()
{
    Ambiente a;
    // A note of a statement without a document stays as it is.
    a.base.exec("insert into NOTA_EXPLICATIVA values (18, 1000, '7', 18, 'Fluxos anteriores', 'BL18')");
    TelaNotaExplicativa tela(a.conexao);
    tela.show();
    QTest::mouseClick(tela.m_btnCarrega, Qt::LeftButton);
    const QStringList esperadas = {kNota12, kNota14, kNota114, kNota15, "BL18|18|1000|7|18|Fluxos anteriores", kNota5};
    QCOMPARE(a.notas(), esperadas);
    QCOMPARE(a.seam.messageTexts(), QStringList{kSucesso});
    QCOMPARE(a.seam.messages().value(0).icon, DialogSeam::Information);
    QCOMPARE(tela.m_dm.m_cdsNotas.recordCount(), 6);
    QVERIFY(!a.conexao.inTransaction());

    // Again, after the ledger changed a note and the Quadro 5 note was typed: one note per origin,
    // the Quadro 5 note untouched.
    a.base.exec("update NOTA_EXPLICATIVA set DESCR_NOTA = 'Créditos do exercício' where ORIGEM = 'QD5'");
    a.base.exec("update DOCUMENTOS_RTF set RTF = 'Nova nota' where NUMERO = 15");
    QTest::mouseClick(tela.m_btnCarrega, Qt::LeftButton);
    QCOMPARE(a.notas(), (QStringList{kNota12, kNota14, kNota114, "BL15|15|1000|1|15|NOVA NOTA",
                                     "BL18|18|1000|7|18|Fluxos anteriores", "QD5|0|0|0|5|Créditos do exercício"}));
}

void TestNotaExplicativa::falhaNaCargaNadaMuda()
{
    Ambiente a;
    a.base.exec("insert into NOTA_EXPLICATIVA values (12, 1000, 'X', 12, 'Nota antiga', 'BL12')");
    a.base.exec("alter table NOTA_EXPLICATIVA add constraint CK_SEM_BL15 check (ORIGEM <> 'BL15')");
    TelaNotaExplicativa tela(a.conexao);
    tela.show();
    bool falhou = false;
    try {
        tela.btnCarregaClick();
    } catch (const std::runtime_error&) {
        falhou = true;
    }
    QVERIFY(falhou);
    // The Quadro 5 seed and the notes replaced before the failure are rolled back with it.
    QCOMPARE(a.notas(), QStringList{"BL12|12|1000|X|12|Nota antiga"});
    QVERIFY(a.seam.messageTexts().isEmpty());
    QVERIFY(!a.conexao.inTransaction());
}

void TestNotaExplicativa::notaCopiadaNaoSeAltera()
{
    Ambiente a;
    TelaNotaExplicativa tela(a.conexao);
    tela.show();
    tela.btnCarregaClick();
    a.seam.clear();
    seleciona(tela, "BL14C");
    QCOMPARE(tela.m_cbOrigem->currentData().toString(), QString("BL14C"));
    QTest::mouseClick(tela.m_btnAlterar, Qt::LeftButton);
    QCOMPARE(a.seam.messageTexts(), QStringList{"Essa nota explicativa possui origem no módulo Diário Razão.\rAltere "
                                                "na origem e clique em Carregar Notas"});
    QCOMPARE(tela.m_dm.m_cdsNotas.state(), ClientDataSet::State::Browse);
    QVERIFY(tela.m_btnAlterar->isEnabled());
    QVERIFY(!tela.m_btnOk->isEnabled());
    QVERIFY(!tela.m_memo->isEnabled());
}

void TestNotaExplicativa::notaDoQuadro5GravadaOuCancelada()
{
    Ambiente a;
    TelaNotaExplicativa tela(a.conexao);
    tela.show();
    tela.btnCarregaClick();
    a.seam.clear();
    seleciona(tela, "QD5");

    // Edit mode: number and text open, the origin fixed, "Fechar" is "Cancelar".
    QTest::mouseClick(tela.m_btnAlterar, Qt::LeftButton);
    QVERIFY(a.seam.requests().isEmpty());
    QCOMPARE(tela.m_dm.m_cdsNotas.state(), ClientDataSet::State::Edit);
    QVERIFY(tela.m_edNum->isEnabled());
    QVERIFY(tela.m_memo->isEnabled());
    QVERIFY(!tela.m_cbOrigem->isEnabled());
    QCOMPARE(tela.m_cbOrigem->currentData().toString(), QString("QD5"));
    QVERIFY(tela.m_btnOk->isEnabled());
    QVERIFY(!tela.m_btnAlterar->isEnabled());
    QVERIFY(!tela.m_dbGrid1->isEnabled());
    QCOMPARE(tela.m_btnCancel->text(), QString("Cancelar"));

    // Cancelled: the stored note comes back and the screen is in browse mode, open.
    tela.m_memo->setPlainText("Rascunho");
    QTest::mouseClick(tela.m_btnCancel, Qt::LeftButton);
    QVERIFY(tela.isVisible());
    QCOMPARE(tela.m_btnCancel->text(), QString("Fechar"));
    QVERIFY(tela.m_btnCancel->isEnabled());
    QVERIFY(!tela.m_btnOk->isEnabled());
    QCOMPARE(a.notas().last(), kNota5);
    seleciona(tela, "QD5");
    QCOMPARE(tela.m_memo->toPlainText(), QString());

    // A refused write rolls back and says so.
    tela.m_dm.aplicaAlteracoes = [](ClientDataSet&) { return 1; };
    tela.btnAlterarClick();
    tela.m_memo->setPlainText("Recusada");
    tela.btnOkClick();
    QCOMPARE(a.seam.messageTexts(), QStringList{"Erro ao efetuar a Alteração!"});
    QCOMPARE(a.notas().last(), kNota5);
    QVERIFY(!a.conexao.inTransaction());
    tela.m_dm.aplicaAlteracoes = [](ClientDataSet& cds) { return cds.applyUpdates(-1); };
    QVERIFY(tela.m_dm.cancelar() == false); // browse mode: nothing to cancel
    tela.m_dm.m_cdsNotas.cancelUpdates();
    a.seam.clear();

    // Saved: number and text (lines with CR LF) written.
    seleciona(tela, "QD5");
    tela.btnAlterarClick();
    tela.m_edNum->setText("55");
    QTest::keyClick(tela.m_edNum, Qt::Key_1); // typing marks the edit as changed
    tela.m_memo->setPlainText("Créditos suplementares\nabertos por decreto");
    tela.m_memo->setFocus();
    QTest::mouseClick(tela.m_btnOk, Qt::LeftButton);
    QCOMPARE(a.seam.messageTexts(), QStringList{"Alteração efetuada com sucesso!"});
    QCOMPARE(a.notas().last(), QString("QD5|0|0|0|551|Créditos suplementares\r\nabertos por decreto"));
    QCOMPARE(tela.m_btnCancel->text(), QString("Fechar"));
    QVERIFY(tela.m_btnCancel->isEnabled());
    QVERIFY(!tela.m_btnOk->isEnabled());

    // In browse mode the close button closes.
    QTest::mouseClick(tela.m_btnCancel, Qt::LeftButton);
    QVERIFY(!tela.isVisible());
}

void TestNotaExplicativa::excluirEImprimir()
{
    Ambiente a;
    TelaNotaExplicativa tela(a.conexao);
    tela.show();
    tela.btnCarregaClick();
    a.seam.clear();
    seleciona(tela, "BL12");
    a.seam.answerMessage(DialogSeam::No);
    tela.btnExcluirClick();
    QCOMPARE(a.notas().size(), 5);
    a.seam.answerMessage(DialogSeam::Yes);
    tela.btnExcluirClick();
    QCOMPARE(a.seam.messageTexts(),
             (QStringList{"Deseja realmente excluir o Registro?", "Deseja realmente excluir o Registro?",
                          "Registro Excluído com Sucesso!"}));
    QCOMPARE(a.notas().first(), kNota14);
    QCOMPARE(tela.m_dm.m_cdsNotas.recordCount(), 4);

    // Printed over the notes, with the entity's name on top.
    tela.btnImpClick();
    QCOMPARE(tela.m_dm.m_rel.element("ppCliente")->text, QString("Prefeitura Municipal de Teste"));
    QCOMPARE(tela.m_dm.m_rel.element("ppTitulo")->text, QString("QUADRO 11 - NOTAS EXPLICATIVAS"));
    QCOMPARE(tela.m_dm.m_rel.mainRows()->rowCount(), 4);
}

void TestNotaExplicativa::demonstracao()
{
    // The demo's ledger notes load, and their report, every text in its box, goes to PDF/A.
    TestDatabase base;
    base.seedDemo(2020, {});
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    WidgetComandoTela comandos;
    ScopedSeam<ComandoTela::Backend> instalado(comandos);
    TelaNotaExplicativa tela(conexao);
    tela.show();
    tela.btnCarregaClick();
    ClientDataSet& notas = tela.m_dm.m_cdsNotas;
    QStringList origens;
    for (notas.first(); !notas.eof(); notas.next()) {
        origens << notas.field("ORIGEM").asString() + '=' + notas.field("NUMERONOTA").asString();
        // The share of the revenue collected is the exercise's own, "%" spelled out, the accent gone and
        // the paragraphs joined.
        if (notas.field("ORIGEM").asString() == "BL12")
            QVERIFY2(notas.field("DESCR_NOTA")
                         .asString()
                         .contains(QRegularExpression(QStringLiteral("ATINGIU [0-9]+,[0-9] PORCENTO  DA PREVISAO "
                                                                     "ATUALIZADA\\.  AS DESPESAS EMPENHADAS"))),
                     qPrintable(notas.field("DESCR_NOTA").asString()));
    }
    origens.sort();
    QCOMPARE(origens, (QStringList{"BL12=12", "BL13=13", "BL14=14", "BL14C=114", "BL15=15", "BL18=18", "QD5=5"}));
    QCOMPARE(seam.messageTexts(), QStringList{kSucesso});

    tela.btnImpClick();
    QCOMPARE(tela.m_dm.m_rel.element("ppCliente")->text, DemoDatabase::clientName());
    const ReportLayout layout = ReportLayout::build(tela.m_dm.m_rel);
    QVERIFY2(layout.faults.isEmpty(), qPrintable(layout.faults.join('\n')));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("notas.pdf");
    QString erro;
    QVERIFY2(ReportPdfWriter::writeFile(tela.m_dm.m_rel, layout, pdf, &erro), qPrintable(erro));
    QFile arquivo(pdf);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.contains("pdfaid:part"));
}

QTEST_MAIN(TestNotaExplicativa)
#include "tst_NotaExplicativa.moc"
