/*
 * Answers the special commands from the options, the serial number given at construction and two
 * pieces of state kept here. The table leads to Special, which checks the frame before it picks a
 * reply. The debug flag and the count of openings carry over from one connection to the next.
 */
#include "ostrel-sim/specialcommandfeature.h"

#include <algorithm>

#include "link/protocol.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/commandtable.h"
#include "ostrel-sim/simulatoroptions.h"

void SpecialCommandFeature::AddHandlers(CommandTable& table) {
    table.On(Protocol::CmdSpecial, [this](BoardIo& io, const BoardPacket& p) { Special(io, p); });
}

void SpecialCommandFeature::PortOpened(BoardIo& io) {
    Q_UNUSED(io);
    ++FStarts;
}

void SpecialCommandFeature::Special(BoardIo& io, const BoardPacket& p) {
    const uint8_t letter = p.Parameter1;
    const uint8_t check = Protocol::SpecialCheckLetter(letter);
    // Zero is tested on its own, because a packet whose Parameter2 is 0 would otherwise match it.
    if (check == 0 || p.Parameter2 != check || p.Parameter3 != Protocol::SpecialEnd) return;

    const SimulatorOptions& options = io.Options();
    const auto reply16 = [&io, letter](int value) {
        // Values outside 16 bits are held at the limit instead of wrapping: 70000 goes out as
        // 0xFFFF, and 1000 (0x03E8) as 0xE8, 0x03.
        const auto v = static_cast<uint16_t>(std::clamp(value, 0, 0xFFFF));
        io.Send(Protocol::CmdSpecial, letter, uint8_t(v & 0xFF), uint8_t(v >> 8));
    };
    switch (letter) {
        case Protocol::SpecialVersion:
            io.Send(Protocol::CmdSpecial, letter, options.versionMajor, options.versionMinor);
            break;
        case Protocol::SpecialSerialNumber:
            reply16(FSerialNumber);
            break;
        case Protocol::SpecialGetValues:
            io.Send(Protocol::CmdSpecial, letter, options.autoMode, options.atdMode);
            break;
        case Protocol::SpecialStartBootloader:
            io.Send(Protocol::CmdSpecial, letter, 0, 0);
            break;
        case Protocol::SpecialToggleDebugMode:
            // Flipped before the reply, which therefore carries the new state: 1 for the first
            // command, 0 for the second.
            FDebugMode = !FDebugMode;
            io.Send(Protocol::CmdSpecial, letter, FDebugMode ? 1 : 0, 0);
            break;
        case Protocol::SpecialGetIntervals:
            reply16(options.clockIntervalMs);
            break;
        case Protocol::SpecialGetStarts:
            reply16(FStarts);
            break;
        default:
            break;
    }
}
