#pragma once

#include <QPoint>
#include <vector>

#include "scope/channels/referencetrace.h"

// Where a reference lies on a graph: the graph's size and divisions, the time per division shown
// and the volts per division of the channel it is drawn with.
struct TReferenceFrame {
    int Width = 501;
    int Height = 321;
    int XDivisions = 10;
    int YDivisions = 8;
    double TimePerDiv = 0.5;
    double Scale = 2.0;

    bool operator==(const TReferenceFrame&) const = default;
};

// The points of a reference on a graph, worked out as a channel works out its trace: sample j at
// column j * period * pixels per second from the left edge and at the row of its volts from the
// graph's centre, so a reference taken from the screen lies on the trace it was taken from. The
// points stop at the first one on or past the right edge; where more than two samples fall on
// one column, that column keeps its first, lowest, highest and last, so a long reference costs
// at most four points a column. A sample that is no number (NaN) gives a point at NoRow: a
// gap in the line.
void ReferencePoints(const TReferenceTrace& trace, const TReferenceFrame& frame,
                     std::vector<QPoint>& points);

// A colour halfway to the graphs' background (both 0x00BBGGRR): how a reference is drawn.
uint32_t DimmedColor(uint32_t color, uint32_t background);
