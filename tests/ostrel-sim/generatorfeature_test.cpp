// The simulated board's function generator, driven packet by packet without a pty.

#include "ostrel-sim/generatorfeature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "support/fakeboardio.h"

namespace {

using Packets = std::vector<BoardPacket>;

BoardPacket P(uint8_t c, uint8_t p1, uint8_t p2, uint8_t p3) {
    return BoardPacket::Make(c, p1, p2, p3);
}

class GeneratorFeatureTest : public ::testing::Test {
protected:
    GeneratorFeatureTest() : io({&generator}) {}

    void Send(uint8_t c, uint8_t p1, uint8_t p2 = 0, uint8_t p3 = 0) { io.Receive(c, p1, p2, p3); }
    // Codes travel low byte first: 750 = 0x02EE goes out as 0xEE, then 0x02.
    void Send16(uint8_t c, uint8_t p1, uint16_t value) {
        io.Receive(c, p1, uint8_t(value & 0xFF), uint8_t(value >> 8));
    }
    // Channel 0 on, at 1 Hz, with the given waveform and codes.
    void Play(uint8_t function, int16_t amplitude, int16_t offset = 0) {
        // These packets name no channel and act on the selected one. That is channel 0 until sub
        // code 7 picks another, so after such a packet Play sets up channel 1.
        Send(0x60, 1, function);
        // The frequency code counts in 1/256 Hz, so 256 is 1 Hz and 512 is 2 Hz.
        Send16(0x60, 2, 256);
        Send16(0x60, 3, uint16_t(amplitude));
        Send16(0x60, 4, uint16_t(offset));
        Send(0x60, 5);
    }

