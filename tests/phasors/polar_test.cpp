/*
 * Checks the conversions between rectangular and polar form, the Sinc function and the rounding of
 * phasor values to text. ToPolar and ToRect use degrees; each is tested on fixed points, then both
 * as a pair that has to give the point back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/polarmath.h"
#include "phasors/phasortexts.h"
#include "support/localtexts.h"

TEST(ToPolar, MagnitudeAndAngle) {
    struct Case {
        double x, y, magnitude, angle;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {0, -2, 2, -90},
        {-1, 0, 1, 180},
        {0.0000001, 0.0000001, std::sqrt(2e-14), 0},  // below 0.000001: no angle
        {0, 3, 3, 90},
        {1, 1, std::sqrt(2.0), 45},
        {-1, -1, std::sqrt(2.0), -135},
        {-1, -0.0, 1, 180},  // a negative zero stays inside -180 < angle <= 180
    };
    for (const Case& c : cases) {
        const TPolar p = ToPolar(c.x, c.y);
        EXPECT_NEAR(p.Magnitude, c.magnitude, 1e-15) << c.x << ", " << c.y;
        EXPECT_NEAR(p.Angle, c.angle, 1e-12) << c.x << ", " << c.y;
    }
}

TEST(ToRect, TableAndRoundTrip) {
    const TRect up = ToRect(2, 90);
    // In floating point the cosine of 90 degrees comes out near 6e-17 instead of 0, so a zero
    // needs an absolute tolerance.
    EXPECT_NEAR(up.X, 0, 1e-15);
    EXPECT_DOUBLE_EQ(up.Y, 2);
    const TRect left = ToRect(1, 180);
    EXPECT_DOUBLE_EQ(left.X, -1);
    EXPECT_NEAR(left.Y, 0, 1e-15);

    // All four quadrants and the negative imaginary axis, with magnitudes far above the limit
    // under which ToPolar drops the angle.
    const double points[][2] = {{0.3, -0.7}, {-2.5, 1e-3}, {-4, -4}, {9.99, 0.01}, {0, -0.5}};
    for (const auto& pt : points) {
        const TPolar p = ToPolar(pt[0], pt[1]);
        const TRect r = ToRect(p.Magnitude, p.Angle);
        EXPECT_NEAR(r.X, pt[0], 1e-14) << pt[0] << ", " << pt[1];
        EXPECT_NEAR(r.Y, pt[1], 1e-14) << pt[0] << ", " << pt[1];
    }
}

TEST(Sinc, ZeroAndHalves) {
    EXPECT_EQ(Sinc(0), 1.0);
    EXPECT_DOUBLE_EQ(Sinc(0.5), 2 / std::numbers::pi);
    EXPECT_DOUBLE_EQ(Sinc(-0.5), Sinc(0.5));
    // The computed sine of 3 pi is not quite 0, which leaves about 3.9e-17 here.
    EXPECT_NEAR(Sinc(3), 0, 1e-16);
}

TEST(PhasorTexts, RoundOnceToDigitsAndDecimals) {
    struct Case {
        double value;
        int precision, decimals;
        const char* text;
    };
    // Precision counts significant digits: 123.456 at 3 digits is 123, written with one decimal as
    // 123.0. A negative value that rounds to zero loses its sign.
    const Case cases[] = {
        {123.456, 3, 1, "123.0"},     {12.345, 3, 1, "12.3"},  {-179.96, 3, 1, "-180.0"},
        {0.04567, 3, 1, "0.0"},       {-0.04, 3, 1, "0.0"},    {-0.0, 6, 1, "0.0"},
        {0.63661977, 7, 4, "0.6366"}, {10, 7, 4, "10.0000"},   {1234.56789, 7, 4, "1234.5680"},
        {3.9e-17, 7, 4, "0.0000"},    {179.96, 6, 1, "180.0"}, {-90, 6, 1, "-90.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixedDigits(c.value, c.precision, c.decimals), Dec(c.text)) << c.value;
    EXPECT_EQ(MagnitudeText(0.5), Dec("0.5000"));
    EXPECT_EQ(AngleEditText(123.456), Dec("123.0"));
    EXPECT_EQ(AngleCellText(123.46), Dec("123.5"));
}
