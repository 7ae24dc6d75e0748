#pragma once

#include <QLineEdit>
#include <QPixmap>
#include <QPointer>

#include <functional>

class TEvBtnDateEdit;
class TFrmDateEdCal;

// What the plain and the data-aware date edits share: the masked day/month/year entry with its
// settings, the calendar button carried at the right edge, the keys that open the calendar or
// type the separator, the rejection of a date, and the painting of the text when the edit has no
// focus (so the mask's blanks never show on an edit the user is not in).
//
// Focus changes caused by another window taking or giving back activation (the calendar pop-up,
// a message box, another program) are neither an entry nor an exit: the edit stays the control
// the user is in, as it does for the window it belongs to.
class TEvCustomDateEdit : public QLineEdit
{
    Q_OBJECT
public:
    // Sender is the edit.
    using NotifyEvent = std::function<void(QObject* sender)>;

    // The edit takes the button (its own kind for each edit).
    TEvCustomDateEdit(QWidget* parent, TEvBtnDateEdit* button);
    ~TEvCustomDateEdit() override;

    // Complete an invalid date on exit instead of rejecting it (default on).
    bool AssumeDefault() const { return FAssumeDefault; }
    void SetAssumeDefault(bool value) { FAssumeDefault = value; }
    // The calendar closes when it loses activation (default on).
    bool AutoHideCalendar() const { return FAutoHideCalendar; }
    void SetAutoHideCalendar(bool value) { FAutoHideCalendar = value; }
    // The character shown on unfilled positions of the mask (default '_').
    QChar BaseChar() const { return FBaseChar; }
    virtual void SetBaseChar(QChar value) = 0;
    // Four-digit years (default) or two.
    bool Century() const { return FCentury; }
    virtual void SetCentury(bool value) = 0;
    // Century pivot for two-digit years, 0 to 99; 0 (default) is off.
    int OverCentury() const { return FOverCentury; }
    void SetOverCentury(int value) { FOverCentury = qBound(0, value, 99); }

    bool ShowButton() const { return FShowButton; }
    void SetShowButton(bool value);
    bool EnabledBtn() const;
    void SetEnabledBtn(bool value);
    QPixmap Glyph() const { return FGlyph; }
    // A null pixmap brings back the default picture.
    void SetGlyph(const QPixmap& glyph);
    QString HintBtn() const { return FHintBtn; }
    void SetHintBtn(const QString& hint);
    TEvBtnDateEdit* Button() const { return FButton; }

    // When set, a button click calls it instead of opening the calendar.
    void SetOnBtnClick(NotifyEvent handler) { FOnBtnClick = std::move(handler); }
    // When set, a rejected date calls it instead of beeping.
    void SetOnDateError(NotifyEvent handler) { FOnDateError = std::move(handler); }

    // The date as a day number, or DateEditRules::EmptyDate.
    virtual double DateValue() const = 0;
    bool DateEmpty() const;
    // Opens the calendar pop-up for this edit.
    virtual void ShowCalendar() = 0;
    // The calendar hands over the chosen day; it has already been closed.
    virtual void CalendarDatePicked(const QDate& date) = 0;
    // The day the calendar starts at: the edit's date, or today when it has none.
    QDate CalendarStartDate() const;

signals:
    // The user left the control (after the exit rules accepted the entry).
    void exited();

protected:
    QString DisplayFormat() const;
    QString EditMask() const;
    // The beep (or OnDateError), the whole text selected, the focus put back.
    void DoDateError();
    void ButtonClick();
    // Places the calendar near the edit, hands it this edit and its start date.
    void PrepareCalendar(TFrmDateEdCal* calendar);
    // Handles C/c (clicks the button) and the full stop (types the separator); true when the key
    // was consumed. The event may have been replaced by the separator key.
    bool HandleDateKey(QKeyEvent* event);
    static bool IsWindowFocusReason(Qt::FocusReason reason);

    // The text shown when the edit paints itself without the focus; empty paints nothing.
    virtual QString UnfocusedText() const = 0;
    // True while the edit shows its own masked text (the user is in it).
    virtual bool PaintsItself() const = 0;
    Qt::Alignment TextAlignment() const { return FAlignment; }
    void SetTextAlignment(Qt::Alignment alignment);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

    Qt::Alignment FAlignment = Qt::AlignLeft;
    bool FAssumeDefault = true;
    bool FAutoHideCalendar = true;
    QChar FBaseChar = QLatin1Char('_');
    bool FCentury = true;
    bool FShowButton = false;
    int FOverCentury = 0;
    QString FHintBtn;
    QPixmap FGlyph;

private:
    void LayoutButton();
    void SetFormattingRect();
    void GlyphChanged();

    QWidget* FWinBack = nullptr;
    TEvBtnDateEdit* FButton = nullptr;
    NotifyEvent FOnBtnClick;
    NotifyEvent FOnDateError;
    bool m_selectOnMousePress = false;
};
