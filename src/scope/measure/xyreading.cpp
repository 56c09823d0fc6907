/*
 * Reads two signals plotted against each other: their frequencies, the ratio of these in small
 * whole numbers and, at 1:1, the phase between them. ReadXY drops unusable pairs, has MeasureWave
 * time each signal, then searches for the ratio, and each stage needs the one before it to
 * succeed.
 */
#include "scope/measure/xyreading.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "scope/measure/wavemeasure.h"

namespace {

// The pairs where both values are numbers.
void KeepPairs(const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& xs,
               std::vector<double>& ys) {
    // Values are dropped in pairs, so one index means the same pair in both lists; the tail of a
    // longer input is ignored.
    const size_t n = std::min(x.size(), y.size());
    for (size_t i = 0; i < n; ++i)
        if (std::isfinite(x[i]) && std::isfinite(y[i])) {
            xs.push_back(x[i]);
            ys.push_back(y[i]);
        }
}

std::optional<double> Phase(const std::vector<double>& x, const std::vector<double>& y,
                            double periodSamples) {
    // Whole periods only, so the means and the correlation carry no piece of a turn.
    const size_t whole = static_cast<size_t>(
        std::floor(x.size() / periodSamples) * periodSamples + 0.5);
    // For 1000 samples and a period of 300.4, three periods make 901.2, so 901 samples are used.
    // Less than one period gives 0 and no phase.
    const size_t n = std::min(whole, x.size());
    if (n < 3) return std::nullopt;
    double mx = 0, my = 0;
    for (size_t i = 0; i < n; ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= n;
    my /= n;
    double sxx = 0, syy = 0, sxy = 0, area = 0;
    for (size_t i = 0; i < n; ++i) {
        const double dx = x[i] - mx, dy = y[i] - my;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
        // Sums twice the signed area the figure encloses around its centre; its sign tells which
        // way the point turns.
        if (i + 1 < n) area += dx * (y[i + 1] - my) - (x[i + 1] - mx) * dy;
    }
    // A flat signal has no phase, and would divide by zero below.
    if (sxx <= 0 || syy <= 0) return std::nullopt;
    // Rounding could carry the quotient just past 1 and make the square root below fail.
    const double r = std::clamp(sxy / std::sqrt(sxx * syy), -1.0, 1.0);
    // The correlation gives only the cosine, so the turning direction supplies the sign: a
    // positive area, counterclockwise, means Y lags X and gives a negative angle.
    const double sine = std::sqrt(1.0 - r * r) * (area > 0 ? -1.0 : 1.0);
    return std::atan2(sine, r) * 180.0 / std::numbers::pi;
}

}  // namespace

TXYReading ReadXY(const std::vector<double>& x, const std::vector<double>& y,
                  double samplePeriod) {
    TXYReading reading;
    std::vector<double> xs, ys;
    KeepPairs(x, y, xs, ys);
    if (xs.size() < 3 || !(samplePeriod > 0)) return reading;
    const TWaveMeasurement mx = MeasureWave(xs, samplePeriod);
    const TWaveMeasurement my = MeasureWave(ys, samplePeriod);
    reading.XFrequency = mx.Frequency;
    reading.YFrequency = my.Frequency;
    if (!mx.Frequency || !my.Frequency) return reading;
    const double quotient = *mx.Frequency / *my.Frequency;
    // Denominators rise from 1 and the first match is kept; the RatioX test ends this outer loop,
    // as the break leaves only the inner one.
    for (int q = 1; q <= MaxRatioTerm && reading.RatioX == 0; ++q)
        for (int p = 1; p <= MaxRatioTerm; ++p) {
            // Skips unreduced pairs such as 2:4, already tried as 1:2.
            if (std::gcd(p, q) != 1) continue;
            const double ratio = static_cast<double>(p) / q;
            if (std::abs(quotient - ratio) <= RatioTolerance * ratio) {
                reading.RatioX = p;
                reading.RatioY = q;
                break;
            }
        }
    // MeasureWave sets Period whenever it sets Frequency, so it can be read here; dividing by
    // samplePeriod turns seconds into samples.
    if (reading.RatioX == 1 && reading.RatioY == 1)
        reading.PhaseDegrees = Phase(xs, ys, *mx.Period / samplePeriod);
    return reading;
}
