// The spectrum of sampled waves: the strongest tone's frequency and level wherever it falls
// between bins, the harmonics of a square, and the phasors a measured square gives the workbench.
#include "scope/measure/spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "base/conversions.h"
#include "base/polarmath.h"
#include "scope/measure/spectrumphasors.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

std::vector<double> Sine(int count, double sampleRate, double hz, double amplitude,
                         double degrees = 30.0, double offset = 0.0) {
    std::vector<double> v(count);
    for (int n = 0; n < count; ++n)
        v[n] = offset + amplitude * std::cos(2 * Pi * hz * n / sampleRate + degrees * Pi / 180);
    return v;
}

// A square of amplitude a (from -a to a) whose period starts `delay` seconds before sample 0, as
// a generator sampled by the board gives it.
std::vector<double> Square(int count, double sampleRate, double hz, double a, double delay) {
    std::vector<double> v(count);
    for (int n = 0; n < count; ++n) {
        const double phase = std::fmod(n / sampleRate + delay, 1.0 / hz) * hz;
        v[n] = phase < 0.5 ? a : -a;
    }
    return v;
}

double Dbv(double amplitude) { return 20 * std::log10(amplitude / std::sqrt(2.0)); }

// Volts rounded to the board's input converter steps.
std::vector<double> Converted(std::vector<double> volts) {
    for (double& v : volts) v = std::round(v / InputVoltsPerCount) * InputVoltsPerCount;
    return volts;
}

// What the board reads with its signal off, in converter steps, and what a tone in it is not.
std::vector<double> Quiet(const std::string& what, int count, double rate) {
    std::mt19937 random(count);
    auto steps = [&](int most) { return static_cast<int>(random() % (2 * most + 1)) - most; };
    std::vector<double> v(count, 0.0);
    int level = 0;
    for (int n = 0; n < count; ++n) {
        if (what == "flat at 2.5 V") v[n] = 2.5;
        if (what == "one step of noise") v[n] = 1.2 + steps(1) * InputVoltsPerCount;
        if (what == "four steps of noise") v[n] = steps(4) * InputVoltsPerCount;
        // A level on a converter's threshold: now and then one step up, then down again.
        if (what == "flicker between two steps") {
            if (random() % 64 == 0) level = 1 - level;
            v[n] = level * InputVoltsPerCount;
        }
        if (what == "a slow ramp") v[n] = -1.0 + 0.1 * n / rate;
    }
    return Converted(v);
}

}  // namespace

