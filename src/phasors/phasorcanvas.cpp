#include "phasorcanvas.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>

void TCanvas::Prepare(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(PenColor, PenWidth);
    if (PenWidth <= 1) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    painter.setPen(pen);
    painter.setBrush(BrushColor);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!FImage || x2 <= x1 || y2 <= y1) return;
    QPainter painter(FImage);
    Prepare(painter);
    painter.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanvas::Line(QPoint from, QPoint to) {
    if (!FImage) return;
    QPainter painter(FImage);
    Prepare(painter);
    painter.drawLine(from, to);
}

void TCanvas::Polyline(const QPoint* points, int count) {
    if (!FImage || count < 2) return;
    QPainter painter(FImage);
    Prepare(painter);
    painter.drawPolyline(points, count);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (!FImage) return;
    QPainter painter(FImage);
    Prepare(painter);
    painter.drawEllipse(QRect(x1, y1, x2 - x1, y2 - y1));
}
