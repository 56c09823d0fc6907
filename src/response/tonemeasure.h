#pragma once

// A channel's sine at one frequency: its amplitude (peak volts) and the phase of its cosine at
// the first sample, in degrees within (-180, 180].
struct TToneReading {
    double Magnitude = 0.0;
    double PhaseDegrees = 0.0;
};

// The single-bin DFT of n samples at cyclesPerSample (the frequency times the sample period):
// x[k] = A cos(2 pi c k + phi) + anything else reads as {A, phi}. Over a whole number of periods
// the bin rejects a constant and every other harmonic of the window exactly; the mean is taken
// away first all the same, so that a window a fraction of a period off (a period that is not a
// whole number of samples) keeps the offset out of the reading. What leaks then is the sine's
// own image at -f, an error of the order of 1 / (2 pi periods x samples a period) of the
// amplitude at worst.
TToneReading MeasureTone(const double* samples, int n, double cyclesPerSample);
