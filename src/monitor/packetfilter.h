#pragma once

#include "link/packet.h"

// The items of PacketCommandFilterComboBox, by index.
enum TCommandFilter : uint8_t {
    cfAllPackets = 0,
    cfAnalogInput = 1,
    cfAnalogOutput = 2,
    cfControl = 3,
    cfWave = 4
};

// Whether the received list admits a receive result. Only good packets are admitted; the command
// byte is compared as received, bit 7 included. parameter1FilterIndex is the index of
// PacketParameter1FilterComboBox: 0 passes every first parameter, i + 1 only the byte i. "Wave"
// ignores the first-parameter filter.
bool PacketAdmitted(TReceiveResult result, const TPacket& packet, TCommandFilter commandFilter,
                    int parameter1FilterIndex);
