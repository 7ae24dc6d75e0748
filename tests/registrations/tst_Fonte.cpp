/*
 * Checks the module that relates local funding groups and codes to the court's codes, with a test
 * database behind it and a recorder in place of the dialogs. Tests that need data build their own
 * Cenario, which seeds the tables and then opens the module, so nothing carries over between them.
 * Values are typed into the two datasets and the outcome is compared in three places: the dataset,
 * the table itself and the recorded messages. The two datasets differ in timing: a group reaches
 * the table when its row is posted, a code when fechar runs.
 */
#include "app/Inicializacao.h"
#include "platform/DataSetError.h"
#include "platform/SqlConnection.h"
#include "registrations/Fonte.h"
#include "tests/registrations/TabelaJuvFixture.h"
#include "tests/support/RecordingDialogSeam.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

namespace {

const QString kFonteInvalida = QStringLiteral("Fonte inválida, consulte a tabela ao lado.");
const QString kRecursoInvalido = QStringLiteral("Recurso inválida, consulte a tabela ao lado.");
const QString kTresDigitos = QStringLiteral("O código deve ter 3 digitos conforme tabela ao lado!");

// Groups 1 and 3, codes 000 to 004 (001 related to 001), read by the data module.
struct Cenario
{
    // Declaration order matters: conexao is built from base.db(), dm from conexao, and the two
    // references bind to datasets obtained from dm. Destruction runs in reverse, so the module
    // goes before its connection and the connection before its database.
    TestDatabase base;
    SqlConnection conexao{base.db()};
    RecordingDialogSeam seam;
    Fonte dm{conexao};
    ClientDataSet& grupos = dm.cdsFonGrupo();
    ClientDataSet& codigos = dm.cdsFonCodigo();

    Cenario()
    {
        base.exec("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC, FONGRUPOJUV) VALUES ('1', 'Exercício Corrente', '1')");
        // Group 3 gets no FONGRUPOJUV, so the tests can tell a refused or unwritten value (still
        // null) from a written one.
        base.exec("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('3', 'Exercícios Anteriores')");
        for (const char* c : {"000", "001", "002", "003", "004"})
            base.exec("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO) VALUES (?, ?, 'P')",
                      {QString::fromLatin1(c), QStringLiteral("Fonte ") + QString::fromLatin1(c)});
        base.exec("UPDATE FONCODIGO SET FONCODIGOJUV = '001' WHERE FONCODIGO = '001'");
        dm.show();
    }

    // Asks the table and not the dataset, so a code that is still pending does not show up here.
    QVariant codigoJuv(const QString& codigo)
    {
        return base.scalar("SELECT FONCODIGOJUV FROM FONCODIGO WHERE FONCODIGO = ?", {codigo});
    }
};

} // namespace

