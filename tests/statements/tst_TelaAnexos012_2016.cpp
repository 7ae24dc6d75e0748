/*
 * Clicks through the 21 rows of a list screen with the mouse and checks what each one sets off: a
 * message, a modal screen, a report module or nothing. Two global registries supply the screens
 * and modules, and init fills both with stubs before each test, so a test may replace or remove an
 * entry without spoiling the next. Ambiente holds the database, the packet store and the dialog
 * recorder that a screen works on. A click sent by clica runs the screen's handler, the stubs and
 * the recorder note the effects, and estados reads back the mark of every row, which starts at -1.
 */
#include "analytics/ui/GoogleAnalyticsSources.h"
#include "app/XmlDataPacketStore.h"
#include "app/ui/JanelasMdi.h"
#include "app/ui/RegistroTelas.h"
#include "app/ui/TelaAguardeVista.h"
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "statements/RegistroImpressoes.h"
#include "statements/ui/TelaAnexos012_2016.h"
#include "support/RecordingDialogSeam.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <stdexcept>

namespace {

using Item = Anexos012_2016::Item;
using Acao = Anexos012_2016::Acao;

// Warning expected when row 5 is clicked while annex 8 is neither in the store nor in the data
// folder. It is compared character for character, so the bare carriage return before LC101 counts.
const QString kAviso5 = QStringLiteral("Primeiramente realize a impressão do último bimestre do relatório \r LC101 >> "
                                       "RREO >> ANEXO 08 - Receitas e Despesas com Manutenção e Desenvolvimento do "
                                       "Ensino.");

// A stored RREO annex 8, as far as the list cares.
QByteArray pacoteAnexo8()
{
    // One field and no records are enough: Quadro 06 prints as soon as a packet of this kind is
    // found.
    ClientDataSet ds;
    ds.addField("LINHA", FieldType::String, 10);
    ds.createDataSet();
    return DataPacket::write(ds);
}

// The exercise 2020 of entity 3, the list's data module pieces on it.
struct Ambiente
{
    // Declaration order matters. The connection is built on the database and the store on the
    // connection, and C++ destroys them in reverse, so each is gone before what it uses.
    TestDatabase base;
    SqlConnection conexao{base.db()};
    ClientDataSet aux;
    XmlDataPacketStore store{conexao};
    RecordingDialogSeam seam;

    Ambiente()
    {
        aux.setConnection(&conexao);
        // Company 3 set here is the one Quadro 02 hands to its module, seen as the 3 in
        // "TM23||2020|3|-".
        TableSeed(base).client({{"CGC", "1"}, {"CLNT1", "Prefeitura"}, {"EST", TableSeed::omit}, {"EMPRESA", 3}});
    }
    // The context carries pointers to members of this object, so an Ambiente must outlive every
    // screen built from it. The tests declare it first for that reason. The folder is passed with
    // its closing slash.
    ContextoAnexos012_2016 contexto() { return {&conexao, &aux, &store, base.folder().path() + "/"}; }
    void guardaAnexo8()
    {
        base.exec("insert into XMLFORFILES (NOMEARQUIVO, ARQUIVO) values ('RREO_ANEXO08.XML', ?)", {pacoteAnexo8()});
    }
};

// Clicks a row of the list (or the empty area below the rows with -1) with the mouse.
void clica(TelaAnexos012_2016& tela, int linha)
{
    // Expects a list that is shown and has at least one row. A QVERIFY that fails in here leaves
    // only this helper: no click is sent, the test counts as failed, and the caller still runs on.
    QTreeWidget* lista = tela.m_lstMensais;
    QPoint ponto;
    if (linha < 0) {
        const QTreeWidgetItem* ultimo = lista->topLevelItem(lista->topLevelItemCount() - 1);
        lista->scrollToItem(ultimo);
        // Ten pixels under the last row hits no item. That works only if the viewport is taller
        // than the rows, which the check below confirms and the 900 x 700 size set by the callers
        // provides.
        ponto = QPoint(20, lista->visualItemRect(ultimo).bottom() + 10);
        QVERIFY(ponto.y() < lista->viewport()->height());
    } else {
        // Scroll first, then measure: the item's rectangle is in viewport coordinates and moves
        // with the scroll position.
        lista->scrollToItem(lista->topLevelItem(linha));
        ponto = lista->visualItemRect(lista->topLevelItem(linha)).center();
    }
    // Item views take mouse events on their viewport, not on the widget itself. The click is
    // delivered before the call returns, so callers can check its effects at once.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ponto);
}

// Marks of the rows from top to bottom, read from the state role of column 0, so position i of the
// result is row i of the list.
QVector<int> estados(const TelaAnexos012_2016& tela)
{
    QVector<int> r;
    for (int i = 0; i < tela.m_lstMensais->topLevelItemCount(); ++i)
        r << tela.m_lstMensais->topLevelItem(i)->data(0, TelaAnexos012_2016::kEstadoRole).toInt();
    return r;
}

} // namespace

