// The automatic measurements over a screen of samples, and the cursors' arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

#include "base/conversions.h"
#include "scope/channels/analogchannel.h"
#include "scope/engine/scopeengine.h"
#include "scope/intake/framerate.h"
#include "scope/measure/cursorreadout.h"
#include "scope/measure/scopecursors.h"
#include "scope/measure/scopemeasure.h"
#include "scope/measure/wavemeasure.h"

namespace {

constexpr int N = 501;
constexpr double Period = 0.01;  // 0.5 s/div

std::vector<double> Samples(const std::function<double(double t, int i)>& f) {
    std::vector<double> v(N);
    for (int i = 0; i < N; ++i) v[i] = f(i * Period, i);
    return v;
}

double Sine(double t, double volts, double hertz) {
    return volts * std::sin(2 * std::numbers::pi * hertz * t);
}

// A repeatable noise in -1 .. 1.
double Noise(int i) {
    uint32_t x = static_cast<uint32_t>(i) * 2654435761u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return (x % 2001u) / 1000.0 - 1.0;
}

// The input converter: volts to whole counts, held at its two ends.
double Converted(double volts) {
    const double counts = std::clamp(std::round(volts / InputVoltsPerCount), -2048.0, 2047.0);
    return counts * InputVoltsPerCount;
}

const TWaveLimits Input = TScopeMeasure::LimitsFor(0, 0.0);

}  // namespace

