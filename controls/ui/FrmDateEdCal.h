#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;
class QTableWidget;
class QToolButton;
class TEvCustomDateEdit;

// The month calendar a date edit opens from its button: the month and year on a caption bar with
// previous/next buttons (Shift moves a year, Ctrl ten years) and a close button, and a grid of six
// weeks from the Sunday on or before the first of the month, days of the neighbouring months in
// grey. A double click or Enter hands the chosen day to the edit; Escape and the close button
// leave it untouched. The window has no frame and is dragged by its caption or its grid.
//
// One calendar serves every plain date edit of the process (Instance); it only hides when closed.
// It holds its edit through a guarded pointer, so an edit destroyed while the calendar is open
// leaves nothing behind: a later pick goes nowhere.
class TFrmDateEdCal : public QDialog
{
    Q_OBJECT
public:
    // The calendar of the plain date edits, created on first use; lives until the application ends.
    static TFrmDateEdCal* Instance();

    TEvCustomDateEdit* OwnerEdit() const { return FOnwerEdt; }
    void SetOwnerEdit(TEvCustomDateEdit* edit) { FOnwerEdt = edit; }
    QDate ActiveDate() const { return FActiveDate; }
    void SetActiveDate(const QDate& date) { FActiveDate = date; }
    // Lays out the weeks of the active date's month and puts the cursor on the active date.
    void FillMonth();
    // The day a grid cell stands for (rows 1 to 6); invalid for the row of day names.
    QDate CellDate(int row, int column) const;
    // The month caption, for instance "Março/2026".
    QString MonthCaption() const;
    // Moves by step months, or years with Shift, or ten years with Ctrl, keeping the day within the
    // new month.
    void UpDownMonthClick(int step, Qt::KeyboardModifiers modifiers);
    // Hands the active date to the edit and closes (double click, Enter).
    void PickActiveDate();

    QTableWidget* StrGrid = nullptr;
    QLabel* PanMonth = nullptr;
    QWidget* UpDownMonth = nullptr;
    QToolButton* BtnClose = nullptr;
    QFrame* PanBack = nullptr;

protected:
    explicit TFrmDateEdCal(const QString& name);
    // Deletes the calendar held by the pointer when the application goes (widgets must go before
    // the application object does).
    static void DeleteAtExit(QPointer<TFrmDateEdCal>* calendar);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormActivate();
    void FormDeactivate();
    void StrGridClick();
    void SetPanMonthColors(const QColor& back, const QColor& text);

    QDate FActiveDate;
    bool FChangingCel = false;
    int FLastX = 0;
    int FLastY = 0;
    QPointer<TEvCustomDateEdit> FOnwerEdt;
};

// The calendar of the data-aware date edits: the same month calendar, one instance of its own.
class TFrmDBDateEdCal : public TFrmDateEdCal
{
    Q_OBJECT
public:
    static TFrmDBDateEdCal* Instance();

private:
    TFrmDBDateEdCal();
};
