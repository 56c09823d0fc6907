#include "scope/livescope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "base/conversions.h"
#include "scope/channels/analogchannel.h"
#include "scope/record/acquisitionlog.h"
#include "support/sentpackets.h"

namespace {

// The live scope as the window builds it, with a recorded link and value labels.
struct Scope {
    TSentPackets sent;
    std::map<int, QString> values;
    TLiveScope scope{sent, nullptr};
    Scope() {
        QObject::connect(&scope.Intake(), &TAnalogIntake::valueShown,
                         [this](int slot, const QString& text) { values[slot] = text; });
        scope.ChangeTimebase(TLiveScope::InitialTimePerDivItem);  // as the Timebase group does
    }
    int Item(const char* text) {
        for (int i = 0; i < TimePerDivCount; ++i)
            if (QLatin1String(TimePerDivItems[i]) == QLatin1String(text)) return i;
        ADD_FAILURE() << text;
        return 0;
    }
    void Packet(uint8_t command, uint8_t channel, int value) {
        TPacket p;
        p.Command = command;
        p.Parameter1 = channel;
        p.Parameter2 = static_cast<uint8_t>(value & 0xFF);
        p.Parameter3 = static_cast<uint8_t>((value >> 8) & 0xFF);
        scope.Intake().AnalogIntake(p);
    }
};

}  // namespace

TEST(ScopeTimebase, StartUpSendsNothing) {
    Scope s;
    // The fixture has already chosen a timebase, but its 10 ms period is the one the board starts
    // with, so no command is due.
    EXPECT_TRUE(s.sent.Packets.empty());
    EXPECT_EQ(s.scope.Timebase().PeriodMs(), 10);
    EXPECT_EQ(s.scope.Timebase().NbPoints(), 501);
    EXPECT_EQ(s.scope.Trigger().Mode(), tmAutoRoll);
}

TEST(ScopeTimebase, ItemsSendTheirPeriodAndShowTheirLabels) {
    struct Row {
        const char* item;
        // The last two bytes are the period in milliseconds, low byte first. With 50 points per
        // division, 500 s gives 10000 ms = 0x2710, sent as 0x10, 0x27.
        std::vector<TSent> sent;
        const char *samples, *rate, *period, *total;
    };
    // Each row starts from a scope fresh from start-up (10 ms with the board).
    const Row rows[] = {
        {"50 ms", {{0x0C, 5, 0x01, 0x00}}, "500", "1000 Sa/s", "( 0.001 s/pt)", "0.5 s"},
        {"500 s", {{0x0C, 5, 0x10, 0x27}}, "500", "0.1 Sa/s", "( 10 s/pt)", "5000 s"},
        {"20 s", {{0x0C, 5, 0x90, 0x01}}, "500", "2.5 Sa/s", "( 0.4 s/pt)", "200 s"},
        {"0.5 s", {}, "500", "100 Sa/s", "( 0.01 s/pt)", "5 s"},
    };
    for (const Row& row : rows) {
        Scope s;
        TTimebaseTexts texts;
        QObject::connect(&s.scope.Timebase(), &TScopeTimebase::textsChanged,
                         [&texts](const TTimebaseTexts& t) { texts = t; });
        // The texts are emitted even when nothing is sent, as the 0.5 s row shows.
        s.scope.ChangeTimebase(s.Item(row.item));
        EXPECT_EQ(s.sent.Packets, row.sent) << row.item;
        EXPECT_EQ(texts.NbSamples, row.samples) << row.item;
        EXPECT_EQ(texts.SampleRate, row.rate) << row.item;
        EXPECT_EQ(texts.SamplePeriod, row.period) << row.item;
        EXPECT_EQ(texts.TotalTime, row.total) << row.item;
    }
}

TEST(ScopeTimebase, SendsOnlyWhenThePeriodChanges) {
    Scope s;
    for (const char* item : {"0.2 s", "0.5 s", "0.5 s", "1 s"})
        s.scope.ChangeTimebase(s.Item(item));
    // Periods of 4, 10 and 20 ms; the repeated 0.5 s adds no packet.
    const std::vector<TSent> expected = {{0x0C, 5, 4, 0}, {0x0C, 5, 10, 0}, {0x0C, 5, 20, 0}};
    EXPECT_EQ(s.sent.Packets, expected);
}

