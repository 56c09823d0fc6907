// The scope's tools on a known part of a recording: the "Measure" figures and the cursors'
// readouts within 1%, and a reference trace that holds exactly the samples in view.
#include "review/viewpart.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "review/recordingreader.h"
#include "review/reviewcursors.h"
#include "support/recordingfile.h"

namespace {

constexpr double Period = 0.001;
constexpr double Pi = 3.14159265358979323846;

// In 1: 0..2 s a 50 Hz sine of 2 V around 0.5 V, then a 10 Hz square of 30% duty from -1 V to
// 3 V. In 2: a ramp of 1 V a second. M1: In 1 with a gap (no number) every seventh row, and
// nothing but gaps from 3 s on.
double Value(int row, int channel) {
    const double t = row * Period;
    if (channel == 1) return t;
    if (channel == 2 && (row % 7 == 0 || row >= 3000)) return NAN;
    if (t < 2.0) return 0.5 + 2.0 * std::sin(2 * Pi * 50 * t);
    return (row - 2000) % 100 < 30 ? 3.0 : -1.0;
}

class ViewPart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            WriteRecording(dir.filePath("known.csv"), {"In 1", "In 2", "M1"}, 4000, Period, Value));
        read = ReadRecording(dir.filePath("known.csv"));
        ASSERT_TRUE(read.Recording);
    }
    QTemporaryDir dir;
    TRecordingRead read;
};

void ExpectWithinOnePercent(double value, double expected, const char* what) {
    EXPECT_NEAR(value, expected, 0.01 * std::abs(expected)) << what;
}

}  // namespace

TEST_F(ViewPart, MeasuresTheSineInView) {
    const TViewPart part(*read.Recording, 0.5, 1.5);
    EXPECT_EQ(part.Rows(), 1001);
    // The gaps are left out of the figures.
    for (const int channel : {0, 2}) {
        SCOPED_TRACE(channel);
        const TWaveMeasurement m = part.Measure(channel);
        EXPECT_EQ(m.Count, channel == 0 ? 1001 : 1001 - 143);
        ExpectWithinOnePercent(m.Max, 2.5, "max");
        ExpectWithinOnePercent(m.Min, -1.5, "min");
        ExpectWithinOnePercent(m.Mean, 0.5, "mean");
        ExpectWithinOnePercent(m.Rms, std::sqrt(0.25 + 2.0), "rms");
    }
    const TWaveMeasurement m = part.Measure(0);
    ASSERT_TRUE(m.Frequency);
    ExpectWithinOnePercent(*m.Frequency, 50.0, "frequency");
}

TEST_F(ViewPart, MeasuresTheSquareInView) {
    const TViewPart part(*read.Recording, 2.0, 2.9995);  // ten whole periods
    EXPECT_EQ(part.Rows(), 1000);
    const TWaveMeasurement m = part.Measure(0);
    ExpectWithinOnePercent(m.PeakToPeak, 4.0, "peak-to-peak");
    ASSERT_TRUE(m.Frequency && m.Duty);
    ExpectWithinOnePercent(*m.Frequency, 10.0, "frequency");
    ExpectWithinOnePercent(*m.Duty, 0.3, "duty");
    ExpectWithinOnePercent(m.Mean, 0.3 * 3.0 - 0.7, "mean");
}

TEST_F(ViewPart, CursorsReadTheirDifferencesAndTheValuesUnderThem) {
    TReviewCursors cursors;
    cursors.SetOn(cuT1, true, 0.0, 4.0);
    cursors.SetOn(cuT2, true, 0.0, 4.0);
    EXPECT_DOUBLE_EQ(cursors.Value(cuT1), 1.0);  // a quarter of the view
    EXPECT_DOUBLE_EQ(cursors.Value(cuT2), 3.0);
    cursors.SetValue(cuT1, 1.25);
    cursors.SetValue(cuT2, 1.27);
    cursors.SetOn(cuV1, true, -1.0, 3.0);
    cursors.SetOn(cuV2, true, -1.0, 3.0);
    const TCursorReadout readout = cursors.Readout();
    ASSERT_TRUE(readout.Dt && readout.InverseDt && readout.Dv);
    ExpectWithinOnePercent(*readout.Dt, 0.02, "dt");
    ExpectWithinOnePercent(*readout.InverseDt, 50.0, "1/dt");
    EXPECT_DOUBLE_EQ(*readout.Dv, 0.0 - 2.0);  // V2 at a quarter, V1 at three quarters
    const TViewPart part(*read.Recording, 0.0, 4.0);
    ExpectWithinOnePercent(part.ValueAt(1, 1.2504), 1.25, "ramp at t1");
    ExpectWithinOnePercent(part.ValueAt(0, 2.01), 3.0, "square at 2.01 s");
    ExpectWithinOnePercent(part.ValueAt(2, 1.2504), part.ValueAt(0, 1.2504), "M1 at t1");
    EXPECT_TRUE(std::isnan(part.ValueAt(2, 1.253))) << "M1 at a gap, row 7 x 179";
    // A view of gaps only has no figures.
    const TWaveMeasurement gaps = TViewPart(*read.Recording, 3.0, 4.0).Measure(2);
    EXPECT_EQ(gaps.Count, 0);
    EXPECT_FALSE(gaps.Frequency);
}

TEST_F(ViewPart, ReferenceHoldsExactlyTheSamplesInView) {
    const TViewPart part(*read.Recording, 2.0005, 2.2);
    const TReferenceTrace trace = part.Reference(1);
    EXPECT_EQ(trace.Name, "Ref: In 2");
    EXPECT_EQ(trace.Color, read.Recording->Channels[1].Color);
    ExpectWithinOnePercent(trace.SamplePeriod, Period, "period");
    const std::vector<float>& volts = read.Recording->Channels[1].Volts;
    ASSERT_EQ(trace.Volts.size(), 200u);  // 2.001 .. 2.2
    EXPECT_EQ(trace.Volts, std::vector<float>(volts.begin() + 2001, volts.begin() + 2201));
}
