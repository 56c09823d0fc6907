#pragma once

#include <QPalette>

// The palette a dark desktop theme gives the program: the colours of GTK's Adwaita dark.
QPalette DarkDesktopPalette();
