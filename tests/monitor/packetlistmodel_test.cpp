/*
 * Checks the packet list behind the views: which received rows it admits, the texts of its cells,
 * how rows reach the views and what a dump writes. AddReceivedRow stores a row at once, and Text,
 * Rows and Dump see it from then on, but rowCount grows when PublishRows announces the waiting
 * rows. The tests therefore call PublishRows before they read the model as a view would.
 */
#include "monitor/packetlistmodel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/errorreport.h"
#include "support/faultysavetarget.h"
#include "support/qtprinters.h"

namespace {

TPacket Packet(uint8_t command, uint8_t p1, uint8_t p2 = 0, uint8_t p3 = 0) {
    return {command, p1, p2, p3, PacketChecksum(command, p1, p2, p3)};
}

// Reads through Text, so it works on rows that are not yet published; the time column is not among
// these.
QStringList RowTexts(const TPacketListModel& model, int row) {
    QStringList texts;
    for (int c = 0; c < TPacketListModel::ColumnCount; ++c) texts << model.Text(row, c);
    return texts;
}

struct FilterCase {
    const char* Name;
    TCommandFilter Filter;
    // 0 admits any first parameter; n admits the value n - 1, so 2 stands for 1 and 'a' + 1 for
    // 'a'. The filters cfAllPackets and cfWave ignore it.
    int Parameter1FilterIndex;
    TPacket Window;
    bool Listed;
};

class PacketFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(PacketFilterTest, AdmitsAsTheFiltersSay) {
    const FilterCase& c = GetParam();
    TPacketListModel model;
    const TListSettings settings{c.Filter, c.Parameter1FilterIndex, dfHex};
    EXPECT_EQ(model.AddReceivedRow(rrPacket, c.Window, settings), c.Listed);
    EXPECT_EQ(model.Rows().Count(), c.Listed ? 1 : 0);
    // The same bytes with a bad checksum always give an error row.
    EXPECT_TRUE(model.AddReceivedRow(rrBadChecksum, c.Window, settings));
    EXPECT_TRUE(model.Rows().At(model.Rows().Count() - 1).IsError());
}

// The command is compared with bit 7 in it: 0xA0 is 0x20 with that bit and does not pass as
// control, and 0xE0 does not pass as wave though it shares the code 0x60. 'P' is 0x50 and 'Q' is
// 0x51.
INSTANTIATE_TEST_SUITE_P(
    Filters, PacketFilterTest,
    ::testing::Values(
        FilterCase{"AllPacketsListsAckReplies", cfAllPackets, 0, Packet(0xE0, 2, 1), true},
        FilterCase{"AllPacketsIgnoresTheParameterFilter", cfAllPackets, 5, Packet(0x0C, 1), true},
        FilterCase{"AnalogInputItem1", cfAnalogInput, 2, Packet('P', 1, 0x34, 0x12), true},
        FilterCase{"AnalogInputItem1OtherChannel", cfAnalogInput, 2, Packet('P', 0), false},
        FilterCase{"AnalogInputNotOutput", cfAnalogInput, 2, Packet('Q', 1), false},
        FilterCase{"AnalogOutputAnyParameter", cfAnalogOutput, 0, Packet('Q', 3), true},
        FilterCase{"ControlWithBit7IsNotControl", cfControl, 0, Packet(0xA0, 'c'), false},
        FilterCase{"ControlAutoMode", cfControl, 'a' + 1, Packet(0x20, 'a', 1), true},
        FilterCase{"WaveIgnoresTheParameterFilter", cfWave, 200, Packet(0x60, 2, 10), true},
        FilterCase{"WaveNotTheAckReply", cfWave, 0, Packet(0xE0, 2, 10), false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TPacketListModel, ErrorRowShowsTheOldestByte) {
    TPacketListModel model;
    const TPacket window{0x55, 1, 2, 3, 4};
    // The wave filter, the parameter filter and the decimal format have no effect on an error row:
    // it is listed, and its byte is shown in hex. 0x55 is 'U'.
    model.AddReceivedRow(rrBadChecksum, window, {cfWave, 7, dfDecimal});
    EXPECT_EQ(RowTexts(model, 0), (QStringList{"Error: U", " 0x55", "", "", "", ""}));
}

TEST(TPacketListModel, RowsKeepTheFormatTheyWereAddedIn) {
    TPacketListModel model;
    const TPacket packet = Packet(0x41, 0x0A, 0x7F, 0);
    model.AddReceivedRow(rrPacket, packet, {cfAllPackets, 0, dfAll});
    model.AddReceivedRow(rrPacket, packet, {cfAllPackets, 0, dfDecimal});
    // The checksum is 0x41 ^ 0x0A ^ 0x7F ^ 0 = 0x34, the character '4'. The raw text is given its
    // length of 5, as it holds a NUL.
    EXPECT_EQ(RowTexts(model, 0),
              (QStringList{QString::fromLatin1("A\n\x7F\0\x34", 5), " 0x41 65 'A'", " 0x0A",
                           " 0x7F 127 '\x7F'", " 0x00", " 0x34 52 '4'"}));
    EXPECT_EQ(RowTexts(model, 1).mid(1), (QStringList{"65", "10", "127", "0", "52"}));
    model.PublishRows();
    EXPECT_EQ(model.index(0, 0).data(Qt::DisplayRole).toString(), model.Text(0, 0));
}

TEST(TPacketListModel, HeadersAndClear) {
    TPacketListModel model;
    QStringList headers;
    for (int c = 0; c < model.columnCount(); ++c)
        headers << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, (QStringList{"Raw", "Command", "Parameter 1", "Parameter 2", "Parameter 3",
                                    "Checksum"}));
    // Fills three blocks and starts a fourth. The uint8_t cast wraps the row number, and the
    // expected text below wraps in the same way.
    for (int i = 0; i < 3 * TPacketRowStore::BlockRows + 5; ++i)
        model.AddReceivedRow(rrPacket, Packet(0x60, uint8_t(i)), {});
    model.PublishRows();
    EXPECT_EQ(model.rowCount(), 3 * TPacketRowStore::BlockRows + 5);
    EXPECT_EQ(model.Text(3 * TPacketRowStore::BlockRows + 4, 2),
              FormatListByte(uint8_t(3 * TPacketRowStore::BlockRows + 4), dfAll));
    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.PendingRows(), 0);
    // After Clear, numbering starts again at row 0. The default settings use dfAll, which gives a
    // byte below 0x20 in hex alone.
    model.AddReceivedRow(rrPacket, Packet(0x60, 9), {});
    EXPECT_EQ(model.Text(0, 2), " 0x09");
}

// Rows wait for PublishRows and reach the views in one insertion, however many there are.
TEST(TPacketListModel, RowsAreAnnouncedOneBatchAtATime) {
    TPacketListModel model;
    std::vector<std::pair<int, int>> insertions;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) {
                         insertions.emplace_back(first, last);
                     });
    for (int batch = 0; batch < 3; ++batch) {
        for (int i = 0; i < 500; ++i) model.AddReceivedRow(rrPacket, Packet(0x50, 1, i), {});
        // The 500 new rows are pending, so the views still see just the earlier batches.
        EXPECT_EQ(model.rowCount(), batch * 500);
        EXPECT_EQ(model.PendingRows(), 500);
        model.PublishRows();
        model.PublishRows();  // nothing new: no insertion
        EXPECT_EQ(model.rowCount(), (batch + 1) * 500);
    }
    EXPECT_EQ(insertions,
              (std::vector<std::pair<int, int>>{{0, 499}, {500, 999}, {1000, 1499}}));
}

