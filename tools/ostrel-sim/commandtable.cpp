/*
 * Keeps a list of handlers per masked code, so the acknowledge bit never selects another list.
 * Empty handlers are dropped, since calling one would throw.
 */
#include "ostrel-sim/commandtable.h"

void CommandTable::On(uint8_t code, CommandHandler handler) {
    if (handler) FHandlers[code & Protocol::CommandMask].push_back(std::move(handler));
}

bool CommandTable::Has(uint8_t code) const {
    return !FHandlers[code & Protocol::CommandMask].empty();
}

bool CommandTable::Handle(BoardIo& io, const BoardPacket& packet) const {
    const auto& handlers = FHandlers[packet.Code()];
    for (const CommandHandler& handler : handlers) handler(io, packet);
    return !handlers.empty();
}
