#include "phasors/phasorcanvas.h"

#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <cstdlib>

TCanvas::TCanvas(QImage* image) : FImage(image) {}

TCanvas::~TCanvas() = default;

TCanvas::TScope::TScope(TCanvas& canvas) : FCanvas(canvas) {
    if (FCanvas.FDepth++ == 0 && FCanvas.FImage) {
        FCanvas.FPainter = std::make_unique<QPainter>(FCanvas.FImage);
        FCanvas.FPainter->setRenderHint(QPainter::Antialiasing, false);
    }
}

TCanvas::TScope::~TScope() {
    if (--FCanvas.FDepth == 0) FCanvas.FPainter.reset();
}

QPainter& TCanvas::Painter(bool withBrush) {
    // Thin pens leave out the end point of a line; thicker lines are drawn as thin ones.
    QPen pen(PenColor, PenWidth <= 1 || !withBrush ? 1 : PenWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    FPainter->setPen(pen);
    if (withBrush) {
        FPainter->setBrush(BrushColor);
    } else {
        FPainter->setBrush(Qt::NoBrush);
    }
    return *FPainter;
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!FImage || x2 <= x1 || y2 <= y1) return;
    TScope scope(*this);
    Painter(true).drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanvas::Line(QPoint from, QPoint to) {
    const QPoint points[2] = {from, to};
    if (PenWidth <= 1) {
        if (!FImage) return;
        TScope scope(*this);
        Painter(false).drawLine(from, to);
    } else {
        Polyline(points, 2);
    }
}

void TCanvas::Polyline(const QPoint* points, int count) {
    if (!FImage || count < 2) return;
    TScope scope(*this);
    QPainter& painter = Painter(false);
    if (PenWidth <= 1) {
        painter.drawPolyline(points, count);
    } else {
        DrawSegments(points, count);
    }
}

void TCanvas::DrawSegments(const QPoint* points, int count) {
    // Each segment is drawn with its end point, PenWidth times side by side across its main
    // direction (down for a flat segment, right for a steep one), starting (PenWidth - 1) / 2
    // pixels before it: width 2 is the line and the one just below or right of it.
    FSegments.clear();
    const int first = -(PenWidth - 1) / 2;
    for (int i = 1; i < count; ++i) {
        const QPoint a = points[i - 1];
        const QPoint b = points[i];
        const QPoint across =
            std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y()) ? QPoint(0, 1) : QPoint(1, 0);
        for (int j = first; j < first + PenWidth; ++j)
            FSegments.emplace_back(a + j * across, b + j * across);
    }
    QPen pen = FPainter->pen();
    pen.setCapStyle(Qt::SquareCap);
    FPainter->setPen(pen);
    FPainter->drawLines(FSegments.data(), static_cast<int>(FSegments.size()));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (!FImage) return;
    TScope scope(*this);
    Painter(true).drawEllipse(QRect(x1, y1, x2 - x1, y2 - y1));
}

void TCanvas::CopyImage(const QImage& source) {
    if (!FImage) return;
    TScope scope(*this);
    FPainter->setCompositionMode(QPainter::CompositionMode_Source);
    FPainter->drawImage(0, 0, source);
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}
