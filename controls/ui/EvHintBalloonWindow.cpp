/*
 * Shows a hint as a speech balloon with a tail pointing at the hinted spot. ActivateHint takes its
 * look from the active balloon component, or from application defaults when there is none, splits
 * the text into lines, places the window and has the picture drawn once into a pixmap. That pixmap
 * supplies the window's mask as well as its content, so painting merely copies it. FDH and FDV,
 * set by the placement, tell the drawing which corner carries the tail.
 */
#include "controls/ui/EvHintBalloonWindow.h"

#include "controls/ui/EHintBal.h"

#include <QApplication>
#include <QBitmap>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

TEvHintBalloonWindow::TEvHintBalloonWindow(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    // The hint must not take activation or mouse events from the control it describes.
    setObjectName(QStringLiteral("EvHintBalloonWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The separator becomes a carriage return first, so one loop handles it together with CR, LF and
// CR LF, the last counting as a single break. With '&' as separator, "A&&B" gives "A", "" and "B",
// while "A&" gives just "A": a break at the end adds no empty line, and empty text gives no lines.
QStringList TEvHintBalloonWindow::SplitHintLines(const QString& text, QChar separator)
{
    QString t = text;
    t.replace(separator, QLatin1Char('\r'));
    QStringList lines;
    int i = 0;
    while (i < t.size()) {
        const int start = i;
        while (i < t.size() && t.at(i) != QLatin1Char('\r') && t.at(i) != QLatin1Char('\n'))
            ++i;
        lines << t.mid(start, i - start);
        if (i < t.size() && t.at(i) == QLatin1Char('\r'))
            ++i;
        if (i < t.size() && t.at(i) == QLatin1Char('\n'))
            ++i;
    }
    return lines;
}

QRect TEvHintBalloonWindow::CalcBalloonRect(const QPoint& hintTopLeft, const QStringList& lines,
                                            const QFontMetrics& metrics, const QRect& desktop, int& dh, int& dv)
{
    // Three capital H's set the minimum width, so a very short hint still has room for the tail.
    int widest = metrics.horizontalAdvance(QStringLiteral("HHH"));
    for (const QString& line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // The 22 is an 11 pixel margin on both sides of the text. The 42 is 25 for the tail plus 17 of
    // vertical padding; DrawBalloon relies on the same figures.
    const int w = widest + 22;
    const int h = int(lines.size()) * metrics.height() + 42;
    // The tail's tip sits 18 pixels above the hint point, at the balloon's bottom-left corner.
    const int bottom = hintTopLeft.y() - 18;
    QRect r(hintTopLeft.x(), bottom - h, w, h);
    dh = 1;
    dv = 1;
    if (desktop.x() + desktop.width() < r.x() + r.width()) {
        r.translate(-w, 0);
        dh = -1;
    }
    // Without room above, the balloon drops by its own height and the tail moves to its top. With
    // y = 40 and h = 58 the bottom is 22 and the top -36; on a desktop starting at 0 the top
    // becomes 22, so the tip keeps its height.
    if (r.y() < desktop.y()) {
        r.translate(0, h);
        dv = -1;
        if (dh == 1)
            r.translate(5, 0);
    }
    return r;
}

bool TEvHintBalloonWindow::IsOverPopupList(const QWidget* window)
{
    if (!window)
        return false;
    // The match is on the exact class name, not on inheritance; Qt's combo box container is a
    // private class that cannot be named in a cast.
    const QString name = QString::fromLatin1(window->metaObject()->className());
    return name.compare(QLatin1String("QComboBoxPrivateContainer"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("TPopupDataList"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("TRxPopupDataList"), Qt::CaseInsensitive) == 0;
}

void TEvHintBalloonWindow::ActivateHint(const QRect& hintRect, const QString& hint)
{
    const TEvHintBalloon* owner = TEvHintBalloon::ActiveBalloon();
    const QColor color = owner ? owner->Color() : QApplication::palette().color(QPalette::ToolTipBase);
    const QFont font = owner ? owner->Font() : QApplication::font();
    const QChar separator = owner ? owner->LineSeparator() : QLatin1Char('&');

    FShowing = true;
    FLines = SplitHintLines(hint, separator);
    const QScreen* s = QGuiApplication::screenAt(hintRect.topLeft());
    if (!s)
        s = QGuiApplication::primaryScreen();
    const QRect desktop = s ? s->virtualGeometry() : QRect(0, 0, 1024, 768);
    const QRect r = CalcBalloonRect(hintRect.topLeft(), FLines, QFontMetrics(font), desktop, FDH, FDV);

    // Hiding comes first so that the new place and shape are not seen changing. DrawBalloon reads
    // width() and height(), so it must follow setGeometry, and the mask can be taken only from the
    // finished picture.
    hide();
    setGeometry(r);
    DrawBalloon(color, font);
    setMask(m_picture.mask());
    show();
    raise();
    update();
}

void TEvHintBalloonWindow::DrawBalloon(const QColor& color, const QFont& font)
{
    const int w = width();
    const int h = height();
    m_picture = QPixmap(w, h);
    m_picture.fill(Qt::transparent);
    QPainter p(&m_picture);
    // The mask has one bit per pixel, so half-transparent edge pixels could not be kept.
    p.setRenderHint(QPainter::Antialiasing, false);

    // The signs mirror one tail shape into four corners. With both at 1 the tip is at (0, h - 1)
    // and its base runs from x = 13 to 25 at y = h - 26, just inside the body, so the union leaves
    // no line between them.
    const QPoint tip(FDH == 1 ? 0 : w - 1, FDV == 1 ? h - 1 : 0);
    const QPoint p1(tip.x() + 13 * FDH, tip.y() - 25 * FDV);
    const QPoint p2(tip.x() + 25 * FDH, p1.y());
    QPainterPath tail;
    tail.moveTo(tip);
    tail.lineTo(p1);
    tail.lineTo(p2);
    tail.closeSubpath();
    const int textOffset = FDV == 1 ? 0 : 25;
    const QRect body = FDV == 1 ? QRect(0, 0, w - 1, h - 25) : QRect(0, 25, w - 1, h - 26);
    QPainterPath shape;
    shape.addRoundedRect(body, 5, 5);
    shape = shape.united(tail);

    p.setPen(Qt::black);
    p.setBrush(color);
    p.drawPath(shape);

    p.setFont(font);
    const QFontMetrics metrics(font);
    for (int i = 0; i < FLines.size(); ++i)
        p.drawText(11, i * metrics.height() + textOffset + 9 + metrics.ascent(), FLines.at(i));
}

void TEvHintBalloonWindow::paintEvent(QPaintEvent*)
{
    // There is no picture until the first ActivateHint.
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

void TEvHintBalloonWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FShowing = true;
}

void TEvHintBalloonWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FShowing = false;
}
