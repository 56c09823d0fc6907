#pragma once

#include "ostrel-sim/boardfeature.h"

struct BoardPacket;

// The board's packet mode. The PC asks for a mode with 0x0A, sub-code 2 and the mode (1
// synchronous, 0 asynchronous); the board takes it and answers 0x0A 2 mode. Other modes are
// ignored. Every new connection starts asynchronous, as the board's announcement says.
//
// Streaming features ask io.Feature<PacketModeFeature>()->Synchronous() on the board's thread.
class PacketModeFeature : public BoardFeature {
public:
    void AddHandlers(CommandTable& table) override;
    void PortClosed() override { FSynchronous = false; }

    bool Synchronous() const { return FSynchronous; }

private:
    void Request(BoardIo& io, const BoardPacket& packet);

    bool FSynchronous = false;
};
