/*
 * Drives a DbGrid over an in-memory ClientDataSet and checks both ends: what the grid shows and
 * what state, cursor and change count the dataset is left in. The grid's model is used directly
 * for values, flags and headers, while simulated keys and clicks cover the inline editors and the
 * hooks. Moving to another row posts the pending edit, so many tests set a current index and then
 * look at the dataset. Most tests share the three-record fixture, built anew in each; those on
 * masks and display formats build their own dataset.
 */
#include "platform/ClientDataSet.h"
#include "platform/DataSetError.h"
#include "platform/ui/DbGrid.h"
#include "tests/support/RecordingDialogSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

namespace {

// Counts what a dataset tells its listeners, to show that painting moves nothing.
class Counter final : public ClientDataSet::Listener
{
public:
    // Counts every notification, whichever field it names or if it names none.
    void dataSetChanged(const DataField*) override { ++changes; }
    int changes = 0;
};

// ID (integer, read-only), NOME (text of 5, required), QTD (small integer): three records, no
// pending change, cursor on the first.
struct Dados
{
    ClientDataSet ds;

    Dados()
    {
        // Read-only binds editing through the grid, not the program: setInteger below still fills
        // the ID of each record.
        ds.addField(QStringLiteral("ID"), FieldType::Int32).setReadOnly(true);
        ds.addField(QStringLiteral("NOME"), FieldType::String, 5, true);
        ds.addField(QStringLiteral("QTD"), FieldType::Int16);
        ds.createDataSet();
        const char* nomes[] = {"Ana", "Bia", "Cid"};
        // Record i gets ID i + 1 and QTD 10 * (i + 1), so the third is 3, "Cid", 30. The tests
        // compare with these numbers.
        for (int i = 0; i < 3; ++i) {
            ds.append();
            ds.fieldAt(0).setInteger(i + 1);
            ds.fieldAt(1).setString(QString::fromLatin1(nomes[i]));
            ds.fieldAt(2).setInteger(10 * (i + 1));
            ds.post();
        }
        // Takes the three appended records as the starting state. Without it the change counts
        // checked later would include them and not just the test's own edits.
        ds.mergeChangeLog();
        // The appends leave the cursor on the last record, while the tests expect to start on row
        // 0.
        ds.first();
    }
};

// An item view creates its editors as children of the viewport, so the open one is found there.
// Null means that no line edit is open, which a test also relies on.
QLineEdit* editor(const DbGrid& grid)
{
    return grid.viewport()->findChild<QLineEdit*>();
}

} // namespace

class TestDbGrid : public QObject
{
    Q_OBJECT

private slots:
    void columnsFromFieldsOrList()
    {
        Dados d;
        DbGrid grid;
        // With no column list set, each field gives one column in field order, titled with the
        // field's name.
        grid.setDataSet(&d.ds);
        QCOMPARE(grid.model()->columnCount(), 3);
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
        QCOMPARE(grid.model()->rowCount(), 3);
        QCOMPARE(grid.model()->index(2, 2).data().toString(), QStringLiteral("30"));

        // Three cases in one list: a title and width of its own; an empty title and width -1,
        // which fall back to the field's name and the default section size; and a name the dataset
        // does not have, which keeps its column but has a null field and empty cells.
        grid.setColumns({{QStringLiteral("QTD"), QStringLiteral("Quantidade"), 55, false},
                         {QStringLiteral("NOME"), QString(), -1, true},
                         {QStringLiteral("FALTA"), QStringLiteral("Falta"), 40, false}});
        QCOMPARE(grid.model()->columnCount(), 3);
        QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Quantidade"));
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
        QCOMPARE(grid.horizontalHeader()->sectionSize(0), 55);
        QCOMPARE(grid.horizontalHeader()->sectionSize(1), grid.horizontalHeader()->defaultSectionSize());
        QCOMPARE(grid.model()->index(0, 1).data().toString(), QStringLiteral("Ana"));
        QCOMPARE(grid.columnField(2), nullptr);
        QCOMPARE(grid.model()->index(0, 2).data(), QVariant());

        // Closing and reopening keeps the list; widths come back after the rows do.
        d.ds.close();
        QCOMPARE(grid.model()->rowCount(), 0);
        d.ds.createDataSet();
        QCOMPARE(grid.horizontalHeader()->sectionSize(0), 55);
    }

