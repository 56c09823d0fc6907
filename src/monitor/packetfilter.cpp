/*
 * Decides whether a receive result passes the command and first-parameter choices; it keeps no
 * state.
 */
#include "monitor/packetfilter.h"

bool PacketAdmitted(TReceiveResult result, const TPacket& packet, TCommandFilter commandFilter,
                    int parameter1FilterIndex) {
    if (result != rrPacket) return false;
    // Index 66 passes only byte 65. A negative index, as a combo box gives without a selection,
    // passes everything like 0.
    const bool parameterPasses =
        parameter1FilterIndex <= 0 || packet.Parameter1 == parameter1FilterIndex - 1;
    switch (commandFilter) {
        case cfAllPackets:
            // The first-parameter choice isn't consulted here either.
            return true;
        case cfAnalogInput:
            return packet.Command == Protocol::CmdAnalogInput && parameterPasses;
        case cfAnalogOutput:
            return packet.Command == Protocol::CmdAnalogOutput && parameterPasses;
        case cfControl:
            return packet.Command == Protocol::CmdControl && parameterPasses;
        case cfWave:
            return packet.Command == Protocol::CmdWave;
    }
    // Reached only by a value outside the enumerators, which admits nothing.
    return false;
}
