#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <numbers>
#include <vector>

#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/display/xyplot.h"
#include "scope/measure/xyreading.h"

namespace {

constexpr double Period = 0.01;
constexpr int N = 501;

std::vector<double> Sine(double hertz, double volts, double degrees) {
    std::vector<double> v(N);
    for (int i = 0; i < N; ++i)
        v[i] = volts * std::sin(2 * std::numbers::pi * hertz * i * Period +
                                degrees * std::numbers::pi / 180);
    return v;
}

// A channel whose screen (FramePoints of the first N ring values) shows values.
void Fill(TAnalogChannel& channel, const std::vector<double>& values) {
    for (int i = 0; i < N; ++i) channel.SetSample(i, values[i]);
    channel.FramePoints(N - 1);
}

}  // namespace

TEST(XYReading, PhaseOfTwoSinesOfOneFrequency) {
    for (double phase : {0.0, 30.0, 90.0, -45.0, 150.0, -120.0}) {
        const TXYReading r = ReadXY(Sine(2, 3, 0), Sine(2, 1.5, phase), Period);
        ASSERT_TRUE(r.PhaseDegrees) << phase;
        EXPECT_NEAR(*r.PhaseDegrees, phase, 2.0) << phase;
        EXPECT_EQ(r.RatioX, 1);
        EXPECT_EQ(r.RatioY, 1);
    }
}

TEST(XYReading, SmallWholeRatiosOfALissajousFigure) {
    struct TCase {
        double Fx, Fy;
        int X, Y;
    } cases[] = {{2, 4, 1, 2}, {3, 2, 3, 2}, {6, 2, 3, 1}, {2, 2.9, 0, 0}};
    for (const TCase& c : cases) {
        const TXYReading r = ReadXY(Sine(c.Fx, 3, 0), Sine(c.Fy, 3, 20), Period);
        EXPECT_EQ(r.RatioX, c.X) << c.Fx << ":" << c.Fy;
        EXPECT_EQ(r.RatioY, c.Y) << c.Fx << ":" << c.Fy;
        EXPECT_EQ(r.PhaseDegrees.has_value(), c.X == 1 && c.Y == 1);
    }
    // A flat line has no frequency: nothing to read.
    const TXYReading flat = ReadXY(std::vector<double>(N, 1.0), Sine(2, 3, 0), Period);
    EXPECT_EQ(flat.RatioX, 0);
    EXPECT_FALSE(flat.PhaseDegrees);
}

// Two sines 90 degrees apart at one frequency draw a circle: every point of the figure lies within
// 2% of the radius the scale gives, and so does every pixel drawn, but for the pen's own width (2
// pixels), on both scales and offsets.
TEST(XYPlot, SinesNinetyDegreesApartDrawACircle) {
    TAnalogChannel x(N, Period), y(N, Period);
    x.SetColor(0x008000);
    y.SetColor(0xFF0000);
    x.SetVertical(1.0, 321, 8);
    y.SetVertical(0.5, 321, 8);
    Fill(x, Sine(2, 3, 0));
    Fill(y, Sine(2, 1.5, 90));
    TXYPlot plot;
    plot.SetShown(true);
    plot.SetChannels(&x, &y);
    QImage image(501, 321, QImage::Format_RGB32);
    plot.Draw(image, 1);
    const double perDiv = TXYPlot::PixelsPerDivision(501, 321);
    EXPECT_EQ(perDiv, 40.0);
    const QPoint centre = plot.Pixel(0, 0, 501, 321);
    EXPECT_EQ(centre, QPoint(250, 160));
    const double radius = 3 * perDiv;
    for (const QPoint& p : plot.Points(501, 321))
        EXPECT_NEAR(std::hypot(p.x() - centre.x(), p.y() - centre.y()), radius, 0.02 * radius);
    int pixels = 0;
    for (int r = 0; r < image.height(); ++r)
        for (int c = 0; c < image.width(); ++c) {
            if (image.pixel(c, r) != RgbFromBgr(0xFF0000)) continue;
            ++pixels;
            const double d = std::hypot(c - centre.x(), r - centre.y());
            EXPECT_NEAR(d, radius, 0.02 * radius + 1.0) << c << "," << r;
        }
    EXPECT_GT(pixels, 2 * std::numbers::pi * radius);  // the whole way round

    // An offset moves the circle: Y's position of +1 V is two divisions up at 0.5 V/div.
    y.SetPosition(1.0);
    EXPECT_EQ(plot.Pixel(0, y.DisplayedValue(0) - y.Sample(0), 501, 321), QPoint(250, 80));
}

TEST(XYPlot, TheTrailKeepsEarlierScreensFainterAndAGapForNoNumber) {
    TAnalogChannel x(N, Period), y(N, Period);
    x.SetVertical(1.0, 321, 8);
    y.SetVertical(1.0, 321, 8);
    y.SetColor(0xFF0000);
    Fill(x, Sine(2, 3, 0));
    Fill(y, Sine(2, 3, 90));
    TXYPlot plot;
    plot.SetChannels(&x, &y);
    plot.SetTrail(true);
    QImage image(501, 321, QImage::Format_RGB32);
    plot.Draw(image, 1);
    // The next screen: a smaller circle; the first stays, faded, in the trail.
    Fill(x, Sine(2, 2, 0));
    Fill(y, Sine(2, 2, 90));
    plot.Draw(image, 2);
    // The pixels on the first circle (radius 3 divisions) that are neither background nor grid.
    auto onFirstCircle = [&image](QRgb color) {
        int count = 0;
        for (int r = 0; r < image.height(); ++r)
            for (int c = 0; c < image.width(); ++c) {
                const double d = std::hypot(c - 250, r - 160);
                if (d > 118 && d < 122 && image.pixel(c, r) == color) ++count;
            }
        return count;
    };
    auto faded = [&image]() {
        int count = 0;
        for (int r = 0; r < image.height(); ++r)
            for (int c = 0; c < image.width(); ++c) {
                const double d = std::hypot(c - 250, r - 160);
                const QRgb p = image.pixel(c, r);
                if (d > 118 && d < 122 && p != RgbFromBgr(0xC0C0C0) && p != RgbFromBgr(0x808080))
                    ++count;
            }
        return count;
    };
    EXPECT_GT(faded(), 300) << "the earlier screen shows";
    EXPECT_EQ(onFirstCircle(RgbFromBgr(0xFF0000)), 0) << "fainter than the screen shown";
    plot.SetTrail(false);
    plot.Draw(image, 3);
    EXPECT_EQ(faded(), 0);

    std::vector<double> gap = Sine(2, 3, 90);
    gap[10] = std::nan("");
    Fill(y, gap);
    EXPECT_EQ(plot.Points(501, 321)[10].y(), NoRow);
}