// The time column comes first, holds each row's arrival time, and goes without a trace.
TEST(TPacketListModel, TimeColumnComesFirstAndGoes) {
    TPacketListModel model;
    model.AddReceivedRow(rrPacket, Packet(0x60, 2), {cfAllPackets, 0, dfHex}, 1234);
    // 4000000000 is above the largest 32-bit int, 2147483647, so the time must stay unsigned all
    // the way to its text.
    model.AddReceivedRow(rrBadChecksum, {0x55, 0, 0, 0, 0}, {}, 4000000000u);
    model.PublishRows();
    // Reads through index and data, as a view does, and follows columnCount, so it takes in the
    // time column when that shifts the others right by one.
    const auto shown = [&model](int row) {
        QStringList texts;
        for (int c = 0; c < model.columnCount(); ++c)
            texts << model.index(row, c).data(Qt::DisplayRole).toString();
        return texts;
    };
    const QStringList plain = shown(0);
    model.SetShowTime(true);
    ASSERT_EQ(model.columnCount(), TPacketListModel::ColumnCount + 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Time (ms)");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Raw");
    EXPECT_EQ(shown(0), QStringList{"1234"} + plain);
    EXPECT_EQ(shown(1).first(), "4000000000");
    model.SetShowTime(false);
    EXPECT_EQ(model.columnCount(), TPacketListModel::ColumnCount);
    EXPECT_EQ(shown(0), plain);
}

class PacketDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The lambda holds the fixture, so TearDown must put the former reporter back.
        previous = SetErrorReporter([this](const QString& m) { errors << m; });
    }
    void TearDown() override { SetErrorReporter(previous); }
    QByteArray Read(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dir;
    QStringList errors;
    ErrorReporter previous;
    TPacketListModel model;
};