TEST(Spectrum, ASineReadsItsFrequencyAndLevelWhereverItFallsBetweenBins) {
    struct Case {
        const char* what;
        int count;
        double rate, hz, amplitude;
    };
    // 501 samples on screen at 0.5 s/div, and the last 4096 at 50 ms/div. Bins of the padded
    // length are 100/512 Hz and 1000/4096 Hz apart; of the samples themselves 100/501 Hz.
    const Case cases[] = {
        {"2 Hz on screen", 501, 100.0, 2.0, 1.0},
        {"half-way between padded bins", 501, 100.0, 10.5 * 100.0 / 512, 3.0},
        {"half-way between sample bins", 501, 100.0, 20.5 * 100.0 / 501, 0.25},
        {"last 4096 samples, 2 Hz", 4096, 1000.0, 2.0, 5.0},
        {"last 4096 samples, half a bin", 4096, 1000.0, 100.5 * 1000.0 / 4096, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TSpectrum s =
            TSpectrumAnalyser::Analyse(Sine(c.count, c.rate, c.hz, c.amplitude, 30, 1.0), c.rate);
        ASSERT_TRUE(s.HasPeak);
        EXPECT_EQ(static_cast<int>(s.Dbv.size()), static_cast<int>(s.SampleRate / s.BinHz) / 2 + 1);
        EXPECT_NEAR(s.Peak.Hz, c.hz, s.BinHz);
        EXPECT_NEAR(s.Peak.Dbv, Dbv(c.amplitude), 0.5);
        EXPECT_NEAR(s.Mean, 1.0, 0.01);
        // A plain bin half-way reads low by up to 1.4 dB with this window: the peak does not.
        EXPECT_GE(s.Peak.Dbv + 1e-9, *std::max_element(s.Dbv.begin() + 5, s.Dbv.end()));
    }
}

TEST(Spectrum, ASineWithTwoPeriodsOrMoreReadsItsLevelAndFrequency) {
    struct Setup {
        const char* what;
        int count;
        double rate;
    };
    // On screen at 0.5 s/div, a power of two that is not padded, and the last 4096 samples.
    const Setup setups[] = {{"501 at 100 Sa/s", 501, 100.0},
                            {"512 at 100 Sa/s", 512, 100.0},
                            {"4096 at 1000 Sa/s", 4096, 1000.0}};
    // Whole and part periods in the samples: between the bins of both lengths, where the window's
    // leakage of the constant part and of the tone's negative-frequency image is largest.
    for (const Setup& setup : setups)
        for (const double periods : {2.0, 2.25, 2.5, 2.75, 3.0, 3.5})
            for (const double degrees : {0.0, 60.0, 135.0, 250.0})
                for (const double offset : {0.0, 1.5}) {
                    SCOPED_TRACE(testing::Message()
                                 << setup.what << ", " << periods << " periods, " << degrees
                                 << " degrees, " << offset << " V offset");
                    const double hz = periods * setup.rate / setup.count;
                    const TSpectrum s = TSpectrumAnalyser::Analyse(
                        Converted(Sine(setup.count, setup.rate, hz, 2.0, degrees, offset)),
                        setup.rate);
                    ASSERT_TRUE(s.HasPeak);
                    EXPECT_NEAR(s.Peak.Dbv, Dbv(2.0), 0.5);
                    EXPECT_NEAR(s.Peak.Hz, hz, 0.01 * hz);
                    EXPECT_NEAR(std::remainder(s.Peak.Degrees - degrees, 360.0), 0.0, 2.0);
                    EXPECT_NEAR(s.Mean, offset, 0.02);
                }
}

TEST(Spectrum, ASquareShowsItsOddHarmonicsAtTheirLevels) {
    const TSpectrum s = TSpectrumAnalyser::Analyse(Square(501, 100.0, 2.0, 1.0, 0.013), 100.0, 5);
    ASSERT_EQ(s.Harmonics.size(), 5u);
    EXPECT_NEAR(s.Peak.Hz, 2.0, s.BinHz);
    EXPECT_NEAR(s.Peak.Amplitude, 4 / Pi, 0.02);
    struct Expected {
        int number;
        double belowDb;
    };
    for (const Expected e : {Expected{3, -9.54}, Expected{5, -13.98}}) {
        const TSpectrumHarmonic& h = s.Harmonics[e.number - 1];
        EXPECT_EQ(h.Number, e.number);
        EXPECT_NEAR(h.Hz, 2.0 * e.number, s.BinHz);
        EXPECT_NEAR(h.Dbv - s.Peak.Dbv, e.belowDb, 0.5) << "harmonic " << e.number;
    }
    EXPECT_LT(s.Harmonics[1].Dbv - s.Peak.Dbv, -30.0) << "a square has no 2nd harmonic";
}

TEST(Spectrum, NoToneStandsClearOfASignalThatIsOff) {
    for (const char* what : {"flat at 0 V", "flat at 2.5 V", "one step of noise",
                             "four steps of noise", "flicker between two steps", "a slow ramp"})
        for (const auto& [count, rate] : {std::pair{501, 100.0}, std::pair{4096, 1000.0}}) {
            SCOPED_TRACE(testing::Message() << what << ", " << count << " samples");
            const TSpectrum s = TSpectrumAnalyser::Analyse(Quiet(what, count, rate), rate);
            EXPECT_FALSE(s.HasPeak) << s.Peak.Hz << " Hz, " << s.Peak.Dbv << " dBV over a floor of "
                                    << s.NoiseDbv << " dBV";
            EXPECT_TRUE(s.Harmonics.empty());
            EXPECT_EQ(s.Dbv.size(), static_cast<size_t>(s.SampleRate / s.BinHz) / 2 + 1);
        }
}

TEST(Spectrum, ASmallToneInConverterNoiseStandsClear) {
    // Three converter steps high, in one step of noise.
    std::vector<double> v = Quiet("one step of noise", 501, 100.0);
    const std::vector<double> tone = Sine(501, 100.0, 7.3, 3 * InputVoltsPerCount);
    for (size_t n = 0; n < v.size(); ++n) v[n] += tone[n];
    const TSpectrum s = TSpectrumAnalyser::Analyse(Converted(v), 100.0);
    ASSERT_TRUE(s.HasPeak);
    EXPECT_NEAR(s.Peak.Hz, 7.3, 0.02);
    EXPECT_NEAR(s.Peak.Dbv, Dbv(3 * InputVoltsPerCount), 1.5);
    EXPECT_GT(s.Peak.Dbv, s.NoiseDbv + TSpectrumAnalyser::ClearOfNoiseDb);
}

TEST(Spectrum, TooFewSamplesGiveNoPeak) {
    EXPECT_FALSE(TSpectrumAnalyser::Analyse({1, 2, 3}, 100.0).HasPeak);
    EXPECT_FALSE(TSpectrumAnalyser::Analyse(std::vector<double>(64, 0.5), 0.0).HasPeak);
}

TEST(SpectrumPhasors, AMeasuredSquareGivesTheSquarePresetsPhasors) {
    // 4096 samples at 1000 Sa/s of a 2 Hz square between -0.5 and 0.5 V, begun at any moment.
    for (const double delay : {0.0, 0.1234, 0.377}) {
        SCOPED_TRACE(delay);
        const TSpectrum s =
            TSpectrumAnalyser::Analyse(Square(4096, 1000.0, 2.0, 0.5, delay), 1000.0);
        const std::array<TPhasorEntry, 26> p = SpectrumPhasors(s);
        EXPECT_LT(p[0].Magnitude, 0.01);
        const double fundamental = Sinc(0.5);
        for (int k = 1; k <= 25; ++k) {
            const double preset = std::abs(Sinc(k * 0.5));
            if (k % 2 == 1) {
                EXPECT_NEAR(p[k].Magnitude, preset, 0.05 * preset) << "harmonic " << k;
                // Harmonics 1, 5, 9 .. in phase with the fundamental, 3, 7, 11 .. opposite.
                const double angle = Sinc(k * 0.5) > 0 ? 0.0 : 180.0;
                EXPECT_NEAR(std::abs(p[k].Degrees), angle, 5.0) << "harmonic " << k;
            } else {
                EXPECT_LT(p[k].Magnitude, 0.05 * fundamental) << "harmonic " << k;
            }
        }
    }
}

TEST(SpectrumPhasors, ScaledToUnitPeakTheyKeepTheirRatiosAndAngles) {
    // The board's readings of a 5 V sine and of a 5 V square (4096 samples at 1000 Sa/s).
    const std::vector<double> sine = Converted(Sine(4096, 1000.0, 2.0, 5.0, 30.0));
    const TSpectrum sineSpectrum = TSpectrumAnalyser::Analyse(sine, 1000.0);
    std::array<TPhasorEntry, 26> fromSine = SpectrumPhasors(sineSpectrum);
    EXPECT_NEAR(ScaleToUnitPeak(fromSine), 5.0, 0.01);
    EXPECT_NEAR(fromSine[1].Magnitude, 1.0, 0.01);

    const TSpectrum s =
        TSpectrumAnalyser::Analyse(Converted(Square(4096, 1000.0, 2.0, 5.0, 0.1234)), 1000.0);
    const std::array<TPhasorEntry, 26> measured = SpectrumPhasors(s);
    std::array<TPhasorEntry, 26> scaled = measured;
    const double volts = ScaleToUnitPeak(scaled);
    // Harmonics 1 .. 25 of a 5 V square overshoot its edges by about 9 % of the 10 V step.
    EXPECT_NEAR(volts, 5.9, 0.15);
    // The wave that peaks at 1: of the largest value, every sample of one period within 2 %.
    double largest = 0.0;
    for (int i = 0; i < 256; ++i) {
        double value = 0.0;
        for (int k = 0; k <= 25; ++k)
            value +=
                scaled[k].Magnitude * std::cos(k * 2 * Pi * i / 256 + scaled[k].Degrees * Pi / 180);
        largest = std::max(largest, std::abs(value));
    }
    EXPECT_NEAR(largest, 1.0, 0.02);
    for (int k = 0; k <= 25; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(scaled[k].Magnitude * volts, measured[k].Magnitude, 1e-9);
        EXPECT_EQ(scaled[k].Degrees, measured[k].Degrees);
        // The ratios of the "Square" preset.
        const double preset = std::abs(Sinc(k * 0.5)) / Sinc(0.5);
        const double ratio = scaled[k].Magnitude / scaled[1].Magnitude;
        if (k % 2 == 1)
            EXPECT_NEAR(ratio, preset, 0.05 * preset);
        else
            EXPECT_LT(ratio, 0.05);
    }
}

TEST(SpectrumPhasors, NothingToScaleLeavesTheEntriesAsTheyAre) {
    std::array<TPhasorEntry, 26> none{};
    EXPECT_EQ(ScaleToUnitPeak(none), 1.0);
    for (const TPhasorEntry& e : none) EXPECT_EQ(e.Magnitude, 0.0);
}

// A math channel's gaps (no number) hold the value before them: the tone reads as without them.
TEST(Spectrum, ValuesThatAreNoNumberDoNotSpoilTheTone) {
    std::vector<double> v = Sine(501, 100.0, 2.0, 1.0, 30, 1.0);
    const TSpectrum whole = TSpectrumAnalyser::Analyse(v, 100.0);
    v[0] = std::nan("");
    for (int n = 50; n < 501; n += 97) v[n] = std::nan("");
    const TSpectrum gaps = TSpectrumAnalyser::Analyse(v, 100.0);
    ASSERT_TRUE(gaps.HasPeak);
    EXPECT_NEAR(gaps.Peak.Hz, whole.Peak.Hz, whole.BinHz);
    EXPECT_NEAR(gaps.Peak.Dbv, whole.Peak.Dbv, 0.2);
    EXPECT_NEAR(gaps.Mean, whole.Mean, 0.01);
    const TSpectrum none =
        TSpectrumAnalyser::Analyse(std::vector<double>(501, std::nan("")), 100.0);
    EXPECT_FALSE(none.HasPeak);
}
