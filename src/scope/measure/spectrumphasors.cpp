/*
 * Converts a measured spectrum into a table of phasors and scales that table by the peak of the
 * wave it describes. ScaleToUnitPeak relies on RebuiltWavePeak, which sums the entries as cosines.
 */
#include "scope/measure/spectrumphasors.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;
// Points of the period at which the rebuilt wave is evaluated: about 80 over each period of
// harmonic 25, so its peak reads within a thousandth.
constexpr int WavePoints = 2048;

// Brings an angle into the range above -180 up to and including 180; fmod keeps the sign, so -540
// becomes -180 and then 180.
double WrapDegrees(double degrees) {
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
    // Takes the first harmonic in the list as the tone itself.
    const double fundamental = spectrum.Harmonics.front().Degrees;
    for (const TSpectrumHarmonic& h : spectrum.Harmonics) {
        if (h.Number < 1 || h.Number >= static_cast<int>(entries.size())) continue;
        entries[h.Number].Magnitude = h.Amplitude;
        // Moving the time origin turns harmonic n by n times the tone's angle: with the tone at 30
        // degrees, a third harmonic at 100 becomes 10.
        entries[h.Number].Degrees = WrapDegrees(h.Degrees - h.Number * fundamental);
    }
    return entries;
}

double RebuiltWavePeak(const std::array<TPhasorEntry, 26>& entries) {
    double peak = 0.0;
    for (int i = 0; i < WavePoints; ++i) {
        const double turn = 2.0 * Pi * i / WavePoints;
        double value = 0.0;
        // At k = 0 the cosine is constant, and an angle of 180 makes it negative.
        for (size_t k = 0; k < entries.size(); ++k)
            value += entries[k].Magnitude * std::cos(k * turn + entries[k].Degrees * Pi / 180.0);
        peak = std::max(peak, std::abs(value));
    }
    return peak;
}

double ScaleToUnitPeak(std::array<TPhasorEntry, 26>& entries) {
    const double peak = RebuiltWavePeak(entries);
    if (!(peak > 0.0)) return 1.0;
    for (TPhasorEntry& e : entries) e.Magnitude /= peak;
    return peak;
}
