// "Record..." in the real window on the simulated board: every frame of the acquisition in the
// file, the group telling the file, the rows and the size.
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "link/devicelink.h"
#include "scope/livescope.h"
#include "scope/record/acquisitionlog.h"
#include "scope/record/acquisitionrecorder.h"
#include "scope/ui/dataacquisitionpanel.h"
#include "scopewindowfixture.h"
#include "support/closewindow.h"

// Records through the window's own buttons and checks the file against the board's count of
// packets sent. The board sends six packets a frame, so the packets streamed since just before
// Start, divided by six, give the rows the file must hold. The tests choose the file, start, halt
// the stream with a packet sent directly to the board, let the line drain, and then stop or close
// the window. The file is read only after that, when neither side can still grow.
TEST_F(ScopeWindowTest, RecordWritesEveryFrameOfTheAcquisitionAndShowsItsProgress) {
    Connect(250000);
    SetSineOnOutput1(5.0, 5.0);
    Choose("TimebaseTimePerDivComboBox", "0.1 s");
    ChooseRadio("TriggerModeRadioGroup", "Roll");
    const QString name = dir.filePath("record.csv");
    // The chooser answers with the path at once. It holds name by reference, so name has to
    // outlive the click on "Record...".
    form->AcquisitionGroupBox()->SetRecordFileChooser([&name] { return name; });
    Click("RecordBtn");
    EXPECT_FALSE(QFileInfo::exists(name)) << "the file is made at Start";

    const int64_t before = BoardStreamed();
    Click("AcquisitionStartBtn");
    EXPECT_FALSE(Find<QPushButton>("RecordBtn")->isEnabled());
    // At 0.1 s/div a frame comes every 2 ms, so 1500 rows are 3 s of signal: three screens, more
    // than one window of the scope holds.
    ASSERT_TRUE(WaitUntil([this] { return form->LiveScope().Recorder().RowsWritten() >= 1500; }));
    EXPECT_TRUE(Find<QLabel>("RecordLabel")->text().startsWith("record.csv\n"));
    // The board stops first, so every frame it sent arrives while the acquisition runs.
    form->Link().Sender().SendPacket(0x8A, 2, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return IntakeAccepted() == BoardStreamed(); }, 5000));
    Pump(200);
    Click("AcquisitionStopBtn");
    EXPECT_TRUE(Find<QPushButton>("RecordBtn")->isEnabled());

    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.endsWith("\r\n"));
    // Three frames would split into five pieces: the header, three rows and the empty piece after
    // the last line end. Each line keeps its '\r', as does the header it is compared with.
    const QList<QByteArray> lines = text.split('\n');
    const int64_t frames = (BoardStreamed() - before) / 6;
    EXPECT_EQ(lines.size() - 2, frames);  // the header, and nothing after the last line end
    EXPECT_EQ(lines.first(), form->LiveScope().Log().CsvText().split('\n').first());
    // A kB is 1000 bytes here, with one decimal: 61234 bytes read "61.2 kB".
    EXPECT_EQ(Find<QLabel>("RecordLabel")->text(), QStringLiteral("record.csv\n%1 rows\n%2 kB")
                                                       .arg(frames)
                                                       .arg(text.size() / 1000.0, 0, 'f', 1));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

namespace {

// Returns the header and rows without the empty piece after the final line end. If the file can't
// be opened, the split still yields one empty piece, so last() is valid and the list comes back
// empty.
QList<QByteArray> FileLines(const QString& name) {
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QList<QByteArray> lines = file.readAll().split('\n');
    EXPECT_TRUE(lines.last().isEmpty()) << "the file ends inside a line";
    lines.removeLast();
    return lines;
}

}  // namespace

TEST_F(ScopeWindowTest, ARecordingKeepsEveryFrameWhateverPageIsInFront) {
    Connect(250000);
    SetSineOnOutput1(2.0, 5.0);
    // 500 frames a second, which the line carries; under the sanitizers, which slow the program
    // down more than the line, 100.
    const bool slow = LineRateDivisor > 1;
    // Must match the timebase chosen below, at 50 samples a division: 0.1 s / 50 is 2 ms, 0.5 s /
    // 50 is 10 ms.
    const double period = slow ? 0.01 : 0.002;
    Choose("TimebaseTimePerDivComboBox", slow ? "0.5 s" : "0.1 s");
    const QString name = dir.filePath("pages.csv");
    form->AcquisitionGroupBox()->SetRecordFileChooser([&name] { return name; });
    Click("RecordBtn");
    const int64_t before = BoardStreamed();
    Click("AcquisitionStartBtn");
    auto* pages = Find<QTabWidget>("PageControl");
    Pump(800);
    pages->setCurrentIndex(TCorvaneForm::pgPhasors);
    Pump(1500);
    pages->setCurrentIndex(TCorvaneForm::pgPackets);
    Pump(1500);
    pages->setCurrentIndex(TCorvaneForm::pgFunctionGenerator);
    form->Link().Sender().SendPacket(0x8A, 2, 0, 0);
    // The last frame may still be open: after 600 packets, 99 closed frames are enough, as 99 * 6
    // + 6 = 600. The row count below still expects all 100.
    ASSERT_TRUE(WaitUntil(
        [&] { return Scope().Frames().FramesClosed() * 6 + 6 >= BoardStreamed() - before; }, 5000));
    Pump(200);
    Click("AcquisitionStopBtn");

    const QList<QByteArray> lines = FileLines(name);
    const int64_t frames = (BoardStreamed() - before) / 6;
    ASSERT_EQ(lines.size() - 1, frames);
    // In order, each at its time, a sample period apart: the line carries the timebase.
    ASSERT_FALSE(Scope().FrameRate().Short());
    // Row 1 follows the header and is at time 0; at 2 ms, row 501 must read 1 s.
    for (int i = 1; i < lines.size(); ++i)
        ASSERT_NEAR(lines[i].left(lines[i].indexOf(',')).toDouble(), (i - 1) * period, 1e-9)
            << "row " << i;
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(ScopeWindowTest, ClosingTheWindowWhileRecordingKeepsTheLastFrame) {
    Connect(250000);
    Choose("TimebaseTimePerDivComboBox", "0.1 s");
    const QString name = dir.filePath("closed.csv");
    form->AcquisitionGroupBox()->SetRecordFileChooser([&name] { return name; });
    Click("RecordBtn");
    const int64_t before = BoardStreamed();
    Click("AcquisitionStartBtn");
    ASSERT_TRUE(WaitUntil([this] { return form->LiveScope().Recorder().RowsWritten() >= 500; }));
    form->Link().Sender().SendPacket(0x8A, 2, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return IntakeAccepted() == BoardStreamed(); }, 5000));
    Pump(200);
    const int64_t frames = (BoardStreamed() - before) / 6;
    // Stop is never clicked, so closing alone has to finish the file, last row included.
    ASSERT_TRUE(CloseWindow(*form));
    EXPECT_EQ(FileLines(name).size() - 1, frames);
}
