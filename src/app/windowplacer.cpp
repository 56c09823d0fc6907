/*
 * Links the stored placement to a live window: restoring runs from the file through
 * PlacementOnScreens to the widget, and WindowPlacementOf reads the widget back.
 */
#include "app/windowplacer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void RestoreWindowPlacement(QWidget& window, const QString& iniFileName) {
    const auto stored = LoadWindowPlacement(iniFileName);
    if (!stored) return;
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
    const auto placement = PlacementOnScreens(*stored, screens);
    if (!placement) return;
    // Set before maximising, so this rectangle is the one the window returns to when un-maximised.
    window.setGeometry(placement->geometry);
    if (placement->maximized) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

std::optional<TWindowPlacement> WindowPlacementOf(const QWidget& window) {
    QRect geometry = window.normalGeometry();
    if (!geometry.isValid()) geometry = window.geometry();
    if (!geometry.isValid()) return std::nullopt;
    return TWindowPlacement{geometry, window.isMaximized()};
}
