// Reference traces on the live scope: where they lie, how they are drawn, how many are kept and
// what the picture's legend says of them.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/engine/graphplacement.h"
#include "scope/livescope.h"
#include "scope/measure/scopepicture.h"
#include "scope/reference/referencepoints.h"
#include "scope/reference/referencetraces.h"
#include "support/sentpackets.h"

namespace {

// The live scope as the window builds it, at 0.5 s/div with In 1 and Out 1 displayed.
struct Scope {
    TSentPackets sent;
    TLiveScope scope{sent, nullptr};
    TReferenceTraces& refs = scope.References();
    Scope() { scope.ChangeTimebase(TLiveScope::InitialTimePerDivItem); }

    int Item(const char* text) {
        for (int i = 0; i < TimePerDivCount; ++i)
            if (QLatin1String(TimePerDivItems[i]) == QLatin1String(text)) return i;
        ADD_FAILURE() << text;
        return 0;
    }
    // Fills a channel's ring with a wave and shows the window that ends at ring index last.
    void Fill(int channel, double volts, double hertz, int last = 700) {
        TAnalogChannel& c = scope.Channel(channel);
        for (int i = 0; i < c.Capacity(); ++i)
            c.SetSample(i, volts * std::sin(2 * M_PI * hertz * i * c.SamplePeriod()));
        c.FramePoints(last);
    }
    std::vector<TUnderlayTrace> Under(const TMyGraph& graph) {
        std::vector<TUnderlayTrace> traces;
        refs.UnderlayFor(graph, traces);
        return traces;
    }
    static TReferenceTrace Flat(const QString& name, double volts, int count = 501,
                                double period = 0.01) {
        TReferenceTrace trace;
        trace.Name = name;
        trace.Color = 0xFF0000;  // blue
        trace.SamplePeriod = period;
        trace.Volts.assign(count, static_cast<float>(volts));
        return trace;
    }
};

std::vector<QPoint> PointsOf(const TAnalogChannel& channel) {
    return {channel.Points(), channel.Points() + channel.NbPoints()};
}

}  // namespace

// A reference taken from the screen holds the values shown and, in every layout, lies point
// for point on the trace it came from, on that trace's graph only; the channel's position is in
// the values, so it is no exception.
TEST(References, FromTheScreenTheyLieOnTheLiveTraceInEveryLayout) {
    for (double position : {0.0, 0.5}) {
        Scope s;
        TAnalogChannel& out1 = s.scope.Channel(4);
        out1.SetPosition(position);
        s.Fill(4, 3.0, 0.7);
        QString error;
        ASSERT_TRUE(s.refs.AddFromScreen(4, error)) << error.toStdString();
        const TReferenceTrace& trace = s.refs.At(0).Trace;
        EXPECT_EQ(trace.Name, "Ref 1: Out 1");
        EXPECT_EQ(trace.Color, out1.Color());
        EXPECT_EQ(trace.SamplePeriod, out1.SamplePeriod());
        ASSERT_EQ(trace.Volts.size(), 501u);
        for (int i = 0; i < 501; ++i)
            ASSERT_EQ(trace.Volts[i], static_cast<float>(out1.DisplayedValue(i))) << i;
        for (TGraphKind kind : {gkSingle, gkDual, gkQuad}) {
            SCOPED_TRACE(testing::Message() << "layout " << kind << " position " << position);
            s.scope.Placement().ShowLayout(kind);
            out1.FramePoints(700);
            const TMyGraph& home = s.scope.Graphs().GraphFor(out1, kind);
            const std::vector<TUnderlayTrace> under = s.Under(home);
            ASSERT_EQ(under.size(), 1u);
            EXPECT_EQ(under[0].Points, PointsOf(out1));
            EXPECT_EQ(under[0].Color, DimmedColor(out1.Color(), TScopeGraphs::BackColor));
            std::vector<TMyGraph*> others = {&s.scope.Graphs().Single()};
            for (int d = 0; d < 2; ++d) others.push_back(&s.scope.Graphs().Dual(d));
            for (int q = 0; q < 4; ++q) others.push_back(&s.scope.Graphs().Quad(q));
            for (TMyGraph* other : others) {
                const bool elsewhere = other->Kind() == kind && other != &home;
                EXPECT_TRUE(!elsewhere || s.Under(*other).empty());
            }
        }
    }
}

