#pragma once

#include <QPoint>
#include <cstdint>

#include "scope/display/graphkind.h"
#include "scope/display/markershape.h"

class QImage;
class QPainter;

// How the background of a graph looks. Colours are 0x00BBGGRR.
struct TGridStyle {
    TGraphKind Kind = gkSingle;
    bool Grid = true;
    uint32_t BackColor = 0xC0C0C0;
    uint32_t GridColor = 0x808080;
    int XDivisions = 10;
    int YDivisions = 8;
    // Ticks and dots are this many times their length on the design image; grid lines and the
    // border stay one pixel wide.
    int LineScale = 1;
};

// The drawing of the scope images, pixel for pixel: lines are drawn from their start point up
// to, but not including, their end point; antialiasing is off.

// Background with a one-pixel border, the grid of the style's kind (when on) and the centre line.
void PaintGrid(QPainter& painter, int width, int height, const TGridStyle& style);
// One trace: a poly-line of the given pen width through the points.
void PaintTrace(QPainter& painter, const QPoint* points, int count, uint32_t color, int width = 2);
// The level marker: two filled triangles on the edges and/or the level line.
void PaintMarker(QPainter& painter, const TMarkerShape& shape);
void PaintMarker(QImage& image, const TMarkerShape& shape);