    void followsTheCursorBothWaysAndPaintsInPlace()
    {
        Dados d;
        DbGrid grid;
        grid.setDataSet(&d.ds);
        grid.resize(400, 200);
        QCOMPARE(grid.currentIndex().row(), 0);
        // Record numbers start at 1 and model rows at 0, so record 3 is row 2.
        d.ds.setRecNo(3);
        QCOMPARE(grid.currentIndex().row(), 2);
        // The other direction: a new current index in the grid moves the dataset's cursor.
        grid.setCurrentIndex(grid.model()->index(1, 1));
        QCOMPARE(d.ds.recNo(), 2);

        QVector<QPair<int, int>> painted;
        // The hook runs once for each cell painted. It records the cell and also changes its
        // background, so a hook that alters the cell is covered by the count of notifications too.
        grid.setDrawCellHook([&](DbGrid::CellPaint& cell) {
            painted.append({cell.recNo, int(cell.state)});
            cell.background = Qt::yellow;
        });
        // Listens only while the grid is rendered, so the cursor moves above are not counted. It
        // is taken off the dataset again because it is destroyed before the fixture.
        Counter counter;
        d.ds.addListener(&counter);
        grid.grab();
        d.ds.removeListener(&counter);
        QCOMPARE(counter.changes, 0);
        QCOMPARE(d.ds.recNo(), 2);
        // Every cell of every record, by record number; in browse mode the current row is selected.
        QCOMPARE(painted.size(), 9);
        // Record 2 is current, so its three cells must carry the Selected bit and the other six
        // must not. The test masks that bit because the state may hold others.
        for (const auto& [recNo, state] : painted)
            QCOMPARE(bool(state & DbGrid::Selected), recNo == 2);
    }

    void editsCellsAndPostsWhenTheRowIsLeft()
    {
        Dados d;
        DbGrid grid;
        grid.setDataSet(&d.ds);
        // ID is writable as a column but read-only as a field; QTD is the reverse. Either one must
        // be enough to block editing.
        grid.setColumns({{QStringLiteral("ID"), QString(), -1, false},
                         {QStringLiteral("NOME"), QString(), -1, false},
                         {QStringLiteral("QTD"), QString(), -1, true}});
        QAbstractItemModel* m = grid.model();
        QVERIFY(!(m->flags(m->index(0, 1)) & Qt::ItemIsEditable)); // browsing
        // The model has to refuse the write itself, since setData can be called without asking for
        // the flags first.
        QVERIFY(!m->setData(m->index(0, 1), QStringLiteral("Edu")));

        grid.setOptions(DbGrid::editingOptions());
        QVERIFY(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
        QVERIFY(!(m->flags(m->index(0, 0)) & Qt::ItemIsEditable)); // read-only field
        QVERIFY(!(m->flags(m->index(0, 2)) & Qt::ItemIsEditable)); // read-only column
        QVERIFY(!m->setData(m->index(0, 2), QStringLiteral("99")));

        // The write puts the dataset into edit mode by itself and changes the current record's
        // field, but nothing is posted: the change count stays 0 and the row header shows "I".
        QVERIFY(m->setData(m->index(0, 1), QStringLiteral("Edu")));
        QCOMPARE(d.ds.state(), ClientDataSet::State::Edit);
        QCOMPARE(d.ds.field(QStringLiteral("NOME")).asString(), QStringLiteral("Edu"));
        QCOMPARE(d.ds.changeCount(), 0);
        QCOMPARE(m->headerData(0, Qt::Vertical).toString(), QStringLiteral("I"));

        // Leaving the row posts first and moves afterwards, so one change is counted, the cursor
        // is on record 2 and the edited text stays in row 0.
        grid.setCurrentIndex(m->index(1, 1));
        QCOMPARE(d.ds.state(), ClientDataSet::State::Browse);
        QCOMPARE(d.ds.changeCount(), 1);
        QCOMPARE(d.ds.recNo(), 2);
        QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("Edu"));
    }

