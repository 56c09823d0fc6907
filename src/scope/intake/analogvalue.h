#pragma once

#include <optional>

#include "link/packet.h"

// One analog value of the board: the channel slot it belongs to (inputs 0..3, outputs 4..5) and
// its volts.
struct TAnalogValue {
    int Slot = 0;
    double Volts = 0.0;
};

// The value a packet carries: 'P' (0x50) for an input, 'Q' (0x51) for an output, exactly as
// received (0xD0 is not an analog packet); none for any other packet or a channel out of range.
std::optional<TAnalogValue> AnalogValueOf(const TPacket& packet);
