#pragma once

#include <QString>
#include <optional>

#include "app/settings/windowplacement.h"

class QWidget;

// Puts a top-level window where the settings file says it was, when that is on a screen that
// still exists; leaves it alone otherwise.
void RestoreWindowPlacement(QWidget& window, const QString& iniFileName);

// The window's normal geometry and whether it is maximised; nothing for a window never placed.
std::optional<TWindowPlacement> WindowPlacementOf(const QWidget& window);
