/*
 * Drives the arbitrary waveform panel by button clicks and compares the packets, the progress box
 * and the error messages that result. The fixture writes sample files into a temporary directory,
 * answers the file dialog with a preset path and takes a snapshot of the window from the
 * recorder's OnSend hook, so the state during an upload can be checked as well as the state after
 * it. The tests look at the outcome straight after the click, so the click must not return before
 * the upload is over. Changing the recorder's Session in mid-upload plays the loss of the board.
 */
#include "generator/ui/arbwavepanel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "generator/ui/arbdownloadbox.h"
#include "support/errorrecorder.h"
#include "support/packetrecorder.h"

namespace {

using Packets = std::vector<TSentPacket>;

// What the window looked like while one packet of an upload settled.
struct TDuring {
    bool BoxVisible;
    int Progress;
    int Maximum;
    bool UploadEnabled;
    bool FileEnabled;
};

// The panel is given the recorder and the box, so both are declared before it and outlive it. The
// hooks set in the constructor point back to the fixture and may use its later members, because
// all members exist before the constructor body runs.
class ArbWavePanelTest : public testing::Test {
protected:
    ArbWavePanelTest() {
        Panel.SetArbDownloadBox(&Box);
        // Stands in for the real file dialog, which would wait for a user. An empty answer means
        // the dialog was cancelled.
        Panel.SetOpenFileDialog([this](QWidget*) {
            ++DialogRuns;
            return DialogAnswer;
        });
        Panel.show();
        // Called once a packet has been recorded, so During[i] shows the window at
        // Recorder.Packets[i].
        Recorder.OnSend = [this] {
            During.push_back({Box.isVisible(), Box.ArbDownloadProgressBar()->value(),
                              Box.ArbDownloadProgressBar()->maximum(),
                              Button("ArbWaveUpdloadBtn")->isEnabled(),
                              Button("ArbWaveFileBtn")->isEnabled()});
        };
    }

