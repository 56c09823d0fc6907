/*
 * Checks how a text file of numbers becomes 16-bit samples, which files are refused and with what
 * message, and how samples become upload packets. The file tests write into a temporary folder and
 * read back through ReadArbWaveFile; the upload tests run a TArbWaveJob against a packet recorder.
 * The value 0x1170 appears in both halves: 70000 is cut to it when read, and it leaves as the
 * bytes 0x70, 0x11.
 */
#include "generator/arbwavefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "generator/arbwaveupload.h"
#include "link/sendjob.h"
#include "support/packetrecorder.h"

namespace {

using Samples = std::vector<int16_t>;
using Packets = std::vector<TSentPacket>;

// Compared word for word, so this text and the reader's message have to change together.
const QString TooMany = QStringLiteral("Number of vlaues exceeds 1000");

class ArbWaveFileTest : public testing::Test {
protected:
    // Truncating lets one test reuse the default name for case after case, but files that must
    // exist together need names of their own. The file closes on return, so its bytes are written
    // out before a reader opens it.
    QString Write(const QByteArray& bytes, const QString& name = QStringLiteral("wave.csv")) {
        const QString path = Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    // Lines run from 0 to count - 1, so the last of 1000 reads 999.
    static QByteArray Lines(int count) {
        QByteArray bytes;
        for (int i = 0; i < count; ++i) bytes += QByteArray::number(i) + '\n';
        return bytes;
    }
    QTemporaryDir Dir;
};

struct LineCase {
    const char* line;
    int16_t sample;
};

class ArbSampleTest : public testing::TestWithParam<LineCase> {};

TEST_P(ArbSampleTest, LineBecomesLow16Bits) {
    EXPECT_EQ(ArbSampleFromLine(GetParam().line), GetParam().sample) << GetParam().line;
}

// Whole numbers keep their low 16 bits: 70000 - 65536 = 4464 = 0x1170, 32768 is 0x8000 and so
// -32768, and -65537 leaves 0xFFFF, which is -1. Text that is not entirely a decimal whole number
// gives 0 rather than its leading digits, as "12abc" shows, though blanks around the number and a
// plus sign are accepted.
INSTANTIATE_TEST_SUITE_P(
    Lines, ArbSampleTest,
    testing::Values(LineCase{"100", 100}, LineCase{"-1", -1}, LineCase{"x", 0}, LineCase{"", 0},
                    LineCase{"1.5", 0}, LineCase{"-", 0}, LineCase{"12abc", 0}, LineCase{"0x10", 0},
                    LineCase{" 42 ", 42}, LineCase{"+7", 7}, LineCase{"70000", 0x1170},
                    LineCase{"65536", 0}, LineCase{"32768", -32768}, LineCase{"-32768", -32768},
                    LineCase{"-65537", -1},
                    LineCase{"99999999999999999999", -1}));  // 10^20 - 1, low bits all set

TEST_F(ArbWaveFileTest, LinesBecomeSamplesInOrder) {
    // CR LF is one line end, not two, and a lone CR ends a line as well. A blank line still counts
    // as a sample of 0, while an empty file gives no samples and is no error. The byte order mark
    // must be skipped or the 5 after it would not parse; its literal is split because the hex
    // escape would otherwise swallow that 5.
    struct Case {
        QByteArray bytes;
        Samples samples;
    } cases[] = {
        {"100\n-1\nx\n", {100, -1, 0}},
        {"100\n-1\nx", {100, -1, 0}},  // the last line may lack its end
        {"1\r\n2\r\n", {1, 2}},
        {"1\r2\r", {1, 2}},
        {"\n\n", {0, 0}},
        {"", {}},
        {"\xEF\xBB\xBF"
         "5\n",
         {5}},
        {"70000\n", {0x1170}},
        // Bytes that are no text but hold no NUL and no long line: lines that are not numbers.
        {"\xFF\xFE\xFD\n\x80\x1B\n", {0, 0}},
    };
    for (const Case& c : cases) {
        const TArbWaveFile file = ReadArbWaveFile(Write(c.bytes));
        EXPECT_EQ(file.Status, afOk) << c.bytes.toStdString();
        EXPECT_TRUE(file.Message.isEmpty());
        EXPECT_EQ(file.Samples, c.samples) << c.bytes.toStdString();
    }
}

TEST_F(ArbWaveFileTest, AThousandLinesAreTakenOneMoreIsRefused) {
    const TArbWaveFile thousand = ReadArbWaveFile(Write(Lines(1000)));
    EXPECT_EQ(thousand.Status, afOk);
    ASSERT_EQ(thousand.Samples.size(), 1000u);
    EXPECT_EQ(thousand.Samples.back(), 999);

    // One line over the limit refuses the whole file; the first 1000 samples are not kept.
    const TArbWaveFile more = ReadArbWaveFile(Write(Lines(1001)));
    EXPECT_EQ(more.Status, afTooMany);
    EXPECT_EQ(more.Message, TooMany);
    EXPECT_TRUE(more.Samples.empty());
}

TEST_F(ArbWaveFileTest, HugeAndBinaryFilesAreRefusedWithoutLoadingThem) {
    // A sparse file of 64 GiB of zero bytes: reading it whole would take minutes and all memory.
    const QString sparse = Dir.filePath(QStringLiteral("zeros.bin"));
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Growing the file by resize writes no data. The cast comes before the shift because 64 <<
        // 30 is 2^36, too large for a 32-bit int.
        ASSERT_TRUE(file.resize(qint64(64) << 30));
    }
    QByteArray csvRow;
    // The values 0, 100 up to 9900 with their commas make 488 bytes without a line end.
    for (int i = 0; i < 100; ++i) csvRow += QByteArray::number(i * 100) + ',';
    // All files are written before the loop reads the first, hence the separate names. Literals
    // holding NUL bytes pass their length, since QByteArray would otherwise stop at the first NUL:
    // "1\n2\0\n3\n" is 7 bytes, the UTF-16 text 2 + 6 + 6 = 14.
    struct Case {
        QString path;
        TArbFileStatus status;
    } cases[] = {
        {sparse, afNotText},
        {Write(QByteArray("1\n").repeated(3000000), "many.csv"), afTooMany},
        {Write(QByteArray(ArbMaxLineBytes + 1, '7') + "\n", "long.csv"), afNotText},
        {Write(QByteArray("1\n2\0\n3\n", 7), QStringLiteral("nul.csv")), afNotText},
        // The numbers of a spreadsheet row on one line.
        {Write(csvRow + "\r\n", "row.csv"), afNotText},
        // "1", "2" saved as UTF-16 by a Windows editor.
        {Write(QByteArray("\xFF\xFE"
                          "1\0\r\0\n\0"
                          "2\0\r\0\n\0",
                          14),
               "utf16.csv"),
         afNotText},
        // The first bytes of a PNG image.
        {Write(QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "image.csv"), afNotText},
    };
    for (const Case& c : cases) {
        const TArbWaveFile file = ReadArbWaveFile(c.path);
        EXPECT_EQ(file.Status, c.status) << c.path.toStdString();
        // Only the message for a file that is not text names the path.
        if (c.status == afTooMany)
            EXPECT_EQ(file.Message, TooMany);
        else
            EXPECT_EQ(file.Message,
                      QStringLiteral("The arbitrary wave file \"%1\" is not a text file of whole "
                                     "numbers, one number per line.")
                          .arg(c.path));
        EXPECT_TRUE(file.Samples.empty());
    }
    // The longest line allowed is still a line.
    const TArbWaveFile longest =
        ReadArbWaveFile(Write(QByteArray(ArbMaxLineBytes, ' ') + "\n", "longest.csv"));
    // Exactly ArbMaxLineBytes blanks pass the length check and, holding no number, read as one 0;
    // long.csv above is one byte longer and is refused.
    EXPECT_EQ(longest.Status, afOk);
    EXPECT_EQ(longest.Samples, Samples{0});
}

TEST_F(ArbWaveFileTest, MissingFile) {
    // A null path gets the same status and message as a name with no file behind it.
    for (const QString& path : {Dir.filePath(QStringLiteral("none.csv")), QString()}) {
        const TArbWaveFile file = ReadArbWaveFile(path);
        EXPECT_EQ(file.Status, afMissing);
        EXPECT_EQ(file.Message, QStringLiteral("Arbitrary wave file does not exist"));
    }
}

TEST_F(ArbWaveFileTest, FileThatCannotBeReadIsNamed) {
    // A named pipe would keep a reader waiting for a writer.
    const QString pipe = Dir.filePath(QStringLiteral("pipe.csv"));
    // Mode 0600 lets the owner read the pipe, so permissions are not what makes it unreadable. A
    // blocking open would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QStringList paths{Dir.path(),                        // a folder exists but is no file
                      QStringLiteral("/proc/self/mem"),  // opens, then every read fails
                      pipe};
    if (geteuid() != 0) {  // the superuser reads files whatever their mode
        const QString locked = Write("1\n", QStringLiteral("locked.csv"));
        // No permission bits are left, and the content is a valid wave, so only the mode can cause
        // the refusal. The folder stays writable, so the file can still be deleted with it.
        QFile::setPermissions(locked, QFileDevice::Permissions());
        paths << locked;
    }
    for (const QString& path : paths) {
        const TArbWaveFile file = ReadArbWaveFile(path);
        EXPECT_EQ(file.Status, afUnreadable) << path.toStdString();
        EXPECT_TRUE(file.Message.startsWith(QStringLiteral("Cannot read the arbitrary wave file")))
            << file.Message.toStdString();
        EXPECT_TRUE(file.Message.contains(path)) << file.Message.toStdString();
        EXPECT_TRUE(file.Samples.empty());
    }
}

