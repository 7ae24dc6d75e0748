/*
 * Checks the screen model that gives personnel commitments their STN class, against a real test
 * database seeded with eight commitments. The tests open the model, move through its list of
 * elements in cdsEmpenhos and look at the commitments cdsEmpenhosSTN then shows. They edit
 * CATEC_STN there, spread it with preencherCatecStn and store it with salvaBanco. Moving the
 * element cursor is followed by a direct call to cdsEmpenhosAfterScroll, which brings the
 * commitments in line with the current element. Results are read from the datasets, from DESPES
 * and from the recorded dialog messages.
 */
#include "ExercicioRgf.h"
#include "annexes/rgf/ClassificacaoCatecStn.h"
#include "platform/SqlConnection.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

// Personnel commitments and others of 2020, each with its own number; the classes' descriptions of
// the exercise kept beside the family's expense elements.
struct Cenario
{
    // Must stay first: ex and conexao are built from base.db(), and members are constructed in
    // declaration order and destroyed in reverse.
    TestDatabase base;
    ExercicioRgf ex{base.db(), 2020};
    SqlConnection conexao{base.db()};

    Cenario()
    {
        int nempg = 0;
        for (const auto& [catec, valor] :
             std::initializer_list<std::pair<const char*, double>>{{"3.1.90.05.02", 100},   // in
                                                                   {"3.1.90.05.02", 50},    // in, same element
                                                                   {"3.1.90.05.01", 10},    // an excluded sub-element
                                                                   {"3.1.91.91.34", 10},    // 91.3x
                                                                   {"3.1.90.92.02", 20},    // in
                                                                   {"3.1.90.11.00", 30},    // another element
                                                                   {"3.1.90.05.02", 0},     // no amount
                                                                   {"3.1.71.94.05", 40}}) { // in
            const int pk = ex.empenha(ex.ficha(QString::fromLatin1(catec)), QDate(2020, 3, 1), valor);
            // Numbers run down as rows are inserted: the first commitment gets 100 - 1 = 99, the
            // second 98, the eighth 92. Order by number is thus the reverse of order of insertion,
            // and a list sorted by key would fail the test.
            base.exec("UPDATE DESPES SET NEMPG = ? WHERE PKEMP = ?", {100 - ++nempg, pk});
        }
        base.exec("INSERT INTO TABCATEC (CATEC, NOME, DESCRICAO, UF, ANO) VALUES ('3190050201', 'x', 'Salário "
                  "STN', 'ZZ', '2020')");
        // Class of the element 3.1.90.92.02, but of 2019: it must not describe a commitment of
        // 2020.
        base.exec("INSERT INTO TABCATEC (CATEC, NOME, DESCRICAO, UF, ANO) VALUES ('3190920299', 'x', 'De outro "
                  "ano', 'ZZ', '2019')");
    }
    // Leaves the cursor past the last row, so a caller that needs a current row has to position
    // the dataset again.
    QStringList valores(ClientDataSet& cds, const QString& campo)
    {
        QStringList v;
        for (cds.first(); !cds.eof(); cds.next())
            v << cds.field(campo).asString();
        return v;
    }
};

} // namespace

class TestClassificacaoCatecStn : public QObject
{
    Q_OBJECT

private slots:
    void elementosECompromissos();
    void preencherSoComElemento();
    void salva();
    void falhaAoSalvarNaoGrava();
};

// The elements of the personnel commitments with an amount; each element's commitments by number,
// with the description of their class of this exercise (none without the classes' database).
void TestClassificacaoCatecStn::elementosECompromissos()
{
    Cenario c;
    // One database plays both parts here, the commitments' and the classes'.
    ClassificacaoCatecStn t(c.conexao, &c.conexao, 2020);
    t.abre();
    QCOMPARE(c.valores(t.cdsEmpenhos, "CATEC"), (QStringList{"3.1.71.94.05", "3.1.90.05.02", "3.1.90.92.02"}));
    t.cdsEmpenhos.first();
    t.cdsEmpenhosAfterScroll();
    QCOMPARE(t.cdsEmpenhosSTN.recordCount(), 1);
    t.cdsEmpenhos.next();
    t.cdsEmpenhosAfterScroll();
    QCOMPARE(c.valores(t.cdsEmpenhosSTN, "NEMPG"), (QStringList{"98", "99"}));
    QCOMPARE(c.valores(t.cdsEmpenhosSTN, "DESCRICAO"), (QStringList{"Salário STN", "Salário STN"}));
    t.cdsEmpenhos.next();
    t.cdsEmpenhosAfterScroll();
    QCOMPARE(c.valores(t.cdsEmpenhosSTN, "DESCRICAO"), QStringList{""});
    // Loading and scrolling must not count as edits, or a save with nothing changed would write
    // rows.
    QCOMPARE(t.cdsEmpenhosSTN.changeCount(), 0);

    ClassificacaoCatecStn semClasses(c.conexao, nullptr, 2020);
    semClasses.abre();
    t.cdsEmpenhos.next();
    QCOMPARE(c.valores(semClasses.cdsEmpenhosSTN, "DESCRICAO"), QStringList{""});
}

