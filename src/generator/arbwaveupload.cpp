/*
 * Uploads samples in order as packets of two data bytes, low byte first, after a packet that
 * announces their count.
 */
#include "generator/arbwaveupload.h"

#include "generator/waveconversions.h"
#include "link/protocol.h"

bool SendArbWave(const SendPacketFn& send, const std::vector<int16_t>& samples,
                 const std::function<bool(int sent)>& sent) {
    constexpr uint8_t ArbAck = Protocol::CmdArbWave | Protocol::AckRequestBit;  // 0xE1
    // The count field has 16 bits, so samples may number at most 65535.
    const auto count = static_cast<uint16_t>(samples.size());
    send(ArbAck, Protocol::ArbCount, LowByte(count), HighByte(count));
    int done = 0;
    for (const int16_t sample : samples) {
        // The bit pattern is kept: -2 travels as 0xFFFE.
        const auto code = static_cast<uint16_t>(sample);
        send(ArbAck, Protocol::ArbData, LowByte(code), HighByte(code));
        ++done;
        if (sent && !sent(done)) return false;
    }
    return true;
}
