// The phasor upload from the workbench's table to the simulated board on a real pty.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <mutex>

#include "generator/ui/functiongeneratorpanel.h"
#include "generator/ui/phasoruploadpanel.h"
#include "link/devicelink.h"
#include "ostrel-sim/boardfeature.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/commandtable.h"
#include "ostrel-sim/generatorfeature.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "phasors/phasorworkbench.h"
#include "support/devicemapfixture.h"

namespace {

// Looks at the board's generator after each 0x60 or 0x62 packet it has handled: channel 0's
// waveform and output over one period.
class TOutputProbe : public BoardFeature {
public:
    // Function starts at -1, which no waveform uses, so a snapshot that was never filled cannot
    // pass for function 0.
    struct TSnapshot {
        int Function = -1;
        bool On = false;
        size_t Phasors = 0;
        std::vector<double> Volts;  // at 0, 1/4, 1/2 and 3/4 of the period
    };
    void AddHandlers(CommandTable& table) override {
        for (uint8_t code : {Protocol::CmdWave, Protocol::CmdPhasors})
            table.On(code, [this](BoardIo& io, const BoardPacket&) { Look(io); });
    }
    // Returns a copy made under the lock, so the caller gets a complete snapshot even if the board
    // stores the next one meanwhile.
    TSnapshot Last() const {
        std::lock_guard lock(FMutex);
        return FLast;
    }

private:
    void Look(BoardIo& io) {
        const auto* generator = io.Feature<GeneratorFeature>();
        if (!generator) return;
        const GeneratorChannel& channel = generator->Channel(0);
        TSnapshot snapshot{channel.Function, channel.On, channel.Phasors.size(), {}};
        // Taken from the channel's own frequency, so the four points stay at the same fractions of
        // a period whatever frequency is set.
        const double period = 1.0 / channel.FrequencyHz();
        for (double p : {0.0, 0.25, 0.5, 0.75})
            snapshot.Volts.push_back(channel.OutputVolts(p * period));
        // Locked only for the store; the volts are worked out before, so Last is not held up by
        // the calculation.
        std::lock_guard lock(FMutex);
        FLast = snapshot;
    }
    mutable std::mutex FMutex;
    TSnapshot FLast;
};

// Commits a phasor through the workbench's editor, as "&Update" does.
void Commit(TPhasorWorkbench& workbench, int harmonic, const char* magnitude, const char* angle) {
    // Harmonic 0 is in grid row 1, so harmonic 1 is in row 2, where the test later reads "-90.0".
    workbench.SelectGridRow(harmonic + 1);
    workbench.SetEditTexts(
        {QString::number(harmonic), QString::fromLatin1(magnitude), QString::fromLatin1(angle)});
    ASSERT_TRUE(workbench.CommitPhasorEdit());
}

}  // namespace

