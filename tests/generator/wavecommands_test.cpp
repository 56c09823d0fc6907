/*
 * Runs a waveform update job and the channel, start and stop commands against a packet recorder
 * and compares the bytes and their order. The update job sends its settings first and then asks a
 * callback whether the output is on. The answer decides whether one last packet follows.
 */
#include "generator/wavecommands.h"

#include <gtest/gtest.h>

#include "support/packetrecorder.h"

namespace {

using Packets = std::vector<TSentPacket>;

TEST(WaveCommands, UpdateSendsSettingsInOrderAndAsksForTheOutputLast) {
    TPacketRecorder recorder;
    TWaveSettings settings;
    settings.Function = 3;
    settings.Frequency = 100.0;
    settings.Amplitude = 1.0;
    settings.Offset = 1.0;
    settings.Invert = true;
    size_t sentWhenAsked = 0;
    recorder.Run(std::make_unique<TWaveUpdateJob>(settings, [&] {
        sentWhenAsked = recorder.Packets.size();
        return true;
    }));
    EXPECT_EQ(sentWhenAsked, 6u);
    // Amplitude and offset are both 1.0 yet differ in their third byte, 0xCD against 0xCC, so the
    // two are not encoded alike.
    EXPECT_EQ(recorder.Packets, (Packets{{0x60, 6, 0, 0},
                                         {0xE0, 1, 3, 0},
                                         {0xE0, 2, 0x00, 0x64},
                                         {0xE0, 3, 0xCD, 0x0C},
                                         {0xE0, 4, 0xCC, 0x0C},
                                         {0xE0, 8, 1, 0},
                                         {0xE0, 5, 0, 0}}));
}

TEST(WaveCommands, UpdateWithTheOutputOffEndsAfterInvert) {
    TPacketRecorder recorder;
    recorder.Run(std::make_unique<TWaveUpdateJob>(TWaveSettings{}, [] { return false; }));
    ASSERT_EQ(recorder.Packets.size(), 6u);
    // The invert packet is sent for false as well, with 0 as its value.
    EXPECT_EQ(recorder.Packets.back(), (TSentPacket{0xE0, 8, 0, 0}));
}

TEST(WaveCommands, UpdateLetsAClosingProgramFinishIt) {
    EXPECT_FALSE(TWaveUpdateJob(TWaveSettings{}, {}).EndsOnClose());
}

TEST(WaveCommands, ChannelStartAndStop) {
    TPacketRecorder recorder;
    SendWaveChannel(recorder, 1);
    SendWaveStart(recorder);
    SendWaveStop(recorder);
    EXPECT_EQ(recorder.Packets,
              (Packets{{0x60, 7, 1, 0}, {0x60, 0, 1, 0}, {0xE0, 5, 0, 0}, {0xE0, 6, 0, 0}}));
}

}  // namespace
