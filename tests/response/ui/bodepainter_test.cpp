// The Bode plot of a first-order low-pass: where its markers fall on the log axis, its traces in
// their channels' colours, and a marked value drawn as a mark, not as a number.
#include "response/ui/bodepainter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <numbers>

namespace {

constexpr double CornerHz = 15.915;  // 10 kOhm, 1 uF
const QSize ImageSize(641, 441);
const QColor In2Color(0x00, 0x00, 0xFF);  // the scope's "In 2", 0xFF0000 as BGR
const QColor In3Color(0xFF, 0x00, 0xFF);  // "In 3"

// 0.1 .. 100 Hz at ten points a decade; response 0 the low-pass with its corner at cornerHz,
// response 1 the same corner ten times higher.
std::vector<TSweepPoint> LowPassSweep() {
    std::vector<TSweepPoint> points;
    for (int k = 0; k <= 30; ++k) {
        TSweepPoint point;
        point.FrequencyHz = 0.1 * std::pow(10.0, k / 10.0);
        for (double corner : {CornerHz, 10 * CornerHz}) {
            const double ratio = point.FrequencyHz / corner;
            TResponseValue value;
            value.GainDb = -10 * std::log10(1 + ratio * ratio);
            value.PhaseDegrees = -std::atan(ratio) * 180 / std::numbers::pi;
            value.WrappedPhaseDegrees = value.PhaseDegrees;
            point.Responses.push_back(value);
        }
        points.push_back(point);
    }
    return points;
}

const std::vector<TBodeTrace> Traces = {{"In 2", In2Color, 0}, {"In 3", In3Color, 1}};

QImage Draw(const std::vector<TSweepPoint>& points, const TBodeScale& scale) {
    QImage image(ImageSize, QImage::Format_RGB32);
    TBodePainter::Draw(image, scale, points, Traces);
    return image;
}

// x of a frequency on a 0.1 .. 100 Hz axis over the plot's width, worked out here.
double ExpectedX(const QRectF& plot, double hz) {
    return plot.left() + plot.width() * std::log10(hz / 0.1) / 3.0;
}

int CountInColumn(const QImage& image, int x, int top, int bottom, QColor color) {
    int count = 0;
    for (int y = top; y <= bottom; ++y)
        if (image.pixelColor(x, y) == color) ++count;
    return count;
}

}  // namespace

TEST(BodePainter, TheAxisSpansTheDecadesAroundTheSweep) {
    const TBodeScale scale(ImageSize, 0.5, 50.0, LowPassSweep());
    EXPECT_DOUBLE_EQ(scale.LowHz(), 0.1);
    EXPECT_DOUBLE_EQ(scale.HighHz(), 100.0);
    for (double hz : {0.1, 1.0, 15.9, 100.0})
        EXPECT_NEAR(scale.X(hz), ExpectedX(scale.GainPlot(), hz), 1e-9) << hz;
    // Whole steps with room above and below the values (0 .. -16 dB, 0 .. -84 degrees): 10 dB
    // steps at least 40 dB wide, 45 degree steps.
    EXPECT_EQ(scale.TopDb(), 10.0);
    EXPECT_EQ(scale.BottomDb(), -30.0);
    EXPECT_EQ(scale.TopDeg(), 45.0);
    EXPECT_EQ(scale.BottomDeg(), -135.0);

    // An input that answers nothing at all (minus infinity dB) moves neither axis.
    std::vector<TSweepPoint> silent = LowPassSweep();
    for (TSweepPoint& point : silent) point.Responses[1].GainDb = -INFINITY;
    const TBodeScale same(ImageSize, 0.5, 50.0, silent);
    EXPECT_EQ(same.TopDb(), 10.0);
    EXPECT_EQ(same.BottomDb(), -30.0);
    EXPECT_EQ(same.BottomDeg(), -135.0);
}