TEST_F(PacketDumpTest, WritesOneLinePerRowWithCrLf) {
    model.AddReceivedRow(rrBadChecksum, {0x55, 0, 0, 0, 0}, {});
    model.AddReceivedRow(rrPacket, {0x60, 0x02, 0x00, 0x01, 0x63}, {cfAllPackets, 0, dfHex});
    // Characters are written as the bytes they are, commas and apostrophes included.
    model.AddReceivedRow(rrPacket, Packet(',', '\'', 0xE9, 10), {cfAllPackets, 0, dfAscii});
    const QString path = dir.filePath("dump.csv");
    // PublishRows was not called, so this also shows that Dump writes pending rows.
    ASSERT_TRUE(model.Dump(path));
    const char checksum = char(PacketChecksum(',', '\'', 0xE9, 10));
    // A line holds the five bytes without the Raw column, joined by bare commas; the spaces come
    // from the byte texts. An error row leaves four fields empty. The last checksum is 0x2C ^ 0x27
    // ^ 0xE9 ^ 0x0A = 0xE8, one byte in the file.
    EXPECT_EQ(Read(path), QByteArray(" 0x55,,,,\r\n"
                                     " 0x60, 0x02, 0x00, 0x01, 0x63\r\n"
                                     " ',', ''', '\xE9', '\n', '") +
                              checksum + "'\r\n");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PacketDumpTest, WithTheTimeShownEveryLineStartsWithIt) {
    model.AddReceivedRow(rrBadChecksum, {0x55, 0, 0, 0, 0}, {}, 7);
    model.AddReceivedRow(rrPacket, {0x60, 0x02, 0x00, 0x01, 0x63}, {cfAllPackets, 0, dfHex}, 65536);
    model.SetShowTime(true);
    const QString path = dir.filePath("dump.csv");
    ASSERT_TRUE(model.Dump(path));
    EXPECT_EQ(Read(path), QByteArray("7, 0x55,,,,\r\n"
                                     "65536, 0x60, 0x02, 0x00, 0x01, 0x63\r\n"));
    // The dump follows the column: with the time hidden, the same rows are written without it.
    model.SetShowTime(false);
    ASSERT_TRUE(model.Dump(path));
    EXPECT_EQ(Read(path), QByteArray(" 0x55,,,,\r\n 0x60, 0x02, 0x00, 0x01, 0x63\r\n"));
}

TEST_F(PacketDumpTest, EmptyListGivesAnEmptyFile) {
    const QString path = dir.filePath("empty.csv");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Dumping no rows must still replace this, not leave the file alone.
        old.write("old content\r\n");
    }
    ASSERT_TRUE(model.Dump(path));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(Read(path), QByteArray());
}

TEST_F(PacketDumpTest, FailureIsReportedOnceNamingTheFile) {
    model.AddReceivedRow(rrPacket, Packet(0x60, 1), {});
    // The folder does not exist, so the file cannot be created; the row must still be in the model
    // after the failure.
    const QString path = dir.filePath("missing/dump.csv");
    EXPECT_FALSE(model.Dump(path));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(path)) << errors[0].toStdString();
    EXPECT_EQ(model.Rows().Count(), 1);
}

class PacketDumpFaultTable : public PacketDumpTest,
                             public ::testing::WithParamInterface<TSaveFault> {};

TEST_P(PacketDumpFaultTable, FailedDumpReportsOnceNamingTheFileAndKeepsTheEarlierOne) {
    // Some 90 kB of rows, more than the small disk holds.
    for (int i = 0; i < 3000; ++i) model.AddReceivedRow(rrPacket, Packet(0x60, i & 0xFF), {});
    TFaultySaveTarget target(GetParam(), QStringLiteral("dump.csv"), "earlier dump\r\n");
    if (!target.SkipReason().isEmpty()) GTEST_SKIP() << target.SkipReason().toStdString();
    EXPECT_FALSE(model.Dump(target.Path()));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(target.Path())) << errors[0].toStdString();
    // The earlier dump must stay whole even when the disk fills up, unlike a capture, which keeps
    // the rows it managed to write.
    EXPECT_TRUE(target.Intact());
    EXPECT_EQ(model.Rows().Count(), 3000);
}

INSTANTIATE_TEST_SUITE_P(Faults, PacketDumpFaultTable,
                         ::testing::Values(TSaveFault::MissingFolder, TSaveFault::FullDisk,
                                           TSaveFault::ReadOnlyFile, TSaveFault::NamedPipe),
                         ::testing::PrintToStringParamName());

}  // namespace
