/*
 * Gives date edits their common frame: a button inside the line edit, the calendar's preparation,
 * the special keys and the painting while the edit is not in use. Subclasses supply the date
 * through DateValue, open the calendar in ShowCalendar, and choose through PaintsItself whether
 * QLineEdit draws the text or paintEvent draws UnfocusedText. LayoutButton must run before
 * SetFormattingRect, which takes the text margin from the panel's width.
 */
#include "controls/ui/EvCustomDateEdit.h"

#include "controls/DateEditRules.h"
#include "controls/ui/EvBtnDateEdit.h"
#include "controls/ui/FrmDateEdCal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

using namespace DateEditRules;

TEvCustomDateEdit::TEvCustomDateEdit(QWidget* parent, TEvBtnDateEdit* button) : QLineEdit(parent)
{
    FWinBack = new QWidget(this);
    FWinBack->setObjectName(QStringLiteral("WinBack"));
    FWinBack->setCursor(Qt::ArrowCursor);
    FButton = button;
    // The subclass creates the button and so chooses its class; from here on its Qt parent, the
    // panel, owns it.
    FButton->setParent(FWinBack);
    connect(FButton, &QToolButton::clicked, this, [this] { ButtonClick(); });
    FGlyph = TEvBtnDateEdit::DefaultGlyph();
    GlyphChanged();
    LayoutButton();
    SetFormattingRect();
}

TEvCustomDateEdit::~TEvCustomDateEdit() = default;

void TEvCustomDateEdit::SetShowButton(bool value)
{
    FShowButton = value;
    LayoutButton();
    SetFormattingRect();
    update();
}

bool TEvCustomDateEdit::EnabledBtn() const
{
    return FButton && FButton->isEnabled();
}

void TEvCustomDateEdit::SetEnabledBtn(bool value)
{
    if (FButton)
        FButton->setEnabled(value);
}

void TEvCustomDateEdit::SetGlyph(const QPixmap& glyph)
{
    FGlyph = glyph.isNull() ? TEvBtnDateEdit::DefaultGlyph() : glyph;
    GlyphChanged();
}

void TEvCustomDateEdit::SetHintBtn(const QString& hint)
{
    if (hint == FHintBtn)
        return;
    FHintBtn = hint;
    FButton->setToolTip(hint);
}

bool TEvCustomDateEdit::DateEmpty() const
{
    return DateValue() == EmptyDate;
}

QDate TEvCustomDateEdit::CalendarStartDate() const
{
    const double value = DateValue();
    // A day number outside the calendar gives an invalid date, and the calendar then opens on
    // today, as it does for an empty edit.
    const QDate date = value == EmptyDate ? QDate() : DateOfDayNumber(value);
    return date.isValid() ? date : Today();
}

QString TEvCustomDateEdit::DisplayFormat() const
{
    return BuildDisplayFormat(FCentury);
}

QString TEvCustomDateEdit::EditMask() const
{
    return BuildEditMask(FCentury, FBaseChar);
}

void TEvCustomDateEdit::DoDateError()
{
    // A handler replaces only the beep; the text is selected and the focus brought back in either
    // case.
    if (FOnDateError)
        FOnDateError(this);
    else
        QApplication::beep();
    selectAll();
    setFocus(Qt::OtherFocusReason);
}

void TEvCustomDateEdit::ButtonClick()
{
    // A handler takes the place of the calendar altogether, for a click as well as for the C key.
    if (FOnBtnClick)
        FOnBtnClick(this);
    else
        ShowCalendar();
}

void TEvCustomDateEdit::PrepareCalendar(TFrmDateEdCal* calendar)
{
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const QScreen* s = screen();
    // The virtual geometry spans all the monitors of the desktop, so the position is not limited
    // to the edit's own one. Without a screen a fixed area stands in.
    const QRect desktop = s ? s->virtualGeometry() : QRect(0, 0, 1024, 768);
    calendar->move(CalendarPopupPos(topLeft, size(), calendar->size(), desktop));
    // Both date edits take the calendar from a shared Instance, so owner and date have to be set
    // again before each showing.
    calendar->SetOwnerEdit(this);
    calendar->SetActiveDate(CalendarStartDate());
    calendar->FillMonth();
}

