// The workbench's sound: the WAV image of one period and what the output is told.

#include <gtest/gtest.h>

#include <cstring>

#include "phasors/mysound.h"
#include "phasors/phasorsound.h"
#include "phasors/phasorworkbench.h"
#include "support/recordingsoundoutput.h"

namespace {

// Reads a little-endian number by starting at its last, most significant byte: C8 00 00 00 gives
// 200. The cast to uint8_t keeps bytes above 127 from being sign-extended where char is signed.
uint32_t Le(const QByteArray& bytes, int offset, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | uint8_t(bytes[offset + i]);
    return value;
}

// The test and the recording output share the log, so calls can be read while the sound owns the
// output. The log is declared before the sound because the output is built from it.
struct SoundFixture : ::testing::Test {
    SoundFixture()
        : log(std::make_shared<TSoundLog>()),
          sound(TSoundFormat{2, 44100, 8}, std::make_unique<TRecordingSoundOutput>(log)) {
        sound.SetFrames(SoundFramesPerPeriod);
        // 128 is the zero level of unsigned 8-bit samples. SetFrames must come first, since it
        // gives Data its size.
        std::memset(sound.Data(), 128, size_t(sound.DataLength()));
        workbench.ClearPhasors();
    }
    // Enters (x, y) as harmonic k through the editor's commit.
    void Enter(int k, double x, double y) {
        // EnterPhasor takes no harmonic number and writes to the current one, so k has to be
        // selected first.
        workbench.SetCurrentHarmonic(k);
        workbench.EnterPhasor(x, y);
    }
    uint8_t Byte(int i) const { return sound.Data()[i]; }

    std::shared_ptr<TSoundLog> log;
    TMySound sound;
    TPhasorWorkbench workbench;
};

}  // namespace

TEST_F(SoundFixture, ImageIsTheHeaderAndTheSamples) {
    sound.Play(true);
    ASSERT_EQ(log->Calls, (std::vector<QString>{"Stop", "Start"}));
    const QByteArray image = log->Images.back();
    // 46 header bytes + 100 frames x 2 channels x 1 byte.
    ASSERT_EQ(image.size(), 246);
    EXPECT_EQ(image, sound.Image());
    EXPECT_EQ(image.mid(0, 4), "RIFF");
    // The RIFF size leaves out its own 8-byte start: 246 - 8 = 238.
    EXPECT_EQ(Le(image, 4, 4), 238u);
    EXPECT_EQ(image.mid(8, 4), "WAVE");
    EXPECT_EQ(image.mid(12, 4), "fmt ");
    // Pairs of offset and value; sizes below gives the width of the field at the same position, so
    // both lists must keep the same order. The byte rate is 44100 x 2 = 88200.
    const std::pair<int, uint32_t> fields[] = {{16, 18},    {20, 1}, {22, 2}, {24, 44100},
                                               {28, 88200}, {32, 2}, {34, 8}, {36, 0}};
    const int sizes[] = {4, 2, 2, 4, 4, 2, 2, 2};
    for (size_t f = 0; f < std::size(fields); ++f)
        EXPECT_EQ(Le(image, fields[f].first, sizes[f]), fields[f].second)
            << "offset " << fields[f].first;
    EXPECT_EQ(image.mid(38, 4), "data");
    EXPECT_EQ(Le(image, 42, 4), 200u);
    EXPECT_EQ(image.mid(46), QByteArray(200, char(128)));
    // The header as the sound keeps it matches the image.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sound.Header().data()), 46), image.left(46));
}

