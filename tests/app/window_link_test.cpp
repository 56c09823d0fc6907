// The main window against the simulated board on a real pty, found through a private device map.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "board/ui/pellixsetuppanel.h"
#include "phasors/phasorgridtexts.h"
#include "phasors/ui/phasorspage.h"
#include "scope/livescope.h"
#include "support/closewindow.h"
#include "windowonboard.h"

namespace {

// OpenWindow() starts no board, so the window stays in its search for the whole test, and every
// value checked here is what a user sees before any packet has arrived.
TEST_F(WindowOnBoard, SearchingWhileNoBoardIsThere) {
    OpenWindow();
    auto* progress = Find<QProgressBar>(*form, "DetectingProgressBar");
    // Waiting for a value of 2 or more proves that the search is advancing and not merely begun;
    // the checks below then see the window in the middle of it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->value() >= 2; }, WaitLimitMs));
    // The pages stay; what needs the board is disabled, and a notice says why.
    EXPECT_TRUE(Find<QTabWidget>(*form, "PageControl")->isVisible());
    auto* notice = Find<QLabel>(*form, "LinkNoticeLabel");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("No board connected: looking for it..."));
    EXPECT_FALSE(Find<QWidget>(*form, "OstrelFGGroupBox")->isEnabled());
    EXPECT_FALSE(Find<QWidget>(*form, "AutoGroupBox")->isEnabled());
    EXPECT_FALSE(Find<QWidget>(*form, "ManualGroupBox")->isEnabled());
    // These three groups work on data already in the program, so they have to stay usable with no
    // link.
    EXPECT_TRUE(Find<QWidget>(*form, "ReceivedGroupBox")->isEnabled());
    EXPECT_TRUE(Find<QWidget>(*form, "PhasorsTabArea")->isEnabled());
    EXPECT_TRUE(Find<QWidget>(*form, "GraphsGroupBox")->isEnabled());
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(form->StatusText(0), QStringLiteral("Comms port: Auto"));
    EXPECT_EQ(form->StatusText(1), QStringLiteral("Comms status: Detecting..."));
    EXPECT_EQ(form->StatusText(2), QStringLiteral("Packet mode: ---"));
    EXPECT_EQ(form->StatusText(3), QStringLiteral("Buffer: 0 : 0"));
    EXPECT_EQ(Text("OstrelLabel"), QStringLiteral("Ostrel:"));
    EXPECT_EQ(Text("VersionEdit"), QStringLiteral("---"));
    EXPECT_EQ(Text("OstrelNbEdit"), QStringLiteral("---"));
    EXPECT_EQ(Text("OstrelControlUtilizationLabel"), QStringLiteral("---"));
    EXPECT_EQ(Text("OstrelPacketUtilizationLabel"), QStringLiteral("---"));
    EXPECT_FALSE(Find<QLabel>(*form, "OstrelTimeLabel")->isVisible());
    EXPECT_FALSE(Find<QGroupBox>(*form, "OstrelInfoGroupBox")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(*form, "AcquisitionStartBtn")->isEnabled());
}

// The waveform is changed by keyboard as a user would do it, and the effect is looked for in three
// places: the two drawings and the grid's text.
TEST_F(WindowOnBoard, ThePhasorsWorkbenchWorksWithNoBoard) {
    OpenWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Link().State() == TDeviceLink::lsSearching; },
                                WaitLimitMs));
    Find<QTabWidget>(*form, "PageControl")->setCurrentIndex(TCorvaneForm::pgPhasors);
    auto* plane = Find<QWidget>(*form, "PhasorImage");
    auto* time = Find<QWidget>(*form, "TimeImage");
    ASSERT_TRUE(plane->isVisible() && time->isVisible());
    // Both pictures are taken before the first key press, since the test can only tell that a
    // drawing reacted by comparing it with its earlier state.
    const QImage planeBefore = plane->grab().toImage();
    const QImage timeBefore = time->grab().toImage();

    auto* waveform = Find<QComboBox>(*form, "WaveformComboBox");
    ASSERT_TRUE(waveform->isEnabled());
    waveform->setFocus();
    while (waveform->currentText() != QStringLiteral("Square")) {
        const int before = waveform->currentIndex();
        QTest::keyClick(waveform, Qt::Key_Down);
        // Down on the last item leaves the index where it was. Without this check a list lacking
        // "Square" would keep the loop running for ever.
        ASSERT_NE(waveform->currentIndex(), before);
    }
    EXPECT_NE(plane->grab().toImage(), planeBefore);
    EXPECT_NE(time->grab().toImage(), timeBefore);
    EXPECT_NE(QLocale::system().toDouble(form->PhasorsPanel()->PhasorGrid().Cell(1, 2)), 0.0)
        << "the square's fundamental";
}

