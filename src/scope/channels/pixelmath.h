#pragma once

#include <QColor>
#include <climits>
#include <cmath>
#include <cstdint>

#include "base/numberformat.h"

// Rounds a pixel coordinate the way every scope coordinate is rounded (halves away from zero).
// Values far outside any image are held at +-1e6 first, so a wild offset or scale cannot
// overflow the integer conversion; a value that is not a number lands on 0.
inline int32_t PixelRound(double x) {
    constexpr double Limit = 1e6;
    if (std::isnan(x)) return 0;
    if (x > Limit) x = Limit;
    if (x < -Limit) x = -Limit;
    return RoundHalfAway(x);
}

// The row of a value that is no number (a math channel's quotient by 0 or clipped source): the
// painter leaves a gap there.
inline constexpr int32_t NoRow = INT32_MIN;

// A stored colour is 0x00BBGGRR (red in the low byte).
inline QColor ColorFromBgr(uint32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The same colour as the 0xFFRRGGBB value that QImage::pixel returns.
inline uint32_t RgbFromBgr(uint32_t bgr) {
    return 0xFF000000u | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}
