/*
 * Computes the generator's output at a given time from the channel's settings and uploaded tables
 * alone, with no state carried from call to call. OutputCounts rounds what OutputVolts gives,
 * which in turn scales, offsets and limits what Shape gives. Shape works on the fraction of the
 * period, except for noise, which goes by the time itself.
 */
#include "ostrel-sim/generatorchannel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// The fraction of the period at a time, 0 <= phase < 1.
double Phase(double frequencyHz, double timeSeconds) {
    const double turns = frequencyHz * timeSeconds;
    const double phase = turns - std::floor(turns);
    // floor makes negative times wrap too: -0.25 turns gives 0.75. A tiny negative value such as
    // -1e-20 would round to exactly 1.0, which is taken as 0.
    return phase < 1.0 ? phase : 0.0;
}

// A fixed pseudo-random value in -1..1 for each (channel, step): the same time always gives the
// same noise, so the output is a function of time like the other waveforms.
double NoiseAt(int channel, double timeSeconds) {
    const auto step = static_cast<int64_t>(std::floor(timeSeconds * GeneratorChannel::NoiseRateHz));
    uint64_t z = static_cast<uint64_t>(step) ^ (static_cast<uint64_t>(channel + 1) << 56);
    // splitmix64
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits divided by 2^52 give 0 up to just below 2, so the result runs from -1 to
    // just below 1.
    return static_cast<double>(z >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

}  // namespace

double GeneratorChannel::Shape(double timeSeconds) const {
    const double p = Phase(FrequencyHz(), timeSeconds);
    switch (Function) {
        case fnSine:
            return std::sin(TwoPi * p);
        case fnSquare:
            return p < 0.5 ? 1.0 : -1.0;
        case fnTriangle:
            // Rises through 0 at the start of the period, like the sine.
            if (p < 0.25) return 4.0 * p;
            if (p < 0.75) return 2.0 - 4.0 * p;
            return 4.0 * p - 4.0;
        case fnSawtooth:
            return 2.0 * p - 1.0;
        case fnNoise:
            return NoiseAt(Index, timeSeconds);
        case fnArbitrary: {
            if (ArbSamples.empty()) return 0.0;
            const auto count = static_cast<double>(ArbSamples.size());
            // With 1000 samples, p = 0.25 reads sample 250. The min keeps the index in the table
            // should p x count round up to count.
            const auto i = std::min(ArbSamples.size() - 1, static_cast<size_t>(p * count));
            return std::max(-1.0, ArbSamples[i] / double(MaxVoltsCode));
        }
        case fnPhasors: {
            double sum = 0.0;
            for (size_t k = 0; k < Phasors.size(); ++k) {
                const double magnitude = Phasors[k].MagnitudeCode / MagnitudeFullScale;
                const double angle = TwoPi * Phasors[k].AngleCode / AngleCountsPerTurn;
                sum += magnitude * std::cos(TwoPi * double(k) * p + angle);
            }
            return sum;
        }
        default:
            return 0.0;
    }
}

double GeneratorChannel::OutputVolts(double timeSeconds) const {
    if (!On) return 0.0;
    const double shape = Inverted ? -Shape(timeSeconds) : Shape(timeSeconds);
    // An offset of 5 V with an amplitude of 8 V peaks at 13 V, which is cut to 10 V.
    return std::clamp(OffsetVolts() + AmplitudeVolts() * shape, -MaxVolts, MaxVolts);
}

int16_t GeneratorChannel::OutputCounts(double timeSeconds) const {
    const double counts = std::round(OutputVolts(timeSeconds) * CountsPerVolt);
    return static_cast<int16_t>(std::clamp(counts, -double(MaxVoltsCode), double(MaxVoltsCode)));
}
