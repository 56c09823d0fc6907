// Counting the frames that really arrive against the rate the timebase asks.
#include "scope/intake/framerate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Frames arriving as the link hands them over: a burst every poll (100 ms), each burst holding
// what came since the last, handled over a millisecond or two.
void Stream(TFrameRate& rate, double framesPerSecond, double seconds, int64_t& nowMs,
            double& carried) {
    const int64_t end = nowMs + static_cast<int64_t>(seconds * 1000);
    for (; nowMs < end; nowMs += 100) {
        carried += framesPerSecond * 0.1;
        const int frames = static_cast<int>(carried);
        carried -= frames;
        for (int k = 0; k < frames; ++k) rate.Count(nowMs + (k * 2) / std::max(frames, 1));
    }
}

}  // namespace

TEST(FrameRate, CountsTheFramesThatArriveAndJudgesThemAgainstTheTimebase) {
    struct Case {
        double asked;
        double arriving;
        bool isShort;
    };
    // 115200 baud carries 384 frames a second, 250000 baud 833.
    for (const Case c : {Case{500, 384, true}, Case{1000, 384, true}, Case{1000, 833.3, true},
                         Case{100, 100, false}, Case{250, 250, false}, Case{500, 490, false},
                         Case{10, 10, false}, Case{1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.asked << " asked, " << c.arriving << " arriving");
        TFrameRate rate;
        rate.Restart(c.asked);
        int64_t now = 5000;
        double carried = 0;
        Stream(rate, c.arriving, 6.0, now, carried);
        ASSERT_TRUE(rate.Settled());
        EXPECT_NEAR(rate.Counted(), c.arriving, 0.01 * c.arriving);
        EXPECT_EQ(rate.Short(), c.isShort);
        if (c.isShort) {
            EXPECT_NEAR(rate.TimeScale(), c.asked / c.arriving, 0.01 * c.asked / c.arriving);
            EXPECT_NEAR(rate.FramePeriod(1.0 / c.asked), 1.0 / c.arriving, 0.01 / c.arriving);
            EXPECT_TRUE(rate.WarningText().contains(QStringLiteral("needs %1").arg(c.asked)))
                << rate.WarningText().toStdString();
        } else {
            // Frames that keep up mark nothing and leave every time as the timebase says.
            EXPECT_EQ(rate.TimeScale(), 1.0);
            EXPECT_TRUE(rate.WarningText().isEmpty());
        }
    }
}

TEST(FrameRate, JudgesOnlyWithEnoughTimeAndFrames) {
    TFrameRate rate;
    rate.Restart(500);
    int64_t now = 0;
    double carried = 0;
    Stream(rate, 384, 0.9, now, carried);
    EXPECT_FALSE(rate.Settled());
    EXPECT_FALSE(rate.Short());
    EXPECT_EQ(rate.TimeScale(), 1.0);
    Stream(rate, 384, 0.5, now, carried);
    EXPECT_TRUE(rate.Settled());
    EXPECT_TRUE(rate.Short());
}

TEST(FrameRate, AVerdictHoldsThroughANewRunAndGoesWithANewTimebase) {
    TFrameRate rate;
    int changes = 0;
    QObject::connect(&rate, &TFrameRate::changed, [&changes] { ++changes; });
    rate.Restart(1000);
    int64_t now = 0;
    double carried = 0;
    Stream(rate, 833, 3.0, now, carried);
    ASSERT_TRUE(rate.Short());
    EXPECT_GE(changes, 1);
    // A pause, then a new run of the same timebase: the screen is still one taken short.
    rate.Resume();
    now += 60000;
    EXPECT_TRUE(rate.Short());
    Stream(rate, 833, 0.5, now, carried);
    EXPECT_TRUE(rate.Short());
    // The line now carries the frames (a faster line speed): the count finds out.
    Stream(rate, 1000, 3.0, now, carried);
    EXPECT_FALSE(rate.Short());
    EXPECT_EQ(rate.TimeScale(), 1.0);
    // A new timebase forgets what was counted.
    Stream(rate, 833, 3.0, now, carried);
    ASSERT_TRUE(rate.Short());
    const int before = changes;
    rate.Restart(100);
    EXPECT_FALSE(rate.Short());
    EXPECT_FALSE(rate.Settled());
    EXPECT_EQ(changes, before + 1);
}

TEST(FrameRate, ARateNearTheBoundDoesNotFlicker) {
    // 97.5 % of the asked rate lies between the two bounds: whichever verdict came first stays.
    for (const bool startShort : {false, true}) {
        TFrameRate rate;
        rate.Restart(400);
        int64_t now = 0;
        double carried = 0;
        Stream(rate, startShort ? 300 : 400, 3.0, now, carried);
        ASSERT_EQ(rate.Short(), startShort);
        Stream(rate, 390, 6.0, now, carried);
        EXPECT_EQ(rate.Short(), startShort);
    }
}