// Qt Test runs the private slots as tests and pairs groupCheck with groupCheck_data by name, so a
// rename must touch both.
class TestFonte : public QObject
{
    Q_OBJECT

private slots:
    // Of the values tried, 3 and 9 pass, while 2, an empty text and a letter are refused. Emptying
    // a group is thus an error, whereas emptying a code in codeCheck removes its relation.
    void groupCheck_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("3") << "3" << true;
        QTest::newRow("9") << "9" << true;
        QTest::newRow("2") << "2" << false;
        QTest::newRow("emptied") << "" << false;
        QTest::newRow("not a number") << "x" << false;
    }

    // An accepted group is written at once; a refused one stays in edit, unwritten.
    void groupCheck()
    {
        QFETCH(QString, digitado);
        QFETCH(bool, aceito);
        Cenario c;
        // Record 2 is group 3, the row the query below reads back.
        QCOMPARE(postaValor(c.grupos, 2, "FONGRUPOJUV", digitado), aceito);
        const QVariant gravado = c.base.scalar("SELECT FONGRUPOJUV FROM FONGRUPO WHERE FONGRUPO = '3'");
        if (aceito) {
            QVERIFY(c.seam.messageTexts().isEmpty());
            QCOMPARE(gravado.toString(), digitado);
            // No pending change may remain: an accepted group does not wait for fechar.
            QCOMPARE(c.grupos.changeCount(), 0);
        } else {
            QCOMPARE(c.seam.messageTexts(), QStringList{kFonteInvalida});
            // first() is safe on this line because a failed QCOMPARE above, as with an empty
            // message list, already returns from the test.
            QCOMPARE(c.seam.messages().first().icon, DialogSeam::Information);
            QVERIFY(gravado.isNull());
            QCOMPARE(c.grupos.state(), ClientDataSet::State::Edit);
        }
    }

    // An empty mensagem marks an accepted value. A null guardado stands for "no relation" in the
    // accepted rows and is not looked at in the refused ones.
    void codeCheck_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QVariant>("guardado");
        QTest::newRow("in the list") << "018" << QString() << QVariant("018");
        QTest::newRow("not in the list") << "123" << kRecursoInvalido << QVariant();
        // The leading blank counts towards the three characters, so " 12" passes the length check
        // and is stored as "012", while "12" two rows below is refused for its length.
        QTest::newRow("blank first, filled with zeros") << " 12" << QString() << QVariant("012");
        QTest::newRow("blank inside") << "9 9" << kRecursoInvalido << QVariant();
        QTest::newRow("two digits") << "12" << kTresDigitos << QVariant();
        QTest::newRow("emptied: no relation") << "" << QString() << QVariant();
        QTest::newRow("blanks: no relation") << "   " << QString() << QVariant();
    }

    // Posted codes stay pending until the screen is left.
    void codeCheck()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QVariant, guardado);
        Cenario c;
        QCOMPARE(postaValor(c.codigos, 2, "FONCODIGOJUV", digitado), mensagem.isEmpty());
        QCOMPARE(c.seam.messageTexts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // The fixture related 001 to itself, so the table must still say 001 here, whether the new
        // value was refused or is waiting to be written.
        QCOMPARE(c.codigoJuv("001").toString(), QStringLiteral("001"));
        if (!mensagem.isEmpty())
            return;
        QCOMPARE(c.codigos.field("FONCODIGOJUV").value(), guardado);
        QVERIFY(c.dm.fechar());
        // After fechar the table holds the new value: "012" for " 12", and null for the emptied
        // and blank cases, although the row began as 001.
        QCOMPARE(c.codigoJuv("001"), guardado);
    }

    void everyCourtCodeIsAccepted()
    {
        Cenario c;
        // All codes go through the same row, each replacing the one before, and the failure text
        // names the code that was refused.
        for (const Inicializacao::CodigoFonte& f : Inicializacao::codigosFonteJuv())
            QVERIFY2(postaValor(c.codigos, 1, "FONCODIGOJUV", f.codigo), qPrintable(f.codigo));
        // Pins the length of the list; with an empty list the loop above would pass without
        // checking anything.
        QCOMPARE(Inicializacao::codigosFonteJuv().size(), 62);
        QVERIFY(c.seam.messageTexts().isEmpty());
    }

    // Leaving posts the row being edited and writes every pending code; a refused post keeps the
    // screen open with nothing of that dataset written.
    void leavingWritesWhatIsPending()
    {
        Cenario c;
        // These go to records 1 to 4, that is codes 000 to 003, and are posted. Record 5 (004) is
        // edited next and left unposted, so fechar meets both kinds of unsaved work.
        const QStringList juvs = {"000", "090", "122", "050"};
        for (int i = 0; i < juvs.size(); ++i)
            QVERIFY(postaValor(c.codigos, i + 1, "FONCODIGOJUV", juvs[i]));
        c.codigos.setRecNo(5);
        c.codigos.edit();
        c.codigos.field("FONCODIGOJUV").setString("121");
        QVERIFY(c.codigoJuv("000").isNull());
        QVERIFY(c.dm.fechar());
        QCOMPARE(c.codigoJuv("000").toString(), QStringLiteral("000"));
        QCOMPARE(c.codigoJuv("001").toString(), QStringLiteral("090"));
        QCOMPARE(c.codigoJuv("003").toString(), QStringLiteral("050"));
        QCOMPARE(c.codigoJuv("004").toString(), QStringLiteral("121"));

        // The second half reuses the dataset after a successful fechar. 999 is not in the court's
        // list, so the post inside fechar is refused, it returns false and the table keeps the 000
        // written before.
        c.codigos.setRecNo(1);
        c.codigos.edit();
        c.codigos.field("FONCODIGOJUV").setString("999");
        QVERIFY(!c.dm.fechar());
        QCOMPARE(c.seam.messageTexts(), QStringList{kRecursoInvalido});
        QCOMPARE(c.codigoJuv("000").toString(), QStringLiteral("000"));
    }

    // A group changed meanwhile by someone else is not overwritten: the refusal is explained and
    // the row shows what it held.
    void refusedGroupIsExplainedAndRestored()
    {
        Cenario c;
        // Runs after the module has loaded its rows, so the description held by the dataset no
        // longer matches the one in the table.
        c.base.exec("UPDATE FONGRUPO SET FONGRUPODESC = 'Outra' WHERE FONGRUPO = '3'");
        // The post itself still succeeds, because 9 is a valid group; the conflict shows up in the
        // write that follows and is reported as a message.
        QVERIFY(postaValor(c.grupos, 2, "FONGRUPOJUV", "9"));
        QCOMPARE(c.seam.messageTexts().size(), 1);
        QVERIFY2(c.seam.messageTexts().first().contains(QStringLiteral("alterado por outro usuário")),
                 qPrintable(c.seam.messageTexts().first()));
        QVERIFY(c.base.scalar("SELECT FONGRUPOJUV FROM FONGRUPO WHERE FONGRUPO = '3'").isNull());
        QCOMPARE(c.grupos.changeCount(), 0);
        c.grupos.setRecNo(2);
        QVERIFY(c.grupos.field("FONGRUPOJUV").isNull());
    }

    void memosListTheCourtCodes()
    {
        const QStringList codigo = Fonte::textoMemoCodigo().split('\n');
        QCOMPARE(codigo.first(), QStringLiteral("Recursos Ordinários"));
        // contains on a QStringList compares whole lines, so the tab here and the run of blanks in
        // the next check are part of what is tested.
        QVERIFY(codigo.contains(QStringLiteral("018\tTransferências do FUNDEB 60%")));
        QVERIFY(codigo.contains(QStringLiteral("092           Alienação de Bens I")));
        QVERIFY(codigo.contains(QStringLiteral("Demais Recursos Vinculados")));
        // One line for each of the 62 codes plus seven others, among them the headings checked
        // above.
        QCOMPARE(codigo.size(), 62 + 7);
        QCOMPARE(Fonte::textoMemoGrupo().split('\n').size(), 6);
    }
};

// No GUI application is needed, since the module's messages end in the recorder.
QTEST_GUILESS_MAIN(TestFonte)
#include "tst_Fonte.moc"
