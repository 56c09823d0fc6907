#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "link/packetsender.h"
#include "link/sendjob.h"

// One packet as a panel handed it to the sender.
struct TSentPacket {
    uint8_t Command;
    uint8_t P1;
    uint8_t P2;
    uint8_t P3;
    bool operator==(const TSentPacket&) const = default;
};

inline void PrintTo(const TSentPacket& p, std::ostream* os) {
    *os << std::hex << "(0x" << int(p.Command) << ", " << int(p.P1) << ", 0x" << int(p.P2) << ", 0x"
        << int(p.P3) << ")" << std::dec;
}

// Stands in for the link's sender: records every packet in order, and runs a job to its end at
// once, packet after packet. OnSend, when set, runs after each packet is recorded, where the link
// would give the event loop its turn between packets; a test that changes Session there takes the
// board away in the middle of a job.
class TPacketRecorder : public TPacketSender {
public:
    explicit TPacketRecorder(unsigned session = 0) : Session(session) {}
    void SendPacket(uint8_t c, uint8_t p1, uint8_t p2, uint8_t p3) override {
        Packets.push_back({c, p1, p2, p3});
        if (OnSend) OnSend();
    }
    void Run(std::unique_ptr<TSendJob> job) override {
        TSendJob::TEnd end = TSendJob::jeComplete;
        while (const std::optional<TOutgoingPacket> p = job->Step(Session, end)) {
            SendPacket(p->Command, p->P1, p->P2, p->P3);
            job->CountSent();
        }
        job->Finish(end);
    }

    std::vector<TSentPacket> Packets;
    std::function<void()> OnSend;
    // The connection a job runs on: 0 (none) unless a test says otherwise.
    unsigned Session = 0;
};
