#pragma once

#include <cstdint>
#include <vector>

// One phasor of the generator's "Phasors" waveform as the PC sent it: magnitude 32767 per unit,
// angle 1000 per turn.
struct GeneratorPhasor {
    uint16_t MagnitudeCode = 0;
    uint16_t AngleCode = 0;
};

// One channel of the board's function generator: what the 0x60, 0x61 and 0x62 packets set, and
// the output synthesised from it. Codes are kept as the packets carry them.
struct GeneratorChannel {
    // Waveform indices of the 0x60 sub-code 1.
    enum Function : uint8_t {
        fnSine = 0,
        fnSquare = 1,
        fnTriangle = 2,
        fnSawtooth = 3,
        fnNoise = 4,
        fnArbitrary = 5,
        fnPhasors = 6,
    };
    static constexpr uint8_t FunctionCount = 7;

    static constexpr double FrequencyCountsPerHz = 256.0;
    static constexpr double CountsPerVolt = 3276.7;
    static constexpr double MaxVolts = 10.0;
    static constexpr uint16_t MaxFrequencyCode = 25600;  // 100 Hz
    static constexpr int16_t MaxVoltsCode = 32767;       // +10 V; -10 V is -32767
    static constexpr int MaxArbSamples = 1000;
    static constexpr int MaxHarmonic = 25;
    static constexpr double MagnitudeFullScale = 32767.0;
    static constexpr double AngleCountsPerTurn = 1000.0;
    // The noise waveform takes a new value this often, whatever the frequency.
    static constexpr double NoiseRateHz = 10000.0;

    int Index = 0;  // 0 or 1; seeds the noise, so the two channels differ
    uint8_t Function = fnSine;
    uint16_t FrequencyCode = 256;  // 1.0 Hz
    int16_t AmplitudeCode = 0;     // 0..32767
    int16_t OffsetCode = 0;        // -32767..32767
    bool On = false;
    bool Inverted = false;

    // The arbitrary waveform: the samples received since the last count packet, at most
    // ArbExpected of them.
    std::vector<int16_t> ArbSamples;
    int ArbExpected = 0;

    // The phasors of harmonics 0..N announced by the last count packet; magnitudes and angles fill
    // them in harmonic order as they arrive.
    std::vector<GeneratorPhasor> Phasors;
    int PhasorMagnitudesReceived = 0;
    int PhasorAnglesReceived = 0;

    double FrequencyHz() const { return FrequencyCode / FrequencyCountsPerHz; }
    double AmplitudeVolts() const { return AmplitudeCode / CountsPerVolt; }
    double OffsetVolts() const { return OffsetCode / CountsPerVolt; }

    // The waveform alone at a time: -1..1 for the shapes and the arbitrary samples (full scale
    // 32767), the phasor sum for "Phasors" (magnitude 1 is full scale). Not inverted, not scaled.
    double Shape(double timeSeconds) const;
    // The output in volts: 0 while off; otherwise offset + amplitude x shape, the shape negated
    // when inverted, limited to -10..10 V.
    double OutputVolts(double timeSeconds) const;
    // OutputVolts in the counts of a 'Q' packet (3276.7 per volt, -32767..32767).
    int16_t OutputCounts(double timeSeconds) const;
};
