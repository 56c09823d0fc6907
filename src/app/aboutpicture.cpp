/*
 * Paints the whole picture with QPainter in a fixed 256 by 256 coordinate space that is scaled to
 * the requested size. Layers go down back to front: bezel, screen, grid, circle, wave, phasor,
 * terminal posts. The circle, the wave and the arrow share one angle, radius and centre line, so
 * they stay matched when one of these values changes.
 */
#include "app/aboutpicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

QImage AboutPicture(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is in 256ths of the picture, pen widths included: at size 128 a pen of 2
    // paints 1 pixel.
    const double s = size / 256.0;
    p.scale(s, s);

    // Bezel and screen.
    QLinearGradient bezel(0, 0, 0, 256);
    bezel.setColorAt(0, QColor(70, 78, 92));
    bezel.setColorAt(1, QColor(28, 32, 40));
    // A new QImage holds uninitialised pixels, so this fill has to cover the whole square.
    p.fillRect(QRectF(0, 0, 256, 256), bezel);
    const QRectF screen(14, 14, 228, 228);
    QRadialGradient glow(screen.center(), 170);
    glow.setColorAt(0, QColor(14, 52, 46));
    glow.setColorAt(1, QColor(4, 18, 16));
    p.setPen(QPen(QColor(110, 120, 136), 2));
    p.setBrush(glow);
    p.drawRoundedRect(screen, 10, 10);

    // Grid: ten by ten divisions with a brighter centre cross.
    p.save();
    // The clip keeps grid lines off the frame; restore() below lifts it, or the posts at y 249
    // would be cut away.
    p.setClipRect(screen.adjusted(2, 2, -2, -2));
    const double div = screen.width() / 10;
    for (int i = 1; i < 10; ++i) {
        const bool centre = i == 5;
        p.setPen(QPen(centre ? QColor(70, 140, 120) : QColor(38, 84, 72), centre ? 1.2 : 0.8,
                      centre ? Qt::SolidLine : Qt::DotLine));
        p.drawLine(QPointF(screen.left() + i * div, screen.top()),
                   QPointF(screen.left() + i * div, screen.bottom()));
        p.drawLine(QPointF(screen.left(), screen.top() + i * div),
                   QPointF(screen.right(), screen.top() + i * div));
    }

    // The phasor on its circle (left) and the wave it traces (right), sharing the centre line.
    const double cy = screen.center().y();
    const double radius = 44;
    const QPointF centre(screen.left() + 2 * div + 4, cy);
    const double angle = std::numbers::pi / 3;  // 60 degrees
    const QPointF tip(centre.x() + radius * std::cos(angle), cy - radius * std::sin(angle));

    p.setPen(QPen(QColor(120, 200, 180, 170), 1.2));
    // Without this the screen's gradient brush would still fill the circle and, further down, the
    // wave's path.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);

    const double waveLeft = screen.left() + 4.5 * div;
    const double waveWidth = screen.right() - waveLeft - 6;
    QPainterPath wave;
    for (int i = 0; i <= 200; ++i) {
        const double x = waveLeft + waveWidth * i / 200.0;
        // The phase starts at the phasor's 60 degrees, so the wave begins at the tip's height, and
        // runs back 1.25 turns to -390. The sine is subtracted because y grows downwards.
        const double phase = angle - 2 * std::numbers::pi * 1.25 * i / 200.0;
        const QPointF point(x, cy - radius * std::sin(phase));
        if (i == 0)
            wave.moveTo(point);
        else
            wave.lineTo(point);
    }
    p.setPen(QPen(QColor(255, 214, 64, 70), 6));
    p.drawPath(wave);
    p.setPen(QPen(QColor(255, 226, 96), 2.2));
    p.drawPath(wave);

    // Projection of the tip onto the wave.
    p.setPen(QPen(QColor(255, 226, 96, 150), 1, Qt::DashLine));
    p.drawLine(tip, QPointF(waveLeft, tip.y()));

    // The phasor itself, with its arrow head.
    p.setPen(QPen(QColor(255, 96, 160), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, tip);
    const double head = 10;
    QPolygonF arrow;
    // The two rear corners lie 10 units back from the tip, 0.4 radians either side of the shaft.
    arrow << tip
          << QPointF(tip.x() - head * std::cos(angle - 0.4), tip.y() + head * std::sin(angle - 0.4))
          << QPointF(tip.x() - head * std::cos(angle + 0.4),
                     tip.y() + head * std::sin(angle + 0.4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 96, 160));
    p.drawPolygon(arrow);
    p.setBrush(QColor(230, 240, 236));
    p.drawEllipse(centre, 3, 3);
    p.restore();

    // Two terminal posts at the foot, as on the board.
    for (int i = 0; i < 2; ++i) {
        const QPointF post(96 + i * 64, 249);
        p.setPen(QPen(QColor(20, 20, 24), 1));
        p.setBrush(i == 0 ? QColor(200, 40, 40) : QColor(30, 30, 34));
        p.drawEllipse(post, 4.5, 4.5);
    }
    return image;
}
