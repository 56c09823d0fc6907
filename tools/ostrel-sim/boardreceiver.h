#pragma once

#include <cstddef>
#include <vector>

#include "ostrel-sim/boardpacket.h"

class BoardIo;
class CommandTable;

// What the board does with the bytes from the PC: finds the packets in them, sends back unchanged
// a packet that asks for an acknowledgement, and then runs the handlers of its command code.
class BoardReceiver {
public:
    explicit BoardReceiver(const CommandTable& table) : FTable(table) {}

    // The packets that the bytes complete, in order; they are not carried out yet.
    std::vector<BoardPacket> Frame(const char* bytes, size_t count);
    // The acknowledge echo, then the packet's handlers.
    void Carry(BoardIo& io, const BoardPacket& packet) const;
    // Forgets a partly received packet (a program opened or closed the port).
    void Reset() { FFramer.Reset(); }

private:
    const CommandTable& FTable;
    BoardFramer FFramer;
};
