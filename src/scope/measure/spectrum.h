#pragma once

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
    double BinHz = 0.0;  // spacing of Dbv's points
    // RMS level of every bin from 0 Hz to half the sample rate: at 0 Hz the constant part, above
    // it the samples less their mean, so the constant part's window leakage hides no low tone.
    std::vector<double> Dbv;
    double NoiseDbv = 0.0;   // the median level of the bins above 0 Hz: the noise floor
    double Mean = 0.0;       // the constant part, volts (fitted with the tone when there is one)
    bool HasPeak = false;    // a tone stands clear of the noise floor (StandsClear)
    TSpectrumHarmonic Peak;  // interpolated between bins: its true frequency and level
    std::vector<TSpectrumHarmonic> Harmonics;  // 1.. of the peak, below half the sample rate

    // A level stands clear of the noise floor when it is ClearOfNoiseDb above the median bin
    // and its amplitude is at least one step of the board's input converter. The highest bin of
    // white noise, over 500 to 4096 samples, lies up to about 14 dB above their median, so 20 dB
    // leave a margin; a reading that flickers between two adjacent converter steps has a
    // fundamental of about 2 / pi of a step at most, which the second rule keeps out.
    bool StandsClear(const TSpectrumHarmonic& harmonic) const;
};

// The analysis behind the "Spectrum" view, on the workbench's radix-2 transform (the samples
// padded with zeros to a power of two). The strongest bin above 0 Hz is refined by a search for
// the frequency where a tone fits the samples best: the tone, its negative-frequency image and
// the constant part fitted together by least squares weighted with the window, so a sine reads
// its true level wherever it lies between bins, even with only two periods in the samples.
class TSpectrumAnalyser {
public:
    static constexpr double FloorDbv = -200.0;
    static constexpr double ClearOfNoiseDb = 20.0;

    // samples: volts at sampleRate; harmonics: how many of the peak's to measure.
    static TSpectrum Analyse(const std::vector<double>& samples, double sampleRate,
                             int harmonics = 25);

    // Volts RMS of a one-sided amplitude, in dBV.
    static double AmplitudeToDbv(double amplitude);
};
