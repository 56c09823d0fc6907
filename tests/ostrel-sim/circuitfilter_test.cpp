// The simulator's circuits against their theory: sine gain and phase, step responses, and the
// circuit between Out 1 and In 2 of the analog stream.

#include "ostrel-sim/circuitfilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "ostrel-sim/analogstreamfeature.h"
#include "ostrel-sim/generatorfeature.h"
#include "ostrel-sim/packetmodefeature.h"
#include "support/fakeboardio.h"

namespace {

constexpr double Pi = std::numbers::pi;

Circuit Named(const char* text) {
    Circuit circuit;
    EXPECT_TRUE(Circuit::Parse(QString::fromUtf8(text), &circuit, nullptr)) << text;
    return circuit;
}

// The corner is given directly for LowPass2 and is 1/(2 pi RC) for the other two: 10k and 1u make
// RC 0.01 s and the corner 15.9 Hz.
double CornerHz(const Circuit& circuit) {
    return circuit.kind == Circuit::LowPass2
               ? circuit.cornerHz
               : 1.0 / (2.0 * Pi * circuit.resistanceOhms * circuit.capacitanceFarads);
}

std::complex<double> Theory(const Circuit& circuit, double hz) {
    // At the corner s is j. A low pass then gives 1/(1 + j), a gain of 0.707 at -45 degrees, and
    // LowPass2 gives Q/j, a gain of Q at -90 degrees.
    const std::complex<double> s(0.0, hz / CornerHz(circuit));  // normalised to w0
    switch (circuit.kind) {
        case Circuit::LowPass:
            return 1.0 / (1.0 + s);
        case Circuit::HighPass:
            return s / (1.0 + s);
        default:
            return 1.0 / (s * s + s / circuit.quality + 1.0);
    }
}

// The phasor (sine part real, cosine part imaginary) of samples at a frequency, by least squares
// with an offset, so the samples need not span a whole number of periods.
std::complex<double> Phasor(const std::vector<double>& times, const std::vector<double>& values,
                            double hz) {
    // The normal equations for the sine, cosine and offset weights; column 3 is the right-hand
    // side.
    double n[3][4] = {};
    for (size_t k = 0; k < times.size(); ++k) {
        const double basis[3] = {std::sin(2 * Pi * hz * times[k]), std::cos(2 * Pi * hz * times[k]),
                                 1.0};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) n[i][j] += basis[i] * basis[j];
            n[i][3] += basis[i] * values[k];
        }
    }
    // Gauss-Jordan elimination: column i is cleared in the other two rows, so in the end each
    // weight is column 3 over its diagonal. No rows are swapped. The pivots stay above 0 as long
    // as the sample times keep the three basis functions independent.
    for (int i = 0; i < 3; ++i)
        for (int r = 0; r < 3; ++r) {
            if (r == i) continue;
            const double f = n[r][i] / n[i][i];
            for (int c = 0; c < 4; ++c) n[r][c] -= f * n[i][c];
        }
    // The offset is solved for but not returned. With the sine weight as the real part, the
    // argument is the phase lead over a plain sine.
    return {n[0][3] / n[0][0], n[1][3] / n[1][1]};
}

double Db(double ratio) { return 20.0 * std::log10(ratio); }
double Degrees(std::complex<double> z) { return std::arg(z) * 180.0 / Pi; }
// Brings a difference of angles into -180 to 180, so 179 against -179 counts as 2 degrees apart
// and not 358.
double WrappedDegrees(double d) { return std::remainder(d, 360.0); }

// The stimulus is given relative to the corner, so the same ratios fit circuits of very different
// speed.
struct SineCase {
    const char* circuit;
    double ratio;  // stimulus over f0
    double periodMs;
};

void PrintTo(const SineCase& c, std::ostream* os) {
    *os << c.circuit << " at " << c.ratio << " f0, " << c.periodMs << " ms";
}

