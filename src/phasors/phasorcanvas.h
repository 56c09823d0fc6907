#pragma once

#include <QColor>
#include <QPoint>

class QImage;
class QPainter;

// Drawing on an image the way the graphs expect: the pen colour, pen width and brush colour stay
// set between calls, antialiasing is off, and the primitives cover the same pixels as the classic
// canvas calls (a rectangle from (x1, y1) to (x2, y2) covers columns x1..x2-1, a thin line leaves
// out its end point).
class TCanvas {
public:
    explicit TCanvas(QImage* image) : FImage(image) {}

    QColor PenColor = Qt::black;
    int PenWidth = 1;
    QColor BrushColor = Qt::white;

    QImage* Image() const { return FImage; }

    // Fills with the brush and outlines with the pen.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Line(QPoint from, QPoint to);
    // Nothing is drawn for fewer than two points.
    void Polyline(const QPoint* points, int count);
    // The ellipse inside (x1, y1)..(x2, y2), filled with the brush.
    void Ellipse(int x1, int y1, int x2, int y2);

private:
    void Prepare(QPainter& painter) const;

    QImage* FImage;
};
