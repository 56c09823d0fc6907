/*
 * Checks the horizontal and vertical scale tables: the timebase worked out for each
 * time-per-division entry, and lookups by scale index, including indexes outside the list.
 */
#include "scope/channels/timebase.h"

#include <gtest/gtest.h>

TEST(Timebase, EveryItemGivesFiftyFramesPerDivision) {
    struct Row {
        double totalTime, samplePeriod, sampleRate;
        int ms;
    };
    // Ten divisions of 50 frames: 0.05 s/div lasts 0.5 s at 0.001 s a frame, and the 501 points
    // count both ends.
    const Row rows[TimePerDivCount] = {
        {0.5, 0.001, 1000, 1}, {1, 0.002, 500, 2}, {2, 0.004, 250, 4},   {5, 0.01, 100, 10},
        {10, 0.02, 50, 20},    {20, 0.04, 25, 40}, {50, 0.1, 10, 100},   {100, 0.2, 5, 200},
        {200, 0.4, 2.5, 400},  {500, 1, 1, 1000},  {1000, 2, 0.5, 2000}, {2000, 4, 0.25, 4000},
        {5000, 10, 0.1, 10000}};
    for (int i = 0; i < TimePerDivCount; ++i) {
        const TTimebase t = TimebaseFor(TimePerDivTable[i]);
        EXPECT_DOUBLE_EQ(t.TotalTime, rows[i].totalTime) << TimePerDivItems[i];
        EXPECT_DOUBLE_EQ(t.SamplePeriod, rows[i].samplePeriod) << TimePerDivItems[i];
        EXPECT_DOUBLE_EQ(t.SampleRate, rows[i].sampleRate) << TimePerDivItems[i];
        EXPECT_EQ(t.PeriodMs, rows[i].ms) << TimePerDivItems[i];
        EXPECT_EQ(t.NbPoints, 501) << TimePerDivItems[i];
    }
}

TEST(Timebase, ScaleLookupsStayInsideTheList) {
    EXPECT_EQ(ScaleForIndex(9), 2.0);
    EXPECT_EQ(OffsetLimitSteps(9), 120);
    EXPECT_EQ(OffsetLimitSteps(7) * 0.1 * ScaleForIndex(7), 60.0);
    // Indexes outside the list are held to its ends. At 5 V/div, 48 steps of a tenth of a division
    // make 24 V.
    EXPECT_EQ(ScaleForIndex(-3), 0.002);
    EXPECT_EQ(ScaleForIndex(40), 5.0);
    EXPECT_EQ(OffsetLimitSteps(40), 48);
}
