/*
 * Paints a scope image in layers: background and grid, then traces, then the marker's triangles
 * and line. PaintGrid must come first because its filled rectangle covers the whole area. Grid
 * lines go through LineTo, whose end point is left out, and the tick coordinates count on that.
 */
#include "scope/graphpainter.h"

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "scope/pixelmath.h"

namespace {

// A horizontal or vertical line that stops one pixel short of its end point.
void LineTo(QPainter& p, int x0, int y0, int x1, int y1) {
    // QPainter's integer drawLine includes both ends, so the end is pulled back one pixel towards
    // the start: 0 to 10 paints 0 to 9. Slanted lines are not drawn.
    if (x0 == x1) {
        if (y1 == y0) return;
        p.drawLine(x0, y0, x1, y1 > y0 ? y1 - 1 : y1 + 1);
    } else if (y0 == y1) {
        p.drawLine(x0, y0, x1 > x0 ? x1 - 1 : x1 + 1, y1);
    }
}

void SetPen(QPainter& p, uint32_t color, int width) {
    QPen pen(ColorFromBgr(color), width);
    p.setPen(pen);
}

void SingleGrid(QPainter& p, int w, int h, int xd, int yd) {
    // Multiplying before dividing keeps rounding errors from adding up. At i = xd the column is w,
    // just past the image, so the right edge comes from PaintGrid's rectangle.
    for (int i = 0; i <= xd; ++i) LineTo(p, i * w / xd, 0, i * w / xd, h);
    for (int i = 0; i <= 5 * xd; ++i) {
        const int x = i * w / (5 * xd);
        // Runs from h / 2 + 2 up to h / 2 - 2, five pixels centred on the middle row.
        LineTo(p, x, h / 2 + 2, x, h / 2 - 3);
    }
    for (int i = 0; i <= 5 * xd; ++i) {
        const int x = i * w / (5 * xd);
        // Single dots: with 8 divisions, 3/16 and 13/16 of the height are 1.5 and 6.5 divisions
        // down, midway between grid lines.
        LineTo(p, x, 3 * h / 16, x, 3 * h / 16 + 1);
        LineTo(p, x, 13 * h / 16, x, 13 * h / 16 + 1);
    }
    for (int i = 0; i <= yd; ++i) LineTo(p, 0, i * h / yd, w, i * h / yd);
    for (int i = 0; i <= 5 * yd; ++i) {
        const int y = i * h / (5 * yd);
        LineTo(p, w / 2 - 2, y, w / 2 + 3, y);
    }
}

void DualGrid(QPainter& p, int w, int h, int xd, int yd) {
    for (int i = 0; i <= xd; ++i) LineTo(p, i * w / xd, 0, i * w / xd, h);
    for (int i = 0; i <= yd; ++i) LineTo(p, 0, i * h / yd, w, i * h / yd);
    // With an even number of divisions this lies beside the centre line and makes it two pixels
    // thick.
    LineTo(p, w / 2 + 1, 0, w / 2 + 1, h);
    LineTo(p, 0, h / 2 + 1, w, h / 2 + 1);
}

void QuadGrid(QPainter& p, int w, int h, int xd, int yd) {
    // Full lines only at the edges and the centre; the divisions appear as ticks on the centre
    // lines.
    for (int i = 0; i <= 2; ++i) LineTo(p, i * w / 2, 0, i * w / 2, h);
    for (int i = 0; i <= xd; ++i) {
        const int x = i * w / xd;
        LineTo(p, x, h / 2 + 2, x, h / 2 - 3);
    }
    for (int i = 0; i <= 2; ++i) LineTo(p, 0, i * h / 2, w, i * h / 2);
    for (int i = 0; i <= yd; ++i) {
        const int y = i * h / yd;
        LineTo(p, w / 2 - 2, y, w / 2 + 3, y);
    }
}

}  // namespace

void PaintGrid(QPainter& p, int w, int h, const TGridStyle& style) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setBrush(ColorFromBgr(style.BackColor));
    SetPen(p, style.GridColor, 1);
    // An outlined rectangle covers one pixel more than its size each way, so this fills exactly w
    // by h.
    p.drawRect(0, 0, w - 1, h - 1);
    const int xd = style.XDivisions;
    const int yd = style.YDivisions;
    // Zero divisions would divide by zero in the grid functions.
    if (style.Grid && xd > 0 && yd > 0) {
        switch (style.Kind) {
            case gkSingle:
                SingleGrid(p, w, h, xd, yd);
                break;
            case gkDual:
                DualGrid(p, w, h, xd, yd);
                break;
            case gkQuad:
                QuadGrid(p, w, h, xd, yd);
                break;
        }
    }
    // The middle row is drawn even with the grid off.
    LineTo(p, 0, h / 2, w, h / 2);
}

void PaintTrace(QPainter& p, const QPoint* points, int count, uint32_t color) {
    if (count <= 0) return;
    SetPen(p, color, 2);
    p.drawPolyline(points, count);
}

void PaintMarker(QPainter& p, const TMarkerShape& shape) {
    if (!shape.Triangles && !shape.Line) return;
    p.setRenderHint(QPainter::Antialiasing, false);
    const int y = shape.Row;
    const int w = shape.Width;
    SetPen(p, shape.Color, 1);
    p.setBrush(ColorFromBgr(shape.Color));
    if (shape.Triangles) {
        // The filled triangles (4, y), (0, y + 4), (0, y - 4) and (w - 5, y), (w - 1, y + 4),
        // (w - 1, y - 4), outline included, row by row so both come out the same.
        const QColor color = ColorFromBgr(shape.Color);
        for (int dy = -4; dy <= 4; ++dy) {
            // Length 5 on the level's row shrinks to 1 four rows away; w - length keeps the right
            // triangle against the last column.
            const int length = 5 - std::abs(dy);
            p.fillRect(0, y + dy, length, 1, color);
            p.fillRect(w - length, y + dy, length, 1, color);
        }
    }
    if (shape.Line) LineTo(p, 0, y, w, y);
}

void PaintMarker(QImage& image, const TMarkerShape& shape) {
    // Tested before a painter is opened on the image for nothing.
    if (!shape.Triangles && !shape.Line) return;
    QPainter p(&image);
    PaintMarker(p, shape);
}
