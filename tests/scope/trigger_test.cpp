/*
 * Drives the trigger sample by sample through its cycle: armed, triggered by a crossing or by
 * auto's timeout, then captured once the write index reaches the stop index. The direct tests put
 * samples in the channel's ring and call Check with the index just written, since Check compares
 * that sample with the one before it. The control tests go through TTriggerControl, which picks
 * the mode from the request and the timebase's speed, and read the outcome from the trigger and
 * from the signals the control emits.
 */
#include "scope/trigger/trigger.h"

#include <gtest/gtest.h>

#include <QImage>

#include "scope/channels/analogchannel.h"
#include "scope/engine/scopegraphs.h"
#include "scope/engine/scopetimebase.h"
#include "scope/engine/triggercontrol.h"
#include "support/packetrecorder.h"

namespace {

constexpr int N = 501;
// The ring holds two screens, 1002 samples, so index 1001 is followed by 0.
constexpr int C = 2 * N;

struct Fixture {
    // Declared before the trigger, which holds its address and needs it constructed first.
    TAnalogChannel channel{N, 0.01};
    TTrigger trigger{&channel};
    Fixture() {
        channel.SetHorizontal(0.5, 501, 10);
        channel.SetVertical(2.0, 321, 8);
    }
};

// The view of the trigger controls, as recorded calls.
struct RecordingView {
    // The lambdas keep this and have no context object, so the view must stay where it was built
    // and outlive the control's last signal. Signals sent before this constructor runs are missed.
    explicit RecordingView(TTriggerControl& control) {
        QObject::connect(&control, &TTriggerControl::levelPanelEnabledChanged,
                         [this](bool e) { enabled = e; });
        QObject::connect(&control, &TTriggerControl::modeItemShown,
                         [this](int item) { items.push_back(item); });
    }
    bool enabled = false;
    std::vector<int> items;
};

// The scope's timebase at timePerDiv with the intake's write index at sampleIndex.
void SetTimebase(TScopeTimebase& timebase, double timePerDiv, int sampleIndex = 0) {
    timebase.SetTimebase(timePerDiv);
    for (int i = 0; i < sampleIndex; ++i) timebase.AdvanceSampleIndex();
}

}  // namespace

TEST(Trigger, StartsArmedInAutoOnItsChannel) {
    Fixture f;
    // Set before a second trigger is built, because the constructor takes the channel's position
    // for Min and Max.
    f.channel.SetPosition(0.5);
    TTrigger trigger(&f.channel);
    EXPECT_EQ(trigger.Channel(), &f.channel);
    EXPECT_EQ(trigger.Min(), 0.5);
    EXPECT_EQ(trigger.Max(), 0.5);
    EXPECT_EQ(trigger.Level(), 0.0);
    EXPECT_EQ(trigger.State(), tsArmed);
    EXPECT_EQ(trigger.Mode(), tmAuto);
    EXPECT_EQ(trigger.SavedMode(), tmStop);
    EXPECT_FALSE(trigger.ShowMarker());
    EXPECT_FALSE(trigger.ShowLevelLine());
}

