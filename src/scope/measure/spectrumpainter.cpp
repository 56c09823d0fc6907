/*
 * Turns a measured spectrum into a picture: grid, frame and axis figures first, then the curve,
 * the peak's marker and the texts. Scale maps hertz and dBV to pixels, and the drawing and placing
 * functions build it from the same size and spectrum, so their results agree. Draw takes the
 * places of its inner texts from Labels, which in turn gets the marker's rectangle from PeakMarker
 * and each number's first place from NumberPlace.
 */
#include "scope/measure/spectrumpainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "base/readingtext.h"

namespace {

// Margins in pixels around the plot: the left one holds the level figures, the bottom one the
// frequencies, the top one the unit. An image of 500 x 300 leaves a plot of 446 x 262.
constexpr int Left = 44, Top = 18, Right = 10, Bottom = 20, Divisions = 10;
constexpr double LabelHeight = 14;
constexpr int HarmonicLabelLines = 3;  // above its line, or one or two lines higher

// Where a frequency and a level fall on an image of the painter's layout.
struct Scale {
    Scale(QSize size, const TSpectrum& spectrum)
        : Plot(Left, Top, size.width() - Left - Right, size.height() - Top - Bottom),
          TopDbv(TSpectrumPainter::TopDbv(spectrum)),
          Nyquist(spectrum.SampleRate / 2.0) {}

    // Divides by Nyquist, so the sample rate must be positive before this is used.
    double X(double hz) const { return Plot.left() + Plot.width() * hz / Nyquist; }
    // Pixel rows grow downwards, so lower levels get larger values. The clamp holds levels outside
    // the 100 dB shown on the frame: with 10 dBV at the top, -40 falls halfway down and -200 on
    // the bottom edge.
    double Y(double dbv) const {
        const double span = TSpectrumPainter::DbPerDivision * Divisions;
        return Plot.top() + Plot.height() * std::clamp((TopDbv - dbv) / span, 0.0, 1.0);
    }
    QPointF At(const TSpectrumHarmonic& h) const { return QPointF(X(h.Hz), Y(h.Dbv)); }

    QRectF Plot;
    double TopDbv;
    double Nyquist;
};

// The red triangle whose tip marks the peak.
QPolygonF Marker(QPointF peak) {
    return QPolygonF({peak, peak + QPointF(-4, -7), peak + QPointF(4, -7)});
}

QString PeakText(const TSpectrumHarmonic& peak) {
    return QuantityReading(peak.Hz, QStringLiteral("Hz")) + QStringLiteral(", ") +
           PlainReading(peak.Dbv, QStringLiteral("dBV"));
}

}  // namespace

QFont TSpectrumPainter::Font() {
    QFont font;
    font.setPixelSize(10);
    return font;
}

double TSpectrumPainter::TopDbv(const TSpectrum& spectrum) {
    // Without a tone the scale starts from 0 dBV. The bin at 0 Hz can raise the top in both cases,
    // so a large constant part stays in view.
    double top = spectrum.HasPeak ? spectrum.Peak.Dbv : 0.0;
    if (!spectrum.Dbv.empty()) top = std::max(top, spectrum.Dbv.front());
    // A peak of -12 dBV gives ceil(-1.2) = -1, and -10 plus the spare division puts 0 dBV at the
    // top.
    return std::ceil(top / DbPerDivision) * DbPerDivision + DbPerDivision;
}