// Every circuit at 0.1, 1 and 10 times its corner at a few sample periods, where a period of the
// stimulus holds at least 10 samples.
std::vector<SineCase> SineCases() {
    // For 10k and 1u at ratio 10 the stimulus period is 6.3 ms. Even 1 ms sampling gives just 6.3
    // samples a period, so that ratio is left out for this circuit. With 1M the period is 628 ms,
    // and 1 and 10 ms stay in.
    std::vector<SineCase> cases;
    for (const char* circuit : {"lowpass:R=10k,C=1u", "highpass:R=10k,C=1u", "lowpass2:f0=15.9,Q=2",
                                "lowpass:R=1M,C=1u", "lowpass2:f0=0.5,Q=0.5"})
        for (double ratio : {0.1, 1.0, 10.0})
            for (double periodMs : {1.0, 10.0, 100.0})
                if (1000.0 / (ratio * CornerHz(Named(circuit)) * periodMs) >= 10.0)
                    cases.push_back({circuit, ratio, periodMs});
    return cases;
}

// The circuit's response to a 1 V sine sampled every periodSeconds, measured after it settled.
std::complex<double> MeasuredResponse(const Circuit& circuit, double hz, double periodSeconds) {
    const auto sine = [hz](double t) { return std::sin(2 * Pi * hz * t); };
    // Long enough for the slower of the stimulus and the circuit's own decay.
    const double decay = circuit.kind == Circuit::LowPass2 ? 2 * circuit.quality : 1.0;
    // The circuit's decay time is 1/w0, or 2Q/w0 for LowPass2. For 10k and 1u at ratio 0.1 the
    // stimulus period of 0.63 s outweighs the decay of 0.01 s, so settling takes 12.6 s.
    const double settle = 20.0 * std::max(1.0 / hz, decay / (2 * Pi * CornerHz(circuit)));
    const double measure = 5.0 / hz;
    CircuitFilter filter(circuit);
    std::vector<double> times, outputs;
    for (long k = 0; k * periodSeconds <= settle + measure; ++k) {
        // Multiplied out afresh for each sample, so rounding errors do not add up over a long run.
        const double t = k * periodSeconds;
        const double out = filter.RunTo(t, sine);
        // The filter must run through the settling time too, as its state depends on the past;
        // just the outputs are dropped.
        if (t >= settle) {
            times.push_back(t);
            outputs.push_back(out);
        }
    }
    return Phasor(times, outputs, hz);
}

class CircuitSine : public ::testing::TestWithParam<SineCase> {};

TEST_P(CircuitSine, GainAndPhaseMatchTheTheory) {
    const Circuit circuit = Named(GetParam().circuit);
    const double hz = GetParam().ratio * CornerHz(circuit);
    const std::complex<double> measured =
        MeasuredResponse(circuit, hz, GetParam().periodMs / 1000.0);
    const std::complex<double> theory = Theory(circuit, hz);
    EXPECT_NEAR(Db(std::abs(measured)), Db(std::abs(theory)), 0.1);
    EXPECT_NEAR(WrappedDegrees(Degrees(measured) - Degrees(theory)), 0.0, 1.0);
    // The errors go into the test report, where a change within the limits can still be seen.
    RecordProperty("gain_error_db", std::to_string(Db(std::abs(measured) / std::abs(theory))));
    RecordProperty("phase_error_deg", std::to_string(WrappedDegrees(Degrees(measured / theory))));
}

INSTANTIATE_TEST_SUITE_P(Circuits, CircuitSine, ::testing::ValuesIn(SineCases()));

// At its corner the second-order gain equals Q, so Q = 2 gives 20 log10(2) = 6.02 dB.
TEST(CircuitSine, SecondOrderPeaksAtItsCornerByQ) {
    for (double periodMs : {1.0, 5.0}) {
        const std::complex<double> atCorner =
            MeasuredResponse(Named("lowpass2:f0=15.9,Q=2"), 15.9, periodMs / 1000.0);
        EXPECT_NEAR(Db(std::abs(atCorner)), 6.02, 0.05) << periodMs << " ms";
        EXPECT_NEAR(Degrees(atCorner), -90.0, 1.0) << periodMs << " ms";
    }
}

struct StepCase {
    const char* circuit;
    double periodMs;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.circuit << ", " << c.periodMs << " ms";
}

