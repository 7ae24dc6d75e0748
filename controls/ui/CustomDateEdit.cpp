/*
 * Builds a line edit with a calendar button inside its right edge and the behaviour date edits
 * share. The button sits in a small container, and its layout must be computed before the text
 * margin, which is taken from the container's width. Clicks and the letter C both end in
 * buttonClick, which calls the installed handler or opens the calendar. Painting is left to
 * QLineEdit or replaced by a separately supplied text, depending on paintsItself().
 */
#include "controls/ui/CustomDateEdit.h"

#include "controls/DateEditRules.h"
#include "controls/ui/BtnDateEdit.h"
#include "controls/ui/DateEditCalendar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

using namespace DateEditRules;

CustomDateEdit::CustomDateEdit(QWidget* parent, BtnDateEdit* button) : QLineEdit(parent)
{
    m_winBack = new QWidget(this);
    m_winBack->setObjectName(QStringLiteral("WinBack"));
    m_winBack->setCursor(Qt::ArrowCursor);
    m_button = button;
    // The container becomes the Qt parent and so deletes the button. The pointer is used at once
    // and must not be null.
    m_button->setParent(m_winBack);
    connect(m_button, &QToolButton::clicked, this, [this] { buttonClick(); });
    m_glyph = BtnDateEdit::defaultGlyph();
    glyphChanged();
    layoutButton();
    setFormattingRect();
}

CustomDateEdit::~CustomDateEdit() = default;

void CustomDateEdit::setShowButton(bool value)
{
    m_showButton = value;
    // This order matters: the margin reads the container width that layoutButton has just set.
    layoutButton();
    setFormattingRect();
    update();
}

bool CustomDateEdit::enabledBtn() const
{
    // Also false while the whole edit is disabled, because Qt disables child widgets with their
    // parent.
    return m_button && m_button->isEnabled();
}

void CustomDateEdit::setEnabledBtn(bool value)
{
    if (m_button)
        m_button->setEnabled(value);
}

void CustomDateEdit::setGlyph(const QPixmap& glyph)
{
    m_glyph = glyph.isNull() ? BtnDateEdit::defaultGlyph() : glyph;
    glyphChanged();
}

void CustomDateEdit::setHintBtn(const QString& hint)
{
    if (hint == m_hintBtn)
        return;
    m_hintBtn = hint;
    m_button->setToolTip(hint);
}

bool CustomDateEdit::dateEmpty() const
{
    return dateValue() == kEmptyDate;
}

QDate CustomDateEdit::calendarStartDate() const
{
    const double value = dateValue();
    const QDate date = value == kEmptyDate ? QDate() : dateOfDayNumber(value);
    // Used for an empty value and for a day number too large to be a date, so the calendar has a
    // month to show in both cases.
    return date.isValid() ? date : today();
}

QString CustomDateEdit::displayFormat() const
{
    return buildDisplayFormat(m_century);
}

QString CustomDateEdit::editMask() const
{
    return buildEditMask(m_century, m_baseChar);
}

void CustomDateEdit::doDateError()
{
    if (m_onDateError)
        m_onDateError(this);
    else
        QApplication::beep();
    // Follows the handler, so the focus comes back here even if the handler moved it; the next key
    // then replaces the whole entry.
    selectAll();
    setFocus(Qt::OtherFocusReason);
}

void CustomDateEdit::buttonClick()
{
    if (m_onBtnClick)
        m_onBtnClick(this);
    else
        showCalendar();
}

void CustomDateEdit::prepareCalendar(DateEditCalendar* calendar)
{
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const QScreen* s = screen();
    // Covers all screens of the virtual desktop, so the pop-up flips only at its outer edges, not
    // at the border between two monitors.
    const QRect desktop = s ? s->virtualGeometry() : QRect(0, 0, 1024, 768);
    // The position depends on the calendar's size, which must therefore be final before this call.
    calendar->move(calendarPopupPos(topLeft, size(), calendar->size(), desktop));
    calendar->setOwnerEdit(this);
    calendar->setActiveDate(calendarStartDate());
    calendar->fillMonth();
}

