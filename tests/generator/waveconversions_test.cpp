/*
 * Checks the arithmetic between entered values and the 16-bit codes on the wire, in both
 * directions. Frequency scales by 256 and voltage by 3276.7, so 10 V is 32767. Voltage codes are
 * signed, and their two bytes travel low byte first.
 */
#include "generator/waveconversions.h"

#include <gtest/gtest.h>

namespace {

// The function pointer lets one table and one test body cover the three converters.
struct CodeCase {
    const char* name;
    uint16_t (*convert)(double);
    double input;
    uint16_t code;
};

class WaveCodeTest : public testing::TestWithParam<CodeCase> {};

TEST_P(WaveCodeTest, EntryBecomesCode) {
    const CodeCase& c = GetParam();
    // The name and input are printed on failure because the cases share this line.
    EXPECT_EQ(c.convert(c.input), c.code) << c.name << " " << c.input;
}

// The rounding differs: amplitude 5.0 is 16383.5 and goes up to 0x4000, while offset -5.0 is
// -16383.5 and is cut towards zero to -16383, which is 0xC001.
INSTANTIATE_TEST_SUITE_P(
    Codes, WaveCodeTest,
    testing::Values(CodeCase{"frequency", FrequencyCode, 100.0, 25600},
                    CodeCase{"frequency", FrequencyCode, 1.0, 0x0100},
                    CodeCase{"frequency", FrequencyCode, 0.1, 25},  // 25.6 truncated
                    CodeCase{"amplitude", AmplitudeCode, 1.0, 0x0CCD},
                    CodeCase{"amplitude", AmplitudeCode, 5.0, 0x4000},
                    CodeCase{"amplitude", AmplitudeCode, 10.0, 32767},
                    CodeCase{"amplitude", AmplitudeCode, 0.0, 0},
                    CodeCase{"offset", OffsetCode, 1.0, 0x0CCC},
                    CodeCase{"offset", OffsetCode, -5.0, 0xC001},
                    CodeCase{"offset", OffsetCode, 10.0, 32767},
                    CodeCase{"offset", OffsetCode, -10.0, 0x8001},
                    CodeCase{"offset", OffsetCode, -0.1, 0xFEB9}));  // -327.67 -> -327

TEST(WaveCodes, ReportedCodesBecomeValues) {
    EXPECT_DOUBLE_EQ(FrequencyFromCode(26), 0.1015625);
    EXPECT_DOUBLE_EQ(FrequencyFromCode(25600), 100.0);
    // Bytes 01 C0 form 0xC001, read as signed -16383, and -16383 / 3276.7 is about -4.99985.
    EXPECT_NEAR(VoltsFromCode(CodeFromBytes(0x01, 0xC0)), -4.99985, 1e-5);
    EXPECT_DOUBLE_EQ(VoltsFromCode(32767), 10.0);
}

TEST(WaveCodes, SixteenBitValuesTravelLowByteFirst) {
    EXPECT_EQ(CodeFromBytes(0x01, 0xC0), -16383);
    EXPECT_EQ(CodeFromBytes(0xFF, 0x7F), 32767);
    EXPECT_EQ(LowByte(0xC001), 0x01);
    EXPECT_EQ(HighByte(0xC001), 0xC0);
}

}  // namespace
