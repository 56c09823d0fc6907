// The phasor upload from the workbench's table to the simulated board on a real pty.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "devicelink.h"
#include "devicemapfixture.h"
#include "ostrelsimulator.h"
#include "phasoruploadpanel.h"
#include "phasorworkbench.h"

namespace {

// Commits a phasor through the workbench's editor, as "&Update" does.
void Commit(TPhasorWorkbench& workbench, int harmonic, const char* magnitude, const char* angle) {
    // Row 0 of the grid holds no harmonic, so harmonic 0 sits in row 1 and harmonic 1 in row 2.
    // The check of Cell(2, 2) below relies on the same shift.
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
    // An hour in milliseconds, far beyond the 5000 ms waits of this test.
    options.clockIntervalMs = 3600 * 1000;
    OstrelSimulator sim(options);
    QString error;
    ASSERT_TRUE(sim.Start(&error)) << qPrintable(error);
    DeviceLink link(nullptr, {}, fixture.MakeMap());
    ASSERT_TRUE(link.DetectDevice());
    link.ReceiveTimer().stop();
    ASSERT_TRUE(sim.WaitForPortOpen(true, 5000));

    // The table as the workbench writes it: harmonic 0 "1.0000" / "0.0", harmonic 1 "0.5000" /
    // "-90.0".
    TPhasorWorkbench workbench;
    workbench.ClearPhasors();
    Commit(workbench, 0, "1", "0");
    Commit(workbench, 1, "0.5", "-90");
    // The panel's reader below captures this reference, so the workbench has to outlive the panel;
    // declaring it first ensures that.
    const TPhasorGridTexts& grid = workbench.PhasorGrid();
    ASSERT_EQ(grid.Cell(2, 2), QStringLiteral("-90.0"));

    TPhasorUploadPanel panel(link.Sender(),
                             [&grid](int col, int row) { return grid.Cell(col, row); });
    panel.show();
    auto* edit = panel.findChild<QLineEdit*>(QStringLiteral("MaximumHarmonicEdit"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("1"));
    // Drops what the board got while the device was detected, so the comparison below starts with
    // the upload's first packet.
    sim.ClearReceived();
    QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("PhasorUploadBtn")),
                      Qt::LeftButton);

    // Five packets: one count, then a magnitude and an angle for each of the harmonics 0 and 1.
    ASSERT_TRUE(sim.WaitForPackets(5, 5000));
    // Codes travel low byte first. The magnitude 0.5 gives 0.5 * 32767 = 16383.5, rounded to 16384
    // = 0x4000, sent as 00 40. The angle -90 counts as 270 degrees, 750 thousandths of a turn =
    // 0x02EE, sent as EE 02.
    const std::vector<BoardPacket> expected = {
        BoardPacket::Make(0xE2, 1, 1, 0),       BoardPacket::Make(0xE2, 2, 0xFF, 0x7F),
        BoardPacket::Make(0xE2, 3, 0, 0),       BoardPacket::Make(0xE2, 2, 0x00, 0x40),
        BoardPacket::Make(0xE2, 3, 0xEE, 0x02),
    };
    EXPECT_EQ(sim.ReceivedPackets(), expected);
    QByteArray bytes;
    for (const BoardPacket& p : expected) bytes += p.Bytes();
    // The raw stream is compared as well, which shows that no bytes lie between the packets.
    EXPECT_EQ(sim.ReceivedBytes(), bytes);
    EXPECT_EQ(bytes.left(5).toHex(' '), QByteArray("e2 01 01 00 e2"));
    sim.Stop();
}
