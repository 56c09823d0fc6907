/*
 * Draws recordings onto images. A TReviewMapping ties seconds and volts to pixels; DrawView gets
 * one from its caller, DrawOverview makes its own for the whole file, and both hand it to
 * DrawChannel for each channel. VoltRange looks at the whole file, so the volt scale of
 * ViewMapping stays put while the view moves in time. X and Y divide by the mapping's spans, which
 * is why ViewMapping, DrawOverview and VoltRange widen an empty span. ComposePicture works on a
 * finished view and adds the legend beneath it.
 */
#include "review/reviewpainter.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "base/numberformat.h"
#include "base/readingtext.h"
#include "review/recording.h"
#include "scope/channels/pixelmath.h"
#include "scope/display/graphpainter.h"

namespace {

constexpr int XDivisions = 10;
constexpr int YDivisions = 8;
constexpr int LegendLineHeight = 16;
constexpr int LegendPadding = 4;

// Rows [first, last) that lie in a column of plot running from time start to end.
void RowsOfColumn(const TRecording& r, double start, double end, int64_t& first, int64_t& last) {
    // Both ends are found in the same way, so a row exactly on the edge between two columns
    // belongs to the right one and is not taken twice.
    first = r.RowAtOrAfter(start);
    last = r.RowAtOrAfter(end);
}

// One channel over the mapping's time range: a column per pixel from its lowest to its highest
// sample where columns hold several samples, else lines between the samples; a gap (NaN) breaks
// the line.
void DrawChannel(QPainter& painter, const TRecording& r, const TRecordingChannel& channel,
                 const TReviewMapping& m) {
    const int width = m.Plot.width();
    // One row more on either side lets the lines run on to the plot's edges. If rows 100 to 199
    // lie in view, rows 99 to 200 are drawn.
    const int64_t first = std::max<int64_t>(0, r.RowAtOrAfter(m.Start) - 1);
    const int64_t last = std::min(r.Rows(), r.RowAfter(m.End) + 1);
    if (last <= first) return;
    painter.setPen(ColorFromBgr(channel.Color));
    if (last - first <= width) {
        // A gap keeps its place among the points, with NoRow as its y, so the samples on either
        // side of it do not become neighbours.
        std::vector<QPoint> points;
        points.reserve(last - first);
        for (int64_t i = first; i < last; ++i)
            points.emplace_back(
                PixelRound(m.X(r.Times[i])),
                std::isnan(channel.Volts[i]) ? NoRow : PixelRound(m.Y(channel.Volts[i])));
        // A lone sample is doubled one pixel to the right, so that there is a line to draw.
        if (points.size() == 1) points.push_back(points.front() + QPoint(1, 0));
        PaintTrace(painter, points.data(), static_cast<int>(points.size()), channel.Color, 1);
        return;
    }
    const double perColumn = (m.End - m.Start) / width;
    int previousTop = 0, previousBottom = 0;
    bool previous = false;
    for (int x = 0; x < width; ++x) {
        int64_t a = 0, b = 0;
        RowsOfColumn(r, m.Start + x * perColumn, m.Start + (x + 1) * perColumn, a, b);
        // The last column also takes rows exactly at End, which the search above leaves out; the
        // overview would otherwise miss the file's last sample.
        if (x == width - 1) b = r.RowAfter(m.End);
        const TMinMax range = channel.Pyramid.Range(a, b);
        if (range.Empty) {
            // The next column with samples then starts afresh instead of reaching back across the
            // gap.
            previous = false;
            continue;
        }
        // Pixel rows count downwards, so the highest sample gives the smaller number.
        const int top = PixelRound(m.Y(range.Max));
        const int bottom = PixelRound(m.Y(range.Min));
        // Reaching to the column before, so a steep edge stays one unbroken line.
        const int from = previous ? std::min(top, previousBottom) : top;
        // If the column before covers rows 40 to 50 and this one 70 to 80, the line runs from 50
        // to 80.
        const int to = previous ? std::max(bottom, previousTop) : bottom;
        const int column = m.Plot.left() + x;
        painter.drawLine(column, from, column, to);
        // The column's own range is kept, not the lengthened one, or the lengthening would be
        // passed on to the next column.
        previousTop = top;
        previousBottom = bottom;
        previous = true;
    }
}

// The decimals that tell a view's divisions apart: those of the division itself (0.005 s: 3), one
// more where it has more digits (0.25 s: 2), none for divisions of seconds and more.
int TimeDecimals(double division) {
    // The division must be above zero. For 0.25 the logarithm gives 1 decimal, and 2.5 is not
    // whole, so it becomes 2; for 0.005 it gives 3, and 5 is whole. The 1e-9 keeps a rounding
    // error at exact powers of ten from adding a decimal.
    const int least = std::max(0, static_cast<int>(std::ceil(-std::log10(division) - 1e-9)));
    const double scaled = division * std::pow(10.0, least);
    return std::abs(scaled - std::round(scaled)) < 1e-6 * scaled ? least : least + 1;
}

void DrawLabels(QPainter& painter, const TReviewMapping& m) {
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRect plot = m.Plot;
    const QStringList texts = ReviewPainter::TimeLabels(m);
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, painter.fontMetrics().horizontalAdvance(text));
    // Every division labelled where the texts fit, else every second or fifth.
    const double spacing = plot.width() / double(XDivisions);
    // In a plot 500 pixels wide the divisions are 50 apart: texts 40 wide go under each, 60 wide
    // under every second, 100 wide under every fifth. All three steps divide 10, so both edges get
    // their turn.
    const int every = widest + 8 <= spacing ? 1 : widest + 8 <= 2 * spacing ? 2 : 5;
    int lastRight = -1;
    for (int d = 0; d <= XDivisions; d += every) {
        const int x = plot.left() + PixelRound(d * (plot.width() - 1) / double(XDivisions));
        const int width = painter.fontMetrics().horizontalAdvance(texts[d]) + 2;
        // The label is centred on its division but held inside the image, as ViewMapping leaves 4
        // pixels right of the plot. The inner max keeps the bounds of clamp in order when a text
        // is wider than the room.
        const int left = std::clamp(x - width / 2, 0, std::max(0, plot.right() + 4 - width));
        // The right edge's label, held inside the image, may not fit beside its neighbour.
        if (left < lastRight + 4) continue;
        lastRight = left + width;
        painter.drawText(QRect(left, plot.bottom() + 2, width, LegendLineHeight), Qt::AlignCenter,
                         texts[d]);
    }
    const QStringList volts = ReviewPainter::VoltLabels(m);
    for (int d = 0; d <= YDivisions; ++d) {
        const int y = plot.top() + PixelRound(d * (plot.height() - 1) / double(YDivisions));
        // Minus 8 centres the 16 pixel line on its grid line. With the plot's top at 2, the first
        // label would start at -6 and is moved to 0.
        const int top = std::clamp(y - 8, 0, plot.bottom() - 16);
        painter.drawText(QRect(0, top, plot.left() - 4, LegendLineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, volts[d]);
    }
}

}  // namespace

