#pragma once

#include <QColor>
#include <QFont>
#include <QObject>

// While it exists, every hint (tooltip) of the application shows as a balloon
// (HintBalloonWindow) in color() and font(), split into lines at lineSeparator, and the
// application's hint timing is set: hintTime is the delay before a hint shows, hintPause how long
// it stays. Destroying the component gives the application back the hints it had before.
//
// With more than one component the last one created gives the balloons their look; a balloon
// shown after it is gone uses the defaults, never a destroyed component.
class HintBalloon : public QObject
{
    Q_OBJECT
public:
    explicit HintBalloon(QObject* owner = nullptr);
    ~HintBalloon() override;

    QColor color() const { return m_color; }
    void setColor(const QColor& value) { m_color = value; }
    QFont font() const { return m_font; }
    void setFont(const QFont& value) { m_font = value; }
    // Milliseconds a hint stays; written into the application's hide pause when changed.
    quint16 hintPause() const { return m_hintPause; }
    void setHintPause(quint16 value);
    // Milliseconds before a hint shows; written into the application's hint pause at construction
    // and when changed.
    quint16 hintTime() const { return m_hintTime; }
    void setHintTime(quint16 value);
    QChar lineSeparator() const { return m_lineSeparator; }
    void setLineSeparator(QChar value) { m_lineSeparator = value; }

    // The application's hint timing, in milliseconds (500 and 2500 until a component sets them).
    static int applicationHintPause();
    static int applicationHintHidePause();
    // True while hints show as balloons.
    static bool balloonHintsInstalled();
    // The component whose look the balloons take, or nullptr.
    static HintBalloon* activeBalloon();
    // The one balloon window of the application (created on first use).
    static class HintBalloonWindow* balloonWindow();

private:
    QColor m_color;
    QFont m_font;
    quint16 m_hintPause = 5000;
    quint16 m_hintTime = 500;
    QChar m_lineSeparator = QLatin1Char('&');
    bool m_oldHintWindow = false;
};
