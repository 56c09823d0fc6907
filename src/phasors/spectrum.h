#pragma once

#include <complex>
#include <vector>

// One harmonic of the strongest tone: number 1 is the tone itself.
struct TSpectrumHarmonic {
    int Number = 0;
    double Hz = 0.0;
    double Amplitude = 0.0;  // volts, one-sided (peak) amplitude, corrected for the window
    double Dbv = 0.0;        // its RMS value in dB relative to 1 V
    double Degrees = 0.0;    // phase at the first sample, in degrees
};

// The magnitude spectrum of a run of samples, Hann windowed, and its strongest tone.
struct TSpectrum {
    double SampleRate = 0.0;
    double BinHz = 0.0;       // spacing of Dbv's points
    std::vector<double> Dbv;  // RMS level of every bin from 0 Hz to half the sample rate
    double Mean = 0.0;        // the constant part, volts (the windowed mean)
    bool HasPeak = false;
    TSpectrumHarmonic Peak;  // interpolated between bins: its true frequency and level
    std::vector<TSpectrumHarmonic> Harmonics;  // 1.. of the peak, below half the sample rate
};

// The analysis behind the "Spectrum" view, on the workbench's radix-2 transform (the samples
// padded with zeros to a power of two). Levels between bins come from the windowed transform
// evaluated at the tone's own frequency, found by a search around the strongest bin, so a sine
// reads its true level wherever it lies between bins.
class TSpectrumAnalyser {
public:
    static constexpr double FloorDbv = -200.0;

    // samples: volts at sampleRate; harmonics: how many of the peak's to measure.
    static TSpectrum Analyse(const std::vector<double>& samples, double sampleRate,
                             int harmonics = 25);

    // Volts RMS of a one-sided amplitude, in dBV.
    static double AmplitudeToDbv(double amplitude);
};
