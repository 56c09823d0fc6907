/*
 * Drives a live scope without a board: packets it sends are collected in a list, and samples come
 * in as hand-built packets through its intake. The tests then check the log's two jobs, switching
 * acquisition on and off and writing the window shown as CSV. The text is compared line by line
 * for times, offsets and quoted names, and saves are tried on good and failing targets. A failed
 * save must give one message naming the file and leave the earlier file as it was.
 */
#include "scope/record/acquisitionlog.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "scope/channels/analogchannel.h"
#include "scope/livescope.h"
#include "support/errorrecorder.h"
#include "support/faultysavetarget.h"
#include "support/filesizelimit.h"
#include "support/sentpackets.h"

namespace {

// Member order matters: the scope holds on to the packet list and the log is part of the scope, so
// both come after what they use. The counter also precedes the scope and so outlives it, should a
// stop be signalled during destruction.
struct Acquisition {
    TSentPackets sent;
    int unticks = 0;
    TLiveScope scope{sent, nullptr};
    TAcquisitionLog& log = scope.Log();
    Acquisition() {
        // Sets the sample step the CSV test relies on, 0.01 s a row.
        scope.ChangeTimebase(TLiveScope::InitialTimePerDivItem);
        QObject::connect(&log, &TAcquisitionLog::stopped, [this] { ++unticks; });
    }
    // The count travels low byte first: 255 goes out as 0xFF, 0x00.
    void Input(int channel, int counts) {
        TPacket p;
        p.Command = 0x50;
        p.Parameter1 = static_cast<uint8_t>(channel);
        p.Parameter2 = static_cast<uint8_t>(counts & 0xFF);
        p.Parameter3 = static_cast<uint8_t>((counts >> 8) & 0xFF);
        scope.Intake().AnalogIntake(p);
    }
    // Splitting at the line feeds leaves an empty piece after the last one, which is checked and
    // dropped. The checks here are EXPECT, since ASSERT cannot be used in a function that returns
    // a value.
    QList<QByteArray> Lines() const {
        QList<QByteArray> lines = log.CsvText().split('\n');
        EXPECT_TRUE(lines.last().isEmpty());  // the text ends with a line end
        lines.removeLast();
        for (QByteArray& line : lines) {
            EXPECT_TRUE(line.endsWith('\r'));
            line.chop(1);
        }
        return lines;
    }
};

}  // namespace

TEST(AcquisitionLog, StartAndStopSetTheBoardsPacketMode) {
    Acquisition a;
    a.scope.TriggerControl().ModeItemClicked(tmNormal);
    a.scope.ChangeTimebase(0);
    // Drops the packets of the setup, so that the comparison at the end sees only what follows.
    a.sent.Packets.clear();
    a.scope.Acquisition().SetAcquiring(true);
    for (int k = 0; k < 5; ++k) a.Input(0, 0);
    a.scope.Acquisition().SetAcquiring(false);
    a.scope.TriggerControl().SetTriggerMode(tmNormal);  // armed at write index 5
    a.scope.Timebase().AdvanceSampleIndex();

    a.log.Start();
    EXPECT_TRUE(a.scope.Acquisition().Acquiring());
    // Starting arms the trigger afresh at the current write index: five samples and one advance
    // make 6, not the 5 of the earlier arming.
    EXPECT_EQ(a.scope.Trigger().ResetIndex(), 6);
    a.log.Stop();
    EXPECT_FALSE(a.scope.Acquisition().Acquiring());
    // Exactly two packets, differing in the third byte: 1 for start, 0 for stop.
    const std::vector<TSent> expected = {{0x8A, 2, 1, 0}, {0x8A, 2, 0, 0}};
    EXPECT_EQ(a.sent.Packets, expected);
    EXPECT_EQ(a.unticks, 1);
}

