#pragma once

#include <functional>
#include <vector>

#include "link/packetsender.h"
#include "link/sendjob.h"

// What Update sends: the entries as they stand when the user presses it.
struct TWaveSettings {
    int Function = 0;  // waveform index 0..6
    double Frequency = 1.0;
    double Amplitude = 0.0;
    double Offset = 0.0;
    bool Invert = false;
};

// The 0x60 commands of the generator panel, each sent through the link's sender.

// Selects an output channel and asks for its status: (0x60, 7, channel, 0), (0x60, 0, channel, 0).
void SendWaveChannel(TPacketSender& sender, int channel);

// Output on (0xE0, 5, 0, 0) and off (0xE0, 6, 0, 0).
void SendWaveStart(TPacketSender& sender);
void SendWaveStop(TPacketSender& sender);

// Update: output off, waveform, frequency, amplitude, offset, invert; then, if outputOn() still
// answers true when those six packets have gone, output on again. A close lets it finish, so the
// board never keeps half of a setting.
class TWaveUpdateJob : public TSendJob {
    Q_OBJECT
public:
    TWaveUpdateJob(const TWaveSettings& settings, std::function<bool()> outputOn);
    std::optional<TOutgoingPacket> NextPacket() override;
    bool EndsOnClose() const override { return false; }

private:
    std::vector<TOutgoingPacket> FPackets;
    size_t FNext = 0;
    std::function<bool()> FOutputOn;
};
