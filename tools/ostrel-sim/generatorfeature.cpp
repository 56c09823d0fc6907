/*
 * Applies the generator's packets to two channel records and computes their outputs on request.
 * AddHandlers ties the three commands to Wave, ArbWave and Phasors, which act on the channel
 * chosen by the last accepted channel-select packet, channel 0 at first. Wave answers what it
 * accepts; the two upload handlers change their tables silently and find their place by how much
 * has arrived so far. OutputVolts and OutputCounts read the same records without a lock, so they
 * belong on the thread that runs the handlers.
 */
#include "ostrel-sim/generatorfeature.h"

#include <algorithm>

#include "link/protocol.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/commandtable.h"

namespace {

uint8_t Low(uint16_t value) { return static_cast<uint8_t>(value & 0xFF); }
uint8_t High(uint16_t value) { return static_cast<uint8_t>(value >> 8); }

}  // namespace

GeneratorFeature::GeneratorFeature() {
    for (int i = 0; i < ChannelCount; ++i) FChannels[static_cast<size_t>(i)].Index = i;
}

// The handlers hold a pointer to this feature, so it must outlive the table's use of them.
void GeneratorFeature::AddHandlers(CommandTable& table) {
    table.On(Protocol::CmdWave, [this](BoardIo& io, const BoardPacket& p) { Wave(io, p); });
    table.On(Protocol::CmdArbWave, [this](BoardIo&, const BoardPacket& p) { ArbWave(p); });
    table.On(Protocol::CmdPhasors, [this](BoardIo&, const BoardPacket& p) { Phasors(p); });
}

void GeneratorFeature::PortClosed() {
    for (GeneratorChannel& channel : FChannels) {
        // With 250 of 1000 samples received the count becomes 250, so further sample packets are
        // dropped until a new count packet arrives.
        channel.ArbExpected = static_cast<int>(channel.ArbSamples.size());
        // Five magnitudes and three angles leave five phasors, the last two with angle 0.
        channel.Phasors.resize(static_cast<size_t>(
            std::max(channel.PhasorMagnitudesReceived, channel.PhasorAnglesReceived)));
    }
}

double GeneratorFeature::OutputVolts(int channel, double timeSeconds) const {
    if (channel < 0 || channel >= ChannelCount) return 0.0;
    return FChannels[static_cast<size_t>(channel)].OutputVolts(timeSeconds);
}

int16_t GeneratorFeature::OutputCounts(int channel, double timeSeconds) const {
    if (channel < 0 || channel >= ChannelCount) return 0;
    return FChannels[static_cast<size_t>(channel)].OutputCounts(timeSeconds);
}

const GeneratorChannel& GeneratorFeature::Channel(int channel) const {
    return FChannels[static_cast<size_t>(std::clamp(channel, 0, ChannelCount - 1))];
}

