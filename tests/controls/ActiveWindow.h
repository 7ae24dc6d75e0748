#pragma once

#include <QTest>
#include <QWidget>

// Shows a test window and makes it the active one, so that focus moves between its controls as it
// does for a user.
inline bool showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