// A board that (re)started samples every 10 ms: it is told the period shown unless that is 10 ms,
// and later changes are counted from its 10 ms.
TEST(ScopeTimebase, ABoardThatStartedGetsThePeriodShown) {
    struct Row {
        const char* item;
        std::vector<TSent> sent;  // by BoardStarted
        const char* back;         // then chosen: the board is told its period unless it is 10 ms
        std::vector<TSent> sentBack;
    };
    const Row rows[] = {
        {"50 ms", {{0x0C, 5, 1, 0}}, "0.5 s", {{0x0C, 5, 10, 0}}},
        {"0.2 s", {{0x0C, 5, 4, 0}}, "0.2 s", {}},
        {"500 s", {{0x0C, 5, 0x10, 0x27}}, "0.5 s", {{0x0C, 5, 10, 0}}},
        {"0.5 s", {}, "50 ms", {{0x0C, 5, 1, 0}}},
    };
    for (const Row& row : rows) {
        Scope s;
        s.scope.ChangeTimebase(s.Item(row.item));
        s.sent.Packets.clear();
        for (int start = 0; start < 2; ++start) {
            s.scope.Timebase().BoardStarted();
            EXPECT_EQ(s.sent.Packets, row.sent) << row.item << ", start " << start;
            EXPECT_EQ(s.scope.Timebase().PeriodMs(),
                      TimebaseFor(TimePerDivTable[s.Item(row.item)]).PeriodMs);
            s.sent.Packets.clear();
        }
        s.scope.ChangeTimebase(s.Item(row.back));
        EXPECT_EQ(s.sent.Packets, row.sentBack) << row.item << " then " << row.back;
    }
}

TEST(ScopeTimebase, AChangeEmptiesTheRingsAndRestartsTheWriteIndex) {
    Scope s;
    s.scope.Acquisition().SetAcquiring(true);
    for (int k = 0; k < 7; ++k)
        for (int c = 0; c < 4; ++c) s.Packet(0x50, c, 100 + k);
    s.Packet(0x51, 1, 3277);
    // 29 packets came in, but only the seven from In 1, the trigger channel, moved the index.
    EXPECT_EQ(s.scope.Timebase().SampleIndex(), 7);
    EXPECT_NE(s.scope.Channel(1).Sample(6), 0.0);

    // An offset makes the flat line of this channel lie off the centre row, and shows that the
    // position survives the change.
    s.scope.Channel(2).SetPosition(0.5);
    s.scope.ChangeTimebase(s.Item("0.2 s"));
    EXPECT_EQ(s.scope.Timebase().SampleIndex(), 0);
    for (TAnalogChannel* channel : s.scope.Channels()) {
        EXPECT_EQ(channel->NbPoints(), 501);
        EXPECT_DOUBLE_EQ(channel->SamplePeriod(), 0.004);
        // The whole ring is checked, not just the part on screen.
        for (int i = 0; i < channel->Capacity(); ++i) ASSERT_EQ(channel->Sample(i), 0.0);
        for (int i = 0; i < channel->NbPoints(); ++i) {
            ASSERT_EQ(channel->Point(i).x(), i);
            ASSERT_EQ(channel->Point(i).y(), channel->VoltsToRow(channel->Position()));
        }
    }
    // Below 0.5 s/div the automatic rolling display gives way to the saved mode.
    EXPECT_EQ(s.scope.Trigger().Mode(), tmAuto);
}

TEST(AnalogIntake, ValuesInTheirLabels) {
    struct Case {
        uint8_t command, channel;
        int value;
        int slot;
        const char* shown;
    };
    // An input count is 1.25 / 256 V, an output has 3276.7 counts per volt. The values are not
    // limited to the input range: -32768 counts read -160.000.
    const Case cases[] = {{0x50, 0, 256, 0, "1.250"},       {0x50, 3, -256, 3, "-1.250"},
                          {0x50, 1, -32768, 1, "-160.000"}, {0x51, 0, 32767, 4, "10.000"},
                          {0x51, 1, 3277, 5, "1.000"},      {0x51, 1, -32767, 5, "-10.000"}};
    for (const Case& c : cases) {
        Scope s;
        s.Packet(c.command, c.channel, c.value);
        // Has to come before the lookup below, since operator[] would add a missing slot.
        ASSERT_EQ(s.values.size(), 1u) << int(c.command) << " " << int(c.channel);
        EXPECT_EQ(s.values[c.slot], c.shown) << int(c.command) << " " << int(c.channel);
    }
}

