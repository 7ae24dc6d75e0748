/*
 * Pops up a month calendar for a date edit and hands the chosen day back to it. FActiveDate is the
 * state everything follows: FillMonth lays out the six weeks around it and puts the grid's cursor
 * on it, while moving that cursor changes it in turn through StrGridClick, with FChangingCel
 * keeping the two from triggering each other. Picking a day closes the dialog before the edit is
 * told; losing activation dismisses it unless the edit asks otherwise. The plain and the
 * data-aware edits each have one shared calendar, created on first use and deleted when the
 * application object goes.
 */
#include "controls/ui/FrmDateEdCal.h"

#include "controls/DateEditRules.h"
#include "controls/ui/EvCustomDateEdit.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace DateEditRules;

namespace {

// Holds the full date of a day cell, since its text is just the day number and does not tell which
// month it belongs to.
constexpr int DateRole = Qt::UserRole + 1;
// Seven columns make 175 pixels and seven rows 105. They have to fit the fixed 179 by 131 dialog
// less its border and the 16 pixel month bar, because the scroll bars are switched off.
constexpr int ColumnWidth = 25;
constexpr int RowHeight = 15;

// Colours of the cells: the day names like a caption, the chosen day highlighted, days of the
// neighbouring months in grey.
class CalendarCellDelegate : public QStyledItemDelegate
{
public:
    CalendarCellDelegate(const TFrmDateEdCal* calendar, QObject* parent)
        : QStyledItemDelegate(parent), m_calendar(calendar)
    {
    }

