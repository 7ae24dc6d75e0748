#pragma once

#include "platform/ClientDataSet.h"

#include <QColor>
#include <QFont>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <QVector>

#include <functional>

class DataSetError;
class QLineEdit;

// One column of a DbGrid: the field it shows, its title (the field's name when empty), its width in
// pixels (the header's default when negative), whether the grid keeps it from being edited, and the
// edit mask its cell editor types through (platform/EditMask: "9.9.99.99.99"; none when empty) and
// the values its editor offers in a drop-down list (a text may still be typed). A number column may
// show and edit its value in a display format ("#,0.00;-#,0.00": thousands points, two decimals
// after the comma); what is typed there may carry the thousands points. A column that is not visible
// keeps its place but is not shown.
struct DbGridColumn
{
    QString fieldName;
    QString title;
    int width = -1;
    bool readOnly = false;
    QString editMask = QString();
    QStringList pickList{};
    QString displayFormat = QString();
    bool visible = true;
};

// A data-aware grid over a ClientDataSet: one row per visible record, in the dataset's order.
//
// Columns: the list given to setColumns(), or else every field of the dataset in order, titled with
// its name. A column whose field the dataset lacks shows nothing.
// Cursor: the grid's current row is the dataset's current record, both ways. Moving in the grid
// moves the cursor, which posts an edited record first (or cancels an edit that wrote nothing);
// moving the cursor moves the grid. Painting reads the records where they are and never moves it.
// Editing (option Editing, without RowSelect): typing into a cell puts the dataset into edit mode;
// what was typed is written into the field when the cell editor closes or when the dataset posts
// (ClientDataSet::updateRecord). An empty cell clears the field. The editor holds at most a text
// field's size and, on an integer field, only an integer of the field's range; a column with an
// edit mask types through it and stores what EditMask::value makes of the shown text. Read-only columns
// and read-only fields are never edited. The grid never inserts or deletes a record, and appends one
// only when appending is allowed (setAppendAllowed): Down on the last record or Insert, while the
// grid edits, appends a record to the dataset, unless the current one is a new record nothing was
// typed into (moving off such a record drops it).
// A write or post the dataset refuses is shown in a message box (an AbortError, already explained,
// shows nothing); the grid stays on that record.
class DbGrid : public QTableView, private ClientDataSet::Listener
{
    Q_OBJECT

public:
    enum Option {
        editing = 0x001,
        Titles = 0x002,
        Indicator = 0x004, // the marker column of the current record (browse, edit or insert)
        ColumnResize = 0x008,
        ColLines = 0x010,
        RowLines = 0x020,
        Tabs = 0x040,
        RowSelect = 0x080,
        // Kept so that the screens' option sets read as they were drawn up: this grid neither
        // deletes nor inserts, so there is nothing for them to confirm or cancel.
        ConfirmDelete = 0x100,
        CancelOnExit = 0x200,
    };
    Q_DECLARE_FLAGS(Options, Option)

    // The two sets the registration screens switch between: cell-by-cell editing, and browsing
    // whole rows, read-only.
    static Options editingOptions();
    static Options browseOptions();

    enum CellStateFlag { Selected = 0x1, Focused = 0x2 };
    Q_DECLARE_FLAGS(CellState, CellStateFlag)

    // A data cell about to be drawn: the hook may change the colours and the font, and the cell is
    // then drawn the grid's default way with them. They start as the style would draw the cell.
    struct CellPaint
    {
        int recNo = 0;  // 1-based position of the cell's record among the visible records
        int column = 0; // index in columns()
        CellState state;
        QColor background;
        QColor foreground;
        QFont font;
        // Drawn over the cell, its top-left corner `imageOffset` pixels from the cell's.
        QPixmap image;
        QPoint imageOffset;
    };
    using DrawCellHook = std::function<void(CellPaint& cell)>;
    // A character typed into the grid or its cell editor: the text of the key, or Backspace '\b',
    // Enter '\r', Escape 0x1B, Tab '\t', and Ctrl with a letter its control character (Ctrl+C 0x03).
    // Keys that type nothing (arrows, page keys) never reach it. Returning false discards the key.
    using KeyPressHook = std::function<bool(QChar key)>;
    using TitleClickHook = std::function<void(int column)>;
    // A click on a data cell, once the grid (and the dataset's cursor) is on its record.
    using CellClickHook = std::function<void(int column)>;

