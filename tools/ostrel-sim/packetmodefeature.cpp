#include "packetmodefeature.h"

#include "boardio.h"
#include "commandtable.h"
#include "protocol.h"

void PacketModeFeature::AddHandlers(CommandTable& table) {
    table.On(Protocol::CmdPacketMode,
             [this](BoardIo& io, const BoardPacket& p) { Request(io, p); });
}

void PacketModeFeature::Request(BoardIo& io, const BoardPacket& p) {
    if (p.Parameter1 != Protocol::PacketModeRequest) return;
    if (p.Parameter2 != Protocol::PacketModeSynchronous &&
        p.Parameter2 != Protocol::PacketModeAsynchronous)
        return;
    FSynchronous = p.Parameter2 == Protocol::PacketModeSynchronous;
    io.Send(Protocol::CmdPacketMode, Protocol::PacketModeRequest, p.Parameter2, 0);
}
