#pragma once

#include <optional>
#include <vector>

// What one channel's screen of samples measures: the automatic measurements of the "Measure"
// group. Values are volts as shown (offset included), times in seconds.
struct TWaveMeasurement {
    int Count = 0;  // samples measured
    double Max = 0.0;
    double Min = 0.0;
    double PeakToPeak = 0.0;
    double Mean = 0.0;
    double Rms = 0.0;
    // From crossings of the mid level; empty when the screen holds no whole period.
    std::optional<double> Period;
    std::optional<double> Frequency;
    std::optional<double> Duty;  // fraction of a period spent above the mid level, 0..1
    int RisingEdges = 0;
    int FallingEdges = 0;
    // A sample lies at or beyond the converter's limits: the extremes are only bounds.
    bool Clipped = false;
};

// The channel's converter, for telling noise and clipping from the signal.
struct TWaveLimits {
    double Low = -1e300;         // lowest value the converter gives, as shown
    double High = 1e300;         // highest
    double VoltsPerCount = 0.0;  // one step of the converter
};

// Edges are counted with hysteresis: a rising edge needs the signal to go from below
// mid - h to above mid + h, h being this fraction of the peak-to-peak value, and never less
// than MinHysteresisCounts steps of the converter, so noise on a plateau or on a flat line is no
// edge. An edge's time is where the signal last crossed the mid level, interpolated between the
// two samples around it.
inline constexpr double HysteresisFraction = 0.1;
inline constexpr double MinHysteresisCounts = 5.0;

// Measures the samples values[0..] taken samplePeriod seconds apart.
TWaveMeasurement MeasureWave(const std::vector<double>& values, double samplePeriod,
                             const TWaveLimits& limits = {});
