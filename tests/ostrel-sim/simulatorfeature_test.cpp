// The simulated board's Auto Mode, ATD mode and close notice, driven through its command table.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ostrel-sim/boardfeatures.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/closenoticefeature.h"
#include "ostrel-sim/commandtable.h"
#include "ostrel-sim/pellixsetupfeature.h"
#include "ostrel-sim/simulatoroptions.h"
#include "ostrel-sim/statusreportfeature.h"

namespace {

// The board's features with a recorder in place of the pty.
class RecordingBoard : public BoardIo {
public:
    // The features stay owned here, while the raw pointers keep the same order for Features(). The
    // table is declared after the owning vector, so handlers that refer to a feature are destroyed
    // before it.
    explicit RecordingBoard(SimulatorOptions o) : options(std::move(o)) {
        owned = MakeBoardFeatures();
        for (auto& feature : owned) {
            features.push_back(feature.get());
            feature->AddHandlers(table);
        }
    }

    void Send(const BoardPacket& packet) override { sent.push_back(packet); }
    void SendRaw(const QByteArray&) override {}
    // Time stands still at 0 unless a test sets it, so a tick time of 0 or more means a running
    // clock.
    qint64 NowMs() const override { return now; }
    // The port counts as open throughout, so silence in a test comes from the features and not
    // from a closed port.
    bool PortOpen() const override { return true; }
    const SimulatorOptions& Options() const override { return options; }
    const std::vector<BoardFeature*>& Features() const override { return features; }

    // Drops what the features send on opening, so that tests see only what their own commands
    // cause.
    void Open() {
        for (BoardFeature* feature : features) feature->PortOpened(*this);
        sent.clear();
    }
    void Receive(uint8_t c, uint8_t p1, uint8_t p2, uint8_t p3) {
        table.Handle(*this, BoardPacket::Make(c, p1, p2, p3));
    }

    SimulatorOptions options;
    std::vector<std::unique_ptr<BoardFeature>> owned;
    std::vector<BoardFeature*> features;
    CommandTable table;
    std::vector<BoardPacket> sent;
    qint64 now = 0;
};

BoardPacket P(uint8_t c, uint8_t p1, uint8_t p2, uint8_t p3) {
    return BoardPacket::Make(c, p1, p2, p3);
}

TEST(PellixSetupFeature, AutoModeIsStoredAndReported) {
    SimulatorOptions options;
    // Differs from the default of a plain options object that the other tests use, to show that
    // the board starts with the configured mode.
    options.autoMode = 1;
    RecordingBoard board(options);
    board.Open();
    auto* setup = board.Feature<PellixSetupFeature>();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->AutoMode(), 1);

    board.Receive(0x20, 'a', 0, 0);
    board.Receive(0x20, 'a', 1, 0);
    board.Receive(0x20, 'x', 0, 0);  // another control: no Auto Mode report
    EXPECT_EQ(board.sent, (std::vector<BoardPacket>{P(0x09, 'a', 0, 0), P(0x09, 'a', 1, 0)}));
    EXPECT_EQ(setup->AutoMode(), 1);
}

TEST(PellixSetupFeature, ATDModeOfEachChannelIsStoredAndChannelZeroReported) {
    RecordingBoard board{SimulatorOptions{}};
    board.Open();
    auto* setup = board.Feature<PellixSetupFeature>();
    board.Receive(0x31, 0, 1, 0);
    board.Receive(0x31, 1, 1, 0);
    board.Receive(0x31, 0, 0, 0);
    board.Receive(0x31, 2, 1, 0);  // no third channel: ignored
    // The reports carry channel 0 whichever channel was set: 1 after the first command, still 1
    // after channel 1 is set, then 0. The command for channel 2 adds no fourth report.
    EXPECT_EQ(board.sent,
              (std::vector<BoardPacket>{P(0x31, 0, 1, 0), P(0x31, 0, 1, 0), P(0x31, 0, 0, 0)}));
    EXPECT_EQ(setup->AtdMode(0), 0);
    EXPECT_EQ(setup->AtdMode(1), 1);
}

TEST(CloseNoticeFeature, NoticeSilencesTheBoardUntilTheNextOpening) {
    RecordingBoard board{SimulatorOptions{}};
    board.Open();
    auto* status = board.Feature<StatusReportFeature>();
    auto* close = board.Feature<CloseNoticeFeature>();
    ASSERT_NE(status, nullptr);
    ASSERT_NE(close, nullptr);
    // Without a running clock beforehand, the negative tick time expected after the notice would
    // prove nothing.
    ASSERT_GE(status->NextTickMs(), 0) << "the clock runs while the port is open";

    board.Receive(0xA0, 'c', 0, 0);
    EXPECT_TRUE(close->Quiet());
    EXPECT_LT(status->NextTickMs(), 0) << "no more clock packets";
    // The notice itself gets no reply either.
    EXPECT_TRUE(board.sent.empty());

    board.Receive(0x20, 'a', 1, 0);  // commands are still answered
    EXPECT_EQ(board.sent, (std::vector<BoardPacket>{P(0x09, 'a', 1, 0)}));

    // Opening again, with no close in between, must end the silence and restart the clock.
    board.Open();
    EXPECT_FALSE(close->Quiet());
    EXPECT_GE(status->NextTickMs(), 0);
}

}  // namespace
