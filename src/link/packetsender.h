#pragma once

#include <cstdint>
#include <memory>

class TSendJob;

// Where everything that talks to the board sends: the link's paced send queue (TSendQueue), or a
// test's stand-in. Nothing here waits: a packet or a job is queued and the call returns at once;
// the link writes the packets in the order they were queued, each at least the settle interval
// after the one before.
class TPacketSender {
public:
    virtual ~TPacketSender() = default;

    // Queues one packet.
    virtual void SendPacket(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) = 0;
    // Queues a job of many packets after what is queued now; the sender owns it from here on and
    // deletes it once it has told its end (TSendJob::finished). Connect to it before handing it
    // over.
    virtual void Run(std::unique_ptr<TSendJob> job) = 0;
};
