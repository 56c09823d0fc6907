#pragma once

#include <QColor>
#include <QPoint>
#include <memory>
#include <vector>

class QImage;
class QLine;
class QPainter;

// Drawing on an image the way the graphs expect: the pen colour, pen width and brush colour stay
// set between calls, antialiasing is off, and the primitives cover the same pixels as the classic
// canvas calls (a rectangle from (x1, y1) to (x2, y2) covers columns x1..x2-1, a thin line leaves
// out its end point). A line of width w > 1 is w pixels thick across its main direction (width 2:
// the line and the one below it, or right of it when steep).
class TCanvas {
public:
    explicit TCanvas(QImage* image);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Keeps one painter open on the image while alive, for a run of primitives; scopes nest.
    // Without a scope each primitive opens and closes its own painter.
    class TScope {
    public:
        explicit TScope(TCanvas& canvas);
        ~TScope();
        TScope(const TScope&) = delete;
        TScope& operator=(const TScope&) = delete;

    private:
        TCanvas& FCanvas;
    };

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
    // Replaces every pixel with those of an image of the same size.
    void CopyImage(const QImage& source);

private:
    QPainter& Painter(bool withBrush);
    void DrawSegments(const QPoint* points, int count);

    QImage* FImage;
    std::unique_ptr<QPainter> FPainter;
    int FDepth = 0;
    std::vector<QLine> FSegments;  // scratch for thick lines
};
