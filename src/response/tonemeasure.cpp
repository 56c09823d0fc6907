#include "response/tonemeasure.h"

#include <cmath>
#include <numbers>

#include "response/sweeppoint.h"

TToneReading MeasureTone(const double* samples, int n, double cyclesPerSample) {
    if (n <= 0) return {};
    double mean = 0.0;
    for (int k = 0; k < n; ++k) mean += samples[k];
    mean /= n;
    double re = 0.0;
    double im = 0.0;
    const double w = 2.0 * std::numbers::pi * cyclesPerSample;
    for (int k = 0; k < n; ++k) {
        const double x = samples[k] - mean;
        re += x * std::cos(w * k);
        im -= x * std::sin(w * k);
    }
    return {2.0 * std::hypot(re, im) / n,
            WrapDegrees(std::atan2(im, re) * 180.0 / std::numbers::pi)};
}
