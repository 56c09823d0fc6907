/*
 * Frame keeps its framer between calls, so a packet split over two reads is completed by the
 * second. Carry then acts on one framed packet at a time.
 */
#include "ostrel-sim/boardreceiver.h"

#include "ostrel-sim/boardio.h"
#include "ostrel-sim/commandtable.h"

std::vector<BoardPacket> BoardReceiver::Frame(const char* bytes, size_t count) {
    std::vector<BoardPacket> framed;
    BoardPacket packet;
    for (size_t i = 0; i < count; ++i)
        if (FFramer.Push(static_cast<uint8_t>(bytes[i]), packet)) framed.push_back(packet);
    return framed;
}

void BoardReceiver::Carry(BoardIo& io, const BoardPacket& packet) const {
    if (packet.AckRequested()) io.Send(packet);
    FTable.Handle(io, packet);
}
