/*
 * Fixes by example how doubles are rounded to integers, written as text and parsed from user text.
 */
#include "base/numberformat.h"

#include <gtest/gtest.h>

TEST(RoundHalfAway, RoundsHalvesAwayFromZero) {
    const std::pair<double, int32_t> cases[] = {{2.5, 3},  {-2.5, -3}, {-0.4, 0},
                                                {0.49, 0}, {1.5, 2},   {-1.6, -2}};
    for (const auto& [x, expected] : cases) EXPECT_EQ(RoundHalfAway(x), expected) << x;
}

TEST(NumberFormat, GeneralIsShortest) {
    EXPECT_EQ(FormatGeneralC(2.0), "2");
    EXPECT_EQ(FormatGeneralC(0.5), "0.5");
    // Version numbers are built this way, and the sum must print as 1.05 without any binary
    // remainder.
    EXPECT_EQ(FormatGeneralC(1 + 5 * 0.01), "1.05");
    EXPECT_EQ(FormatGeneralC(3 + 7 * 0.01), "3.07");
    EXPECT_EQ(FormatGeneralC(1 + 50 * 0.01), "1.5");
    EXPECT_EQ(FormatGeneralC(115200), "115200");
    EXPECT_EQ(FormatFixedC(1.25, 3), "1.250");
}

TEST(NumberFormat, ParsesPointAndRejectsText) {
    double v = 0;
    EXPECT_TRUE(ParseUserDouble(" 1.5 ", v));
    EXPECT_DOUBLE_EQ(v, 1.5);
    // Rejected text leaves v alone, so it still holds 1.5 from the call above.
    EXPECT_FALSE(ParseUserDouble("abc", v));
    EXPECT_DOUBLE_EQ(v, 1.5);
}
