// The recording of a whole acquisition to a CSV file, from the frames as the board's packets
// bring them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "scope/channels/analogchannel.h"
#include "scope/livescope.h"
#include "scope/record/acquisitionlog.h"
#include "scope/record/acquisitionrecorder.h"
#include "scope/record/recordwriter.h"
#include "support/errorrecorder.h"
#include "support/faultysavetarget.h"
#include "support/filesizelimit.h"
#include "support/sentpackets.h"

namespace {

// The scope with its acquisition log and recorder, which it joins itself.
struct Recording {
    TSentPackets sent;
    TLiveScope scope{sent, nullptr};
    TAcquisitionLog& log = scope.Log();
    TAcquisitionRecorder& recorder = scope.Recorder();
    int frames = 0;
    bool intakeShown = true;  // the "Function Generator" page is in front

    Recording() {
        scope.ChangeTimebase(TLiveScope::InitialTimePerDivItem);
        scope.TriggerControl().ModeItemClicked(tmRoll);
    }
    void Packet(uint8_t command, int channel, int counts) {
        TPacket p;
        p.Command = command;
        p.Parameter1 = static_cast<uint8_t>(channel);
        p.Parameter2 = static_cast<uint8_t>(counts & 0xFF);
        p.Parameter3 = static_cast<uint8_t>((counts >> 8) & 0xFF);
        // The link hands every packet to the frames and, with the scope's page in front, to the
        // intake.
        scope.Frames().PacketArrived(p);
        if (intakeShown) scope.Intake().AnalogIntake(p);
    }
    // One frame as the board streams it: the four inputs, then the two outputs.
    void Frames(int count) {
        for (int k = 0; k < count; ++k, ++frames) {
            for (int c = 0; c < 4; ++c) Packet(0x50, c, (frames * (c + 3)) % 4096 - 2048);
            for (int c = 0; c < 2; ++c) Packet(0x51, c, (frames * 97 * (c + 1)) % 65536 - 32768);
        }
    }
};

QList<QByteArray> Lines(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    EXPECT_TRUE(lines.last().isEmpty()) << "the text ends inside a line";
    lines.removeLast();
    for (QByteArray& line : lines) {
        EXPECT_TRUE(line.endsWith('\r'));
        line.chop(1);
    }
    return lines;
}

QByteArray ReadFile(const QString& name) {
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// The fields after the time.
QByteArray Values(const QByteArray& line) { return line.mid(line.indexOf(',')); }

}  // namespace

TEST(Recorder, RecordsEveryFrameOfTheAcquisitionAsSaveWritesItsWindow) {
    QTemporaryDir dir;
    const QString name = dir.filePath("run.csv");
    Recording r;
    r.scope.Channel(1).SetPosition(0.5);
    r.scope.Channel(5).SetName(QStringLiteral("Probe, B"));
    r.recorder.Arm(name);
    EXPECT_FALSE(r.recorder.Recording()) << "the recording waits for Start";
    r.Frames(20);

    r.log.Start();
    EXPECT_TRUE(r.recorder.Recording());
    const int streamed = 1700;
    r.Frames(streamed);
    r.log.Stop();
    EXPECT_FALSE(r.recorder.Recording());

    const QList<QByteArray> rows = Lines(ReadFile(name));
    const QList<QByteArray> saved = Lines(r.log.CsvText());
    ASSERT_EQ(saved.size(), 502);
    EXPECT_EQ(rows.first(), saved.first());
    // Every frame streamed, the last one too, which is still open at Stop; the window the scope
    // shows ends with the frame before it.
    ASSERT_EQ(rows.size() - 1, streamed);
    EXPECT_EQ(r.recorder.RowsWritten(), streamed);
    EXPECT_EQ(r.recorder.BytesWritten(), QFileInfo(name).size());
    for (int i = 1; i <= 501; ++i)
        ASSERT_EQ(Values(rows[rows.size() - 503 + i]), Values(saved[i])) << "window row " << i;
    struct TimeCase {
        int row;
        const char* time;
    };
    for (const TimeCase& t :
         {TimeCase{1, "0"}, TimeCase{2, "0.01"}, TimeCase{101, "1"}, TimeCase{1700, "16.99"}})
        EXPECT_EQ(rows[t.row].left(rows[t.row].indexOf(',')), QByteArray(t.time)) << t.row;

    EXPECT_EQ(r.recorder.StatusText(), QStringLiteral("run.csv\n%1 rows\n%2 kB")
                                           .arg(streamed)
                                           .arg(QFileInfo(name).size() / 1000.0, 0, 'f', 1));

    // A recording gives up its file when it ends: the next Start leaves it alone.
    const QByteArray before = ReadFile(name);
    r.log.Start();
    r.Frames(50);
    r.log.Stop();
    EXPECT_EQ(ReadFile(name), before);
}

TEST(Recorder, TimeRunsOnAcrossATimebaseChange) {
    QTemporaryDir dir;
    const QString name = dir.filePath("run.csv");
    Recording r;
    r.recorder.Arm(name);
    r.log.Start();
    r.Frames(4);                // rows at 0, 0.01, 0.02; the fourth frame still open
    r.scope.ChangeTimebase(0);  // 1 ms per sample: the rings, the open frame too, emptied
    r.Frames(3);
    r.log.Stop();
    QList<QByteArray> times;
    for (const QByteArray& row : Lines(ReadFile(name)).mid(1))
        times.append(row.left(row.indexOf(',')));
    EXPECT_EQ(times, (QList<QByteArray>{"0", "0.01", "0.02", "0.03", "0.031", "0.032"}));
}

// The In 1 value of frame k as Frames() streams it, in volts.
double In1Volts(int k) { return ((k * 3) % 4096 - 2048) * 0.0048828125; }

double Field(const QByteArray& row, int index) { return row.split(',').at(index).toDouble(); }

TEST(Recorder, KeepsEveryFrameWhileAnotherPageIsInFront) {
    QTemporaryDir dir;
    const QString name = dir.filePath("run.csv");
    Recording r;
    r.recorder.Arm(name);
    r.log.Start();
    r.Frames(300);
    r.intakeShown = false;  // the "Phasors" page, then the "Packets" page
    r.Frames(400);
    r.intakeShown = true;
    r.Frames(300);
    r.log.Stop();
    const QList<QByteArray> rows = Lines(ReadFile(name)).mid(1);
    ASSERT_EQ(rows.size(), 1000);
    for (int i = 0; i < rows.size(); ++i) {
        ASSERT_NEAR(Field(rows[i], 0), i * 0.01, 1e-9) << "row " << i;
        ASSERT_DOUBLE_EQ(Field(rows[i], 1), In1Volts(i)) << "row " << i;
    }
}

TEST(Recorder, TimesFollowTheFramesCountedWhereTheLineCannotCarryTheTimebase) {
    QTemporaryDir dir;
    const QString name = dir.filePath("run.csv");
    Recording r;
    // 100 frames a second asked (0.5 s/div), 80 arriving: each frame stands for 12.5 ms.
    int64_t now = 0;
    r.scope.Frames().SetClock([&now] { return now; });
    r.recorder.Arm(name);
    r.log.Start();
    for (int k = 0; k < 400; ++k) {
        r.Frames(1);
        now += 12;
        if (k % 2) ++now;  // 12.5 ms on average
    }
    r.log.Stop();
    ASSERT_TRUE(r.scope.FrameRate().Short());
    const QList<QByteArray> rows = Lines(ReadFile(name)).mid(1);
    ASSERT_EQ(rows.size(), 400);
    // The first rows were held until the count could judge, so they too are right.
    for (int i : {1, 50, 100, 399})
        EXPECT_NEAR(Field(rows[i], 0), i * 0.0125, i * 0.0125 * 0.01) << "row " << i;
}

TEST(Recorder, ABoardThatGoesAwayEndsTheRecordingAndSaysSo) {
    QTemporaryDir dir;
    Recording r;
    r.recorder.Arm(dir.filePath("lost.csv"));
    r.log.Start();
    r.Frames(30);
    EXPECT_EQ(r.recorder.BoardLost(),
              "Recording to lost.csv ended: the board was disconnected; 30 rows kept");
    EXPECT_FALSE(r.recorder.Recording());
    EXPECT_EQ(Lines(ReadFile(dir.filePath("lost.csv"))).size() - 1, 30);
    EXPECT_TRUE(r.recorder.StatusText().endsWith("\nended: no board"))
        << r.recorder.StatusText().toStdString();
    // Only a running recording can end so.
    EXPECT_TRUE(r.recorder.BoardLost().isEmpty());
}

// A disk that fills up while recording: a limit on the size of files, and a real small tmpfs.
enum class TFullDisk { FileSizeLimit, SmallTmpfs };

class RecorderFullDisk : public ::testing::TestWithParam<TFullDisk> {};

TEST_P(RecorderFullDisk, StopsTheRecordingWithOneMessageAndWholeLines) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("disk");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString name = QDir(folder).filePath("full.csv");
    // Room for some 700 rows, and how much of it the rows may leave unused.
    int room = 50000;
    int unused = 200;
    std::unique_ptr<FileSizeLimit> limit;
    std::unique_ptr<TSmallTmpfs> disk;
    if (GetParam() == TFullDisk::FileSizeLimit) {
        limit = std::make_unique<FileSizeLimit>(room);
    } else {
        disk = std::make_unique<TSmallTmpfs>(folder, 64);
        if (!disk->Mounted()) GTEST_SKIP() << disk->Reason().toStdString();
        room = 64 * 1024;
        unused = 4096 + 200;  // the file system may keep a page for itself
    }
    TErrorRecorder errors;
    Recording r;
    r.recorder.Arm(name);
    r.log.Start();
    r.Frames(3000);
    r.log.Stop();
    limit.reset();

    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_TRUE(errors.Messages.first().contains(QDir::toNativeSeparators(name)))
        << errors.Messages.first().toStdString();
    const QByteArray text = ReadFile(name);
    // Every whole row that fitted, and no part of the next.
    EXPECT_LE(text.size(), room);
    EXPECT_GT(text.size(), room - unused);
    EXPECT_EQ(r.recorder.BytesWritten(), text.size());
    const QList<QByteArray> rows = Lines(text);
    EXPECT_EQ(rows.size() - 1, r.recorder.RowsWritten());
    EXPECT_GT(r.recorder.RowsWritten(), 0);
    for (const QByteArray& row : rows) EXPECT_EQ(row.count(','), 6) << row.toStdString();
    EXPECT_FALSE(r.recorder.Recording());
}

