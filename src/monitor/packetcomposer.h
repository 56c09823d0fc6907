#pragma once

#include <cstdint>

class TTxBuffer;

// The manual half of the composer: a whole packet, or one byte per click with its own running
// XOR. Bytes go into the transmit buffer and are shown through the buffer's byteShown signal; the
// caller writes the buffer to the port.
class TPacketComposer {
public:
    explicit TPacketComposer(TTxBuffer& txBuffer);

    // The command byte with the acknowledge request bit set when asked for.
    static uint8_t CommandByte(uint8_t command, bool requestAck);

    // Puts a whole packet with its checksum into the transmit buffer.
    void AssembleWhole(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3);

    // Puts the next byte of a one-byte sequence into the transmit buffer: the command at step 0,
    // parameter 1..3 at steps 1..3, at step 4 the XOR of the four bytes pushed in this sequence.
    // Returns true when that checksum byte went out; the step is then 0 again.
    bool PushNextByte(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3);

    // Abandons an unfinished sequence: the next byte is a command byte.
    void StartOver() { FOneByteStep = 0; }

    int OneByteStep() const { return FOneByteStep; }

private:
    TTxBuffer& FTxBuffer;
    int FOneByteStep = 0;
    uint8_t FOneByteChecksum = 0;
};
