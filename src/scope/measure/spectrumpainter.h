#pragma once

#include <QColor>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

#include "scope/measure/spectrum.h"

class QFont;
class QImage;

// A text written inside the graph, and the rectangle it takes.
struct TSpectrumLabel {
    QRectF Rect;
    QString Text;
    int Harmonic = 0;  // the number of the harmonic it names; 0 for the peak's text
};

// Draws a spectrum: level in dBV (RMS) against frequency from 0 Hz to half the sample rate, ten
// divisions each way with a grid, the strongest tone marked with its frequency and level (or
// "no tone" in its place), and those of its first harmonics that stand clear of the noise
// numbered above their lines.
class TSpectrumPainter {
public:
    static constexpr int HarmonicLabels = 5;  // 2nd .. 5th
    static constexpr double DbPerDivision = 10.0;

    static void Draw(QImage& image, const TSpectrum& spectrum, QColor trace);
    // The level at the top of the graph: the peak rounded up to 10 dB, with a division spare.
    static double TopDbv(const TSpectrum& spectrum);
    // The texts Draw writes inside the graph of an image of that size: the peak's text (or
    // "no tone") first, then the harmonics' numbers. A number that would overlap the peak's
    // text, its marker or another number moves up a line or two, or is left out.
    static std::vector<TSpectrumLabel> Labels(QSize size, const TSpectrum& spectrum);
    // The rectangle of the peak's marker, a triangle whose tip is the peak; empty without one.
    static QRectF PeakMarker(QSize size, const TSpectrum& spectrum);
    // A harmonic's number just above its line, inside the graph, with nothing in its way.
    static QRectF NumberPlace(QSize size, const TSpectrum& spectrum, const TSpectrumHarmonic& h);
    // The font of every text in the picture.
    static QFont Font();
};
