/*
 * Reduces a stored trace to the points of a line on the screen and mixes colours for it.
 * ReferencePoints turns each sample into a column and a row, gathers neighbours of one column in a
 * TColumnSpan, and emits at most four points for each span when the column changes, a gap comes or
 * the trace ends. A point whose y is NoRow marks a gap.
 */
#include "scope/reference/referencepoints.h"

#include <algorithm>
#include <cmath>

#include "scope/channels/pixelmath.h"

namespace {

// One column's samples after the first: the lowest and highest rows and the last.
struct TColumnSpan {
    int Column = 0;
    int First = 0;
    int Low = 0;
    int High = 0;
    int Last = 0;
    int Count = 0;

    void Start(int column, int row) {
        Column = column;
        First = Low = High = Last = row;
        Count = 1;
    }
    void Take(int row) {
        Low = std::min(Low, row);
        High = std::max(High, row);
        Last = row;
        ++Count;
    }
    // Rows 5, 9, 2, 7 give 5, 2, 9, 7: the line enters and leaves at the true rows and still
    // covers the extremes between.
    void Emit(std::vector<QPoint>& points) const {
        points.emplace_back(Column, First);
        if (Count > 2) {
            points.emplace_back(Column, First <= Last ? Low : High);
            points.emplace_back(Column, First <= Last ? High : Low);
        }
        if (Count > 1) points.emplace_back(Column, Last);
    }
};

}  // namespace

void ReferencePoints(const TReferenceTrace& trace, const TReferenceFrame& frame,
                     std::vector<QPoint>& points) {
    points.clear();
    // Written as !(x > 0) so that NaN is rejected as well; the points then stay empty.
    if (trace.Volts.empty() || !(trace.SamplePeriod > 0) || !(frame.TimePerDiv > 0) ||
        !(frame.Scale > 0) || frame.XDivisions <= 0 || frame.YDivisions <= 0)
        return;
    // The same expressions as a channel's columns and rows, so equal inputs give equal pixels.
    const double pixelsPerSecond =
        static_cast<double>(frame.Width - 1) / frame.XDivisions / frame.TimePerDiv;
    const double pixelsPerVolt =
        static_cast<double>(frame.Height - 1) / frame.YDivisions / frame.Scale;
    const int centre = frame.Height / 2 + 1;
    const int lastColumn = frame.Width - 1;
    TColumnSpan span;
    bool spanOpen = false;
    const int count = static_cast<int>(trace.Volts.size());
    for (int j = 0; j < count; ++j) {
        const int column = PixelRound(j * trace.SamplePeriod * pixelsPerSecond);
        if (std::isnan(trace.Volts[j])) {
            // A sample that is no number (from a math channel) leaves a gap in the line.
            if (spanOpen) span.Emit(points);
            spanOpen = false;
            // A run of such samples leaves a single marker.
            if (points.empty() || points.back().y() != NoRow) points.emplace_back(column, NoRow);
            if (column >= lastColumn) break;
            continue;
        }
        // Rows count downwards: at 50 pixels per volt and centre 201, 2 V lands on row 101.
        const int row = centre - PixelRound(trace.Volts[j] * pixelsPerVolt);
        if (!spanOpen) {
            spanOpen = true;
            span.Start(column, row);
        } else if (column == span.Column) {
            span.Take(row);
        } else {
            span.Emit(points);
            span.Start(column, row);
        }
        // The sample that reaches the last column is still taken, so the line runs to the edge.
        if (column >= lastColumn) break;
    }
    if (spanOpen) span.Emit(points);
}

// Averages each 8-bit part separately, so no carry spills into the next: 0xFF over 0x00 gives
// 0x7F. Bits above the lower 24 come out 0.
uint32_t DimmedColor(uint32_t color, uint32_t background) {
    uint32_t dimmed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t a = (color >> shift) & 0xFF;
        const uint32_t b = (background >> shift) & 0xFF;
        dimmed |= ((a + b) / 2) << shift;
    }
    return dimmed;
}
