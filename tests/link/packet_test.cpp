/*
 * Checks the framing of five-byte packets in both directions, without a port. On the receiving
 * side a byte stream goes into a TRxWindow, and the results, the bytes left waiting and the
 * window's contents are compared with expected values. On the sending side packets and single
 * bytes go into a TTxBuffer, whose data, checksum, signals and overflow messages are compared. The
 * test streams are built with PacketChecksum, which has a test of its own here with values worked
 * by hand.
 */
#include "link/packet.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "base/errorreport.h"

namespace {

// Feeds `stream` to a receive window, calling ReceivePacket until it reports rrNone with the
// stream used up, and returns every result.
std::vector<TReceiveResult> Receive(TRxWindow& rx, const QByteArray& stream, int& next) {
    std::vector<TReceiveResult> results;
    // Returning false tells ReceivePacket that no byte is ready; b then keeps its value. As next
    // is the caller's variable, the caller can see afterwards how far the stream was read.
    const auto readByte = [&](uint8_t& b) {
        if (next >= stream.size()) return false;
        b = uint8_t(stream.at(next++));
        return true;
    };
    while (true) {
        const TReceiveResult r = rx.ReceivePacket(readByte);
        results.push_back(r);
        if (r == rrNone) return results;
    }
}

QByteArray Packet(uint8_t c, uint8_t p1, uint8_t p2, uint8_t p3) {
    // The casts are needed because braces refuse a narrowing from uint8_t to char. QByteArray gets
    // the length below since a packet may hold a zero byte, as P2 does.
    const char bytes[5] = {char(c), char(p1), char(p2), char(p3),
                           char(PacketChecksum(c, p1, p2, p3))};
    return QByteArray(bytes, 5);
}

struct FramingCase {
    const char* name;
    QByteArray stream;
    std::vector<TReceiveResult> results;
    // Bytes still held when the stream runs out: 0 after a whole packet, 4 when the fifth byte is
    // lacking or the last checksum was bad.
    int rxCountAfter;
};

class FramingTest : public ::testing::TestWithParam<FramingCase> {};

TEST_P(FramingTest, ResultsFollowTheChecksum) {
    const FramingCase& c = GetParam();
    TRxWindow rx;
    int next = 0;
    EXPECT_EQ(Receive(rx, c.stream, next), c.results);
    EXPECT_EQ(rx.FRxCount, c.rxCountAfter);
    EXPECT_EQ(next, c.stream.size()) << "every byte is taken";
}

const QByteArray P1 = Packet(0x50, 1, 0x34, 0x12);
const QByteArray P2 = Packet(0x51, 0, 0xFF, 0x7F);
const QByteArray P3 = Packet(0x0C, 10, 20, 30);

// A bad checksum costs one byte, the oldest, and the next byte is then tried as the new end of the
// window. In LostByteThenLockOn the window 50 01 34 12 51 fails, as its first four bytes give
// 0x77; three more failures drop 01, 34 and 12, and the window then holds P2 whole. The two ack
// cases differ in the checksum alone: 0xE0 ^ 1 ^ 2 is 0xE3, while 0x63 would fit a command of
// 0x60.
INSTANTIATE_TEST_SUITE_P(
    Cases, FramingTest,
    ::testing::Values(
        FramingCase{"OnePacket", P1, {rrPacket, rrNone}, 0},
        FramingCase{
            "AckBitTakesPartInChecksum", QByteArray::fromHex("e0010200e3"), {rrPacket, rrNone}, 0},
        FramingCase{"AckBitLeftOutOfChecksumIsBad",
                    QByteArray::fromHex("e001020063"),
                    {rrBadChecksum, rrNone},
                    4},
        FramingCase{"FourBytesWait", P1.left(4), {rrNone}, 4},
        FramingCase{"ThreePacketsInARow", P1 + P2 + P3, {rrPacket, rrPacket, rrPacket, rrNone}, 0},
        FramingCase{"StrayByteThenLockOn",
                    QByteArray(1, '\x55') + P1 + P2,
                    {rrBadChecksum, rrPacket, rrPacket, rrNone},
                    0},
        FramingCase{"TwoStrayBytes",
                    QByteArray("\x55\x66", 2) + P1 + P2,
                    {rrBadChecksum, rrBadChecksum, rrPacket, rrPacket, rrNone},
                    0},
        FramingCase{"LostByteThenLockOn",
                    P1.left(4) + P2 + P3,
                    {rrBadChecksum, rrBadChecksum, rrBadChecksum, rrBadChecksum, rrPacket, rrPacket,
                     rrNone},
                    0},
        FramingCase{"BadChecksumThenGood",
                    QByteArray::fromHex("0102030400") + P3,
                    {rrBadChecksum, rrBadChecksum, rrBadChecksum, rrBadChecksum, rrBadChecksum,
                     rrPacket, rrNone},
                    0}),
    [](const ::testing::TestParamInfo<FramingCase>& info) { return info.param.name; });

TEST(PacketTest, ChecksumIsTheXorOfTheFourBytes) {
    EXPECT_EQ(PacketChecksum(0xE0, 1, 2, 0), 0xE3);
    EXPECT_EQ(PacketChecksum(0, 0, 0, 0), 0);
    EXPECT_EQ(PacketChecksum(0xFF, 0xFF, 0, 0), 0);
    EXPECT_EQ(PacketChecksum(0x0B, 1, 0x39, 0x30), 0x0B ^ 1 ^ 0x39 ^ 0x30);
}

TEST(PacketTest, SixteenBitValuesAreLittleEndian) {
    // Parameter 2 is the low byte and parameter 3 the high one: 0x18 and 0xFC give 0xFC18, which
    // is 64536 unsigned and 64536 - 65536 = -1000 signed.
    const TPacket p{0x50, 2, 0x18, 0xFC, 0};
    EXPECT_EQ(p.Value16(), 0xFC18);
    EXPECT_EQ(p.SignedValue16(), -1000);
    // Code() leaves out bit 7, so 0xE0 and 0x60 have the same code.
    const TPacket acked{0xE0, 0, 0, 0, 0};
    EXPECT_EQ(acked.Code(), 0x60);
}

TEST(PacketTest, WindowShowsEveryByteAndTheCount) {
    TRxWindow rx;
    std::vector<int> counts;
    QStringList lastBoxes;
    // The signal comes once per byte, and the fifth still carries the count 5. FRxCount is back at
    // 0 when ReceivePacket returns, while the window keeps the packet's bytes to be read.
    QObject::connect(&rx, &TRxWindow::windowChanged, [&](const TPacket& window, int rxCount) {
        counts.push_back(rxCount);
        lastBoxes.clear();
        for (int i = 0; i < 5; ++i) lastBoxes << ByteDisplayText(window[i]);
    });
    int next = 0;
    Receive(rx, P1, next);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5})) << "the label last shows 5";
    EXPECT_EQ(rx.FRxCount, 0);
    QStringList expected;
    for (char b : P1) expected << ByteDisplayText(uint8_t(b));
    EXPECT_EQ(lastBoxes, expected);
    EXPECT_EQ(rx.Window().Command, 0x50);
    EXPECT_EQ(rx.Window().Checksum, uint8_t(P1.at(4)));
}

