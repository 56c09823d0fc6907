/*
 * Stateless conversions between x, y pairs and polar form in degrees, and the normalised sinc.
 */
#include "base/polarmath.h"

#include <cmath>
#include <numbers>

TPolar ToPolar(double x, double y) {
    TPolar polar;
    polar.Magnitude = std::sqrt(x * x + y * y);
    // With x and y both zero no branch runs and Angle keeps its default of 0.
    if (x != 0) {
        // Adding 0 turns a negative zero into a positive one, so (-1, -0) gives 180, not -180.
        polar.Angle = std::atan2(y + 0.0, x) * 180 / std::numbers::pi;
    } else if (y > 0) {
        polar.Angle = 90;
    } else if (y < 0) {
        polar.Angle = -90;
    }
    if (polar.Magnitude < 0.000001) polar.Angle = 0;
    return polar;
}

TRect ToRect(double magnitude, double angle) {
    const double radians = angle * std::numbers::pi / 180;
    return {magnitude * std::cos(radians), magnitude * std::sin(radians)};
}

double Sinc(double x) {
    // Without this the quotient would be 0/0, which is NaN.
    if (x == 0) return 1;
    const double a = std::numbers::pi * x;
    return std::sin(a) / a;
}