    // The name must match the control's object name letter for letter, or findChild returns null.
    QPushButton* Button(const char* name) {
        return Panel.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QLineEdit* FileEdit() { return Panel.findChild<QLineEdit*>(QStringLiteral("ArbWaveFileEdit")); }

    // Writing again under the same name replaces the earlier file. The data is on disk when the
    // path is returned, because QFile closes the file as it goes out of scope.
    QString Write(const QByteArray& bytes, const QString& name = QStringLiteral("wave.csv")) {
        const QString path = Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    // Chooses a file with "File..." and uploads it with "Upload".
    void Upload(const QString& path) {
        DialogAnswer = path;
        QTest::mouseClick(Button("ArbWaveFileBtn"), Qt::LeftButton);
        QTest::mouseClick(Button("ArbWaveUpdloadBtn"), Qt::LeftButton);
    }

    QTemporaryDir Dir;
    // Starts with connection 1, a board that is there; 0 stands for no board.
    TPacketRecorder Recorder{1};
    unsigned& Session = Recorder.Session;  // the link's connection number
    TErrorRecorder Errors;
    TArbDownloadBox Box;
    TArbWavePanel Panel{Recorder};
    QString DialogAnswer;
    int DialogRuns = 0;
    std::vector<TDuring> During;
};

TEST_F(ArbWavePanelTest, LayoutAndCaptions) {
    EXPECT_EQ(Panel.title(), "Arbitrary Wave");
    EXPECT_EQ(Panel.objectName(), "ArbWaveGroupBox");
    EXPECT_EQ(Button("ArbWaveFileBtn")->text(), "File...");
    EXPECT_EQ(Button("ArbWaveUpdloadBtn")->text(), "Upload");
    EXPECT_EQ(FileEdit()->accessibleName(), "ArbWaveFileEdit");
    EXPECT_TRUE(Panel.ArbFileName().isEmpty());
}

TEST_F(ArbWavePanelTest, SamplesGoOutAfterTheirCountWithTheProgressBoxMoving) {
    const QString path = Write("100\n-1\nx\n");
    Upload(path);
    EXPECT_EQ(FileEdit()->text(), path);
    EXPECT_EQ(Panel.ArbFileName(), path);
    // Each line is one sample, sent low byte first: 100 is 0x0064, -1 is 0xFFFF in two's
    // complement, and the line "x" still counts and goes out as 0.
    EXPECT_EQ(
        Recorder.Packets,
        (Packets{
            {0xE1, 1, 3, 0}, {0xE1, 2, 0x64, 0x00}, {0xE1, 2, 0xFF, 0xFF}, {0xE1, 2, 0x00, 0x00}}));
    ASSERT_EQ(During.size(), 4u);
    for (size_t i = 0; i < During.size(); ++i) {
        EXPECT_TRUE(During[i].BoxVisible);
        EXPECT_EQ(During[i].Maximum, 3);
        // The four packets see 0, 0, 1 and 2; the bar reaches 3 only after the last sample has
        // settled.
        EXPECT_EQ(During[i].Progress, i == 0 ? 0 : int(i) - 1);  // stepped after each sample
        EXPECT_FALSE(During[i].UploadEnabled);
        EXPECT_FALSE(During[i].FileEnabled);
    }
    EXPECT_EQ(Box.ArbDownloadProgressBar()->value(), 3);
    EXPECT_FALSE(Box.isVisible());
    EXPECT_TRUE(Button("ArbWaveUpdloadBtn")->isEnabled());
    EXPECT_TRUE(Button("ArbWaveFileBtn")->isEnabled());
    EXPECT_TRUE(Errors.Messages.isEmpty());
}

TEST_F(ArbWavePanelTest, LargeValuesKeepTheirLow16Bits) {
    Upload(Write("70000\n"));
    // 70000 is 0x11170; the low 16 bits, 0x1170, go out as 70 11.
    EXPECT_EQ(Recorder.Packets, (Packets{{0xE1, 1, 1, 0}, {0xE1, 2, 0x70, 0x11}}));
}

TEST_F(ArbWavePanelTest, EmptyFileSendsOnlyTheCountAndHidesTheBoxAgain) {
    Upload(Write(""));
    EXPECT_EQ(Recorder.Packets, (Packets{{0xE1, 1, 0, 0}}));
    // The box opens before the count is sent, so even an upload without samples shows it for one
    // packet.
    ASSERT_EQ(During.size(), 1u);
    EXPECT_TRUE(During[0].BoxVisible);
    EXPECT_FALSE(Box.isVisible());
}

TEST_F(ArbWavePanelTest, AThousandLinesUploadOneMoreIsRefused) {
    QByteArray thousand;
    // The values run from -500 to 499. The newline after the last one does not start another line,
    // so the count stays 1000, or 0x03E8.
    for (int i = 0; i < 1000; ++i) thousand += QByteArray::number(i - 500) + '\n';
    Upload(Write(thousand));
    ASSERT_EQ(Recorder.Packets.size(), 1001u);
    EXPECT_EQ(Recorder.Packets.front(), (TSentPacket{0xE1, 1, 0xE8, 0x03}));
    EXPECT_EQ(Recorder.Packets.back(), (TSentPacket{0xE1, 2, 0xF3, 0x01}));  // 499
    EXPECT_EQ(During.back().Progress, 999);
    EXPECT_EQ(Box.ArbDownloadProgressBar()->value(), 1000);
    EXPECT_TRUE(Errors.Messages.isEmpty());

    Recorder.Packets.clear();
    During.clear();
    // The added line is number 1001. The file is refused as a whole before the count goes out,
    // rather than cut to 1000 samples.
    Upload(Write(thousand + "1\n", QStringLiteral("more.csv")));
    EXPECT_EQ(Errors.Messages, QStringList{"Number of vlaues exceeds 1000"});
    EXPECT_TRUE(Recorder.Packets.empty());
    EXPECT_FALSE(Box.isVisible());
}

TEST_F(ArbWavePanelTest, MissingUnreadableOrBinaryFilesSendNothing) {
    Upload(Dir.filePath(QStringLiteral("gone.csv")));
    QTest::mouseClick(Button("ArbWaveUpdloadBtn"), Qt::LeftButton);  // nothing chosen at all
    // A directory passes the test for existence and fails only when it is opened, hence a
    // different message from the missing file's.
    Upload(Dir.path());  // exists, cannot be read as a file
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    const QString binary = Write(QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "image.csv");
    Upload(binary);
    // Stops the test here if the number differs, since the lines below index the list.
    ASSERT_EQ(Errors.Messages.size(), 4);
    EXPECT_EQ(Errors.Messages[0], "Arbitrary wave file does not exist");
    EXPECT_EQ(Errors.Messages[1], "Arbitrary wave file does not exist");
    EXPECT_TRUE(Errors.Messages[2].startsWith("Cannot read the arbitrary wave file"));
    EXPECT_TRUE(Errors.Messages[2].contains(Dir.path()));
    EXPECT_EQ(Errors.Messages[3],
              "The arbitrary wave file \"" + binary +
                  "\" is not a text file of whole numbers, one number per line.");
    EXPECT_TRUE(Recorder.Packets.empty());
    EXPECT_TRUE(During.empty());
}

TEST_F(ArbWavePanelTest, ACancelledDialogKeepsThePath) {
    const QString path = Write("1\n");
    Upload(path);
    // An empty answer plays the cancelled dialog; the run count of 2 shows that the dialog did
    // open again.
    DialogAnswer.clear();
    QTest::mouseClick(Button("ArbWaveFileBtn"), Qt::LeftButton);
    EXPECT_EQ(DialogRuns, 2);
    EXPECT_EQ(FileEdit()->text(), path);
    EXPECT_EQ(Panel.ArbFileName(), path);
}

TEST_F(ArbWavePanelTest, TypingAPathDoesNotChooseIt) {
    const QString path = Write("1\n");
    Upload(path);
    // The panel keeps the chosen path apart from the text in the edit, and only the dialog changes
    // it.
    FileEdit()->setText(Dir.filePath(QStringLiteral("other.csv")));
    EXPECT_EQ(Panel.ArbFileName(), path);
}

TEST_F(ArbWavePanelTest, ClicksDuringAnUploadSendNothingMore) {
    const QString path = Write("1\n2\n3\n");
    DialogAnswer = path;
    QTest::mouseClick(Button("ArbWaveFileBtn"), Qt::LeftButton);
    bool clicked = false;
    Recorder.OnSend = [&] {
        if (clicked) return;
        // Set before the clicks, so that a packet sent by them could not start the clicking again.
        clicked = true;
        QTest::mouseClick(Button("ArbWaveUpdloadBtn"), Qt::LeftButton);
        QTest::mouseClick(Button("ArbWaveFileBtn"), Qt::LeftButton);
    };
    QTest::mouseClick(Button("ArbWaveUpdloadBtn"), Qt::LeftButton);
    // The count and three samples, from the first upload alone. The one dialog run is the one
    // before it.
    EXPECT_EQ(Recorder.Packets.size(), 4u);
    EXPECT_EQ(DialogRuns, 1);
}

// The board goes away (and perhaps comes back as a new connection) while the 4th packet settles.
struct LinkLossCase {
    const char* name;
    unsigned start;  // the link's connection number when "Upload" is clicked
    unsigned after;  // the number from the 4th packet on
    size_t packets;  // packets sent in all
    bool told;       // the user is told the upload was interrupted
};

class ArbLinkLossTable : public ArbWavePanelTest,
                         public testing::WithParamInterface<LinkLossCase> {};

TEST_P(ArbLinkLossTable, UploadEndsWhenItsBoardGoesAndTheUserIsTold) {
    const LinkLossCase& c = GetParam();
    Session = c.start;
    const QString path = Write("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n");
    // A copy of the fixture's hook, taken before it is replaced, so that snapshots are still
    // recorded.
    const std::function<void()> record = Recorder.OnSend;
    Recorder.OnSend = [&] {
        record();
        // The packet is already in the list when the hook runs, so 4 means the count and three
        // samples have gone out.
        if (Recorder.Packets.size() == 4) Session = c.after;
    };
    Upload(path);
    EXPECT_EQ(Recorder.Packets.size(), c.packets);
    EXPECT_FALSE(Box.isVisible());
    EXPECT_TRUE(Button("ArbWaveUpdloadBtn")->isEnabled());
    EXPECT_TRUE(Button("ArbWaveFileBtn")->isEnabled());
    EXPECT_FALSE(Panel.Uploading());
    EXPECT_EQ(Errors.Messages,
              c.told ? QStringList{"The upload was interrupted: the board was disconnected."}
                     : QStringList{});
}

// An upload begun on a board ends on any change of the number, even to a new connection (1 to 2).
// One begun at 0 has no board to lose and sends all 11 packets, the count and ten samples, even if
// a board appears. The names become part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(Links, ArbLinkLossTable,
                         testing::Values(LinkLossCase{"Unplugged", 1, 0, 4, true},
                                         LinkLossCase{"UnpluggedAndBackAgain", 1, 2, 4, true},
                                         LinkLossCase{"StaysConnected", 1, 1, 11, false},
                                         LinkLossCase{"NoBoardAtTheStart", 0, 0, 11, false},
                                         LinkLossCase{"BoardFoundMidway", 0, 1, 11, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The dialog is built but not run, so nothing blocks. Qt preselects the first name filter, which
// is why the order matters.
TEST(ArbWaveOpenDialog, OffersCsvFilesFirst) {
    const auto dialog = MakeArbWaveOpenDialog(nullptr, QStringLiteral("/tmp/waves/a.csv"));
    ASSERT_FALSE(dialog->nameFilters().isEmpty());
    EXPECT_EQ(dialog->nameFilters().first(), "CSV file (*.csv)");
    EXPECT_EQ(dialog->nameFilters().last(), "All files (*)");
    EXPECT_EQ(dialog->defaultSuffix(), "csv");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
}

TEST(ArbDownloadBox, CaptionTextsAndNoWayToCloseIt) {
    TArbDownloadBox box;
    EXPECT_EQ(box.windowTitle(), "Download in Progress... Please Wait");
    EXPECT_EQ(box.ArbDownloadLabel()->text(), "Downloading arbitrary waveform...");
    EXPECT_EQ(box.ArbDownloadProgressBar()->size(), QSize(169, 17));
    EXPECT_EQ(box.size(), QSize(270, 72));
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(box.isModal());
    EXPECT_FALSE(box.isVisible());

    box.StartProgress(5);
    EXPECT_TRUE(box.isVisible());
    box.StepProgress();
    EXPECT_EQ(box.ArbDownloadProgressBar()->value(), 1);
    // Neither Escape nor close() hides the box; close() returns false when the widget refuses.
    // Only FinishProgress takes it away.
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.close());
    EXPECT_TRUE(box.isVisible());
    box.FinishProgress();
    EXPECT_FALSE(box.isVisible());
}

}  // namespace
