/*
 * Checks the pixels of the scope graphs in the single, dual and quad layouts: grid, traces,
 * trigger marker and level line. Samples are rolled into channel points, RedrawGraphs records what
 * is to be seen, and the image is read back pixel by pixel. After a change of layout the channels
 * must be mapped onto their new graphs and the trigger image chosen again before the redraw, which
 * ShowLayout does. Later tests compare recorded drawing with a step by step reference and repeat
 * the checks at twice the design size.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/engine/scopeengine.h"
#include "scope/engine/scopegraphs.h"
#include "scope/trigger/trigger.h"

namespace {

constexpr int N = 501;
// The images are Format_RGB32, whose pixel() returns an opaque alpha of FF. The colours to compare
// with need it too.
constexpr uint32_t Grid = 0xFF808080;
constexpr uint32_t Back = 0xFFC0C0C0;

uint32_t At(TMyGraph& graph, int x, int y) { return graph.Image().pixel(x, y); }

// The scope as the program builds it, with built-in channels and no stored settings.
struct Scope {
    TScopeEngine engine{TimebaseFor(0.5), nullptr};
    // A reference into engine, so it has to be declared after it: members are initialised in the
    // order of declaration.
    TScopeGraphs& graphs = engine.Graphs();
    TAnalogChannel& channel(int i) { return engine.Channel(i); }

    // The layout and the channel mapping of the Graph controls.
    void ShowLayout(TGraphKind kind) {
        // Each channel is mapped onto the graph that holds it in this layout, so rows fit that
        // image's height. The trigger image comes last, since it depends on the layout now
        // current.
        graphs.SetCurrent(kind);
        for (int i = 0; i < 6; ++i) {
            const TMyGraph& g = graphs.GraphFor(channel(i), kind);
            channel(i).Resize(g.Width(), g.Height(), 10, 8);
        }
        engine.TriggerControl().ChooseTriggerImage();
    }
    void HideAll() {
        // The built-in settings show In 1 and Out 1. Their flat traces lie next to the centre line
        // and could paint over the pixels a grid test reads.
        for (int i = 0; i < 6; ++i) channel(i).SetDisplay(false);
    }
};

}  // namespace

TEST(Graphs, ImagesHaveTheirLayoutSizes) {
    TScopeGraphs graphs(N);
    EXPECT_EQ(graphs.Single().Image().size(), QSize(501, 321));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(graphs.Dual(i).Image().size(), QSize(501, 161));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(graphs.Quad(i).Image().size(), QSize(501, 81));
    EXPECT_EQ(graphs.Single().Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(graphs.Single().NbPoints(), 501);
    EXPECT_EQ(graphs.CurrentKind(), gkSingle);
    graphs.SetCurrent(gkQuad);
    EXPECT_EQ(&graphs.Current(), &graphs.Quad(0));
}

TEST(Graphs, SingleGridLinesAndCentreLine) {
    // No channels are added, so nothing but the grid is on the image.
    TScopeGraphs graphs(N);
    TMyGraph& g = graphs.Single();
    for (int x = 0; x <= 450; x += 50) EXPECT_EQ(At(g, x, 20), Grid) << x;
    for (int x : {25, 51, 499}) EXPECT_EQ(At(g, x, 20), Back) << x;
    EXPECT_EQ(At(g, 500, 20), Grid);  // the border; the last line (column 501) is outside
    for (int y = 0; y <= 280; y += 40) EXPECT_EQ(At(g, 25, y), Grid) << y;
    // Row 161 is background here because the centre grid line is row 160, one above the row where
    // a channel draws 0 V. Column 25 is clear of vertical lines and ticks.
    for (int y : {20, 39, 41, 161, 319}) EXPECT_EQ(At(g, 25, y), Back) << y;
    EXPECT_EQ(At(g, 25, 320), Grid);  // border
    // Ticks across the centre line: rows 158..162 in every tenth of a division.
    for (int y = 158; y <= 162; ++y) EXPECT_EQ(At(g, 10, y), Grid) << y;
    for (int y : {157, 163}) EXPECT_EQ(At(g, 10, y), Back) << y;
    // One-pixel dots on rows 60 and 260; ticks across the vertical centre, columns 248..252.
    for (int y : {60, 260}) EXPECT_EQ(At(g, 30, y), Grid) << y;
    for (int y : {59, 61, 259, 261}) EXPECT_EQ(At(g, 30, y), Back) << y;
    for (int x = 248; x <= 252; ++x) EXPECT_EQ(At(g, x, 8), Grid) << x;
    for (int x : {247, 253}) EXPECT_EQ(At(g, x, 8), Back) << x;
}

TEST(Graphs, DualCentreCrossAndZeroVoltsRow) {
    Scope s;
    s.HideAll();
    s.channel(0).SetDisplay(true);
    s.ShowLayout(gkDual);
    s.graphs.RedrawGraphs();
    TMyGraph& top = s.graphs.Dual(0);
    // The dual cross is at column 251 and row 81, and each line is one pixel wide. Row 81 is also
    // the zero row of the channels, so a trace at 0 V covers the horizontal line.
    EXPECT_EQ(At(top, 251, 10), Grid);
    EXPECT_EQ(At(top, 252, 10), Back);
    EXPECT_EQ(s.channel(0).YCentre(), 81);
    EXPECT_EQ(s.channel(0).Point(25).y(), 81);
    EXPECT_EQ(At(top, 25, 81), RgbFromBgr(s.channel(0).Color()));
    EXPECT_EQ(At(s.graphs.Dual(1), 25, 81), Grid);  // the cross, no trace there
    EXPECT_EQ(At(s.graphs.Dual(1), 25, 82), Back);
}

TEST(Graphs, ZeroVoltsLieOnRow161OfTheSingleImage) {
    Scope s;
    s.graphs.RedrawGraphs();
    const uint32_t in1 = RgbFromBgr(s.channel(0).Color());
    const uint32_t out1 = RgbFromBgr(s.channel(4).Color());
    // In 1 is drawn first, Out 1 over it.
    EXPECT_EQ(At(s.graphs.Single(), 25, 161), out1);
    // Hiding Out 1 uncovers In 1 on the same row, which shows that both traces were drawn and that
    // only their order decided the colour.
    s.channel(4).SetDisplay(false);
    s.graphs.RedrawGraphs();
    EXPECT_EQ(At(s.graphs.Single(), 25, 161), in1);
    // Four rows to either side must be background, so the trace stays a thin line around row 161.
    EXPECT_EQ(At(s.graphs.Single(), 25, 165), Back);
    EXPECT_EQ(At(s.graphs.Single(), 25, 157), Back);
}

TEST(Graphs, GridOffKeepsBorderAndCentreLine) {
    Scope s;
    s.HideAll();
    s.graphs.SetGrid(false);
    struct Case {
        TGraphKind kind;
        TMyGraph* graph;
        int centre;
    };
    // Without the grid the centre line lies at half the height rounded down: 321 gives 160, 161
    // gives 80, 81 gives 40. In the dual layout that is one row above the cross at 81 drawn with
    // the grid on.
    const Case cases[] = {{gkSingle, &s.graphs.Single(), 160},
                          {gkDual, &s.graphs.Dual(1), 80},
                          {gkQuad, &s.graphs.Quad(2), 40}};
    for (const Case& c : cases) {
        s.ShowLayout(c.kind);
        s.graphs.RedrawGraphs();
        TMyGraph& g = *c.graph;
        const int w = g.Width(), h = g.Height();
        EXPECT_EQ(At(g, 0, 20), Grid) << c.kind;
        EXPECT_EQ(At(g, w - 1, 20), Grid) << c.kind;
        EXPECT_EQ(At(g, 25, 0), Grid) << c.kind;
        EXPECT_EQ(At(g, 25, h - 1), Grid) << c.kind;
        EXPECT_EQ(At(g, 25, c.centre), Grid) << c.kind;
        // Places where the grid would draw if it were on: a division line, the vertical centre at
        // 250 or 251, and a tick two rows below the centre line.
        for (const QPoint p :
             {QPoint(100, 20), QPoint(250, 20), QPoint(251, 10), QPoint(10, c.centre + 2)})
            EXPECT_EQ(At(g, p.x(), p.y()), Back) << c.kind << " " << p.x() << "," << p.y();
    }
    s.graphs.SetGrid(true);
    s.ShowLayout(gkQuad);
    s.graphs.RedrawGraphs();
    EXPECT_EQ(At(s.graphs.Quad(2), 250, 20), Grid);
    // The quad grid has its vertical centre at column 250 but no division line at column 100,
    // unlike the single grid.
    EXPECT_EQ(At(s.graphs.Quad(2), 100, 20), Back);
}

TEST(Graphs, HiddenChannelIsNotDrawnButItsPointsMove) {
    Scope s;
    s.HideAll();
    TAnalogChannel& in2 = s.channel(1);
    // Filling the whole ring gives a flat trace whichever window is framed.
    for (int i = 0; i < 2 * N; ++i) in2.SetSample(i, 2.0);  // +1 div: row 121
    // Rolling goes through the graphs and must reach hidden channels too. Otherwise a channel
    // switched on later would show stale points until the next roll.
    s.graphs.RollPoints(N - 1);
    EXPECT_EQ(in2.Point(25).y(), 121);
    s.graphs.RedrawGraphs();
    EXPECT_EQ(At(s.graphs.Single(), 25, 121), Back);
    in2.SetDisplay(true);
    s.graphs.RedrawGraphs();
    EXPECT_EQ(At(s.graphs.Single(), 25, 121), RgbFromBgr(in2.Color()));
}

TEST(Graphs, MarkerTrianglesOnTheDualImageOfTheTriggerChannel) {
    Scope s;
    TTriggerControl& control = s.engine.TriggerControl();
    TTrigger& trigger = s.engine.Trigger();
    control.ChooseChannel(4);        // "Out 1", bottom dual graph, red
    s.channel(4).SetDisplay(false);  // hidden: the marker still shows in its colour
    // Out 1 belongs to the bottom dual graph, so the trigger image must become Dual(1). The same
    // call maps the channel to 10 rows per volt, which puts the 2 V level on row 81 - 20 = 61.
    s.ShowLayout(gkDual);
    EXPECT_EQ(s.graphs.TriggerImage(), &s.graphs.Dual(1));
    trigger.SetLevel(2.0);  // +1 div of 20 rows above the centre row 81
    trigger.SetShowMarker(true);
    s.graphs.RedrawGraphs();
    const uint32_t red = RgbFromBgr(0x0000FF);
    TMyGraph& bottom = s.graphs.Dual(1);
    for (const QPoint p :
         {QPoint(0, 61), QPoint(3, 61), QPoint(0, 58), QPoint(0, 64), QPoint(1, 62),
          QPoint(500, 61), QPoint(497, 61), QPoint(500, 57), QPoint(500, 65)})
        EXPECT_EQ(At(bottom, p.x(), p.y()), red) << p.x() << "," << p.y();
    // Pixels just beyond the triangles, and one in mid-image that would be red if the level line
    // were drawn with the marker.
    for (const QPoint p : {QPoint(6, 61), QPoint(2, 57), QPoint(494, 61), QPoint(200, 61)})
        EXPECT_NE(At(bottom, p.x(), p.y()), red) << p.x() << "," << p.y();
    // The first marker point is the tip of the right triangle, 4 pixels in from the last column
    // 500.
    EXPECT_EQ(trigger.Marker()[0], QPoint(496, 61));
    TMyGraph& top = s.graphs.Dual(0);
    for (const QPoint p : {QPoint(1, 61), QPoint(3, 61), QPoint(499, 61)})
        EXPECT_NE(At(top, p.x(), p.y()), red) << p.x() << "," << p.y();

    trigger.SetShowMarker(false);
    s.graphs.RedrawGraphs();
    EXPECT_NE(At(bottom, 1, 61), red);
}

TEST(Graphs, LevelLineShowsOnTheNextRedrawOnly) {
    Scope s;
    TTrigger& trigger = s.engine.Trigger();
    trigger.SetLevel(-4.0);  // row 241 on the single image
    trigger.SetShowLevelLine(true);
    s.graphs.RedrawGraphs();
    const uint32_t green = RgbFromBgr(s.channel(0).Color());
    // -4 V at 20 rows per volt is 161 + 80 = 241, one row below a grid line, so green here can
    // only come from the level line. It spans the full width, both edge columns included.
    for (int x : {0, 125, 333, 500}) EXPECT_EQ(At(s.graphs.Single(), x, 241), green) << x;
    // The request is used up once the line has been drawn; showing it again takes another
    // SetShowLevelLine(true).
    EXPECT_FALSE(trigger.ShowLevelLine());
    s.graphs.RedrawGraphs();
    EXPECT_EQ(At(s.graphs.Single(), 125, 241), Back);
}

TEST(Graphs, ImageShowsTheStateOfTheLastRedraw) {
    // The image is painted when asked for; what it shows is what the last redraw saw, not what
    // the channels hold later.
    Scope s;
    TAnalogChannel& in1 = s.channel(0);
    s.channel(4).SetDisplay(false);
    for (int i = 0; i < 2 * N; ++i) in1.SetSample(i, 2.0);
    in1.RollPoints(N - 1);
    // The image is deliberately not read between this redraw and Clear. A read would paint it at
    // once, and the test would no longer show that the redraw keeps its own copy of the points.
    s.graphs.RedrawGraphs();
    in1.Clear();  // a timebase change flattens the trace without a redraw
    const uint32_t green = RgbFromBgr(in1.Color());
    EXPECT_EQ(At(s.graphs.Single(), 25, 121), green);
    EXPECT_EQ(At(s.graphs.Single(), 25, 161), Back);
    s.graphs.RedrawGraphs();
    EXPECT_EQ(At(s.graphs.Single(), 25, 121), Back);
    EXPECT_EQ(At(s.graphs.Single(), 25, 161), green);
}

TEST(Graphs, EveryStepLooksAsIfPaintedAtOnce) {
    // A scope run painted step by step into a reference image with the same drawing functions
    // gives the same pixels as the recorded graph, whenever it is looked at.
    Scope s;
    TAnalogChannel& in1 = s.channel(0);
    TTrigger& trigger = s.engine.Trigger();
    trigger.SetShowMarker(true);
    // QImage leaves new pixels uninitialised, so the comparison at step 0 holds only if PaintGrid
    // covers the whole image.
    QImage reference(501, 321, QImage::Format_RGB32);
    int redraws = 0;
    // Runs 40 steps past the ring end, so the window also wraps: step 1002 writes index 0 again.
    // The sample values rise from -2 V to 2.8 V and fall back every 97 steps.
    for (int step = 0; step < 2 * N + 40; ++step) {
        const int index = step % (2 * N);
        in1.SetSample(index, (step % 97) / 20.0 - 2.0);
        s.graphs.RollPoints(index);
        if (step % 50 == 7) trigger.SetShowLevelLine(true);
        if (step % 3 == 0) trigger.SetLevel(step % 11 - 5.0);
        s.graphs.RedrawGraphs();
        ++redraws;
        {
            // This painter must be gone before PaintMarker gets the same image, hence the block: a
            // QImage takes one active painter at a time.
            QPainter p(&reference);
            TGridStyle style;
            PaintGrid(p, 501, 321, style);
            for (TAnalogChannel* c : s.graphs.Single().Channels())
                if (c->Display()) PaintTrace(p, c->Points(), c->NbPoints(), c->Color());
        }
        // The graph image is read only on these steps, so several redraws pass unread in between
        // and must leave no trace in the next image. Steps with the level line are all among them.
        if (step % 50 == 7 || step % 13 == 0) {
            TMarkerShape m;
            // In 1 is the trigger channel here, so its mapping and colour give the marker's row
            // and colour.
            m.Row = in1.VoltsToRow(trigger.Level());
            m.Width = 501;
            m.Color = in1.Color();
            m.Triangles = true;
            m.Line = step % 50 == 7;
            PaintMarker(reference, m);
            ASSERT_EQ(s.graphs.Single().Image(), reference) << step;
        } else {
            TMarkerShape m;
            m.Row = in1.VoltsToRow(trigger.Level());
            m.Width = 501;
            m.Color = in1.Color();
            m.Triangles = true;
            PaintMarker(reference, m);
        }
    }
    EXPECT_EQ(redraws, 2 * N + 40);
}

TEST(Graphs, TwiceTheDesignSizeScalesGridTracesAndMarker) {
    // The single image at 1002 x 642: divisions of 100.2 columns and 80.25 rows, and traces,
    // ticks, dots and the marker twice their design size.
    Scope s;
    s.HideAll();
    TAnalogChannel& in1 = s.channel(0);
    in1.SetDisplay(true);
    for (int i = 0; i < 2 * N; ++i) in1.SetSample(i, 3.0);  // +1.5 div
    s.graphs.RollPoints(N - 1);
    TTrigger& trigger = s.engine.Trigger();
    trigger.SetLevel(-4.0);  // -2 div
    trigger.SetShowMarker(true);
    TMyGraph& g = s.graphs.Single();
    // Resizing the shown graph also maps its channels anew, as the centre row and point checks
    // below need; ShowLayout is not called.
    s.graphs.ResizeGraph(g, 1002, 642);
    ASSERT_EQ(g.Image().size(), QSize(1002, 642));
    EXPECT_EQ(g.LineScale(), 2);

    // Line positions drop their fraction: 3 x 100.2 = 300.6 gives column 300 and 4 x 100.2 = 400.8
    // gives 400. The last column, 1001, is the border.
    for (int x : {0, 100, 200, 300, 400, 501, 601, 701, 801, 901, 1001})
        EXPECT_EQ(At(g, x, 30), Grid) << x;
    for (int x : {50, 99, 101, 502, 1000}) EXPECT_EQ(At(g, x, 30), Back) << x;
    // Rows work the same way: 3 x 80.25 = 240.75 gives 240. The lines stay one pixel wide at this
    // size, while ticks and dots grow.
    for (int y : {0, 80, 160, 240, 321, 401, 481, 561, 641}) EXPECT_EQ(At(g, 50, y), Grid) << y;
    for (int y : {30, 79, 81, 320, 322, 640}) EXPECT_EQ(At(g, 50, y), Back) << y;
    // Ticks across the centre line, 9 rows; dots of 2 rows; ticks across the vertical centre.
    for (int y : {317, 325}) EXPECT_EQ(At(g, 20, y), Grid) << y;
    for (int y : {316, 326}) EXPECT_EQ(At(g, 20, y), Back) << y;
    for (int y : {120, 121, 521, 522}) EXPECT_EQ(At(g, 40, y), Grid) << y;
    for (int y : {119, 122, 520, 523}) EXPECT_EQ(At(g, 40, y), Back) << y;
    for (int x : {497, 505}) EXPECT_EQ(At(g, x, 16), Grid) << x;
    for (int x : {496, 506}) EXPECT_EQ(At(g, x, 16), Back) << x;

    // +1.5 div is 120 rows above the zero row 322; the trace is 4 pixels thick.
    const uint32_t green = RgbFromBgr(in1.Color());
    EXPECT_EQ(in1.YCentre(), 322);
    EXPECT_EQ(in1.Point(25), QPoint(50, 202));
    for (int x : {50, 333, 950}) EXPECT_EQ(At(g, x, 202), green) << x;
    // Counts trace pixels in one column around row 202, so the test does not fix how the four rows
    // are split above and below it.
    int thickness = 0;
    for (int y = 190; y < 215; ++y) thickness += At(g, 333, y) == green;
    EXPECT_EQ(thickness, 4);

    // The level -2 div (row 482): triangles reaching 8 pixels in from each edge.
    for (const QPoint p : {QPoint(0, 482), QPoint(8, 482), QPoint(0, 474), QPoint(0, 490),
                           QPoint(993, 482), QPoint(1001, 474), QPoint(1001, 490)})
        EXPECT_EQ(At(g, p.x(), p.y()), green) << p.x() << "," << p.y();
    // One pixel further in or out than the triangles reach: 8 columns from each edge and 8 rows to
    // either side of 482.
    for (const QPoint p : {QPoint(9, 482), QPoint(0, 473), QPoint(0, 491), QPoint(992, 482)})
        EXPECT_NE(At(g, p.x(), p.y()), green) << p.x() << "," << p.y();
    EXPECT_EQ(trigger.Marker()[0], QPoint(993, 482));
}

TEST(Graphs, DualAndQuadImagesAtTwiceTheirSizeMapTheirChannels) {
    Scope s;
    s.HideAll();
    TAnalogChannel& in1 = s.channel(0);
    in1.SetDisplay(true);
    for (int i = 0; i < 2 * N; ++i) in1.SetSample(i, 2.0);  // +1 div
    s.graphs.RollPoints(N - 1);
    struct Case {
        TGraphKind kind;
        TMyGraph* graph;  // the one that holds In 1
        int height;
        QPoint gridLine;  // a line of this layout's grid
        int centreRow;
        int traceRow;
    };
    // Each row follows from its height. Dual: 322 / 2 + 1 = 162, and one division of about 40 rows
    // up is 122. Quad: 162 / 2 + 1 = 82, and about 20 rows up is 62.
    const Case cases[] = {{gkDual, &s.graphs.Dual(0), 322, {502, 30}, 162, 122},
                          {gkQuad, &s.graphs.Quad(0), 162, {501, 30}, 82, 62}};
    const uint32_t green = RgbFromBgr(in1.Color());
    for (const Case& c : cases) {
        // Resized while another layout is shown, then shown.
        for (int i = 0; i < (c.kind == gkDual ? 2 : 4); ++i) {
            // All graphs of the layout are resized, not just the one with In 1, because ShowLayout
            // maps each channel by the size of its own graph.
            TMyGraph& g = c.kind == gkDual ? s.graphs.Dual(i) : s.graphs.Quad(i);
            s.graphs.ResizeGraph(g, 1002, c.height);
        }
        // Here the size set while the layout was hidden reaches the channels. The samples are not
        // rolled again, so Resize alone must move the points to the new rows.
        s.ShowLayout(c.kind);
        s.graphs.RedrawGraphs();
        TMyGraph& g = *c.graph;
        ASSERT_EQ(g.Image().size(), QSize(1002, c.height)) << c.kind;
        EXPECT_EQ(At(g, c.gridLine.x(), c.gridLine.y()), Grid) << c.kind;
        EXPECT_EQ(At(g, c.gridLine.x() + 2, c.gridLine.y()), Back) << c.kind;
        EXPECT_EQ(in1.YCentre(), c.centreRow) << c.kind;
        for (int x : {50, 333, 950}) EXPECT_EQ(At(g, x, c.traceRow), green) << c.kind << " " << x;
    }
}