TEST(AnalogIntake, OtherPacketsChangeNothing) {
    struct Case {
        uint8_t command, channel;
    };
    // 0xD0 and 0xD1 are 'P' and 'Q' with the acknowledge bit: not analog packets.
    const Case cases[] = {{0xD0, 0}, {0xD1, 0}, {0x50, 4}, {0x50, 255}, {0x51, 2}, {0x0C, 0}};
    for (const Case& c : cases) {
        Scope s;
        // Acquisition is on and the value is not zero, so a packet wrongly accepted would leave a
        // sample or move the index.
        s.scope.Acquisition().SetAcquiring(true);
        s.Packet(c.command, c.channel, 256);
        EXPECT_TRUE(s.values.empty()) << int(c.command) << " " << int(c.channel);
        EXPECT_EQ(s.scope.Timebase().SampleIndex(), 0);
        for (TAnalogChannel* channel : s.scope.Channels()) EXPECT_EQ(channel->Sample(0), 0.0);
        EXPECT_EQ(s.scope.Intake().PacketsAccepted(), 0);
    }
}

TEST(AnalogIntake, StoresOnlyWhileAcquiring) {
    Scope s;
    s.Packet(0x50, 0, 256);
    EXPECT_EQ(s.values[0], "1.250");
    EXPECT_EQ(s.scope.Timebase().SampleIndex(), 0);
    EXPECT_EQ(s.scope.Channel(0).Sample(0), 0.0);
    EXPECT_EQ(s.scope.Channel(0).Sample(1), 0.0);

    s.scope.Acquisition().SetAcquiring(true);
    s.Packet(0x50, 1, 512);  // not the trigger channel: stored in the open frame
    EXPECT_EQ(s.scope.Timebase().SampleIndex(), 0);
    EXPECT_DOUBLE_EQ(s.scope.Channel(1).Sample(0), 2.5);
    s.Packet(0x50, 0, 256);  // the trigger channel closes frame 0 and opens frame 1
    EXPECT_EQ(s.scope.Timebase().SampleIndex(), 1);
    EXPECT_DOUBLE_EQ(s.scope.Channel(0).Sample(1), 1.25);
    // The trigger channel steps before it stores, so its first value lands at index 1 and index 0
    // stays empty.
    EXPECT_EQ(s.scope.Channel(0).Sample(0), 0.0);
}

TEST(AnalogIntake, WriteIndexWrapsAfter1001) {
    Scope s;
    s.scope.Acquisition().SetAcquiring(true);
    // Each packet steps once, taking the index from 0 to 1001, the last place in the ring of 1002.
    for (int k = 0; k < 1001; ++k) s.Packet(0x50, 0, 1);
    ASSERT_EQ(s.scope.Timebase().SampleIndex(), 1001);
    s.Packet(0x50, 0, 256);  // the step runs on 1001, the value goes to 0
    EXPECT_EQ(s.scope.Timebase().SampleIndex(), 0);
    EXPECT_DOUBLE_EQ(s.scope.Channel(0).Sample(0), 1.25);
    EXPECT_DOUBLE_EQ(s.scope.Channel(0).Sample(1001), InputVoltsPerCount);
    // The rolling display has just shown the window ending at 1001.
    EXPECT_EQ(s.scope.Channel(0).Start(), (1001 + 501 + 1) % 1002);
    s.Packet(0x50, 1, 512);
    EXPECT_EQ(s.scope.Timebase().SampleIndex(), 0);
    EXPECT_DOUBLE_EQ(s.scope.Channel(1).Sample(0), 2.5);
}

TEST(AnalogIntake, TriggerChannelElsewhereDrivesTheSteps) {
    Scope s;
    s.scope.Acquisition().SetAcquiring(true);
    s.scope.TriggerControl().ChooseChannel(4);  // "Out 1"
    // In 1 has lost its role as trigger channel: its value is stored in the open frame without a
    // step.
    s.Packet(0x50, 0, 256);
    EXPECT_EQ(s.scope.Timebase().SampleIndex(), 0);
    s.Packet(0x51, 0, 3277);
    EXPECT_EQ(s.scope.Timebase().SampleIndex(), 1);
    EXPECT_DOUBLE_EQ(s.scope.Channel(4).Sample(1), 3277 / OutputCountsPerVolt);
}

