/*
 * Shows a small frameless month calendar from which a date edit receives a day. Each of the two
 * calendar kinds has one shared window, created on first use, reused by its edits and deleted with
 * the application. The chosen day lives in m_activeDate: fillMonth() lays out the grid around it,
 * while cell changes and the month arrows move it. A double click or Enter closes the window and
 * then hands the day to the owning edit; Escape, the close button or, with auto-hide, a loss of
 * activation closes it without a choice.
 */
#include "controls/ui/DateEditCalendar.h"

#include "controls/DateEditRules.h"
#include "controls/ui/CustomDateEdit.h"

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

// Holds a cell's full date, since its text is just the day number and 30 may belong to this month
// or the one before.
constexpr int kDateRole = Qt::UserRole + 1;
// Seven columns make 175 pixels and seven rows 105; with the 16 pixel month bar and the box frame
// this fits the fixed 179 by 131 window. There are no scroll bars, so larger cells would be cut
// off.
constexpr int kColumnWidth = 25;
constexpr int kRowHeight = 15;

// Colours of the cells: the day names like a caption, the chosen day highlighted, days of the
// neighbouring months in grey.
class CalendarCellDelegate : public QStyledItemDelegate
{
public:
    CalendarCellDelegate(const DateEditCalendar* calendar, QObject* parent)
        : QStyledItemDelegate(parent), m_calendar(calendar)
    {
    }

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
            const QDate day = index.data(kDateRole).toDate();
            // Comparing month numbers is enough: 42 days cannot reach the same month of another
            // year. The active date is read at paint time, so a change of it needs a repaint.
            if (day.month() != m_calendar->activeDate().month())
                text = pal.color(QPalette::Disabled, QPalette::Text);
        }
        // The view uses one painter for its cells; without save and restore the clip and pen set
        // here would carry over to the next one.
        painter->save();
        painter->fillRect(option.rect, back);
        painter->setPen(text);
        painter->setClipRect(option.rect);
        painter->drawText(option.rect, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

private:
    const DateEditCalendar* m_calendar;
};

// Holds the addresses of the static pointers inside the instance() functions, so a calendar
// recreated later is still found through its entry.
QList<QPointer<DateEditCalendar>*>& calendarsToDelete()
{
    static QList<QPointer<DateEditCalendar>*> calendars;
    return calendars;
}

void deleteCalendars()
{
    for (QPointer<DateEditCalendar>* calendar : std::as_const(calendarsToDelete())) {
        delete calendar->data();
        *calendar = nullptr;
    }
    // The empty list makes deleteAtExit() register the routine again if another application object
    // is created later.
    calendarsToDelete().clear();
}

} // namespace

void DateEditCalendar::deleteAtExit(QPointer<DateEditCalendar>* calendar)
{
    // The application object's destructor runs the routine, while widgets may still be deleted;
    // destruction of statics would come too late. Registering on an empty list keeps it to one
    // call.
    if (calendarsToDelete().isEmpty())
        qAddPostRoutine(deleteCalendars);
    if (!calendarsToDelete().contains(calendar))
        calendarsToDelete() << calendar;
}

DateEditCalendar* DateEditCalendar::instance()
{
    static QPointer<DateEditCalendar> calendar;
    // The pointer turns null when the window is deleted elsewhere, and the next call then builds a
    // new one.
    if (!calendar) {
        calendar = new DateEditCalendar(QStringLiteral("FrmDateEdCal"));
        deleteAtExit(&calendar);
    }
    return calendar;
}

DBDateEditCalendar* DBDateEditCalendar::instance()
{
    // A static of its own, so the data-aware edits do not share a window with the plain ones. It
    // has the base type because deleteAtExit() takes that.
    static QPointer<DateEditCalendar> calendar;
    if (!calendar) {
        calendar = new DBDateEditCalendar;
        deleteAtExit(&calendar);
    }
    // The cast holds because this pointer is filled just above, and with nothing but a
    // DBDateEditCalendar.
    return static_cast<DBDateEditCalendar*>(calendar.data());
}

DBDateEditCalendar::DBDateEditCalendar() : DateEditCalendar(QStringLiteral("FrmDBDateEdCal")) {}