// Each division labelled with its own time or volts, not those of the pixel it is drawn on.
QStringList ReviewPainter::TimeLabels(const TReviewMapping& m) {
    // One number of decimals serves all the labels: a view of 2.5 s has divisions of 0.25 s and so
    // gets two.
    const int decimals = TimeDecimals((m.End - m.Start) / XDivisions);
    QStringList texts;
    for (int d = 0; d <= XDivisions; ++d)
        texts << FormatFixed(m.Start + d * (m.End - m.Start) / XDivisions, decimals) +
                     QStringLiteral(" s");
    return texts;
}

QStringList ReviewPainter::VoltLabels(const TReviewMapping& m) {
    QStringList texts;
    // Counts down from High, as the labels run from top to bottom: between 4 V and -4 V the third
    // text is for 2 V.
    for (int d = 0; d <= YDivisions; ++d)
        texts << VoltsReading(m.High - d * (m.High - m.Low) / YDivisions);
    return texts;
}

// Start falls on the plot's first pixel column and End on its last, hence width - 1: with left 64
// and width 501, the middle time lies at 314. Times outside the range give an x outside the plot.
double TReviewMapping::X(double time) const {
    return Plot.left() + (time - Start) / (End - Start) * (Plot.width() - 1);
}

double TReviewMapping::Y(double volts) const {
    return Plot.top() + (High - volts) / (High - Low) * (Plot.height() - 1);
}

