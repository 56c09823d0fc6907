/*
 * Checks the markers read off a sweep: the pass-band gain, the cut-off and the frequency where a
 * trace crosses a level. The traces come from the formula of a first-order low-pass, so the right
 * answers are known beforehand.
 */
#include "response/sweepmarkers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "response/sweepsettings.h"

namespace {

// A first-order low-pass of corner f0 read at the sweep's frequencies, with its phase.
std::vector<TSweepPoint> FirstOrder(double f0, double gainDb, const TSweepSettings& settings) {
    // At f = f0 the gain is 10 log10(2), about 3.01 dB, under gainDb and the phase is -45 degrees,
    // so both the cut-off and the -45 degree crossing belong at the corner. The phase stays
    // between 0 and -90, so the wrapped value equals the plain one.
    std::vector<TSweepPoint> points;
    for (double f : SweepFrequencies(settings)) {
        TResponseValue value;
        value.GainDb = gainDb - 10 * std::log10(1 + (f / f0) * (f / f0));
        value.PhaseDegrees = -std::atan(f / f0) * 180 / std::numbers::pi;
        value.WrappedPhaseDegrees = value.PhaseDegrees;
        points.push_back({f, 2, {value}});
    }
    return points;
}

TSweepSettings Sweep(double start, double stop, int perDecade) {
    TSweepSettings s;
    s.StartHz = start;
    s.StopHz = stop;
    s.PointsPerDecade = perDecade;
    return s;
}

TEST(MarkerTest, FindsTheCornerOfAFirstOrderLowPass) {
    struct TCase {
        double F0;
        double GainDb;
        TSweepSettings Settings;
        double Tolerance;  // relative
    };
    const TCase cases[] = {
        // At 5 points a decade a straight line between the points misses the corner by 2.8%;
        // the parabolas through three points follow the bend.
        {15.92, 0.0, Sweep(0.5, 50, 5), 0.005},
        {15.92, 0.0, Sweep(0.1, 100, 10), 0.003},
        {3.0, -6.0, Sweep(0.1, 100, 20), 0.002},
    };
    for (const TCase& c : cases) {
        const std::vector<TSweepPoint> points = FirstOrder(c.F0, c.GainDb, c.Settings);
        const std::optional<double> passBand = PassBandGainDb(points, 0);
        ASSERT_TRUE(passBand);
        EXPECT_NEAR(*passBand, c.GainDb, 0.05);
        const std::optional<double> cutoff = CutoffFrequency(points, 0);
        ASSERT_TRUE(cutoff);
        EXPECT_NEAR(*cutoff, c.F0, c.F0 * c.Tolerance);
        // The last argument picks the trace: true reads the phase, false the gain.
        const std::optional<double> at45 = CrossingFrequency(points, 0, -45, true);
        ASSERT_TRUE(at45);
        EXPECT_NEAR(*at45, c.F0, c.F0 * c.Tolerance);
    }
}

// At 50 Hz this low-pass has reached about -72 degrees and -10 dB, short of both levels. An empty
// sweep has no crossing either, and with a corner at 1000 Hz the gain hardly falls before the
// sweep ends.
TEST(MarkerTest, NoneWhenTheTraceNeverGetsThere) {
    const std::vector<TSweepPoint> points = FirstOrder(15.92, 0, Sweep(0.5, 50, 5));
    EXPECT_FALSE(CrossingFrequency(points, 0, -90, true));
    EXPECT_FALSE(CrossingFrequency(points, 0, -40, false));
    EXPECT_FALSE(CrossingFrequency({}, 0, -3, false));
    EXPECT_FALSE(CutoffFrequency(FirstOrder(1000, 0, Sweep(0.5, 50, 5)), 0));
}

TEST(MarkerTest, MarkedPointsAreSkipped) {
    std::vector<TSweepPoint> points = FirstOrder(15.92, 0, Sweep(0.5, 50, 5));
    // The points around the corner, wrongly low, are marked: the crossing is found between the
    // neighbours, never on the marked values.
    for (TSweepPoint& p : points)
        if (p.FrequencyHz > 10 && p.FrequencyHz < 25) {
            // The marked points lie near 12.6 and 19.9 Hz. Were their -60 dB used, the crossing
            // would be drawn to just above point 6, near 7.9 Hz.
            p.Responses[0].GainDb = -60;
            p.Responses[0].Mark = TResponseValue::rmClipped;
        }
    // The neighbours: 10^0.9 / 2 Hz and 10^1.8 / 2 Hz.
    const TResponseValue& below = points[6].Responses[0];
    const TResponseValue& above = points[9].Responses[0];
    ASSERT_TRUE(below.Measured() && above.Measured());
    const double level = *PassBandGainDb(points, 0) - 3.0;
    // The straight-line estimate over the logarithm of frequency, as the mark to beat: t is about
    // 0.34 of the way from 7.9 to 31.5 Hz, which gives some 12.7 Hz against the true 15.92.
    const double t = (level - below.GainDb) / (above.GainDb - below.GainDb);
    const double straight = std::pow(
        10.0, std::log10(points[6].FrequencyHz) +
                  t * (std::log10(points[9].FrequencyHz) - std::log10(points[6].FrequencyHz)));
    const std::optional<double> cutoff = CutoffFrequency(points, 0);
    ASSERT_TRUE(cutoff);
    EXPECT_GT(*cutoff, points[6].FrequencyHz);
    EXPECT_LT(*cutoff, points[9].FrequencyHz);
    EXPECT_LT(std::abs(*cutoff - 15.92), std::abs(straight - 15.92))
        << "the bend followed across the gap";
}

}  // namespace