    // The active month is read at paint time, so a change of FActiveDate has to be followed by an
    // update of the viewport.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QPalette& pal = option.palette;
        QColor back = pal.color(QPalette::Base);
        QColor text = pal.color(QPalette::WindowText);
        if (index.row() == 0) {
            // The row of day names is not selectable, so the view hands it the disabled colours;
            // it is drawn like a caption all the same.
            back = pal.color(QPalette::Active, QPalette::Button);
            text = pal.color(QPalette::Active, QPalette::Highlight);
        } else {
            if (option.state & QStyle::State_Selected) {
                back = pal.color(QPalette::Highlight);
                text = pal.color(QPalette::HighlightedText);
            }
            const QDate day = index.data(DateRole).toDate();
            // Comparing the month number is enough: six weeks never reach the same month of
            // another year. This test comes after the selection test, so grey wins over the
            // highlighted text colour.
            if (day.month() != m_calendar->ActiveDate().month())
                text = pal.color(QPalette::Disabled, QPalette::Text);
        }
        painter->save();
        painter->fillRect(option.rect, back);
        painter->setPen(text);
        painter->setClipRect(option.rect);
        painter->drawText(option.rect, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

private:
    // Not owned. The delegate is a child of the grid, which belongs to this calendar.
    const TFrmDateEdCal* m_calendar;
};

// Holds the addresses of the static pointers in the Instance functions, not the calendars
// themselves, so a calendar destroyed earlier is seen as null.
QList<QPointer<TFrmDateEdCal>*>& calendarsToDelete()
{
    static QList<QPointer<TFrmDateEdCal>*> calendars;
    return calendars;
}

// Runs as a Qt post routine, while the application object is being destroyed; widgets must not
// outlive it, as they would if left to static destruction. Emptying the list lets DeleteAtExit
// register the routine again later.
void deleteCalendars()
{
    for (QPointer<TFrmDateEdCal>* calendar : std::as_const(calendarsToDelete())) {
        delete calendar->data();
        *calendar = nullptr;
    }
    calendarsToDelete().clear();
}

} // namespace

void TFrmDateEdCal::DeleteAtExit(QPointer<TFrmDateEdCal>* calendar)
{
    // An empty list means the routine is not registered yet, so this test has to come before the
    // append.
    if (calendarsToDelete().isEmpty())
        qAddPostRoutine(deleteCalendars);
    if (!calendarsToDelete().contains(calendar))
        calendarsToDelete() << calendar;
}

TFrmDateEdCal* TFrmDateEdCal::Instance()
{
    static QPointer<TFrmDateEdCal> calendar;
    // The guarded pointer turns null if the calendar is destroyed, and the next call then builds a
    // new one.
    if (!calendar) {
        calendar = new TFrmDateEdCal(QStringLiteral("FrmDateEdCal"));
        DeleteAtExit(&calendar);
    }
    return calendar;
}

TFrmDBDateEdCal* TFrmDBDateEdCal::Instance()
{
    // Declared with the base type because DeleteAtExit takes a pointer to that kind of QPointer.
    // The cast below holds since nothing but a TFrmDBDateEdCal is stored here.
    static QPointer<TFrmDateEdCal> calendar;
    if (!calendar) {
        calendar = new TFrmDBDateEdCal;
        DeleteAtExit(&calendar);
    }
    return static_cast<TFrmDBDateEdCal*>(calendar.data());
}

TFrmDBDateEdCal::TFrmDBDateEdCal() : TFrmDateEdCal(QStringLiteral("FrmDBDateEdCal")) {}

// Builds the month bar with its arrows and close button above a 7 by 7 grid, one row of day names
// and six of days. The day cells stay without dates until FillMonth runs.
TFrmDateEdCal::TFrmDateEdCal(const QString& name)
    : QDialog(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("..."));
    setFixedSize(179, 131);
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x00, 0x00, 0x40));
    setPalette(pal);

    PanBack = new QFrame(this);
    PanBack->setObjectName(QStringLiteral("PanBack"));
    PanBack->setFrameShape(QFrame::Box);
    PanBack->setLineWidth(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(PanBack);
    auto* inner = new QVBoxLayout(PanBack);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);

    PanMonth = new QLabel(QStringLiteral("Janeiro/2000"), PanBack);
    PanMonth->setObjectName(QStringLiteral("PanMonth"));
    PanMonth->setFixedHeight(16);
    PanMonth->setAutoFillBackground(true);
    PanMonth->setContentsMargins(3, 0, 0, 0);
    auto* monthRow = new QHBoxLayout(PanMonth);
    monthRow->setContentsMargins(0, 1, 3, 1);
    monthRow->setSpacing(2);
    monthRow->addStretch();

    UpDownMonth = new QWidget(PanMonth);
    UpDownMonth->setObjectName(QStringLiteral("UpDownMonth"));
    auto* upDown = new QHBoxLayout(UpDownMonth);
    upDown->setContentsMargins(0, 0, 0, 0);
    upDown->setSpacing(0);
    const auto addArrow = [this, upDown](const QString& text, const QString& name, int step) {
        auto* b = new QToolButton(UpDownMonth);
        b->setObjectName(name);
        b->setText(text);
        b->setAutoRaise(true);
        b->setFixedSize(15, 13);
        // The buttons refuse the focus so that it stays in the grid, where the event filter looks
        // for Enter and Escape.
        b->setFocusPolicy(Qt::NoFocus);
        // The modifiers are read at the moment of the click, as clicked() does not carry them.
        connect(b, &QToolButton::clicked, this,
                [this, step] { UpDownMonthClick(step, QGuiApplication::keyboardModifiers()); });
        upDown->addWidget(b);
    };
    addArrow(QStringLiteral("<"), QStringLiteral("UpDownMonthPrior"), -1);
    addArrow(QStringLiteral(">"), QStringLiteral("UpDownMonthNext"), 1);
    monthRow->addWidget(UpDownMonth);

    BtnClose = new QToolButton(PanMonth);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setFixedSize(15, 13);
    BtnClose->setFocusPolicy(Qt::NoFocus);
    BtnClose->setText(QStringLiteral("x"));
    BtnClose->setAutoRaise(true);
    connect(BtnClose, &QToolButton::clicked, this, [this] { reject(); });
    monthRow->addWidget(BtnClose);
    inner->addWidget(PanMonth);

    StrGrid = new QTableWidget(7, 7, PanBack);
    StrGrid->setObjectName(QStringLiteral("StrGrid"));
    StrGrid->horizontalHeader()->hide();
    StrGrid->verticalHeader()->hide();
    StrGrid->horizontalHeader()->setMinimumSectionSize(1);
    StrGrid->verticalHeader()->setMinimumSectionSize(1);
    StrGrid->horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    StrGrid->verticalHeader()->setDefaultSectionSize(RowHeight);
    StrGrid->setFrameShape(QFrame::NoFrame);
    StrGrid->setShowGrid(false);
    StrGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StrGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StrGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StrGrid->setTabKeyNavigation(true);
    StrGrid->setItemDelegate(new CalendarCellDelegate(this, StrGrid));
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column) {
            auto* item = new QTableWidgetItem;
            // The row of day names stays fixed: the cursor never lands on it.
            item->setFlags(row == 0 ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Column 0 is Sunday, matching the weeks FillMonth lays out, so day name numbers start
            // with Sunday as 1.
            if (row == 0)
                item->setText(ShortDayName(column + 1));
            StrGrid->setItem(row, column, item);
        }
    inner->addWidget(StrGrid);

    // This signal comes for mouse and keyboard moves alike, but also for the setCurrentCell in
    // FillMonth, which is why StrGridClick checks FChangingCel.
    connect(StrGrid, &QTableWidget::currentCellChanged, this, [this] { StrGridClick(); });
    connect(StrGrid, &QTableWidget::cellDoubleClicked, this, [this] { PickActiveDate(); });
    // Keys arrive at the grid itself but mouse events at its viewport, so both are watched; the
    // month bar is watched to serve as a drag handle.
    StrGrid->installEventFilter(this);
    StrGrid->viewport()->installEventFilter(this);
    PanMonth->installEventFilter(this);
    SetPanMonthColors(palette().color(QPalette::Inactive, QPalette::Highlight),
                      palette().color(QPalette::Inactive, QPalette::HighlightedText));
}

