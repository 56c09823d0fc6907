/*
 * Turns values into reading texts with a set number of significant digits. Magnitude finds the
 * exponent of the rounded value, and from it follow the decimals and the SI prefix, so rounding
 * cannot add a digit afterwards.
 */
#include "base/readingtext.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/numberformat.h"

namespace {

// The power of ten of a value's first significant digit, after rounding to `digits`, so that
// 999.96 counts as 1000.
int Magnitude(double value, int digits) {
    // The logarithm of zero is minus infinity, which has no int value; zero counts as exponent 0
    // and reads "0.000" at four digits.
    if (value == 0.0 || !std::isfinite(value)) return 0;
    int exponent = static_cast<int>(std::floor(std::log10(std::abs(value))));
    const double scale = std::pow(10.0, digits - 1 - exponent);
    // For 999.96 and four digits the exponent is 2 and the scale 10; 9999.6 rounds to 10000, so
    // the exponent becomes 3.
    if (std::abs(std::round(value * scale)) >= std::pow(10.0, digits)) ++exponent;
    return exponent;
}

}  // namespace

QString VoltsReading(double volts) { return FormatFixed(volts, 3) + QStringLiteral(" V"); }

QString SignificantText(double value, int digits) {
    if (!std::isfinite(value)) return FormatGeneral(value);
    // 0.325 has exponent -1, so 4 - 1 + 1 = 4 decimals give "0.3250".
    const int decimals = std::max(0, digits - 1 - Magnitude(value, digits));
    return FormatFixed(value, decimals);
}

QString PlainReading(double value, const QString& unit) {
    return SignificantText(value) + QLatin1Char(' ') + unit;
}

QString QuantityReading(double value, const QString& unit) {
    static const std::array<const char16_t*, 9> Prefixes = {u"p", u"n", u"\u00B5", u"m", u"",
                                                            u"k", u"M", u"G",      u"T"};
    constexpr int NoPrefix = 4;
    const int magnitude = Magnitude(value, ReadingDigits);
    // 0.4166 has magnitude -1, and floor(-1 / 3.0) is -1, so it reads 416.6 with "m"; integer
    // division would give 0. The clamp keeps the prefix index within 0 to 8.
    const int group = value == 0.0
                          ? 0
                          : std::clamp(static_cast<int>(std::floor(magnitude / 3.0)), -NoPrefix,
                                       static_cast<int>(Prefixes.size()) - 1 - NoPrefix);
    const double scaled = value / std::pow(1000.0, group);
    return SignificantText(scaled) + QLatin1Char(' ') +
           QString::fromUtf16(Prefixes[group + NoPrefix]) + unit;
}

QString SizeReading(int64_t bytes) {
    if (bytes < 1000) return QStringLiteral("%1 B").arg(bytes);
    // 999,960 bytes read 1.0 MB, not 1000.0 kB.
    if (bytes < 999950) return FormatFixed(bytes / 1000.0, 1) + QStringLiteral(" kB");
    return FormatFixed(bytes / 1e6, 1) + QStringLiteral(" MB");
}
