/*
 * Turns generator actions into 0x60 packets passed to the given send function. Setting packets and
 * output on/off carry the acknowledge bit, while channel selection and the switch-off that opens
 * an update do not. Physical values go through the conversion functions first, then out as two
 * bytes.
 */
#include "generator/wavecommands.h"

#include "generator/waveconversions.h"
#include "link/protocol.h"

namespace {

constexpr uint8_t WaveAck = Protocol::CmdWave | Protocol::AckRequestBit;  // 0xE0

// Low byte first: 100 Hz is code 25600 (0x6400), sent as 0x00, 0x64.
void SendCode(const SendPacketFn& send, uint8_t subCode, uint16_t code) {
    send(WaveAck, subCode, LowByte(code), HighByte(code));
}

}  // namespace

void SendWaveChannel(const SendPacketFn& send, int channel) {
    const auto p2 = static_cast<uint8_t>(channel);
    send(Protocol::CmdWave, Protocol::WaveChannelSelect, p2, 0);
    send(Protocol::CmdWave, Protocol::WaveChannel, p2, 0);
}

void SendWaveStart(const SendPacketFn& send) { send(WaveAck, Protocol::WaveOn, 0, 0); }

void SendWaveStop(const SendPacketFn& send) { send(WaveAck, Protocol::WaveOff, 0, 0); }

void SendWaveUpdate(const SendPacketFn& send, const TWaveSettings& settings,
                    const std::function<bool()>& outputOn) {
    send(Protocol::CmdWave, Protocol::WaveOff, 0, 0);
    send(WaveAck, Protocol::WaveFunction, static_cast<uint8_t>(settings.Function), 0);
    SendCode(send, Protocol::WaveFrequency, FrequencyCode(settings.Frequency));
    SendCode(send, Protocol::WaveAmplitude, AmplitudeCode(settings.Amplitude));
    SendCode(send, Protocol::WaveOffset, OffsetCode(settings.Offset));
    send(WaveAck, Protocol::WaveInvert, settings.Invert ? 1 : 0, 0);
    // Asked only now, so a change of the output state during the six packets counts. Without a
    // function the output stays off.
    if (outputOn && outputOn()) SendWaveStart(send);
}
