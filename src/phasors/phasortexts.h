#pragma once

#include <QString>

// Number texts of the phasor table and editor, in the user's locale.

// Fixed-point text with `decimals` decimals of `value` rounded to at most `precision` significant
// digits, the rounding done once on the decimal digits: (123.456, 3, 1) -> "123.0",
// (12.345, 3, 1) -> "12.3", (-179.96, 3, 1) -> "-180.0". A value that rounds to zero has no sign.
QString FormatFixedDigits(double value, int precision, int decimals);

// Magnitude in the editor and in the table: 4 decimals, at most 7 significant digits.
QString MagnitudeText(double magnitude);

// Angle in the editor when the program enters a phasor: 1 decimal, at most 3 significant digits.
QString AngleEditText(double angle);

// Angle in the table: 1 decimal, at most 6 significant digits.
QString AngleCellText(double angle);
