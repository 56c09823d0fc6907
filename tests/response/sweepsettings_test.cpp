/*
 * Checks how sweep settings become a list of frequencies, and how each frequency becomes a plan of
 * sample period and frame counts. A plan depends on the line speed, which sets the shortest sample
 * period, and on the frequency the generator can really make. The whole sweep's duration is then
 * summed from its plans.
 */
#include "response/sweepsettings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "response/sweepplan.h"

namespace {

// A count of 0 leaves a logarithmic sweep to perDecade. Any other count wins over it: 1 to 100 Hz
// with a count of 3 gives 1, 10 and 100 although perDecade is 10.
TSweepSettings Range(double start, double stop, bool log, int perDecade, int count) {
    TSweepSettings s;
    s.StartHz = start;
    s.StopHz = stop;
    s.Logarithmic = log;
    s.PointsPerDecade = perDecade;
    s.PointCount = count;
    return s;
}

struct TRangeCase {
    const char* Name;
    TSweepSettings Settings;
    size_t Count;
    double First;
    double Second;
    double Last;
};

const TRangeCase RangeCases[] = {
    {"ThreeDecadesAtTen", Range(0.1, 100, true, 10, 0), 31, 0.1, 0.1 * std::pow(10, 0.1), 100},
    {"FiveADecade", Range(0.5, 50, true, 5, 0), 11, 0.5, 0.5 * std::pow(10, 0.2), 50},
    {"SpanNotWholeSteps", Range(1, 15, true, 1, 0), 3, 1, 10, 15},
    {"LogByCount", Range(1, 100, true, 10, 3), 3, 1, 10, 100},
    {"Linear", Range(10, 20, false, 10, 11), 11, 10, 11, 20},
    {"LinearAtLeastTwo", Range(10, 20, false, 10, 0), 2, 10, 20, 20},
    {"Swapped", Range(50, 5, true, 1, 0), 2, 5, 50, 50},
    {"ClampedToTheGenerator", Range(0.01, 1000, true, 1, 0), 4, 0.1, 1, 100},
};

class RangeTest : public ::testing::TestWithParam<TRangeCase> {};

TEST_P(RangeTest, GivesTheFrequenciesEndsIncluded) {
    const TRangeCase& c = GetParam();
    const std::vector<double> f = SweepFrequencies(c.Settings);
    // The size must hold before f[0] and f[1] are read, so a mismatch ends the case here.
    ASSERT_EQ(f.size(), c.Count);
    EXPECT_NEAR(f[0], c.First, 1e-9);
    EXPECT_NEAR(f[1], c.Second, 1e-9);
    EXPECT_DOUBLE_EQ(f.back(), c.Last);
    for (size_t i = 1; i < f.size(); ++i) EXPECT_LT(f[i - 1], f[i]);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RangeTest, ::testing::ValuesIn(RangeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// One frequency has no second value, which the table's test reads from f[1], so it is checked
// apart.
TEST(RangeTest, OneFrequencyWhenStartIsStop) {
    EXPECT_EQ(SweepFrequencies(Range(5, 5, true, 10, 0)), std::vector<double>{5.0});
}

// The four results agree with 300 bits on the line per sample, rounded up to whole milliseconds:
// 250000 baud needs 1.2 ms and gives 2, 9600 baud needs 31.25 ms and gives 32.
TEST(PlanTest, TheLineSetsTheShortestPeriod) {
    EXPECT_EQ(MinSamplePeriodMs(250000), 2);
    EXPECT_EQ(MinSamplePeriodMs(115200), 3);
    EXPECT_EQ(MinSamplePeriodMs(300000), 1);
    EXPECT_EQ(MinSamplePeriodMs(9600), 32);
}

struct TPlanCase {
    double Hz;
    int Baud;
    int PeriodMs;
    int SettlingFrames;
    int MeasuredFrames;
};

// 1 settling and 3 measured periods. The generator makes 1/256 Hz steps, truncated.
const TPlanCase PlanCases[] = {
    {1.0, 250000, 2, 500, 1500},    // any period up to 50 ms is whole: the shortest
    {50.0, 250000, 2, 10, 30},      // 20 ms: 10 samples of 2 ms, as many as the line allows
    {100.0, 115200, 3, 4, 10},      // 10 ms over 3 ms: 3.33 a period, 10 for 3 periods
    {0.1, 250000, 2, 5120, 15360},  // 0.09765625 Hz, 10.24 s: 2 ms divides it
};

TEST(PlanTest, ChoosesAPeriodAndTheFrames) {
    TSweepSettings settings;
    for (const TPlanCase& c : PlanCases) {
        const TPointPlan plan = PlanPoint(c.Hz, settings, c.Baud);
        EXPECT_EQ(plan.SamplePeriodMs, c.PeriodMs) << c.Hz;
        // A part frame of settling counts as a whole one: at 100 Hz and 3 ms a period is 3.33
        // frames, so 4 are expected.
        EXPECT_EQ(plan.SettlingFrames, c.SettlingFrames) << c.Hz;
        EXPECT_EQ(plan.MeasuredFrames, c.MeasuredFrames) << c.Hz;
        EXPECT_DOUBLE_EQ(plan.CyclesPerSample, plan.FrequencyHz * plan.SamplePeriodMs / 1000);
    }
}

TEST(PlanTest, TheFrequencyIsTheGeneratorsStep) {
    const TPointPlan plan = PlanPoint(15.9, TSweepSettings{}, 250000);
    // 15.9 Hz is 4070.4 steps of 1/256 Hz. The fraction is dropped, which leaves 15.8984375 Hz.
    EXPECT_DOUBLE_EQ(plan.FrequencyHz, std::trunc(15.9 * 256) / 256);
}

TEST(PlanTest, AWindowOfWholeSamplesIsPreferred) {
    // 0.5^(..) : 10^(0.1) x 1 Hz = 1.2589 Hz, 1.2578125 Hz made; some period between 2 and 39 ms
    // puts 3 periods nearer a whole number of samples than 2 ms does.
    TSweepSettings settings;
    const TPointPlan plan = PlanPoint(1.2589, settings, 250000);
    // Both values are the length of three periods in samples. At 2 ms that is about 1192.55
    // samples, 0.45 away from a whole number, and the chosen period must do at least as well while
    // still giving 20 samples a period.
    const double window = 3 * 1000.0 / plan.FrequencyHz / plan.SamplePeriodMs;
    const double atShortest = 3 * 1000.0 / plan.FrequencyHz / 2;
    EXPECT_LE(std::abs(window - std::round(window)), std::abs(atShortest - std::round(atShortest)));
    EXPECT_LE(plan.SamplePeriodMs, 1000.0 / plan.FrequencyHz / 20);
}

TEST(PlanTest, TheSweepTakesItsPeriodsAndAPollAPoint) {
    TSweepSettings settings = Range(1, 10, true, 1, 0);
    const std::vector<TPointPlan> plans = PlanSweep(settings, 250000);
    ASSERT_EQ(plans.size(), 2u);
    // Four periods take 4 s at 1 Hz and 0.4 s at 10 Hz, and each of the two points adds 0.1 s.
    EXPECT_NEAR(SweepSeconds(plans), 4.0 + 0.4 + 2 * 0.1, 0.01);
}

}  // namespace
