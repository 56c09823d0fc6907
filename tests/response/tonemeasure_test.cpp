/*
 * Builds sampled cosines of known amplitude, phase, offset and noise, and checks that MeasureTone
 * finds the amplitude and phase again from the samples and the cycles per sample. The tolerances
 * are tight for noiseless windows of whole periods and wider for noise or most fractional windows.
 * A constant signal and an empty window must both read as no tone.
 */
#include "response/tonemeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

struct TToneCase {
    const char* Name;
    double Amplitude;
    double PhaseDegrees;
    double Offset;
    double NoiseVolts;        // uniform, +-
    double SamplesPerPeriod;  // not always whole
    int Periods;
    double AmplitudeTolerance;  // relative
    double PhaseTolerance;      // degrees
};

const TToneCase ToneCases[] = {
    {"WholeSamplesAPeriod", 2.0, 30.0, 0.0, 0.0, 20.0, 3, 1e-12, 1e-9},
    {"NegativePhase", 0.5, -120.0, 0.0, 0.0, 40.0, 1, 1e-12, 1e-9},
    {"PhaseAtTheWrapEnd", 1.0, 180.0, 0.0, 0.0, 25.0, 2, 1e-12, 1e-9},
    {"OffsetAndNoise", 1.5, 60.0, 3.0, 0.05, 50.0, 4, 0.01, 0.5},
    {"FractionalSamplesAPeriod", 2.0, 45.0, 1.0, 0.0, 23.7, 3, 0.01, 0.5},
    {"FewSamplesAPeriod", 1.0, -10.0, -2.0, 0.0, 3.33, 30, 0.01, 0.5},
    // 79.4 Hz at 3 ms: 12.59 samples over 3 periods, a window 0.41 sample off whole periods.
    {"FewSamplesAndAWindowOffWholePeriods", 1.0, 70.0, 1.0, 0.0, 4.1967, 3, 1e-9, 1e-7},
};

class ToneTest : public ::testing::TestWithParam<TToneCase> {};

TEST_P(ToneTest, ReadsTheSinesAmplitudeAndPhase) {
    const TToneCase& c = GetParam();
    // The window is a whole number of samples, not always of periods: 23.7 samples over 3 periods
    // are 71.1, so 71 are taken.
    const int n = static_cast<int>(std::lround(c.SamplesPerPeriod * c.Periods));
    const double cycles = 1.0 / c.SamplesPerPeriod;
    // The fixed seed gives each run the same noise, so a result near its tolerance does not come
    // and go.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> noise(-c.NoiseVolts, c.NoiseVolts);
    std::vector<double> samples;
    for (int k = 0; k < n; ++k)
        samples.push_back(c.Offset +
                          c.Amplitude * std::cos(2 * std::numbers::pi * cycles * k +
                                                 c.PhaseDegrees * std::numbers::pi / 180) +
                          (c.NoiseVolts > 0 ? noise(random) : 0.0));
    const TToneReading reading = MeasureTone(samples.data(), n, cycles);
    EXPECT_NEAR(reading.Magnitude, c.Amplitude, c.Amplitude * c.AmplitudeTolerance);
    EXPECT_NEAR(reading.PhaseDegrees, c.PhaseDegrees, c.PhaseTolerance);
    // The range is open at -180 and closed at 180. A phase of 180 read as just above -180 would be
    // in range but fail the comparison before this, being a full turn off.
    EXPECT_GT(reading.PhaseDegrees, -180.0);
    EXPECT_LE(reading.PhaseDegrees, 180.0);
}

INSTANTIATE_TEST_SUITE_P(Tones, ToneTest, ::testing::ValuesIn(ToneCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ToneTest, AConstantReadsAsNothing) {
    const std::vector<double> samples(60, 4.0);
    EXPECT_NEAR(MeasureTone(samples.data(), 60, 1.0 / 20).Magnitude, 0.0, 1e-12);
    // With no samples there is nothing to average, and the magnitude must still be exactly 0; a
    // NaN would fail this comparison.
    EXPECT_EQ(MeasureTone(samples.data(), 0, 0.1).Magnitude, 0.0);
}

}  // namespace
