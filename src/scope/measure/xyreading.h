#pragma once

#include <optional>
#include <vector>

// What the XY figure of two channels tells: the frequency ratio of a Lissajous figure when it is a
// small whole-number ratio, and for two sines of one frequency the phase of Y against X, read from
// the ellipse: its tilt gives the cosine (the correlation of the two), the sense it is traced in
// the sign (Y ahead of X turns it clockwise).
struct TXYReading {
    std::optional<double> XFrequency;
    std::optional<double> YFrequency;
    // X:Y = RatioX:RatioY in lowest terms, each at most MaxRatioTerm; 0:0 when none fits.
    int RatioX = 0;
    int RatioY = 0;
    // Degrees, -180 < phase <= 180, positive when Y leads X; only for a 1:1 figure.
    std::optional<double> PhaseDegrees;
};

inline constexpr int MaxRatioTerm = 8;
// How near the frequencies' quotient must come to a ratio, as a fraction of it.
inline constexpr double RatioTolerance = 0.02;

// Reads the samples x[i], y[i] (volts as shown), taken samplePeriod seconds apart.
TXYReading ReadXY(const std::vector<double>& x, const std::vector<double>& y, double samplePeriod);
