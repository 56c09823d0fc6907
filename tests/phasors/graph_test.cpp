/*
 * Checks how the graphs map values to pixels and what their backgrounds paint, reading the results
 * back from the QImage. A workbench feeds a drawing, which hands out two graphs: the plane, 251 x
 * 251 pixels for -1 to 1 on both axes, and the time graph, 512 x 251 pixels for 0 to 511 by -1 to
 * 1. The later tests repeat this with unusable grid steps and with both images at twice their
 * size.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "phasors/myphasorgraph.h"
#include "phasors/phasordrawing.h"
#include "phasors/phasorworkbench.h"

namespace {

// The drawing is built from wb, so wb must stay declared first: members are built in this order
// and destroyed in reverse.
struct Graphs {
    TPhasorWorkbench wb;
    TPhasorDrawing drawing{wb};
};

// Matches the exact color along one row. The row must lie between horizontal lines of that color,
// or the set holds nearly the whole width.
std::set<int> ColumnsOfColor(const QImage& image, int row, QColor color) {
    std::set<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, row) == color) columns.insert(x);
    return columns;
}

std::set<int> RowsOfColor(const QImage& image, int column, QColor color) {
    std::set<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(column, y) == color) rows.insert(y);
    return rows;
}

}  // namespace

TEST(TMyPhasorGraph, ScalesAndOrigins) {
    Graphs g;
    TMyPhasorGraph& plane = g.drawing.PhasorGraph();
    TMyPhasorGraph& time = g.drawing.TimeGraph();
    // Scales count the gaps between pixels, not the pixels: (251 - 1) / (1 - -1) = 125 per unit.
    EXPECT_EQ(plane.XScale(), 125);
    EXPECT_EQ(plane.YScale(), 125);
    EXPECT_EQ(plane.XOrigin(), 125);
    EXPECT_EQ(plane.YOrigin(), 125);
    EXPECT_EQ(time.XScale(), 1);
    EXPECT_EQ(time.XOrigin(), 0);
    EXPECT_EQ(time.YScale(), 125);
    EXPECT_EQ(time.YOrigin(), 125);
    // The samples end at 500, short of the last image column, 511.
    EXPECT_EQ(time.SampleCount(), 501);
    // A tenth of the range: 511 / 10.
    EXPECT_DOUBLE_EQ(time.XGridStep(), 51.1);
    EXPECT_EQ(time.BackColor(), QColor(192, 192, 192));
    EXPECT_EQ(plane.Trace1Color(), QColor(255, 0, 255));
    EXPECT_EQ(time.Trace1Points()[300], QPoint(300, 125));
    EXPECT_EQ(plane.Image()->size(), QSize(251, 251));
    EXPECT_EQ(time.Image()->size(), QSize(512, 251));
    EXPECT_EQ(time.Image()->format(), QImage::Format_RGB32);
}

TEST(TMyPhasorGraph, PixelToValueCorners) {
    Graphs g;
    struct Case {
        bool plane;
        int column, row;
        double x, y;
    };
    // Rows grow downwards while y grows upwards, so row 0 is y = (125 - 0) / 125 = 1 and row 250
    // is y = -1.
    const Case cases[] = {
        {true, 250, 0, 1, 1},    {true, 0, 250, -1, -1},     {true, 0, 0, -1, 1},
        {true, 250, 250, 1, -1}, {true, 125, 125, 0, 0},     {false, 300, 125, 300, 0},
        {false, 0, 0, 0, 1},     {false, 511, 250, 511, -1}, {false, 0, 250, 0, -1},
    };
    for (const Case& c : cases) {
        TMyPhasorGraph& graph = c.plane ? g.drawing.PhasorGraph() : g.drawing.TimeGraph();
        const QPointF v = graph.PixelToValue(c.column, c.row);
        EXPECT_DOUBLE_EQ(v.x(), c.x) << c.column << ", " << c.row;
        EXPECT_DOUBLE_EQ(v.y(), c.y) << c.column << ", " << c.row;
        // The mapping must also lead back to the same pixel.
        EXPECT_EQ(graph.ValueToPixel(c.x, c.y), QPoint(c.column, c.row));
    }
}

TEST(TMyPhasorGraph, RoundsHalvesAwayFromZero) {
    // Negative halves tell this rounding from floor(v + 0.5), which would turn -0.5 into 0 instead
    // of -1.
    const std::pair<double, int> cases[] = {{2.5, 3},   {-2.5, -3}, {0.49, 0},
                                            {-0.49, 0}, {-0.5, -1}, {62.5, 63}};
    for (const auto& [v, pixel] : cases) EXPECT_EQ(TMyPhasorGraph::RoundToPixel(v), pixel) << v;
    Graphs g;
    // The offset is rounded before the origin is applied: 0.5 x 125 = 62.5 becomes 63, and 125 +
    // 63 = 188. In the next check 125 - 63 = 62, where rounding the finished position 62.5 would
    // give 63.
    EXPECT_EQ(g.drawing.PhasorGraph().ValueToPixel(0.5, -0.5), QPoint(188, 188));
    EXPECT_EQ(g.drawing.PhasorGraph().ValueToPixel(-0.5, 0.5), QPoint(62, 62));
}

TEST(TMyPhasorGraph, TimeGrid) {
    Graphs g;
    TMyPhasorGraph& time = g.drawing.TimeGraph();
    const QImage& image = *time.Image();
    const QColor gray(128, 128, 128);
    time.DrawBackground(true);
    // Column 511 is the border; the tenth step accumulates to just above 511 and is not drawn.
    EXPECT_EQ(ColumnsOfColor(image, 10, gray),
              (std::set<int>{0, 51, 102, 153, 204, 256, 307, 358, 409, 460, 511}));
    // Lines lie 31.25 pixels apart, counted from the axis at row 125. The offsets 31.25, 62.5 and
    // 93.75 round to 31, 63 and 94, hence 62 above the axis but 188 below it.
    EXPECT_EQ(RowsOfColor(image, 20, gray),
              (std::set<int>{0, 31, 62, 94, 125, 156, 188, 219, 250}));
    EXPECT_EQ(image.pixelColor(20, 10), QColor(192, 192, 192));
    EXPECT_EQ(time.Canvas().PenWidth, 2);

    time.DrawBackground(false);
    // The axis at x = 0 falls on the left border, so no third column shows.
    EXPECT_EQ(ColumnsOfColor(image, 10, gray), (std::set<int>{0, 511}));
    EXPECT_EQ(RowsOfColor(image, 20, gray), (std::set<int>{0, 125, 250}));  // border and axis
}

TEST(TMyPhasorGraph, PlaneGridIsBorderAndAxes) {
    Graphs g;
    const QImage& image = *g.drawing.PhasorGraph().Image();
    // Nothing is drawn here first: building the graph has already painted its background.
    EXPECT_EQ(ColumnsOfColor(image, 60, Qt::black), (std::set<int>{0, 125, 250}));
    EXPECT_EQ(RowsOfColor(image, 60, Qt::black), (std::set<int>{0, 125, 250}));
    EXPECT_EQ(image.pixelColor(60, 60), QColor(Qt::white));
}

TEST(TMyPhasorGraph, StepThatIsNotPositiveDrawsNoGrid) {
    QImage image(100, 50, QImage::Format_RGB32);
    TPhasorGraphParams params;
    params.Image = &image;
    params.XMin = 0;
    params.XMax = 99;
    params.YMin = -1;
    params.YMax = 1;
    // Stepping by zero or backwards would not reach the far edge, so such steps must leave out the
    // grid lines but keep border and axes.
    params.XGridStep = 0;
    params.YGridStep = -0.5;
    params.BackColor = Qt::white;
    params.GridColor = Qt::blue;
    TMyPhasorGraph graph(params);  // draws its background: must end
    EXPECT_EQ(ColumnsOfColor(image, 10, Qt::blue), (std::set<int>{0, 99}));
    // The axis sits at 49 / 2 = 24.5, which the origin takes down to 24, not up to 25.
    EXPECT_EQ(RowsOfColor(image, 10, Qt::blue), (std::set<int>{0, 24, 49}));
}

TEST(TMyPhasorGraph, TwiceTheDesignSizeScalesTheGrids) {
    // The plane takes the largest square of its space; both images at twice their design size.
    Graphs g;
    ASSERT_TRUE(g.drawing.SetPhasorImageSpace({502, 600}));
    ASSERT_TRUE(g.drawing.SetTimeImageSpace({1024, 502}));
    EXPECT_FALSE(g.drawing.SetTimeImageSpace({1024, 502}));  // the same size again: no change
    TMyPhasorGraph& plane = g.drawing.PhasorGraph();
    TMyPhasorGraph& time = g.drawing.TimeGraph();
    ASSERT_EQ(plane.Image()->size(), QSize(502, 502));
    ASSERT_EQ(time.Image()->size(), QSize(1024, 502));
    // (502 - 1) / 2 = 250.5, slightly more than twice 125, while the line scale below is exactly
    // 2.
    EXPECT_EQ(plane.XScale(), 250.5);
    EXPECT_EQ(plane.XOrigin(), 250);
    EXPECT_EQ(plane.YOrigin(), 250);
    EXPECT_DOUBLE_EQ(time.XScale(), 1023.0 / 511);
    EXPECT_EQ(time.YOrigin(), 250);
    EXPECT_EQ(plane.LineScale(), 2);
    EXPECT_EQ(time.LineScale(), 2);
    // 300 x 1023 / 511 = 600.6, which rounds to 601. The trace points must follow the new size as
    // well.
    EXPECT_EQ(time.ValueToPixel(300, 0), QPoint(601, 250));
    EXPECT_EQ(time.Trace1Points()[300], QPoint(601, 250));

    plane.DrawBackground(true);
    EXPECT_EQ(ColumnsOfColor(*plane.Image(), 60, Qt::black), (std::set<int>{0, 250, 501}));
    EXPECT_EQ(RowsOfColor(*plane.Image(), 60, Qt::black), (std::set<int>{0, 250, 501}));
    time.DrawBackground(true);
    const QColor gray(128, 128, 128);
    EXPECT_EQ(ColumnsOfColor(*time.Image(), 10, gray),
              (std::set<int>{0, 102, 205, 307, 409, 512, 614, 716, 818, 921, 1023}));
    // Steps are 62.625 pixels from the axis at row 250. The topmost offset, 250.5, rounds to 251
    // and would land on row -1, so row 0 here is the border.
    EXPECT_EQ(RowsOfColor(*time.Image(), 20, gray),
              (std::set<int>{0, 62, 125, 187, 250, 313, 375, 438, 501}));
    // Pen width follows the line scale: 2 at design size, 4 here.
    EXPECT_EQ(time.Canvas().PenWidth, 4);
}
