#include "controls/ui/HintBalloonWindow.h"

#include "controls/ui/HintBalloon.h"

#include <QApplication>
#include <QBitmap>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

HintBalloonWindow::HintBalloonWindow(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::WindowTransparentForInput)
{
    // The window system passes clicks through to what lies under the balloon; the dispatcher
    // forwards any that still reach it.
    setObjectName(QStringLiteral("EvHintBalloonWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QStringList HintBalloonWindow::splitHintLines(const QString& text, QChar separator)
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

QRect HintBalloonWindow::calcBalloonRect(const QPoint& hintTopLeft, const QStringList& lines,
                                         const QFontMetrics& metrics, const QRect& desktop, int& dh, int& dv)
{
    int widest = metrics.horizontalAdvance(QStringLiteral("HHH"));
    for (const QString& line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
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
    if (r.y() < desktop.y()) {
        r.translate(0, h);
        dv = -1;
        if (dh == 1)
            r.translate(5, 0);
    }
    return r;
}

bool HintBalloonWindow::isOverPopupList(const QWidget* window)
{
    if (!window)
        return false;
    const QString name = QString::fromLatin1(window->metaObject()->className());
    return name.compare(QLatin1String("QComboBoxPrivateContainer"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("TPopupDataList"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("TRxPopupDataList"), Qt::CaseInsensitive) == 0;
}

void HintBalloonWindow::activateHint(const QRect& hintRect, const QString& hint)
{
    const HintBalloon* owner = HintBalloon::activeBalloon();
    const QColor color = owner ? owner->color() : QApplication::palette().color(QPalette::ToolTipBase);
    const QFont font = owner ? owner->font() : QApplication::font();
    const QChar separator = owner ? owner->lineSeparator() : QLatin1Char('&');

    m_showing = true;
    m_lines = splitHintLines(hint, separator);
    const QScreen* s = QGuiApplication::screenAt(hintRect.topLeft());
    if (!s)
        s = QGuiApplication::primaryScreen();
    const QRect desktop = s ? s->virtualGeometry() : QRect(0, 0, 1024, 768);
    const QRect r = calcBalloonRect(hintRect.topLeft(), m_lines, QFontMetrics(font), desktop, m_dh, m_dv);

    hide();
    setGeometry(r);
    drawBalloon(color, font);
    setMask(m_picture.mask());
    show();
    raise();
    update();
}

void HintBalloonWindow::drawBalloon(const QColor& color, const QFont& font)
{
    const int w = width();
    const int h = height();
    m_picture = QPixmap(w, h);
    m_picture.fill(Qt::transparent);
    QPainter p(&m_picture);
    p.setRenderHint(QPainter::Antialiasing, false);

    const QPoint tip(m_dh == 1 ? 0 : w - 1, m_dv == 1 ? h - 1 : 0);
    const QPoint p1(tip.x() + 13 * m_dh, tip.y() - 25 * m_dv);
    const QPoint p2(tip.x() + 25 * m_dh, p1.y());
    QPainterPath tail;
    tail.moveTo(tip);
    tail.lineTo(p1);
    tail.lineTo(p2);
    tail.closeSubpath();
    const int textOffset = m_dv == 1 ? 0 : 25;
    const QRect body = m_dv == 1 ? QRect(0, 0, w - 1, h - 25) : QRect(0, 25, w - 1, h - 26);
    QPainterPath shape;
    shape.addRoundedRect(body, 5, 5);
    shape = shape.united(tail);

    p.setPen(Qt::black);
    p.setBrush(color);
    p.drawPath(shape);

    p.setFont(font);
    const QFontMetrics metrics(font);
    for (int i = 0; i < m_lines.size(); ++i)
        p.drawText(11, i * metrics.height() + textOffset + 9 + metrics.ascent(), m_lines.at(i));
}

void HintBalloonWindow::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

void HintBalloonWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_showing = true;
}

void HintBalloonWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_showing = false;
}
