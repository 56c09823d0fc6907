// The clock that paces the animation.

#include "phasors/stepclock.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 Ms = 1000000;  // nanoseconds

}  // namespace

TEST(StepClock, CountsTheIntervalsPassedNotTheCalls) {
    qint64 now = 5 * Ms;
    TStepClock clock(10, [&now] { return now; });
    clock.Restart();
    // (time since Restart in ms, steps due at that call)
    const std::pair<int, int> calls[] = {
        {4, 0},  {10, 1}, {10, 0},   {14, 0},  // early and repeated ticks take nothing
        {16, 1},                               // a tick a little early still counts
        {40, 2},                               // a late tick catches up
        {41, 0}, {50, 1}, {150, 10},           // ten behind is still caught up
    };
    for (const auto& [ms, steps] : calls) {
        now = 5 * Ms + ms * Ms;
        EXPECT_EQ(clock.StepsDue(), steps) << "at " << ms << " ms";
    }
}

TEST(StepClock, AfterAStallItGoesOnRatherThanRacingAhead) {
    qint64 now = 0;
    TStepClock clock(10, [&now] { return now; });
    now = 10 * Ms;
    EXPECT_EQ(clock.StepsDue(), 1);
    now = 2000 * Ms;  // a modal box held the window for two seconds
    EXPECT_EQ(clock.StepsDue(), 1);
    now = 2010 * Ms;
    EXPECT_EQ(clock.StepsDue(), 1);
    now = 2030 * Ms;
    EXPECT_EQ(clock.StepsDue(), 2);
    clock.Restart();
    now = 2040 * Ms;
    EXPECT_EQ(clock.StepsDue(), 1);
}
