/*
 * Fills the transmit buffer with outgoing bytes, either a complete packet in one call or one byte
 * per call over five calls, with the position and running XOR kept in between.
 */
#include "monitor/packetcomposer.h"

#include "link/packet.h"

TPacketComposer::TPacketComposer(TTxBuffer& txBuffer) : FTxBuffer(txBuffer) {}

uint8_t TPacketComposer::CommandByte(uint8_t command, bool requestAck) {
    return requestAck ? static_cast<uint8_t>(command | Protocol::AckRequestBit) : command;
}

void TPacketComposer::AssembleWhole(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) {
    FTxBuffer.AssemblePacket(command, p1, p2, p3);
}

bool TPacketComposer::PushNextByte(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) {
    const uint8_t bytes[4] = {command, p1, p2, p3};
    // Clearing at step 0 also covers a sequence abandoned through StartOver, which resets only the
    // step.
    if (FOneByteStep == 0) FOneByteChecksum = 0;
    const int position = FOneByteStep;
    const uint8_t b = position < 4 ? bytes[position] : FOneByteChecksum;
    FTxBuffer.ShowByte(position, b);
    FTxBuffer.PushTxByte(b);
    if (position == 4) {
        FOneByteStep = 0;
        return true;
    }
    // The XOR covers the bytes really pushed, even if the arguments change between calls: 0x50, 1,
    // 2, 4 end in 0x57.
    FOneByteChecksum ^= b;
    FOneByteStep = position + 1;
    return false;
}