// The counterpart of the searching test: the groups disabled there are enabled, the notice and the
// progress bar are gone, and the dashes have given way to what the board reported.
TEST_F(WindowOnBoard, ConnectedShowsTheBoardsStatus) {
    Connect();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Corvane Interface V1.5.0"));
    EXPECT_TRUE(Find<QTabWidget>(*form, "PageControl")->isVisible());
    EXPECT_FALSE(Find<QLabel>(*form, "LinkNoticeLabel")->isVisible());
    EXPECT_TRUE(Find<QWidget>(*form, "OstrelFGGroupBox")->isEnabled());
    EXPECT_TRUE(Find<QWidget>(*form, "AutoGroupBox")->isEnabled());
    EXPECT_TRUE(Find<QWidget>(*form, "ManualGroupBox")->isEnabled());
    EXPECT_FALSE(Find<QProgressBar>(*form, "DetectingProgressBar")->isVisible());
    EXPECT_EQ(form->StatusText(0), QStringLiteral("Comms port: ") + sim->PortName());
    EXPECT_EQ(form->StatusText(1), QStringLiteral("Comms status: OK"));
    EXPECT_EQ(form->StatusText(2), QStringLiteral("Packet mode: Asynchronous"));
    EXPECT_EQ(form->StatusText(3), QStringLiteral("Buffer: 0 : 0"));
    EXPECT_EQ(Text("OstrelLabel"), QStringLiteral("Ostrel: 4660"));
    EXPECT_EQ(Text("OstrelNbEdit"), QStringLiteral("4660"));
    EXPECT_EQ(Text("VersionEdit"), QStringLiteral("3.07"));
    EXPECT_EQ(Text("OstrelTimeLabel"), QStringLiteral("07:05:09"));
    EXPECT_TRUE(Find<QLabel>(*form, "OstrelTimeLabel")->isVisible());
    EXPECT_TRUE(Find<QGroupBox>(*form, "OstrelInfoGroupBox")->isEnabled());
    EXPECT_EQ(Find<QComboBox>(*form, "ATDModeComboBox")->currentText(),
              QStringLiteral("Calibrate"));
    EXPECT_EQ(Find<QComboBox>(*form, "BaudRateComboBox")->currentText(), QStringLiteral("115200"));
    EXPECT_TRUE(sim->ReceivedBytes().isEmpty()) << "the announcement asks for no answer";
}

// The settings must be on disk before Connect() opens the window, and close() flushes what QFile
// still buffers. 38400 differs from the 115200 seen without a file, so a window that ignored the
// setting would fail on both the port's speed and the list.
TEST_F(WindowOnBoard, LineSpeedFromTheSettingsFile) {
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Comms]\nBaud Rate=38400\n");
    file.close();
    Connect();
    EXPECT_EQ(sim->BaudRate(), 38400);
    EXPECT_EQ(Find<QComboBox>(*form, "BaudRateComboBox")->currentText(), QStringLiteral("38400"));
}

// In these reports the second data byte gives the mode, 1 for synchronous and 0 for asynchronous.
// The first tells a report that switches the acquisition (1) from a reply that only updates the
// status text (2).
TEST_F(WindowOnBoard, ModeReportsSwitchTheAcquisitionButtons) {
    Connect();
    auto* start = Find<QPushButton>(*form, "AcquisitionStartBtn");
    auto* stop = Find<QPushButton>(*form, "AcquisitionStopBtn");
    auto* save = Find<QPushButton>(*form, "SaveAcquisitionBtn");
    sim->SendPacket(0x0A, 1, 1, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stop->isVisible(); }, WaitLimitMs));
    EXPECT_FALSE(start->isVisible());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(form->StatusText(2), QStringLiteral("Packet mode: Synchronous"));
    EXPECT_TRUE(form->LiveScope().Acquisition().Acquiring());

    sim->SendPacket(0x0A, 2, 0, 0);  // a reply to a request changes only the text
    // The status text is the sign that the reply has been handled. Checking the buttons any
    // earlier would pass simply because nothing had happened yet.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->StatusText(2) == QStringLiteral("Packet mode: Asynchronous"); },
        WaitLimitMs));
    EXPECT_TRUE(stop->isVisible());
    EXPECT_TRUE(form->LiveScope().Acquisition().Acquiring());

    // 0x8A is 0x0A with its top bit set, and the window must act on it as on the plain code: here
    // it ends the acquisition and makes saving possible.
    sim->SendPacket(0x8A, 1, 0, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isVisible(); }, WaitLimitMs));
    EXPECT_FALSE(stop->isVisible());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(form->LiveScope().Acquisition().Acquiring());
    EXPECT_TRUE(sim->ReceivedBytes().isEmpty()) << "mode reports are not answered";
}

