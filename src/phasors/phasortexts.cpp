#include "phasors/phasortexts.h"

#include <algorithm>
#include <cmath>

#include "base/numberformat.h"

QString FormatFixedDigits(double value, int precision, int decimals) {
    if (!std::isfinite(value)) return FormatGeneral(value);
    QString rounded;  // the decimal digits that remain, in the C locale
    if (value == 0) {
        rounded = QStringLiteral("0");
    } else {
        const int integerDigits = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
        if (integerDigits > precision) {
            rounded = QString::number(value, 'g', precision);
        } else {
            rounded =
                QString::number(value, 'f', std::clamp(precision - integerDigits, 0, decimals));
        }
    }
    // The short decimal text converts back to the double nearest to it, which the fixed format
    // then shows exactly, padded with zeros.
    double shown = rounded.toDouble();
    if (shown == 0) shown = 0.0;  // drops the sign of a negative zero
    return FormatFixed(shown, decimals);
}

QString MagnitudeText(double magnitude) { return FormatFixedDigits(magnitude, 7, 4); }

QString AngleEditText(double angle) { return FormatFixedDigits(angle, 3, 1); }

QString AngleCellText(double angle) { return FormatFixedDigits(angle, 6, 1); }