bool CustomDateEdit::handleDateKey(QKeyEvent* event)
{
    const QString t = event->text();
    if (t.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // With the button disabled the letter is not handled here, and the caller gets false.
    if ((t == QLatin1String("c") || t == QLatin1String("C")) && enabledBtn()) {
        event->accept();
        buttonClick();
        return true;
    }
    if (t == QLatin1String(".")) {
        const QString sep = dateSeparator();
        // Replaces the typed point with the date separator. It goes straight to QLineEdit's
        // handler, so an overriding keyPressEvent does not see the key a second time.
        QKeyEvent separator(event->type(), sep == QLatin1String("/") ? Qt::Key_Slash : Qt::Key_unknown,
                            event->modifiers(), sep);
        QLineEdit::keyPressEvent(&separator);
        // Hands the result back to the real event, which would otherwise not show whether the key
        // was used.
        event->setAccepted(separator.isAccepted());
        return true;
    }
    return false;
}

bool CustomDateEdit::isWindowFocusReason(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

void CustomDateEdit::setTextAlignment(Qt::Alignment alignment)
{
    // Only the horizontal part is kept, for paintEvent to use as well; vertically the text stays
    // centred.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    setAlignment(m_alignment | Qt::AlignVCenter);
    update();
}

void CustomDateEdit::paintEvent(QPaintEvent* event)
{
    if (paintsItself()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const QString text = unfocusedText();
    // The panel is already drawn, so an empty text still shows a normal blank edit.
    if (text.isEmpty())
        return;
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    // Taking off the text margins keeps this text clear of the button, just like typed text.
    r = r.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setClipRect(r);
    p.drawText(r, int(m_alignment | Qt::AlignVCenter) | Qt::TextSingleLine, text);
}

void CustomDateEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    layoutButton();
    setFormattingRect();
}

void CustomDateEdit::focusInEvent(QFocusEvent* event)
{
    // A click gives the focus before the press reaches the edit; the press would then only place
    // the cursor, so it selects everything instead.
    m_selectOnMousePress = event->reason() == Qt::MouseFocusReason;
    QLineEdit::focusInEvent(event);
}

void CustomDateEdit::mousePressEvent(QMouseEvent* event)
{
    // Read and cleared before the base class runs, so that only the first press after the focus
    // arrives selects everything. The selection has to follow the base call, which places the
    // cursor and would drop it.
    const bool selectAllAfter = m_selectOnMousePress;
    m_selectOnMousePress = false;
    QLineEdit::mousePressEvent(event);
    if (selectAllAfter)
        selectAll();
}

void CustomDateEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // A new style can bring another frame width, on which the button's place depends.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        layoutButton();
        setFormattingRect();
    }
}

void CustomDateEdit::layoutButton()
{
    if (!m_showButton) {
        m_winBack->setGeometry(0, 0, 0, 0);
        m_button->setGeometry(0, 0, 0, 0);
        m_winBack->hide();
        return;
    }
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const int frame = panel.lineWidth;
    const int cw = width() - 2 * frame;
    const int ch = height() - 2 * frame;
    // For an edit of 100 by 24 with a frame of 2, cw is 96 and ch is 20: the container starts at
    // 77, is 21 wide and ends at the frame. The button fills it except for a one-pixel gap on the
    // left, and the text margin becomes 22.
    m_winBack->setGeometry(frame + cw - ch - 1, frame, ch + 1, ch);
    m_button->setGeometry(1, 0, ch, ch);
    m_winBack->show();
}

void CustomDateEdit::setFormattingRect()
{
    // Typed text never runs under the button.
    setTextMargins(0, 0, m_showButton ? m_winBack->width() + 1 : 0, 0);
}

void CustomDateEdit::glyphChanged()
{
    m_button->setGlyph(m_glyph);
}
