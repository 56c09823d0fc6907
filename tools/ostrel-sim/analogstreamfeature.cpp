/*
 * Turns the board's clock into a timed run of analog frames. FollowPacketMode, called by the
 * packet-mode handler and by Tick, starts the schedule; NextTickMs says when the next frame is
 * due, and Tick sends what has fallen due through SendFrame. FNextFrameMs and FLineFreeMs carry
 * the schedule in board milliseconds, the second holding the first back when the line is slow.
 * SendFrame takes its volts from GeneratorFeature, runs output 1 through a CircuitFilter when the
 * options name a circuit, and lets InputCounts turn volts into counts.
 */
#include "ostrel-sim/analogstreamfeature.h"

#include <algorithm>
#include <cmath>

#include "link/protocol.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/commandtable.h"
#include "ostrel-sim/generatorfeature.h"
#include "ostrel-sim/packetmodefeature.h"
#include "ostrel-sim/simulatoroptions.h"

namespace {

// Frames sent in one tick at most, so a stalled board thread catches up in bounded bursts.
constexpr int MaxFramesPerTick = 200;
// A board more than this far behind its clock drops the frames it missed.
constexpr double MaxLagMs = 1000.0;

void SendValue(BoardIo& io, uint8_t command, uint8_t channel, int16_t counts) {
    // The unsigned cast keeps the two's complement bits: -2 becomes 0xFFFE and goes out as 0xFE,
    // then 0xFF.
    const auto value = static_cast<uint16_t>(counts);
    io.Send(command, channel, static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8));
}

// A repeatable noise of -4 .. 4 counts, one value per frame time.
int NoiseCounts(double timeSeconds) {
    auto x = static_cast<uint32_t>(static_cast<int64_t>(std::floor(timeSeconds * 10000.0)));
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    // The remainder must be taken unsigned: 0 .. 8 less 4 gives -4 .. 4.
    return static_cast<int>(x % 9U) - 4;
}

}  // namespace

void AnalogStreamFeature::AddHandlers(CommandTable& table) {
    table.On(Protocol::CmdClock, [this](BoardIo&, const BoardPacket& p) {
        if (p.Parameter1 != Protocol::SamplePeriodSubCode) return;
        const int ms = p.Value16();
        if (ms > 0) FPeriodMs = ms;
    });
    // Runs after PacketModeFeature, which took the requested mode.
    table.On(Protocol::CmdPacketMode,
             [this](BoardIo& io, const BoardPacket&) { FollowPacketMode(io); });
}

void AnalogStreamFeature::PortOpened(BoardIo&) {
    FPeriodMs = DefaultPeriodMs;
    FStreaming = false;
}

void AnalogStreamFeature::PortClosed() { FStreaming = false; }

qint64 AnalogStreamFeature::NextTickMs() const {
    // Rounded up, so that a frame due at 31.25 ms is asked for at 32; at 31 Tick would find
    // nothing due.
    return FStreaming ? static_cast<qint64>(std::ceil(FNextFrameMs)) : -1;
}

void AnalogStreamFeature::Tick(BoardIo& io, qint64 nowMs) {
    FollowPacketMode(io);
    if (!FStreaming) return;
    const int baud = io.LineBaudRate();
    const double frameLineMs = baud > 0 ? BytesPerFrame * 10.0 * 1000.0 / baud : 0.0;
    const auto now = static_cast<double>(nowMs);
    // FLineFreeMs may stay behind after this jump; the max in the loop below brings it level.
    if (FNextFrameMs < now - MaxLagMs) FNextFrameMs = now;
    for (int sent = 0; sent < MaxFramesPerTick && FNextFrameMs <= now; ++sent) {
        // Each frame is computed for its due time, not for now, so frames sent in a late burst
        // still hold evenly spaced values.
        SendFrame(io, FNextFrameMs);
        FLineFreeMs = std::max(FLineFreeMs, FNextFrameMs) + frameLineMs;
        // At 9600 baud a frame fills the line for 31.25 ms, so with a 10 ms period the next one is
        // due after 31.25 ms, not 10.
        FNextFrameMs = std::max(FNextFrameMs + FPeriodMs.load(), FLineFreeMs);
    }
}

void AnalogStreamFeature::FollowPacketMode(BoardIo& io) {
    const auto* mode = io.Feature<PacketModeFeature>();
    const bool synchronous = mode && mode->Synchronous();
    // Only the change into synchronous mode sets the times; a repeated request in mid-stream
    // leaves the schedule alone.
    if (synchronous && !FStreaming) {
        FNextFrameMs = static_cast<double>(io.NowMs());
        FLineFreeMs = FNextFrameMs;
    }
    FStreaming = synchronous;
}

int16_t AnalogStreamFeature::InputCounts(int input, double timeSeconds, double in1Volts,
                                         double in2Volts) {
    double volts = 0.0;
    switch (input) {
        case 0:
            volts = in1Volts;
            break;
        case 1:
            volts = in2Volts;
            break;
        case 2:
            volts = -5.0 + 10.0 * std::fmod(timeSeconds, 10.0) / 10.0;
            break;
        default:
            return static_cast<int16_t>(NoiseCounts(timeSeconds));
    }
    // -2.5 V gives -512 counts; 10 V gives 2048, one past the top, and is clipped to 2047.
    const long counts = std::lround(volts / InputVoltsPerCount);
    return static_cast<int16_t>(std::clamp(counts, -2048L, 2047L));
}

void AnalogStreamFeature::SendFrame(BoardIo& io, double timeMs) {
    const double t = timeMs / 1000.0;
    const auto* generator = io.Feature<GeneratorFeature>();
    const double out1 = generator ? generator->OutputVolts(0, t) : 0.0;
    double in2 = generator ? generator->OutputVolts(1, t) : 0.0;
    if (!FCircuit && io.Options().circuit)
        FCircuit = std::make_unique<CircuitFilter>(*io.Options().circuit);
    // The filter reads output 1 at its own sub-step times, and its state carries over from frame
    // to frame, even across a reopened port.
    if (FCircuit)
        in2 = FCircuit->RunTo(
            t, [generator](double s) { return generator ? generator->OutputVolts(0, s) : 0.0; });
    for (int input = 0; input < 4; ++input)
        SendValue(io, Protocol::CmdAnalogInput, static_cast<uint8_t>(input),
                  InputCounts(input, t, out1, in2));
    for (int output = 0; output < 2; ++output)
        SendValue(io, Protocol::CmdAnalogOutput, static_cast<uint8_t>(output),
                  generator ? generator->OutputCounts(output, t) : 0);
    FPacketsSent += PacketsPerFrame;
}