TEST(PacketTest, FifthByteArrivingLaterCompletesThePacket) {
    TRxWindow rx;
    int next = 0;
    const QByteArray firstFour = P2.left(4);
    EXPECT_EQ(Receive(rx, firstFour, next), std::vector<TReceiveResult>{rrNone});
    // A fresh index, because the second call reads a new stream of one byte; rx holds the first
    // four bytes between the calls.
    int last = 0;
    EXPECT_EQ(Receive(rx, P2.mid(4), last), (std::vector<TReceiveResult>{rrPacket, rrNone}));
    EXPECT_EQ(rx.Window().Parameter2, 0xFF);
}

TEST(PacketTest, OneCallTakesOnlyTheBytesOfOnePacket) {
    TRxWindow rx;
    const QByteArray stream = P1 + P2;
    int next = 0;
    const auto readByte = [&](uint8_t& b) {
        if (next >= stream.size()) return false;
        b = uint8_t(stream.at(next++));
        return true;
    };
    EXPECT_EQ(rx.ReceivePacket(readByte), rrPacket);
    EXPECT_EQ(next, 5);
    EXPECT_EQ(rx.FRxResult, rrPacket);
}

struct DisplayCase {
    uint8_t byte;
    QString text;
};

TEST(PacketTest, ByteDisplayText) {
    const std::vector<DisplayCase> cases = {
        {0x41, QStringLiteral(" 0x41 65  'A'")},
        {0x0A, QStringLiteral(" 0x0A 10  '") + QChar(10) + QLatin1Char('\'')},
        {0, QStringLiteral(" 0x00 0  '") + QChar(0) + QLatin1Char('\'')},
        {255, QStringLiteral(" 0xFF 255  '") + QChar(0xFF) + QLatin1Char('\'')},
        {0x25, QStringLiteral(" 0x25 37  '%'")},
    };
    // Control characters stand raw between the quotes, and a NUL counts as a character: byte 0
    // gives a text of 12. The int casts make a failure print a number, not a character.
    for (const DisplayCase& c : cases) {
        EXPECT_EQ(ByteDisplayText(c.byte), c.text) << int(c.byte);
        EXPECT_EQ(ByteDisplayText(c.byte).size(), c.text.size()) << int(c.byte);
    }
}

class TxBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This lambda holds the fixture, so TearDown must put the former reporter back before the
        // fixture is destroyed.
        previous = SetErrorReporter([this](const QString& message) { errors << message; });
    }
    void TearDown() override { SetErrorReporter(previous); }

    ErrorReporter previous;
    QStringList errors;
};

TEST_F(TxBufferTest, AssembleShowsAndAppendsThePacket) {
    TTxBuffer tx;
    QStringList shown;
    QObject::connect(&tx, &TTxBuffer::byteShown, [&](int position, uint8_t b) {
        shown << QString::number(position) + ByteDisplayText(b);
    });
    tx.AssemblePacket(0xE0, 1, 2, 0);
    ASSERT_EQ(tx.FTxCount, 5);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(tx.Data()), 5),
              QByteArray::fromHex("e0010200e3"));
    // Zero again after a whole packet, so the next one starts its XOR afresh.
    EXPECT_EQ(tx.FTxChecksum, 0);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("0") + ByteDisplayText(0xE0),
                                  QStringLiteral("1") + ByteDisplayText(1),
                                  QStringLiteral("2") + ByteDisplayText(2),
                                  QStringLiteral("3") + ByteDisplayText(0),
                                  QStringLiteral("4") + ByteDisplayText(0xE3)}));
    tx.AssemblePacket(0x0C, 5, 100, 0);
    EXPECT_EQ(tx.FTxCount, 10) << "the buffer is emptied by the sender, not here";
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(TxBufferTest, TheThousandAndFirstByteOverflows) {
    TTxBuffer tx;
    for (int i = 0; i < TTxBuffer::Capacity; ++i) tx.PushTxByte(uint8_t(i));
    EXPECT_EQ(tx.FTxCount, 1000);
    EXPECT_TRUE(errors.isEmpty());
    // Kept from the full buffer, to show that the refused 0x77 is neither stored nor mixed in; the
    // last byte stays uint8_t(999), which is 0xE7.
    const uint8_t checksum = tx.FTxChecksum;
    tx.PushTxByte(0x77);
    EXPECT_EQ(tx.FTxCount, 1000);
    EXPECT_EQ(tx.FTxChecksum, checksum) << "the dropped byte leaves the checksum alone";
    EXPECT_EQ(tx.Data()[999], uint8_t(999));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Send buffer overflow")});
}

TEST_F(TxBufferTest, APacketThatDoesNotFitKeepsWhatFitted) {
    TTxBuffer tx;
    // Two places are left, so the command and 'a' go in, while the other two parameters and the
    // checksum are refused with one message each. The part that fitted is not taken back.
    for (int i = 0; i < 998; ++i) tx.PushTxByte(0);
    tx.AssemblePacket(0x20, 'a', 1, 0);
    EXPECT_EQ(tx.FTxCount, 1000);
    EXPECT_EQ(tx.Data()[998], 0x20);
    EXPECT_EQ(tx.Data()[999], 'a');
    EXPECT_EQ(errors.size(), 3);
    for (const QString& e : errors) EXPECT_EQ(e, QStringLiteral("Send buffer overflow"));
}

}  // namespace
