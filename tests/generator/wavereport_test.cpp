/*
 * Checks how a three-byte wave report from the board is turned into a record for display. The
 * first byte selects the kind, and the other two are read as an index, a flag or a signed code
 * sent low byte first. Numbers come back both as text with one decimal and as an unrounded value.
 */
#include "generator/wavereport.h"

#include <gtest/gtest.h>

namespace {

// The three report bytes come first, followed by the fields expected from them. Fields that a kind
// does not use are expected at false, 0 or empty.
struct ReportCase {
    uint8_t p1, p2, p3;
    TWaveReportKind kind;
    int index;
    bool known;
    bool flag;
    const char* text;
    const char* unit;
};

class WaveReportTest : public testing::TestWithParam<ReportCase> {};

// All fields are compared for each case, so a value leaking into a field its kind does not use
// also fails.
TEST_P(WaveReportTest, EverySubCodeIsRead) {
    const ReportCase& c = GetParam();
    const TWaveReport r = InterpretWaveReport(c.p1, c.p2, c.p3);
    EXPECT_EQ(r.Kind, c.kind);
    EXPECT_EQ(r.Index, c.index);
    EXPECT_EQ(r.Known, c.known);
    EXPECT_EQ(r.Flag, c.flag);
    EXPECT_EQ(r.Text, QString::fromLatin1(c.text));
    EXPECT_EQ(r.Unit, QString::fromLatin1(c.unit));
}

// Known is set for a valid index in status, function and channel reports, and stays false for the
// other kinds even when their data is good. An index out of range is still passed on: function 9
// gives "Unknown (9)". The flag needs exactly 1, from the third byte for status and the second for
// invert.
INSTANTIATE_TEST_SUITE_P(
    SubCodes, WaveReportTest,
    testing::Values(ReportCase{0, 1, 1, wrStatus, 1, true, true, "", ""},
                    ReportCase{0, 0, 0, wrStatus, 0, true, false, "", ""},
                    ReportCase{0, 0, 2, wrStatus, 0, true, false, "", ""},  // only 1 means on
                    ReportCase{0, 2, 1, wrStatus, 2, false, true, "", ""},
                    ReportCase{1, 0, 0, wrFunction, 0, true, false, "Sine", ""},
                    ReportCase{1, 5, 0, wrFunction, 5, true, false, "Arbitrary", ""},
                    ReportCase{1, 6, 0, wrFunction, 6, true, false, "Phasors", ""},
                    ReportCase{1, 9, 0, wrFunction, 9, false, false, "Unknown (9)", ""},
                    ReportCase{2, 26, 0, wrFrequency, 0, false, false, "0.1", " Hz"},
                    ReportCase{2, 0x00, 0x64, wrFrequency, 0, false, false, "100.0", " Hz"},
                    ReportCase{2, 0, 0, wrFrequency, 0, false, false, "0.0", " Hz"},
                    ReportCase{3, 0x00, 0x40, wrAmplitude, 0, false, false, "5.0", " V"},
                    ReportCase{3, 0xCD, 0x0C, wrAmplitude, 0, false, false, "1.0", " V"},
                    ReportCase{4, 0x01, 0xC0, wrOffset, 0, false, false, "-5.0", " V"},
                    ReportCase{4, 0xFF, 0x7F, wrOffset, 0, false, false, "10.0", " V"},
                    ReportCase{5, 0, 0, wrOn, 0, false, false, "", ""},
                    ReportCase{6, 0, 0, wrOff, 0, false, false, "", ""},
                    ReportCase{7, 1, 0, wrChannel, 1, true, false, "", ""},
                    ReportCase{7, 4, 0, wrChannel, 4, false, false, "", ""},
                    ReportCase{8, 1, 0, wrInvert, 0, false, true, "", ""},
                    ReportCase{8, 2, 0, wrInvert, 0, false, false, "", ""},
                    ReportCase{9, 1, 1, wrIgnored, 0, false, false, "", ""},
                    ReportCase{0xFF, 1, 1, wrIgnored, 0, false, false, "", ""}));

// The text hides the remainder: code 26 shows as "0.1" but its value is 26 / 256 = 0.1015625.
// Bytes 01 C0 must be read as -16383, not as 49153.
TEST(WaveReport, ValuesComeFromSignedCodes) {
    EXPECT_DOUBLE_EQ(InterpretWaveReport(2, 26, 0).Value, 0.1015625);
    EXPECT_NEAR(InterpretWaveReport(4, 0x01, 0xC0).Value, -16383 / 3276.7, 1e-12);
    EXPECT_NEAR(InterpretWaveReport(3, 0x00, 0x40).Value, 16384 / 3276.7, 1e-12);
}

}  // namespace
