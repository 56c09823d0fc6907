#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "link/packetsender.h"

// One packet as handed to SendPacket.
struct TSent {
    uint8_t Command, P1, P2, P3;
    bool operator==(const TSent&) const = default;
};

inline void PrintTo(const TSent& p, std::ostream* os) {
    *os << std::hex << "(0x" << int(p.Command) << " 0x" << int(p.P1) << " 0x" << int(p.P2) << " 0x"
        << int(p.P3) << ")" << std::dec;
}

// Stands in for the link's SendPacket: keeps every packet in order.
struct TSentPackets {
    std::vector<TSent> Packets;
    SendPacketFn Fn() {
        return [this](uint8_t c, uint8_t p1, uint8_t p2, uint8_t p3) {
            Packets.push_back({c, p1, p2, p3});
        };
    }
};
