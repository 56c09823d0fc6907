#pragma once

#include <QString>
#include <cstdint>

// The one format of the readings the scope's tools show (measurements, cursors, the picture's
// legend, the spectrum, the recorder), beside the fixed texts of the original window, which keep
// their own formats:
// - volts with three decimals: "-4.500 V";
// - every other quantity to four significant digits with its unit and an SI prefix chosen so
//   that one to three digits stand before the point: "416.6 ms", "4.065 Hz", "1.000 kSa/s";
// - sizes in B, kB and MB (powers of 1000), with one decimal above a kilobyte: "462.5 kB".
// The user's decimal point, never a group separator.
inline constexpr int ReadingDigits = 4;

QString VoltsReading(double volts);
// value in the unit's base (seconds, hertz ...).
QString QuantityReading(double value, const QString& unit);
// Four significant digits and the unit, no prefix: for units that take none ("13.07 dBV",
// "50.00 %").
QString PlainReading(double value, const QString& unit);
// Four significant digits, no unit: for an entry beside its unit's label ("0.3250").
QString SignificantText(double value, int digits = ReadingDigits);
QString SizeReading(int64_t bytes);
