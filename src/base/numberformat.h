#pragma once

#include <QString>
#include <cstdint>

// Number texts shown to the user. Both formats use the user's decimal point and never a
// group separator.

// Shortest form with at most 15 significant digits: 2 -> "2", 0.5 -> "0.5", 1.05 -> "1.05".
QString FormatGeneral(double value);

// Fixed number of decimals: FormatFixed(1.25, 3) -> "1.250".
QString FormatFixed(double value, int decimals);

// Same as FormatGeneral / FormatFixed but always with a point, for files that other programs read.
QString FormatGeneralC(double value);
QString FormatFixedC(double value, int decimals);

// Reads a number typed by the user in the user's locale (a point is accepted too).
// Returns false when the text is not a number.
bool ParseUserDouble(const QString& text, double& value);

// Rounds halves away from zero: 2.5 -> 3, -2.5 -> -3, -0.4 -> 0.
inline int32_t RoundHalfAway(double x) {
    return x < 0 ? static_cast<int32_t>(x - 0.5) : static_cast<int32_t>(x + 0.5);
}
