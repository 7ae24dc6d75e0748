#pragma once

#include <QLineEdit>
#include <QPixmap>
#include <QPointer>

#include <functional>

class BtnDateEdit;
class DateEditCalendar;

// What the plain and the data-aware date edits share: the masked day/month/year entry with its
// settings, the calendar button carried at the right edge, the keys that open the calendar or
// type the separator, the rejection of a date, and the painting of the text when the edit has no
// focus (so the mask's blanks never show on an edit the user is not in).
//
// Focus changes caused by another window taking or giving back activation (the calendar pop-up,
// a message box, another program) are neither an entry nor an exit: the edit stays the control
// the user is in, as it does for the window it belongs to.
class CustomDateEdit : public QLineEdit
{
    Q_OBJECT
public:
    // sender is the edit.
    using NotifyEvent = std::function<void(QObject* sender)>;

    // The edit takes the button (its own kind for each edit).
    CustomDateEdit(QWidget* parent, BtnDateEdit* button);
    ~CustomDateEdit() override;

    // Complete an invalid date on exit instead of rejecting it (default on).
    bool assumeDefault() const { return m_assumeDefault; }
    void setAssumeDefault(bool value) { m_assumeDefault = value; }
    // The calendar closes when it loses activation (default on).
    bool autoHideCalendar() const { return m_autoHideCalendar; }
    void setAutoHideCalendar(bool value) { m_autoHideCalendar = value; }
    // The character shown on unfilled positions of the mask (default '_').
    QChar baseChar() const { return m_baseChar; }
    virtual void setBaseChar(QChar value) = 0;
    // Four-digit years (default) or two.
    bool century() const { return m_century; }
    virtual void setCentury(bool value) = 0;
    // Century pivot for two-digit years, 0 to 99; 0 (default) is off.
    int overCentury() const { return m_overCentury; }
    void setOverCentury(int value) { m_overCentury = qBound(0, value, 99); }

    bool showButton() const { return m_showButton; }
    void setShowButton(bool value);
    bool enabledBtn() const;
    void setEnabledBtn(bool value);
    QPixmap glyph() const { return m_glyph; }
    // A null pixmap brings back the default picture.
    void setGlyph(const QPixmap& glyph);
    QString hintBtn() const { return m_hintBtn; }
    void setHintBtn(const QString& hint);
    BtnDateEdit* button() const { return m_button; }

    // When set, a button click calls it instead of opening the calendar.
    void setOnBtnClick(NotifyEvent handler) { m_onBtnClick = std::move(handler); }
    // When set, a rejected date calls it instead of beeping.
    void setOnDateError(NotifyEvent handler) { m_onDateError = std::move(handler); }

    // The date as a day number, or DateEditRules::kEmptyDate.
    virtual double dateValue() const = 0;
    bool dateEmpty() const;
    // Opens the calendar pop-up for this edit.
    virtual void showCalendar() = 0;
    // The calendar hands over the chosen day; it has already been closed.
    virtual void calendarDatePicked(const QDate& date) = 0;
    // The day the calendar starts at: the edit's date, or today when it has none.
    QDate calendarStartDate() const;

signals:
    // The user left the control (after the exit rules accepted the entry).
    void exited();

protected:
    QString displayFormat() const;
    QString editMask() const;
    // The beep (or OnDateError), the whole text selected, the focus put back.
    void doDateError();
    void buttonClick();
    // Places the calendar near the edit, hands it this edit and its start date.
    void prepareCalendar(DateEditCalendar* calendar);
    // Handles C/c (clicks the button) and the full stop (types the separator); true when the key
    // was consumed. The event may have been replaced by the separator key.
    bool handleDateKey(QKeyEvent* event);
    static bool isWindowFocusReason(Qt::FocusReason reason);

    // The text shown when the edit paints itself without the focus; empty paints nothing.
    virtual QString unfocusedText() const = 0;
    // True while the edit shows its own masked text (the user is in it).
    virtual bool paintsItself() const = 0;
    Qt::Alignment textAlignment() const { return m_alignment; }
    void setTextAlignment(Qt::Alignment alignment);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_assumeDefault = true;
    bool m_autoHideCalendar = true;
    QChar m_baseChar = QLatin1Char('_');
    bool m_century = true;
    bool m_showButton = false;
    int m_overCentury = 0;
    QString m_hintBtn;
    QPixmap m_glyph;

private:
    void layoutButton();
    void setFormattingRect();
    void glyphChanged();

    QWidget* m_winBack = nullptr;
    BtnDateEdit* m_button = nullptr;
    NotifyEvent m_onBtnClick;
    NotifyEvent m_onDateError;
    bool m_selectOnMousePress = false;
};
