/*
 * Checks how TPacketDispatcher turns packets from the board into signals for the window and into
 * replies. Packets go in through a TPacketRouter or directly through DispatchPacket; a harness
 * stands in as the packet sender and writes signals and sent packets to one log, so their order
 * can be checked too. Much depends on the link's ready flag: the startup packet sets it, and
 * replies or user changes are sent only while it is set.
 */
#include "board/packetdispatcher.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "board/packetrouter.h"
#include "link/devicelink.h"
#include "link/sendjob.h"
#include "support/memorykeytree.h"

namespace {

using Bytes = std::array<uint8_t, 4>;

// A dispatcher on a link without a board, taking its packets from a router, with what it shows
// and sends recorded in one log, a line per signal or packet.
struct Harness : TPacketSender {
    void SendPacket(uint8_t c, uint8_t p1, uint8_t p2, uint8_t p3) override {
        sent.push_back({c, p1, p2, p3});
        log << QStringLiteral("send");
    }
    // Required by the interface, but a job arriving here would be an error of the dispatcher, so
    // it fails the test.
    void Run(std::unique_ptr<TSendJob>) override { ADD_FAILURE() << "the dispatcher runs no job"; }

    TDeviceLink link{std::make_unique<MemoryKeyTree>()};
    TPacketRouter router;
    QStringList log;
    std::vector<Bytes> sent;
    std::vector<Bytes> waveReports;
    // Declared last because members are constructed in order of declaration, and the dispatcher is
    // given the link and the router.
    TPacketDispatcher dispatcher{link, router, *this};
    Harness() {
        using D = TPacketDispatcher;
        QObject::connect(&dispatcher, &D::boardStarted,
                         [this] { log << QStringLiteral("started"); });
        QObject::connect(&dispatcher, &D::boardNumberChanged,
                         [this](const QString& title, const QString& number) {
                             // Title and number come with one signal, so they share one log line.
                             log << QStringLiteral("title=%1 number=%2").arg(title, number);
                         });
        QObject::connect(&dispatcher, &D::versionChanged,
                         [this](const QString& text) { log << QStringLiteral("version=") + text; });
        QObject::connect(&dispatcher, &D::clockChanged,
                         [this](const QString& text) { log << QStringLiteral("clock=") + text; });
        QObject::connect(&dispatcher, &D::packetModeTextChanged,
                         [this](const QString& text) { log << QStringLiteral("panel2=") + text; });
        QObject::connect(&dispatcher, &D::acquisitionReported, [this](bool acquiring) {
            log << QStringLiteral("acquisition=%1").arg(acquiring ? "running" : "stopped");
        });
        QObject::connect(&dispatcher, &D::autoModeChanged, [this](bool checked) {
            log << QStringLiteral("automode=%1").arg(checked);
        });
        QObject::connect(&dispatcher, &D::atdModeChanged,
                         [this](int item) { log << QStringLiteral("atd=%1").arg(item); });
        QObject::connect(&dispatcher, &D::waveReported, [this](uint8_t p1, uint8_t p2, uint8_t p3) {
            // The signal carries just the three parameters; 0x60 is put in front here so that a
            // report can be compared as a whole packet.
            waveReports.push_back({0x60, p1, p2, p3});
        });
    }
};

// Fills in the XOR of the four bytes as checksum, so the packets built here are well formed.
TPacket Packet(const Bytes& b) {
    TPacket p;
    p.Command = b[0];
    p.Parameter1 = b[1];
    p.Parameter2 = b[2];
    p.Parameter3 = b[3];
    p.Checksum = b[0] ^ b[1] ^ b[2] ^ b[3];
    return p;
}

// One row of the table: the state before, one packet, and the log, sent packets and ready flag
// expected after it.
struct DispatchCase {
    const char* name;
    bool ready;        // the link's FDeviceReady before
    bool autoChecked;  // AutoModeCheckBox before
    Bytes packet;
    QStringList shown;
    std::vector<Bytes> sent;
    bool readyAfter;
};

class DispatchTable : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(DispatchTable, ShowsAndSendsWhatThePacketSays) {
    const DispatchCase& c = GetParam();
    Harness h;
    // Has to come before SetDeviceReady: on a ready link this click would send a packet of its own
    // and spoil the expected list.
    h.dispatcher.AutoModeCheckBoxClick(c.autoChecked);  // not ready yet: nothing is sent
    h.link.SetDeviceReady(c.ready);
    h.router.Route(rrPacket, Packet(c.packet));