TEST(PhasorUploadEndToEnd, TheBoardReceivesTheTablesPhasors) {
    DeviceMapFixture fixture;
    SimulatorOptions options;
    options.runtimeFolder = fixture.RuntimeFolder();
    options.clockIntervalMs = 3600 * 1000;
    OstrelSimulator sim(options);
    auto probeOwned = std::make_unique<TOutputProbe>();
    // The simulator takes ownership below, so this pointer is valid only while sim exists. The
    // probe is added before Start, so it is in place when the first packet arrives.
    const TOutputProbe* probe = probeOwned.get();
    sim.AddFeature(std::move(probeOwned));
    QString error;
    ASSERT_TRUE(sim.Start(&error)) << qPrintable(error);
    TDeviceLink link(fixture.MakeMap());
    ASSERT_TRUE(link.DetectDevice());
    // The test looks only at the board's side, so the link need not poll while the event loop runs
    // later on.
    link.ReceiveTimer().stop();
    ASSERT_TRUE(sim.WaitForPortOpen(true, 5000));

    // The table as the workbench writes it: harmonic 0 "1.0000" / "0.0", harmonic 1 "0.5000" /
    // "-90.0".
    TPhasorWorkbench workbench;
    workbench.ClearPhasors();
    Commit(workbench, 0, "1", "0");
    Commit(workbench, 1, "0.5", "-90");
    const TPhasorGridTexts& grid = workbench.PhasorGrid();
    ASSERT_EQ(grid.Cell(2, 2), QStringLiteral("-90.0"));

    TPhasorUploadPanel panel(link.Sender(),
                             [&grid](int col, int row) { return grid.Cell(col, row); });
    panel.show();
    auto* edit = panel.findChild<QLineEdit*>(QStringLiteral("MaximumHarmonicEdit"));
    // Selecting the old text makes the typed digit replace it instead of being added to it.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("1"));
    sim.ClearReceived();
    QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("PhasorUploadBtn")),
                      Qt::LeftButton);

    ASSERT_TRUE(sim.WaitForPackets(5, 5000));
    // One opening packet, then a magnitude and an angle for each of the two phasors, low byte
    // first. Magnitude 1 is 0x7FFF and 0.5 is 0x4000 = 16384, half of 32767 rounded up. The angle
    // -90 is the same as 270 degrees and goes out as 0x02EE = 750, which is 270 / 360 of 1000.
    const std::vector<BoardPacket> expected = {
        BoardPacket::Make(0xE2, 1, 1, 0),       BoardPacket::Make(0xE2, 2, 0xFF, 0x7F),
        BoardPacket::Make(0xE2, 3, 0, 0),       BoardPacket::Make(0xE2, 2, 0x00, 0x40),
        BoardPacket::Make(0xE2, 3, 0xEE, 0x02),
    };
    EXPECT_EQ(sim.ReceivedPackets(), expected);
    QByteArray bytes;
    for (const BoardPacket& p : expected) bytes += p.Bytes();
    EXPECT_EQ(sim.ReceivedBytes(), bytes);
    // The expected bytes are built with Make as well, so this literal pins the layout
    // independently. The two 01 bytes cancel in the XOR, which leaves e2 as the checksum.
    EXPECT_EQ(bytes.left(5).toHex(' '), QByteArray("e2 01 01 00 e2"));

    // "Phasors" at 5 V, started: the board's output follows the two phasors,
    // 5 V x (1 + 0.5 sin(2 pi p)).
    TFunctionGeneratorPanel generator(link.Sender());
    generator.show();
    auto* function = generator.findChild<QComboBox*>(QStringLiteral("FGFunctionComboBox"));
    function->setCurrentIndex(6);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it.
    emit function->activated(6);
    auto* amplitude = generator.findChild<QLineEdit*>(QStringLiteral("FGAmplitudeEdit"));
    amplitude->selectAll();
    QTest::keyClicks(amplitude, QStringLiteral("5"));
    QTest::mouseClick(generator.findChild<QPushButton*>(QStringLiteral("FGUpdateBtn")),
                      Qt::LeftButton);
    QTest::mouseClick(generator.findChild<QPushButton*>(QStringLiteral("FGStartBtn")),
                      Qt::LeftButton);
    QElapsedTimer waited;
    waited.start();
    while (!probe->Last().On && waited.elapsed() < 5000) QTest::qWait(10);
    // Start is clicked after Update, so a snapshot with On set already includes the new function
    // and amplitude.
    const TOutputProbe::TSnapshot output = probe->Last();
    EXPECT_TRUE(output.On);
    EXPECT_EQ(output.Function, 6);
    EXPECT_EQ(output.Phasors, 2u);
    // At p = 0, 1/4, 1/2 and 3/4 the sine is 0, 1, 0 and -1, which gives 5, 5 x 1.5 = 7.5, 5 and 5
    // x 0.5 = 2.5 volts. The angle of -90 degrees is what turns the cosine into this sine.
    const double volts[] = {5.0, 7.5, 5.0, 2.5};
    ASSERT_EQ(output.Volts.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(output.Volts[i], volts[i], 0.01) << i;
    sim.Stop();
}
