#pragma once

#include <array>
#include <cstdint>

#include "ostrel-sim/boardfeature.h"
#include "ostrel-sim/generatorchannel.h"

struct BoardPacket;

// The board's two-channel function generator. 0x60 packets set the selected channel's waveform,
// frequency, amplitude, offset, invert flag and output state, and each accepted one is answered
// with a 0x60 report of the same sub-code carrying what the board now holds. 0x61 packets load
// the selected channel's arbitrary samples (count, then the samples), 0x62 packets its phasors
// (maximum harmonic, then magnitude and angle per harmonic). The generator keeps its settings
// while no program holds the port, as a board does.
//
// Other features read the outputs through io.Feature<GeneratorFeature>()->OutputVolts(...), on
// the board's thread.
class GeneratorFeature : public BoardFeature {
public:
    static constexpr int ChannelCount = 2;

    GeneratorFeature();

    void AddHandlers(CommandTable& table) override;
    // An upload cut short by a closed port ends there; the samples received stay.
    void PortClosed() override;

    // The output of channel 0 or 1 at a time in seconds (any origin; the waveforms repeat with
    // their period). 0 V for an output that is off or a channel that does not exist.
    double OutputVolts(int channel, double timeSeconds) const;
    // The same in the counts of a 'Q' packet.
    int16_t OutputCounts(int channel, double timeSeconds) const;

    // The channel that 0x60 sub-codes 1..8, 0x61 and 0x62 apply to.
    int SelectedChannel() const { return FSelected; }
    // The state of channel 0 or 1 (clamped to those).
    const GeneratorChannel& Channel(int channel) const;

private:
    void Wave(BoardIo& io, const BoardPacket& packet);
    void ArbWave(const BoardPacket& packet);
    void Phasors(const BoardPacket& packet);
    GeneratorChannel& Selected() { return FChannels[static_cast<size_t>(FSelected)]; }

    std::array<GeneratorChannel, ChannelCount> FChannels;
    int FSelected = 0;
};