    // Declared before io, whose constructor is given its address.
    GeneratorFeature generator;
    FakeBoardIo io;
};

// A command and the exact list of packets it must bring back; an empty list means that the board
// stays silent.
struct ReportCase {
    const char* name;
    BoardPacket command;
    Packets reports;
};

class GeneratorReportTest : public GeneratorFeatureTest,
                            public ::testing::WithParamInterface<ReportCase> {};

TEST_P(GeneratorReportTest, AnswersWhatItAcceptsWithTheSameSubCode) {
    const BoardPacket& c = GetParam().command;
    io.Receive(c.Command, c.Parameter1, c.Parameter2, c.Parameter3);
    // The whole list is compared, so a second, unexpected report fails as well.
    EXPECT_EQ(io.sent, GetParam().reports);
}

// Reports carry 0x60 even when the command was 0xE0, and they hold the value in use after
// limiting. 0xFFFF becomes 0x6400 = 25600, which is 100 Hz; an amplitude of 0xC001 is -16383 as a
// signed code and becomes 0; an offset of 0x8000 = -32768 becomes 0x8001 = -32767. An unknown
// function, channel or sub code gets no report.
INSTANTIATE_TEST_SUITE_P(
    SubCodes, GeneratorReportTest,
    ::testing::Values(
        ReportCase{"StatusOfChannel1", P(0x60, 0, 1, 0), {P(0x60, 0, 1, 0)}},
        ReportCase{"StatusOfChannel2", P(0x60, 0, 2, 0), {}},
        ReportCase{"FunctionWithAck", P(0xE0, 1, 3, 0), {P(0x60, 1, 3, 0)}},
        ReportCase{"FunctionPhasors", P(0x60, 1, 6, 0), {P(0x60, 1, 6, 0)}},
        ReportCase{"FunctionUnknown", P(0x60, 1, 7, 0), {}},
        ReportCase{"Frequency", P(0xE0, 2, 0x00, 0x01), {P(0x60, 2, 0x00, 0x01)}},
        ReportCase{"FrequencyAbove100Hz", P(0x60, 2, 0xFF, 0xFF), {P(0x60, 2, 0x00, 0x64)}},
        ReportCase{"Amplitude", P(0xE0, 3, 0x00, 0x40), {P(0x60, 3, 0x00, 0x40)}},
        ReportCase{"AmplitudeNegative", P(0x60, 3, 0x01, 0xC0), {P(0x60, 3, 0, 0)}},
        ReportCase{"Offset", P(0xE0, 4, 0x01, 0xC0), {P(0x60, 4, 0x01, 0xC0)}},
        ReportCase{"OffsetBelowMinus10V", P(0x60, 4, 0x00, 0x80), {P(0x60, 4, 0x01, 0x80)}},
        ReportCase{"On", P(0xE0, 5, 0, 0), {P(0x60, 5, 0, 0)}},
        ReportCase{"Off", P(0x60, 6, 0, 0), {P(0x60, 6, 0, 0)}},
        ReportCase{"SelectChannel1", P(0x60, 7, 1, 0), {P(0x60, 7, 1, 0)}},
        ReportCase{"SelectChannel2", P(0x60, 7, 2, 0), {}},
        ReportCase{"Invert", P(0xE0, 8, 1, 0), {P(0x60, 8, 1, 0)}},
        ReportCase{"NotInverted", P(0xE0, 8, 0, 0), {P(0x60, 8, 0, 0)}},
        ReportCase{"InvertTwo", P(0x60, 8, 2, 0), {}},
        ReportCase{"SubCode9", P(0x60, 9, 1, 0), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeneratorFeatureTest, StartsAsThePanelDoesAndReportsEachChannelsState) {
    const GeneratorChannel& ch0 = generator.Channel(0);
    EXPECT_EQ(ch0.Function, GeneratorChannel::fnSine);
    EXPECT_EQ(ch0.FrequencyCode, 256);
    EXPECT_EQ(ch0.AmplitudeCode, 0);
    EXPECT_EQ(ch0.OffsetCode, 0);
    EXPECT_FALSE(ch0.On);
    EXPECT_FALSE(ch0.Inverted);
    EXPECT_EQ(generator.SelectedChannel(), 0);

    // Channel 1 selected and set up; channel 0 keeps its settings.
    Send(0x60, 7, 1);
    Send(0x60, 1, 1);
    Send16(0x60, 2, 512);
    Send(0x60, 8, 1);
    Send(0x60, 5);
    // The setup commands were answered too; without this their reports would stand before the two
    // status reports.
    io.sent.clear();
    Send(0x60, 0, 0);
    Send(0x60, 0, 1);
    // In a status report, parameter 2 is the channel and parameter 3 is 1 when its output is on.
    EXPECT_EQ(io.sent, (Packets{P(0x60, 0, 0, 0), P(0x60, 0, 1, 1)}));
    EXPECT_EQ(generator.SelectedChannel(), 1) << "a status request does not select";
    const GeneratorChannel& ch1 = generator.Channel(1);
    EXPECT_EQ(ch1.Function, GeneratorChannel::fnSquare);
    EXPECT_EQ(ch1.FrequencyCode, 512);
    EXPECT_TRUE(ch1.Inverted);
    EXPECT_TRUE(ch1.On);
    EXPECT_EQ(ch0.Function, GeneratorChannel::fnSine);
    EXPECT_FALSE(ch0.On);
}

// Expected outputs as a fraction of the amplitude, at 1 Hz.
struct ShapeCase {
    const char* name;
    uint8_t function;
    double time;
    double shape;
};

class GeneratorShapeTest : public GeneratorFeatureTest,
                           public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(GeneratorShapeTest, OutputFollowsTheWaveform) {
    const ShapeCase& c = GetParam();
    // Samples and phasors are loaded in every case, whatever the waveform, so one body serves the
    // whole table. The count has to come first, as samples beyond it are dropped.
    Send(0x61, 1, 4);
    for (uint16_t sample : {uint16_t(32767), uint16_t(-32767), uint16_t(0), uint16_t(16384)})
        Send16(0x61, 2, sample);
    // The number sent is the highest harmonic, not a count: 1 announces harmonics 0 and 1. Each
    // magnitude is followed by its angle.
    Send(0x62, 1, 1);
    Send16(0x62, 2, 16384);  // harmonic 0: 0.5
    Send16(0x62, 3, 0);
    Send16(0x62, 2, 32767);  // harmonic 1: 1.0 at -90 degrees, a sine
    Send16(0x62, 3, 750);
    Play(c.function, 16384);  // 5 V
    // 3276.7 codes make a volt, so 16384 is 5.00015 V; a plain 5.0 would miss the tolerance of
    // 1e-9.
    const double amplitude = 16384 / 3276.7;
    EXPECT_NEAR(generator.OutputVolts(0, c.time), amplitude * c.shape, 1e-9);
    // Three seconds are three whole periods at 1 Hz, so the same value is due.
    EXPECT_NEAR(generator.OutputVolts(0, c.time + 3.0), amplitude * c.shape, 1e-9)
        << "the waveform repeats every second";
}

// The sawtooth runs from -1 to 1 over the period: at 0.25 it is 2 * 0.25 - 1 = -0.5. Each of the
// four arbitrary samples holds for a quarter period without interpolation, so 0.9 falls in the
// fourth. The phasor peak of 1.5 times 5 V stays below the 10 V limit, which would otherwise
// flatten it.
INSTANTIATE_TEST_SUITE_P(
    Waveforms, GeneratorShapeTest,
    ::testing::Values(
        ShapeCase{"SineAtZero", 0, 0.0, 0.0}, ShapeCase{"SinePeak", 0, 0.25, 1.0},
        ShapeCase{"SineTrough", 0, 0.75, -1.0}, ShapeCase{"SquareFirstHalf", 1, 0.1, 1.0},
        ShapeCase{"SquareSecondHalf", 1, 0.6, -1.0}, ShapeCase{"TriangleRising", 2, 0.125, 0.5},
        ShapeCase{"TrianglePeak", 2, 0.25, 1.0}, ShapeCase{"TriangleFalling", 2, 0.5, 0.0},
        ShapeCase{"TriangleTrough", 2, 0.75, -1.0}, ShapeCase{"SawtoothStart", 3, 0.0, -1.0},
        ShapeCase{"SawtoothQuarter", 3, 0.25, -0.5},
        ShapeCase{"SawtoothThreeQuarters", 3, 0.75, 0.5}, ShapeCase{"ArbitraryFirst", 5, 0.1, 1.0},
        ShapeCase{"ArbitrarySecond", 5, 0.3, -1.0}, ShapeCase{"ArbitraryThird", 5, 0.6, 0.0},
        ShapeCase{"ArbitraryFourth", 5, 0.9, 16384 / 32767.0},
        ShapeCase{"PhasorsAtZero", 6, 0.0, 16384 / 32767.0},
        ShapeCase{"PhasorsPeak", 6, 0.25, 16384 / 32767.0 + 1.0},
        ShapeCase{"PhasorsTrough", 6, 0.75, 16384 / 32767.0 - 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeneratorFeatureTest, OffsetInvertFrequencyAndOffShapeTheOutput) {
    Play(GeneratorChannel::fnSine, 16384, int16_t(0xC001));  // 5 V around -5 V
    // The offset code 0xC001 is -16383, so the peak is a single code above zero, about 0.0003 V.
    EXPECT_NEAR(generator.OutputVolts(0, 0.25), 16384 / 3276.7 - 16383 / 3276.7, 1e-9);
    EXPECT_NEAR(generator.OutputVolts(0, 0.75), -16384 / 3276.7 - 16383 / 3276.7, 1e-9);
    Send(0x60, 8, 1);
    // -16384 - 16383 = -32767 is exactly -10 V, so the limit does not alter the result.
    EXPECT_NEAR(generator.OutputVolts(0, 0.25), -16384 / 3276.7 - 16383 / 3276.7, 1e-9)
        << "inverting turns the waveform over around the offset";
    // Inverting is undone first, so that the next check sees the change of frequency alone.
    Send(0x60, 8, 0);
    Send16(0x60, 2, 512);  // 2 Hz: the peak comes at 1/8 s
    EXPECT_NEAR(generator.OutputVolts(0, 0.125), 16384 / 3276.7 - 16383 / 3276.7, 1e-9);
    EXPECT_EQ(generator.OutputCounts(0, 0.125), 16384 - 16383);
    Send(0x60, 6);
    EXPECT_EQ(generator.OutputVolts(0, 0.125), 0.0) << "an output that is off gives 0 V";
    // Channel 1 was never switched on.
    EXPECT_EQ(generator.OutputVolts(1, 0.125), 0.0);
    EXPECT_EQ(generator.OutputVolts(2, 0.125), 0.0) << "no third channel";
}

TEST_F(GeneratorFeatureTest, OutputStaysWithinTenVolts) {
    Play(GeneratorChannel::fnSquare, 32767, 32767);
    // Amplitude and offset add up to 20 V in the first half of the square and are cut to 10 V. In
    // the second half, -10 V and +10 V cancel.
    EXPECT_DOUBLE_EQ(generator.OutputVolts(0, 0.1), 10.0);
    EXPECT_EQ(generator.OutputCounts(0, 0.1), 32767);
    EXPECT_NEAR(generator.OutputVolts(0, 0.6), 0.0, 1e-9);
    Send16(0x60, 4, uint16_t(-32767));
    // With the offset now at -10 V, the second half would reach -20 V and is cut at the lower
    // limit.
    EXPECT_DOUBLE_EQ(generator.OutputVolts(0, 0.6), -10.0);
    EXPECT_EQ(generator.OutputCounts(0, 0.6), -32767);
}

TEST_F(GeneratorFeatureTest, NoiseIsBoundedRepeatableAndDiffersBetweenChannels) {
    Play(GeneratorChannel::fnNoise, 32767);
    // Play then sets up channel 1, so both channels run with the same settings and only the
    // channel number can make their noise differ.
    Send(0x60, 7, 1);
    Play(GeneratorChannel::fnNoise, 32767);
    double low = 10.0;
    double high = -10.0;
    int differ = 0;
    for (int i = 0; i < 1000; ++i) {
        const double t = i * 0.001;
        const double v = generator.OutputVolts(0, t);
        EXPECT_GE(v, -10.0);
        EXPECT_LE(v, 10.0);
        // A second call with the same time must give the same value, so the noise may not depend
        // on how often it is asked for.
        EXPECT_EQ(v, generator.OutputVolts(0, t));
        low = std::min(low, v);
        high = std::max(high, v);
        if (v != generator.OutputVolts(1, t)) ++differ;
    }
    EXPECT_LT(low, -5.0);
    EXPECT_GT(high, 5.0);
    // Leaves room for a few of the 1000 pairs to be equal by chance.
    EXPECT_GT(differ, 990);
}

TEST_F(GeneratorFeatureTest, ArbitrarySamplesFollowTheirCountIntoTheSelectedChannel) {
    Send(0x60, 7, 1);
    // Three samples are announced and four sent, so 77 is dropped; 0xFFFF is stored as the signed
    // value -1.
    Send(0xE1, 1, 3, 0);
    for (uint16_t sample : {uint16_t(100), uint16_t(0xFFFF), uint16_t(0), uint16_t(77)})
        Send16(0xE1, 2, sample);
    EXPECT_EQ(generator.Channel(1).ArbSamples, (std::vector<int16_t>{100, -1, 0}))
        << "a sample beyond the count is dropped";
    EXPECT_TRUE(generator.Channel(0).ArbSamples.empty());
    EXPECT_EQ(io.sent.size(), 1u) << "only the channel select is reported";

    // A refused count changes nothing: the three samples from before are still there.
    Send16(0x61, 1, 1001);
    EXPECT_EQ(generator.Channel(1).ArbSamples.size(), 3u) << "more than 1000 is refused";
    Send16(0x61, 1, 1000);
    for (int i = 0; i < 1000; ++i) Send16(0x61, 2, uint16_t(i));
    ASSERT_EQ(generator.Channel(1).ArbSamples.size(), 1000u);
    EXPECT_EQ(generator.Channel(1).ArbSamples.back(), 999);
    // A count of 0 is accepted and empties the samples.
    Send16(0x61, 1, 0);
    EXPECT_TRUE(generator.Channel(1).ArbSamples.empty());
    // Channel 1 is still selected, so this plays the channel without samples; its offset is 0 and
    // so is the output.
    Play(GeneratorChannel::fnArbitrary, 32767);
    EXPECT_EQ(generator.OutputVolts(1, 0.5), 0.0) << "no samples: the offset alone";
}

TEST_F(GeneratorFeatureTest, AClosedPortEndsAnUploadInProgress) {
    Send(0x61, 1, 5);
    Send(0x61, 2, 1);
    Send(0x61, 2, 2);
    Send(0x62, 1, 3);
    Send(0x62, 2, 9);
    // Five samples were announced and two sent, and the phasors had reached only the magnitude of
    // harmonic 0.
    io.Close();
    Send(0x61, 2, 3);
    // This angle still reaches harmonic 0, whose magnitude came before the close. The sample
    // before it and the magnitude after it are dropped, as the announced uploads are over.
    Send(0x62, 3, 4);
    Send(0x62, 2, 5);
    EXPECT_EQ(generator.Channel(0).ArbSamples, (std::vector<int16_t>{1, 2}));
    ASSERT_EQ(generator.Channel(0).Phasors.size(), 1u);
    EXPECT_EQ(generator.Channel(0).Phasors[0].MagnitudeCode, 9);
    EXPECT_EQ(generator.Channel(0).Phasors[0].AngleCode, 4);
}

TEST_F(GeneratorFeatureTest, PhasorsFillHarmonicsInOrderUpToTheAnnouncedMaximum) {
    Send(0xE2, 1, 1, 0);
    Send16(0xE2, 2, 0x7FFF);
    Send16(0xE2, 3, 0);
    Send16(0xE2, 2, 0x4000);
    Send16(0xE2, 3, 0x02EE);
    Send16(0xE2, 2, 0x1111);  // beyond harmonic 1
    // A reference and not a copy, so the checks at the end of the test see the later commands
    // through it.
    const auto& phasors = generator.Channel(0).Phasors;
    ASSERT_EQ(phasors.size(), 2u);
    EXPECT_EQ(phasors[0].MagnitudeCode, 0x7FFF);
    EXPECT_EQ(phasors[0].AngleCode, 0);
    EXPECT_EQ(phasors[1].MagnitudeCode, 0x4000);
    EXPECT_EQ(phasors[1].AngleCode, 750);
    // Commands 0x61 and 0x62 bring no report, even with bit 7 set as in 0xE2.
    EXPECT_TRUE(io.sent.empty());

    // A maximum above 25 is refused as a whole, and the two phasors stay as they were.
    Send(0x62, 1, 26);
    EXPECT_EQ(phasors.size(), 2u) << "harmonic 26 is refused";
    Send(0x62, 1, 25);
    EXPECT_EQ(phasors.size(), 26u);
    EXPECT_EQ(phasors[0].MagnitudeCode, 0) << "a new count clears the phasors";
}

}  // namespace
