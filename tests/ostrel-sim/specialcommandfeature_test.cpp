// The simulated board's special commands and packet mode requests, without a pty.

#include "ostrel-sim/specialcommandfeature.h"

#include <gtest/gtest.h>

#include "support/fakeboardio.h"
#include "link/protocol.h"
#include "ostrel-sim/packetmodefeature.h"

namespace {

using Packets = std::vector<BoardPacket>;

BoardPacket P(uint8_t c, uint8_t p1, uint8_t p2, uint8_t p3) {
    return BoardPacket::Make(c, p1, p2, p3);
}

class SpecialCommandTest : public ::testing::Test {
protected:
    // The options are filled in after the features and io exist, so the replies have to read them
    // at the time of the request. The values differ from each other, which shows in a reply which
    // option it came from.
    SpecialCommandTest() : special(0x1234), io({&special, &packetMode}) {
        io.options.versionMajor = 2;
        io.options.versionMinor = 7;
        io.options.autoMode = 1;
        io.options.atdMode = 3;
        io.options.clockIntervalMs = 1000;
    }
    // The special command as the composer's preset sends it.
    void Special(uint8_t letter, uint8_t command = 0x09) {
        io.Receive(command, letter, Protocol::SpecialCheckLetter(letter), Protocol::SpecialEnd);
    }

    // Both features are declared before io, which holds pointers to them, so they are built first
    // and destroyed last.
    SpecialCommandFeature special;
    PacketModeFeature packetMode;
    FakeBoardIo io;
};

struct ReplyCase {
    uint8_t letter;
    BoardPacket reply;
};

class SpecialReplyTest : public SpecialCommandTest,
                         public ::testing::WithParamInterface<ReplyCase> {};

// Each ignored request is wrong in one place only, so an answer would show which check is missing.
TEST_P(SpecialReplyTest, RightCheckLetterIsAnsweredOthersAreIgnored) {
    const uint8_t letter = GetParam().letter;
    const uint8_t check = Protocol::SpecialCheckLetter(letter);
    ASSERT_NE(check, 0);
    // Flipping bit 0x20 turns an ASCII letter into its other case, so the comparison must be case
    // sensitive.
    io.Receive(0x09, letter, uint8_t(check ^ 0x20), Protocol::SpecialEnd);  // other case
    // A check letter that is valid, but for another command: 'z' lends its own to 'v', and 'v' to
    // the rest.
    io.Receive(0x09, letter, Protocol::SpecialCheckLetter('v' == letter ? 'z' : 'v'),
               Protocol::SpecialEnd);
    io.Receive(0x09, letter, check, 0x0D);
    EXPECT_TRUE(io.sent.empty());
    // 0x89 is 0x09 with the top bit set; the expected reply carries plain 0x09.
    Special(letter, 0x89);  // with the acknowledge request bit
    EXPECT_EQ(io.sent, Packets{GetParam().reply});
}

// Numbers of two bytes go out low byte first: 0x1234 as 0x34, 0x12, and the interval of 1000,
// which is 0x03E8, as 0xE8, 0x03. The reply to 'd' shows the mode after the toggle, hence 1 on the
// first request.
INSTANTIATE_TEST_SUITE_P(
    Letters, SpecialReplyTest,
    ::testing::Values(ReplyCase{'v', P(0x09, 'v', 2, 7)}, ReplyCase{'z', P(0x09, 'z', 0x34, 0x12)},
                      ReplyCase{'g', P(0x09, 'g', 1, 3)}, ReplyCase{'b', P(0x09, 'b', 0, 0)},
                      ReplyCase{'d', P(0x09, 'd', 1, 0)}, ReplyCase{'i', P(0x09, 'i', 0xE8, 0x03)},
                      ReplyCase{'s', P(0x09, 's', 0, 0)}),
    [](const auto& info) { return std::string(1, char(info.param.letter)); });

TEST_F(SpecialCommandTest, DebugModeTogglesAndStartsCountOpens) {
    Special('d');
    Special('d');
    Special('s');
    io.Open();
    io.Open();
    Special('s');
    // The count goes from 0 to 2 over two openings, and io keeps the packets recorded before them.
    EXPECT_EQ(io.sent, (Packets{P(0x09, 'd', 1, 0), P(0x09, 'd', 0, 0), P(0x09, 's', 0, 0),
                                P(0x09, 's', 2, 0)}));
    EXPECT_FALSE(special.DebugMode());
}

TEST_F(SpecialCommandTest, LettersWithoutACheckLetterAreIgnored) {
    // A zero check byte must not pass as a match for a letter that has no check letter.
    io.Receive(0x09, 'a', 0, Protocol::SpecialEnd);
    io.Receive(0x09, 'a', 'R', Protocol::SpecialEnd);
    io.Receive(0x09, 0, 0, 0);
    EXPECT_TRUE(io.sent.empty());
}

TEST_F(SpecialCommandTest, PacketModeRequestIsTakenAndAnswered) {
    EXPECT_FALSE(packetMode.Synchronous());
    io.Receive(0x8A, 2, 1, 0);
    EXPECT_TRUE(packetMode.Synchronous());
    io.Receive(0x0A, 2, 2, 0);  // no such mode
    io.Receive(0x0A, 1, 0, 0);  // a report, not a request
    EXPECT_TRUE(packetMode.Synchronous());
    io.Receive(0x0A, 2, 0, 0);
    EXPECT_FALSE(packetMode.Synchronous());
    // Only the two valid requests were answered; the unknown mode and the report left no packet.
    EXPECT_EQ(io.sent, (Packets{P(0x0A, 2, 1, 0), P(0x0A, 2, 0, 0)}));

    io.Receive(0x0A, 2, 1, 0);
    io.Close();
    EXPECT_FALSE(packetMode.Synchronous()) << "a new connection starts asynchronous";
}

}  // namespace
