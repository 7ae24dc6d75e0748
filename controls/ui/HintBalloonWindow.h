#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

class QFontMetrics;

// The window a hint shows in while a balloon hint component is active: a rounded rectangle with a
// triangular tail whose tip points at the place of the hint, the text split into lines at the
// component's separator. The balloon sits above and to the right of the point; it opens to the
// left when it would pass the desktop's right edge and below when it would pass the top.
class HintBalloonWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HintBalloonWindow(QWidget* parent = nullptr);

    // Shows the hint with its tail at hintRect's top-left corner (only that corner counts), in
    // the colour, font and line separator of the active component (defaults when there is none).
    void activateHint(const QRect& hintRect, const QString& hint);

    // Every separator starts a new line; carriage returns and line feeds break lines too, and a
    // final line break adds no empty line.
    static QStringList splitHintLines(const QString& text, QChar separator);
    // The balloon's window rectangle for a hint whose point is hintTopLeft; dh is 1 when the balloon
    // extends to the right of the point and -1 to the left, dv 1 when it lies above and -1 below.
    static QRect calcBalloonRect(const QPoint& hintTopLeft, const QStringList& lines, const QFontMetrics& metrics,
                                 const QRect& desktop, int& dh, int& dv);
    // True for the drop-down list of a combo box (or a lookup list), over which a balloon already
    // showing is kept.
    static bool isOverPopupList(const QWidget* window);

    QStringList lines() const { return m_lines; }
    bool showing() const { return m_showing; }
    int dh() const { return m_dh; }
    int dv() const { return m_dv; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void drawBalloon(const QColor& color, const QFont& font);

    int m_dv = 1;
    int m_dh = 1;
    QStringList m_lines;
    bool m_showing = false;
    // The picture of the last activation, kept for every repaint until the next one.
    QPixmap m_picture;
};
