#include "response/tonemeasure.h"

#include <cmath>
#include <numbers>

#include "response/sweeppoint.h"

namespace {

TToneReading FromCosineAndSine(double a, double b) {
    return {std::hypot(a, b), WrapDegrees(std::atan2(-b, a) * 180.0 / std::numbers::pi)};
}

}  // namespace

TToneReading MeasureTone(const double* samples, int n, double cyclesPerSample) {
    if (n <= 0) return {};
    double mean = 0.0;
    double meanCos = 0.0;
    double meanSin = 0.0;
    const double w = 2.0 * std::numbers::pi * cyclesPerSample;
    for (int k = 0; k < n; ++k) {
        mean += samples[k];
        meanCos += std::cos(w * k);
        meanSin += std::sin(w * k);
    }
    mean /= n;
    meanCos /= n;
    meanSin /= n;
    // x - mean = a (cos - meanCos) + b (sin - meanSin), least squares.
    double cc = 0.0, ss = 0.0, cs = 0.0, xc = 0.0, xs = 0.0;
    for (int k = 0; k < n; ++k) {
        const double x = samples[k] - mean;
        const double c = std::cos(w * k) - meanCos;
        const double s = std::sin(w * k) - meanSin;
        cc += c * c;
        ss += s * s;
        cs += c * s;
        xc += x * c;
        xs += x * s;
    }
    const double determinant = cc * ss - cs * cs;
    // Samples that see the sine only at its zeros or peaks (half a cycle a sample) cannot tell
    // its cosine from its sine: the bin's own projection is all there is.
    if (determinant <= 1e-9 * cc * ss || determinant <= 0.0)
        return FromCosineAndSine(2.0 * xc / n, 2.0 * xs / n);
    return FromCosineAndSine((xc * ss - xs * cs) / determinant, (xs * cc - xc * cs) / determinant);
}
