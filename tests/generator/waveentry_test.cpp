/*
 * Checks the value behind a numeric edit that has a spinner beside it. Typed text goes through
 * Check, which stores it, clamps it to the range or ignores it, and reports a spinner position.
 * Spinner moves go through StepTo, which stores the value and returns the text to show. Both paths
 * update the same stored value, read back with Value.
 */
#include "generator/waveentry.h"

#include <gtest/gtest.h>

namespace {

enum Kind { Frequency, Amplitude, Offset };

// The arguments are the minimum, the maximum, the size of a spinner step and the starting value.
// Offset leaves the switch and uses the return at the end, so the function returns a value on that
// path too.
TWaveEntry MakeEntry(Kind kind) {
    switch (kind) {
        case Frequency:
            return TWaveEntry(0.1, 100.0, 0.1, 1.0);
        case Amplitude:
            return TWaveEntry(0.0, 10.0, 0.1, 0.0);
        case Offset:
            break;
    }
    return TWaveEntry(-10.0, 10.0, 0.1, 0.0);
}

// The rewrite is compared just for clamped cases and the position just for parsed ones. Elsewhere
// those columns are fillers.
struct CheckCase {
    Kind kind;
    const char* text;
    bool parsed;
    bool clamped;
    const char* rewrite;  // the edit's new text when clamped
    double value;         // stored afterwards
    int position;
};

class EntryCheckTest : public testing::TestWithParam<CheckCase> {};

// A fresh entry is made per case, so ignored text must leave the starting value, such as 1.0 for
// frequency.
TEST_P(EntryCheckTest, TextIsStoredOrClampedOrIgnored) {
    const CheckCase& c = GetParam();
    TWaveEntry entry = MakeEntry(c.kind);
    const TEntryCheck check = entry.Check(QString::fromLatin1(c.text));
    EXPECT_EQ(check.Parsed, c.parsed);
    EXPECT_EQ(check.Clamped, c.clamped);
    if (c.clamped) {
        EXPECT_EQ(check.Text, QString::fromLatin1(c.rewrite));
        // The rewritten text is accepted as it stands.
        TWaveEntry again = MakeEntry(c.kind);
        // Feeding the clamped text to a second entry shows that rewriting the edit cannot set off
        // another clamp.
        const TEntryCheck second = again.Check(check.Text);
        EXPECT_TRUE(second.Parsed);
        EXPECT_FALSE(second.Clamped);
        EXPECT_DOUBLE_EQ(again.Value(), c.value);
    }
    EXPECT_DOUBLE_EQ(entry.Value(), c.value);
    if (c.parsed) {
        EXPECT_EQ(check.Position, c.position);
    }
}

// Positions count steps of 0.1, rounded to the nearest: 2.5 is 25 and -0.26 is -2.6 steps, so -3.
// The stored value keeps the typed precision. The limits themselves are accepted without clamping,
// and "nan" is treated as no number.
INSTANTIATE_TEST_SUITE_P(Entries, EntryCheckTest,
                         testing::Values(CheckCase{Frequency, "150", true, true, "100", 100.0,
                                                   1000},
                                         CheckCase{Frequency, "0.05", true, true, "0.1", 0.1, 1},
                                         CheckCase{Frequency, "abc", false, false, "", 1.0, 0},
                                         CheckCase{Frequency, "", false, false, "", 1.0, 0},
                                         CheckCase{Frequency, "nan", false, false, "", 1.0, 0},
                                         CheckCase{Frequency, "100", true, false, "", 100.0, 1000},
                                         CheckCase{Frequency, "0.1", true, false, "", 0.1, 1},
                                         CheckCase{Frequency, "2.5", true, false, "", 2.5, 25},
                                         CheckCase{Amplitude, "-3", true, true, "0", 0.0, 0},
                                         CheckCase{Amplitude, "5", true, false, "", 5.0, 50},
                                         CheckCase{Offset, "-12", true, true, "-10", -10.0, -100},
                                         CheckCase{Offset, "10", true, false, "", 10.0, 100},
                                         CheckCase{Offset, "-0.5", true, false, "", -0.5, -5},
                                         CheckCase{Offset, "-0.26", true, false, "", -0.26, -3}));

// Steps keep the decimal even for whole values, giving "1.0", whereas a clamped entry is rewritten
// without it, as in "100".
TEST(EntryStep, StepsWriteTenthsWithOneDecimal) {
    TWaveEntry frequency = MakeEntry(Frequency);
    EXPECT_EQ(frequency.StepTo(11), "1.1");
    EXPECT_DOUBLE_EQ(frequency.Value(), 1.1);
    EXPECT_EQ(frequency.StepTo(10), "1.0");
    EXPECT_DOUBLE_EQ(frequency.Value(), 1.0);
    EXPECT_EQ(frequency.StepTo(12), "1.2");

    // A negative position maps straight to a negative value: -6 steps of 0.1 are -0.6.
    TWaveEntry offset = MakeEntry(Offset);
    EXPECT_EQ(offset.StepTo(-6), "-0.6");
    EXPECT_DOUBLE_EQ(offset.Value(), -0.6);
}

}  // namespace
