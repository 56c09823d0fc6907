/*
 * Holds the angle arithmetic that makes a sweep's phase continuous, and the words for marked
 * values.
 */
#include "response/sweeppoint.h"

#include <cmath>

QString MarkWord(TResponseValue::TMark mark) {
    switch (mark) {
        case TResponseValue::rmReferenceTooSmall:
            return QStringLiteral("reference too small");
        case TResponseValue::rmClipped:
            return QStringLiteral("clipped");
        case TResponseValue::rmMeasured:
            break;
    }
    return {};
}

double WrapDegrees(double degrees) {
    // fmod keeps the sign and stays within one turn, so a single correction is enough; -180
    // becomes 180.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped <= -180.0) wrapped += 360.0;
    if (wrapped > 180.0) wrapped -= 360.0;
    return wrapped;
}

double UnwrapNear(double wrapped, double previous) {
    // After 170, a wrapped -175 differs by -345, which wraps to 15 and gives 185.
    return previous + WrapDegrees(wrapped - previous);
}

void UnwrapPhases(std::vector<TSweepPoint>& points, int response) {
    bool first = true;
    double previous = 0.0;
    for (TSweepPoint& point : points) {
        if (response < 0 || response >= static_cast<int>(point.Responses.size())) continue;
        TResponseValue& value = point.Responses[response];
        // A marked point leaves previous alone, so the next measured one is compared across the
        // gap.
        if (!value.Measured()) continue;
        value.PhaseDegrees =
            first ? value.WrappedPhaseDegrees : UnwrapNear(value.WrappedPhaseDegrees, previous);
        previous = value.PhaseDegrees;
        first = false;
    }
}
