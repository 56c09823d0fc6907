/*
 * Checks how a packet is put into a TTxBuffer one byte per click. PushNextByte keeps its place and
 * its own checksum between calls, so the tests call it step by step, with changing parameters or
 * another packet in between, then compare the buffer's bytes and the byteShown signals.
 */
#include "monitor/packetcomposer.h"

#include <gtest/gtest.h>

#include <vector>

#include "link/packet.h"

namespace {

struct Shown {
    int Position;
    uint8_t Byte;
    bool operator==(const Shown&) const = default;
};

class PacketComposerTest : public ::testing::Test {
protected:
    PacketComposerTest() {
        QObject::connect(&tx, &TTxBuffer::byteShown, [this](int position, uint8_t b) {
            shown.push_back({position, b});
        });
    }
    std::vector<uint8_t> Buffer() const { return {tx.Data(), tx.Data() + tx.FTxCount}; }

    TTxBuffer tx;
    std::vector<Shown> shown;
    TPacketComposer composer{tx};
};

TEST_F(PacketComposerTest, CommandByteSetsTheRequestBitOnlyWhenAsked) {
    EXPECT_EQ(TPacketComposer::CommandByte(0x60, true), 0xE0);
    EXPECT_EQ(TPacketComposer::CommandByte(0x60, false), 0x60);
    // The bit is added but not taken away: passing false leaves it set in a command that already
    // has it.
    EXPECT_EQ(TPacketComposer::CommandByte(0xE0, true), 0xE0);
    EXPECT_EQ(TPacketComposer::CommandByte(0xE0, false), 0xE0);
}

TEST_F(PacketComposerTest, OneByteSequenceEndsWithTheXorOfWhatWasSent) {
    // Parameter 1 changes between clicks: each click takes the lists as they are then.
    EXPECT_FALSE(composer.PushNextByte(0x60, 5, 0, 0));
    EXPECT_FALSE(composer.PushNextByte(0x60, 7, 0, 0));
    EXPECT_FALSE(composer.PushNextByte(0x60, 7, 9, 0));
    EXPECT_FALSE(composer.PushNextByte(0x60, 7, 9, 3));
    EXPECT_EQ(composer.OneByteStep(), 4);
    // The fifth call sends the checksum, 0x6D, and ignores its arguments; true marks the end, and
    // the step is 0 again.
    EXPECT_TRUE(composer.PushNextByte(0x11, 0x22, 0x33, 0x44));
    EXPECT_EQ(composer.OneByteStep(), 0);
    const uint8_t checksum = 0x60 ^ 0x07 ^ 0x09 ^ 0x03;
    EXPECT_EQ(Buffer(), (std::vector<uint8_t>{0x60, 0x07, 0x09, 0x03, checksum}));
    EXPECT_EQ(shown, (std::vector<Shown>{{0, 0x60}, {1, 7}, {2, 9}, {3, 3}, {4, checksum}}));
}

TEST_F(PacketComposerTest, StartingOverForgetsTheAbandonedBytes) {
    composer.PushNextByte(0x60, 5, 0, 0);
    composer.PushNextByte(0x60, 5, 0, 0);
    composer.StartOver();
    tx.Clear();
    // Another sender's packet between two clicks does not disturb the sequence's checksum.
    composer.PushNextByte(0x20, 'a', 1, 0);
    // Clear then drops this packet along with the 0x20 already sent, yet the sequence still counts
    // that byte: its checksum is 0x20 ^ 0x61 ^ 1 = 0x40.
    tx.AssemblePacket(0x0C, 5, 10, 0);
    tx.Clear();
    composer.PushNextByte(0x20, 'a', 1, 0);
    composer.PushNextByte(0x20, 'a', 1, 0);
    composer.PushNextByte(0x20, 'a', 1, 0);
    EXPECT_TRUE(composer.PushNextByte(0x20, 'a', 1, 0));
    EXPECT_EQ(Buffer(), (std::vector<uint8_t>{'a', 1, 0, 0x20 ^ 'a' ^ 1}));
}

}  // namespace