INSTANTIATE_TEST_SUITE_P(Recorder, RecorderFullDisk,
                         ::testing::Values(TFullDisk::FileSizeLimit, TFullDisk::SmallTmpfs),
                         [](const ::testing::TestParamInfo<TFullDisk>& info) {
                             return info.param == TFullDisk::FileSizeLimit ? "FileSizeLimit"
                                                                           : "SmallTmpfs";
                         });

// The file's place gone while recording: its folder removed, or the USB stick it is on pulled
// (a small tmpfs detached).
enum class TGone { FolderRemoved, StickPulled };

class RecorderFileGone : public ::testing::TestWithParam<TGone> {};

TEST_P(RecorderFileGone, StopsTheRecordingWithOneMessage) {
    QTemporaryDir dir;
    const QString stick = dir.filePath("stick");
    ASSERT_TRUE(QDir().mkpath(stick));
    std::unique_ptr<TSmallTmpfs> mount;
    if (GetParam() == TGone::StickPulled) {
        mount = std::make_unique<TSmallTmpfs>(stick, 1024);
        if (!mount->Mounted()) GTEST_SKIP() << mount->Reason().toStdString();
    }
    const QString name = QDir(stick).filePath("run.csv");
    TErrorRecorder errors;
    Recording r;
    r.recorder.Arm(name);
    r.log.Start();
    r.Frames(100);
    if (mount)
        ASSERT_TRUE(mount->Detach());
    else
        ASSERT_TRUE(QDir(stick).removeRecursively());
    r.Frames(100);
    r.log.Stop();
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_TRUE(errors.Messages.first().contains(QDir::toNativeSeparators(name)))
        << errors.Messages.first().toStdString();
    EXPECT_FALSE(r.recorder.Recording());
    EXPECT_FALSE(QFileInfo::exists(name));
}

