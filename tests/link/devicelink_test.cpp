#include "link/devicelink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <ctime>
#include <vector>

#include "support/memorykeytree.h"
#include "support/recordinglinkview.h"

namespace {

// A link over an empty device map: no board is ever found.
struct BoardlessLink {
    BoardlessLink() {
        view.Attach(link);
        QObject::connect(&link.Port(), &TCOMPort::statusShown,
                         [this](const QString& t) { status << t; });
    }
    TDeviceLink link{std::make_unique<MemoryKeyTree>()};
    RecordingLinkView view;
    QStringList status;
};

// Puts `bytes` through the link's receive window as if they came from the port.
TReceiveResult Feed(TDeviceLink& link, const std::vector<uint8_t>& bytes) {
    size_t next = 0;
    return link.Rx().ReceivePacket([&](uint8_t& b) {
        if (next >= bytes.size()) return false;
        b = bytes[next++];
        return true;
    });
}

struct RouteCase {
    const char* name;
    int page;
    bool goodChecksum;
    bool row;
    bool intake;
    bool dispatched;
};

class RouteTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteTest, ConsumersByPageAndResult) {
    const RouteCase& c = GetParam();
    TDeviceLink link(std::make_unique<MemoryKeyTree>());
    QStringList seen;
    QObject::connect(&link, &TDeviceLink::packetsPageReceived,
                     [&](TReceiveResult r, const TPacket& p) {
                         seen << QStringLiteral("row %1 %2").arg(int(r)).arg(p.Command, 0, 16);
                     });
    QObject::connect(&link, &TDeviceLink::generatorPageReceived, [&](const TPacket& p) {
        seen << QStringLiteral("intake %1").arg(p.Command, 0, 16);
    });
    QObject::connect(&link, &TDeviceLink::packetReceived, [&](TPacket& p) {
        seen << QStringLiteral("dispatch %1").arg(p.Command, 0, 16);
        p.Command &= 0x7F;
    });
    const uint8_t checksum = PacketChecksum(0xD0, 1, 2, 3) ^ (c.goodChecksum ? 0 : 0xFF);
    ASSERT_EQ(Feed(link, {0xD0, 1, 2, 3, checksum}), c.goodChecksum ? rrPacket : rrBadChecksum);
    link.RoutePacket(c.page);
    QStringList expected;
    if (c.row) expected << QStringLiteral("row %1 d0").arg(c.goodChecksum ? 1 : 2);
    if (c.intake) expected << QStringLiteral("intake d0");
    if (c.dispatched) expected << QStringLiteral("dispatch d0");
    EXPECT_EQ(seen, expected)
        << "page consumers see the command as received, before the dispatcher";
    EXPECT_EQ(link.Rx().Window().Command, c.dispatched ? 0x50 : 0xD0);
}

INSTANTIATE_TEST_SUITE_P(Pages, RouteTest,
                         ::testing::Values(RouteCase{"GeneratorGood", 0, true, false, true, true},
                                           RouteCase{"GeneratorBad", 0, false, false, false, false},
                                           RouteCase{"PacketsGood", 1, true, true, false, true},
                                           RouteCase{"PacketsBad", 1, false, true, false, false},
                                           RouteCase{"PhasorsGood", 2, true, false, false, true},
                                           RouteCase{"PhasorsBad", 2, false, false, false, false},
                                           RouteCase{"NoPageGood", -1, true, false, false, true}),
                         [](const ::testing::TestParamInfo<RouteCase>& info) {
                             return info.param.name;
                         });

TEST(DeviceLinkTest, RouteWithoutReceiversDoesNothingHarmful) {
    TDeviceLink link(std::make_unique<MemoryKeyTree>());
    ASSERT_EQ(Feed(link, {0x04, 0, 0, 0, 0x04}), rrPacket);
    for (int page : {0, 1, 2}) link.RoutePacket(page);
    EXPECT_EQ(link.Rx().Window().Command, 0x04);
}

TEST(DeviceLinkTest, FirstTickWithNoBoardShowsTheSearchingState) {
    BoardlessLink b;
    b.link.Start();
    EXPECT_TRUE(b.link.ReceiveTimer().isActive());
    EXPECT_EQ(b.link.ReceiveTimer().interval(), 10);
    b.link.SetDeviceReady(true);
    b.link.ReceiveTimerTimer();
    EXPECT_EQ(b.view.calls,
              (QStringList{"port Comms port: Auto", "info Ostrel:|---|---|---|---", "groups off",
                           "clock off", "memo clear", "mode Packet mode: ---", "progress 1",
                           "state searching"}));
    EXPECT_EQ(b.link.ReceiveTimer().interval(), 100);
    EXPECT_TRUE(b.link.ReceiveTimer().isActive());
    EXPECT_FALSE(b.link.DeviceReady());
    EXPECT_TRUE(b.status.isEmpty()) << "no candidate: the status panel keeps its text";
    EXPECT_EQ(b.link.Port().PortName(), QStringLiteral("Auto"));
}

