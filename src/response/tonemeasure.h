#pragma once

// A channel's sine at one frequency: its amplitude (peak volts) and the phase of its cosine at
// the first sample, in degrees within (-180, 180].
struct TToneReading {
    double Magnitude = 0.0;
    double PhaseDegrees = 0.0;
};

// The single-bin DFT of n samples at cyclesPerSample (the frequency times the sample period):
// x[k] = A cos(2 pi c k + phi) + anything else reads as {A, phi}. Over a whole number of periods
// the bin rejects a constant and every other harmonic of the window exactly. When the window is
// a fraction of a period off (a period that is not a whole number of samples, as at the line's
// shortest sample period) the bin's cosine and sine are no longer orthogonal to each other and to
// a constant, and the sine's own image at -f would leak in (up to 5 degrees with 13 samples over
// 3 periods); so the cosine, the sine and the constant are fitted together by least squares at
// that frequency, which is the same reading over whole periods and an exact one for a pure sine
// over any window.
TToneReading MeasureTone(const double* samples, int n, double cyclesPerSample);
