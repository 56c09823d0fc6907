/*
 * Renders phasors on the complex plane and their wave on the time plot without a window, then
 * reads the pixels back. The tests fill a workbench, redraw through a commit or
 * TimeTrackBarChange, and compare chain points, stored values or pixels of one colour with
 * positions worked out by hand. At the design size the plane is 251 by 251 pixels with its centre
 * at (125, 125) and 125 pixels to the unit, and the time plot has one column per step. Options are
 * set before the redraw whose image should show them.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <numbers>

#include "base/polarmath.h"
#include "phasors/phasordrawing.h"
#include "phasors/phasorpresets.h"
#include "phasors/phasorworkbench.h"
#include "support/localtexts.h"

namespace {

const QColor Fuchsia(255, 0, 255);
const QColor Purple(128, 0, 128);
const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);

// A workbench with its drawing; the commits redraw at `step` like the page does.
struct Page {
    // ClearPhasors comes last, so a commit it raises would already reach the drawing and a status
    // text would already be logged. `step` stays 0 in these tests, so a commit redraws at step 0,
    // and a test that wants another step calls TimeTrackBarChange itself.
    Page() {
        QObject::connect(&wb, &TPhasorWorkbench::committed,
                         [this] { drawing.TimeTrackBarChange(step); });
        QObject::connect(
            &drawing, &TPhasorDrawing::statusTextChanged,
            [this](int panel, const QString& text) { status.emplace_back(panel, text); });
        wb.ClearPhasors();
    }
    // The angle is in degrees: 0.8 at 90 is entered as about (0, 0.8). The harmonic has to be
    // selected first because EnterPhasor takes only the coordinates.
    void Enter(int harmonic, double magnitude, double angle) {
        wb.SetCurrentHarmonic(harmonic);
        const TRect r = ToRect(magnitude, angle);
        wb.EnterPhasor(r.X, r.Y);
    }
    // Only the exact colour matches, so a pixel blended with its background is not found.
    std::vector<QPoint> Pixels(const QImage& image, QColor color) const {
        std::vector<QPoint> found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == color) found.emplace_back(x, y);
        return found;
    }
    // `wb` has to stay above `drawing`, which is built on it; members are destroyed in reverse
    // order, so `wb` and `status` outlive the drawing that uses them.
    TPhasorWorkbench wb;
    std::vector<std::pair<int, QString>> status;
    TPhasorDrawing drawing{wb};
    int step = 0;
};

double Distance(QPoint a, QPoint b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

}  // namespace

TEST(PhasorChain, AllZeroIsOnePointAtTheCentre) {
    Page page;
    page.drawing.TimeTrackBarChange(0);
    const std::vector<QPoint> chain = page.drawing.BuildPhasorChain(false);
    // The centre plus one tip for each of the harmonics 0 to 25. With the highest harmonic at 4,
    // the tips of 0 to 4 and the centre make 6.
    ASSERT_EQ(chain.size(), 27u);
    for (QPoint p : chain) EXPECT_EQ(p, QPoint(125, 125));
    page.wb.SetHighestHarmonic(4);
    EXPECT_EQ(page.drawing.BuildPhasorChain(false).size(), 6u);
    // On the image only the real-value ring at the centre is fuchsia.
    const std::vector<QPoint> fuchsia = page.Pixels(page.drawing.PhasorImage(), Fuchsia);
    ASSERT_FALSE(fuchsia.empty());
    for (QPoint p : fuchsia) EXPECT_LE(Distance(p, {125, 125}), 3.5) << p.x() << "," << p.y();
}

TEST(PhasorChain, TipsToTailAndConjugateMirrored) {
    Page page;
    page.Enter(1, 0.5, 40);
    page.Enter(2, 0.3, 100);
    page.Enter(0, 0.2, 0);
    for (bool rotated : {false, true}) {
        page.drawing.Options().RotatePlane = rotated;
        const std::vector<QPoint> chain = page.drawing.BuildPhasorChain(false);
        const std::vector<QPoint> mirror = page.drawing.BuildPhasorChain(true);
        ASSERT_EQ(chain.size(), mirror.size());
        EXPECT_EQ(chain[0], QPoint(125, 125));
        const TPhasor& tip2 = page.wb.Phasor(2);
        // Point i + 1 is the tip of harmonic i, so chain[3] ends harmonic 2. The real parts add up
        // to 0.2 + 0.5 cos 40 + 0.3 cos 100 = 0.531 and the imaginary parts to 0.617, which puts
        // it near (191, 48) on the unrotated plane.
        EXPECT_EQ(chain[3], page.drawing.PlanePoint(tip2.TipRe, tip2.TipIm));
        for (size_t i = 0; i < chain.size(); ++i) {
            // Conjugation mirrors across the real axis. Unrotated that axis is row 125, so row 48
            // becomes 250 - 48 = 202; rotated it is column 125, so the columns are mirrored
            // instead.
            if (rotated)
                EXPECT_EQ(mirror[i], QPoint(250 - chain[i].x(), chain[i].y())) << i;
            else
                EXPECT_EQ(mirror[i], QPoint(chain[i].x(), 250 - chain[i].y())) << i;
        }
    }
    // On the image: the chain rises above the real axis, its conjugate stays below.
    page.drawing.Options().RotatePlane = false;
    // The real-value ring is fuchsia too and straddles the real axis, so with it on the fuchsia
    // pixels would not all stay above the axis.
    page.drawing.Options().RealValue = false;
    page.wb.SetConjugate(true);
    page.drawing.TimeTrackBarChange(0);
    const std::vector<QPoint> purple = page.Pixels(page.drawing.PhasorImage(), Purple);
    const std::vector<QPoint> fuchsia = page.Pixels(page.drawing.PhasorImage(), Fuchsia);
    ASSERT_GT(purple.size(), 50u);
    ASSERT_GT(fuchsia.size(), 50u);
    for (QPoint p : purple) EXPECT_GE(p.y(), 124);
    for (QPoint p : fuchsia) EXPECT_LE(p.y(), 126);
}

TEST(PhasorChain, RotatedPlanePointsAngleZeroUpAndNinetyLeft) {
    struct Case {
        bool rotated;
        double angle;
        QPoint tip, along;
    };
    // Each tip is 0.8 * 125 = 100 pixels from the centre. `along` is 65 pixels out on the same
    // line, clear of the real-value ring, which sits at the tip for angle 0 and at the centre for
    // angle 90.
    const Case cases[] = {
        {false, 0, {225, 125}, {190, 125}},
        {false, 90, {125, 25}, {125, 60}},
        {true, 0, {125, 25}, {125, 60}},
        {true, 90, {25, 125}, {60, 125}},
    };
    for (const Case& c : cases) {
        Page page;
        page.drawing.Options().RotatePlane = c.rotated;
        page.wb.SetHighestHarmonic(1);
        page.Enter(1, 0.8, c.angle);
        EXPECT_EQ(page.drawing.BuildPhasorChain(false).back(), c.tip)
            << c.rotated << " " << c.angle;
        EXPECT_EQ(page.drawing.PhasorImage().pixelColor(c.along), Fuchsia)
            << c.rotated << " " << c.angle;
    }
}

TEST(TipTrace, SingleHarmonicClosesIntoACircle) {
    Page page;
    page.drawing.Options().Trace = true;
    page.Enter(1, 0.6, 0);
    const double radius = 0.6 * 125;
    auto octants = [&](const std::vector<QPoint>& red) {
        std::set<int> seen;
        for (QPoint p : red) {
            // Rows grow downwards, hence 125 - y. Adding pi moves the angle into 0 to 2 pi, and
            // dividing by pi / 4 numbers the octants; a point exactly left of the centre has angle
            // pi and gives 8, which the remainder folds back to 0.
            const double a = std::atan2(125 - p.y(), p.x() - 125);
            seen.insert(
                static_cast<int>(std::floor((a + std::numbers::pi) / (std::numbers::pi / 4))) % 8);
        }
        return seen.size();
    };

    page.drawing.TimeTrackBarChange(128);  // half a turn: only the upper half
    std::vector<QPoint> red = page.Pixels(page.drawing.PhasorImage(), Red);
    ASSERT_FALSE(red.empty());
    for (QPoint p : red) EXPECT_LE(p.y(), 126);

    // A turn takes 256 steps, so step 255 ends 1.4 degrees short of the start, about 1.8 pixels at
    // a radius of 75.
    page.drawing.TimeTrackBarChange(255);
    red = page.Pixels(page.drawing.PhasorImage(), Red);
    ASSERT_GT(red.size(), 300u);
    for (QPoint p : red) {
        EXPECT_NEAR(Distance(p, {125, 125}), radius, 1.5) << p.x() << "," << p.y();
    }
    EXPECT_EQ(octants(red), 8u);
    // Closed: the trace reaches back to its start, just above the marker at (0.6, 0).
    bool nearStart = false;
    // Rows 127 to 129 are just under the real axis at row 125, where the trace comes back to
    // column 200 from the lower half.
    for (QPoint p : red)
        nearStart = nearStart || (p.y() >= 127 && p.y() <= 129 && std::abs(p.x() - 200) <= 1);
    EXPECT_TRUE(nearStart);

    page.drawing.Options().Trace = false;
    page.drawing.TimeTrackBarChange(255);
    EXPECT_TRUE(page.Pixels(page.drawing.PhasorImage(), Red).empty());
}

TEST(TimeView, ValuesTraceAndStatusUpToTheStep) {
    Page page;
    // Empties the stored values, so the 0 at index 101 below shows that the redraw fills them no
    // further than the displayed step.
    page.wb.ClearTimeValues();
    LoadSquare(page.wb);
    page.drawing.TimeTrackBarChange(100);
    const auto values = page.wb.TimeValues();
    for (int i : {0, 50, 100}) EXPECT_NEAR(values[i], page.wb.WaveValueAt(i), 1e-15) << i;
    EXPECT_EQ(values[101], 0);
    // The phasors are left rotated to the displayed step.
    page.drawing.TimeTrackBarChange(100);
    // Harmonic 25 is the last of the chain, so the real part of its tip is the sum over all
    // harmonics, the value of the wave. It is copied before WaveValueAt runs, so nothing that call
    // might do to the phasors can affect it.
    const double tip = page.wb.Phasor(25).TipRe;
    EXPECT_EQ(tip, page.wb.WaveValueAt(100));

    const std::vector<QPoint> green = page.Pixels(page.drawing.TimeImage(), Green);
    ASSERT_GT(green.size(), 100u);
    // One column past step 100 is allowed for the thickness of the line.
    for (QPoint p : green) EXPECT_LE(p.x(), 101);
    // Beyond the trace the ideal wave shows alone: -0.5 at step 150, 0.5 at step 300.
    EXPECT_EQ(page.drawing.TimeImage().pixelColor(150, 188), QColor(Qt::black));
    // Half a unit is 62.5 pixels from row 125, so the levels fall at 62.5 and 187.5, tested on
    // rows 62 and 188.
    EXPECT_EQ(page.drawing.TimeImage().pixelColor(300, 62), QColor(Qt::black));
    ASSERT_FALSE(page.status.empty());
    EXPECT_EQ(page.status.back(), std::make_pair(1, QStringLiteral("N: 100")));

    page.drawing.Options().IdealWave = false;
    page.drawing.TimeTrackBarChange(100);
    EXPECT_TRUE(page.Pixels(page.drawing.TimeImage(), Qt::black).empty());
}

TEST(TimeView, StepZeroDrawsMarkersButNoLines) {
    Page page;
    page.drawing.Options().Trace = true;
    page.Enter(0, 0.4, 0);
    page.drawing.TimeTrackBarChange(0);
    // The trace and the waveform join the points of successive steps, and step 0 has a single
    // point, so there is no line even with Trace on.
    EXPECT_TRUE(page.Pixels(page.drawing.PhasorImage(), Red).empty());
    const std::vector<QPoint> green = page.Pixels(page.drawing.TimeImage(), Green);
    EXPECT_TRUE(green.empty());
    // Markers: on the plane a ring at (0.4, 0) around the end of the chain, which lies on the
    // axis; on the time plot a ring at (0, 0.4).
    int offAxis = 0;
    for (QPoint p : page.Pixels(page.drawing.PhasorImage(), Fuchsia)) {
        // The line of harmonic 0 has the same colour and lies on these rows; what is left is the
        // ring around column 125 + 0.4 * 125 = 175.
        if (p.y() >= 124 && p.y() <= 126) continue;
        ++offAxis;
        EXPECT_LE(Distance(p, {175, 125}), 3.5) << p.x() << "," << p.y();
    }
    // Makes sure the loop really had ring pixels to check.
    EXPECT_GT(offAxis, 4);
    const std::vector<QPoint> marker = page.Pixels(page.drawing.TimeImage(), Fuchsia);
    ASSERT_FALSE(marker.empty());
    for (QPoint p : marker) EXPECT_LE(Distance(p, {0, 75}), 3.5) << p.x() << "," << p.y();
}

TEST(TimeView, RotatedViewProjectsTheRealValue) {
    Page page;
    // On the rotated plane real values run upwards, as they do on the time plot, so 0.4 has the
    // same row on both images and a level line can join the two markers.
    page.drawing.Options().RotatePlane = true;
    page.Enter(0, 0.4, 0);  // real value 0.4 at every step: row 75
    page.drawing.TimeTrackBarChange(300);
    const QImage& plane = page.drawing.PhasorImage();
    const QImage& time = page.drawing.TimeImage();
    // On the plane from the marker at (125, 75) to the right edge, on the time plot from the
    // left edge to the marker at (300, 75).
    for (int x : {140, 200, 249}) EXPECT_EQ(plane.pixelColor(x, 75), Fuchsia) << x;
    for (int x : {1, 150, 290}) EXPECT_EQ(time.pixelColor(x, 75), Fuchsia) << x;
    EXPECT_NE(time.pixelColor(310, 75), Fuchsia);

    page.drawing.Options().RealValue = false;
    page.drawing.TimeTrackBarChange(300);
    // `time` was bound before this redraw, so the check needs TimeImage to return the image that
    // is drawn on, not a copy.
    EXPECT_TRUE(page.Pixels(time, Fuchsia).empty());
}

TEST(TimeView, TwiceTheDesignSizeScalesRowsColumnsAndLines) {
    Page page;
    // The sizes come first because the positions below depend on them: 1024 columns for 512 steps
    // put step 300 at column 2 * 300 + 1 = 601, and a unit is 250 rows.
    ASSERT_TRUE(page.drawing.SetPhasorImageSpace({502, 502}));
    ASSERT_TRUE(page.drawing.SetTimeImageSpace({1024, 502}));
    page.Enter(0, 0.4, 0);  // real value 0.4 at every step: row 250 - 100 = 150
    page.drawing.TimeTrackBarChange(300);
    const QImage& plane = page.drawing.PhasorImage();
    const QImage& time = page.drawing.TimeImage();
    // Counts over the whole column, so the column must be clear of other things in that colour.
    // Plane column 300, for instance, is midway between the centre and the ring around 350.
    auto thickness = [](const QImage& image, int column, QColor color) {
        int rows = 0;
        for (int y = 0; y < image.height(); ++y) rows += image.pixelColor(column, y) == color;
        return rows;
    };
    // The waveform up to step 300 (column 601), 4 pixels thick; nothing after the marker.
    for (int x : {10, 300, 590}) EXPECT_EQ(time.pixelColor(x, 150), Green) << x;
    EXPECT_EQ(thickness(time, 300, Green), 4);
    EXPECT_NE(time.pixelColor(700, 150), Green);
    // The ideal wave (zero here) on row 250, 2 pixels thick.
    EXPECT_EQ(thickness(time, 100, QColor(Qt::black)), 2);
    EXPECT_EQ(time.pixelColor(100, 250), QColor(Qt::black));
    // Harmonic 0 on the plane, from the centre (250, 250) to (350, 250), 4 pixels thick.
    for (int x : {260, 300, 340}) EXPECT_EQ(plane.pixelColor(x, 250), Fuchsia) << x;
    EXPECT_EQ(thickness(plane, 300, Fuchsia), 4);
    // The marker on the time plot: a ring of radius 4 around (601, 150).
    const std::vector<QPoint> marker = page.Pixels(time, Fuchsia);
    ASSERT_FALSE(marker.empty());
    double farthest = 0;
    for (QPoint p : marker) farthest = std::max(farthest, Distance(p, {601, 150}));
    // At the design size the tests accept no marker pixel beyond 3.5, so a distance over 4.0 shows
    // that the ring has grown with the image.
    EXPECT_GT(farthest, 4.0);
    EXPECT_LE(farthest, 7.1);
}