TEST_F(WindowOnBoard, AutoModeReportIsMirroredBackOnce) {
    Connect();
    sim->SendPacket(0x09, 'a', 1, 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !sim->ReceivedPackets().empty(); }, WaitLimitMs));
    // The board confirms with 0x09 'a' 1; the box is already ticked, so nothing more is sent.
    auto* box = form->findChild<TPellixSetupPanel*>()->AutoModeCheckBox();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->isChecked(); }, WaitLimitMs));
    // That nothing more is sent can only be checked once the confirmation is behind us. Packets
    // are handled in order, so when the clock shows 08:00:00, from the 8 in the first data byte,
    // the one before it is done.
    sim->SendPacket(0x0C, 8, 0, 0);  // a marker that the confirmation has been handled
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Text("OstrelTimeLabel") == "08:00:00"; }, WaitLimitMs));
    EXPECT_EQ(sim->ReceivedPackets(), Packets({{0x20, 'a', 1, 0}}));
}

TEST_F(WindowOnBoard, ATDModeChoiceGoesToBothChannels) {
    Connect();
    TPellixSetupPanel* setup = form->findChild<TPellixSetupPanel*>();
    setup->ATDModeComboBox()->setCurrentIndex(2);
    // setCurrentIndex() does not emit activated(), the signal of a user's choice, so the handler
    // is called directly.
    setup->ATDModeComboBoxChange();
    ASSERT_TRUE(sim->WaitForPackets(2, WaitLimitMs));
    // One packet for each channel, with the channel in the second byte. The list's index 2 goes
    // out as mode 1, so index and mode are not interchangeable.
    EXPECT_EQ(sim->ReceivedPackets(), Packets({{0x31, 0, 1, 0}, {0x31, 1, 1, 0}}));
    // The new time again serves as a marker: whatever the board sent back before it has been
    // handled, and the choice must still stand.
    sim->SendPacket(0x0C, 9, 0, 0);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Text("OstrelTimeLabel") == "09:00:00"; }, WaitLimitMs));
    EXPECT_EQ(setup->ATDModeComboBox()->currentText(), QStringLiteral("Normal"));
}

TEST_F(WindowOnBoard, ExitSendsTheClosePacketsThenWritesTheSettings) {
    Connect();
    // Clears the record so that the bytes compared below are those of closing alone.
    ForgetWhatTheBoardReceived();
    QByteArray receivedWhenSaving;
    // Starts as true so that the check below fails if the save never calls the source.
    bool fileExistedBeforeSaving = true;
    form->SetChannelSettingsSource([&] {
        // Runs inside the save: the board must already have both packets.
        sim->WaitForPackets(2, WaitLimitMs);
        receivedWhenSaving = sim->ReceivedBytes();
        fileExistedBeforeSaving = QFile::exists(ini);
        return std::vector<TChannelSettings>(6);
    });
    form->findChild<QAction*>(QStringLiteral("MFileExit"))->trigger();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, WaitLimitMs));
    // Two packets of five bytes, the last being the exclusive or of the four before it: E0 ^ 06 =
    // E6 and A0 ^ 63 = C3. A plain sum would give 03 for the second.
    EXPECT_EQ(receivedWhenSaving,
              Bytes({0xE0, 0x06, 0x00, 0x00, 0xE6, 0xA0, 0x63, 0x00, 0x00, 0xC3}));
    EXPECT_FALSE(fileExistedBeforeSaving);
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Compares the start of the file literally, so the order of sections, the key names and the
    // blank lines are all part of what is kept. The empty file names must be written too.
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("[Programmer]\nS19FileName=\nFirmwareFileName=\n\n"
                                       "[Comms]\nBaud Rate=115200\n\n[Channel 1]\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[Channel 6]")));
    EXPECT_TRUE(errors.isEmpty());
    // Nothing more goes to the board after the close packets, not even when the window is freed.
    form.reset();
    EXPECT_EQ(sim->ReceivedBytes(), receivedWhenSaving);
}

// With no link there is nobody to take the close packets; this must neither hold up the closing,
// nor raise an error, nor keep the settings from being written.
TEST_F(WindowOnBoard, ClosingWithNoBoardStillSavesTheSettings) {
    OpenWindow();
    EXPECT_TRUE(CloseWindow(*form));
    EXPECT_TRUE(QFile::exists(ini));
    EXPECT_TRUE(errors.isEmpty());
}

}  // namespace
