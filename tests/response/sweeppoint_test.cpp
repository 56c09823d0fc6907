/*
 * Checks the phase arithmetic of a sweep. An angle is wrapped into the range above -180 and up to
 * 180 degrees, or shifted by whole turns until it lies nearest a previous angle. A sweep chains
 * the second step along its points, starting from the wrapped phases that the helper below puts in
 * both phase fields.
 */
#include "response/sweeppoint.h"

#include <gtest/gtest.h>

namespace {

TEST(PhaseTest, WrapsInto180) {
    const std::pair<double, double> cases[] = {
        {0, 0}, {180, 180}, {-180, 180}, {190, -170}, {-190, 170}, {540, 180}, {-725, -5},
    };
    for (const auto& [in, out] : cases) EXPECT_DOUBLE_EQ(WrapDegrees(in), out) << in;
}

TEST(PhaseTest, UnwrapsNearThePrevious) {
    EXPECT_DOUBLE_EQ(UnwrapNear(170, -170), -190);
    EXPECT_DOUBLE_EQ(UnwrapNear(-170, 170), 190);
    EXPECT_DOUBLE_EQ(UnwrapNear(10, -350), -350);
    EXPECT_DOUBLE_EQ(UnwrapNear(-30, -20), -30);
}

TSweepPoint Point(double wrapped, TResponseValue::TMark mark = TResponseValue::rmMeasured) {
    TResponseValue value;
    value.WrappedPhaseDegrees = wrapped;
    value.PhaseDegrees = wrapped;
    value.Mark = mark;
    return {1.0, 2, {value}};
}

TEST(PhaseTest, UnwrapsASweepPastMarkedPoints) {
    // A second-order low-pass heading for -180 and beyond (a delay), one point clipped.
    std::vector<TSweepPoint> points{
        Point(-10), Point(-90), Point(-170), Point(999, TResponseValue::rmClipped),
        Point(160), Point(100), Point(20)};
    UnwrapPhases(points, 0);
    // 160 becomes -200, the turn nearest the -170 before the clipped point, and 100 then becomes
    // -260. The clipped 999 stays untouched and is not taken as the previous phase.
    const double expected[] = {-10, -90, -170, 999, -200, -260, -340};
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_DOUBLE_EQ(points[i].Responses[0].PhaseDegrees, expected[i]) << i;
}

TEST(PhaseTest, MarksHaveTheirWords) {
    EXPECT_EQ(MarkWord(TResponseValue::rmReferenceTooSmall), "reference too small");
    EXPECT_EQ(MarkWord(TResponseValue::rmClipped), "clipped");
    EXPECT_EQ(MarkWord(TResponseValue::rmMeasured), "");
}

}  // namespace
