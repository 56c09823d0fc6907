// Who gets a received packet: the taps always, the page in front's consumers, then those of
// every page for their command codes; bad checksums only to the page consumers that take them.

#include "board/packetrouter.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

namespace {

// Stands for the consumers of the program: each names itself and the command it saw.
struct Consumer : QObject {
    Consumer(QStringList& seen, const char* name) : Seen(seen), Name(QString::fromLatin1(name)) {}
    void Packet(const TPacket& p) {
        Seen << QStringLiteral("%1 %2").arg(Name).arg(p.Command, 0, 16);
    }
    void Result(TReceiveResult r, const TPacket& p) {
        Seen << QStringLiteral("%1 %2 %3").arg(Name).arg(int(r)).arg(p.Command, 0, 16);
    }
    QStringList& Seen;
    QString Name;
};

constexpr int GeneratorPage = 0;
constexpr int PacketsPage = 1;

struct RouteCase {
    const char* name;
    int page;
    bool goodChecksum;
    uint8_t command;
    QStringList expected;
};

class RouteTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteTest, ConsumersByPageCodeAndResult) {
    const RouteCase& c = GetParam();
    QStringList seen;
    Consumer dispatcher(seen, "dispatch"), intake(seen, "intake"), list(seen, "row"),
        recording(seen, "tap");
    TPacketRouter router;
    // Registered in another order than they are served.
    router.AddConsumer({0x04, 0x50}, &dispatcher, &Consumer::Packet);
    router.AddPageConsumer(GeneratorPage, &intake, &Consumer::Packet);
    router.AddPageConsumer(PacketsPage, &list, &Consumer::Result);
    router.AddTap(&recording, &Consumer::Packet);
    router.SetPageInFront(c.page);
    TPacket packet;
    packet.Command = c.command;
    router.Route(c.goodChecksum ? rrPacket : rrBadChecksum, packet);
    EXPECT_EQ(seen, c.expected) << "every consumer sees the command as received";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, RouteTest,
    ::testing::Values(
        RouteCase{
            "GeneratorGood", GeneratorPage, true, 0xD0, {"tap d0", "intake d0", "dispatch d0"}},
        RouteCase{"GeneratorBad", GeneratorPage, false, 0xD0, {}},
        RouteCase{"PacketsGood", PacketsPage, true, 0xD0, {"tap d0", "row 1 d0", "dispatch d0"}},
        RouteCase{"PacketsBad", PacketsPage, false, 0xD0, {"row 2 d0"}},
        RouteCase{"PhasorsGood", 2, true, 0xD0, {"tap d0", "dispatch d0"}},
        RouteCase{"PhasorsBad", 2, false, 0xD0, {}},
        RouteCase{"NoPageGood", TPacketRouter::NoPage, true, 0x84, {"tap 84", "dispatch 84"}},
        RouteCase{"CodeNobodyTakes", 2, true, 0x0D, {"tap d"}}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

TEST(PacketRouter, AConsumerThatIsGoneGetsNothing) {
    QStringList seen;
    TPacketRouter router;
    {
        Consumer gone(seen, "gone");
        router.AddConsumer({0x04}, &gone, &Consumer::Packet);
    }
    TPacket packet;
    packet.Command = 0x04;
    router.Route(rrPacket, packet);
    EXPECT_TRUE(seen.isEmpty());
}

}  // namespace
