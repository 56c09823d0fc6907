/*
 * Turns a measured spectrum into table entries indexed by harmonic number, with angles taken
 * relative to the fundamental.
 */
#include "phasors/spectrumphasors.h"

#include <cmath>

namespace {

double WrapDegrees(double degrees) {
    // fmod leaves a value between -360 and 360, so one correction is enough: 190 becomes -170, and
    // -180 becomes 180.
    double a = std::fmod(degrees, 360.0);
    if (a > 180.0) a -= 360.0;
    if (a <= -180.0) a += 360.0;
    return a;
}

}  // namespace

std::array<TPhasorEntry, 26> SpectrumPhasors(const TSpectrum& spectrum) {
    std::array<TPhasorEntry, 26> entries{};
    entries[0].Magnitude = std::abs(spectrum.Mean);
    entries[0].Degrees = spectrum.Mean < 0.0 ? 180.0 : 0.0;
    if (spectrum.Harmonics.empty()) return entries;
    const double fundamental = spectrum.Harmonics.front().Degrees;
    for (const TSpectrumHarmonic& h : spectrum.Harmonics) {
        if (h.Number < 1 || h.Number >= static_cast<int>(entries.size())) continue;
        entries[h.Number].Magnitude = h.Amplitude;
        // With the fundamental at 30 degrees, a second harmonic at 100 becomes 100 - 2 * 30 = 40.
        entries[h.Number].Degrees = WrapDegrees(h.Degrees - h.Number * fundamental);
    }
    return entries;
}
