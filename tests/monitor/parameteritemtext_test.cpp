/*
 * Pins the text that names a byte value in a parameter list: its decimal and hex digits, then a
 * character or a control name where the value has one. Single values are checked from a table, and
 * the full list is then checked against the same function, so that an item's index stays equal to
 * its byte value.
 */
#include "monitor/parameteritemtext.h"

#include <gtest/gtest.h>

#include "support/qtprinters.h"

namespace {

struct ItemCase {
    int Value;
    const char* Text;
};

class ParameterItemTextTest : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ParameterItemTextTest, ReadsAsListed) {
    EXPECT_EQ(ParameterItemText(static_cast<uint8_t>(GetParam().Value)),
              QString::fromLatin1(GetParam().Text));
}

// The spaces are compared too: 65 has three before its character, 125 and 126 have two, and 128
// ends right after its hex digits.
INSTANTIATE_TEST_SUITE_P(Items, ParameterItemTextTest,
                         ::testing::Values(ItemCase{0, "    0    0   NUL"},
                                           ItemCase{10, "  10    A   LF"},
                                           ItemCase{32, "  32  20   SPACE"},
                                           ItemCase{65, "  65  41   A"},
                                           ItemCase{125, "125  7D  }"}, ItemCase{126, "126  7E  ~"},
                                           ItemCase{127, "127  7F   DEL"}, ItemCase{128, "128  80"},
                                           ItemCase{255, "255  FF"}));

TEST(ParameterItemTexts, HoldsOneItemPerByteInOrder) {
    const QStringList items = ParameterItemTexts();
    ASSERT_EQ(items.size(), 256);
    for (int v = 0; v < 256; ++v) EXPECT_EQ(items[v], ParameterItemText(static_cast<uint8_t>(v)));
}

}  // namespace
