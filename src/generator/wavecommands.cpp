#include "generator/wavecommands.h"

#include "generator/waveconversions.h"
#include "link/protocol.h"

namespace {

constexpr uint8_t WaveAck = Protocol::CmdWave | Protocol::AckRequestBit;  // 0xE0

TOutgoingPacket CodePacket(uint8_t subCode, uint16_t code) {
    return {WaveAck, subCode, LowByte(code), HighByte(code)};
}

}  // namespace

void SendWaveChannel(TPacketSender& sender, int channel) {
    const auto p2 = static_cast<uint8_t>(channel);
    sender.SendPacket(Protocol::CmdWave, Protocol::WaveChannelSelect, p2, 0);
    sender.SendPacket(Protocol::CmdWave, Protocol::WaveChannel, p2, 0);
}

void SendWaveStart(TPacketSender& sender) { sender.SendPacket(WaveAck, Protocol::WaveOn, 0, 0); }

void SendWaveStop(TPacketSender& sender) { sender.SendPacket(WaveAck, Protocol::WaveOff, 0, 0); }

TWaveUpdateJob::TWaveUpdateJob(const TWaveSettings& settings, std::function<bool()> outputOn)
    : FPackets{{Protocol::CmdWave, Protocol::WaveOff, 0, 0},
               {WaveAck, Protocol::WaveFunction, static_cast<uint8_t>(settings.Function), 0},
               CodePacket(Protocol::WaveFrequency, FrequencyCode(settings.Frequency)),
               CodePacket(Protocol::WaveAmplitude, AmplitudeCode(settings.Amplitude)),
               CodePacket(Protocol::WaveOffset, OffsetCode(settings.Offset)),
               {WaveAck, Protocol::WaveInvert, uint8_t(settings.Invert ? 1 : 0), 0}},
      FOutputOn(std::move(outputOn)) {}

std::optional<TOutgoingPacket> TWaveUpdateJob::NextPacket() {
    if (FNext < FPackets.size()) return FPackets[FNext++];
    if (FNext++ == FPackets.size() && FOutputOn && FOutputOn())
        return TOutgoingPacket{WaveAck, Protocol::WaveOn, 0, 0};
    return std::nullopt;
}
