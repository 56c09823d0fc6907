#pragma once

#include <array>

#include "scope/measure/spectrum.h"

// A phasor as the workbench's table shows it.
struct TPhasorEntry {
    double Magnitude = 0.0;  // one-sided amplitude, volts
    double Degrees = 0.0;    // -180..180
};

// Harmonics 0..25 of a measured tone for the workbench: the constant part as harmonic 0 (angle
// 180 when negative), the tone and its harmonics with their amplitudes, and their angles from the
// transform taken at the instant the tone's own angle is 0, so a measured wave lines up with the
// presets whatever the moment its record began. Harmonics not measured stay 0.
std::array<TPhasorEntry, 26> SpectrumPhasors(const TSpectrum& spectrum);

// The largest absolute value of the wave the entries rebuild (harmonic 0 and the sum of
// harmonics 1..25 over one period, evaluated at many points of it).
double RebuiltWavePeak(const std::array<TPhasorEntry, 26>& entries);

// Divides every magnitude by the rebuilt wave's peak, so the wave fits the workbench's plane and
// time plot (scaled for values near 1), its ratios and angles kept. Returns the divisor, in the
// entries' volts; 1 and the entries as they were when they rebuild no wave.
double ScaleToUnitPeak(std::array<TPhasorEntry, 26>& entries);
