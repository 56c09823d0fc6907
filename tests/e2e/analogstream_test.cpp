// The simulated board's analog stream, driven without a pty.
#include <gtest/gtest.h>

#include <map>

#include "support/fakeboardio.h"
#include "link/protocol.h"
#include "ostrel-sim/analogstreamfeature.h"
#include "ostrel-sim/generatorfeature.h"
#include "ostrel-sim/packetmodefeature.h"

namespace {

struct LineIo : FakeBoardIo {
    using FakeBoardIo::FakeBoardIo;
    int baud = 115200;
    int LineBaudRate() const override { return baud; }
};

// The features stand before io because io is built from their addresses, and members are
// constructed in the order declared and destroyed in reverse.
struct Board {
    GeneratorFeature generator;
    PacketModeFeature mode;
    AnalogStreamFeature stream;
    LineIo io{{&generator, &mode, &stream}};

    Board() { io.Open(); }
    void Synchronous(bool on) { io.Receive(0x8A, 2, on ? 1 : 0, 0); }
    // Runs the board's clock to ms, ticking the stream whenever it asks to be.
    void RunTo(qint64 ms) {
        // Each millisecond up to and including ms gets at most one tick, and a negative NextTickMs
        // asks for none. The loop ends one past ms, so the clock is set back afterwards.
        for (; io.nowMs <= ms; ++io.nowMs)
            if (stream.NextTickMs() >= 0 && stream.NextTickMs() <= io.nowMs)
                stream.Tick(io, io.nowMs);
        io.nowMs = ms;
    }
    std::vector<BoardPacket> Analog() const {
        std::vector<BoardPacket> analog;
        for (const BoardPacket& p : io.sent)
            if (p.Command == 'P' || p.Command == 'Q') analog.push_back(p);
        return analog;
    }
};

// The cast brings back the sign: 0xFFFC reads as -4, not 65532.
int16_t Counts(const BoardPacket& p) { return static_cast<int16_t>(p.Value16()); }

}  // namespace

TEST(AnalogStream, FramesFollowThePacketModeAndThePeriod) {
    Board b;
    b.RunTo(100);
    EXPECT_TRUE(b.Analog().empty()) << "asynchronous: nothing streams";

    // The clock jumps here without ticks, so the first frame is due at 1000 itself.
    b.io.nowMs = 1000;
    b.Synchronous(true);
    b.RunTo(1095);  // frames at 1000, 1010 .. 1090
    EXPECT_EQ(b.Analog().size(), 10u * 6);
    EXPECT_EQ(b.stream.PacketsSent(), 60);
    const std::vector<BoardPacket> analog = b.Analog();
    const std::vector<BoardPacket> frame(analog.begin(), analog.begin() + 6);
    const uint8_t order[6][2] = {{'P', 0}, {'P', 1}, {'P', 2}, {'P', 3}, {'Q', 0}, {'Q', 1}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(frame[i].Command, order[i][0]) << i;
        EXPECT_EQ(frame[i].Parameter1, order[i][1]) << i;
    }

    b.io.sent.clear();
    // At 115200 baud a frame takes 2.6 ms, so the 2 ms period asked for next could not be kept.
    b.io.baud = 250000;           // 1.2 ms a frame on the line
    b.io.Receive(0x0C, 5, 2, 0);  // 2 ms
    b.RunTo(1199);                // frames at 1100, 1102 .. 1198
    EXPECT_EQ(b.Analog().size(), 50u * 6);
    EXPECT_EQ(b.stream.PeriodMs(), 2);

    b.io.sent.clear();
    b.Synchronous(false);
    b.RunTo(1300);
    EXPECT_TRUE(b.Analog().empty());

    // A new connection starts again at 10 ms, and a closed port ends the stream.
    b.io.Close();
    b.io.Open();
    // The period was 2 ms before the port closed, so 10 shows that it was reset.
    EXPECT_EQ(b.stream.PeriodMs(), 10);
    b.Synchronous(true);
    EXPECT_TRUE(b.stream.Streaming());
    b.io.Close();
    EXPECT_FALSE(b.stream.Streaming());
}

TEST(AnalogStream, NeverFasterThanTheLineCarries) {
    struct Case {
        int baud, periodMs, frames;
    };
    // Frames in 0 .. 999 ms. 30 bytes of 10 bits take 1.2 ms at 250000 baud, 2.6 ms at 115200
    // and 31.25 ms at 9600.
    const Case cases[] = {{250000, 1, 833}, {250000, 2, 500}, {115200, 1, 384}, {9600, 1, 32}};
    // The fraction of a millisecond has to carry over from frame to frame: at 1.2 ms the 833rd
    // frame is due at 998.4 ms, while waiting 2 whole milliseconds each time would give only 500.
    for (const Case& c : cases) {
        Board b;
        b.io.baud = c.baud;
        b.io.Receive(0x0C, 5, static_cast<uint8_t>(c.periodMs), 0);
        b.Synchronous(true);
        b.RunTo(999);
        EXPECT_EQ(static_cast<int>(b.Analog().size()) / 6, c.frames) << c.baud << " " << c.periodMs;
    }
}

TEST(AnalogStream, InputsAreTheOutputsWiredBackARampAndNoise) {
    Board b;
    // Output 1: a 1 Hz sine of 5 V.
    for (auto p : {std::array<int, 3>{7, 0, 0}, {1, 0, 0}, {2, 0, 1}, {3, 0xFF, 0x3F}, {5, 0, 0}})
        b.io.Receive(0x60, uint8_t(p[0]), uint8_t(p[1]), uint8_t(p[2]));
    b.Synchronous(true);
    b.RunTo(2000);
    const std::vector<BoardPacket> analog = b.Analog();
    ASSERT_EQ(analog.size() % 6, 0u);
    ASSERT_GE(analog.size(), 200u * 6);
    int noiseMin = 0, noiseMax = 0;
    for (size_t f = 0; f + 6 <= analog.size(); f += 6) {
        // Frames are 10 ms apart: f = 600 is frame 100, at 1 s.
        const double t = f / 6 * 0.01;
        const double out1 = Counts(analog[f + 4]) / 3276.7;
        ASSERT_NEAR(out1, 16383 / 3276.7 * std::sin(2 * M_PI * t), 0.001) << t;
        // One input count is 10 V / 2048, and the tolerance is just over half a count, the most
        // that rounding to the nearest count can add.
        ASSERT_NEAR(Counts(analog[f]) * 0.0048828125, out1, 0.0026) << t;
        EXPECT_EQ(Counts(analog[f + 1]), 0) << "output 2 is off";
        ASSERT_NEAR(Counts(analog[f + 2]) * 0.0048828125, -5.0 + t, 0.003) << t;
        noiseMin = std::min<int>(noiseMin, Counts(analog[f + 3]));
        noiseMax = std::max<int>(noiseMax, Counts(analog[f + 3]));
        EXPECT_EQ(Counts(analog[f + 5]), 0);
    }
    // Both ends have to turn up within the two seconds, so this checks the spread of the noise as
    // well as its limits.
    EXPECT_EQ(noiseMin, -4);
    EXPECT_EQ(noiseMax, 4);
    // Full scale: the input converter stops at -2048 and 2047 counts.
    EXPECT_EQ(AnalogStreamFeature::InputCounts(0, 0, 12.0, 0), 2047);
    // Input 1 follows the last argument, output 2. Unclamped, -12 V would be about -2458 counts.
    EXPECT_EQ(AnalogStreamFeature::InputCounts(1, 0, 0, -12.0), -2048);
}
