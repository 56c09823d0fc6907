#pragma once

#include <QTest>
#include <QWidget>

// Closes the main window as a user does and lets the event loop run until it has gone: the
// board gets its close packets first, then the settings are saved and the window closes.
inline bool CloseWindow(QWidget& window, int limitMs = 10000) {
    window.close();
    return QTest::qWaitFor([&window] { return !window.isVisible(); }, limitMs);
}
