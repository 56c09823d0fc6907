#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "boardfeature.h"

struct BoardPacket;

// The board's phasor memory: the harmonics that 0x62 packets upload, and the generator's
// waveform "Phasors" (waveform index 6) synthesised from them.
//
// An upload is (0x62, 1, N) and then, for k = 0..N, the magnitude (0x62, 2, code) and the angle
// (0x62, 3, code) of harmonic k. The board plays the table of the last complete upload; one cut
// short leaves the previous table in place. Harmonics above 25 are not kept.
//
// The generator's output for "Phasors" is offset + amplitude x Value(phase), as for its other
// waveforms: a feature that synthesises the outputs finds this one with
// io.Feature<PhasorWaveFeature>().
class PhasorWaveFeature : public BoardFeature {
public:
    static constexpr int MaxHarmonic = 25;
    static constexpr double MagnitudeFullScale = 32767;  // code of magnitude 1
    static constexpr double AngleCountsPerTurn = 1000;

    struct Harmonic {
        uint16_t Magnitude = 0;  // code: 32767 is 1
        uint16_t Angle = 0;      // code: 1000 is one turn
        bool operator==(const Harmonic&) const = default;
    };

    void AddHandlers(CommandTable& table) override;
    // The packet of a 0x62 command (also for tests that drive the feature directly).
    void Handle(const BoardPacket& packet);

    // The table the board plays: harmonics 0..N of the last complete upload, empty before one.
    std::vector<Harmonic> Harmonics() const;
    // The waveform at a point of its period, phase in turns: the sum over the table of
    // m_k cos(2 pi (k phase + a_k)), m_k the magnitude (1 at full scale), a_k the angle in turns.
    double Value(double phase) const;

private:
    mutable std::mutex FMutex;
    std::vector<Harmonic> FActive;
    std::vector<Harmonic> FPending;
    int FNext = 0;
    bool FReceiving = false;
};