// The inverse of X; the max avoids dividing by zero in a plot one pixel wide.
double TReviewMapping::TimeAt(double x) const {
    return Start + (x - Plot.left()) / std::max(1, Plot.width() - 1) * (End - Start);
}

double TReviewMapping::VoltsAt(double y) const {
    return High - (y - Plot.top()) / std::max(1, Plot.height() - 1) * (High - Low);
}

void ReviewPainter::VoltRange(const TRecording& recording, double& low, double& high) {
    TMinMax all;
    // Asks the pyramids, so they must have been built before anything is drawn.
    for (const TRecordingChannel& channel : recording.Channels)
        all.Take(channel.Pyramid.Range(0, channel.Volts.size()));
    low = all.Empty ? -1.0 : all.Min;
    high = all.Empty ? 1.0 : all.Max;
    // Samples from -1 to 3 V give -1.2 to 3.2. A constant 5 V has no span to take 5 percent of and
    // gets 4 to 6, so High stays above Low.
    const double margin = high > low ? (high - low) * 0.05 : 1.0;
    low -= margin;
    high += margin;
}

TReviewMapping ReviewPainter::ViewMapping(const TRecording& recording, QSize image, double start,
                                          double end) {
    TReviewMapping m;
    // At least 2 pixels each way, so that the width and height less one are never zero.
    m.Plot = QRect(LeftMargin, 2, std::max(2, image.width() - LeftMargin - 4),
                   std::max(2, image.height() - BottomMargin - 4));
    m.Start = start;
    m.End = end > start ? end : start + 1.0;
    VoltRange(recording, m.Low, m.High);
    return m;
}

void ReviewPainter::DrawOverview(QImage& image, const TRecording& recording, double viewStart,
                                 double viewEnd) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), ColorFromBgr(BackColor));
    TReviewMapping m;
    m.Plot = image.rect();
    m.Start = recording.FirstTime();
    // A file whose rows all share one time gets a second of width, since X divides by the span.
    m.End = recording.LastTime() > m.Start ? recording.LastTime() : m.Start + 1.0;
    VoltRange(recording, m.Low, m.High);
    for (const TRecordingChannel& channel : recording.Channels)
        DrawChannel(painter, recording, channel, m);
    painter.setPen(ColorFromBgr(BoxColor));
    const int left = PixelRound(m.X(viewStart));
    const int right = PixelRound(m.X(viewEnd));
    // Both corners belong to the rectangle, and left + 1 keeps the box visible when the view is
    // narrower than a pixel.
    painter.drawRect(QRect(QPoint(left, 0), QPoint(std::max(left + 1, right), image.height() - 1)));
}

void ReviewPainter::DrawView(QImage& image, const TRecording& recording,
                             const TReviewMapping& mapping) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    // PaintGrid is given only a size, so the origin is moved to the plot's corner for it. The
    // traces use image coordinates and need the origin back.
    painter.save();
    painter.translate(mapping.Plot.topLeft());
    TGridStyle grid;
    grid.BackColor = BackColor;
    grid.GridColor = GridColor;
    PaintGrid(painter, mapping.Plot.width(), mapping.Plot.height(), grid);
    painter.restore();
    // DrawChannel also draws towards rows just outside the view, which would run into the margins.
    // The labels stand in those margins, so the clip is lifted before them.
    painter.setClipRect(mapping.Plot);
    for (const TRecordingChannel& channel : recording.Channels)
        DrawChannel(painter, recording, channel, mapping);
    painter.setClipping(false);
    DrawLabels(painter, mapping);
}

QImage ReviewPainter::ComposePicture(const QImage& view, const std::vector<TLegendLine>& legend) {
    // A view 300 high with three legend lines gives 300 + 8 + 48 = 356.
    const int height =
        view.height() + 2 * LegendPadding + static_cast<int>(legend.size()) * LegendLineHeight;
    QImage picture(view.width(), height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(0, 0, view);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    int y = view.height() + LegendPadding;
    for (const TLegendLine& line : legend) {
        int x = LegendPadding;
        if (line.Swatch) {
            painter.fillRect(x, y + 3, 10, 10, ColorFromBgr(line.Color));
            x += 14;
        }
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, y, view.width() - x - LegendPadding, LegendLineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, line.Text);
        y += LegendLineHeight;
    }
    return picture;
}
