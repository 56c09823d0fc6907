#include "scope/display/graphpainter.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "scope/channels/pixelmath.h"

namespace {

// A horizontal or vertical line that stops one pixel short of its end point.
void LineTo(QPainter& p, int x0, int y0, int x1, int y1) {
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

// A tick across the horizontal centre line at column x, and one across the vertical centre at
// row y: 5 pixels long on the design image (2 either side), k times that on a bigger one.
void XTick(QPainter& p, int x, int h, int k) { LineTo(p, x, h / 2 + 2 * k, x, h / 2 - 2 * k - 1); }
void YTick(QPainter& p, int y, int w, int k) { LineTo(p, w / 2 - 2 * k, y, w / 2 + 2 * k + 1, y); }

void SingleGrid(QPainter& p, int w, int h, int xd, int yd, int k) {
    for (int i = 0; i <= xd; ++i) LineTo(p, i * w / xd, 0, i * w / xd, h);
    for (int i = 0; i <= 5 * xd; ++i) XTick(p, i * w / (5 * xd), h, k);
    for (int i = 0; i <= 5 * xd; ++i) {
        const int x = i * w / (5 * xd);
        LineTo(p, x, 3 * h / 16, x, 3 * h / 16 + k);
        LineTo(p, x, 13 * h / 16, x, 13 * h / 16 + k);
    }
    for (int i = 0; i <= yd; ++i) LineTo(p, 0, i * h / yd, w, i * h / yd);
    for (int i = 0; i <= 5 * yd; ++i) YTick(p, i * h / (5 * yd), w, k);
}

void DualGrid(QPainter& p, int w, int h, int xd, int yd) {
    for (int i = 0; i <= xd; ++i) LineTo(p, i * w / xd, 0, i * w / xd, h);
    for (int i = 0; i <= yd; ++i) LineTo(p, 0, i * h / yd, w, i * h / yd);
    LineTo(p, w / 2 + 1, 0, w / 2 + 1, h);
    LineTo(p, 0, h / 2 + 1, w, h / 2 + 1);
}

void QuadGrid(QPainter& p, int w, int h, int xd, int yd, int k) {
    for (int i = 0; i <= 2; ++i) LineTo(p, i * w / 2, 0, i * w / 2, h);
    for (int i = 0; i <= xd; ++i) XTick(p, i * w / xd, h, k);
    for (int i = 0; i <= 2; ++i) LineTo(p, 0, i * h / 2, w, i * h / 2);
    for (int i = 0; i <= yd; ++i) YTick(p, i * h / yd, w, k);
}

}  // namespace

void PaintGrid(QPainter& p, int w, int h, const TGridStyle& style) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setBrush(ColorFromBgr(style.BackColor));
    SetPen(p, style.GridColor, 1);
    p.drawRect(0, 0, w - 1, h - 1);
    const int xd = style.XDivisions;
    const int yd = style.YDivisions;
    const int k = std::max(1, style.LineScale);
    if (style.Grid && xd > 0 && yd > 0) {
        switch (style.Kind) {
            case gkSingle:
                SingleGrid(p, w, h, xd, yd, k);
                break;
            case gkDual:
                DualGrid(p, w, h, xd, yd);
                break;
            case gkQuad:
                QuadGrid(p, w, h, xd, yd, k);
                break;
        }
    }
    LineTo(p, 0, h / 2, w, h / 2);
}

void PaintTrace(QPainter& p, const QPoint* points, int count, uint32_t color, int width) {
    if (count <= 0) return;
    SetPen(p, color, width);
    // Runs of points between gaps (NoRow); a point alone is drawn as a dot.
    int first = 0;
    while (first < count) {
        while (first < count && points[first].y() == NoRow) ++first;
        int end = first;
        while (end < count && points[end].y() != NoRow) ++end;
        if (end - first == 1)
            p.drawPoint(points[first]);
        else if (end > first)
            p.drawPolyline(points + first, end - first);
        first = end;
    }
}

void PaintMarker(QPainter& p, const TMarkerShape& shape) {
    if (!shape.Triangles && !shape.Line) return;
    p.setRenderHint(QPainter::Antialiasing, false);
    const int y = shape.Row;
    const int w = shape.Width;
    const int s = shape.Size;
    SetPen(p, shape.Color, 1);
    p.setBrush(ColorFromBgr(shape.Color));
    if (shape.Triangles) {
        // The filled triangles (s, y), (0, y + s), (0, y - s) and (w - 1 - s, y), (w - 1, y + s),
        // (w - 1, y - s), outline included, row by row so both come out the same.
        const QColor color = ColorFromBgr(shape.Color);
        for (int dy = -s; dy <= s; ++dy) {
            const int length = s + 1 - std::abs(dy);
            p.fillRect(0, y + dy, length, 1, color);
            p.fillRect(w - length, y + dy, length, 1, color);
        }
    }
    if (shape.Line) LineTo(p, 0, y, w, y);
}

void PaintMarker(QImage& image, const TMarkerShape& shape) {
    if (!shape.Triangles && !shape.Line) return;
    QPainter p(&image);
    PaintMarker(p, shape);
}