TEST(DeviceLinkTest, TheTimerPollsThroughTheEventLoop) {
    BoardlessLink b;
    b.link.Start();
    QElapsedTimer waited;
    waited.start();
    while (b.view.progressPosition < 2 && waited.elapsed() < 5000) b.link.WaitWithMessages(20);
    EXPECT_GE(b.view.progressPosition, 2);
    EXPECT_EQ(b.view.states, QStringList{"searching"}) << "told once, at the first attempt";
}

TEST(DeviceLinkTest, ProgressBarWrapsAtItsMaximum) {
    BoardlessLink b;
    std::vector<int> positions;
    for (int i = 0; i < 252; ++i) {
        b.link.DetectDevice();
        positions.push_back(b.view.progressPosition);
    }
    EXPECT_EQ(positions[0], 1);
    EXPECT_EQ(positions[248], 249);
    EXPECT_EQ(positions[249], 0) << "reaching 250 starts again";
    EXPECT_EQ(positions[250], 1);
    EXPECT_TRUE(b.view.progressVisible);
}

TEST(DeviceLinkTest, NothingNeedsToListen) {
    TDeviceLink link(std::make_unique<MemoryKeyTree>());
    EXPECT_FALSE(link.DetectDevice());
    link.UpdateLinkDisplay();
    link.ResetDeviceInfo();
    EXPECT_EQ(link.DetectingProgressPosition(), 2) << "two searching displays stepped the bar";
}

TEST(DeviceLinkTest, SendWithoutPortShowsThePacketAndStillSettles) {
    BoardlessLink b;
    QStringList shown;
    QObject::connect(&b.link.Tx(), &TTxBuffer::byteShown, [&](int position, uint8_t v) {
        shown << QStringLiteral("%1:%2").arg(position).arg(v);
    });
    QElapsedTimer elapsed;
    elapsed.start();
    b.link.Sender()(0x8A, 2, 1, 0);
    EXPECT_GE(elapsed.elapsed(), 10);
    EXPECT_EQ(shown, (QStringList{"0:138", "1:2", "2:1", "3:0", "4:137"}));
    EXPECT_EQ(b.link.Tx().FTxCount, 0);
}

TEST(DeviceLinkTest, WaitRunsPendingEventsEvenForZero) {
    BoardlessLink b;
    bool ran = false;
    QMetaObject::invokeMethod(
        qApp, [&] { ran = true; }, Qt::QueuedConnection);
    b.link.WaitWithMessages(0);
    EXPECT_TRUE(ran);
}

TEST(DeviceLinkTest, TimersFireInsideAWait) {
    BoardlessLink b;
    int fired = 0;
    QTimer::singleShot(5, qApp, [&] { ++fired; });
    const qint64 waited = b.link.WaitWithMessages(40);
    EXPECT_EQ(fired, 1);
    EXPECT_GE(waited, 40);
}

// A wait sleeps in the event loop: it must not keep a core busy for its duration.
TEST(DeviceLinkTest, WaitsDoNotSpin) {
    BoardlessLink b;
    const std::clock_t cpuBefore = std::clock();
    b.link.WaitWithMessages(300);
    b.link.WaitForPacket(300);
    const double cpuMs = 1000.0 * double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    EXPECT_LT(cpuMs, 150.0);
}

TEST(DeviceLinkTest, WaitForPacketStopsWhenClosing) {
    BoardlessLink b;
    ASSERT_EQ(Feed(b.link, {0x04, 0, 0, 0}), rrNone);
    EXPECT_FALSE(b.link.WaitForPacket(0));
    b.link.Rx().FRxCount = 0;
    b.link.BeginClose();
    EXPECT_FALSE(b.link.WaitForPacket(0));
    EXPECT_TRUE(b.link.Closing());
}

TEST(DeviceLinkTest, ClosingStopsThePollingForGood) {
    BoardlessLink b;
    b.link.Start();
    b.link.BeginClose();
    EXPECT_FALSE(b.link.ReceiveTimer().isActive());
    b.link.ReceiveTimerTimer();
    EXPECT_FALSE(b.link.ReceiveTimer().isActive()) << "a poll running at close does not restart it";
    b.link.Start();
    EXPECT_FALSE(b.link.ReceiveTimer().isActive());
}

}  // namespace