std::vector<TSpectrumLabel> TSpectrumPainter::Labels(QSize size, const TSpectrum& spectrum) {
    std::vector<TSpectrumLabel> labels;
    if (spectrum.Dbv.size() < 2 || !(spectrum.SampleRate > 0)) return labels;
    const Scale scale(size, spectrum);
    const QRectF& plot = scale.Plot;
    const QFontMetricsF metrics(Font());
    // Measured in the font that Draw sets, rounded up with 2 pixels to spare; with another font
    // the texts would not match their rectangles.
    auto width = [&](const QString& text) {
        return std::ceil(metrics.horizontalAdvance(text)) + 2;
    };

    if (!spectrum.HasPeak) {
        const QString text = QStringLiteral("no tone");
        labels.push_back({QRectF(plot.left() + 8, plot.top() + 2, width(text), LabelHeight), text});
        return labels;
    }
    // The peak's text at the top, beside the peak, on the side with the more room.
    const QPointF peak = scale.At(spectrum.Peak);
    const QString text = PeakText(spectrum.Peak);
    const double textWidth = width(text);
    // True when the peak lies in the right half, which puts the text on its left.
    const bool right = peak.x() > plot.center().x();
    labels.push_back({QRectF(right ? peak.x() - 8 - textWidth : peak.x() + 8, plot.top() + 2,
                             textWidth, LabelHeight),
                      text});

    // The peak's text and marker are entered first, so the numbers give way to them, and a later
    // harmonic gives way to an earlier one.
    std::vector<QRectF> taken = {labels.front().Rect, PeakMarker(size, spectrum)};
    for (const TSpectrumHarmonic& h : spectrum.Harmonics) {
        if (h.Number < 2 || h.Number > HarmonicLabels || !spectrum.StandsClear(h)) continue;
        const QRectF place = NumberPlace(size, spectrum, h);
        for (int line = 0; line < HarmonicLabelLines; ++line) {
            // Each try goes 14 pixels higher but stays 1 pixel below the plot's top: a first top
            // of 44 is followed by 30 and then 19, as 16 would leave the plot.
            QRectF rect = place.translated(0, -line * LabelHeight);
            rect.moveTop(std::max(rect.top(), plot.top() + 1));
            const bool free = std::none_of(taken.begin(), taken.end(),
                                           [&](const QRectF& t) { return t.intersects(rect); });
            if (!free) continue;
            taken.push_back(rect);
            labels.push_back({rect, QString::number(h.Number), h.Number});
            break;
        }
    }
    return labels;
}

QRectF TSpectrumPainter::PeakMarker(QSize size, const TSpectrum& spectrum) {
    if (!spectrum.HasPeak || !(spectrum.SampleRate > 0)) return {};
    return Marker(Scale(size, spectrum).At(spectrum.Peak)).boundingRect();
}

QRectF TSpectrumPainter::NumberPlace(QSize size, const TSpectrum& spectrum,
                                     const TSpectrumHarmonic& h) {
    const Scale scale(size, spectrum);
    const QRectF& plot = scale.Plot;
    const QPointF at = scale.At(h);
    // Centred on the line, with 2 pixels between the number's rectangle and the level.
    QRectF rect(at.x() - 10, at.y() - 16, 20, LabelHeight);
    // std::clamp needs its lower bound not above the upper one, so the plot must be at least 21
    // pixels wide, which means an image of at least 75.
    rect.moveLeft(std::clamp(rect.left(), plot.left() + 1, plot.right() - rect.width()));
    rect.moveTop(std::max(rect.top(), plot.top() + 1));
    return rect;
}

void TSpectrumPainter::Draw(QImage& image, const TSpectrum& spectrum, QColor trace) {
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::white);
    const Scale scale(image.size(), spectrum);
    const QRectF& plot = scale.Plot;
    const double top = scale.TopDbv;
    const double nyquist = scale.Nyquist;

    p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1, Qt::DotLine));
    for (int i = 1; i < Divisions; ++i) {
        p.drawLine(QPointF(plot.left() + plot.width() * i / Divisions, plot.top()),
                   QPointF(plot.left() + plot.width() * i / Divisions, plot.bottom()));
        p.drawLine(QPointF(plot.left(), plot.top() + plot.height() * i / Divisions),
                   QPointF(plot.right(), plot.top() + plot.height() * i / Divisions));
    }
    p.setPen(Qt::black);
    p.drawRect(plot);
    p.setFont(Font());
    // Every second division gets a figure: with 10 dBV at the top they run 10, -10 and so on down
    // to -90.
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
    // An empty spectrum still shows its grid and frame; leaving here also keeps Scale::X from
    // dividing by zero.
    if (spectrum.Dbv.size() < 2 || nyquist <= 0) return;

    QPolygonF line;
    line.reserve(static_cast<int>(spectrum.Dbv.size()));
    for (size_t k = 0; k < spectrum.Dbv.size(); ++k)
        line.append(QPointF(scale.X(k * spectrum.BinHz), scale.Y(spectrum.Dbv[k])));
    // One pixel wider and taller than the plot, so points lying exactly on the right or bottom
    // edge are still drawn.
    p.setClipRect(plot.adjusted(0, 0, 1, 1));
    p.setPen(QPen(trace, 1));
    p.drawPolyline(line);
    if (spectrum.HasPeak) {
        p.setPen(Qt::red);
        p.setBrush(Qt::red);
        p.drawPolygon(Marker(scale.At(spectrum.Peak)));
    }
    p.setClipping(false);
    for (const TSpectrumLabel& label : Labels(image.size(), spectrum)) {
        // "no tone" also carries harmonic 0, so it is written in red like the peak's text.
        const bool peak = label.Harmonic == 0;
        p.setPen(peak ? Qt::red : Qt::black);
        p.drawText(label.Rect, peak ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter,
                   label.Text);
    }
}
