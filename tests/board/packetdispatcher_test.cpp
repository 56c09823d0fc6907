#include "board/packetdispatcher.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <array>
#include <vector>

namespace {

// Records what the dispatcher shows, one line per call.
class RecordingView : public TBoardStatusView {
public:
    QStringList log;
    bool autoMode = false;
    int atdIndex = 0;

    void ShowBoardNumber(const QString& title, const QString& number) override {
        log << QStringLiteral("title=%1 number=%2").arg(title, number);
    }
    void ShowVersion(const QString& text) override { log << QStringLiteral("version=") + text; }
    void ShowClock(const QString& text) override { log << QStringLiteral("clock=") + text; }
    void ShowPacketMode(const QString& text) override { log << QStringLiteral("panel2=") + text; }
    void ShowAcquisition(bool acquiring) override {
        log << QStringLiteral("acquisition=%1").arg(acquiring ? "running" : "stopped");
    }
    bool AutoModeChecked() const override { return autoMode; }
    void SetAutoModeChecked(bool checked) override {
        autoMode = checked;
        log << QStringLiteral("automode=%1").arg(checked);
    }
    int ATDModeIndex() const override { return atdIndex; }
    void SelectATDMode(int index) override {
        atdIndex = index;
        log << QStringLiteral("atd=%1").arg(index);
    }
};

using Bytes = std::array<uint8_t, 4>;

struct Harness {
    RecordingView view;
    std::vector<Bytes> sent;
    std::vector<Bytes> waveReports;
    bool ready = false;
    TPacketDispatcher dispatcher{view,
                                 [this](uint8_t c, uint8_t p1, uint8_t p2, uint8_t p3) {
                                     sent.push_back({c, p1, p2, p3});
                                     view.log << QStringLiteral("send");
                                 },
                                 [this] { return ready; }, [this](bool r) { ready = r; }};
    Harness() {
        dispatcher.onWaveReport = [this](uint8_t p1, uint8_t p2, uint8_t p3) {
            waveReports.push_back({0x60, p1, p2, p3});
        };
    }
};

TPacket Packet(const Bytes& b) {
    TPacket p;
    p.Command = b[0];
    p.Parameter1 = b[1];
    p.Parameter2 = b[2];
    p.Parameter3 = b[3];
    p.Checksum = b[0] ^ b[1] ^ b[2] ^ b[3];
    return p;
}

struct DispatchCase {
    const char* name;
    bool ready;        // FDeviceReady before
    bool acquiring;    // FAcquiring before
    bool autoChecked;  // AutoModeCheckBox before
    Bytes packet;
    QStringList shown;
    std::vector<Bytes> sent;
    bool readyAfter;
    bool acquiringAfter;
};

class DispatchTable : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(DispatchTable, ShowsAndSendsWhatThePacketSays) {
    const DispatchCase& c = GetParam();
    Harness h;
    h.ready = c.ready;
    h.dispatcher.SetAcquiring(c.acquiring);
    h.view.autoMode = c.autoChecked;
    TPacket window = Packet(c.packet);

    h.dispatcher.DispatchPacket(window);

