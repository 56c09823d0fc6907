// The part in view: zoom around the mouse, the overview's box, "Fit" and scrolling, always inside
// the file; and the overview shows a 10 ms spike of a 10-minute recording at any width.
#include "review/reviewview.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "base/readingtext.h"
#include "review/recordingreader.h"
#include "review/reviewpainter.h"
#include "scope/channels/pixelmath.h"
#include "support/recordingfile.h"

namespace {

struct ReviewView : ::testing::Test {
    TReviewView view;
    void SetUp() override { view.SetFile(0.0, 600.0, 0.0012); }
};

}  // namespace

TEST_F(ReviewView, WheelZoomsAroundTheMouseAndBackAgain) {
    for (double fraction : {0.0, 0.3, 0.5, 1.0}) {
        view.SetRange(100.0, 200.0);
        const double at = view.TimeAt(fraction);
        view.Wheel(120, fraction);
        EXPECT_NEAR(view.Span(), 100.0 / TReviewView::WheelFactor, 1e-9);
        EXPECT_NEAR(view.TimeAt(fraction), at, 1e-9) << fraction;
        view.Wheel(-120, fraction);
        EXPECT_NEAR(view.Span(), 100.0, 1e-9);
        EXPECT_NEAR(view.Start(), 100.0, 1e-9);
    }
}

TEST_F(ReviewView, StaysInsideTheFileAndNoNarrowerThanAFewSamples) {
    view.SetRange(550.0, 650.0);  // past the end: moved back inside
    EXPECT_DOUBLE_EQ(view.End(), 600.0);
    EXPECT_DOUBLE_EQ(view.Span(), 100.0);
    view.Wheel(-120 * 100, 0.5);  // far out: the whole file
    EXPECT_DOUBLE_EQ(view.Start(), 0.0);
    EXPECT_DOUBLE_EQ(view.End(), 600.0);
    for (int i = 0; i < 200; ++i) view.Wheel(120, 0.25);
    EXPECT_NEAR(view.Span(), TReviewView::MinimumRows * 0.0012, 1e-12);
    EXPECT_GE(view.Start(), 0.0);
}

TEST_F(ReviewView, BoxScrollAndFit) {
    view.SetRange(300.0, 120.0);  // a box dragged right to left
    EXPECT_DOUBLE_EQ(view.Start(), 120.0);
    EXPECT_DOUBLE_EQ(view.End(), 300.0);
    view.ScrollBy(0.5);
    EXPECT_DOUBLE_EQ(view.Start(), 210.0);
    view.ScrollBy(10.0);  // held at the end
    EXPECT_DOUBLE_EQ(view.End(), 600.0);
    EXPECT_DOUBLE_EQ(view.Span(), 180.0);
    view.ScrollTo(-5.0);
    EXPECT_DOUBLE_EQ(view.Start(), 0.0);
    view.Fit();
    EXPECT_DOUBLE_EQ(view.Span(), 600.0);
}

TEST(ReviewOverview, ShowsATenMillisecondSpikeOfTenMinutesAtAnyWidth) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ten-minutes.csv");
    constexpr double Period = 0.0012;
    constexpr int Rows = 500000;  // ten minutes at 833 frames a second
    const int spikeRow = 321000;  // 385.2 s in, 9 rows: 10.8 ms
    ASSERT_TRUE(WriteRecording(path, {"In 1"}, Rows, Period, [&](int row, int) {
        return row >= spikeRow && row < spikeRow + 9 ? 4.0 : 0.01 * (row % 3);
    }));
    const TRecordingRead read = ReadRecording(path);
    ASSERT_TRUE(read.Recording);
    const QRgb trace = RgbFromBgr(read.Recording->Channels[0].Color);
    double low = 0, high = 0;
    ReviewPainter::VoltRange(*read.Recording, low, high);
    for (int width : {97, 320, 641, 1000, 1920}) {
        QImage image(width, 60, QImage::Format_RGB32);
        ReviewPainter::DrawOverview(image, *read.Recording, 0.0, 600.0);
        const int spikeColumn = static_cast<int>(spikeRow * Period / 600.0 * (width - 1));
        const int spikeRow4V = PixelRound((high - 4.0) / (high - low) * 59);
        int columnsAtSpike = 0;
        for (int x = 0; x < width; ++x) columnsAtSpike += image.pixel(x, spikeRow4V) == trace;
        EXPECT_GE(columnsAtSpike, 1) << width;
        EXPECT_LE(columnsAtSpike, 2) << width;
        EXPECT_EQ(image.pixel(spikeColumn, spikeRow4V) == trace ||
                      image.pixel(spikeColumn + 1, spikeRow4V) == trace,
                  true)
            << width;
    }
}

// A plot whose divisions fall between pixels: each division is labelled with its own time and
// volts (a ten-minute file's second division reads 120.0 s, the middle of a range around zero
// reads zero), not those of the pixel row or column it is drawn on.
TEST(ReviewAxisLabels, NameTheDivisionsOwnValues) {
    TReviewMapping m;
    m.Plot = QRect(ReviewPainter::LeftMargin, 2, 808, 300);
    m.Start = 0.0;
    m.End = 600.2;
    m.Low = -2.2;
    m.High = 2.2;
    const QStringList times = ReviewPainter::TimeLabels(m);
    ASSERT_EQ(times.size(), 11);
    EXPECT_EQ(times[0], QStringLiteral("0.0 s"));
    EXPECT_EQ(times[2], QStringLiteral("120.0 s"));
    EXPECT_EQ(times[5], QStringLiteral("300.1 s"));
    EXPECT_EQ(times[10], QStringLiteral("600.2 s"));
    const QStringList volts = ReviewPainter::VoltLabels(m);
    ASSERT_EQ(volts.size(), 9);
    EXPECT_EQ(volts[0], VoltsReading(2.2));
    EXPECT_EQ(volts[4], VoltsReading(0.0));
    EXPECT_EQ(volts[6], VoltsReading(-1.1));
    EXPECT_EQ(volts[8], VoltsReading(-2.2));
}