DateEditCalendar::DateEditCalendar(const QString& name)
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

    m_panBack = new QFrame(this);
    m_panBack->setObjectName(QStringLiteral("PanBack"));
    m_panBack->setFrameShape(QFrame::Box);
    m_panBack->setLineWidth(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_panBack);
    auto* inner = new QVBoxLayout(m_panBack);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);

    m_panMonth = new QLabel(QStringLiteral("Janeiro/2000"), m_panBack);
    m_panMonth->setObjectName(QStringLiteral("PanMonth"));
    m_panMonth->setFixedHeight(16);
    m_panMonth->setAutoFillBackground(true);
    m_panMonth->setContentsMargins(3, 0, 0, 0);
    // The layout sits inside the label: the caption is drawn at the left, and the stretch pushes
    // the arrows and the close button to the right.
    auto* monthRow = new QHBoxLayout(m_panMonth);
    monthRow->setContentsMargins(0, 1, 3, 1);
    monthRow->setSpacing(2);
    monthRow->addStretch();

    m_upDownMonth = new QWidget(m_panMonth);
    m_upDownMonth->setObjectName(QStringLiteral("UpDownMonth"));
    auto* upDown = new QHBoxLayout(m_upDownMonth);
    upDown->setContentsMargins(0, 0, 0, 0);
    upDown->setSpacing(0);
    const auto addArrow = [this, upDown](const QString& text, const QString& name, int step) {
        auto* b = new QToolButton(m_upDownMonth);
        b->setObjectName(name);
        b->setText(text);
        b->setAutoRaise(true);
        b->setFixedSize(15, 13);
        // Clicking an arrow must leave the focus in the grid, where Enter, Escape and the cursor
        // keys are handled.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this,
                [this, step] { upDownMonthClick(step, QGuiApplication::keyboardModifiers()); });
        upDown->addWidget(b);
    };
    addArrow(QStringLiteral("<"), QStringLiteral("UpDownMonthPrior"), -1);
    addArrow(QStringLiteral(">"), QStringLiteral("UpDownMonthNext"), 1);
    monthRow->addWidget(m_upDownMonth);

    m_btnClose = new QToolButton(m_panMonth);
    m_btnClose->setObjectName(QStringLiteral("BtnClose"));
    m_btnClose->setFixedSize(15, 13);
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    m_btnClose->setText(QStringLiteral("x"));
    m_btnClose->setAutoRaise(true);
    connect(m_btnClose, &QToolButton::clicked, this, [this] { reject(); });
    monthRow->addWidget(m_btnClose);
    inner->addWidget(m_panMonth);

    // One row of day names and six weeks. Five weeks would not do: a 31-day month that starts on a
    // Saturday needs 6 + 31 = 37 cells.
    m_strGrid = new QTableWidget(7, 7, m_panBack);
    m_strGrid->setObjectName(QStringLiteral("StrGrid"));
    m_strGrid->horizontalHeader()->hide();
    m_strGrid->verticalHeader()->hide();
    // The minimum is lowered first, since a style's own minimum may be larger than the small cells
    // set below.
    m_strGrid->horizontalHeader()->setMinimumSectionSize(1);
    m_strGrid->verticalHeader()->setMinimumSectionSize(1);
    m_strGrid->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    m_strGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_strGrid->setFrameShape(QFrame::NoFrame);
    m_strGrid->setShowGrid(false);
    m_strGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_strGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_strGrid->setTabKeyNavigation(true);
    // A view does not own its delegate, so the grid is made its parent to have it deleted.
    m_strGrid->setItemDelegate(new CalendarCellDelegate(this, m_strGrid));
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column) {
            auto* item = new QTableWidgetItem;
            // The row of day names stays fixed: the cursor never lands on it.
            item->setFlags(row == 0 ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Day names are numbered from 1, and the first column is Sunday, matching the way
            // fillMonth() places the days.
            if (row == 0)
                item->setText(shortDayName(column + 1));
            m_strGrid->setItem(row, column, item);
        }
    inner->addWidget(m_strGrid);

    // Covers mouse and cursor keys alike. Until fillMonth() has run, the cells have no date and
    // strGridClick() ignores the change.
    connect(m_strGrid, &QTableWidget::currentCellChanged, this, [this] { strGridClick(); });
    connect(m_strGrid, &QTableWidget::cellDoubleClicked, this, [this] { pickActiveDate(); });
    m_strGrid->installEventFilter(this);
    // Keys reach the grid itself but mouse events reach its viewport, so both need the filter.
    m_strGrid->viewport()->installEventFilter(this);
    m_panMonth->installEventFilter(this);
    setPanMonthColors(palette().color(QPalette::Inactive, QPalette::Highlight),
                      palette().color(QPalette::Inactive, QPalette::HighlightedText));
}

QDate DateEditCalendar::cellDate(int row, int column) const
{
    const QTableWidgetItem* item = m_strGrid->item(row, column);
    // Day-name cells carry no date and a row or column of -1 has no item; both give an invalid
    // date, which callers must check.
    return item ? item->data(kDateRole).toDate() : QDate();
}

QString DateEditCalendar::monthCaption() const
{
    return m_panMonth->text();
}