// Gives an invalid date for a cell that does not exist and for the day names, which carry no
// DateRole; StrGridClick relies on this to ignore them.
QDate TFrmDateEdCal::CellDate(int row, int column) const
{
    const QTableWidgetItem* item = StrGrid->item(row, column);
    return item ? item->data(DateRole).toDate() : QDate();
}

QString TFrmDateEdCal::MonthCaption() const
{
    return PanMonth->text();
}

void TFrmDateEdCal::FillMonth()
{
    // An unset or impossible date falls back to today, so the code below can count on a valid one.
    if (!FActiveDate.isValid())
        FActiveDate = Today();
    const QDate first(FActiveDate.year(), FActiveDate.month(), 1);
    // Sunday on or before the first; Qt counts Monday = 1 .. Sunday = 7.
    const QDate start = first.addDays(-(first.dayOfWeek() % 7));
    // Six weeks are always enough: at most 6 leading days plus 31 make 37. Row 0 holds the day
    // names, hence the + 1.
    for (int i = 0; i < 42; ++i) {
        QTableWidgetItem* item = StrGrid->item(i / 7 + 1, i % 7);
        const QDate day = start.addDays(i);
        item->setText(QString::number(day.day()));
        item->setData(DateRole, day);
    }
    QString caption = LongMonthName(FActiveDate.month()) + QLatin1Char('/') +
                      QString::number(FActiveDate.year()).rightJustified(4, QLatin1Char('0'));
    // Month names may come in lower case; the slash added above ensures there is a first character
    // to look at.
    if (caption.at(0) >= QLatin1Char('a') && caption.at(0) <= QLatin1Char('z'))
        caption[0] = caption.at(0).toUpper();
    PanMonth->setText(caption);

    // Moving the cursor emits currentCellChanged; the flag marks the move as the code's own, so
    // StrGridClick does not treat it as the user's choice.
    FChangingCel = true;
    // For 15 March 2024, 19 days after 25 February, this gives row 19 / 7 + 1 = 3 and column 5,
    // Friday.
    const int k = int(start.daysTo(FActiveDate));
    StrGrid->setCurrentCell(k / 7 + 1, k % 7);
    FChangingCel = false;
    StrGrid->viewport()->update();
}

