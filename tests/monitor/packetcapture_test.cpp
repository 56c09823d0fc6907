/*
 * Checks that a running capture writes rows to a file in the form of a dump, and how it ends when
 * the file fails. Rows from MixedRows go to TPacketCapture in batches after Start, and the file is
 * compared with dump lines made from the same rows. The fixture counts Stopped signals and records
 * error messages, since a failure must give one message, and one signal if the capture had
 * started.
 */
#include "monitor/packetcapture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "monitor/packetdump.h"
#include "monitor/packetrowstore.h"
#include "support/errorrecorder.h"
#include "support/faultysavetarget.h"

namespace {

// Rows of every kind: each display format, error rows, times up to the largest.
TPacketRowStore MixedRows(int count) {
    TPacketRowStore rows;
    for (int i = 0; i < count; ++i) {
        const auto b = static_cast<uint8_t>(i);
        TPacketRow row{{0x50, b, uint8_t(b ^ 0x5A), uint8_t(i >> 8), 0}, uint8_t(i % 4), {}};
        // With 20000 rows the last time is 19999 * 214748 = 4294745252, just under 2^32; with more
        // rows the product wraps, which is well defined for uint32_t.
        row.SetTimeMs(uint32_t(i) * 214748u);  // times over the whole range
        row.Bytes[4] = row.Bytes[0] ^ row.Bytes[1] ^ row.Bytes[2] ^ row.Bytes[3];
        if (i % 7 == 3) row.Kind = TPacketRow::ErrorFlag;
        rows.Append(row);
    }
    return rows;
}

QByteArray DumpLines(const TPacketRowStore& rows, int count, bool withTime) {
    QByteArray lines;
    for (int i = 0; i < count; ++i) AppendDumpLine(lines, rows.At(i), withTime);
    return lines;
}

QByteArray Read(const QString& path) {
    QFile file(path);
    // The marker keeps a file that cannot be opened from looking like an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class PacketCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QObject::connect(&capture, &TPacketCapture::Stopped, [this] { ++stops; });
    }
    // Hands the rows over in batches of uneven sizes, as polls do.
    void AppendInBatches(const TPacketRowStore& rows, int from = 0) {
        // Sizes run 1, 4, 13, 40, 121, 364, 92 and so on, at most 1001. The index moves by the
        // batch just handed over before batch takes its next size, so no row is skipped or
        // repeated.
        int batch = 1;
        for (int i = from; i < rows.Count(); i += batch, batch = batch * 3 % 1001 + 1)
            capture.Append(rows, i, std::min(rows.Count(), i + batch));
    }

    // QCoreApplication keeps a reference to argc, so argc is declared first. The application comes
    // before capture so that it exists for the capture's whole life.
    int argc = 0;
    QCoreApplication app{argc, nullptr};
    QTemporaryDir dir;
    TErrorRecorder errors;
    TPacketCapture capture;
    int stops = 0;
};

class CaptureFormatTest : public PacketCaptureTest, public ::testing::WithParamInterface<bool> {};

// What a capture writes is what a dump of the same rows writes, with the time first or without.
TEST_P(CaptureFormatTest, TheFileEqualsADumpOfTheSameRows) {
    const bool withTime = GetParam();
    const TPacketRowStore rows = MixedRows(20000);
    const QString capturePath = dir.filePath("capture.csv");
    const QString dumpPath = dir.filePath("dump.csv");
    {
        // Start must replace this content; were it kept, the file could not equal the dump. The
        // inner block closes the file before Start opens it.
        QFile old(capturePath);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier capture\r\n");
    }
    ASSERT_TRUE(capture.Start(capturePath, withTime));
    AppendInBatches(rows);
    capture.Stop();
    EXPECT_FALSE(capture.Active());
    EXPECT_EQ(capture.RowsWritten(), rows.Count());
    ASSERT_TRUE(WritePacketDump(rows, dumpPath, withTime));
    EXPECT_EQ(Read(capturePath), Read(dumpPath));
    EXPECT_TRUE(errors.Messages.isEmpty()) << errors.Messages.join('\n').toStdString();
    EXPECT_EQ(stops, 1);
}

INSTANTIATE_TEST_SUITE_P(TimeShownOrNot, CaptureFormatTest, ::testing::Bool());