// A 1 V step at 0 into the discharged circuit, read at every sample against its closed form.
class CircuitStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(CircuitStep, FollowsTheClosedForm) {
    const Circuit circuit = Named(GetParam().circuit);
    const double w0 = 2 * Pi * CornerHz(circuit);
    const auto expected = [&](double t) {
        if (circuit.kind == Circuit::LowPass) return 1.0 - std::exp(-w0 * t);
        if (circuit.kind == Circuit::HighPass) return std::exp(-w0 * t);
        // This form needs damping below 1, that is Q above 0.5. The cases keep to that: Q = 2
        // gives 0.25 and Q = 0.6 gives 0.83.
        const double zeta = 1.0 / (2.0 * circuit.quality);
        const double wd = w0 * std::sqrt(1.0 - zeta * zeta);
        return 1.0 - std::exp(-zeta * w0 * t) *
                         (std::cos(wd * t) + zeta / std::sqrt(1 - zeta * zeta) * std::sin(wd * t));
    };
    CircuitFilter filter(circuit);
    const double period = GetParam().periodMs / 1000.0;
    double peak = 0.0;
    const double decay = circuit.kind == Circuit::LowPass2 ? 2 * circuit.quality : 1.0;
    // The first read is at the step itself, where a low pass must still be at 0 and the high pass
    // already at 1. The last comes after about 20 decay times, when what remains is near 2e-9.
    for (int k = 0; k * period <= 20.0 * decay / w0; ++k) {
        const double t = k * period;
        const double out = filter.RunTo(t, [](double) { return 1.0; });
        // The limit is as tight for coarse sampling: with f0 = 2 one 500 ms sample spans a whole
        // undamped period, so a single crude step per sample would miss it.
        ASSERT_NEAR(out, expected(t), 1e-9) << "t = " << t;
        peak = std::max(peak, out);
    }
    EXPECT_NEAR(filter.OutputVolts(), circuit.kind == Circuit::HighPass ? 0.0 : 1.0, 1e-6)
        << "settled";
    // The peak is seen only if samples fall close to it, hence the short periods. For Q = 2 the
    // overshoot is exp(-pi/sqrt(15)) = 0.444, a peak of 1.444 V.
    if (circuit.kind == Circuit::LowPass2 && GetParam().periodMs <= 1.0) {
        const double overshoot =
            std::exp(-Pi / std::sqrt(4 * circuit.quality * circuit.quality - 1));
        EXPECT_NEAR(peak, 1.0 + overshoot, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Circuits, CircuitStep,
                         ::testing::Values(StepCase{"lowpass:R=10k,C=1u", 1.0},
                                           StepCase{"lowpass:R=10k,C=1u", 7.0},
                                           StepCase{"highpass:R=1k,C=100u", 3.0},
                                           StepCase{"lowpass2:f0=15.9,Q=2", 1.0},
                                           StepCase{"lowpass2:f0=2,Q=0.6", 500.0}));

// The board with a circuit: the generator's sine on Out 1, the stream's frames read back.
struct CircuitBoard {
    // The features are declared before the board that is given their addresses, so they outlive
    // it.
    GeneratorFeature generator;
    PacketModeFeature mode;
    AnalogStreamFeature stream;
    FakeBoardIo io{{&generator, &mode, &stream}};

    explicit CircuitBoard(const char* circuit) {
        io.options.circuit = Named(circuit);
        io.Open();
    }
    // Sends the low byte first: 4075, or 0x0FEB, goes out as 0xEB and then 0x0F.
    void Send16(uint8_t subCode, uint16_t value) {
        io.Receive(0x60, subCode, uint8_t(value & 0xFF), uint8_t(value >> 8));
    }
    void PlaySine(double hz, double volts) {
        io.Receive(0x60, 1, GeneratorChannel::fnSine, 0);
        // Rounded to a whole count, so a test that fits a phasor at this frequency should ask for
        // one that falls on a count.
        Send16(2, uint16_t(std::lround(hz * GeneratorChannel::FrequencyCountsPerHz)));
        Send16(3, uint16_t(std::lround(volts * GeneratorChannel::CountsPerVolt)));
        io.Receive(0x60, 5, 0, 0);
    }
    // The high byte is sent as 0, so the period must not exceed 255 ms.
    void SetPeriodMs(int ms) { io.Receive(0x0C, 5, uint8_t(ms), 0); }
    // Streams until ms; the times and the In 1 and In 2 volts of the frames sent from `fromMs`.
    void StreamTo(qint64 ms, qint64 fromMs, std::vector<double>* times, std::vector<double>* in1,
                  std::vector<double>* in2) {
        io.Receive(0x8A, 2, 1, 0);
        // The clock is not reset, so a second call goes on in time where the first one stopped.
        for (; io.nowMs <= ms; ++io.nowMs) {
            // Read before the tick, so that it is the due time of the frame about to be sent. A
            // negative value means there is no frame to wait for.
            const qint64 frameMs = stream.NextTickMs();
            if (frameMs < 0 || frameMs > io.nowMs) continue;
            io.sent.clear();
            stream.Tick(io, io.nowMs);
            for (const BoardPacket& p : io.sent) {
                if (p.Command != 'P' || p.Parameter1 > 1 || frameMs < fromMs) continue;
                // The cast brings back the sign: 0xF800 is -2048 counts, not 63488.
                const double volts = int16_t(p.Value16()) * AnalogStreamFeature::InputVoltsPerCount;
                if (p.Parameter1 == 0) times->push_back(frameMs / 1000.0);
                (p.Parameter1 == 0 ? in1 : in2)->push_back(volts);
            }
        }
    }
};

TEST(CircuitOnTheBoard, InputTwoAnswersOutputOneAtEverySamplePeriod) {
    CircuitBoard board("lowpass:R=10k,C=1u");
    const double hz = 4075 / GeneratorChannel::FrequencyCountsPerHz;  // the nearest code to f0
    board.PlaySine(hz, 5.0);
    const Circuit circuit = Named("lowpass:R=10k,C=1u");
    qint64 at = 0;
    // The clock and the sine run on across the changes of period. Each round discards its first
    // second, a hundred times the circuit's RC of 10 ms.
    for (int periodMs : {2, 5, 1}) {
        board.SetPeriodMs(periodMs);
        std::vector<double> t, in1, in2;
        board.StreamTo(at + 2000, at + 1000, &t, &in1, &in2);
        at += 2000;
        // A second at 5 ms, the longest period here, gives about 200 frames.
        ASSERT_GT(t.size(), 100u);
        // Dividing by the phasor of In 1 cancels the sine's amplitude and starting phase and
        // leaves the circuit's own response.
        const std::complex<double> ratio = Phasor(t, in2, hz) / Phasor(t, in1, hz);
        EXPECT_NEAR(Db(std::abs(ratio)), Db(std::abs(Theory(circuit, hz))), 0.1)
            << periodMs << " ms";
        EXPECT_NEAR(Degrees(ratio), Degrees(Theory(circuit, hz)), 1.0) << periodMs << " ms";
    }
}

TEST(CircuitOnTheBoard, APeakAboveTheInputsRangeClips) {
    CircuitBoard board("lowpass2:f0=2,Q=2");
    board.PlaySine(2.0, 8.0);  // 16 V at the peak
    std::vector<double> t, in1, in2;
    // The decay time 2Q/w0 is 0.32 s here, so the sine has long settled by 6 s.
    board.StreamTo(8000, 6000, &t, &in1, &in2);
    const double top = 2047 * AnalogStreamFeature::InputVoltsPerCount;
    const double bottom = -2048 * AnalogStreamFeature::InputVoltsPerCount;
    // Exact equality works because both sides are the same count times the same factor.
    EXPECT_EQ(*std::max_element(in2.begin(), in2.end()), top);
    EXPECT_EQ(*std::min_element(in2.begin(), in2.end()), bottom);
    // Many samples at the limit mean a flattened crest and not one peak that happens to touch it.
    EXPECT_GT(std::count(in2.begin(), in2.end(), top), 10);
    EXPECT_LT(*std::max_element(in1.begin(), in1.end()), 8.01) << "In 1 is Out 1, unclipped";
}

}  // namespace
