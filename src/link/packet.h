#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "link/protocol.h"

// One five-byte packet in wire order.
struct TPacket {
    uint8_t Command = 0;
    uint8_t Parameter1 = 0;
    uint8_t Parameter2 = 0;
    uint8_t Parameter3 = 0;
    uint8_t Checksum = 0;

    uint8_t Code() const { return Command & Protocol::CommandMask; }
    // Parameter2 low byte, Parameter3 high byte.
    uint16_t Value16() const { return static_cast<uint16_t>(Parameter2 | (Parameter3 << 8)); }
    int16_t SignedValue16() const { return static_cast<int16_t>(Value16()); }
    uint8_t operator[](int i) const;
};

enum TReceiveResult { rrNone = 0, rrPacket = 1, rrBadChecksum = 2 };

uint8_t PacketChecksum(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3);

// " 0x41 65  'A'": hexadecimal, decimal, and the raw character (Latin-1) between apostrophes.
QString ByteDisplayText(uint8_t b);

// The 1000-byte transmit buffer that outgoing packets are assembled into.
class TTxBuffer : public QObject {
    Q_OBJECT
public:
    static constexpr int Capacity = 1000;

    // Shows one byte in Tx box `position` (0 command .. 4 checksum): emits byteShown.
    void ShowByte(int position, uint8_t b) { emit byteShown(position, b); }
    // Appends b, or reports "Send buffer overflow" and drops it when the buffer is full.
    void PushTxByte(uint8_t b);
    // Appends a whole packet with its checksum and shows it in the Tx boxes.
    void AssemblePacket(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3);
    void Clear() { FTxCount = 0; }

    const uint8_t* Data() const { return FTxBuffer.data(); }
    int FTxCount = 0;
    uint8_t FTxChecksum = 0;

signals:
    // A byte for Tx box `position`, as a packet is assembled or composed by hand.
    void byteShown(int position, uint8_t b);

private:
    std::array<uint8_t, Capacity> FTxBuffer{};
};

// The sliding five-byte receive window that finds packets in the byte stream by their checksum.
class TRxWindow : public QObject {
    Q_OBJECT
public:
    // Reads bytes through readByte until a packet is complete or no byte is waiting.
    TReceiveResult ReceivePacket(const std::function<bool(uint8_t&)>& readByte);

    TPacket& Window() { return FRxWindow; }
    const TPacket& Window() const { return FRxWindow; }
    int FRxCount = 0;
    TReceiveResult FRxResult = rrNone;

signals:
    // After every byte enters the window, with the window and FRxCount, so the Rx boxes and
    // BytesInPacketLabel can follow.
    void windowChanged(const TPacket& window, int rxCount);

private:
    TPacket FRxWindow;
};
