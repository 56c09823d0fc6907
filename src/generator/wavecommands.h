#pragma once

#include <functional>

#include "link/packetsender.h"

// What Update sends: the entries as they stand when the user presses it.
struct TWaveSettings {
    int Function = 0;  // waveform index 0..6
    double Frequency = 1.0;
    double Amplitude = 0.0;
    double Offset = 0.0;
    bool Invert = false;
};

// The 0x60 commands of the generator panel, each sent through the link's SendPacket.

// Selects an output channel and asks for its status: (0x60, 7, channel, 0), (0x60, 0, channel, 0).
void SendWaveChannel(const SendPacketFn& send, int channel);

// Output on (0xE0, 5, 0, 0) and off (0xE0, 6, 0, 0).
void SendWaveStart(const SendPacketFn& send);
void SendWaveStop(const SendPacketFn& send);

// Update: output off, waveform, frequency, amplitude, offset, invert; then, if outputOn() still
// answers true after those six packets, output on again.
void SendWaveUpdate(const SendPacketFn& send, const TWaveSettings& settings,
                    const std::function<bool()>& outputOn);
