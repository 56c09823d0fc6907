#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "link/packetsender.h"

// One packet as a panel handed it to SendPacket.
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

// Stands in for the link: records every packet in order. OnSend, when set, runs after each
// packet is recorded, where the link would pump events during its settle delay.
class TPacketRecorder {
public:
    SendPacketFn Fn() {
        return [this](uint8_t c, uint8_t p1, uint8_t p2, uint8_t p3) {
            Packets.push_back({c, p1, p2, p3});
            if (OnSend) OnSend();
        };
    }
    std::vector<TSentPacket> Packets;
    std::function<void()> OnSend;
};