    void refusedPostKeepsTheRow()
    {
        Dados d;
        // Takes the place of the message dialog and keeps its text, so the refused post can be
        // checked without a window waiting for an answer.
        RecordingDialogSeam seam;
        DbGrid grid;
        grid.setDataSet(&d.ds);
        grid.setOptions(DbGrid::editingOptions());
        QAbstractItemModel* m = grid.model();
        // The empty value is accepted into the cell. The required field is checked at the post,
        // not at the write.
        QVERIFY(m->setData(m->index(0, 1), QString())); // NOME is required
        // The move triggers the post, which fails. The message is shown, the cursor stays on
        // record 1, the grid's current index returns to row 0 and the dataset remains in edit
        // mode, so the input can still be corrected.
        grid.setCurrentIndex(m->index(2, 1));
        QCOMPARE(seam.messageTexts(), QStringList{QStringLiteral("Campo 'NOME' deve ter um valor")});
        QCOMPARE(d.ds.recNo(), 1);
        QCOMPARE(grid.currentIndex().row(), 0);
        QCOMPARE(d.ds.state(), ClientDataSet::State::Edit);
    }

    // A text cell takes at most the field's size; a number cell keeps what was typed, and a post
    // refuses, with the field's name, what is no whole number of the field's range (never stored as
    // another number), the row keeping its value.
    void editorHoldsWhatTheFieldTakes_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused, the value stays 10
        // NOME has size 5, so the editor itself stops after "Rober" and the last two keys have no
        // effect.
        QTest::newRow("text cut at the field's size") << 1 << "Roberto"
                                                      << "Rober";
        QTest::newRow("integer") << 2 << "-12"
                                 << "-12";
        QTest::newRow("letters refused") << 2 << "1a2" << QString();
        // Read as a floating number this would be 1000, yet the exponent form is refused.
        QTest::newRow("exponent refused") << 2 << "1e3" << QString();
        // A 16-bit integer ends at 32767. Cutting 40000 down to 16 bits would store -25536, which
        // is why the post must refuse it.
        QTest::newRow("beyond a small integer") << 2 << "40000" << QString();
    }

    void editorHoldsWhatTheFieldTakes()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Dados d;
        DbGrid grid;
        grid.setDataSet(&d.ds);
        grid.setOptions(DbGrid::editingOptions());
        grid.show();
        const QModelIndex cell = grid.model()->index(0, column);
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        QLineEdit* e = editor(grid);
        QVERIFY(e);
        // Typing then replaces the stored text; otherwise the new characters would be joined to
        // "Ana" or "10".
        e->selectAll();
        QTest::keyClicks(e, typed);
        // On a refused row the editor still holds all that was typed, because a number cell is
        // judged at the post and not key by key.
        QCOMPARE(e->text(), stored.isEmpty() ? typed : stored);
        // Typing put the dataset into edit mode; a post takes the text of the open editor.
        QCOMPARE(d.ds.state(), ClientDataSet::State::Edit);
        if (stored.isEmpty()) {
            // Caught by hand because the message is checked as well: it must name both the typed
            // text and the field. QFAIL records the failure and returns, so the catch does not
            // swallow it.
            try {
                d.ds.post();
                QFAIL("a number cell stored what is no whole number of its range");
            } catch (const DataSetError& erro) {
                QVERIFY2(erro.text().contains(typed) && erro.text().contains(QLatin1String("QTD")),
                         qPrintable(erro.text()));
            }
            // A refused post leaves the edit open and the field at 10, the QTD of the first
            // record.
            QCOMPARE(d.ds.state(), ClientDataSet::State::Edit);
            QCOMPARE(d.ds.fieldAt(column).asInteger(), 10);
            return;
        }
        d.ds.post();
        QCOMPARE(d.ds.fieldAt(column).asString(), stored);
    }

    void maskedColumnStoresWhatIsShown_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("jumpTo"); // cursor position before the last character, -1: none
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("every place") << "31901100" << -1 << "3.1.90.11.00" << false;
        // Places left empty at the end are dropped together with their separators: 3.1.90.__.__ is
        // stored as 3.1.90.
        QTest::newRow("empty places at the end") << "3190" << -1 << "3.1.90" << false;
        QTest::newRow("half a group") << "319" << -1 << "3.1.9" << false;
        // The null text stands for a null value in the field, not for an empty one.
        QTest::newRow("no digit") << "" << -1 << QString() << false;
        // Types "31", which fills positions 0 and 2 of the mask, then puts the "2" at position 7,
        // the start of the fourth group. The third group, positions 4 and 5, stays empty between
        // filled ones, and such a code is refused.
        QTest::newRow("a place left empty inside") << "312" << 7 << QString() << true;
    }

    void maskedColumnStoresWhatIsShown()
    {
        QFETCH(QString, typed);
        QFETCH(int, jumpTo);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        ClientDataSet ds;
        // Size 12 just holds a full code: 3.1.90.11.00 has eight digits and four points.
        ds.addField(QStringLiteral("COD"), FieldType::String, 12);
        ds.createDataSet();
        ds.append();
        ds.fieldAt(0).setString(QStringLiteral("4.4"));
        ds.post();
        DbGrid grid;
        grid.setDataSet(&ds);
        grid.setColumns({{QStringLiteral("COD"), QString(), 100, false, QStringLiteral("9.9.99.99.99")}});
        grid.setOptions(DbGrid::editingOptions());
        grid.show();
        const QModelIndex cell = grid.model()->index(0, 0);
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        QLineEdit* e = editor(grid);
        QVERIFY(e);
        QCOMPARE(e->displayText(), QStringLiteral("4.4.__.__.__")); // the stored code through the mask
        e->selectAll();
        // Deletes the selected digits while the mask keeps its separators. The row that types no
        // digit thus leaves an empty code behind.
        QTest::keyClick(e, Qt::Key_Backspace);
        // With a jump, the last character is held back and typed after the cursor has moved;
        // without one, the whole text is typed at once.
        QTest::keyClicks(e, typed.left(jumpTo < 0 ? typed.size() : typed.size() - 1));
        if (jumpTo >= 0) {
            e->setCursorPosition(jumpTo);
            QTest::keyClicks(e, typed.right(1));
        }
        RecordingDialogSeam seam;
        if (refused) {
            // The post throws and the dataset stays in edit mode, as with a refused number.
            QVERIFY_THROWS_EXCEPTION(DataSetError, ds.post());
            QCOMPARE(ds.state(), ClientDataSet::State::Edit);
            return;
        }
        ds.post();
        // A null expectation has to match a null variant; QVariant of an empty string would be a
        // different value.
        QCOMPARE(ds.fieldAt(0).value(), stored.isNull() ? QVariant() : QVariant(stored));
    }

    void neverAddsARecord()
    {
        Dados d;
        DbGrid grid;
        grid.setDataSet(&d.ds);
        grid.setOptions(DbGrid::editingOptions());
        grid.show();
        // Starts on the last record, where Down would have to append to go any further. Appending
        // is off unless setAppendAllowed turns it on.
        grid.setCurrentIndex(grid.model()->index(2, 1));
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Insert, Qt::Key_Down})
            QTest::keyClick(&grid, key);
        QCOMPARE(d.ds.recordCount(), 3);
        QCOMPARE(grid.model()->rowCount(), 3);
        QCOMPARE(d.ds.state(), ClientDataSet::State::Browse);
        QCOMPARE(d.ds.recNo(), 3);
    }

    // Allowed, Down on the last record or Insert appends one; a blank new record is not doubled, and
    // leaving it drops it.
    void appendsWhenAllowed()
    {
        Dados d;
        DbGrid grid;
        grid.setDataSet(&d.ds);
        grid.setOptions(DbGrid::editingOptions());
        grid.setAppendAllowed(true);
        grid.show();
        // Starts one row above the last, so the first Down only moves and the second one appends.
        grid.setCurrentIndex(grid.model()->index(1, 1));
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(d.ds.recordCount(), 3);
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(d.ds.recordCount(), 4);
        QCOMPARE(d.ds.state(), ClientDataSet::State::Insert);
        QCOMPARE(grid.currentIndex().row(), 3);
        // The new record is still blank, so neither Down nor Insert adds another and the count
        // stays at 4.
        QTest::keyClick(&grid, Qt::Key_Down);
        QTest::keyClick(&grid, Qt::Key_Insert);
        QCOMPARE(d.ds.recordCount(), 4);
        // Moving off the blank record cancels it instead of posting it: the count returns to 3 and
        // the state to browse.
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(d.ds.recordCount(), 3);
        QCOMPARE(d.ds.state(), ClientDataSet::State::Browse);
        // Appending is still allowed at this point, but the browse options rule it out: it takes
        // both settings.
        grid.setOptions(DbGrid::browseOptions());
        grid.setCurrentIndex(grid.model()->index(2, 0));
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(d.ds.recordCount(), 3);
    }

    void formatsValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        // The format is written with a comma for thousands and a point for decimals, but the
        // result swaps them: 1234.5 becomes 1.234,50. The part after the semicolon is for negative
        // values.
        QTest::newRow("thousands") << QVariant(1234.5) << "#,0.00;-#,0.00"
                                   << "1.234,50";
        QTest::newRow("millions") << QVariant(-1234567.891) << "#,0.00;-#,0.00"
                                  << "-1.234.567,89";
        QTest::newRow("small negative") << QVariant(-0.5) << "#,0.00;-#,0.00"
                                        << "-0,50";
        // Rounded to two decimals the value is zero, and the minus sign must go with it.
        QTest::newRow("negative zero") << QVariant(-0.001) << "#,0.00;-#,0.00"
                                       << "0,00";
        // Without a comma in the format no thousands point is set, and the single 0 after the
        // point gives one decimal.
        QTest::newRow("no thousands") << QVariant(1234.5) << "0.0"
                                      << "1234,5";
        // Null shows as nothing, so it can be told from a stored zero.
        QTest::newRow("null") << QVariant() << "#,0.00;-#,0.00"
                              << "";
    }
    void formatsValues()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QCOMPARE(DbGrid::formatValue(value, format), shown);
    }

    // A column with a display format shows and takes amounts with thousands points; a hidden column
    // keeps its place.
    void displayFormatAndHiddenColumn()
    {
        ClientDataSet ds;
        ds.addField(QStringLiteral("CHAVE"), FieldType::String, 10);
        ds.addField(QStringLiteral("VALOR"), FieldType::Currency);
        ds.createDataSet();
        ds.append();
        ds.fieldAt(0).setString(QStringLiteral("a"));
        ds.fieldAt(1).setFloat(-1500.5);
        ds.post();
        DbGrid grid;
        DbGridColumn chave{QStringLiteral("CHAVE"), {}};
        chave.visible = false;
        DbGridColumn valor{QStringLiteral("VALOR"), {}};
        valor.displayFormat = QStringLiteral("#,0.00;-#,0.00");
        // Here the columns are set before the dataset, the reverse of the other tests; both orders
        // must work.
        grid.setColumns({chave, valor});
        grid.setDataSet(&ds);
        grid.setOptions(DbGrid::editingOptions());
        grid.show();
        QVERIFY(grid.isColumnHidden(0));
        QVERIFY(!grid.isColumnHidden(1));
        const QModelIndex cell = grid.model()->index(0, 1);
        QCOMPARE(grid.model()->data(cell).toString(), QString("-1.500,50"));
        // The editor starts from the same formatted text that the cell shows.
        QCOMPARE(grid.model()->data(cell, Qt::EditRole).toString(), QString("-1.500,50"));
        // Writing back the text already shown succeeds but changes nothing, so opening and closing
        // an editor does not put the dataset into edit mode.
        QVERIFY(grid.model()->setData(cell, "-1.500,50", Qt::EditRole));
        QCOMPARE(ds.state(), ClientDataSet::State::Browse);
        // The points are taken as thousands marks and the comma as the decimal sign: "2.500,75"
        // becomes 2500.75. The next write shows that neither points nor two decimals are required.
        QVERIFY(grid.model()->setData(cell, "2.500,75", Qt::EditRole));
        QCOMPARE(ds.fieldAt(1).asFloat(), 2500.75);
        QVERIFY(grid.model()->setData(cell, "3,5", Qt::EditRole));
        QCOMPARE(ds.fieldAt(1).asFloat(), 3.5);
    }

    void keyHookSeesTypedCharactersInGridAndEditor()
    {
        Dados d;
        DbGrid grid;
        grid.setDataSet(&d.ds);
        grid.setOptions(DbGrid::editingOptions());
        grid.show();
        QString seen;
        // The hook hears a character before it takes effect and answers whether to let it through.
        // This one passes digits, backspace and character 3, which is how Ctrl+C arrives.
        grid.setKeyPressHook([&](QChar key) {
            seen += key;
            return key.isDigit() || key == QChar(u'\b') || key == QChar(3);
        });
        grid.setCurrentIndex(grid.model()->index(0, 2));
        QTest::keyClick(&grid, Qt::Key_X);
        QVERIFY(!editor(grid)); // discarded: no editor opened
        // An accepted character opens the editor and is its first text, replacing the stored 10
        // and not lost.
        QTest::keyClick(&grid, Qt::Key_7);
        QLineEdit* e = editor(grid);
        QVERIFY(e);
        QTest::keyClick(e, Qt::Key_Y);
        QTest::keyClick(e, Qt::Key_8);
        QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Down); // not a character: it leaves the row, which posts it
        // The refused x and y are in the list too, since the hook sees a character before
        // deciding. The stored text holds only the 7 and the 8.
        QCOMPARE(seen, QStringLiteral("x7y8") + QChar(3));
        QCOMPARE(d.ds.recNo(), 2);
        QCOMPARE(d.ds.changeCount(), 1);
        QCOMPARE(grid.model()->index(0, 2).data().toString(), QStringLiteral("78"));
    }

    void titleClickHook()
    {
        Dados d;
        DbGrid grid;
        grid.setDataSet(&d.ds);
        int clicked = -1;
        grid.setTitleClickHook([&](int column) { clicked = column; });
        grid.show();
        QHeaderView* header = grid.horizontalHeader();
        // Mouse events go to the header's viewport. The point lies 5 pixels inside section 2 at
        // half the header's height.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        QCOMPARE(clicked, 2);
    }

    // A click on a cell moves to its record first; the hook hears the cell's column.
    void cellClickHookOnTheClickedRecord()
    {
        Dados d;
        DbGrid grid;
        grid.setDataSet(&d.ds);
        grid.resize(400, 200);
        grid.show();
        QVector<QPair<int, int>> clicks;
        // Reads the ID while the hook runs, so the pair shows where the cursor was at that moment:
        // column 1 with ID 3 means that it had already moved.
        grid.setCellClickHook([&](int column) { clicks.append({column, int(d.ds.field("ID").asInteger())}); });
        const QRect cell = grid.visualRect(grid.model()->index(2, 1));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(clicks, (QVector<QPair<int, int>>{{1, 3}}));
        QCOMPARE(d.ds.recNo(), 3);
        // A title is no cell.
        QHeaderView* header = grid.horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        QCOMPARE(clicks.size(), 1);
    }

    // A pick-list column edits through a drop-down of its values; a value picked is written like a
    // typed one, and the grid still adds nothing.
    void pickListColumn()
    {
        Dados d;
        DbGrid grid;
        grid.setDataSet(&d.ds);
        grid.setOptions(DbGrid::editingOptions());
        grid.setColumns({{QStringLiteral("ID"), QString(), -1, true},
                         {QStringLiteral("NOME"), QString(), 120, false, QString(), {"Eva", "Ivo", "Ana"}}});
        grid.show();
        grid.setCurrentIndex(grid.model()->index(1, 1));
        grid.edit(grid.currentIndex());
        auto* combo = grid.viewport()->findChild<QComboBox*>();
        QVERIFY(combo);
        QCOMPARE(combo->count(), 3);
        // "Bia" is not in the list, yet the combo must show it, or opening the editor would hide
        // the stored value.
        QCOMPARE(combo->currentText(), QStringLiteral("Bia"));
        combo->setCurrentIndex(1);
        // Setting the index from code does not emit activated, which a user's pick does, so the
        // signal is sent by hand.
        emit combo->activated(1);
        QCOMPARE(d.ds.state(), ClientDataSet::State::Edit);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Down, Qt::AltModifier); // the list opens; nothing moves
        combo->hidePopup();
        d.ds.post();
        QCOMPARE(d.ds.field("NOME").asString(), QStringLiteral("Ivo"));
        QCOMPARE(d.ds.recordCount(), 3);
        QCOMPARE(d.ds.changeCount(), 1);
    }

    // The image is 12 by 12 pixels at offset (15, 2), so it covers x 15 to 26 and y 2 to 13 of the
    // cell. The point (20, 7) falls inside it and (5, 7) to its left, on the background. Row 1 is
    // read because the current row, 0, may be drawn as selected.
    void drawCellHookDrawsAnImage()
    {
        Dados d;
        DbGrid grid;
        grid.setDataSet(&d.ds);
        grid.resize(400, 200);
        QPixmap red(12, 12);
        red.fill(Qt::red);
        grid.setDrawCellHook([&](DbGrid::CellPaint& cell) {
            cell.background = Qt::white;
            if (cell.column == 0) {
                cell.image = red;
                cell.imageOffset = QPoint(15, 2);
            }
        });
        grid.show();
        const QImage shot = grid.viewport()->grab().toImage();
        const QRect cell = grid.visualRect(grid.model()->index(1, 0));
        QCOMPARE(shot.pixelColor(cell.topLeft() + QPoint(20, 7)), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(cell.topLeft() + QPoint(5, 7)), QColor(Qt::white));
    }
};

// Widgets need a QApplication, so this is not the guiless main.
QTEST_MAIN(TestDbGrid)
#include "tst_DbGrid.moc"
