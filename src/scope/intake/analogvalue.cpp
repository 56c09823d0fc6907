/*
 * Picks the channel and the volt scale by the packet's command, and checks the channel number
 * against that command's own range.
 */
#include "scope/intake/analogvalue.h"

#include "base/conversions.h"
#include "link/protocol.h"
#include "scope/channels/channeldefaults.h"

std::optional<TAnalogValue> AnalogValueOf(const TPacket& packet) {
    const int value = packet.SignedValue16();
    switch (packet.Command) {
        case Protocol::CmdAnalogInput:
            if (packet.Parameter1 >= NbInputs) return std::nullopt;
            return TAnalogValue{packet.Parameter1, value * InputVoltsPerCount};
        case Protocol::CmdAnalogOutput:
            if (packet.Parameter1 >= NbOutputs) return std::nullopt;
            // Outputs follow the inputs in the slots: output 1 is slot 4 + 1 = 5.
            return TAnalogValue{NbInputs + packet.Parameter1, value / OutputCountsPerVolt};
        default:
            return std::nullopt;
    }
}
