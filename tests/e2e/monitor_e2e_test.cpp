// The Packets page against the simulated board: prepared and hand-made packets arrive byte for
// byte, the line speed changes on the open port, and the board's replies are listed.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "boardpanelsfixture.h"
#include "link/devicelink.h"
#include "link/protocol.h"
#include "monitor/autopresets.h"
#include "monitor/packetlistmodel.h"
#include "monitor/ui/packetspage.h"
#include "ostrel-sim/ostrelsimulator.h"

namespace {

class MonitorE2eTest : public BoardPanelsTest {
protected:
    void SetUp() override {
        BoardPanelsTest::SetUp();
        if (HasFatalFailure()) return;
        Connect();
        ShowPage(PagePackets);
        Find<QCheckBox>("ReceiveEnableCheckBox")->click();  // unchecked at start
    }
    const TPacketRowStore& Rows() { return packets->ReceivedRows().Rows(); }
};

TEST_F(MonitorE2eTest, PresetZeroSendsTheStartupPacket) {
    Choose("AutoCommandBox", 0);
    Click("AutoSendBtn");
    ASSERT_TRUE(WaitForBytes(5));
    EXPECT_EQ(sim->ReceivedBytes(), Bytes({0x04, 0x00, 0x00, 0x00, 0x04}));
}

TEST_F(MonitorE2eTest, OneByteModeSendsFiveBytesInFiveClicks) {
    Choose("ManCommandBox", 0x60);
    Choose("ManParameter1Box", 5);
    QCheckBox* oneByte = Find<QCheckBox>("OneByteCheckBox");
    oneByte->click();
    ASSERT_TRUE(oneByte->isChecked());
    const QByteArray expected = Bytes({0x60, 0x05, 0x00, 0x00, 0x65});
    for (int click = 1; click <= 5; ++click) {
        Click("ManSendBtn");
        ASSERT_TRUE(WaitForBytes(click)) << "click " << click;
        EXPECT_EQ(sim->ReceivedBytes(), expected.left(click)) << "click " << click;
        EXPECT_EQ(oneByte->isChecked(), click < 5) << "click " << click;
    }
    ASSERT_EQ(sim->ReceivedPackets().size(), 1u);
    EXPECT_EQ(sim->ReceivedPackets()[0], BoardPacket::Make(0x60, 5, 0, 0));

    // The board took it as "output on" and reported so: listed here and shown by the generator.
    ASSERT_TRUE(WaitUntil([this] { return Rows().Count() >= 1; }));
    const TPacketRow& row = Rows().At(0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(row.Bytes), 5),
              Bytes({0x60, 0x05, 0x00, 0x00, 0x65}));
    EXPECT_EQ(Find<QLabel>("FGOutputValueLabel")->text(), QStringLiteral("On"));
}

TEST_F(MonitorE2eTest, ChoosingARateChangesTheOpenPortsRate) {
    ASSERT_EQ(sim->BaudRate(), TDeviceLink::DefaultBaudRate);
    Choose("BaudRateComboBox", 8);
    EXPECT_EQ(Find<QComboBox>("BaudRateComboBox")->currentText(), QStringLiteral("250000"));
    EXPECT_EQ(sim->BaudRate(), 250000);
    EXPECT_EQ(link->BaudRate(), 250000) << "kept for the next connection";
    EXPECT_EQ(link->Port().LineSettings().BaudRate, 250000);
    EXPECT_TRUE(link->Port().Connected());

    // The line still carries packets at the new rate.
    Choose("AutoCommandBox", 0);
    Click("AutoSendBtn");
    ASSERT_TRUE(WaitForBytes(5));
    EXPECT_EQ(sim->ReceivedBytes(), Bytes({0x04, 0x00, 0x00, 0x00, 0x04}));
}

// Each special command first with a wrong check letter (hand-made), then with the right one
// (its preset). The board answers in order, so a list holding exactly the seven replies, in
// order, shows that none of the wrong ones was answered.
TEST_F(MonitorE2eTest, SpecialCommandsAreAnsweredOnlyWithTheRightCheckLetter) {
    const std::vector<std::pair<int, uint8_t>> presets = {{3, 'g'}, {4, 'b'}, {5, 'd'}, {6, 'i'},
                                                          {7, 's'}, {8, 'v'}, {9, 'z'}};
    for (const auto& [preset, letter] : presets) {
        ASSERT_EQ(AutoPresets()[size_t(preset)].Parameter1, letter);
        const uint8_t right = Protocol::SpecialCheckLetter(letter);
        Choose("ManCommandBox", Protocol::CmdSpecial);
        Choose("ManParameter1Box", letter);
        Choose("ManParameter2Box", right == 'k' ? 'K' : 'k');
        Choose("ManParameter3Box", Protocol::SpecialEnd);
        Click("ManSendBtn");
        Choose("AutoCommandBox", preset);
        Click("AutoSendBtn");
    }
    ASSERT_TRUE(WaitUntil([this] {
        for (int i = 0; i < Rows().Count(); ++i)
            if (Rows().At(i).Bytes[1] == 'z') return true;
        return false;
    })) << "the last reply arrived";
    ASSERT_EQ(Rows().Count(), int(presets.size()));
    for (size_t i = 0; i < presets.size(); ++i) {
        const TPacketRow& row = Rows().At(int(i));
        EXPECT_FALSE(row.IsError());
        EXPECT_EQ(row.Bytes[0], Protocol::CmdSpecial) << "row " << i;
        EXPECT_EQ(row.Bytes[1], presets[i].second) << "row " << i;
    }
    const TPacketRow& version = Rows().At(5);
    EXPECT_EQ(version.Bytes[2], SimulatorOptions{}.versionMajor);
    EXPECT_EQ(version.Bytes[3], SimulatorOptions{}.versionMinor);
}

}  // namespace