// Drawn behind: a reference exactly under a live trace changes no pixel; one where no trace is
// shows in its dimmed colour, until it is hidden or removed.
TEST(References, DrawnDimmedBehindTheLiveTraces) {
    Scope s;
    s.Fill(0, 2.0, 1.0);
    TMyGraph& single = s.scope.Graphs().Single();
    s.scope.Graphs().RedrawGraphs();
    const QImage without = single.Image();
    QString error;
    ASSERT_TRUE(s.refs.AddFromScreen(0, error));
    EXPECT_EQ(single.Image(), without);

    // 3 V on In 1's 2 V/div: 1.5 divisions (60 rows) above the centre row 161, a pen of two.
    ASSERT_TRUE(s.refs.Add(Scope::Flat("Three volts", 3.0), error, 0));
    const QImage with = single.Image();
    const uint32_t dimmed = RgbFromBgr(DimmedColor(0xFF0000, TScopeGraphs::BackColor));
    EXPECT_EQ(dimmed, 0xFF6060DFu);  // halfway from blue to silver
    int drawn = 0;
    for (int x = 1; x < 500; ++x) {
        for (int y = 1; y < 320; ++y) {
            if (with.pixel(x, y) == without.pixel(x, y)) continue;
            ASSERT_EQ(with.pixel(x, y), dimmed) << x << "," << y;
            ASSERT_TRUE(y == 100 || y == 101) << x << "," << y;
            ++drawn;
        }
    }
    EXPECT_GT(drawn, 400);  // the whole width but where In 1's sine crosses it

    s.refs.SetDisplay(1, false);
    EXPECT_EQ(single.Image(), without);
    s.refs.SetDisplay(1, true);
    EXPECT_EQ(single.Image(), with);
    s.refs.Remove(1);
    EXPECT_EQ(single.Image(), without);
}

TEST(References, AtMostFourAreKeptUntilRemoved) {
    Scope s;
    QString error;
    for (const char* name : {"A", "B", "C", "D"})
        ASSERT_TRUE(s.refs.Add(Scope::Flat(name, 1.0), error)) << name;
    EXPECT_FALSE(s.refs.Add(Scope::Flat("E", 1.0), error));
    EXPECT_EQ(error, "The scope keeps at most 4 references: remove one before adding \"E\".");
    EXPECT_FALSE(s.refs.AddFromScreen(0, error));
    EXPECT_EQ(s.refs.Count(), 4);

    // A timebase change, a layout change and new frames keep them.
    s.scope.ChangeTimebase(s.Item("1 s"));
    s.scope.Placement().ShowLayout(gkQuad);
    s.Fill(0, 1.0, 1.0);
    ASSERT_EQ(s.refs.Count(), 4);

    s.refs.Remove(1);
    s.refs.Remove(7);  // none such
    ASSERT_EQ(s.refs.Count(), 3);
    EXPECT_EQ(s.refs.At(0).Trace.Name, "A");
    EXPECT_EQ(s.refs.At(1).Trace.Name, "C");
    EXPECT_EQ(s.refs.At(2).Trace.Name, "D");
    EXPECT_TRUE(s.refs.Add(Scope::Flat("", 1.0), error));
    EXPECT_EQ(s.refs.At(3).Trace.Name, "Reference 5");
}