TEST_F(SoundFixture, FramesHoldOnePeriodOfTheSum) {
    struct Case {
        const char* name;
        int highest;
        bool conjugate;
        std::vector<std::tuple<int, double, double>> entries;  // harmonic, x, y
        std::vector<std::pair<int, int>> frames;               // frame, byte
    };
    // A sample is 128 + 40 v. Magnitude 1 therefore peaks at 168 and dips to 88, and frame 25, a
    // quarter of the period, is at the zero level for a cosine. At -90 degrees the peak moves to
    // frame 25. Halved records give 128 + 20 = 148.
    const Case cases[] = {
        {"harmonic 1 of magnitude 1", 25, false, {{1, 1, 0}}, {{0, 168}, {25, 128}, {50, 88}}},
        {"harmonic 1 at -90 degrees", 25, false, {{1, 0, -1}}, {{0, 128}, {25, 168}, {75, 88}}},
        {"harmonic 2 repeats twice", 25, false, {{2, 1, 0}}, {{0, 168}, {25, 88}, {50, 168}}},
        // 3.25 x 40 = 130, 130 + 128 = 258: the low eight bits are 2.
        {"v = 3.25 wraps", 25, false, {{0, 3.25, 0}}, {{0, 2}, {37, 2}, {99, 2}}},
        {"highest 0 sounds the constant term only",
         0,
         false,
         {{0, 0.5, 0}, {1, 1, 0}},
         {{0, 148}, {25, 148}, {50, 148}}},
        {"conjugate phasors sound the halved records",
         25,
         true,
         {{1, 1, 0}},
         {{0, 148}, {50, 108}}},
        {"negative constant", 25, false, {{0, -1, 0}}, {{0, 88}, {99, 88}}},
    };
    for (const Case& c : cases) {
        // The workbench is shared by all cases, so phasors left by the one before would add to
        // this sum.
        workbench.ClearPhasors();
        workbench.SetConjugate(c.conjugate);
        workbench.SetHighestHarmonic(c.highest);
        for (const auto& [k, x, y] : c.entries) Enter(k, x, y);
        BuildSound(workbench, sound);
        for (const auto& [frame, byte] : c.frames) {
            // Left and right bytes alternate, so frame 25 occupies bytes 50 and 51, and both
            // channels must carry the same value.
            EXPECT_EQ(Byte(2 * frame), byte) << c.name << ", frame " << frame;
            EXPECT_EQ(Byte(2 * frame + 1), byte) << c.name << ", frame " << frame << " right";
        }
    }
}

TEST_F(SoundFixture, PlayStopsBeforeItStartsAndTheOutputStopsBeforeItGoes) {
    // A log of its own, held outside the block, can still be read after the sound is destroyed.
    auto other = std::make_shared<TSoundLog>();
    {
        TMySound local(TSoundFormat{2, 44100, 8}, std::make_unique<TRecordingSoundOutput>(other));
        local.Play(true);  // no samples yet: nothing to play
        EXPECT_FALSE(local.Playing());
        local.SetFrames(100);
        std::memset(local.Data(), 128, 200);
        local.Play(true);
        EXPECT_TRUE(local.Playing());
        local.Play(true);
        local.Play(false);
        EXPECT_FALSE(local.Playing());
        local.Play(true);
    }
    // Each Play begins with Stop, even with nothing to play, which explains the two leading Stops.
    // Three successful plays add Start, Play(false) adds a lone Stop, and the destructor adds the
    // final Stop before the output is freed.
    EXPECT_EQ(other->Calls, (std::vector<QString>{"Stop", "Stop", "Start", "Stop", "Start", "Stop",
                                                  "Stop", "Start", "Stop", "Freed"}));
}

TEST_F(SoundFixture, SetFramesSizesTheDataAndTheHeader) {
    // Zero frames drop the buffer the fixture made, so Data is null and Play must not start.
    sound.SetFrames(0);
    EXPECT_EQ(sound.Data(), nullptr);
    EXPECT_EQ(sound.DataLength(), 0);
    sound.Play(true);
    EXPECT_FALSE(sound.Playing());
    sound.SetFrames(3);
    EXPECT_EQ(sound.DataLength(), 6);
    EXPECT_EQ(sound.Frames(), 3);
    // Byte 42 is the low byte of the data length: 3 frames x 2 channels = 6. The header must
    // follow each change of size.
    EXPECT_EQ(sound.Header()[42], 6);
}