bool TEvCustomDateEdit::HandleDateKey(QKeyEvent* event)
{
    const QString t = event->text();
    // Shift is not among these modifiers, so a capital C also opens the calendar, while Ctrl+C
    // passes on to QLineEdit as copy.
    if (t.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if ((t == QLatin1String("c") || t == QLatin1String("C")) && EnabledBtn()) {
        event->accept();
        ButtonClick();
        return true;
    }
    if (t == QLatin1String(".")) {
        const QString sep = DateSeparator();
        QKeyEvent separator(event->type(), sep == QLatin1String("/") ? Qt::Key_Slash : Qt::Key_unknown,
                            event->modifiers(), sep);
        // Calls the base class directly, so the replaced key does not run through the subclass's
        // keyPressEvent again. The accepted state is copied back, since the window system's event
        // is the original one.
        QLineEdit::keyPressEvent(&separator);
        event->setAccepted(separator.isAccepted());
        return true;
    }
    return false;
}

bool TEvCustomDateEdit::IsWindowFocusReason(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

void TEvCustomDateEdit::SetTextAlignment(Qt::Alignment alignment)
{
    FAlignment = alignment & Qt::AlignHorizontal_Mask;
    setAlignment(FAlignment | Qt::AlignVCenter);
    update();
}

void TEvCustomDateEdit::paintEvent(QPaintEvent* event)
{
    // Otherwise only the frame and UnfocusedText are drawn, without the cursor, the selection or
    // the mask's separators.
    if (PaintsItself()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const QString text = UnfocusedText();
    if (text.isEmpty())
        return;
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    // The text margins hold the room for the button, so the painted text ends before it just as
    // typed text does.
    r = r.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setClipRect(r);
    p.drawText(r, int(FAlignment | Qt::AlignVCenter) | Qt::TextSingleLine, text);
}

void TEvCustomDateEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    LayoutButton();
    SetFormattingRect();
}

void TEvCustomDateEdit::focusInEvent(QFocusEvent* event)
{
    // A click gives the focus before the press reaches the edit; the press would then only place
    // the cursor, so it selects everything instead.
    m_selectOnMousePress = event->reason() == Qt::MouseFocusReason;
    QLineEdit::focusInEvent(event);
}

void TEvCustomDateEdit::mousePressEvent(QMouseEvent* event)
{
    const bool selectAllAfter = m_selectOnMousePress;
    // Cleared at once, so only the click that brought the focus selects everything; the next one
    // places the cursor as usual.
    m_selectOnMousePress = false;
    QLineEdit::mousePressEvent(event);
    if (selectAllAfter)
        selectAll();
}

void TEvCustomDateEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        LayoutButton();
        SetFormattingRect();
    }
}

void TEvCustomDateEdit::LayoutButton()
{
    if (!FShowButton) {
        FWinBack->setGeometry(0, 0, 0, 0);
        FButton->setGeometry(0, 0, 0, 0);
        FWinBack->hide();
        return;
    }
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const int frame = panel.lineWidth;
    const int cw = width() - 2 * frame;
    const int ch = height() - 2 * frame;
    // The panel is a square plus one pixel on its left. At 120 by 24 with a frame of 2, cw is 116
    // and ch is 20: the panel starts at x 97, is 21 wide and ends at the inner edge, 118. The text
    // margin then becomes 22.
    FWinBack->setGeometry(frame + cw - ch - 1, frame, ch + 1, ch);
    FButton->setGeometry(1, 0, ch, ch);
    FWinBack->show();
}

void TEvCustomDateEdit::SetFormattingRect()
{
    // Typed text never runs under the button.
    setTextMargins(0, 0, FShowButton ? FWinBack->width() + 1 : 0, 0);
}

void TEvCustomDateEdit::GlyphChanged()
{
    FButton->SetGlyph(FGlyph);
}