// Runs an upload of samples to its end; progress gets every packetSent count.
TSendJob::TEnd Upload(TPacketRecorder& recorder, const Samples& samples,
                      std::vector<int>* progress = nullptr) {
    auto job = std::make_unique<TArbWaveJob>(samples);
    // Starts as jeStopped so that a job that never emits finished cannot pass for a complete one.
    TSendJob::TEnd ended = TSendJob::jeStopped;
    // Connected before the job is moved into the recorder. The finished handler writes to a local,
    // so Run has to bring the job to its end before it returns.
    QObject::connect(job.get(), &TSendJob::packetSent, [progress](int sent) {
        if (progress) progress->push_back(sent);
    });
    QObject::connect(job.get(), &TSendJob::finished, [&ended](TSendJob::TEnd end) { ended = end; });
    recorder.Run(std::move(job));
    return ended;
}

TEST(ArbWaveUpload, CountThenEverySample) {
    TPacketRecorder recorder;
    std::vector<int> progress;
    EXPECT_EQ(Upload(recorder, Samples{100, -1, 0, 0x1170}, &progress), TSendJob::jeComplete);
    // The second byte is 1 for the count and 2 for a sample; the value follows low byte first, so
    // -1 is 0xFF, 0xFF. Four samples therefore take five packets.
    EXPECT_EQ(recorder.Packets, (Packets{{0xE1, 1, 4, 0},
                                         {0xE1, 2, 0x64, 0x00},
                                         {0xE1, 2, 0xFF, 0xFF},
                                         {0xE1, 2, 0x00, 0x00},
                                         {0xE1, 2, 0x70, 0x11}}));
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4, 5})) << "the count packet counts too";
}