// Makes the cell under the cursor the active date. Landing on a grey day of a neighbouring month
// turns the grid to that month, with the cursor on the same day in its new cell.
void TFrmDateEdCal::StrGridClick()
{
    if (FChangingCel)
        return;
    const QDate day = CellDate(StrGrid->currentRow(), StrGrid->currentColumn());
    if (!day.isValid())
        return;
    const int previousMonth = FActiveDate.month();
    // Must be set before FillMonth, which builds the grid around it.
    FActiveDate = day;
    if (day.month() != previousMonth)
        FillMonth();
    else
        StrGrid->viewport()->update();
}

void TFrmDateEdCal::PickActiveDate()
{
    // Owner and date are copied before accept(), because closing can set off other handlers that
    // change them; the guarded pointer then shows whether the edit still exists.
    const QPointer<TEvCustomDateEdit> owner = FOnwerEdt;
    const QDate date = FActiveDate;
    accept();
    if (owner)
        owner->CalendarDatePicked(date);
}

// Moves by one month, by a year with Shift or by ten years with Ctrl; Shift wins when both are
// held. A month step from December goes to January of the next year, and back likewise.
void TFrmDateEdCal::UpDownMonthClick(int step, Qt::KeyboardModifiers modifiers)
{
    int year = FActiveDate.year();
    int month = FActiveDate.month();
    if (modifiers & Qt::ShiftModifier) {
        year += step;
    } else if (modifiers & Qt::ControlModifier) {
        year += 10 * step;
    } else {
        month += step;
        if (month > 12) {
            month = 1;
            ++year;
        } else if (month < 1) {
            month = 12;
            --year;
        }
    }
    // QDate has no year 0, so a step that lands on it goes on to the next year in the same
    // direction: back from year 1 gives -1.
    if (year == 0)
        year = step > 0 ? 1 : -1;
    // The day is cut to the length of the new month: 31 March steps to 30 April, and stepping back
    // then gives 30 March, as the original day is not remembered.
    const int day = qMin(FActiveDate.day(), DaysOfMonth(month, year));
    FActiveDate = QDate(year, month, day);
    FillMonth();
}

bool TFrmDateEdCal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StrGrid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter and Escape are consumed here, before the table can act on them itself.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            PickActiveDate();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    if (watched == PanMonth || watched == StrGrid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            FLastX = mouse->position().toPoint().x();
            FLastY = mouse->position().toPoint().y();
        } else if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() & Qt::LeftButton) {
                // Positions are relative to the watched widget, which moves along with the window,
                // so the press point stays the reference for the whole drag. Pressed at x = 10 and
                // now at 14, the window moves 4 to the right and the pointer is at 10 again. The
                // events are not consumed, so a press on a day still selects it.
                const QPoint at = mouse->position().toPoint();
                move(pos() + QPoint(at.x() - FLastX, at.y() - FLastY));
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmDateEdCal::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The same event reports both gaining and losing activation; isActiveWindow() tells which.
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            FormActivate();
        else
            FormDeactivate();
    }
}

void TFrmDateEdCal::FormActivate()
{
    SetPanMonthColors(QColor(0x2B, 0x44, 0x53), Qt::white);
}

void TFrmDateEdCal::FormDeactivate()
{
    SetPanMonthColors(palette().color(QPalette::Inactive, QPalette::Highlight),
                      palette().color(QPalette::Inactive, QPalette::HighlightedText));
    // Closing the calendar also takes its activation away, and the visibility test keeps that from
    // rejecting a dialog already hidden. With no edit left to ask, the calendar closes.
    if (isVisible() && (!FOnwerEdt || FOnwerEdt->AutoHideCalendar()))
        reject();
}

// The colours are set for all palette groups, so the bar shows exactly what the caller passes,
// whatever Qt takes the window's state to be.
void TFrmDateEdCal::SetPanMonthColors(const QColor& back, const QColor& text)
{
    QPalette pal = PanMonth->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::WindowText, text);
    PanMonth->setPalette(pal);
}
