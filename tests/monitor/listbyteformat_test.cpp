/*
 * Checks the text of a byte in the list's display formats and the drawing of control characters.
 * Each format case goes through both FormatListByte and ListByteLatin1, which must agree;
 * VisibleCharacters is checked apart, with its flag on and off.
 */
#include "monitor/listbyteformat.h"

#include <gtest/gtest.h>

#include "support/qtprinters.h"

namespace {

struct FormatCase {
    int Byte;
    TDisplayFormat Format;
    QString Text;
};

class FormatListByteTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatListByteTest, GivesTheColumnText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatListByte(static_cast<uint8_t>(c.Byte), c.Format), c.Text);
    // The dump's 8-bit text is the same text.
    EXPECT_EQ(QString::fromLatin1(ListByteLatin1(static_cast<uint8_t>(c.Byte), c.Format)), c.Text);
}

// Built from a QChar, so that a NUL or a line feed can stand in the expected text.
QString Ascii(char16_t c) { return QStringLiteral(" '") + QChar(c) + QStringLiteral("'"); }

// dfAll drops the decimal and the character below 0x20: 0x1F gives hex alone, 0x20 gives all
// three. dfAscii keeps the raw control character.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatListByteTest,
    ::testing::Values(FormatCase{0x41, dfAll, " 0x41 65 'A'"}, FormatCase{0x41, dfHex, " 0x41"},
                      FormatCase{0x41, dfDecimal, "65"}, FormatCase{0x41, dfAscii, " 'A'"},
                      FormatCase{0x0A, dfAll, " 0x0A"}, FormatCase{0x0A, dfHex, " 0x0A"},
                      FormatCase{0x0A, dfDecimal, "10"}, FormatCase{0x0A, dfAscii, Ascii(0x0A)},
                      FormatCase{0x00, dfAscii, Ascii(0x00)}, FormatCase{0x1F, dfAll, " 0x1F"},
                      FormatCase{0x20, dfAll, " 0x20 32 ' '"},
                      FormatCase{0xE9, dfAll, QStringLiteral(" 0xE9 233 '") + QChar(0xE9) + "'"},
                      FormatCase{0xFF, dfDecimal, "255"}));

TEST(VisibleCharacters, DrawsControlCharactersAsStandIns) {
    const QString text = QStringLiteral("A") + QChar(0) + QChar(10) + QChar(0x7F) + QChar(0x85) +
                         QChar(0xAD) + QChar(0xE9);
    const QChar unknown(QChar::ReplacementCharacter);
    // DEL has its own picture at 0x2421, outside the rule of 0x2400 plus the code; 0x85 and 0xAD
    // have none and become the replacement character either way.
    EXPECT_EQ(VisibleCharacters(text, true), QStringLiteral("A") + QChar(0x2400) + QChar(0x240A) +
                                                 QChar(0x2421) + unknown + unknown + QChar(0xE9));
    EXPECT_EQ(VisibleCharacters(text, false),
              QStringLiteral("A") + unknown + unknown + unknown + unknown + unknown + QChar(0xE9));
}

}  // namespace
