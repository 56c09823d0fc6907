#pragma once

#include <QImage>

// The about box's picture: a phasor turning on its circle and tracing its sine wave on a scope
// screen. Drawn once, size x size pixels.
QImage AboutPicture(int size);