    EXPECT_EQ(h.view.log, c.shown);
    EXPECT_EQ(h.sent, c.sent);
    EXPECT_EQ(h.ready, c.readyAfter);
    EXPECT_EQ(h.dispatcher.Acquiring(), c.acquiringAfter);
    EXPECT_EQ(window.Command, c.packet[0] & 0x7F) << "bit 7 is cleared in the window";
    EXPECT_TRUE(h.waveReports.empty());
}

const QString Sync = QStringLiteral("panel2=Packet mode: Synchronous");
const QString Async = QStringLiteral("panel2=Packet mode: Asynchronous");

INSTANTIATE_TEST_SUITE_P(
    BoardPackets, DispatchTable,
    ::testing::Values(
        DispatchCase{
            "StartupWithAckBit", false, false, false, {0x84, 0, 0, 0}, {}, {}, true, false},
        DispatchCase{
            "StartupNonZeroParameter", true, false, false, {0x04, 0, 1, 0}, {}, {}, false, false},
        DispatchCase{"Version307",
                     false,
                     false,
                     false,
                     {0x09, 'v', 3, 7},
                     {"version=3.07"},
                     {},
                     false,
                     false},
        DispatchCase{"Version105",
                     false,
                     false,
                     false,
                     {0x09, 'v', 1, 5},
                     {"version=1.05"},
                     {},
                     false,
                     false},
        DispatchCase{
            "Version2", false, false, false, {0x09, 'v', 2, 0}, {"version=2"}, {}, false, false},
        DispatchCase{"Version150",
                     false,
                     false,
                     false,
                     {0x89, 'v', 1, 50},
                     {"version=1.5"},
                     {},
                     false,
                     false},
        DispatchCase{"SpecialOther", true, false, false, {0x09, 'x', 1, 1}, {}, {}, true, false},
        DispatchCase{"BoardNumber",
                     false,
                     false,
                     false,
                     {0x0B, 1, 0x34, 0x12},
                     {"title=Ostrel: 4660 number=4660"},
                     {},
                     false,
                     false},
        DispatchCase{"BoardNumberOtherSubCode",
                     false,
                     false,
                     false,
                     {0x0B, 2, 0x34, 0x12},
                     {},
                     {},
                     false,
                     false},
        DispatchCase{
            "Clock", false, false, false, {0x0C, 7, 5, 9}, {"clock=07:05:09"}, {}, false, false},
        DispatchCase{"ClockUnlimited",
                     false,
                     false,
                     false,
                     {0x0C, 100, 0, 0},
                     {"clock=100:00:00"},
                     {},
                     false,
                     false},
        DispatchCase{"ModeReportSynchronous",
                     true,
                     false,
                     false,
                     {0x0A, 1, 1, 0},
                     {Sync, "acquisition=running"},
                     {},
                     true,
                     true},
        DispatchCase{"ModeReportAsynchronous",
                     false,
                     true,
                     false,
                     {0x8A, 1, 0, 0},
                     {Async, "acquisition=stopped"},
                     {},
                     false,
                     false},
        DispatchCase{
            "ModeReportOtherValue", false, true, false, {0x0A, 1, 2, 0}, {}, {}, false, true},
        DispatchCase{
            "ModeReplySynchronous", false, false, false, {0x0A, 2, 1, 0}, {Sync}, {}, false, false},
        DispatchCase{
            "ModeReplyAsynchronous", false, true, false, {0x0A, 2, 0, 0}, {Async}, {}, false, true},
        DispatchCase{
            "ModeOtherSubCode", false, false, false, {0x0A, 3, 1, 0}, {}, {}, false, false},
        DispatchCase{
            "ATDEvenIsCalibrate", true, false, false, {0x31, 0, 2, 0}, {"atd=1"}, {}, true, false},
        DispatchCase{
            "ATDOddIsNormal", true, false, false, {0xB1, 0, 7, 0}, {"atd=2"}, {}, true, false},
        DispatchCase{"ATDOtherSubCode", true, false, false, {0x31, 1, 1, 0}, {}, {}, true, false},
        DispatchCase{"AutoModeOnWhenReady",
                     true,
                     false,
                     false,
                     {0x09, 'a', 1, 0},
                     {"automode=1", "send"},
                     {{0x20, 'a', 1, 0}},
                     true,
                     false},
        DispatchCase{"AutoModeOnNotReady",
                     false,
                     false,
                     false,
                     {0x09, 'a', 1, 0},
                     {"automode=1"},
                     {},
                     false,
                     false},
        DispatchCase{
            "AutoModeUnchanged", true, false, true, {0x09, 'a', 1, 0}, {}, {}, true, false},
        DispatchCase{"AutoModeOffWhenReady",
                     true,
                     false,
                     true,
                     {0x09, 'a', 2, 0},
                     {"automode=0", "send"},
                     {{0x20, 'a', 0, 0}},
                     true,
                     false},
        DispatchCase{"UnknownCode", true, true, false, {0x50, 0, 1, 2}, {}, {}, true, true},
        DispatchCase{
            "ControlFromBoard", true, false, false, {0xA0, 'c', 0, 0}, {}, {}, true, false}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) {
        return std::string(info.param.name);
    });

TEST(TPacketDispatcher, HandsWaveReportsOnWithTheirParameters) {
    Harness h;
    TPacket window = Packet({0xE0, 2, 0x00, 0x19});
    h.dispatcher.DispatchPacket(window);
    ASSERT_EQ(h.waveReports.size(), 1u);
    EXPECT_EQ(h.waveReports[0], (Bytes{0x60, 2, 0x00, 0x19}));
    EXPECT_TRUE(h.view.log.isEmpty());
}

TEST(TPacketDispatcher, WithoutWaveHandlerIgnoresWaveReports) {
    Harness h;
    h.dispatcher.onWaveReport = nullptr;
    TPacket window = Packet({0x60, 5, 0, 0});
    h.dispatcher.DispatchPacket(window);
    EXPECT_TRUE(h.view.log.isEmpty());
}

TEST(TPacketDispatcher, AutoModeClickSendsTheBoxStateOnlyWhenReady) {
    Harness h;
    h.view.autoMode = true;
    h.dispatcher.AutoModeCheckBoxClick();
    EXPECT_TRUE(h.sent.empty());
    h.ready = true;
    h.dispatcher.AutoModeCheckBoxClick();
    h.view.autoMode = false;
    h.dispatcher.AutoModeCheckBoxClick();
    EXPECT_EQ(h.sent, (std::vector<Bytes>{{0x20, 'a', 1, 0}, {0x20, 'a', 0, 0}}));
}

struct ATDCase {
    int item;
    bool ready;
    std::vector<Bytes> sent;
};

class ATDChangeTable : public ::testing::TestWithParam<ATDCase> {};

TEST_P(ATDChangeTable, SendsBothChannels) {
    Harness h;
    h.ready = GetParam().ready;
    h.view.atdIndex = GetParam().item;
    h.dispatcher.ATDModeComboBoxChange();
    EXPECT_EQ(h.sent, GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Items, ATDChangeTable,
                         ::testing::Values(ATDCase{0, true, {}},
                                           ATDCase{1, true, {{0x31, 0, 0, 0}, {0x31, 1, 0, 0}}},
                                           ATDCase{2, true, {{0x31, 0, 1, 0}, {0x31, 1, 1, 0}}},
                                           ATDCase{1, false, {}}, ATDCase{2, false, {}}));

TEST(TPacketDispatcher, StartupPacketArmsTheRepliesThatFollow) {
    Harness h;
    for (const Bytes& b : {Bytes{0x04, 0, 0, 0}, Bytes{0x09, 'a', 1, 0}}) {
        TPacket window = Packet(b);
        h.dispatcher.DispatchPacket(window);
    }
    EXPECT_EQ(h.sent, (std::vector<Bytes>{{0x20, 'a', 1, 0}}));
    EXPECT_EQ(h.dispatcher.Version(), 0.0);
}

}  // namespace
