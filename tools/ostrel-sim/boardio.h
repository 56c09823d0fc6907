#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "ostrel-sim/boardpacket.h"

class BoardFeature;
struct SimulatorOptions;

// What a board feature may do: send packets to the PC, read the clock, and find the board's
// other features. Everything runs on the simulator's own thread.
class BoardIo {
public:
    virtual ~BoardIo() = default;

    // Queues a packet for the PC; dropped while no program holds the port.
    virtual void Send(const BoardPacket& packet) = 0;
    void Send(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) {
        Send(BoardPacket::Make(command, p1, p2, p3));
    }
    // Queues bytes as they are, for faults such as a stray byte or a broken checksum.
    virtual void SendRaw(const QByteArray& bytes) = 0;
    // Milliseconds since the simulator started, monotonic.
    virtual qint64 NowMs() const = 0;
    // True while a program holds the port.
    virtual bool PortOpen() const = 0;
    // The baud rate the program set on the line; 0 when it cannot be read.
    virtual int LineBaudRate() const { return 0; }
    virtual const SimulatorOptions& Options() const = 0;
    virtual const std::vector<BoardFeature*>& Features() const = 0;

    // The board's feature of type T, or null.
    template <class T>
    T* Feature() const {
        for (BoardFeature* feature : Features())
            if (T* found = dynamic_cast<T*>(feature)) return found;
        return nullptr;
    }
};