INSTANTIATE_TEST_SUITE_P(Recorder, RecorderFileGone,
                         ::testing::Values(TGone::FolderRemoved, TGone::StickPulled),
                         [](const ::testing::TestParamInfo<TGone>& info) {
                             return info.param == TGone::FolderRemoved ? "FolderRemoved"
                                                                       : "StickPulled";
                         });

TEST(Recorder, AFileThatCannotBeMadeIsOneMessageAndNoRecording) {
    QTemporaryDir dir;
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("pipe.csv")).constData(), 0600), 0);
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case c : {Case{"missing/run.csv", "No such file or directory"},
                         Case{"pipe.csv", "Not a regular file"}}) {
        SCOPED_TRACE(c.file);
        const QString name = dir.filePath(c.file);
        TErrorRecorder errors;
        Recording r;
        r.recorder.Arm(name);
        r.log.Start();
        EXPECT_FALSE(r.recorder.Recording());
        r.Frames(10);
        r.log.Stop();
        ASSERT_EQ(errors.Messages.size(), 1);
        EXPECT_TRUE(errors.Messages.first().contains(QDir::toNativeSeparators(name)));
        EXPECT_TRUE(errors.Messages.first().endsWith(c.reason))
            << errors.Messages.first().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing/run.csv")));
}

TEST(RecordWriter, HoldsNoMoreThanItsBoundAndWritesEveryRowItTook) {
    QTemporaryDir dir;
    TRecordWriter writer(1);
    QString error;
    ASSERT_TRUE(writer.Open(dir.filePath("w.csv"), "Time, A\r\n", error));
    // Rows added as fast as a loop can: however far the thread falls behind, the queue stays
    // within its bound, and a queue that would pass it ends the writing after what it holds.
    const double value = 1.5;
    int accepted = 0;
    for (int k = 0; k < 20 * TRecordWriter::MaxQueuedRows && writer.Add(k, &value); ++k) {
        ++accepted;
        ASSERT_LE(writer.QueuedRows(), TRecordWriter::MaxQueuedRows);
    }
    const bool whole = writer.Close();
    EXPECT_EQ(whole, accepted == 20 * TRecordWriter::MaxQueuedRows);
    EXPECT_EQ(writer.RowsWritten(), accepted);
    EXPECT_EQ(Lines(ReadFile(dir.filePath("w.csv"))).size() - 1, accepted);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
