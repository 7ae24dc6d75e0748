/*
 * Drives the fund screen's module with a recorder in place of its dialogs and another in place of
 * its controls. A test calls alterar to start editing, types codes with edita, and ends through
 * confirmar, cancelar or m_fechar. It then compares the commands sent to the controls, the
 * messages, the dataset and the table. The cases centre on what happens to unsaved codes, both
 * those already posted to the dataset and the one still in edit.
 */
#include "platform/SqlConnection.h"
#include "registrations/Fundos.h"
#include "tests/registrations/TelaGravada.h"
#include "tests/support/RecordingDialogSeam.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

namespace {

const QString kSucesso = QStringLiteral("Alteração efetuada com Sucesso!");
const QString kErro = QStringLiteral("Erro ao Alterar a Entidade!");
const QString kPergunta = QStringLiteral("Existem alterações não salvas, deseja cancelar?");

// Two funds listed by name: 2 (Assistência, no code yet) and 1 (Saúde). `Fechar` clicked through
// the screen runs the module's fechar and records whether the screen would close.
struct Cenario
{
    // Members are built in this order and destroyed in reverse, so the connection, the dialog
    // recorder and the screen recorder all outlive dm, which works with them.
    TestDatabase base;
    SqlConnection conexao{base.db()};
    RecordingDialogSeam seam;
    TelaGravada tela;
    Fundos dm{conexao};
    ClientDataSet& cds = dm.cdsFundos();
    // Set only by the click handler of Fechar. A test that calls m_fechar itself must look at the
    // return value instead.
    bool fechada = false;

    Cenario()
    {
        base.exec("INSERT INTO CADFUNDO (FUNDO, NOMEFUNDO, NOMEABREVIADO, COD_JUV) "
                  "VALUES ('1', 'Fundo de Saúde', 'FMS', '0004')");
        base.exec("INSERT INTO CADFUNDO (FUNDO, NOMEFUNDO, NOMEABREVIADO) "
                  "VALUES ('2', 'Fundo de Assistência Social', 'FMAS')");
        // The controls are assigned by position, so this order has to follow the members of
        // dm.tela.
        dm.tela = {tela.controle(QStringLiteral("Alterar")), tela.controle(QStringLiteral("DBGrid1")),
                   tela.controle(QStringLiteral("Confirmar")), tela.controle(QStringLiteral("Cancelar")),
                   tela.controle(QStringLiteral("Fechar"))};
        // The handler captures this, so a Cenario must stay where it was built; copying or moving
        // it would leave the handler pointing at the old object.
        tela.cliques[QStringLiteral("Fechar")] = [this] { fechada = dm.m_fechar(); };
        // Comes last, once the rows are in the table and the controls are connected.
        dm.show();
    }

    // Leaves the row in edit without posting it. A second call for another record moves away
    // first, which turns the earlier edit into a pending change.
    void edita(int recNo, const QString& codigo)
    {
        cds.setRecNo(recNo);
        cds.edit();
        cds.field(QStringLiteral("COD_JUV")).setString(codigo);
    }

    // A null code comes back as an empty string, so the tests compare funds without a code with
    // QString().
    QString codigo(const char* fundo)
    {
        return base.scalar("SELECT COD_JUV FROM CADFUNDO WHERE FUNDO = ?", {QString::fromLatin1(fundo)}).toString();
    }
};

} // namespace

class TestFundos : public QObject
{
    Q_OBJECT

private slots:
    void savingClosesTheScreen()
    {
        Cenario c;
        // The list is sorted by name, so record 1 is fund 2 (Assistência) and record 2 is fund 1
        // (Saúde). The rest of the tests rely on this.
        QCOMPARE(c.cds.field(QStringLiteral("FUNDO")).asInteger(), 2);
        c.dm.alterar();
        // The comparison covers the order of the commands as well. Cancelar is not among them:
        // alterar does not enable it.
        QCOMPARE(c.tela.gravados, (QStringList{"BOTAO:HABILITA Alterar false", "BOTAO:HABILITA Confirmar true",
                                               "GRID:FOCO DBGrid1", "GRID:OPTIONS DBGrid1 1"}));
        // When confirmar runs, record 1 is a pending change and record 2 is still in edit; both
        // have to reach the table.
        c.edita(1, QStringLiteral("0021"));
        c.edita(2, QStringLiteral("0011"));
        QVERIFY(c.dm.confirmar());
        QCOMPARE(c.codigo("2"), QStringLiteral("0021"));
        QCOMPARE(c.codigo("1"), QStringLiteral("0011"));
        // True only if confirmar went through the click on Fechar. That second pass through
        // m_fechar finds nothing unsaved, so it does not ask and the success text stays the only
        // message.
        QVERIFY(c.fechada);
        QCOMPARE(c.seam.messageTexts(), QStringList{kSucesso});
        QVERIFY(!c.conexao.inTransaction());
    }

    void cancelarDropsEditsAndStaysOff()
    {
        Cenario c;
        c.dm.alterar();
        c.edita(1, QStringLiteral("0021"));
        // Posts the first row explicitly, so cancelar has both a pending change and an open edit
        // to undo.
        c.cds.post();
        c.edita(2, QStringLiteral("0011"));
        // Drops what alterar recorded, leaving cancelar's commands alone for the comparison.
        c.tela.gravados.clear();
        c.dm.cancelar();
        QCOMPARE(c.tela.gravados, (QStringList{"BOTAO:HABILITA Alterar true", "BOTAO:HABILITA Confirmar false",
                                               "BOTAO:HABILITA Cancelar false", "GRID:OPTIONS DBGrid1 2"}));
        QCOMPARE(c.cds.changeCount(), 0);
        QCOMPARE(c.cds.state(), ClientDataSet::State::Browse);
        // An empty code means the current row is fund 2 with its 0021 gone; fund 1 would show
        // 0004.
        QCOMPARE(c.cds.field(QStringLiteral("COD_JUV")).asString(), QString());
        c.dm.alterar();
        // Cancelar was disabled by cancelar itself, and a new alterar does not turn it on again.
        QVERIFY(!c.tela.gravados.contains(QStringLiteral("BOTAO:HABILITA Cancelar true")));
    }