// The class of the current commitment goes to every commitment of the element, and only when an
// element is current.
void TestClassificacaoCatecStn::preencherSoComElemento()
{
    Cenario c;
    ClassificacaoCatecStn t(c.conexao, nullptr, 2020);
    // Opened without abre(), so cdsEmpenhos has no current element while this dataset does have a
    // row.
    t.cdsEmpenhosSTN.open();
    t.cdsEmpenhosSTN.edit();
    t.cdsEmpenhosSTN.field("CATEC_STN").setValue("9.9");
    t.cdsEmpenhosSTN.post();
    // Clears the log of the edit above, so the count below can only come from preencherCatecStn.
    t.cdsEmpenhosSTN.mergeChangeLog();
    t.preencherCatecStn("Nada");
    QCOMPARE(t.cdsEmpenhosSTN.changeCount(), 0);

    t.abre();
    t.cdsEmpenhos.next();
    t.cdsEmpenhosAfterScroll();
    // Edits commitment 99, the second of the two, so 98 can only get the class through the fill.
    t.cdsEmpenhosSTN.last();
    t.cdsEmpenhosSTN.edit();
    t.cdsEmpenhosSTN.field("CATEC_STN").setValue("3.1.90.05.02.07");
    t.cdsEmpenhosSTN.post();
    t.preencherCatecStn("Férias");
    QCOMPARE(c.valores(t.cdsEmpenhosSTN, "CATEC_STN"), (QStringList{"3.1.90.05.02.07", "3.1.90.05.02.07"}));
    QCOMPARE(c.valores(t.cdsEmpenhosSTN, "DESCRICAO"), (QStringList{"Férias", "Férias"}));
    // With the filter off the other elements' commitments are visible too: a count of exactly 2
    // shows the class did not spill over to them.
    t.cdsEmpenhosSTN.setFiltered(false);
    QCOMPARE(c.valores(t.cdsEmpenhosSTN, "CATEC_STN").count("3.1.90.05.02.07"), 2);
}

void TestClassificacaoCatecStn::salva()
{
    Cenario c;
    RecordingDialogSeam seam;
    ClassificacaoCatecStn t(c.conexao, nullptr, 2020);
    t.abre();
    // With no pending change the save succeeds silently.
    QVERIFY(t.salvaBanco());
    QCOMPARE(seam.messageTexts(), QStringList());
    t.cdsEmpenhos.next();
    t.cdsEmpenhosAfterScroll();
    t.cdsEmpenhosSTN.edit();
    t.cdsEmpenhosSTN.field("CATEC_STN").setValue("3.1.90.05.02.07");
    // Called with the edit still unposted, unlike in preencherSoComElemento; the typed class must
    // reach both commitments all the same.
    t.preencherCatecStn("Férias");
    QVERIFY(t.salvaBanco());
    QCOMPARE(seam.messageTexts(), QStringList{"Salvo com sucesso!"});
    QCOMPARE(c.base.scalar("SELECT COUNT(*) FROM DESPES WHERE CATEC_STN = '3.1.90.05.02.07'").toInt(), 2);
    // 8 commitments less the 2 reclassified: the other 6 keep the STN class equal to their own.
    QCOMPARE(c.base.scalar("SELECT COUNT(*) FROM DESPES WHERE CATEC_STN = CATEC").toInt(), 6);
}

// A class the database refuses stores nothing of the save.
void TestClassificacaoCatecStn::falhaAoSalvarNaoGrava()
{
    Cenario c;
    // Makes the database itself refuse one value, so the failure comes in the middle of a save.
    c.base.exec("ALTER TABLE DESPES ADD CONSTRAINT CK_CATEC_STN_TESTE CHECK (CATEC_STN <> 'RECUSADA')");
    RecordingDialogSeam seam;
    ClassificacaoCatecStn t(c.conexao, nullptr, 2020);
    t.abre();
    t.cdsEmpenhos.next();
    t.cdsEmpenhosAfterScroll();
    t.cdsEmpenhosSTN.edit();
    t.cdsEmpenhosSTN.field("CATEC_STN").setValue("BOA");
    t.cdsEmpenhosSTN.post();
    t.cdsEmpenhosSTN.next();
    t.cdsEmpenhosSTN.edit();
    t.cdsEmpenhosSTN.field("CATEC_STN").setValue("RECUSADA");
    t.cdsEmpenhosSTN.post();
    QVERIFY(!t.salvaBanco());
    QVERIFY(seam.messageTexts().contains("Erro ao tentar salvar!"));
    // BOA is acceptable by itself, so finding none shows that the whole save was undone, not just
    // the refused row.
    QCOMPARE(c.base.scalar("SELECT COUNT(*) FROM DESPES WHERE CATEC_STN = 'BOA'").toInt(), 0);
    // Both edits stay pending after the failure and can be corrected and saved again.
    QCOMPARE(t.cdsEmpenhosSTN.changeCount(), 2);
}

QTEST_MAIN(TestClassificacaoCatecStn)
#include "tst_ClassificacaoCatecStn.moc"
