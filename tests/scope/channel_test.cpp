/*
 * Checks how analog samples become points on a scope image, and how channels get their settings.
 * Samples go into a ring of two screens. Framing or rolling picks the window that ends at a given
 * index, and the mapping set by SetHorizontal, SetVertical or Resize turns volts plus offset into
 * rows. Most tests start from one channel on the 501 x 321 image and compare exact pixels, so a
 * change in rounding shows up here. The last two tests run CreateChannels with a settings callback
 * and follow the channels into the graphs that hold them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scope/channels/analogchannel.h"
#include "scope/channels/channeldefaults.h"
#include "scope/channels/timebase.h"
#include "scope/engine/createchannels.h"
#include "scope/engine/scopegraphs.h"

namespace {

// Ten divisions of 0.5 s at 0.01 s per sample are 500 intervals, hence 501 points. That is also
// the image width, so point i falls in column i.
constexpr int N = 501;

// A channel as the scope builds it: 0.5 s/div, 2 V/div, mapped onto the single image.
struct SingleChannel {
    TAnalogChannel channel{N, 0.01};
    SingleChannel() {
        channel.SetHorizontal(0.5, 501, 10);
        channel.SetVertical(2.0, 321, 8);
    }
};

// Every ring value differs: index i holds i / 1000 V.
void FillRing(TAnalogChannel& channel) {
    for (int i = 0; i < channel.Capacity(); ++i) channel.SetSample(i, i / 1000.0);
}

}  // namespace

TEST(AnalogSamples, RingIsTwiceTheScreenAndStartsAtZero) {
    TAnalogSamples samples(N);
    EXPECT_EQ(samples.NbPoints(), N);
    EXPECT_EQ(samples.Capacity(), 2 * N);
    for (int i = 0; i < 2 * N; ++i) ASSERT_EQ(samples.Sample(i), 0.0);
}

TEST(AnalogSamples, SetSampleOutsideTheRingChangesNothing) {
    SingleChannel s;
    FillRing(s.channel);
    // 2 * N is the first index past the end. An index wrapped into the ring would overwrite slot 0
    // here, and -1 would overwrite slot 1001, so the full comparison below catches wrapping as
    // well as clamping.
    for (int index : {2 * N, -1, 5000}) s.channel.SetSample(index, 7.0);
    for (int i = 0; i < 2 * N; ++i) ASSERT_EQ(s.channel.Sample(i), i / 1000.0) << i;
    s.channel.SetSample(2 * N - 1, 7.0);
    EXPECT_EQ(s.channel.Sample(2 * N - 1), 7.0);
}

TEST(AnalogSamples, SetNbPointsKeepsTheValuesAndRejectsAnEmptyScreen) {
    TAnalogSamples samples(N);
    samples.SetSample(3, 1.5);
    // Setting the count it already has must not reallocate to zeros: the 1.5 stored above has to
    // survive.
    samples.SetNbPoints(N);
    EXPECT_EQ(samples.Sample(3), 1.5);
    samples.SetNbPoints(0);
    EXPECT_EQ(samples.NbPoints(), N);
    EXPECT_EQ(samples.Capacity(), 2 * N);
}

TEST(AnalogChannel, FramePointsEndsTheWindowAtTheLastIndex) {
    struct Case {
        int last;
        int start;
    };
    // The window holds N values and ends at last, so start is last - 500, plus 1002 when that is
    // negative. Last 0 gives -500 + 1002 = 502, which is N + 1; last 501 gives 1.
    const Case cases[] = {{N - 1, 0}, {2 * N - 1, N}, {0, N + 1}, {N, 1}};
    for (const Case& c : cases) {
        SingleChannel s;
        FillRing(s.channel);
        s.channel.FramePoints(c.last);
        EXPECT_EQ(s.channel.Start(), c.start) << c.last;
        for (int i = 0; i < N; ++i) {
            // Walks the window from its oldest value to its newest, wrapping at the ring end. With
            // start 502, point 499 reads index 1001 and point 500 reads index 0.
            const int index = (c.start + i) % (2 * N);
            ASSERT_EQ(s.channel.DisplayedValue(i), index / 1000.0) << c.last << " " << i;
            ASSERT_EQ(s.channel.Point(i).y(), s.channel.VoltsToRow(index / 1000.0));
            ASSERT_EQ(s.channel.Point(i).x(), i);
        }
        EXPECT_EQ(s.channel.DisplayedValue(N - 1), c.last / 1000.0);
    }
}

TEST(AnalogChannel, FramePointsOfZeroWrapsFromTheRingEndToItsStart) {
    SingleChannel s;
    FillRing(s.channel);
    s.channel.FramePoints(0);
    EXPECT_EQ(s.channel.DisplayedValue(N - 2), (2 * N - 1) / 1000.0);
    EXPECT_EQ(s.channel.DisplayedValue(N - 1), 0.0);
}

TEST(AnalogChannel, SingleImageMapping) {
    SingleChannel s;
    // The centre is one row below 321 / 2 = 160. The divisions share the 320 and 500 intervals
    // between pixels, not the pixel counts: 320 / 8 = 40 and 500 / 10 = 50.
    EXPECT_EQ(s.channel.YCentre(), 161);
    EXPECT_EQ(s.channel.PixelsPerYDiv(), 40.0);
    EXPECT_EQ(s.channel.PixelsPerXDiv(), 50.0);
    // value (volts) -> row, at 2 V/div (20 pixels per volt): +1 div, -4 div, and the rounding
    // of 2.5, -2.5 and -0.4 pixels, halves away from zero.
    const std::pair<double, int> rows[] = {{2.0, 121},   {-8.0, 321},   {0.0, 161},
                                           {0.125, 158}, {-0.125, 164}, {-0.02, 161}};
    // 0.125 V is 2.5 pixels, rounded to 3 and so row 158; -0.125 V mirrors it at 164. Rows grow
    // downwards, so -8 V lands on 321, one past the last image row 320: the mapping does not
    // clamp.
    for (const auto& [volts, row] : rows) EXPECT_EQ(s.channel.VoltsToRow(volts), row) << volts;

    s.channel.SetSample(N - 1, 2.0);
    s.channel.SetSample(N - 2, -8.0);
    s.channel.FramePoints(N - 1);
    EXPECT_EQ(s.channel.Point(N - 1), QPoint(500, 121));
    EXPECT_EQ(s.channel.Point(N - 2), QPoint(499, 321));
}

TEST(AnalogChannel, PointIsInItsOwnColumnAtEveryTimebase) {
    for (double timePerDiv : TimePerDivTable) {
        const TTimebase tb = TimebaseFor(timePerDiv);
        TAnalogChannel channel(tb.NbPoints, tb.SamplePeriod);
        // Only the horizontal mapping is set, with the point count and sample period the timebase
        // gives. Together they must come out at one pixel per sample for each entry of the table.
        channel.SetHorizontal(tb.TimePerDiv, 501, 10);
        for (int i = 0; i < tb.NbPoints; ++i) ASSERT_EQ(channel.Point(i).x(), i) << timePerDiv;
    }
}

TEST(AnalogChannel, ClearKeepsStartAndFlattensToTheOffsetRow) {
    SingleChannel s;
    FillRing(s.channel);
    // The offset is set before Clear to show that Clear empties the samples but not the position:
    // 0 V plus 1 V at 20 pixels per volt is row 161 - 20 = 141. The start stays at 502, left there
    // by FramePoints(0).
    s.channel.SetPosition(1.0);
    s.channel.FramePoints(0);
    s.channel.Clear();
    EXPECT_EQ(s.channel.Start(), N + 1);
    for (int i = 0; i < 2 * N; ++i) ASSERT_EQ(s.channel.Sample(i), 0.0);
    for (int i = 0; i < N; ++i) ASSERT_EQ(s.channel.Point(i), QPoint(i, 141)) << i;
}

TEST(AnalogChannel, OffsetShowsAZeroSampleHalfAVoltUp) {
    SingleChannel s;
    s.channel.SetPosition(0.5);
    EXPECT_EQ(s.channel.Point(10).y(), 151);  // 10 pixels above the centre row 161
    // The displayed value includes the offset, although the stored sample is still 0.
    EXPECT_EQ(s.channel.DisplayedValue(10), 0.5);
    s.channel.FramePoints(N - 1);
    EXPECT_EQ(s.channel.Point(10).y(), 151);
}

TEST(AnalogChannel, RollPointsMovesRowsOnly) {
    SingleChannel s;
    s.channel.SetSample(700, 2.0);
    s.channel.SetSample(1001, -2.0);
    s.channel.RollPoints(700);
    EXPECT_EQ(s.channel.Start(), 200);
    EXPECT_EQ(s.channel.Point(N - 1), QPoint(500, 121));
    // The window now starts at 1001 - 500 = 501, so the sample at 700 has moved left to point 199,
    // which is N - 302. Its row goes with it, while column 199 stays the x of that point.
    s.channel.RollPoints(1001);
    EXPECT_EQ(s.channel.Point(N - 1), QPoint(500, 201));
    EXPECT_EQ(s.channel.Point(N - 302), QPoint(199, 121));
}

TEST(AnalogChannel, ResizeMapsOntoTheDualImage) {
    SingleChannel s;
    s.channel.SetSample(N - 1, 2.0);
    s.channel.FramePoints(N - 1);
    // Resize keeps volts per division and recomputes the points without another FramePoints. A
    // division is now 160 / 8 = 20 rows, so 2 V lies 20 rows above centre row 81, at 61.
    s.channel.Resize(501, 161, 10, 8);
    EXPECT_EQ(s.channel.YCentre(), 81);
    EXPECT_EQ(s.channel.Point(N - 1), QPoint(500, 61));
}

TEST(AnalogChannel, DivisionCountsOfZeroOrLessChangeNothing) {
    SingleChannel s;
    // A bad division count rejects the whole call: the new time per division, scale and image size
    // passed with it are dropped too.
    s.channel.SetHorizontal(0.05, 1001, 0);
    s.channel.SetVertical(0.5, 161, -1);
    EXPECT_EQ(s.channel.TimePerDiv(), 0.5);
    EXPECT_EQ(s.channel.PixelsPerXDiv(), 50.0);
    EXPECT_EQ(s.channel.Scale(), 2.0);
    EXPECT_EQ(s.channel.YCentre(), 161);
}

TEST(AnalogChannel, AScaleOfZeroOrBelowKeepsTheScaleItHad) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN fails every ordered comparison and infinity passes a plain "above zero" test, so the
    // guard has to handle both apart from zero and negative values.
    for (double bad : {0.0, -1.0, nan, std::numeric_limits<double>::infinity()}) {
        SingleChannel s;
        s.channel.SetSample(N - 1, 2.0);
        s.channel.FramePoints(N - 1);
        s.channel.SetVertical(bad, 321, 8);
        EXPECT_EQ(s.channel.Scale(), 2.0) << bad;
        EXPECT_EQ(s.channel.Point(N - 1).y(), 121) << bad;
        s.channel.SetHorizontal(bad, 501, 10);
        EXPECT_EQ(s.channel.Point(N - 1).x(), 500) << bad;
    }
}

TEST(AnalogChannel, UnusableStoredSettingsTakeTheBuiltInValues) {
    const TAnalogChannelDefaults& builtIn = ChannelDefaults()[4];  // "Out 1"
    TChannelSettings stored;
    stored.FName = "Probe";
    stored.FDisplay = false;
    // From here each numeric field is just unusable: a zero scale, a scale index one past the
    // last, a position that is no number, a colour beyond 24 bits, and graph indexes off either
    // end. Each is replaced on its own, so the valid name and hidden state above are kept.
    stored.FScale = 0.0;
    stored.FScaleIndex = 11;
    stored.FPosition = std::numeric_limits<double>::quiet_NaN();
    stored.FColor = 0x1000000;
    stored.FDualIndex = 2;
    stored.FQuadIndex = -1;
    SingleChannel s;
    s.channel.ApplySettings(stored, builtIn);
    const TChannelSettings got = s.channel.Settings();
    EXPECT_EQ(got.FName, "Probe");
    EXPECT_FALSE(got.FDisplay);
    EXPECT_EQ(got.FScale, 2.0);
    EXPECT_EQ(got.FScaleIndex, 9);
    EXPECT_EQ(got.FPosition, 0.0);
    EXPECT_EQ(got.FColor, 0x0000FFu);
    EXPECT_EQ(got.FDualIndex, 1);
    EXPECT_EQ(got.FQuadIndex, 3);
    EXPECT_EQ(s.channel.Point(0).y(), 161);

    // Valid values must get through unchanged, also on a channel that already went through a
    // replacement.
    stored = builtIn.ToSettings();
    stored.FScale = 0.5;
    stored.FScaleIndex = 7;
    stored.FPosition = -1.0;
    stored.FQuadIndex = 0;
    s.channel.ApplySettings(stored, builtIn);
    EXPECT_EQ(s.channel.Scale(), 0.5);
    EXPECT_EQ(s.channel.ScaleIndex(), 7);
    EXPECT_EQ(s.channel.QuadIndex(), 0);
    EXPECT_EQ(s.channel.Point(0).y(), 241);  // -1 V at 80 pixels per volt
}

TEST(AnalogChannel, IndexSettersIgnoreValuesOutsideTheirLists) {
    SingleChannel s;
    s.channel.SetScaleIndex(3);
    // 11 is refused and the 3 set before it stays; the value is not clamped to the highest index.
    s.channel.SetScaleIndex(11);
    s.channel.SetDualIndex(1);
    s.channel.SetDualIndex(2);
    s.channel.SetQuadIndex(3);
    s.channel.SetQuadIndex(-1);
    EXPECT_EQ(s.channel.ScaleIndex(), 3);
    EXPECT_EQ(s.channel.DualIndex(), 1);
    EXPECT_EQ(s.channel.QuadIndex(), 3);
}

TEST(CreateChannels, BuiltInChannelsWithoutASettingsFile) {
    TScopeGraphs graphs(N);
    std::vector<int> asked;
    // The callback gets the channel number counted from 1. Returning false means nothing was
    // stored, so the name it wrote into the settings must be ignored in favour of the built-in
    // one.
    auto channels = CreateChannels(TimebaseFor(0.5), graphs, [&](TChannelSettings& s, int n) {
        asked.push_back(n);
        s.FName = "Ch " + QString::number(n);  // a file without the section
        return false;
    });
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(channels.size(), 6u);
    const char* names[] = {"In 1", "In 2", "In 3", "In 4", "Out 1", "Out 2"};
    const uint32_t colors[] = {0x008000, 0xFF0000, 0xFF00FF, 0x00FFFF, 0x0000FF, 0xFFFF00};
    const bool display[] = {true, false, false, false, true, false};
    for (int i = 0; i < 6; ++i) {
        const TAnalogChannel& c = *channels[i];
        EXPECT_EQ(c.Name(), names[i]);
        EXPECT_EQ(c.Color(), colors[i]);
        EXPECT_EQ(c.Display(), display[i]);
        EXPECT_EQ(c.Scale(), 2.0);
        EXPECT_EQ(c.ScaleIndex(), 9);
        EXPECT_EQ(c.NbPoints(), N);
        EXPECT_EQ(c.SamplePeriod(), 0.01);
        // New channels are already mapped onto the single image, with a flat trace on the zero
        // row.
        EXPECT_EQ(c.Point(N - 1), QPoint(500, 161));
    }
    // Every channel on the single graph; the top dual graph holds the inputs, the bottom one the
    // outputs; the quad graphs hold In 1 / In 2 / In 3 and In 4 / Out 1 and Out 2.
    auto ptr = [&](int i) { return channels[i].get(); };
    using List = std::vector<TAnalogChannel*>;
    EXPECT_EQ(graphs.Single().Channels(), (List{ptr(0), ptr(1), ptr(2), ptr(3), ptr(4), ptr(5)}));
    EXPECT_EQ(graphs.Dual(0).Channels(), (List{ptr(0), ptr(1), ptr(2), ptr(3)}));
    EXPECT_EQ(graphs.Dual(1).Channels(), (List{ptr(4), ptr(5)}));
    EXPECT_EQ(graphs.Quad(0).Channels(), (List{ptr(0)}));
    EXPECT_EQ(graphs.Quad(1).Channels(), (List{ptr(1)}));
    EXPECT_EQ(graphs.Quad(2).Channels(), (List{ptr(2), ptr(3)}));
    EXPECT_EQ(graphs.Quad(3).Channels(), (List{ptr(4), ptr(5)}));
    EXPECT_EQ(graphs.Quad(3).NbChannels(), 2);
}

TEST(CreateChannels, StoredSettingsAreUsedAndAZeroScaleIsMended) {
    TScopeGraphs graphs(N);
    auto channels = CreateChannels(TimebaseFor(0.5), graphs, [](TChannelSettings& s, int n) {
        // Only channel 2 has stored settings. The other channels must stay built-in, which the
        // name check on channels[0] at the end confirms.
        if (n != 2) return false;
        s.FName = "Probe";
        s.FDisplay = true;
        s.FScale = 0.0;
        s.FScaleIndex = 42;
        s.FPosition = 1.0;
        s.FColor = 0x123456;
        s.FDualIndex = 1;
        s.FQuadIndex = 7;
        return true;
    });
    const TAnalogChannel& probe = *channels[1];
    EXPECT_EQ(probe.Name(), "Probe");
    EXPECT_TRUE(probe.Display());
    EXPECT_EQ(probe.Scale(), 2.0);
    EXPECT_EQ(probe.ScaleIndex(), 9);
    EXPECT_EQ(probe.Position(), 1.0);
    EXPECT_EQ(probe.Color(), 0x123456u);
    EXPECT_EQ(probe.DualIndex(), 1);
    EXPECT_EQ(probe.QuadIndex(), 1);
    EXPECT_EQ(probe.Point(0).y(), 141);
    // The stored dual index moves this channel from the top graph to the bottom one, beside the
    // two outputs: 2 + 1 = 3. The quad index 7 is out of range, so it stays on its built-in quad
    // graph 1.
    EXPECT_EQ(graphs.Dual(1).NbChannels(), 3);
    EXPECT_EQ(graphs.Quad(1).NbChannels(), 1);
    EXPECT_EQ(channels[0]->Name(), "In 1");
}