    // A code with a line break is refused with a message naming the field; nothing is written and
    // the screen stays in edit mode.
    void textWithALineBreakIsRefused()
    {
        Cenario c;
        c.dm.alterar();
        c.edita(1, QStringLiteral("00\r\n21"));
        QVERIFY(!c.dm.confirmar());
        QCOMPARE(c.seam.messageTexts().size(), 1);
        QVERIFY2(c.seam.messageTexts().first().contains(QLatin1String("COD_JUV")) &&
                     c.seam.messageTexts().first().contains(QStringLiteral("quebras de linha")),
                 qPrintable(c.seam.messageTexts().first()));
        QCOMPARE(c.codigo("2"), QString());
        // The row stays in edit with the typed text, so the user can correct it.
        QCOMPARE(c.cds.state(), ClientDataSet::State::Edit);
        QVERIFY(!c.fechada);
    }

    void neverAddsAFund()
    {
        Cenario c;
        // The table is emptied and show is called again, so alterar works on a list without rows.
        // It must not open a blank record: the count stays 0, the state stays Browse, and closing
        // asks nothing.
        c.base.exec("DELETE FROM CADFUNDO");
        c.dm.show();
        c.dm.alterar();
        QCOMPARE(c.cds.recordCount(), 0);
        QCOMPARE(c.cds.state(), ClientDataSet::State::Browse);
        QVERIFY(c.dm.m_fechar());
        QVERIFY(c.seam.messageTexts().isEmpty());
    }

    // The question is whether to cancel the changes, so Yes discards them and No saves them. A
    // resposta of 0 means that no question is expected and no answer is queued.
    void closing_data()
    {
        QTest::addColumn<bool>("posta");   // the first row edited and left
        QTest::addColumn<bool>("digita");  // the second row edited, still in edit mode
        QTest::addColumn<int>("resposta"); // to the question, when asked
        QTest::addColumn<bool>("falha");   // the write refuses a row
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<QStringList>("gravado"); // codes of funds 2 and 1 afterwards
        QTest::addColumn<QStringList>("mensagens");
        // Both lists give fund 2 first and fund 1 second, matching the order in which closing
        // reads them back.
        const QStringList antes{QString(), QStringLiteral("0004")};
        const QStringList ambos{QStringLiteral("0021"), QStringLiteral("0011")};
        QTest::newRow("nothing changed") << false << false << 0 << false << true << antes << QStringList();
        QTest::newRow("typed, not left: yes drops it")
            << false << true << int(DialogSeam::Yes) << false << true << antes << QStringList{kPergunta};
        // Only record 2, fund 1, was typed, so 0011 replaces 0004 and fund 2 stays without a code.
        QTest::newRow("typed, not left: no writes it")
            << false << true << int(DialogSeam::No) << false << true << QStringList{QString(), QStringLiteral("0011")}
            << QStringList{kPergunta, kSucesso};
        QTest::newRow("left and typed: yes drops both")
            << true << true << int(DialogSeam::Yes) << false << true << antes << QStringList{kPergunta};
        QTest::newRow("left and typed: no writes both")
            << true << true << int(DialogSeam::No) << false << true << ambos << QStringList{kPergunta, kSucesso};
        QTest::newRow("left only: yes drops it")
            << true << false << int(DialogSeam::Yes) << false << true << antes << QStringList{kPergunta};
        // The expected table is antes for both funds: when one row cannot be written, the other is
        // not kept either.
        QTest::newRow("no, and the write fails: stays open")
            << true << true << int(DialogSeam::No) << true << false << antes << QStringList{kPergunta, kErro};
    }

    void closing()
    {
        QFETCH(bool, posta);
        QFETCH(bool, digita);
        QFETCH(int, resposta);
        QFETCH(bool, falha);
        QFETCH(bool, fecha);
        QFETCH(QStringList, gravado);
        QFETCH(QStringList, mensagens);
        Cenario c;
        c.dm.alterar();
        if (posta)
            c.edita(1, QStringLiteral("0021"));
        if (digita)
            c.edita(2, QStringLiteral("0011"));
        // Changes fund 2 behind the dataset, so the row read earlier no longer matches the table
        // and its update is refused.
        if (falha)
            c.base.exec("UPDATE CADFUNDO SET NOMEABREVIADO = 'Outro' WHERE FUNDO = '2'");
        // The answer has to be queued before m_fechar, which asks the question while it runs.
        if (resposta)
            c.seam.answerMessage(DialogSeam::Button(resposta));
        QCOMPARE(c.dm.m_fechar(), fecha);
        QCOMPARE(c.seam.messageTexts(), mensagens);
        QCOMPARE((QStringList{c.codigo("2"), c.codigo("1")}), gravado);
        // Holds for the failing case too: a refused write must not leave its transaction open.
        QVERIFY(!c.conexao.inTransaction());
        if (falha) // everything stays pending, the grid still editable
            QCOMPARE(c.cds.changeCount(), 2);
    }
};

QTEST_MAIN(TestFundos)
#include "tst_Fundos.moc"