// Each accepted command is reported back with its sub-code and what the board now holds; a
// command the board cannot carry out (an unknown sub-code, a channel or waveform it does not have)
// is ignored and not reported.
void GeneratorFeature::Wave(BoardIo& io, const BoardPacket& p) {
    const auto report = [&io](uint8_t subCode, uint8_t p2, uint8_t p3) {
        io.Send(Protocol::CmdWave, subCode, p2, p3);
    };
    // Low byte first: 256 goes out as 0 then 1. Going through uint16_t keeps the bits of a
    // negative code, so -1 goes out as 255 and 255.
    const auto reportCode = [&report](uint8_t subCode, int16_t code) {
        const auto value = static_cast<uint16_t>(code);
        report(subCode, Low(value), High(value));
    };
    // Signed reading of the value for amplitude and offset: 0xFFFF is -1. The frequency reads it
    // unsigned.
    const auto code = static_cast<int16_t>(p.Value16());
    GeneratorChannel& channel = Selected();
    switch (p.Parameter1) {
        case Protocol::WaveChannel:
            if (p.Parameter2 >= ChannelCount) return;
            // Answers for the channel named in the packet, whichever one is selected, and leaves
            // the selection alone.
            report(Protocol::WaveChannel, p.Parameter2,
                   FChannels[p.Parameter2].On ? uint8_t(1) : uint8_t(0));
            return;
        case Protocol::WaveFunction:
            if (p.Parameter2 >= GeneratorChannel::FunctionCount) return;
            channel.Function = p.Parameter2;
            report(Protocol::WaveFunction, channel.Function, 0);
            return;
        case Protocol::WaveFrequency:
            // A code of 30000 is held, and reported, as 25600.
            channel.FrequencyCode = std::min(p.Value16(), GeneratorChannel::MaxFrequencyCode);
            reportCode(Protocol::WaveFrequency, static_cast<int16_t>(channel.FrequencyCode));
            return;
        case Protocol::WaveAmplitude:
            // Codes from 0x8000 up are negative here and become 0.
            channel.AmplitudeCode = std::clamp<int16_t>(code, 0, GeneratorChannel::MaxVoltsCode);
            reportCode(Protocol::WaveAmplitude, channel.AmplitudeCode);
            return;
        case Protocol::WaveOffset:
            // -32768 is the one int16_t value outside the range, so no upper limit is needed.
            channel.OffsetCode = std::max<int16_t>(code, -GeneratorChannel::MaxVoltsCode);
            reportCode(Protocol::WaveOffset, channel.OffsetCode);
            return;
        case Protocol::WaveOn:
            channel.On = true;
            report(Protocol::WaveOn, 0, 0);
            return;
        case Protocol::WaveOff:
            channel.On = false;
            report(Protocol::WaveOff, 0, 0);
            return;
        case Protocol::WaveChannelSelect:
            if (p.Parameter2 >= ChannelCount) return;
            FSelected = p.Parameter2;
            report(Protocol::WaveChannelSelect, p.Parameter2, 0);
            return;
        case Protocol::WaveInvert:
            if (p.Parameter2 > 1) return;
            channel.Inverted = p.Parameter2 == 1;
            report(Protocol::WaveInvert, p.Parameter2, 0);
            return;
        default:
            return;
    }
}

// A count packet starts a new table of that many samples (more than 1000 is refused); sample
// packets fill it in order, and samples beyond the count are dropped.
void GeneratorFeature::ArbWave(const BoardPacket& p) {
    // Looked up for each packet: if the selection changes during an upload, the remaining samples
    // go to the other channel and count against its own table.
    GeneratorChannel& channel = Selected();
    if (p.Parameter1 == Protocol::ArbCount) {
        if (p.Value16() > GeneratorChannel::MaxArbSamples) return;
        channel.ArbExpected = p.Value16();
        channel.ArbSamples.clear();
        channel.ArbSamples.reserve(static_cast<size_t>(channel.ArbExpected));
    } else if (p.Parameter1 == Protocol::ArbData) {
        // Also drops samples sent before any count packet, as ArbExpected starts at 0.
        if (static_cast<int>(channel.ArbSamples.size()) >= channel.ArbExpected) return;
        channel.ArbSamples.push_back(static_cast<int16_t>(p.Value16()));
    }
}

// A count packet announces harmonics 0..N (N above 25 is refused) and clears them; magnitudes and
// angles then fill harmonics 0, 1, ... in the order they arrive, each kind counted on its own.
void GeneratorFeature::Phasors(const BoardPacket& p) {
    GeneratorChannel& channel = Selected();
    // The table size is the announced count: a maximum harmonic of 3 makes 4 entries, harmonic 0
    // being the constant term.
    const int announced = static_cast<int>(channel.Phasors.size());
    switch (p.Parameter1) {
        case Protocol::PhasorMaxHarmonic:
            if (p.Parameter2 > GeneratorChannel::MaxHarmonic) return;
            channel.Phasors.assign(static_cast<size_t>(p.Parameter2) + 1, GeneratorPhasor{});
            channel.PhasorMagnitudesReceived = 0;
            channel.PhasorAnglesReceived = 0;
            return;
        case Protocol::PhasorMagnitude:
            if (channel.PhasorMagnitudesReceived >= announced) return;
            // The counter is both the index of the next entry to fill and the number received, so
            // a fifth magnitude for 4 entries is refused above.
            channel.Phasors[static_cast<size_t>(channel.PhasorMagnitudesReceived++)].MagnitudeCode =
                p.Value16();
            return;
        case Protocol::PhasorAngle:
            if (channel.PhasorAnglesReceived >= announced) return;
            channel.Phasors[static_cast<size_t>(channel.PhasorAnglesReceived++)].AngleCode =
                p.Value16();
            return;
        default:
            return;
    }
}