// Qt runs initTestCase once, and init before each test function and again before each data row, so
// all 21 rows of cliques start with fresh stubs and an empty print record.
class TestTelaAnexos012_2016 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void formulario();
    void cliques_data();
    void cliques();
    void quadro06SemAnexo8();
    void areaVaziaSoReleCadcli();
    void itemSemTelaOuModuloNadaFaz();
    void falhaDoModuloFechaAguardeSemMarcar();
    void moduloQueLeMuitoDeixaAsJanelasAtenderem();
    void reabrirLimpaMarcasEEscFecha();

private:
    // "module|C|exercise|company|wait-form title" per print, C when the connection was given.
    QStringList m_impressos;
    // Lives as long as the test object, because the analytics setup below takes its file path from
    // here whenever it is called.
    QTemporaryDir m_pasta;
};

void TestTelaAnexos012_2016::initTestCase()
{
    // Page views go nowhere: no property, offline.
    GoogleAnalyticsSources fontes;
    fontes.setup = [this] {
        GoogleAnalyticsSetup s;
        s.settingsFile = m_pasta.filePath("analytics.ini");
        s.isOnline = [] { return false; };
        return s;
    };
    setGoogleAnalyticsSources(fontes);
}

void TestTelaAnexos012_2016::init()
{
    // Stub screens (an empty dialog named after its class) and modules (recording what they got).
    m_impressos.clear();
    // Walking the screen's own item table gives a new item its stub without any change here. Items
    // that do nothing or only show a message need none.
    for (const Item& i : Anexos012_2016::itens()) {
        // Both kinds of stub capture this string by value, since they run long after the loop has
        // moved on.
        const QString classe = i.classe;
        if (i.acao == Acao::Tela)
            RegistroTelas::registra(classe, [classe] {
                auto* d = new QDialog;
                // The object name is how cliques recognises the dialog, as the window name that
                // the seam recorded.
                d->setObjectName(classe);
                return d;
            });
        else if (i.acao != Acao::Nada && i.acao != Acao::Mensagem)
            RegistroImpressoes::registra(classe, [this, classe](const RegistroImpressoes::Contexto& c) {
                // Sampled while the module runs, which is the one moment the wait form should be
                // up. A dash stands for no visible form.
                const QString aguarde =
                    telaAguardeVista && telaAguardeVista->isVisible() ? telaAguardeVista->windowTitle() : "-";
                // Values that were not handed over stay empty between the bars. Quadro 03 gets a
                // connection and an exercise but no company, so it gives "TdmQuadro03|C|2020||"
                // followed by the wait form's title.
                m_impressos << QStringList{classe, c.conexao ? "C" : "", c.exercicio, c.empresa, aguarde}.join('|');
            });
    }
}

