#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

#include "link/protocol.h"

// One five-byte packet as the board sees it.
struct BoardPacket {
    uint8_t Command = 0;
    uint8_t Parameter1 = 0;
    uint8_t Parameter2 = 0;
    uint8_t Parameter3 = 0;
    uint8_t Checksum = 0;

    // A packet with its checksum filled in.
    static BoardPacket Make(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) {
        return {command, p1, p2, p3, Protocol::Checksum(command, p1, p2, p3)};
    }
    uint8_t Code() const { return Command & Protocol::CommandMask; }
    bool AckRequested() const { return (Command & Protocol::AckRequestBit) != 0; }
    uint16_t Value16() const { return static_cast<uint16_t>(Parameter2 | (Parameter3 << 8)); }
    QByteArray Bytes() const {
        const char bytes[5] = {char(Command), char(Parameter1), char(Parameter2), char(Parameter3),
                               char(Checksum)};
        return QByteArray(bytes, 5);
    }
    friend bool operator==(const BoardPacket&, const BoardPacket&) = default;
};

// Finds packets in the byte stream from the PC the way the PC does: a sliding five-byte window
// that locks on through the checksum.
class BoardFramer {
public:
    // Takes one byte; true when the window now holds a packet with a good checksum.
    bool Push(uint8_t b, BoardPacket& packet) {
        for (int i = 0; i < 4; ++i) FWindow[i] = FWindow[i + 1];
        FWindow[4] = b;
        if (++FCount < Protocol::PacketSize) return false;
        if (Protocol::Checksum(FWindow[0], FWindow[1], FWindow[2], FWindow[3]) != FWindow[4]) {
            FCount = Protocol::PacketSize - 1;
            return false;
        }
        FCount = 0;
        packet = {FWindow[0], FWindow[1], FWindow[2], FWindow[3], FWindow[4]};
        return true;
    }
    void Reset() { FCount = 0; }

private:
    std::array<uint8_t, 5> FWindow{};
    int FCount = 0;
};
