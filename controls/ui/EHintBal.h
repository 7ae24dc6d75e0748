#pragma once

#include <QColor>
#include <QFont>
#include <QObject>

// While it exists, every hint (tooltip) of the application shows as a balloon
// (TEvHintBalloonWindow) in Color and Font, split into lines at LineSeparator, and the
// application's hint timing is set: HintTime is the delay before a hint shows, HintPause how long
// it stays. Destroying the component gives the application back the hints it had before.
//
// With more than one component the last one created gives the balloons their look; a balloon
// shown after it is gone uses the defaults, never a destroyed component.
class TEvHintBalloon : public QObject
{
    Q_OBJECT
public:
    explicit TEvHintBalloon(QObject* owner = nullptr);
    ~TEvHintBalloon() override;

    QColor Color() const { return FColor; }
    void SetColor(const QColor& value) { FColor = value; }
    QFont Font() const { return FFont; }
    void SetFont(const QFont& value) { FFont = value; }
    // Milliseconds a hint stays; written into the application's hide pause when changed.
    quint16 HintPause() const { return FHintPause; }
    void SetHintPause(quint16 value);
    // Milliseconds before a hint shows; written into the application's hint pause at construction
    // and when changed.
    quint16 HintTime() const { return FHintTime; }
    void SetHintTime(quint16 value);
    QChar LineSeparator() const { return FLineSeparator; }
    void SetLineSeparator(QChar value) { FLineSeparator = value; }

    // The application's hint timing, in milliseconds (500 and 2500 until a component sets them).
    static int ApplicationHintPause();
    static int ApplicationHintHidePause();
    // True while hints show as balloons.
    static bool BalloonHintsInstalled();
    // The component whose look the balloons take, or nullptr.
    static TEvHintBalloon* ActiveBalloon();
    // The one balloon window of the application (created on first use).
    static class TEvHintBalloonWindow* BalloonWindow();

private:
    QColor FColor;
    QFont FFont;
    quint16 FHintPause = 5000;
    quint16 FHintTime = 500;
    QChar FLineSeparator = QLatin1Char('&');
    bool FOldHintWindow = false;
};
