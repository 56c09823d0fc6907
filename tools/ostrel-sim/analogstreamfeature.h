#pragma once

#include <QtGlobal>
#include <atomic>
#include <cstdint>
#include <memory>

#include "ostrel-sim/boardfeature.h"
#include "ostrel-sim/circuitfilter.h"

struct BoardPacket;

// The board's analog values in synchronous packet mode: one frame per sample period, 'P' 0..3
// (the four inputs, 12-bit counts of 4.8828125 mV from -10 V) then 'Q' 0..1 (the two outputs, as
// the generator drives them, 3276.7 counts per volt). Inputs 1 and 2 are outputs 1 and 2 wired
// back; input 3 is a slow ramp (-5 V to 5 V every 10 s), input 4 a small noise (a few counts
// around 0 V). With a circuit in the options, input 2 is instead the circuit's output driven by
// output 1, computed in time from the generator's waveform up to each frame's time (so it follows
// whatever sample period is in force), and clipped to the input's range like every input.
//
// The PC sets the period with 0x0C 5 low high (whole milliseconds; 10 ms after every opening of
// the port). Frames follow the board's clock in real time, but never faster than the line's
// baud rate carries their 30 bytes (10 bits a byte): when the line is the limit the frames come
// back to back and each carries the values at the moment it is taken. Streaming starts and stops
// with the packet mode (PacketModeFeature) and ends when the port closes.
class AnalogStreamFeature : public BoardFeature {
public:
    static constexpr int DefaultPeriodMs = 10;
    static constexpr int PacketsPerFrame = 6;
    static constexpr int BytesPerFrame = PacketsPerFrame * 5;
    // Counts of the inputs' converter: -2048 .. 2047, 4.8828125 mV each.
    static constexpr double InputVoltsPerCount = 0.0048828125;

    void AddHandlers(CommandTable& table) override;
    void PortOpened(BoardIo& io) override;
    void PortClosed() override;
    qint64 NextTickMs() const override;
    void Tick(BoardIo& io, qint64 nowMs) override;

    // The sample period in force; read from any thread.
    int PeriodMs() const { return FPeriodMs.load(); }
    bool Streaming() const { return FStreaming; }
    // 'P' and 'Q' packets sent since the board was built; read from any thread.
    int64_t PacketsSent() const { return FPacketsSent.load(); }

    // The counts of one input at a time in seconds, given the volts wired to inputs 1 and 2 at
    // that time.
    static int16_t InputCounts(int input, double timeSeconds, double in1Volts, double in2Volts);

private:
    void FollowPacketMode(BoardIo& io);
    void SendFrame(BoardIo& io, double timeMs);

    std::atomic<int> FPeriodMs{DefaultPeriodMs};
    bool FStreaming = false;
    double FNextFrameMs = 0.0;  // board clock of the next frame
    double FLineFreeMs = 0.0;   // when the line has carried every frame sent so far
    std::atomic<int64_t> FPacketsSent{0};
    std::unique_ptr<CircuitFilter> FCircuit;  // made at the first frame when the options name one
};