void TestTelaAnexos012_2016::formulario()
{
    Ambiente a;
    TelaAnexos012_2016 tela(a.contexto());
    QCOMPARE(tela.pageName(), QString("TFrmAnexos012_2016"));
    QCOMPARE(tela.m_pnTitulo->objectName(), QString("PnTitulo"));
    QCOMPARE(tela.m_pnTitulo->text(), QString("  Demonstrativos da Resolução 012/2016"));
    QCOMPARE(tela.m_fechar->objectName(), QString("fechar"));
    QCOMPARE(tela.m_fechar->text(), QString("Fecha&r"));
    QTreeWidget* l = tela.m_lstMensais;
    QCOMPARE(l->objectName(), QString("lstMensais"));
    QCOMPARE(l->headerItem()->text(0), QString("DEMONSTRATIVO"));
    QCOMPARE(l->headerItem()->text(1), QString("DESCRIÇÃO DO DEMONSTRATIVO"));
    QCOMPARE(l->columnWidth(0), 150);
    QCOMPARE(l->columnWidth(1), 600);
    QVERIFY(!l->header()->sectionsClickable());
    QCOMPARE(l->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(l->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(l->font().family(), QString("Courier New"));
    QCOMPARE(l->topLevelItemCount(), 21);
    // Row 12 carries the number 14 because the list has no Quadro 10 and counts from zero: rows 0
    // to 8 are Quadro 01 to 09, and row 9 is Quadro 11.
    QCOMPARE(l->topLevelItem(12)->text(0), QString("Quadro 14"));
    QCOMPARE(l->topLevelItem(13)->text(0), QString("-----------------------"));
    QCOMPARE(l->topLevelItem(13)->text(1), QString("//-------------------------//-------------------------//---------"
                                                   "----------------//-------------------------//"));
    QCOMPARE(l->topLevelItem(20)->text(1),
             QString("Relação Consolidada de Restos a Pagar Processados e Não Processados"));
    QCOMPARE(estados(tela), QVector<int>(21, -1));
}

void TestTelaAnexos012_2016::cliques_data()
{
    // Row index, expected message, expected modal screen, expected print record and the row's mark
    // after the click. An empty string means that the effect must not occur.
    QTest::addColumn<int>("linha");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QString>("impresso");
    QTest::addColumn<int>("estado");
    // The closing space belongs to the title and is part of the compared record.
    const QString aguarde = "Gerando relatório.... ";
    QTest::newRow("Quadro 01") << 0
                               << "Realize a impressão através do módulo \r LC101 >> RREO >> ANEXO 07 - Restos a "
                                  "Pagar por Poder e Órgão."
                               << ""
                               << "" << 0;
    // This module gets the exercise and the company but no connection, and it runs without the
    // wait form, hence the dash at the end.
    QTest::newRow("Quadro 02") << 1 << ""
                               << ""
                               << "TM23||2020|3|-" << 0;
    QTest::newRow("Quadro 03") << 2 << ""
                               << ""
                               << "TdmQuadro03|C|2020||" + aguarde << 0;
    QTest::newRow("Quadro 04") << 3 << ""
                               << ""
                               << "TdmQuadro4||||" + aguarde << 0;
    QTest::newRow("Quadro 05") << 4 << ""
                               << ""
                               << "TdmQuadro5|C|||" + aguarde << 0;
    // Prints only because cliques puts annex 8 in the store beforehand; quadro06SemAnexo8 covers
    // the refusal.
    QTest::newRow("Quadro 06") << 5 << ""
                               << ""
                               << "TDMQuadro06_012_2016||||" + aguarde << 0;
    QTest::newRow("Quadro 07") << 6 << ""
                               << "TFrmQuadro7"
                               << "" << 0;
    QTest::newRow("Quadro 08") << 7 << ""
                               << "TFrmQuadro08_012_2016"
                               << "" << 0;
    QTest::newRow("Quadro 09") << 8 << ""
                               << "TFrmQuadro09_012_2016"
                               << "" << 0;
    QTest::newRow("Quadro 11") << 9 << ""
                               << "TFrmProcessosLic"
                               << "" << 0;
    QTest::newRow("Quadro 12") << 10 << ""
                               << "TFrmRelContrato"
                               << "" << 0;
    QTest::newRow("Quadro 13") << 11 << ""
                               << "TFrmAta"
                               << "" << 0;
    QTest::newRow("Quadro 14") << 12 << ""
                               << "TFrmNotaExplicativa"
                               << "" << 0;
    // The separator has no action, yet a click still marks it 0 like the quadros above it.
    QTest::newRow("separador") << 13 << ""
                               << ""
                               << "" << 0;
    QTest::newRow("Modelo 05") << 14 << ""
                               << ""
                               << "TdmModelo05_012_2016|C|||" + aguarde << 0;
    // From here down to Modelo 23 the mark is expected to stay -1 although the module or screen
    // does run, so a mark of -1 does not prove that nothing happened.
    QTest::newRow("Modelo 06") << 15 << ""
                               << ""
                               << "TDmModelo06|C|||" + aguarde << -1;
    QTest::newRow("Modelo 07") << 16 << ""
                               << ""
                               << "TDmModelo07|C|||" + aguarde << -1;
    QTest::newRow("Modelo 20") << 17 << ""
                               << ""
                               << "TdmModelo20_012_2016|C|||" + aguarde << -1;
    QTest::newRow("Modelo 21") << 18 << ""
                               << ""
                               << "TdmModelo21||||-" << -1;
    QTest::newRow("Modelo 22") << 19 << ""
                               << ""
                               << "TdmModelo22_012_2016|C|||" + aguarde << -1;
    QTest::newRow("Modelo 23") << 20 << ""
                               << "TFrmModelo23"
                               << "" << -1;
}

void TestTelaAnexos012_2016::cliques()
{
    QFETCH(int, linha);
    QFETCH(QString, mensagem);
    QFETCH(QString, tela);
    QFETCH(QString, impresso);
    QFETCH(int, estado);
    Ambiente a;
    // Stored for all rows, though only row 5 depends on it; without it that row would show kAviso5
    // instead of printing.
    a.guardaAnexo8();
    TelaAnexos012_2016 lista(a.contexto());
    lista.resize(900, 700);
    lista.show();
    clica(lista, linha);

    // At most one dialog per click. The condition reads as "both texts empty, then 0, otherwise
    // 1".
    QCOMPARE(a.seam.requests().size(), mensagem.isEmpty() && tela.isEmpty() ? 0 : 1);
    if (!mensagem.isEmpty()) {
        const DialogSeam::Message m = a.seam.messages().value(0);
        QCOMPARE(m.text, mensagem);
        QCOMPARE(m.caption, QString("AVISO"));
        QCOMPARE(m.icon, DialogSeam::Information);
        QCOMPARE(m.buttons, int(DialogSeam::Ok));
    }
    if (!tela.isEmpty()) {
        QCOMPARE(a.seam.requests().value(0).kind, RecordingDialogSeam::Modal);
        QCOMPARE(a.seam.requests().value(0).windowName, tela);
    }
    // Comparing the whole list also catches a module that ran twice or a second module that ran
    // along.
    QCOMPARE(m_impressos, impresso.isEmpty() ? QStringList() : QStringList{impresso});
    QVERIFY(!telaAguardeVista);
    // Starts from 21 untouched rows and changes the clicked one alone, so a mark set on a
    // neighbouring row fails too.
    QVector<int> esperado(21, -1);
    esperado[linha] = estado;
    QCOMPARE(estados(lista), esperado);
    // CADCLI was read again into the general-purpose dataset.
    QVERIFY(a.aux.isActive());
    QCOMPARE(a.aux.commandText(), QString("select * from cadcli"));
    QCOMPARE(a.aux.field("CLNT1").asString(), QString("Prefeitura"));

    // A second click handles the row again and leaves its mark as it was.
    clica(lista, linha);
    QCOMPARE(estados(lista), esperado);
}

void TestTelaAnexos012_2016::quadro06SemAnexo8()
{
    Ambiente a;
    TelaAnexos012_2016 lista(a.contexto());
    lista.resize(900, 700);
    lista.show();
    clica(lista, 5);
    QCOMPARE(a.seam.messageTexts(), QStringList{kAviso5});
    QCOMPARE(a.seam.messages().value(0).caption, QString("AVISO"));
    QVERIFY(m_impressos.isEmpty());
    // The refused click leaves row 5 unmarked; it turns 0 further down, once the report has
    // printed.
    QCOMPARE(estados(lista), QVector<int>(21, -1));

    // A disk copy in the data folder is taken into the store, and the report prints.
    QFile disco(a.base.filePath("RREO_ANEXO08.XML"));
    QVERIFY(disco.open(QIODevice::WriteOnly));
    disco.write(pacoteAnexo8());
    disco.close();
    // Drops the first warning, so the empty request list below speaks for the second click alone.
    a.seam.clear();
    clica(lista, 5);
    QVERIFY(a.seam.requests().isEmpty());
    QCOMPARE(m_impressos.size(), 1);
    QCOMPARE(estados(lista).at(5), 0);
}

void TestTelaAnexos012_2016::areaVaziaSoReleCadcli()
{
    Ambiente a;
    TelaAnexos012_2016 lista(a.contexto());
    lista.resize(900, 700);
    lista.show();
    // Selects and marks row 6 first. Without it, the cleared selection and the surviving mark
    // checked below would prove nothing.
    clica(lista, 6);
    a.seam.clear();
    // Changes the table behind the screen's back, so 2021 can reach the dataset only if the empty
    // click reads CADCLI again.
    a.base.exec("update CADCLI set MEXER = '2021'");
    clica(lista, -1);
    QVERIFY(lista.m_lstMensais->selectedItems().isEmpty());
    QCOMPARE(a.aux.field("MEXER").asString(), QString("2021"));
    QVERIFY(a.seam.requests().isEmpty());
    QVERIFY(m_impressos.isEmpty());
    QVector<int> esperado(21, -1);
    esperado[6] = 0;
    QCOMPARE(estados(lista), esperado);
}

void TestTelaAnexos012_2016::itemSemTelaOuModuloNadaFaz()
{
    // No data module behind the screen's factory, and a report module not built.
    RegistroTelas::registra("TFrmQuadro7", []() -> QWidget* { return nullptr; });
    // Takes out the stubs that init registered for rows 4 and 5, leaving those rows with no module
    // to run.
    RegistroImpressoes::remove("TdmQuadro5");
    RegistroImpressoes::remove("TDMQuadro06_012_2016");
    Ambiente a;
    TelaAnexos012_2016 lista(a.contexto());
    lista.resize(900, 700);
    lista.show();
    for (int linha : {4, 5, 6})
        clica(lista, linha);
    // Annex 8 is not stored here, yet row 5 raises no warning: a module that is not registered
    // ends the click before the annex is asked for.
    QVERIFY(a.seam.requests().isEmpty());
    QVERIFY(m_impressos.isEmpty());
    QCOMPARE(estados(lista), QVector<int>(21, -1));
}

void TestTelaAnexos012_2016::falhaDoModuloFechaAguardeSemMarcar()
{
    RegistroImpressoes::registra("TdmQuadro4", [](const RegistroImpressoes::Contexto&) {
        // Proves that the wait form was up at the moment of failure. If it was not, QVERIFY
        // returns from the lambda, nothing is thrown and the outer check fails as well.
        QVERIFY(telaAguardeVista && telaAguardeVista->isVisible());
        throw std::runtime_error("falhou");
    });
    Ambiente a;
    TelaAnexos012_2016 lista(a.contexto());
    // Sets the current row and calls the handler directly instead of clicking, because Qt does not
    // support exceptions that travel through its event delivery.
    lista.m_lstMensais->setCurrentItem(lista.m_lstMensais->topLevelItem(3));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, lista.lstMensaisClick());
    // The form has to go while the exception unwinds, or it would stay over the application after
    // a failed report.
    QVERIFY(!telaAguardeVista);
    QCOMPARE(estados(lista), QVector<int>(21, -1));
}

// A statement that reads for long before its preview (the exercise's unpaid commitments of Modelo 23
// took 20 s in silence) lets the windows answer while it reads: a timer fires during one statement
// the database works on for long, and the list still marks the item printed.
void TestTelaAnexos012_2016::moduloQueLeMuitoDeixaAsJanelasAtenderem()
{
    bool lendo = false;
    int batidas = 0;
    // The stub refers to locals of this test. It stays registered after the test ends, until the
    // next init puts a plain stub in its place.
    RegistroImpressoes::registra("TdmQuadro03", [&](const RegistroImpressoes::Contexto& c) {
        TransactionGuard tr(c.conexao->database());
        // Pairs every row of a system table with every row of the same table, so n rows make n x n
        // pairs to count. The answer is a single row, so the time goes into one statement and not
        // into fetching many.
        FbStatement conta(tr, "SELECT COUNT(*) FROM RDB$FIELDS A CROSS JOIN RDB$FIELDS B");
        lendo = true;
        conta.execute();
        QVERIFY(conta.fetch());
        lendo = false;
    });
    Ambiente a;
    TelaAnexos012_2016 lista(a.contexto());
    lista.resize(900, 700);
    lista.show();
    QTimer relogio;
    // An interval of zero fires on each pass of the event loop, so the ticks counted while lendo
    // is set show how often the loop ran during the statement.
    relogio.setInterval(0);
    connect(&relogio, &QTimer::timeout, &lista, [&] { batidas += lendo ? 1 : 0; });
    relogio.start();
    clica(lista, 2);
    relogio.stop();
    // A statement that blocked the thread would leave the count at 0.
    QVERIFY2(batidas > 2, qPrintable(QStringLiteral("%1 batidas").arg(batidas)));
    QCOMPARE(estados(lista).at(2), 0);
}

void TestTelaAnexos012_2016::reabrirLimpaMarcasEEscFecha()
{
    Ambiente a;
    {
        TelaAnexos012_2016 lista(a.contexto());
        lista.resize(900, 700);
        lista.show();
        for (int linha : {1, 13, 20})
            clica(lista, linha);
        // Rows 1 and 13 are marked 0 by their clicks, while row 20 is Modelo 23 and keeps -1,
        // which makes two.
        QCOMPARE(estados(lista).count(0), 2);
        // Sent to the list, which holds the focus in use, so the key has to get from there to the
        // window.
        QTest::keyClick(lista.m_lstMensais, Qt::Key_Escape);
        QVERIFY(!lista.isVisible());
    }
    TelaAnexos012_2016 outra(a.contexto());
    // Same database and store as before, so the marks belong to the closed screen and are not kept
    // anywhere the next one reads.
    QCOMPARE(estados(outra), QVector<int>(21, -1));

    // As the main window opens it, "Fechar" frees it.
    QMdiArea area;
    JanelasMdi janelas(&area);
    QPointer<TelaAnexos012_2016> mdi = new TelaAnexos012_2016(a.contexto());
    janelas.abre(mdi);
    QCOMPARE(janelas.ativa(), mdi.data());
    mdi->m_fechar->click();
    // Waits with the event loop running, because the window may be freed only after the click has
    // returned. The QPointer turns null at that moment.
    QTRY_VERIFY(mdi.isNull());
    QTRY_COMPARE(janelas.quantidade(), 0);
}

QTEST_MAIN(TestTelaAnexos012_2016)
#include "tst_TelaAnexos012_2016.moc"