    explicit DbGrid(QWidget* parent = nullptr);
    ~DbGrid() override;

    // Not owned. The grid follows the dataset until another is set or the dataset is destroyed.
    void setDataSet(ClientDataSet* dataSet);
    ClientDataSet* dataSet() const { return m_dataSet; }

    // An empty list shows every field.
    void setColumns(const QVector<DbGridColumn>& columns);
    // The columns shown: the list given, or one per field of the open dataset.
    const QVector<DbGridColumn>& columns() const { return m_shown; }
    // The field shown in a column; nullptr while the dataset is closed or lacks it.
    DataField* columnField(int column) const { return m_fields.value(column); }

    void setOptions(Options options);
    Options options() const { return m_options; }
    // Off by default; kept across setOptions.
    void setAppendAllowed(bool allowed) { m_appendAllowed = allowed; }
    bool appendAllowed() const { return m_appendAllowed; }

    // A value as a column with that display format shows it: "#,0.00;-#,0.00" gives "1.234,50" and
    // "-50,00"; without a format, or for a value that is not a number, the field's text.
    static QString formatValue(const QVariant& value, const QString& displayFormat);

    void setDrawCellHook(DrawCellHook hook) { m_drawCell = std::move(hook); }
    void setKeyPressHook(KeyPressHook hook) { m_keyPress = std::move(hook); }
    void setTitleClickHook(TitleClickHook hook) { m_titleClick = std::move(hook); }
    void setCellClickHook(CellClickHook hook) { m_cellClick = std::move(hook); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    class Model;
    class Delegate;

    // ClientDataSet::Listener
    void dataSetChanged(const DataField* field) override;
    void stateChanged() override;
    void updateRecord() override;
    void dataSetDestroyed() override;

    // Brings rows, columns and the current row in line with the dataset.
    void sync();
    void followCursor();
    void applyWidths();
    bool editable(int column) const;
    bool acceptsKey(const QKeyEvent* event) const;
    // Puts a browsing dataset into edit mode as soon as the user types into a cell.
    void startEdit();
    // Writes a cell's text (as its editor shows it, mask included) into its field, on the current
    // record only; throws DataSetError.
    void writeCell(int row, int column, const QString& shown);
    // What an editor of the column holds: its text, or with an edit mask its shown text.
    QString editorText(const QLineEdit* editor, int column) const;
    void report(const DataSetError& error);
    // Appends a record when appending is allowed and the key asks for one; true when the key was used.
    bool appendOnKey(const QKeyEvent* event);

    ClientDataSet* m_dataSet = nullptr;
    Model* m_model = nullptr;
    Options m_options;
    QVector<DbGridColumn> m_columns; // as given
    QVector<DbGridColumn> m_shown;   // as shown
    QVector<DataField*> m_fields;    // per shown column; refreshed on every change of the dataset
    int m_rows = 0;
    DrawCellHook m_drawCell;
    KeyPressHook m_keyPress;
    TitleClickHook m_titleClick;
    CellClickHook m_cellClick;
    QPointer<QLineEdit> m_editor;
    QPersistentModelIndex m_editorIndex;
    bool m_followingCursor = false; // the grid is being moved to the cursor
    bool m_movingCursor = false;    // the cursor is being moved to the grid
    bool m_forwardingKey = false;   // a key already seen by the grid is on its way to the editor
    bool m_appendAllowed = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DbGrid::Options)
Q_DECLARE_OPERATORS_FOR_FLAGS(DbGrid::CellState)
