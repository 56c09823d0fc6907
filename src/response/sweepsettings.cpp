/*
 * Turns a sweep's settings into an ascending list of frequencies: steps of a fixed ratio when a
 * logarithmic sweep gives no point count, a fixed number of points otherwise.
 */
#include "response/sweepsettings.h"

#include <algorithm>
#include <cmath>

namespace {

// Frequencies closer than this are one frequency.
constexpr double SameHz = 1e-9;

}  // namespace

std::vector<double> SweepFrequencies(const TSweepSettings& settings) {
    double start = std::clamp(settings.StartHz, SweepMinHz, SweepMaxHz);
    double stop = std::clamp(settings.StopHz, SweepMinHz, SweepMaxHz);
    if (start > stop) std::swap(start, stop);
    if (stop - start < SameHz) return {start};

    std::vector<double> frequencies;
    if (settings.Logarithmic && settings.PointCount <= 0) {
        const int perDecade = std::max(1, settings.PointsPerDecade);
        const double decades = std::log10(stop / start);
        // Steps that fall on the stop within rounding count as reaching it.
        const int steps = static_cast<int>(std::floor(decades * perDecade + 1e-6));
        // Each point comes from start, not from the one before, so rounding does not build up.
        // From 0.5 to 50 Hz at 10 per decade, steps is 20 and 21 points result.
        for (int i = 0; i <= steps; ++i)
            frequencies.push_back(start * std::pow(10.0, static_cast<double>(i) / perDecade));
        if (stop - frequencies.back() > SameHz * stop) frequencies.push_back(stop);
        frequencies.back() = stop;
        return frequencies;
    }
    // At least two points, so that count - 1 below is not zero.
    const int count = std::max(2, settings.PointCount);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / (count - 1);
        frequencies.push_back(settings.Logarithmic ? start * std::pow(stop / start, t)
                                                   : start + (stop - start) * t);
    }
    frequencies.back() = stop;
    return frequencies;
}
