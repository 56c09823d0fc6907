/*
 * Handles the PC's request for a packet mode, keeps the mode as one flag that streaming features
 * read, and echoes the accepted mode as the answer.
 */
#include "ostrel-sim/packetmodefeature.h"

#include "link/protocol.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/commandtable.h"

void PacketModeFeature::AddHandlers(CommandTable& table) {
    table.On(Protocol::CmdPacketMode,
             [this](BoardIo& io, const BoardPacket& p) { Request(io, p); });
}

void PacketModeFeature::Request(BoardIo& io, const BoardPacket& p) {
    if (p.Parameter1 != Protocol::PacketModeRequest) return;
    // Checked before the flag changes, so an unknown mode leaves the current one in force.
    if (p.Parameter2 != Protocol::PacketModeSynchronous &&
        p.Parameter2 != Protocol::PacketModeAsynchronous)
        return;
    FSynchronous = p.Parameter2 == Protocol::PacketModeSynchronous;
    io.Send(Protocol::CmdPacketMode, Protocol::PacketModeRequest, p.Parameter2, 0);
}
