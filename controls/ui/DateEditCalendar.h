#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;
class QTableWidget;
class QToolButton;
class CustomDateEdit;

// The month calendar a date edit opens from its button: the month and year on a caption bar with
// previous/next buttons (Shift moves a year, Ctrl ten years) and a close button, and a grid of six
// weeks from the Sunday on or before the first of the month, days of the neighbouring months in
// grey. A double click or Enter hands the chosen day to the edit; Escape and the close button
// leave it untouched. The window has no frame and is dragged by its caption or its grid.
//
// One calendar serves every plain date edit of the process (instance()); it only hides when closed.
// It holds its edit through a guarded pointer, so an edit destroyed while the calendar is open
// leaves nothing behind: a later pick goes nowhere.
class DateEditCalendar : public QDialog
{
    Q_OBJECT
public:
    // The calendar of the plain date edits, created on first use; lives until the application ends.
    static DateEditCalendar* instance();

    CustomDateEdit* ownerEdit() const { return m_onwerEdt; }
    void setOwnerEdit(CustomDateEdit* edit) { m_onwerEdt = edit; }
    QDate activeDate() const { return m_activeDate; }
    void setActiveDate(const QDate& date) { m_activeDate = date; }
    // Lays out the weeks of the active date's month and puts the cursor on the active date.
    void fillMonth();
    // The day a grid cell stands for (rows 1 to 6); invalid for the row of day names.
    QDate cellDate(int row, int column) const;
    // The month caption, for instance "Março/2026".
    QString monthCaption() const;
    // Moves by step months, or years with Shift, or ten years with Ctrl, keeping the day within the
    // new month.
    void upDownMonthClick(int step, Qt::KeyboardModifiers modifiers);
    // Hands the active date to the edit and closes (double click, Enter).
    void pickActiveDate();

    QTableWidget* m_strGrid = nullptr;
    QLabel* m_panMonth = nullptr;
    QWidget* m_upDownMonth = nullptr;
    QToolButton* m_btnClose = nullptr;
    QFrame* m_panBack = nullptr;

protected:
    explicit DateEditCalendar(const QString& name);
    // Deletes the calendar held by the pointer when the application goes (widgets must go before
    // the application object does).
    static void deleteAtExit(QPointer<DateEditCalendar>* calendar);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void formActivate();
    void formDeactivate();
    void strGridClick();
    void setPanMonthColors(const QColor& back, const QColor& text);

    QDate m_activeDate;
    bool m_changingCel = false;
    int m_lastX = 0;
    int m_lastY = 0;
    QPointer<CustomDateEdit> m_onwerEdt;
};

// The calendar of the data-aware date edits: the same month calendar, one instance of its own.
class DBDateEditCalendar : public DateEditCalendar
{
    Q_OBJECT
public:
    static DBDateEditCalendar* instance();

private:
    DBDateEditCalendar();
};
