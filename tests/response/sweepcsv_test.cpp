/*
 * Checks the complete CSV text of a small sweep: the settings as comment lines, the column
 * headings, then one row a point, with CRLF line ends.
 */
#include "response/sweepcsv.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

TEST(SweepCsvTest, NamesTheSettingsThenOneRowAPoint) {
    // German writes a decimal comma, which would collide with the column separator; the expected
    // text keeps the point whatever the default locale.
    QLocale::setDefault(QLocale(QLocale::German));
    TSweepSettings settings;
    // Channels are zero-based indices into the names, so 1 and 2 become In 2 and In 3.
    settings.ResponseChannels = {1, 2};
    TResponseValue measured{-3.0103, -45.25, -45.25, TResponseValue::rmMeasured};
    // A marked value puts its reason in both the gain and phase columns instead of its zeros.
    TResponseValue clipped{0, 0, 0, TResponseValue::rmClipped};
    TResponseValue small{0, 0, 0, TResponseValue::rmReferenceTooSmall};
    const std::vector<TSweepPoint> points{{15.9219, 2, {measured, clipped}},
                                          {50, 2, {small, small}}};
    const QStringList names{"In 1", "In 2", "In 3", "In 4", "Out 1", "Out 2"};
    const QByteArray csv = SweepCsv(settings, points, names);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(
        csv.toStdString(),
        "# Stimulus: Out 1, sine, amplitude 2 V, offset 0 V\r\n"
        "# Reference: In 1\r\n"
        "# Sweep: 0.5 Hz to 50 Hz, logarithmic, 10 points per decade\r\n"
        "# Periods: 1 settling, 3 measured\r\n"
        "Frequency (Hz), In 2 gain (dB), In 2 phase (deg), In 3 gain (dB), In 3 phase (deg)\r\n"
        "15.9219, -3.0103, -45.2500, clipped, clipped\r\n"
        "50, reference too small, reference too small, reference too small, reference too "
        "small\r\n");
}

}  // namespace