TEST(References, TracesWithoutSamplesOrPeriodAreRefused) {
    Scope s;
    QString error;
    EXPECT_FALSE(s.refs.Add(Scope::Flat("Empty", 1.0, 0), error));
    EXPECT_EQ(error, "\"Empty\" cannot be a reference: it has no samples at a period above 0.");
    for (double period : {0.0, -0.01, std::nan("")}) {
        error.clear();
        EXPECT_FALSE(s.refs.Add(Scope::Flat("P", 1.0, 10, period), error)) << period;
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(s.refs.Count(), 0);
}

// A reference keeps its own time scale: after a timebase change its samples lie at their own
// period against the new time per division, first sample on the left edge, cut at the right.
TEST(References, ATimebaseChangeKeepsTheirOwnTimeScale) {
    struct Case {
        const char* item;
        int samples;     // drawn, up to the right edge
        int lastColumn;  // of the last one
    };
    const Case cases[] = {{"0.5 s", 501, 500}, {"1 s", 501, 250}, {"0.2 s", 201, 500}};
    for (const Case& c : cases) {
        Scope s;
        s.Fill(0, 2.0, 1.0);
        QString error;
        ASSERT_TRUE(s.refs.AddFromScreen(0, error));
        const std::vector<float> kept = s.refs.At(0).Trace.Volts;
        s.scope.ChangeTimebase(s.Item(c.item));
        EXPECT_EQ(s.refs.At(0).Trace.Volts, kept) << c.item;
        const std::vector<TUnderlayTrace> under = s.Under(s.scope.Graphs().Single());
        ASSERT_EQ(under.size(), 1u) << c.item;
        const std::vector<QPoint>& p = under[0].Points;
        EXPECT_EQ(p.front(), QPoint(0, s.scope.Channel(0).VoltsToRow(kept[0]))) << c.item;
        EXPECT_EQ(p.back().x(), c.lastColumn) << c.item;
        // Every sample up to the edge at its own time (10 ms at the new pixels per second), on a
        // point of its column or between the lowest and highest of them.
        const double pixelsPerSecond = 50.0 / TimePerDivTable[s.Item(c.item)];
        const TAnalogChannel& in1 = s.scope.Channel(0);
        ASSERT_LE(static_cast<int>(p.size()), c.samples + 10) << c.item;
        int found = 0;
        for (int j = 0; j < c.samples; ++j) {
            const int column = PixelRound(j * 0.01 * pixelsPerSecond);
            const int row = in1.VoltsToRow(kept[j]);
            int low = 1 << 30, high = -1;
            for (const QPoint& point : p)
                if (point.x() == column)
                    low = std::min(low, point.y()), high = std::max(high, point.y());
            found += low <= row && row <= high;
        }
        EXPECT_EQ(found, c.samples) << c.item;
    }
}

// A reference far longer than the screen costs at most four points a column and still shows
// its lowest and highest values.
TEST(References, ALongReferenceKeepsEachColumnsExtremes) {
    TReferenceTrace trace;
    trace.SamplePeriod = 0.0001;
    trace.Volts.resize(100000);
    for (size_t j = 0; j < trace.Volts.size(); ++j)
        trace.Volts[j] = static_cast<float>(j % 100 == 37 ? 6.0 : std::sin(j * 0.001));
    std::vector<QPoint> points;
    ReferencePoints(trace, TReferenceFrame{}, points);
    ASSERT_LE(points.size(), 4u * 501u);
    EXPECT_EQ(points.back().x(), 500);
    // 6 V on 2 V/div: 3 divisions, 120 rows above the centre row 161.
    int spikes = 0;
    for (const QPoint& p : points) spikes += p.y() == 41;
    EXPECT_EQ(spikes, 500);  // every column but the first, where the first spike is not yet
}

// Samples that are no number (a math channel's quotient by 0) leave a gap: one point at NoRow,
// nothing drawn at the rows of their columns, at the start, in the middle and at the end.
TEST(References, SamplesThatAreNoNumberLeaveAGap) {
    TReferenceTrace trace;
    trace.SamplePeriod = 0.01;  // a column a sample at 0.5 s/div
    for (int j = 0; j < 40; ++j)
        trace.Volts.push_back(j < 5 || (j >= 15 && j < 25) || j >= 35 ? NAN : 1.0f);
    std::vector<QPoint> points;
    ReferencePoints(trace, TReferenceFrame{}, points);
    std::vector<int> columns, gaps;
    for (const QPoint& p : points) {
        if (p.y() == NoRow) {
            gaps.push_back(p.x());
            continue;
        }
        EXPECT_EQ(p.y(), 161 - 20) << p.x();  // 1 V on 2 V/div: half a division of 40 rows
        columns.push_back(p.x());
    }
    EXPECT_EQ(gaps, (std::vector<int>{0, 15, 35}));
    std::vector<int> expected;
    for (int j = 5; j < 35; ++j)
        if (j < 15 || j >= 25) expected.push_back(j);
    EXPECT_EQ(columns, expected);
}

TEST(References, ThePicturesLegendNamesTheDisplayedOnes) {
    Scope s;
    QString error;
    ASSERT_TRUE(s.refs.AddFromScreen(0, error));
    ASSERT_TRUE(s.refs.Add(Scope::Flat("Yesterday", 1.0, 100, 0.002), error));
    ASSERT_TRUE(s.refs.Add(Scope::Flat("Hidden", 1.0), error));
    s.refs.SetDisplay(2, false);
    const QDateTime taken(QDate(2027, 1, 4), QTime(20, 0));
    const QStringList lines = s.scope.Picture().LegendLines(taken);
    // The time line, In 1, Out 1, then the references shown.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[3], "Ref 1: In 1   reference   2.000 V/div   100.0 Sa/s");
    EXPECT_EQ(lines[4], "Yesterday   reference   2.000 V/div   500.0 Sa/s");

    // Each beside the swatch of its colour as drawn.
    const QImage picture = s.scope.Picture().Compose(taken);
    const int graphs = s.scope.Graphs().Single().Image().height();
    auto swatch = [&](int line) {
        return picture.pixel(TScopePicture::Padding + 5, graphs + TScopePicture::Padding +
                                                             line * TScopePicture::LineHeight + 8);
    };
    EXPECT_EQ(swatch(3), RgbFromBgr(s.refs.DrawnColor(0)));
    EXPECT_EQ(swatch(4), RgbFromBgr(s.refs.DrawnColor(1)));
    EXPECT_EQ(swatch(1), RgbFromBgr(s.scope.Channel(0).Color()));
}
