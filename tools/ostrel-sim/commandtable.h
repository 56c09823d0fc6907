#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "ostrel-sim/boardpacket.h"

class BoardIo;

// What the board does with one received packet of a given command code.
using CommandHandler = std::function<void(BoardIo& io, const BoardPacket& packet)>;

// The board's handlers, by command code (the low seven bits of the command byte). A code may
// have several handlers; they run in the order they were added.
class CommandTable {
public:
    void On(uint8_t code, CommandHandler handler);
    bool Has(uint8_t code) const;
    // Runs the handlers of the packet's code; false when it has none.
    bool Handle(BoardIo& io, const BoardPacket& packet) const;

private:
    std::array<std::vector<CommandHandler>, 128> FHandlers;
};
