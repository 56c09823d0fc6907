#pragma once

#include <QColor>

#include "phasors/spectrum.h"

class QImage;

// Draws a spectrum: level in dBV (RMS) against frequency from 0 Hz to half the sample rate, ten
// divisions each way with a grid, the strongest tone marked with its frequency and level, and
// its first harmonics numbered above their lines.
class TSpectrumPainter {
public:
    static constexpr int HarmonicLabels = 5;  // 2nd .. 5th
    static constexpr double DbPerDivision = 10.0;

    static void Draw(QImage& image, const TSpectrum& spectrum, QColor trace);
    // The level at the top of the graph: the peak rounded up to 10 dB, with a division spare.
    static double TopDbv(const TSpectrum& spectrum);
};
