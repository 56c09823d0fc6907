#pragma once

#include <QColor>

// The contrast a text needs against what it is drawn on to be read at a glance.
inline constexpr double ReadableContrast = 3.0;

// The relative luminance of a colour: 0 for black, 1 for white, as the eye weighs its red, green
// and blue once the screen's gamma is undone.
double RelativeLuminance(const QColor& color);

// The contrast between two colours, from 1 (the same luminance) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// A background on which white reads better than black.
bool IsDarkBackground(const QColor& background);

// The colour `text` where it reads on `background`; otherwise the same hue and saturation, made
// lighter (on a dark background) or darker (on a light one) just enough to reach `contrast`.
QColor ReadableOn(const QColor& text, const QColor& background, double contrast = ReadableContrast);
