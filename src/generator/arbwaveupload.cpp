/*
 * Hands out the packets of an arbitrary wave upload one per call: the sample count, then the
 * samples in order, then nothing.
 */
#include "generator/arbwaveupload.h"

#include "generator/waveconversions.h"
#include "link/protocol.h"

std::optional<TOutgoingPacket> TArbWaveJob::NextPacket() {
    constexpr uint8_t ArbAck = Protocol::CmdArbWave | Protocol::AckRequestBit;  // 0xE1
    if (FNext > FSamples.size()) return std::nullopt;
    // FNext has already moved on when the sample is read: the second call raises it from 1 to 2
    // and sends FSamples[0].
    if (FNext++ == 0) {
        const auto count = static_cast<uint16_t>(FSamples.size());
        return TOutgoingPacket{ArbAck, Protocol::ArbCount, LowByte(count), HighByte(count)};
    }
    const auto code = static_cast<uint16_t>(FSamples[FNext - 2]);
    return TOutgoingPacket{ArbAck, Protocol::ArbData, LowByte(code), HighByte(code)};
}
