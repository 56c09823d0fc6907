// The one format of the scope tools' readings.
#include "base/readingtext.h"

#include <gtest/gtest.h>

#include <QString>

// The table covers fixed decimals, four significant digits with a prefix, four digits without one,
// and sizes.
TEST(ReadingText, EveryReadingInOneFormat) {
    struct Case {
        QString text;
        const char* expected;
    };
    const QString s = QStringLiteral("s"), hz = QStringLiteral("Hz");
    // The prefix must be chosen after rounding. 0.99996 s is 999.96 ms, which rounds up to 1000 at
    // four digits and so reads 1.000 s; likewise 999960 bytes would be 1000.0 kB and reads 1.0 MB.
    // 0.0099996 s stays in ms but loses a decimal: 10.00 ms. Zero has no magnitude to choose a
    // prefix by, and reads 0.000 s.
    const Case cases[] = {
        // Volts: three decimals.
        {VoltsReading(8.04968944099379), "8.050 V"},
        {VoltsReading(-4.5), "-4.500 V"},
        {VoltsReading(0), "0.000 V"},
        // Other quantities: four significant digits, a unit and a prefix.
        {QuantityReading(1.724137931034, hz), "1.724 Hz"},
        {QuantityReading(4.0650406504065, hz), "4.065 Hz"},
        {QuantityReading(2.4, hz), "2.400 Hz"},
        {QuantityReading(0.4166, s), "416.6 ms"},
        {QuantityReading(0.5, s), "500.0 ms"},
        {QuantityReading(-0.25, s), "-250.0 ms"},
        {QuantityReading(1.25, s), "1.250 s"},
        {QuantityReading(0.0099996, s), "10.00 ms"},
        {QuantityReading(0.99996, s), "1.000 s"},
        {QuantityReading(0.002, s), "2.000 ms"},
        {QuantityReading(0.0000125, s), "12.50 \u00B5s"},
        {QuantityReading(1000, QStringLiteral("Sa/s")), "1.000 kSa/s"},
        {QuantityReading(333.333333333333, hz), "333.3 Hz"},
        {QuantityReading(12345.6, hz), "12.35 kHz"},
        {QuantityReading(0, s), "0.000 s"},
        {PlainReading(13.0712, QStringLiteral("dBV")), "13.07 dBV"},
        {PlainReading(-200, QStringLiteral("dBV")), "-200.0 dBV"},
        {PlainReading(50, QStringLiteral("%")), "50.00 %"},
        {SignificantText(0.325), "0.3250"},
        // Sizes: B, then kB and MB with one decimal.
        {SizeReading(999), "999 B"},
        {SizeReading(1000), "1.0 kB"},
        {SizeReading(462500), "462.5 kB"},
        {SizeReading(999960), "1.0 MB"},
        {SizeReading(35123456), "35.1 MB"},
    };
    // Decoded as UTF-8 for the micro sign, which Latin-1 would turn into two characters.
    for (const Case& c : cases) EXPECT_EQ(c.text, QString::fromUtf8(c.expected));
}
