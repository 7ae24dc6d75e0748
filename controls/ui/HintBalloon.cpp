#include "controls/ui/HintBalloon.h"

#include "controls/ui/HintBalloonWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

int g_hintPause = 500;
int g_hintHidePause = 2500;
bool g_balloonHints = false;
QPointer<HintBalloon> g_activeBalloon;

// Watches the application's mouse for hints while balloon hints are installed: a hint shows once
// the mouse has rested the hint pause over a widget (or item) with a tooltip, and goes away after
// the hide pause, when the mouse reaches another hint, or at a click, key or wheel turn. Qt's own
// tooltips are held back meanwhile.
class BalloonDispatcher : public QObject
{
public:
    BalloonDispatcher()
    {
        m_showTimer.setSingleShot(true);
        m_hideTimer.setSingleShot(true);
        connect(&m_showTimer, &QTimer::timeout, this, [this] { showPending(); });
        connect(&m_hideTimer, &QTimer::timeout, this, [this] { hideBalloon(); });
        qApp->installEventFilter(this);
    }
    ~BalloonDispatcher() override { delete m_window.data(); }

    void hideNow() { hideBalloon(); }

    HintBalloonWindow* window()
    {
        if (!m_window)
            m_window = new HintBalloonWindow;
        return m_window;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!g_balloonHints)
            return false;
        switch (event->type()) {
        case QEvent::ToolTip:
            return watched->isWidgetType();
        case QEvent::MouseMove:
            if (watched->isWindowType())
                mouseMoved(static_cast<QWindow*>(watched), static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (m_window && watched == m_window->windowHandle())
                return passThrough(static_cast<QMouseEvent*>(event));
            if (event->type() != QEvent::MouseButtonRelease)
                hideBalloon();
            break;
        case QEvent::KeyPress:
        case QEvent::Wheel:
            hideBalloon();
            break;
        case QEvent::Leave:
            if (watched->isWindowType() && m_target && m_target->windowHandle() == watched) {
                m_showTimer.stop();
                hideBalloon();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Hint
    {
        QPointer<QWidget> widget;
        QString text;
    };

    static QWidget* widgetOfWindow(const QWindow* window)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window)
                return w;
        return nullptr;
    }

    // The innermost widget (or item of a view) under the point that has a hint.
    static Hint hintAt(QWidget* top, const QPoint& globalPos)
    {
        QWidget* w = top->childAt(top->mapFromGlobal(globalPos));
        if (!w)
            w = top;
        for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (auto* view = qobject_cast<QAbstractItemView*>(w->parentWidget()); view && view->viewport() == w) {
                const QModelIndex index = view->indexAt(w->mapFromGlobal(globalPos));
                const QString text = index.data(Qt::ToolTipRole).toString();
                if (!text.isEmpty())
                    return {w, text};
            }
            if (!w->toolTip().isEmpty())
                return {w, w->toolTip()};
        }
        return {};
    }

    void mouseMoved(QWindow* window, QMouseEvent* event)
    {
        QWidget* top = widgetOfWindow(window);
        if (!top || qobject_cast<HintBalloonWindow*>(top))
            return;
        m_pos = event->globalPosition().toPoint();
        const bool showing = m_window && m_window->showing();
        if (showing && HintBalloonWindow::isOverPopupList(top))
            return;
        const Hint hint = hintAt(top, m_pos);
        if (showing && hint.widget == m_target && hint.text == m_text)
            return;
        hideBalloon();
        m_target = hint.widget;
        m_text = hint.text;
        if (m_target)
            m_showTimer.start(g_hintPause);
        else
            m_showTimer.stop();
    }

    void showPending()
    {
        if (!m_target || m_text.isEmpty())
            return;
        // The hint point lies below the mouse pointer, where a tooltip would start.
        window()->activateHint(QRect(m_pos + QPoint(0, 20), QSize()), m_text);
        m_hideTimer.start(g_hintHidePause);
    }

    // A click on the balloon belongs to the control under it: the balloon goes away and the
    // window below gets the click, at the same place on the screen.
    bool passThrough(QMouseEvent* event)
    {
        hideBalloon();
        const QWidget* under = QApplication::widgetAt(event->globalPosition().toPoint());
        QWindow* target = under ? under->window()->windowHandle() : nullptr;
        if (target) {
            QMouseEvent copy(event->type(), target->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                             event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
            QCoreApplication::sendEvent(target, &copy);
        }
        return true;
    }

    void hideBalloon()
    {
        m_hideTimer.stop();
        if (m_window && m_window->isVisible())
            m_window->hide();
    }

    QTimer m_showTimer;
    QTimer m_hideTimer;
    QPointer<HintBalloonWindow> m_window;
    QPointer<QWidget> m_target;
    QString m_text;
    QPoint m_pos;
};

BalloonDispatcher* dispatcher()
{
    static QPointer<BalloonDispatcher> instance;
    if (!instance && qApp) {
        instance = new BalloonDispatcher;
        instance->setParent(qApp);
        // Its balloon window must go before the application object does.
        qAddPostRoutine([] { delete instance.data(); });
    }
    return instance;
}

} // namespace

HintBalloon::HintBalloon(QObject* owner) : QObject(owner), m_color(QApplication::palette().color(QPalette::ToolTipBase))
{
    dispatcher();
    m_oldHintWindow = g_balloonHints;
    g_balloonHints = true;
    g_hintPause = m_hintTime;
    g_activeBalloon = this;
}

HintBalloon::~HintBalloon()
{
    g_balloonHints = m_oldHintWindow;
    if (!g_balloonHints)
        if (BalloonDispatcher* d = dispatcher())
            d->hideNow();
}

void HintBalloon::setHintPause(quint16 value)
{
    if (value == m_hintPause)
        return;
    m_hintPause = value;
    g_hintHidePause = value;
}

void HintBalloon::setHintTime(quint16 value)
{
    if (value == m_hintTime)
        return;
    m_hintTime = value;
    g_hintPause = value;
}

int HintBalloon::applicationHintPause()
{
    return g_hintPause;
}

int HintBalloon::applicationHintHidePause()
{
    return g_hintHidePause;
}

bool HintBalloon::balloonHintsInstalled()
{
    return g_balloonHints;
}

HintBalloon* HintBalloon::activeBalloon()
{
    return g_activeBalloon;
}

HintBalloonWindow* HintBalloon::balloonWindow()
{
    BalloonDispatcher* d = dispatcher();
    return d ? d->window() : nullptr;
}