TEST(AcquisitionLog, CsvOfTheWindowShown) {
    Acquisition a;
    a.scope.Acquisition().SetAcquiring(true);
    a.Input(0, 255);  // In 1 opens frame 1 with 255 counts
    a.Input(1, 255);
    a.scope.Channel(1).SetPosition(0.5);
    a.scope.Channel(5).SetPosition(-2);
    a.scope.Graphs().RollPoints(500);  // the window of ring indices 0..500

    const QList<QByteArray> lines = a.Lines();
    ASSERT_EQ(lines.size(), 502);
    EXPECT_EQ(lines[0], "Time, In 1, In 2, In 3, In 4, Out 1, Out 2");
    EXPECT_EQ(lines[1], "0, 0, 0.5, 0, 0, 0, -2");
    // 255 counts x 5 V / 1024 = 1.2451171875 V; In 2 adds its position of 0.5. Both samples share
    // frame 1, hence the second data row.
    EXPECT_EQ(lines[2], "0.01, 1.2451171875, 1.7451171875, 0, 0, 0, -2");
    EXPECT_EQ(lines[3], "0.02, 0, 0.5, 0, 0, 0, -2");
    EXPECT_EQ(lines[501], "5, 0, 0.5, 0, 0, 0, -2");
    for (int i = 0; i < 501; ++i) {
        const QByteArray time = lines[i + 1].split(',').first();
        ASSERT_NEAR(time.toDouble(), i * 0.01, 1e-12) << i;
        // The longest times, such as 4.99, take four characters.
        ASSERT_LE(time.size(), 4) << time.constData();  // no rounding noise: 0.03, not 0.0300..02
    }

    a.scope.ChangeTimebase(0);  // 50 ms/div: the rings are empty, the time column follows
    const QList<QByteArray> fast = a.Lines();
    EXPECT_EQ(fast[2], "0.001, 0, 0.5, 0, 0, 0, -2");
    EXPECT_EQ(fast[501], "0.5, 0, 0.5, 0, 0, 0, -2");
}

TEST(AcquisitionLog, NamesInTheHeader) {
    Acquisition a;
    a.scope.Channel(0).SetName("Probe A");
    a.scope.Channel(3).SetName("Bridge, left");
    a.scope.Channel(4).SetName("Say \"hi\"");
    EXPECT_EQ(a.Lines()[0],
              "Time, Probe A, In 2, In 3, \"Bridge, left\", \"Say \"\"hi\"\"\", Out 2");
}

TEST(AcquisitionLog, SaveWritesTheFileAndReplacesAnOldOne) {
    Acquisition a;
    QTemporaryDir dir;
    const QString name = dir.filePath("scope.csv");
    QFile old(name);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Longer than the new CSV, so a file overwritten without being cut short would keep a tail of
    // x's.
    old.write(QByteArray(100000, 'x'));
    old.close();
    TErrorRecorder errors;
    EXPECT_TRUE(a.log.SaveCsv(name));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), a.log.CsvText());
    EXPECT_TRUE(errors.Messages.isEmpty());
}

TEST(AcquisitionLog, FailedSaveNamesTheFileAndKeepsTheOldOne) {
    Acquisition a;
    QTemporaryDir dir;
    TErrorRecorder errors;

    const QString gone = dir.filePath("gone/scope.csv");
    EXPECT_FALSE(a.log.SaveCsv(gone));
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_TRUE(errors.Messages[0].contains(QDir::toNativeSeparators(gone)))
        << errors.Messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(gone));

    const QString kept = dir.filePath("kept.csv");
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("Time, earlier\r\n");
    old.close();
    {
        FileSizeLimit full(4096);  // the CSV needs some 30 kB
        EXPECT_FALSE(a.log.SaveCsv(kept));
    }
    // The recorder spans both saves, so the second failure brings the total to two.
    ASSERT_EQ(errors.Messages.size(), 2);
    EXPECT_TRUE(errors.Messages[1].contains(QDir::toNativeSeparators(kept)));
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "Time, earlier\r\n");
    // No half-written or temporary file may stay beside the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.csv"});
}

class CsvSaveFaultTable : public ::testing::TestWithParam<TSaveFault> {};

TEST_P(CsvSaveFaultTable, FailedSaveReportsOnceNamingTheFileAndKeepsTheEarlierOne) {
    Acquisition a;
    TFaultySaveTarget target(GetParam(), QStringLiteral("scope.csv"), "Time, earlier\r\n");
    // A fault that cannot be set up on this machine skips its case instead of failing it.
    if (!target.SkipReason().isEmpty()) GTEST_SKIP() << target.SkipReason().toStdString();
    TErrorRecorder errors;
    EXPECT_FALSE(a.log.SaveCsv(target.Path()));
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_TRUE(errors.Messages[0].contains(QDir::toNativeSeparators(target.Path())))
        << errors.Messages[0].toStdString();
    EXPECT_TRUE(target.Intact());
}

// The printed name of each fault ends its test's name, so it must be unique and made of characters
// allowed there.
INSTANTIATE_TEST_SUITE_P(Faults, CsvSaveFaultTable,
                         ::testing::Values(TSaveFault::MissingFolder, TSaveFault::FullDisk,
                                           TSaveFault::ReadOnlyFile, TSaveFault::NamedPipe),
                         ::testing::PrintToStringParamName());