// A few rows, far fewer than a batch, reach the file without Stop.
TEST_F(PacketCaptureTest, FewRowsReachTheFileWhileTheCaptureRuns) {
    const TPacketRowStore rows = MixedRows(3);
    const QString path = dir.filePath("capture.csv");
    ASSERT_TRUE(capture.Start(path, false));
    capture.Append(rows, 0, 3);
    // Runs the event loop for up to 10 seconds until the rows count as written; Stop is not
    // called, as it could write them out itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return capture.RowsWritten() == 3; }, 10000));
    EXPECT_EQ(Read(path), DumpLines(rows, 3, false));
    EXPECT_TRUE(capture.Active());
}

TEST_F(PacketCaptureTest, ACaptureIntoAFullDiskStopsOnceAndKeepsWholeBatches) {
    const QString folder = dir.filePath("small");
    ASSERT_TRUE(QDir().mkpath(folder));
    TSmallTmpfs disk(folder, 256);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Reason().toStdString();
    const QString path = QDir(folder).filePath("capture.csv");
    const TPacketRowStore rows = MixedRows(60000);  // some 3 MB of lines
    ASSERT_TRUE(capture.Start(path, true));
    // The disk fills part way, and the batches still to come go to a capture that has already
    // stopped; they must add neither a message nor a signal.
    AppendInBatches(rows);
    EXPECT_FALSE(capture.Active());
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_TRUE(errors.Messages[0].contains(path)) << errors.Messages[0].toStdString();
    EXPECT_EQ(stops, 1);
    // Somewhere from 1 to 60000. The file must hold the lines of just these rows, so a partly
    // written batch may not stay at its end.
    const int64_t written = capture.RowsWritten();
    EXPECT_GT(written, 0);
    EXPECT_EQ(Read(path), DumpLines(rows, int(written), true));
    // Stopping again, or more rows, change nothing.
    capture.Append(rows, 0, 10);
    capture.Stop();
    EXPECT_EQ(errors.Messages.size(), 1);
    EXPECT_EQ(stops, 1);
}

TEST_F(PacketCaptureTest, AFileRemovedWhileCapturingStopsTheCaptureWithOneMessage) {
    const QString folder = dir.filePath("gone");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath("capture.csv");
    const TPacketRowStore rows = MixedRows(100);
    ASSERT_TRUE(capture.Start(path, false));
    capture.Append(rows, 0, 50);
    // Linux lets an open file be removed and still written to, so a write that succeeds does not
    // prove the file is there. Whether Append or Stop notices, the outcome must be one message and
    // one signal.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    capture.Append(rows, 50, 100);
    capture.Stop();
    EXPECT_FALSE(capture.Active());
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_TRUE(errors.Messages[0].contains(path)) << errors.Messages[0].toStdString();
    EXPECT_EQ(stops, 1);
}

class CaptureStartFaultTest : public PacketCaptureTest,
                              public ::testing::WithParamInterface<TSaveFault> {};

// A full disk is ACaptureIntoAFullDiskStopsOnceAndKeepsWholeBatches: opening works there.
TEST_P(CaptureStartFaultTest, ACaptureThatCannotStartSaysSoOnceAndLeavesThePlaceAsItWas) {
    TFaultySaveTarget target(GetParam(), QStringLiteral("capture.csv"), "earlier\r\n");
    if (!target.SkipReason().isEmpty()) GTEST_SKIP() << target.SkipReason().toStdString();
    EXPECT_FALSE(capture.Start(target.Path(), false));
    EXPECT_FALSE(capture.Active());
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_TRUE(errors.Messages[0].contains(target.Path())) << errors.Messages[0].toStdString();
    EXPECT_TRUE(target.Intact());
    // No capture began, so none is reported as stopped.
    EXPECT_EQ(stops, 0);
}

// A named pipe with no reader can block a plain open for writing, so a Start that waited there
// would hang the test.
INSTANTIATE_TEST_SUITE_P(Faults, CaptureStartFaultTest,
                         ::testing::Values(TSaveFault::MissingFolder, TSaveFault::ReadOnlyFile,
                                           TSaveFault::NamedPipe),
                         ::testing::PrintToStringParamName());

}  // namespace
