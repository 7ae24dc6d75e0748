/*
 * Edits a client dataset in a table view that reads values straight from it, with no copy of the
 * records. sync() is the centre: it compares the dataset's columns, fields and record count with
 * what is shown, then resets or repaints the model and moves the current row to the dataset's
 * record. In the other direction, currentChanged() moves the dataset to the row the user chose,
 * and two flags keep these moves from answering each other. Typed text passes from the delegate's
 * editor through setData() to writeCell(), which writes to the current record alone; dataset
 * errors met there end in report().
 */
#include "platform/ui/DbGrid.h"

#include "platform/DataField.h"
#include "platform/DataSetError.h"
#include "platform/DialogSeam.h"
#include "platform/EditMask.h"
#include "platform/Report.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

namespace {

// Decides alignment and whether a column's display format applies, both when a value is shown and
// when typed text is read back.
bool isNumeric(FieldType t)
{
    return DataField::isIntegerType(t) || DataField::isFloatType(t) || DataField::isDecimalType(t);
}

// The character a key types, as the grid's key hook sees it; null for keys that type nothing.
QChar typedChar(const QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // Ctrl with a letter gives the control character, A to Z as 1 to 26: Ctrl+C is 67 - 65 + 1 =
    // 3. Shift is masked out above and changes nothing, while Ctrl+Alt does not match here.
    if (mods == Qt::ControlModifier && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(char16_t(key - Qt::Key_A + 1));
    switch (key) {
    case Qt::Key_Backspace:
        return QChar(u'\b');
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(u'\r');
    case Qt::Key_Escape:
        return QChar(char16_t(0x1B));
    case Qt::Key_Tab:
        return QChar(u'\t');
    default:
        break;
    }
    // Arrows and function keys have no printable text and give a null character, which
    // acceptsKey() lets through unasked.
    const QString text = event->text();
    return text.isEmpty() || !text.at(0).isPrint() ? QChar() : text.at(0);
}

// The text box of a cell editor: the editor itself, or the box of a pick-list editor.
QLineEdit* textBox(QWidget* editor)
{
    // createEditor() makes its combo boxes editable, so the line edit exists.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->lineEdit();
    return static_cast<QLineEdit*>(editor);
}

} // namespace

// ---- Model: reads the records in place -----------------------------------------------------------

class DbGrid::Model final : public QAbstractTableModel
{
public:
    explicit Model(DbGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    // The counts come from the grid's members. They have to change inside reset(), or the view
    // would hold indexes for rows and columns that are gone.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_grid->m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_grid->m_shown.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // A column has no field when its name is not in the dataset or the dataset is not active;
        // its cells stay empty. A field present also means there is a dataset to read from below.
        const DataField* f = index.isValid() ? m_grid->m_fields.value(index.column()) : nullptr;
        if (!f)
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            // Rows count from 0, records from 1.
            const QVariant v = m_grid->m_dataSet->valueAt(index.row() + 1, *f);
            // The edit role gives the same formatted text as the display role, so the editor opens
            // with thousands points and a decimal comma, and writeCell() has to undo them.
            const QString format = m_grid->m_shown.value(index.column()).displayFormat;
            return format.isEmpty() || !isNumeric(f->dataType()) ? DataField::toText(v, f->dataType())
                                                                 : DbGrid::formatValue(v, format);
        }
        if (role == Qt::TextAlignmentRole)
            return int((isNumeric(f->dataType()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal) {
            const DbGridColumn c = m_grid->m_shown.value(section);
            return c.title.isEmpty() ? c.fieldName : c.title;
        }
        const ClientDataSet* ds = m_grid->m_dataSet;
        if (!ds || section != ds->recNo() - 1)
            return QString();
        switch (ds->state()) {
        case ClientDataSet::State::Edit:
            return QStringLiteral("I");
        case ClientDataSet::State::Insert:
            return QStringLiteral("*");
        default:
            return QStringLiteral("\u25B6");
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        // setData() checks this same flag, so a column that is not editable refuses writes from
        // elsewhere too.
        if (index.isValid() && m_grid->editable(index.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
            return false;
        // The view calls this from event handling, where Qt does not support exceptions passing
        // through, so a refusal becomes a message and a false result.
        try {
            m_grid->writeCell(index.row(), index.column(), value.toString());
            return true;
        } catch (const DataSetError& e) {
            m_grid->report(e);
            return false;
        }
    }

    // The view forgets its current cell and open editors on a reset; sync() restores the current
    // row afterwards.
    void reset(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

    // Repaints everything in place: unlike a reset it keeps the current cell and the open editor.
    void refresh()
    {
        // Without rows there is no last row to name in the signals.
        if (m_grid->m_rows == 0)
            return;
        emit dataChanged(index(0, 0), index(m_grid->m_rows - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, 0, m_grid->m_rows - 1);
    }

    void refreshRow(int row)
    {
        // The row comes from recNo() - 1, so it may be -1 or lie beyond what is shown.
        if (row >= 0 && row < m_grid->m_rows && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }

private:
    DbGrid* m_grid;
};

// ---- Delegate: cell editors and painting --------------------------------------------------------

class DbGrid::Delegate final : public QStyledItemDelegate
{
public:
    explicit Delegate(DbGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // A column out of range gives a default one, without pick list or mask.
        const DbGridColumn& column = m_grid->m_shown.value(index.column());
        QWidget* widget = nullptr;
        QLineEdit* editor = nullptr;
        if (column.pickList.isEmpty()) {
            editor = new QLineEdit(parent);
            editor->setFrame(false);
            widget = editor;
        } else {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setFrame(false);
            combo->addItems(column.pickList);
            editor = combo->lineEdit();
            // A value picked from the list counts as typed.
            connect(combo, &QComboBox::activated, m_grid, [grid = m_grid, editor] {
                // Text the combo sets itself is not marked as modified and emits no textEdited,
                // yet setModelData() and updateRecord() skip an unmodified box. Both effects of
                // typing are therefore produced by hand.
                editor->setModified(true);
                grid->startEdit();
            });
            widget = combo;
        }
        const QString mask = column.editMask;
        // An input mask fixes the length by itself, so the length limit further down applies only
        // without one.
        if (!mask.isEmpty())
            editor->setInputMask(EditMask::inputMask(mask));
        const DataField* f = m_grid->m_fields.value(index.column());
        if (f && mask.isEmpty()) {
            // A number cell takes what is typed as it is: a value that is no whole number of the
            // field's range is refused with a message when the cell is left, never cut or filtered
            // into another number.
            if (DataField::isTextType(f->dataType()) && f->size() > 0)
                editor->setMaxLength(f->size());
            if (isNumeric(f->dataType()))
                editor->setAlignment(Qt::AlignRight);
        }
        // Keys typed in the editor go to it and not to the grid, so the grid filters them to put
        // them through the same key hook.
        editor->installEventFilter(m_grid);
        // textEdited comes from typing only. Loading the cell's text with setText() does not put
        // the dataset in edit.
        connect(editor, &QLineEdit::textEdited, m_grid, &DbGrid::startEdit);
        // updateRecord() needs the open box and its cell to take unfinished typing when the record
        // is posted.
        m_grid->m_editor = editor;
        m_grid->m_editorIndex = index;
        return widget;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // What the user typed stays while the rest of the grid repaints.
        QLineEdit* e = textBox(editor);
        if (!e->isModified())
            e->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QLineEdit* e = textBox(editor);
        // An editor opened and left without typing writes nothing, so walking through cells leaves
        // the record unchanged.
        if (e->isModified())
            model->setData(index, m_grid->editorText(e, index.column()), Qt::EditRole);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        // The hook receives the colours and font already chosen for the cell's state and may
        // change them or add an image; what it leaves alone is drawn as usual.
        CellPaint cell;
        cell.recNo = index.row() + 1;
        cell.column = index.column();
        if (opt.state & QStyle::State_Selected)
            cell.state |= Selected;
        if (opt.state & QStyle::State_HasFocus)
            cell.state |= Focused;
        const bool selected = cell.state & Selected;
        cell.background = opt.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        cell.foreground = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        cell.font = opt.font;
        if (m_grid->m_drawCell)
            m_grid->m_drawCell(cell);
        // The colours are decided: the style draws a plain cell with them.
        opt.state &= ~QStyle::State_Selected;
        // The selected state is cleared above because the style would otherwise paint its own
        // highlight over the background decided here.
        opt.backgroundBrush = cell.background;
        opt.palette.setColor(QPalette::Text, cell.foreground);
        opt.font = cell.font;
        const QWidget* widget = opt.widget;
        (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        // Drawn last, over the text, from the cell's top left corner moved by the offset.
        if (!cell.image.isNull())
            painter->drawPixmap(option.rect.topLeft() + cell.imageOffset, cell.image);
    }

private:
    DbGrid* m_grid;
};

// ---- DbGrid ----------------------------------------------------------------------------------------

DbGrid::Options DbGrid::editingOptions()
{
    // Leaves out RowSelect, since editable() refuses every cell while whole rows are selected.
    return editing | Titles | Indicator | ColumnResize | ColLines | RowLines | Tabs | ConfirmDelete | CancelOnExit;
}

DbGrid::Options DbGrid::browseOptions()
{
    return Titles | Indicator | ColumnResize | ColLines | RowLines | Tabs | RowSelect | ConfirmDelete | CancelOnExit;
}

// The view owns the model and the delegate as their parent. setOptions() comes last because it
// works on the headers, the selection model and the model set up before it.
DbGrid::DbGrid(QWidget* parent) : QTableView(parent), m_model(new Model(this))
{
    setModel(m_model);
    setItemDelegate(new Delegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Wide enough for the arrow that marks the current record, plus a margin of 8 pixels.
    verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("\u25B6")) + 8);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (m_titleClick)
            m_titleClick(section);
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (m_cellClick && index.isValid())
            m_cellClick(index.column());
    });
    setOptions(browseOptions());
}

DbGrid::~DbGrid()
{
    // Null once the dataset was destroyed before the grid; otherwise it must stop sending notices
    // to a listener about to go.
    if (m_dataSet)
        m_dataSet->removeListener(this);
    // The model reads this grid's members, which go before the view's own destructor runs.
    setModel(nullptr);
}

void DbGrid::setDataSet(ClientDataSet* dataSet)
{
    // Setting the same dataset again changes nothing and does not rebuild the grid.
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        m_dataSet->removeListener(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->addListener(this);
    sync();
}

void DbGrid::setColumns(const QVector<DbGridColumn>& columns)
{
    m_columns = columns;
    // sync() compares columns by field name and title only. Clearing what is shown first makes it
    // notice new columns, even those differing just in width, format or read-only state.
    m_model->reset([this] {
        m_shown.clear();
        m_fields.clear();
    });
    sync();
}

void DbGrid::setOptions(Options options)
{
    m_options = options;
    if (m_editor) {
        commitData(m_editor);
        closeEditor(m_editor, QAbstractItemDelegate::NoHint);
    }
    const bool rows = options & RowSelect;
    // Row selection switches editing off even when the editing option is given, in line with
    // editable().
    setEditTriggers((options & editing) && !rows
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed
                        : QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(rows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setTabKeyNavigation(options & Tabs);
    // The view has a single switch for its lines, so either option alone shows both kinds.
    setShowGrid(options & (ColLines | RowLines));
    horizontalHeader()->setVisible(options & Titles);
    verticalHeader()->setVisible(options & Indicator);
    horizontalHeader()->setSectionResizeMode((options & ColumnResize) ? QHeaderView::Interactive : QHeaderView::Fixed);
    // The selection takes the new shape at once: the whole current row or only its cell.
    const QModelIndex current = currentIndex();
    // NoUpdate is 0 and adds nothing to ClearAndSelect, so without rows only the current cell is
    // selected.
    if (current.isValid())
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect |
                                              (rows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
    m_model->refresh();
}

// A cell takes input only if the grid edits by cell, the field exists, holds stored data and is
// not read-only, and the column is not read-only either.
bool DbGrid::editable(int column) const
{
    if (!(m_options & editing) || (m_options & RowSelect))
        return false;
    const DataField* f = m_fields.value(column);
    return f && f->kind() == FieldKind::Data && !f->isReadOnly() && !m_shown.value(column).readOnly;
}

void DbGrid::sync()
{
    const bool active = m_dataSet && m_dataSet->isActive();
    // Without columns of its own the grid shows every field of an active dataset, with the default
    // width.
    QVector<DbGridColumn> shown = m_columns;
    if (shown.isEmpty() && active)
        for (int i = 0; i < m_dataSet->fieldCount(); ++i)
            shown.append({m_dataSet->fieldAt(i).fieldName(), {}, -1, false, {}});
    QVector<DataField*> fields;
    fields.reserve(shown.size());
    for (const DbGridColumn& c : shown)
        fields.append(active ? m_dataSet->findField(c.fieldName) : nullptr);
    const int rows = active ? m_dataSet->recordCount() : 0;

    bool sameColumns = shown.size() == m_shown.size();
    for (int i = 0; sameColumns && i < shown.size(); ++i)
        sameColumns = shown[i].fieldName == m_shown[i].fieldName && shown[i].title == m_shown[i].title;
    // Fields are compared as pointers: when the dataset has new field objects the old ones must
    // not be used again, even if names and counts agree. When nothing differs a repaint is enough,
    // and an open editor survives it.
    if (rows != m_rows || fields != m_fields || !sameColumns) {
        m_model->reset([&] {
            m_rows = rows;
            m_fields = fields;
            m_shown = shown;
        });
        applyWidths();
    } else {
        m_model->refresh();
    }
    // A reset leaves no current cell, so the row of the dataset's record is chosen again here.
    followCursor();
}

// Runs after each reset, which builds the header's sections anew. A negative width means the
// header's default; 0 is taken as it is.
void DbGrid::applyWidths()
{
    QHeaderView* header = horizontalHeader();
    for (int i = 0; i < m_shown.size(); ++i) {
        header->resizeSection(i, m_shown[i].width >= 0 ? m_shown[i].width : header->defaultSectionSize());
        setColumnHidden(i, !m_shown[i].visible);
    }
}

void DbGrid::followCursor()
{
    // While currentChanged() is moving the dataset, the notices that causes must not pull the grid
    // back to the old row.
    if (m_movingCursor || m_rows == 0 || !m_dataSet || !m_dataSet->isActive())
        return;
    const int row = m_dataSet->recNo() - 1;
    const QModelIndex current = currentIndex();
    // Already on the record: the cell the user is in stays as it is.
    if (current.isValid() && current.row() == row)
        return;
    // Tells currentChanged() that the dataset is already on this record and need not be moved.
    QScopedValueRollback<bool> following(m_followingCursor, true);
    // The column is kept, so a cursor move goes straight up or down; after a reset it starts at
    // column 0.
    const QModelIndex target = m_model->index(row, current.isValid() ? current.column() : 0);
    selectionModel()->setCurrentIndex(
        target, QItemSelectionModel::ClearAndSelect |
                    ((m_options & RowSelect) ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The base class first writes and closes the editor of the cell being left.
    QTableView::currentChanged(current, previous);
    // The editor's text had to be written before the dataset moves, since writeCell() accepts only
    // the current record. Going from row 4 to row 6, the text is stored while recNo() is 5, and
    // only then does the record become 7.
    if (m_followingCursor || !current.isValid() || !m_dataSet || !m_dataSet->isActive() ||
        current.row() == m_dataSet->recNo() - 1)
        return;
    try {
        // Lives only inside the try block, so the flag is back to its old value when the error is
        // reported and when followCursor() runs below.
        QScopedValueRollback<bool> moving(m_movingCursor, true);
        m_dataSet->setRecNo(current.row() + 1);
    } catch (const DataSetError& e) {
        report(e);
    }
    // On the new record, or back on the one whose post was refused.
    followCursor();
}

void DbGrid::dataSetChanged(const DataField* field)
{
    // A change to one field, with the record count as shown, repaints just the current row. A null
    // field or another count may mean other records, and the whole grid is compared again.
    if (field && m_dataSet && m_dataSet->recordCount() == m_rows)
        m_model->refreshRow(m_dataSet->recNo() - 1);
    else
        sync();
}

void DbGrid::stateChanged()
{
    // Even with the same rows and columns this repaints the vertical header, where the mark of the
    // current record depends on the state.
    sync();
}

void DbGrid::updateRecord()
{
    // A post takes what is typed in the open editor, as if the editor had been left.
    if (!m_editor || !m_editor->isModified() || !m_editorIndex.isValid() || !editable(m_editorIndex.column()))
        return;
    // An error is not caught here: it goes on to the caller, and the box stays modified with the
    // typed text still in it.
    writeCell(m_editorIndex.row(), m_editorIndex.column(), editorText(m_editor, m_editorIndex.column()));
    // The text is stored, so closing the editor does not write it again, and setEditorData() may
    // once more fill the box from the record.
    m_editor->setModified(false);
}

void DbGrid::dataSetDestroyed()
{
    // Cleared before sync(), which then sees no active dataset and drops the rows and field
    // pointers without calling into the old one.
    m_dataSet = nullptr;
    sync();
}

void DbGrid::startEdit()
{
    // Runs on every keystroke but acts only on the first: after that the dataset is in edit or
    // insert already.
    if (!m_dataSet || !m_dataSet->isActive() || m_dataSet->state() != ClientDataSet::State::Browse)
        return;
    try {
        m_dataSet->edit();
    } catch (const DataSetError& e) {
        report(e);
    }
}

QString DbGrid::editorText(const QLineEdit* editor, int column) const
{
    // With a mask, text() strips the blanks not yet filled, which would shift the characters after
    // them. displayText() keeps each one at its place for EditMask::value().
    return m_shown.value(column).editMask.isEmpty() ? editor->text() : editor->displayText();
}

void DbGrid::writeCell(int row, int column, const QString& shown)
{
    DataField* f = m_fields.value(column);
    // The field writes to the dataset's current record, so text meant for another row is dropped
    // rather than stored in the wrong one.
    if (!f || !m_dataSet || !m_dataSet->isActive() || row != m_dataSet->recNo() - 1)
        return;
    const DbGridColumn& c = m_shown.value(column);
    QString text = c.editMask.isEmpty() ? shown : EditMask::value(c.editMask, shown);
    const QVariant current = m_dataSet->valueAt(row + 1, *f);
    // Text equal to what is shown is no change: storing it would cut a value such as 2.345, shown
    // with two decimals, down to the digits on screen. Otherwise points are removed only if there
    // is a comma: "1.234,50" becomes "1234,50", while "1234.5" keeps its point.
    if (!c.displayFormat.isEmpty() && isNumeric(f->dataType())) {
        if (text == formatValue(current, c.displayFormat))
            return;
        // "1.234,50" as shown: the points group thousands.
        if (text.contains(QLatin1Char(',')))
            text.remove(QLatin1Char('.'));
    }
    // The same value typed again leaves the record alone and opens no edit.
    if (text == DataField::toText(current, f->dataType()))
        return;
    // Insert and edit states take the value directly; only a browsing dataset has to be put in
    // edit first.
    if (m_dataSet->state() == ClientDataSet::State::Browse)
        m_dataSet->edit();
    // An emptied cell clears the field instead of handing it an empty text to convert.
    if (text.isEmpty())
        f->clear();
    else
        f->setString(text);
}

void DbGrid::report(const DataSetError& error)
{
    if (error.text().isEmpty())
        return; // an AbortError: its reason was shown already
    DialogSeam::Message m;
    m.caption = QStringLiteral("Erro");
    m.text = error.text();
    m.icon = DialogSeam::Critical;
    DialogSeam::current().message(m);
}

bool DbGrid::acceptsKey(const QKeyEvent* event) const
{
    // Without a hook every key passes. With one, only keys that give a character are put to it, so
    // arrows and function keys keep working.
    if (!m_keyPress)
        return true;
    const QChar c = typedChar(event);
    return c.isNull() || m_keyPress(c);
}

QString DbGrid::formatValue(const QVariant& value, const QString& displayFormat)
{
    if (!value.isValid() || value.isNull())
        return QString();
    bool number = false;
    value.toDouble(&number);
    // A value that does not convert to a number is shown as its plain text, whatever the format.
    if (!number || displayFormat.isEmpty())
        return value.toString();
    // Only the first section counts: its zeros after the point are the decimals, a comma in its
    // integer part asks for thousands points. The negative section repeats it with a minus.
    const QString positive = displayFormat.section(QLatin1Char(';'), 0, 0);
    // In "#,##0.00;-#,##0.00" the first section has its point at 5, the two zeros after it give
    // two decimals, and the comma before it asks for thousands points. "0.00" has no such comma
    // and takes the plain form below. Only zeros count, so "0.0#" gives one decimal.
    const int point = int(positive.indexOf(QLatin1Char('.')));
    const int decimals = point < 0 ? 0 : int(positive.mid(point + 1).count(QLatin1Char('0')));
    if (positive.left(point < 0 ? positive.size() : point).contains(QLatin1Char(',')))
        return Report::formatNumber(value, decimals);
    return Report::plainNumber(value, decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

bool DbGrid::appendOnKey(const QKeyEvent* event)
{
    // A key with a modifier, such as Shift+Insert, is left to the view.
    if (!m_appendAllowed || !m_dataSet || !m_dataSet->isActive() || !(m_options & editing) || (m_options & RowSelect) ||
        event->modifiers() != Qt::NoModifier)
        return false;
    // Down adds a record only from the last one; elsewhere it moves as usual. Insert works from
    // any row.
    const bool down = event->key() == Qt::Key_Down && m_dataSet->recNo() == m_dataSet->recordCount();
    if (!down && event->key() != Qt::Key_Insert)
        return false;
    // The new record is still untouched: the key is taken without effect, so pressing Down
    // repeatedly does not pile up empty records.
    if (m_dataSet->state() == ClientDataSet::State::Insert && !m_dataSet->isModified())
        return true;
    // Read before append(), since the new row resets the model and the current cell is lost with
    // it. No current cell gives -1, taken as column 0.
    const int column = qMax(0, currentIndex().column());
    try {
        m_dataSet->append();
    } catch (const DataSetError& e) {
        report(e);
        // The key counts as handled even though the append failed, so the view does not act on it
        // as well.
        return true;
    }
    const QModelIndex target = m_model->index(m_dataSet->recNo() - 1, column);
    // Brings the grid back to the column the user was in, now on the new record.
    if (target.isValid())
        setCurrentIndex(target);
    return true;
}

void DbGrid::keyPressEvent(QKeyEvent* event)
{
    // The hook comes first, so a key it refuses can neither append a record nor open an editor.
    if (!acceptsKey(event)) {
        event->accept();
        return;
    }
    if (appendOnKey(event)) {
        event->accept();
        return;
    }
    // A key that opens an editor is forwarded to it by the view and meets eventFilter() on the
    // way. The flag keeps the hook from being asked twice about one key.
    QScopedValueRollback<bool> forwarding(m_forwardingKey, true);
    QTableView::keyPressEvent(event);
}

bool DbGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops a refused key before the editor sees it.
    if (watched == m_editor && event->type() == QEvent::KeyPress && !m_forwardingKey &&
        !acceptsKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QTableView::eventFilter(watched, event);
}