TEST(Trigger, SlopeCrossings) {
    struct Case {
        int slope;
        double level, position, previous, newest;
        bool crosses;
    };
    // A rising slope (0) needs the previous sample below the level and the newest at or above it;
    // falling (1) mirrors this, and 2 matches neither. A sample already on the level therefore
    // can't start a crossing. The channel's position is added first: at 0.5, 0.4 -> 0.6 counts as
    // 0.9 -> 1.1 and crosses 1.0, while 0.9 -> 1.0 counts as 1.4 -> 1.5 and doesn't.
    const Case cases[] = {
        {0, 1.0, 0.0, 0.9, 1.0, true},   {0, 1.0, 0.0, 1.0, 1.2, false},
        {0, 1.0, 0.0, 1.2, 0.9, false},  {1, 0.0, 0.0, 0.1, 0.0, true},
        {1, 0.0, 0.0, 0.0, -0.1, false}, {1, 0.0, 0.0, -0.1, 0.1, false},
        {0, 1.0, 0.5, 0.4, 0.6, true},   {0, 1.0, 0.5, 0.9, 1.0, false},
        {2, 0.0, 0.0, -1.0, 1.0, false}, {2, 0.0, 0.0, 1.0, -1.0, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.channel.SetPosition(c.position);
        f.trigger.SetMode(tmNormal, false);
        f.trigger.SetSlope(c.slope);
        f.trigger.SetLevel(c.level);
        f.channel.SetSample(9, c.previous);
        f.channel.SetSample(10, c.newest);
        f.trigger.Check(10);
        EXPECT_EQ(f.trigger.State(), c.crosses ? tsTriggered : tsArmed)
            << c.slope << " " << c.previous << " -> " << c.newest;
        // Check notes the index before the newest sample even when nothing crosses.
        EXPECT_EQ(f.trigger.TriggerIndex(), 9);
        if (c.crosses) {
            // The stop index lies 451 frames after the trigger index: 9 + 451 = 460.
            EXPECT_EQ(f.trigger.StopIndex(), 460);
        }
    }
}

TEST(Trigger, CrossingAtTheRingEndStopsAfterTheWrap) {
    Fixture f;
    f.trigger.SetMode(tmNormal, false);
    f.trigger.SetLevel(0.5);
    // Sample 999 still has its starting value, 0, which lies below the level.
    f.channel.SetSample(1000, 1.0);
    f.trigger.Check(1000);
    EXPECT_EQ(f.trigger.State(), tsTriggered);
    EXPECT_EQ(f.trigger.TriggerIndex(), 999);
    // 999 + 451 = 1450, less the ring's 1002, gives 448.
    EXPECT_EQ(f.trigger.StopIndex(), 448);
    // Frames 1001 and then 0 to 447 must leave the trigger waiting; capture comes on the stop
    // index itself.
    for (int i = 1001; i != 448; i = (i + 1) % C) {
        f.trigger.Check(i);
        ASSERT_EQ(f.trigger.State(), tsTriggered) << i;
    }
    f.trigger.Check(448);
    EXPECT_EQ(f.trigger.State(), tsCaptured);
}

TEST(Trigger, CrossingAtIndexZeroLooksBackToTheRingEnd) {
    Fixture f;
    f.trigger.SetMode(tmNormal, false);
    f.trigger.SetLevel(0.5);
    f.channel.SetSample(C - 1, 0.0);
    f.channel.SetSample(0, 1.0);
    f.trigger.Check(0);
    EXPECT_EQ(f.trigger.TriggerIndex(), C - 1);
    EXPECT_EQ(f.trigger.StopIndex(), 450);
}

TEST(Trigger, CaptureMovesTheAutoLevelAndShrinksTheEnvelope) {
    struct Case {
        int mode;
        double level, min, max;
    };
    // On capture, auto takes the middle of the envelope as its level, (-1 + 3) / 2 = 1, while
    // normal keeps 0. Both extremes then move halfway to the level: to 0 and 2 around 1, to -0.5
    // and 1.5 around 0. The level has to move first, or auto's envelope would shrink around the
    // old one.
    const Case cases[] = {{tmAuto, 1.0, 0.0, 2.0}, {tmNormal, 0.0, -0.5, 1.5}};
    for (const Case& c : cases) {
        Fixture f;
        f.trigger.SetMode(c.mode, false);
        f.channel.SetSample(1, -1.0);
        f.channel.SetSample(2, 3.0);
        f.trigger.Check(1);
        f.trigger.Check(2);  // -1 -> 3 crosses 0
        EXPECT_EQ(f.trigger.Min(), -1.0);
        EXPECT_EQ(f.trigger.Max(), 3.0);
        ASSERT_EQ(f.trigger.StopIndex(), 452);
        f.trigger.Check(452);
        EXPECT_EQ(f.trigger.State(), tsCaptured) << c.mode;
        EXPECT_EQ(f.trigger.Level(), c.level) << c.mode;
        EXPECT_EQ(f.trigger.Min(), c.min) << c.mode;
        EXPECT_EQ(f.trigger.Max(), c.max) << c.mode;
    }
}

TEST(Trigger, AutoTimesOutNMinusOneFramesAfterReset) {
    struct Case {
        int mode, resetIndex, timeoutIndex;
    };
    // The timeout comes 500 frames after the reset index: 600 + 500 = 1100, less 1002, gives 98.
    // Normal mode has no timeout, so a whole turn of the ring leaves it armed (-1).
    const Case cases[] = {{tmAuto, 0, 500}, {tmAuto, 600, 98}, {tmNormal, 0, -1}};
    for (const Case& c : cases) {
        Fixture f;  // a flat signal never crosses
        f.trigger.SetMode(c.mode, false);
        f.trigger.Reset(c.resetIndex);
        int triggeredAt = -1;
        for (int k = 0; k < C && triggeredAt < 0; ++k) {
            const int index = (c.resetIndex + k) % C;
            f.trigger.Check(index);
            if (f.trigger.State() == tsTriggered) triggeredAt = index;
        }
        EXPECT_EQ(triggeredAt, c.timeoutIndex) << c.mode << " " << c.resetIndex;
    }
    // The timed-out frame is captured when the write index reaches the last stop index (0).
    Fixture f;
    f.trigger.SetMode(tmAuto, false);
    for (int i = 0; i < C; ++i) f.trigger.Check(i);
    EXPECT_EQ(f.trigger.State(), tsTriggered);
    f.trigger.Check(0);
    EXPECT_EQ(f.trigger.State(), tsCaptured);
}

TEST(Trigger, ModeRequests) {
    struct Case {
        int before;  // request given first (fast timebase), -1 for none
        bool beforeSlow;
        int request;
        // Whether the timebase is slow enough for auto-roll to take the place of auto and normal.
        bool slow;
        TTriggerMode mode;
        TTriggerMode saved;
    };
    // On a slow timebase normal and auto become auto-roll and the request is saved; asking for
    // auto-roll on a fast one gives the saved mode back. Single stays single even when slow, and
    // an unknown request such as 7 changes nothing. Stop also clears the saved mode, so tmStop in
    // the last column means that none is waiting.
    const Case cases[] = {
        {-1, false, tmStop, false, tmStop, tmStop},
        {-1, false, tmUpdate, true, tmStop, tmStop},
        {-1, false, tmAuto, false, tmAuto, tmStop},
        {-1, false, tmNormal, true, tmAutoRoll, tmNormal},
        {-1, false, tmAuto, true, tmAutoRoll, tmAuto},
        {tmNormal, true, tmAutoRoll, false, tmNormal, tmNormal},
        {tmNormal, true, tmAutoRoll, true, tmAutoRoll, tmNormal},
        {-1, false, tmSingle, true, tmSingle, tmStop},
        {-1, false, tmRoll, false, tmRoll, tmStop},
        {tmRoll, false, 7, false, tmRoll, tmStop},
        {tmNormal, true, tmStop, false, tmStop, tmStop},
    };
    for (const Case& c : cases) {
        Fixture f;
        if (c.before >= 0) f.trigger.SetMode(c.before, c.beforeSlow);
        f.trigger.SetMode(c.request, c.slow);
        EXPECT_EQ(f.trigger.Mode(), c.mode) << c.before << " " << c.request;
        EXPECT_EQ(f.trigger.SavedMode(), c.saved) << c.before << " " << c.request;
    }
}

TEST(Trigger, ResetArmsExceptWhenStopped) {
    Fixture f;
    f.trigger.SetMode(tmNormal, false);
    f.trigger.SetLevel(0.5);
    f.channel.SetSample(5, 1.0);
    f.trigger.Check(5);
    ASSERT_EQ(f.trigger.State(), tsTriggered);
    f.trigger.Reset(77);
    EXPECT_EQ(f.trigger.State(), tsArmed);
    EXPECT_EQ(f.trigger.ResetIndex(), 77);

    // Triggers again on the same pair of samples, so that the Reset after stop has a state to
    // leave alone.
    f.trigger.Check(5);
    f.trigger.SetMode(tmStop, false);
    f.trigger.Reset(12);
    EXPECT_EQ(f.trigger.State(), tsTriggered);
    EXPECT_EQ(f.trigger.ResetIndex(), 77);
}

TEST(Trigger, UpdateActsAsStop) {
    auto run = [](int request) {
        Fixture f;
        f.trigger.SetMode(tmNormal, false);
        f.trigger.SetLevel(0.5);
        f.channel.SetSample(5, 1.0);
        f.trigger.Check(5);
        EXPECT_EQ(f.trigger.State(), tsTriggered);
        f.trigger.SetMode(request, false);
        // Tells stop from a running mode, where this call would arm the trigger and set the reset
        // index to 40.
        f.trigger.Reset(40);
        return std::tuple(f.trigger.Mode(), f.trigger.SavedMode(), f.trigger.State(),
                          f.trigger.ResetIndex());
    };
    EXPECT_EQ(run(tmUpdate), run(tmStop));
    EXPECT_EQ(run(tmUpdate), std::tuple(tmStop, tmStop, tsTriggered, 0));
}

TEST(Trigger, WithoutAChannelNothingHappens) {
    TTrigger trigger(nullptr);
    // Both are switched on so that the null channel, not a hidden marker, is what leaves the image
    // blank.
    trigger.SetShowMarker(true);
    trigger.SetShowLevelLine(true);
    trigger.Check(3);
    EXPECT_EQ(trigger.State(), tsArmed);
    QImage image(50, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    // QImage shares its pixels until one copy is painted on, so this one stays white whatever
    // DrawMarker does.
    const QImage before = image;
    trigger.DrawMarker(image);
    EXPECT_EQ(image, before);
}

TEST(TriggerControl, SlowTimebaseSwitchesToAutoRollAndBack) {
    TScopeGraphs graphs(N);
    Fixture f;
    TPacketRecorder unsent;
    TScopeTimebase timebase{unsent};
    SetTimebase(timebase, 1.0, 321);
    QString caption = "?";
    TTriggerControl control(f.trigger, {&f.channel}, graphs, &timebase);
    QObject::connect(&control, &TTriggerControl::autoRollCaptionChanged,
                     [&](const QString& text) { caption = text; });
    RecordingView view(control);

    control.ModeItemClicked(tmNormal);  // "Normal" at 1 s/div
    EXPECT_EQ(f.trigger.Mode(), tmAutoRoll);
    EXPECT_EQ(caption, "AUTO-ROLL");
    EXPECT_FALSE(view.enabled);
    EXPECT_FALSE(f.trigger.ShowMarker());

    SetTimebase(timebase, 0.2, 321);  // a timebase change re-applies the trigger's own mode
    // Mode() is still tmAutoRoll here; requesting that on a fast timebase brings back the saved
    // normal mode.
    control.SetTriggerMode(f.trigger.Mode());
    EXPECT_EQ(f.trigger.Mode(), tmNormal);
    EXPECT_EQ(caption, "");
    EXPECT_TRUE(view.enabled);
    EXPECT_TRUE(f.trigger.ShowMarker());
    EXPECT_EQ(f.trigger.ResetIndex(), 321);

    // 0.5 s/div already counts as slow, while 0.2 doesn't.
    SetTimebase(timebase, 0.5);
    control.SetTriggerMode(f.trigger.Mode());
    EXPECT_EQ(f.trigger.Mode(), tmAutoRoll);
    EXPECT_EQ(caption, "AUTO-ROLL");
    SetTimebase(timebase, 5);
    // Auto-roll requested again while slow must not be saved over tmNormal, or the way back would
    // be lost.
    control.SetTriggerMode(f.trigger.Mode());
    EXPECT_EQ(f.trigger.Mode(), tmAutoRoll);
    EXPECT_EQ(f.trigger.SavedMode(), tmNormal);
}

TEST(TriggerControl, ModesEnableTheLevelPanelAndTheMarker) {
    struct Case {
        int request;
        bool showTicked;
        bool panelEnabled, marker;
    };
    // The marker needs both the ticked box and a mode that uses the level: update lacks it here
    // through the unticked box, auto and roll through their mode.
    const Case cases[] = {
        {tmStop, true, true, true},   {tmUpdate, false, true, false}, {tmNormal, true, true, true},
        {tmSingle, true, true, true}, {tmAuto, true, false, false},   {tmRoll, true, false, false},
    };
    for (const Case& c : cases) {
        TScopeGraphs graphs(N);
        Fixture f;
        TPacketRecorder unsent;
        TScopeTimebase timebase{unsent};
        SetTimebase(timebase, 0.2);
        TTriggerControl control(f.trigger, {&f.channel}, graphs, &timebase);
        RecordingView view(control);
        // Starts at the wrong value, so that only a signal from the control can make it right.
        view.enabled = !c.panelEnabled;
        control.SetShowChecked(c.showTicked);
        control.EnterLevel(1.4);
        control.SetTriggerMode(c.request);
        EXPECT_EQ(view.enabled, c.panelEnabled) << c.request;
        EXPECT_EQ(f.trigger.ShowMarker(), c.marker) << c.request;
        if (c.panelEnabled) {
            EXPECT_EQ(f.trigger.Level(), 1.4) << c.request;
        }
    }
}

TEST(TriggerControl, LevelIsLimitedToTheUpDownRange) {
    TScopeGraphs graphs(N);
    Fixture f;
    TTriggerControl control(f.trigger, {&f.channel}, graphs);
    control.ChooseChannel(0);
    EXPECT_DOUBLE_EQ(control.LevelStep(), 0.2);
    // 120 steps of a tenth of a division, 0.2 V at 2 V/div, reach 24 V either way.
    EXPECT_EQ(control.LevelMaximum(), 120);
    EXPECT_EQ(control.LevelMinimum(), -120);
    struct Case {
        double typed, level;
        bool limited;
    };
    // EnterLevel returns true when it had to hold the value to the range; 24, the limit itself,
    // passes as typed.
    const Case cases[] = {{30, 24, true}, {-30, -24, true}, {3, 3, false}, {24, 24, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(control.EnterLevel(c.typed), c.limited) << c.typed;
        EXPECT_EQ(control.TriggerLevel(), c.level) << c.typed;
    }
    control.EnterLevel(3);
    // 3 V at 0.2 V a step is position 15; the other way, -7 steps give -1.4 V.
    EXPECT_EQ(control.LevelPosition(), 15);
    control.SetLevelFromPosition(-7);
    EXPECT_DOUBLE_EQ(control.TriggerLevel(), -1.4);

    f.channel.SetScaleIndex(7);  // 0.5 V/div: 1200 steps of 0.05 V
    // The range is read after the channel is chosen again, now at its new scale.
    control.ChooseChannel(0);
    EXPECT_EQ(control.LevelMaximum(), 1200);
    control.EnterLevel(100);
    EXPECT_EQ(control.TriggerLevel(), 60);
}

TEST(TriggerControl, SetModeItemIndexRunsTheModeOnlyWhenTheItemChanges) {
    TScopeGraphs graphs(N);
    Fixture f;
    TPacketRecorder unsent;
    TScopeTimebase timebase{unsent};
    SetTimebase(timebase, 0.1);
    TTriggerControl control(f.trigger, {&f.channel}, graphs, &timebase);
    RecordingView view(control);
    // A click makes this the current item without a modeItemShown signal, so the view records just
    // the change to stop below.
    control.ModeItemClicked(tmSingle);
    control.SetModeItemIndex(tmStop);
    EXPECT_EQ(view.items, std::vector<int>{tmStop});
    EXPECT_EQ(f.trigger.Mode(), tmStop);
    // Changes the mode without the control, so that running stop a second time would show.
    f.trigger.SetMode(tmNormal, false);
    control.SetModeItemIndex(tmStop);  // already the item: nothing runs
    EXPECT_EQ(f.trigger.Mode(), tmNormal);
    EXPECT_EQ(view.items.size(), 1u);
}