void DateEditCalendar::fillMonth()
{
    if (!m_activeDate.isValid())
        m_activeDate = today();
    // May 2024 begins on a Wednesday, day 3, so the grid starts three days earlier on Sunday 28
    // April. For a month beginning on Sunday, 7 % 7 is 0 and the first itself opens the grid.
    const QDate first(m_activeDate.year(), m_activeDate.month(), 1);
    // Sunday on or before the first; Qt counts Monday = 1 .. Sunday = 7.
    const QDate start = first.addDays(-(first.dayOfWeek() % 7));
    for (int i = 0; i < 42; ++i) {
        QTableWidgetItem* item = m_strGrid->item(i / 7 + 1, i % 7);
        const QDate day = start.addDays(i);
        item->setText(QString::number(day.day()));
        item->setData(kDateRole, day);
    }
    QString caption = longMonthName(m_activeDate.month()) + QLatin1Char('/') +
                      QString::number(m_activeDate.year()).rightJustified(4, QLatin1Char('0'));
    // Capitalises month names that the language writes in lower case. The slash guarantees a first
    // character, and letters outside a to z stay as they are.
    if (caption.at(0) >= QLatin1Char('a') && caption.at(0) <= QLatin1Char('z'))
        caption[0] = caption.at(0).toUpper();
    m_panMonth->setText(caption);

    // Moving the current cell fires currentCellChanged; the flag stops strGridClick() from
    // treating that as a user's choice and calling back into this method.
    m_changingCel = true;
    // With the grid starting on 28 April 2024, 15 May is 17 days on: row 17 / 7 + 1 = 3, column 17
    // % 7 = 3. The largest offset is 36, still in the last row.
    const int k = int(start.daysTo(m_activeDate));
    m_strGrid->setCurrentCell(k / 7 + 1, k % 7);
    m_changingCel = false;
    m_strGrid->viewport()->update();
}

void DateEditCalendar::strGridClick()
{
    if (m_changingCel)
        return;
    const QDate day = cellDate(m_strGrid->currentRow(), m_strGrid->currentColumn());
    if (!day.isValid())
        return;
    const int previousMonth = m_activeDate.month();
    m_activeDate = day;
    // Moving onto a grey day turns the page: going down from 31 May 2024 lands on 7 June and lays
    // out June. Within the month just the colours need redrawing.
    if (day.month() != previousMonth)
        fillMonth();
    else
        m_strGrid->viewport()->update();
}

void DateEditCalendar::pickActiveDate()
{
    // Owner and date are copied before the window closes, and the guarded pointer covers an edit
    // destroyed meanwhile. Closing comes first because the edit then takes activation and focus
    // back.
    const QPointer<CustomDateEdit> owner = m_onwerEdt;
    const QDate date = m_activeDate;
    accept();
    if (owner)
        owner->calendarDatePicked(date);
}

void DateEditCalendar::upDownMonthClick(int step, Qt::KeyboardModifiers modifiers)
{
    int year = m_activeDate.year();
    int month = m_activeDate.month();
    // Shift moves by one year and Ctrl by ten, with Shift winning when both are held. Without them
    // the month moves and wraps, so December 2024 plus one is January 2025.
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
    // QDate has no year 0: going back from year 1 gives -1, and going forward from -1 gives 1.
    if (year == 0)
        year = step > 0 ? 1 : -1;
    // 31 January 2024 moves to 29 February. The shortened day is kept, so the next step gives 29
    // March and not 31.
    const int day = qMin(m_activeDate.day(), daysOfMonth(month, year));
    m_activeDate = QDate(year, month, day);
    fillMonth();
}

bool DateEditCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_strGrid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            pickActiveDate();
            // Returning true keeps the key from the table and from the dialog's own handling.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    // The window has no title bar, so it can be dragged by the month bar or the grid. The mouse
    // events are not consumed here, so a press in the grid still selects a day.
    if (watched == m_panMonth || watched == m_strGrid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            m_lastX = mouse->position().toPoint().x();
            m_lastY = mouse->position().toPoint().y();
        } else if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() & Qt::LeftButton) {
                const QPoint at = mouse->position().toPoint();
                // Positions are relative to the widget, which moves along with the window, so the
                // press point stays the reference. Pressed at x 10 and moved to 14, the window
                // shifts by 4 and the pointer is over 10 again.
                move(pos() + QPoint(at.x() - m_lastX, at.y() - m_lastY));
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DateEditCalendar::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Sent both on gaining and on losing activation, so the current state decides which it was.
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            formActivate();
        else
            formDeactivate();
    }
}

void DateEditCalendar::formActivate()
{
    setPanMonthColors(QColor(0x2B, 0x44, 0x53), Qt::white);
}

void DateEditCalendar::formDeactivate()
{
    setPanMonthColors(palette().color(QPalette::Inactive, QPalette::Highlight),
                      palette().color(QPalette::Inactive, QPalette::HighlightedText));
    // A window already closed by a choice also loses activation; the visibility test keeps that
    // from rejecting it afterwards. A calendar whose edit is gone closes whatever the setting.
    if (isVisible() && (!m_onwerEdt || m_onwerEdt->autoHideCalendar()))
        reject();
}

void DateEditCalendar::setPanMonthColors(const QColor& back, const QColor& text)
{
    // Changes just the month bar's palette, leaving the dialog's dark background alone. The
    // background colour shows because the label fills itself.
    QPalette pal = m_panMonth->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::WindowText, text);
    m_panMonth->setPalette(pal);
}