TEST(AnalogIntake, SingleShotStopsAfterOneFrame) {
    Scope s;
    // 1 ms per point, and fast enough to leave the automatic rolling display.
    s.scope.ChangeTimebase(s.Item("50 ms"));
    s.scope.TriggerControl().ModeItemClicked(tmSingle);
    s.scope.TriggerControl().EnterLevel(1.0);
    s.scope.TriggerControl().ApplyLevel();
    s.scope.Acquisition().SetAcquiring(true);
    // A square wave of 0 and 2 V, period 100 frames, rising first at packet 30; packet k is
    // stored at ring index k + 1, so the crossing is found when frame 31 is closed.
    auto counts = [](int k) { return (k + 70) % 100 < 50 ? 410 : 0; };
    int k = 0;
    // The limit of 2000 ends the loop if the trigger never fires.
    for (; k < 2000 && s.scope.Trigger().Mode() == tmSingle; ++k) s.Packet(0x50, 0, counts(k));
    EXPECT_EQ(s.scope.Trigger().Mode(), tmStop);
    EXPECT_EQ(s.scope.TriggerControl().ModeItemIndex(), tmStop);
    // Captured when frame 481, 450 frames after the crossing, was closed.
    EXPECT_EQ(k, 31 + 450 + 1);
    const TAnalogChannel& in1 = s.scope.Channel(0);
    // The crossing is drawn one division (50 points) from the left edge.
    EXPECT_EQ(in1.DisplayedValue(49), 0.0);
    EXPECT_NEAR(in1.DisplayedValue(50), 410 * InputVoltsPerCount, 1e-12);
    const QPoint before = in1.Point(0);
    const int start = in1.Start();
    // Continues the same wave, so further crossings arrive that could restart a capture.
    for (int more = 0; more < 300; ++more) s.Packet(0x50, 0, counts(k + more));
    EXPECT_EQ(in1.Start(), start);  // later frames are stored but not shown
    EXPECT_EQ(in1.Point(0), before);
    EXPECT_EQ(s.scope.Timebase().SampleIndex(), (k + 300) % 1002);
}

// The math channels in the live scope: each Start begins the integral at 0 (the frame the run
// starts at, filled before it, has no value), and a trigger on a math channel cuts frames at In 1.
TEST(MathChannelsLive, EveryStartBeginsTheIntegralAgain) {
    Scope s;
    TMathDefinition integral;
    integral.Operation = moIntegral;
    integral.SourceA = 0;
    s.scope.Math().SetDefinition(0, integral);
    auto frames = [&s](int n) {
        for (int i = 0; i < n; ++i) {
            s.Packet(0x50, 0, 205);  // In 1 opens each frame
            s.Packet(0x50, 1, 0);
        }
    };
    const double volts = 205 * InputVoltsPerCount;
    for (int run = 0; run < 2; ++run) {
        s.scope.Log().Start();
        frames(1);
        EXPECT_TRUE(std::isnan(s.scope.Math().LastValue(0))) << "run " << run;
        frames(1);
        EXPECT_EQ(s.scope.Math().LastValue(0), 0.0) << "run " << run;
        frames(9);
        EXPECT_NEAR(s.scope.Math().LastValue(0), 9 * volts * 0.01, 1e-12) << "run " << run;
        s.scope.Log().Stop();
    }
}

TEST(MathChannelsLive, TriggerOnAMathChannelCutsFramesAtInOne) {
    Scope s;
    s.scope.TriggerControl().ChooseChannel(6);
    EXPECT_EQ(s.scope.Trigger().Channel(), &s.scope.Channel(6));
    EXPECT_EQ(s.scope.TriggerControl().FrameSlot(), 0);
    s.scope.Log().Start();
    const int before = s.scope.Timebase().SampleIndex();
    s.Packet(0x51, 0, 1000);  // Out 1: no frame
    EXPECT_EQ(s.scope.Timebase().SampleIndex(), before);
    s.Packet(0x50, 0, 100);
    s.Packet(0x50, 0, 100);
    EXPECT_EQ(s.scope.Timebase().SampleIndex(), before + 2);
    s.scope.TriggerControl().ChooseChannel(4);
    EXPECT_EQ(s.scope.TriggerControl().FrameSlot(), 4);
}

// The integral of a math channel counts the time a frame really stands for: where the frames fall
// short of the timebase, each stands for longer, as the cursors and the recording take it.
TEST(AnalogIntake, MathIntegralTakesTheTimeTheFramesStandFor) {
    auto integralAfter = [](bool framesShort) {
        Scope s;
        TMathDefinition integral;
        integral.Operation = moIntegral;
        integral.SourceA = 0;
        s.scope.Math().SetDefinition(0, integral);
        if (framesShort) {
            // 100 frames a second asked, 80 arriving: a frame stands for 12.5 ms.
            s.scope.FrameRate().Restart(100);
            for (int64_t ms = 0; ms <= 3000; ms += 25) s.scope.FrameRate().Count(ms, 2);
            EXPECT_TRUE(s.scope.FrameRate().Short());
        }
        s.scope.Acquisition().SetAcquiring(true);
        for (int k = 0; k < 12; ++k) s.Packet(0x50, 0, 256);  // 1.25 V on In 1
        return s.scope.Channel(6).Sample(10);
    };
    const double kept = integralAfter(false);
    ASSERT_GT(kept, 0.0);
    EXPECT_DOUBLE_EQ(integralAfter(true), kept * 1.25);
}
