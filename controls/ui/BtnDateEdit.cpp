/*
 * Draws the calendar button: a two-image default picture, the splitting of a glyph strip into
 * normal and disabled icons, and a raised frame painted over the style's own button.
 */
#include "controls/ui/BtnDateEdit.h"

#include <QIcon>
#include <QPainter>

BtnDateEdit::BtnDateEdit(QWidget* parent) : QToolButton(parent)
{
    // Keeps the focus in the edit when the button is clicked, so that opening the calendar does
    // not count as leaving the edit.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

QPixmap BtnDateEdit::defaultGlyph()
{
    QPixmap glyph(26, 13);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    // One 13 by 13 page starting at x: an outline, a coloured band as header and two rows of three
    // squares as days.
    const auto drawPage = [&p](int x, const QColor& band, const QColor& ink) {
        p.setPen(ink);
        p.setBrush(Qt::white);
        p.drawRect(x + 1, 1, 10, 10);
        p.fillRect(x + 2, 2, 9, 3, band);
        for (int row = 6; row <= 9; row += 3)
            for (int col = 3; col <= 9; col += 3)
                p.fillRect(x + col, row, 2, 2, ink);
    };
    drawPage(0, QColor(0xC0, 0x00, 0x00), Qt::black);
    drawPage(13, QColor(0xA0, 0xA0, 0xA0), QColor(0x80, 0x80, 0x80));
    return glyph;
}

void BtnDateEdit::setGlyph(const QPixmap& glyph)
{
    QIcon icon;
    if (!glyph.isNull()) {
        const int w = glyph.width();
        const int h = glyph.height();
        // 26 by 13 gives 2 images. 65 by 13 would give 5, above the limit, and 30 by 20 does not
        // divide evenly, so both are taken as one image.
        const int count = h > 0 && w % h == 0 && w / h <= 4 ? w / h : 1;
        const int imageWidth = w / count;
        icon.addPixmap(glyph.copy(0, 0, imageWidth, h), QIcon::Normal);
        // Without a second image Qt derives the disabled look from the first.
        if (count >= 2)
            icon.addPixmap(glyph.copy(imageWidth, 0, imageWidth, h), QIcon::Disabled);
        setIconSize(QSize(imageWidth, h));
    }
    setIcon(icon);
}

void BtnDateEdit::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    // While pressed, the button shows only the style's own drawing, without the raised frame.
    if (isDown())
        return;
    QPainter p(this);
    const QPalette& pal = palette();
    const auto frame = [&p](QRect r, const QColor& topLeft, const QColor& bottomRight) {
        p.setPen(topLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    };
    const QRect r = rect();
    frame(r, pal.color(QPalette::Button), pal.color(QPalette::Shadow));
    frame(r.adjusted(1, 1, -1, -1), pal.color(QPalette::Light), pal.color(QPalette::Dark));
}