TEST(WaveMeasure, KnownWaveformsAndEdgeCases) {
    struct Case {
        const char* name;
        std::vector<double> values;
        double max, min, mean, rms;
        std::optional<double> hertz, duty;
        int rising, falling;
        bool clipped;
    };
    // The sine starts rising at the left edge, which is no edge yet: nine rising, ten falling.
    const double rmsOfSine = 5 / std::sqrt(2.0);
    const Case cases[] = {
        {"sine 5 V 2 Hz", Samples([](double t, int) { return Converted(Sine(t, 5, 2)); }), 5.0,
         -5.0, 0.0, rmsOfSine, 2.0, 0.5, 9, 10, false},
        {"flat line", Samples([](double, int) { return 1.5; }), 1.5, 1.5, 1.5, 1.5, std::nullopt,
         std::nullopt, 0, 0, false},
        // Four counts of noise either side are no edges.
        {"flat line with converter noise",
         Samples([](double, int i) { return Converted(0.2 + 4 * InputVoltsPerCount * Noise(i)); }),
         0.22, 0.18, 0.2, 0.2, std::nullopt, std::nullopt, 0, 0, false},
        {"single edge", Samples([](double, int i) { return i < 200 ? -2.0 : 2.0; }), 2.0, -2.0,
         2.0 * (301 - 200) / 501.0, 2.0, std::nullopt, std::nullopt, 1, 0, false},
        // 1 Hz, +-3 V, with 0.4 V of noise on both plateaus: five periods, no false edges.
        {"noisy square", Samples([](double t, int i) {
             return (std::fmod(t + 0.25, 1.0) < 0.5 ? 3.0 : -3.0) + 0.4 * Noise(i);
         }),
         3.4, -3.4, 0.0, 3.0, 1.0, 0.5, 5, 5, false},
        {"pulses, a quarter high",
         Samples([](double t, int) { return std::fmod(t + 0.9, 1.0) < 0.25 ? 4.0 : 0.0; }), 4.0,
         0.0, 1.0, 2.0, 1.0, 0.25, 5, 5, false},
        // A 12 V sine on an input held at -10 and 9.995 V; its RMS is sqrt(61.33).
        {"clipped sine", Samples([](double t, int) { return Converted(Sine(t, 12, 2)); }),
         InputMaxVolts, InputMinVolts, 0.0, 7.83, 2.0, 0.5, 9, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TWaveMeasurement m = MeasureWave(c.values, Period, Input);
        EXPECT_EQ(m.Count, N);
        EXPECT_NEAR(m.Max, c.max, 0.021);
        EXPECT_NEAR(m.Min, c.min, 0.021);
        EXPECT_NEAR(m.PeakToPeak, m.Max - m.Min, 1e-12);
        EXPECT_NEAR(m.Mean, c.mean, 0.02);
        EXPECT_NEAR(m.Rms, c.rms, std::abs(c.rms) * 0.01 + 0.005);
        EXPECT_EQ(m.RisingEdges, c.rising);
        EXPECT_EQ(m.FallingEdges, c.falling);
        EXPECT_EQ(m.Clipped, c.clipped);
        ASSERT_EQ(m.Frequency.has_value(), c.hertz.has_value());
        ASSERT_EQ(m.Period.has_value(), c.hertz.has_value());
        ASSERT_EQ(m.Duty.has_value(), c.duty.has_value());
        if (c.hertz) {
            EXPECT_NEAR(*m.Frequency, *c.hertz, *c.hertz * 0.01);
            EXPECT_NEAR(*m.Period * *m.Frequency, 1.0, 1e-12);
        }
        if (c.duty) {
            EXPECT_NEAR(*m.Duty, *c.duty, 0.02);
        }
    }
}

TEST(WaveMeasure, ClippingAtTheOutputsLimitsAndAnEmptyScreen) {
    const TWaveLimits output = TScopeMeasure::LimitsFor(4, 0.0);
    const auto atFullScale =
        Samples([](double t, int) { return std::round(Sine(t, 12, 2) * 3276.7) / 3276.7; });
    std::vector<double> held(atFullScale);
    for (double& v : held) v = std::clamp(v, -32768 / 3276.7, 32767 / 3276.7);
    EXPECT_TRUE(MeasureWave(held, Period, output).Clipped);
    const auto inside = Samples([](double t, int) { return Sine(t, 9.9, 2); });
    EXPECT_FALSE(MeasureWave(inside, Period, output).Clipped);
    // With an offset the limits move with the values shown.
    std::vector<double> shifted(inside);
    for (double& v : shifted) v += 1.0;
    EXPECT_FALSE(MeasureWave(shifted, Period, TScopeMeasure::LimitsFor(4, 1.0)).Clipped);

    const TWaveMeasurement none = MeasureWave({}, Period, output);
    EXPECT_EQ(none.Count, 0);
    EXPECT_FALSE(none.Frequency);
}

TEST(CursorReadout, Arithmetic) {
    struct Row {
        TCursorValue t1, t2, v1, v2;
        const char *dt, *inverse, *dv;
    };
    const Row rows[] = {
        {{true, 1.0}, {true, 1.5}, {true, 2.0}, {true, -2.5}, "500.0 ms", "2.000 Hz", "-4.500 V"},
        // t2 left of t1: dt is negative, the frequency is not.
        {{true, 3.0}, {true, 2.75}, {true, -1.0}, {true, 1.0}, "-250.0 ms", "4.000 Hz", "2.000 V"},
        {{true, 1.23}, {true, 1.23}, {true, 0.5}, {true, 0.5}, "0.000 s", "---", "0.000 V"},
        {{true, 0.002}, {true, 0.005}, {false, 1.0}, {true, 2.0}, "3.000 ms", "333.3 Hz", "---"},
        {{false, 1.0}, {true, 2.0}, {true, 0.001}, {true, 0.0005}, "---", "---", "-0.001 V"},
    };
    for (const Row& row : rows) {
        const TCursorReadout r = ReadCursors(row.t1, row.t2, row.v1, row.v2);
        EXPECT_EQ(SecondsText(r.Dt), row.dt);
        EXPECT_EQ(HertzText(r.InverseDt), row.inverse);
        EXPECT_EQ(VoltsText(r.Dv), row.dv);
    }
}

namespace {

// The scope as the program builds it, at 0.5 s/div on the single image (501 x 321).
struct Scope {
    TScopeEngine engine{TimebaseFor(0.5), nullptr, {}};
    TScopeCursors cursors{engine.Channels()};
    TAnalogChannel& channel(int i) { return engine.Channel(i); }
};

}  // namespace

TEST(ScopeCursors, ValuesPixelsAndLimits) {
    Scope s;
    // Default places: in the middle of the third and eighth divisions, two divisions above and
    // below zero.
    EXPECT_DOUBLE_EQ(s.cursors.Value(cuT1), 1.25);
    EXPECT_DOUBLE_EQ(s.cursors.Value(cuT2), 3.75);
    EXPECT_DOUBLE_EQ(s.cursors.Value(cuV1), 4.0);
    EXPECT_DOUBLE_EQ(s.cursors.Value(cuV2), -4.0);
    const TAnalogChannel& mapping = s.channel(0);
    struct Row {
        TCursorId id;
        double typed, taken;
        int pixel;
    };
    const Row rows[] = {
        {cuT1, 1.23, 1.23, 123}, {cuT2, 0.0, 0.0, 0},      {cuT2, 7.0, 5.0, 500},
        {cuT1, -1.0, 0.0, 0},    {cuV1, 2.0, 2.0, 121},    {cuV2, -3.5, -3.5, 231},
        {cuV1, 9.0, 8.05, 0},    {cuV2, -9.0, -7.95, 320},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_DOUBLE_EQ(s.cursors.SetValue(row.id, row.typed), row.taken);
        EXPECT_DOUBLE_EQ(s.cursors.Value(row.id), row.taken);
        EXPECT_EQ(s.cursors.Pixel(row.id, mapping), row.pixel);
    }
    // The mouse: a column is the sample under it, a row its volts on the cursors' channel.
    s.cursors.SetPixel(cuT1, 250, mapping);
    EXPECT_DOUBLE_EQ(s.cursors.Value(cuT1), 2.5);
    s.cursors.SetPixel(cuV1, 81, mapping);
    EXPECT_DOUBLE_EQ(s.cursors.Value(cuV1), 4.0);

    // A cursor keeps its place on the screen when the scale changes.
    s.channel(0).SetVertical(5.0, 321, 8);
    EXPECT_DOUBLE_EQ(s.cursors.Value(cuV1), 10.0);
    EXPECT_EQ(s.cursors.Pixel(cuV1, mapping), 81);
    // ... and the voltage cursors follow the channel they measure.
    s.cursors.SetChannelIndex(4);
    EXPECT_DOUBLE_EQ(s.cursors.Value(cuV1), 4.0);
}

TEST(ScopeCursors, TimesAreThoseTheFramesStandForWhereTheyFallShort) {
    // 100 frames a second asked, 80 arriving: the screen's 5 s of timebase hold 6.25 s.
    TFrameRate rate;
    rate.Restart(100);
    for (int64_t ms = 0; ms <= 3000; ms += 25) rate.Count(ms, 2);
    ASSERT_TRUE(rate.Short());
    TScopeEngine engine{TimebaseFor(0.5), nullptr, {}};
    TScopeCursors cursors{engine.Channels(), &rate};
    const TAnalogChannel& mapping = engine.Channel(0);
    EXPECT_DOUBLE_EQ(cursors.Value(cuT1), 1.25 * 1.25);
    EXPECT_DOUBLE_EQ(cursors.Highest(cuT2), 6.25);
    // The place on the screen is where the frames of that time are.
    EXPECT_DOUBLE_EQ(cursors.SetValue(cuT1, 2.5), 2.5);
    EXPECT_EQ(cursors.Pixel(cuT1, mapping), 200);
    cursors.SetPixel(cuT2, 400, mapping);
    EXPECT_DOUBLE_EQ(cursors.Value(cuT2), 5.0);
    cursors.SetOn(cuT1, true);
    cursors.SetOn(cuT2, true);
    ASSERT_TRUE(cursors.Readout().InverseDt);
    EXPECT_DOUBLE_EQ(*cursors.Readout().InverseDt, 1 / 2.5);
}

TEST(ScopeCursors, ChannelValuesAtTheTimeCursorsAndTheMeasureOfDisplayedChannels) {
    Scope s;
    TAnalogChannel& in1 = s.channel(0);
    for (int i = 0; i < N; ++i) in1.SetSample(i, Converted(Sine(i * Period, 5, 2)));
    in1.FramePoints(N - 1);  // the screen shows ring indices 0 .. 500
    in1.SetPosition(0.5);
    s.cursors.SetValue(cuT1, 0.125);  // a crest: sample 12.5 rounds to 13
    s.cursors.SetValue(cuT2, 0.375);
    EXPECT_DOUBLE_EQ(s.cursors.ChannelValueAt(in1, cuT1), in1.DisplayedValue(13));
    EXPECT_DOUBLE_EQ(s.cursors.ChannelValueAt(in1, cuT2), in1.DisplayedValue(38));

    TScopeMeasure measure(s.engine.Graphs(), s.engine.Channels(), s.cursors);
    int updates = 0;
    QObject::connect(&measure, &TScopeMeasure::updated, [&updates] { ++updates; });
    measure.Update();
    EXPECT_EQ(updates, 1);
    // "In 1" and "Out 1" are displayed at start-up.
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(measure.Measured(slot), slot == 0 || slot == 4) << slot;
    const TWaveMeasurement& m = measure.Result(0);
    EXPECT_NEAR(m.Mean, 0.5, 0.01);  // offset included, as shown
    EXPECT_NEAR(*m.Frequency, 2.0, 0.02);
    EXPECT_DOUBLE_EQ(measure.ValueAtCursor(0, 0), in1.DisplayedValue(13));
    EXPECT_NEAR(measure.Result(4).PeakToPeak, 0.0, 1e-12);
    EXPECT_FALSE(measure.Result(4).Frequency);
}
