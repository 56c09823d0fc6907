/*
 * Paints a spectrum in layers: background, grid and axis labels first, then the trace, the
 * harmonic numbers and the peak marker. TopDbv fixes the level scale, and two small mappings turn
 * hertz and dBV into pixels for everything plotted on it. A spectrum without points or sample rate
 * still gets its empty graph, and one without a peak stops after the trace.
 */
#include "phasors/spectrumpainter.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {

// Margins in pixels around the plot, which hold the axis labels.
constexpr int Left = 44, Top = 18, Right = 10, Bottom = 20, Divisions = 10;

}  // namespace

double TSpectrumPainter::TopDbv(const TSpectrum& spectrum) {
    double top = spectrum.HasPeak ? spectrum.Peak.Dbv : 0.0;
    // The first point is the constant part, which the peak search leaves out, so it may be higher
    // than the peak.
    if (!spectrum.Dbv.empty()) top = std::max(top, spectrum.Dbv.front());
    // A highest level of -23.5 rounds up to -20 and the spare division makes the top -10.
    return std::ceil(top / DbPerDivision) * DbPerDivision + DbPerDivision;
}

void TSpectrumPainter::Draw(QImage& image, const TSpectrum& spectrum, QColor trace) {
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::white);
    const QRectF plot(Left, Top, image.width() - Left - Right, image.height() - Top - Bottom);
    const double top = TopDbv(spectrum);
    const double span = DbPerDivision * Divisions;
    const double nyquist = spectrum.SampleRate / 2.0;
    // Divides by nyquist, so it may be called only after the return below for a zero sample rate.
    auto x = [&](double hz) { return plot.left() + plot.width() * hz / nyquist; };
    auto y = [&](double dbv) {
        // Levels outside the scale are held at its edges: with the top at 10 the scale ends at
        // -90, and a level of -200 lies on the bottom line.
        return plot.top() + plot.height() * std::clamp((top - dbv) / span, 0.0, 1.0);
    };

    p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1, Qt::DotLine));
    for (int i = 1; i < Divisions; ++i) {
        p.drawLine(QPointF(plot.left() + plot.width() * i / Divisions, plot.top()),
                   QPointF(plot.left() + plot.width() * i / Divisions, plot.bottom()));
        p.drawLine(QPointF(plot.left(), plot.top() + plot.height() * i / Divisions),
                   QPointF(plot.right(), plot.top() + plot.height() * i / Divisions));
    }
    p.setPen(Qt::black);
    p.drawRect(plot);
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    // Labels every second division on both axes; a top of 10 gives 10, -10, -30 and so on down to
    // -90.
    for (int i = 0; i <= Divisions; i += 2) {
        const double yy = plot.top() + plot.height() * i / Divisions;
        p.drawText(QRectF(0, yy - 7, Left - 4, 14), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(top - i * DbPerDivision, 'f', 0));
        if (nyquist > 0) {
            const double xx = plot.left() + plot.width() * i / Divisions;
            const QString hz = QString::number(nyquist * i / Divisions, 'g', 4);
            // The last label carries the unit and ends at the image's edge.
            if (i == Divisions)
                p.drawText(QRectF(xx - 60, plot.bottom() + 2, 60 + Right, Bottom - 2),
                           Qt::AlignRight | Qt::AlignVCenter, hz + QStringLiteral(" Hz"));
            else
                p.drawText(QRectF(xx - 30, plot.bottom() + 2, 60, Bottom - 2), Qt::AlignCenter, hz);
        }
    }
    p.drawText(QRectF(2, 0, Left + 40, Top), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("dBV"));
    if (spectrum.Dbv.size() < 2 || nyquist <= 0) return;

    QPolygonF line;
    line.reserve(static_cast<int>(spectrum.Dbv.size()));
    for (size_t k = 0; k < spectrum.Dbv.size(); ++k)
        line.append(QPointF(x(k * spectrum.BinHz), y(spectrum.Dbv[k])));
    // The extra pixel at the right and bottom keeps a trace lying on those border lines from being
    // cut off.
    p.setClipRect(plot.adjusted(0, 0, 1, 1));
    p.setPen(QPen(trace, 1));
    p.drawPolyline(line);
    if (!spectrum.HasPeak) return;

    p.setPen(Qt::black);
    for (const TSpectrumHarmonic& h : spectrum.Harmonics) {
        // Number 1 is the tone itself, which the red marker below shows.
        if (h.Number < 2 || h.Number > HarmonicLabels) continue;
        p.drawText(QRectF(x(h.Hz) - 10, y(h.Dbv) - 16, 20, 14), Qt::AlignCenter,
                   QString::number(h.Number));
    }
    const QPointF peak(x(spectrum.Peak.Hz), y(spectrum.Peak.Dbv));
    p.setPen(Qt::red);
    p.setBrush(Qt::red);
    // A triangle standing on its tip, which touches the peak's level from above.
    p.drawPolygon(QPolygonF({peak, peak + QPointF(-4, -7), peak + QPointF(4, -7)}));
    p.setClipping(false);
    const QString text = QStringLiteral("%1 Hz, %2 dBV")
                             .arg(spectrum.Peak.Hz, 0, 'f', 3)
                             .arg(spectrum.Peak.Dbv, 0, 'f', 2);
    // The text goes to the side with more room: left of the marker when the peak lies in the right
    // half.
    const bool right = peak.x() > plot.center().x();
    p.drawText(QRectF(right ? peak.x() - 158 : peak.x() + 8, plot.top() + 2, 150, 14),
               (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
}