TEST(ArbWaveUpload, EmptyWaveSendsOnlyTheCount) {
    TPacketRecorder recorder;
    EXPECT_EQ(Upload(recorder, Samples{}), TSendJob::jeComplete);
    EXPECT_EQ(recorder.Packets, (Packets{{0xE1, 1, 0, 0}}));
}

TEST(ArbWaveUpload, ThousandSamplesCountInTwoBytesAndEndWhenTheBoardGoes) {
    TPacketRecorder recorder;
    Upload(recorder, Samples(1000, 1));
    ASSERT_EQ(recorder.Packets.size(), 1001u);
    // 1000 is 0x03E8, sent as 0xE8, 0x03.
    EXPECT_EQ(recorder.Packets.front(), (TSentPacket{0xE1, 1, 0xE8, 0x03}));

    TPacketRecorder unplugged;
    unplugged.Session = 1;
    unplugged.OnSend = [&] {
        // The session ends once four packets are recorded: the count and three of the ten samples.
        // The other seven must not go out, and the job reports jeBoardLost rather than completion.
        if (unplugged.Packets.size() == 4) unplugged.Session = 0;
    };
    EXPECT_EQ(Upload(unplugged, Samples(10, 1)), TSendJob::jeBoardLost);
    EXPECT_EQ(unplugged.Packets.size(), 4u);
}

}  // namespace