TEST(BodePainter, MarksTheCornerWhereTheGainIsThreeDecibelsDown) {
    const std::vector<TSweepPoint> points = LowPassSweep();
    const TBodeScale scale(ImageSize, 0.1, 100.0, points);
    const QImage image = Draw(points, scale);
    // Each marker is a black dashed line from its crossing down to the bottom of its plot: the
    // column with the most black pixels there, frame and labels aside.
    struct Case {
        const char* name;
        QRectF plot;
        double levelY;
        double hz;
    };
    const Case cases[] = {
        {"-3 dB", scale.GainPlot(), scale.GainY(-3.0), CornerHz},
        {"-45 degrees", scale.PhasePlot(), scale.PhaseY(-45.0), CornerHz},
    };
    for (const Case& c : cases) {
        int bestX = -1, best = 0;
        for (int x = int(c.plot.left()) + 2; x < int(c.plot.right()) - 1; ++x) {
            const int n = CountInColumn(image, x, int(c.levelY) + 4, int(c.plot.bottom()) - 2,
                                        QColor(Qt::black));
            if (n > best) best = n, bestX = x;
        }
        EXPECT_NEAR(bestX, ExpectedX(c.plot, c.hz), 2.0) << c.name;
        EXPECT_GT(best, 4) << c.name;
    }
    const std::vector<TBodeMarker> markers = TBodePainter::Markers(points, 0);
    ASSERT_EQ(markers.size(), 2u);  // -90 degrees lies beyond 100 Hz
    EXPECT_NEAR(markers[0].Hz, CornerHz, 0.01 * CornerHz);
    EXPECT_NEAR(markers[1].Hz, CornerHz, 0.01 * CornerHz);
}

TEST(BodePainter, DrawsEachTraceInItsChannelsColour) {
    const std::vector<TSweepPoint> points = LowPassSweep();
    const TBodeScale scale(ImageSize, 0.1, 100.0, points);
    const QImage image = Draw(points, scale);
    // At 10 Hz (point 20) each trace passes its gain and its phase, in its colour.
    const TSweepPoint& at10Hz = points[20];
    const int x = std::lround(scale.X(at10Hz.FrequencyHz));
    for (const TBodeTrace& trace : Traces) {
        const TResponseValue& value = at10Hz.Responses[trace.Response];
        for (double y : {scale.GainY(value.GainDb), scale.PhaseY(value.PhaseDegrees)}) {
            bool found = false;
            for (int dy = -2; dy <= 2 && !found; ++dy)
                found = image.pixelColor(x, int(std::round(y)) + dy) == trace.Color;
            EXPECT_TRUE(found) << trace.Name.toStdString() << " at y " << y;
        }
    }
}

TEST(BodePainter, AClippedValueBreaksItsTraceAndShowsAsAMark) {
    std::vector<TSweepPoint> points = LowPassSweep();
    for (TResponseValue::TMark mark :
         {TResponseValue::rmClipped, TResponseValue::rmReferenceTooSmall}) {
        // A value that would stand far above its neighbours, were it drawn.
        TResponseValue& marked = points[20].Responses[0];  // 10 Hz
        marked.Mark = mark;
        marked.GainDb = -20.0;
        marked.PhaseDegrees = -80.0;
        const TBodeScale scale(ImageSize, 0.1, 100.0, points);
        const QImage image = Draw(points, scale);
        const int x = std::lround(scale.X(points[20].FrequencyHz));
        for (const QRectF* plot : {&scale.GainPlot(), &scale.PhasePlot()}) {
            // Nothing of the trace in its column but the mark near the bottom.
            EXPECT_EQ(
                CountInColumn(image, x, int(plot->top()) + 1, int(plot->bottom()) - 12, In2Color),
                0)
                << "mark " << mark;
            EXPECT_GT(CountInColumn(image, x, int(plot->bottom()) - 11, int(plot->bottom()) - 1,
                                    In2Color),
                      0)
                << "mark " << mark;
        }
        // The neighbours are still drawn.
        const int before = std::lround(scale.X(points[19].FrequencyHz));
        EXPECT_GT(CountInColumn(image, before, int(scale.GainPlot().top()) + 1,
                                int(scale.GainPlot().bottom()) - 12, In2Color),
                  0);
    }
}