    EXPECT_EQ(h.log, c.shown);
    EXPECT_EQ(h.sent, c.sent);
    EXPECT_EQ(h.link.DeviceReady(), c.readyAfter);
    // None of the packets in this table is a wave report, so none may be handed on as one.
    EXPECT_TRUE(h.waveReports.empty());
}

const QString Sync = QStringLiteral("panel2=Packet mode: Synchronous");
const QString Async = QStringLiteral("panel2=Packet mode: Asynchronous");

// Bit 0x80 of the command makes no difference: 0x84 acts as 0x04 and 0xB1 as 0x31. The version is
// major + minor / 100 without trailing zeros, so 3, 7 reads 3.07 and 1, 50 reads 1.5. Clock hours
// are not wrapped at 24. A startup packet with a non-zero parameter clears the ready flag. Sub
// code 1 of 0x0A also reports acquisition, sub code 2 changes the text alone. For 0x31 the parity
// counts: 2 gives item 1, 7 gives item 2. An auto mode packet that changes the box is answered
// when ready, with 0 for off although the board sent 2.
INSTANTIATE_TEST_SUITE_P(
    BoardPackets, DispatchTable,
    ::testing::Values(
        DispatchCase{"StartupWithAckBit", false, false, {0x84, 0, 0, 0}, {"started"}, {}, true},
        DispatchCase{"StartupNonZeroParameter", true, false, {0x04, 0, 1, 0}, {}, {}, false},
        DispatchCase{"Version307", false, false, {0x09, 'v', 3, 7}, {"version=3.07"}, {}, false},
        DispatchCase{"Version105", false, false, {0x09, 'v', 1, 5}, {"version=1.05"}, {}, false},
        DispatchCase{"Version2", false, false, {0x09, 'v', 2, 0}, {"version=2"}, {}, false},
        DispatchCase{"Version150", false, false, {0x89, 'v', 1, 50}, {"version=1.5"}, {}, false},
        DispatchCase{"SpecialOther", true, false, {0x09, 'x', 1, 1}, {}, {}, true},
        DispatchCase{"BoardNumber",
                     false,
                     false,
                     {0x0B, 1, 0x34, 0x12},
                     {"title=Ostrel: 4660 number=4660"},
                     {},
                     false},
        DispatchCase{"BoardNumberOtherSubCode", false, false, {0x0B, 2, 0x34, 0x12}, {}, {}, false},
        DispatchCase{"Clock", false, false, {0x0C, 7, 5, 9}, {"clock=07:05:09"}, {}, false},
        DispatchCase{
            "ClockUnlimited", false, false, {0x0C, 100, 0, 0}, {"clock=100:00:00"}, {}, false},
        DispatchCase{"ModeReportSynchronous",
                     true,
                     false,
                     {0x0A, 1, 1, 0},
                     {Sync, "acquisition=running"},
                     {},
                     true},
        DispatchCase{"ModeReportAsynchronous",
                     false,
                     false,
                     {0x8A, 1, 0, 0},
                     {Async, "acquisition=stopped"},
                     {},
                     false},
        DispatchCase{"ModeReportOtherValue", false, false, {0x0A, 1, 2, 0}, {}, {}, false},
        DispatchCase{"ModeReplySynchronous", false, false, {0x0A, 2, 1, 0}, {Sync}, {}, false},
        DispatchCase{"ModeReplyAsynchronous", false, false, {0x0A, 2, 0, 0}, {Async}, {}, false},
        DispatchCase{"ModeOtherSubCode", false, false, {0x0A, 3, 1, 0}, {}, {}, false},
        DispatchCase{"ATDEvenIsCalibrate", true, false, {0x31, 0, 2, 0}, {"atd=1"}, {}, true},
        DispatchCase{"ATDOddIsNormal", true, false, {0xB1, 0, 7, 0}, {"atd=2"}, {}, true},
        DispatchCase{"ATDOtherSubCode", true, false, {0x31, 1, 1, 0}, {}, {}, true},
        DispatchCase{"AutoModeOnWhenReady",
                     true,
                     false,
                     {0x09, 'a', 1, 0},
                     {"automode=1", "send"},
                     {{0x20, 'a', 1, 0}},
                     true},
        DispatchCase{
            "AutoModeOnNotReady", false, false, {0x09, 'a', 1, 0}, {"automode=1"}, {}, false},
        DispatchCase{"AutoModeUnchanged", true, true, {0x09, 'a', 1, 0}, {}, {}, true},
        DispatchCase{"AutoModeOffWhenReady",
                     true,
                     true,
                     {0x09, 'a', 2, 0},
                     {"automode=0", "send"},
                     {{0x20, 'a', 0, 0}},
                     true},
        DispatchCase{"UnknownCode", true, false, {0x50, 0, 1, 2}, {}, {}, true},
        DispatchCase{"ControlFromBoard", true, false, {0xA0, 'c', 0, 0}, {}, {}, true}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) {
        // The names become part of the test names, so they must be unique and made of letters and
        // digits.
        return std::string(info.param.name);
    });

TEST(TPacketDispatcher, HandsWaveReportsOnWithTheirParameters) {
    Harness h;
    // 0xE0 is 0x60 with the bit 0x80 set, and still counts as a wave report.
    TPacket window = Packet({0xE0, 2, 0x00, 0x19});
    h.dispatcher.DispatchPacket(window);
    ASSERT_EQ(h.waveReports.size(), 1u);
    EXPECT_EQ(h.waveReports[0], (Bytes{0x60, 2, 0x00, 0x19}));
    EXPECT_TRUE(h.log.isEmpty());
}

TEST(TPacketDispatcher, TakesTheBoardsPacketsOnAnyPageAndNoOthers) {
    Harness h;
    // Another page in front must not keep the clock packet below from the dispatcher.
    h.router.SetPageInFront(2);
    h.router.Route(rrPacket, Packet({0x0C, 7, 5, 9}));
    h.router.Route(rrPacket,
                   Packet({0x50, 0, 0x10, 0}));  // an analog sample: not the board's status
    // The packet's own checksum is right, so it is the router's reason code that keeps it out. Had
    // it passed, the log would also show 08:00:00.
    h.router.Route(rrBadChecksum, Packet({0x0C, 8, 0, 0}));
    EXPECT_EQ(h.log, QStringList{"clock=07:05:09"});
}

TEST(TPacketDispatcher, AutoModeClickSendsTheBoxStateOnlyWhenReady) {
    Harness h;
    h.dispatcher.AutoModeCheckBoxClick(true);
    EXPECT_TRUE(h.sent.empty());
    h.link.SetDeviceReady(true);
    // The box was already set to true by the click before the link was ready, yet this click
    // sends: clicks are not filtered for a change of state.
    h.dispatcher.AutoModeCheckBoxClick(true);
    h.dispatcher.AutoModeCheckBoxClick(false);
    EXPECT_EQ(h.sent, (std::vector<Bytes>{{0x20, 'a', 1, 0}, {0x20, 'a', 0, 0}}));
    EXPECT_EQ(h.log, (QStringList{"send", "send"})) << "a click is the user's: the box stays";
}

struct ATDCase {
    int item;
    bool ready;
    std::vector<Bytes> sent;
};

class ATDChangeTable : public ::testing::TestWithParam<ATDCase> {};

// The chosen item is remembered even where nothing is sent, as with item 0 or a link that is not
// ready.
TEST_P(ATDChangeTable, SendsBothChannels) {
    Harness h;
    h.link.SetDeviceReady(GetParam().ready);
    h.dispatcher.ATDModeComboBoxChange(GetParam().item);
    EXPECT_EQ(h.sent, GetParam().sent);
    EXPECT_EQ(h.dispatcher.ATDModeItem(), GetParam().item);
}

// Item 0 sends nothing. Items 1 and 2 send the value item - 1 to channel 0 and then to channel 1,
// so item 2 gives 0x31, 0, 1 and 0x31, 1, 1.
INSTANTIATE_TEST_SUITE_P(Items, ATDChangeTable,
                         ::testing::Values(ATDCase{0, true, {}},
                                           ATDCase{1, true, {{0x31, 0, 0, 0}, {0x31, 1, 0, 0}}},
                                           ATDCase{2, true, {{0x31, 0, 1, 0}, {0x31, 1, 1, 0}}},
                                           ATDCase{1, false, {}}, ATDCase{2, false, {}}));

// The link starts out not ready. The first packet makes it ready, and for that reason the auto
// mode packet after it is answered; on its own it would just set the box.
TEST(TPacketDispatcher, StartupPacketArmsTheRepliesThatFollow) {
    Harness h;
    for (const Bytes& b : {Bytes{0x04, 0, 0, 0}, Bytes{0x09, 'a', 1, 0}}) {
        TPacket window = Packet(b);
        h.dispatcher.DispatchPacket(window);
    }
    EXPECT_EQ(h.sent, (std::vector<Bytes>{{0x20, 'a', 1, 0}}));
    // No version packet has come, so the version still has its initial value.
    EXPECT_EQ(h.dispatcher.Version(), 0.0);
}

}  // namespace
