#include "phasors/spectrum.h"

#include <algorithm>
#include <cmath>

#include "phasors/fft.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// The windowed samples and their sum, ready for the transform at any frequency.
struct Windowed {
    std::vector<double> Values;  // w[n] x[n]
    double WindowSum = 0.0;

    // sum of w[n] x[n] e^(-i 2 pi f n / fs), by a rotating phasor.
    std::complex<double> At(double hz, double sampleRate) const {
        const std::complex<double> step = std::polar(1.0, -2.0 * Pi * hz / sampleRate);
        std::complex<double> turn(1.0, 0.0);
        std::complex<double> sum(0.0, 0.0);
        for (size_t n = 0; n < Values.size(); ++n) {
            sum += Values[n] * turn;
            turn *= step;
            if ((n & 255) == 255) turn /= std::abs(turn);  // keeps the phasor on the unit circle
        }
        return sum;
    }
    double Amplitude(double hz, double sampleRate) const {
        return 2.0 * std::abs(At(hz, sampleRate)) / WindowSum;
    }
};

// The frequency in [low, high] where the windowed transform is largest (golden-section search).
double Strongest(const Windowed& w, double low, double high, double sampleRate) {
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double a = low, b = high;
    double c = b - ratio * (b - a), d = a + ratio * (b - a);
    double fc = w.Amplitude(c, sampleRate), fd = w.Amplitude(d, sampleRate);
    for (int i = 0; i < 48; ++i) {
        if (fc > fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - ratio * (b - a);
            fc = w.Amplitude(c, sampleRate);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + ratio * (b - a);
            fd = w.Amplitude(d, sampleRate);
        }
    }
    return (a + b) / 2.0;
}

TSpectrumHarmonic Measure(const Windowed& w, int number, double hz, double sampleRate) {
    const std::complex<double> sum = w.At(hz, sampleRate);
    TSpectrumHarmonic h;
    h.Number = number;
    h.Hz = hz;
    h.Amplitude = 2.0 * std::abs(sum) / w.WindowSum;
    h.Dbv = TSpectrumAnalyser::AmplitudeToDbv(h.Amplitude);
    h.Degrees = std::arg(sum) * 180.0 / Pi;
    return h;
}

}  // namespace

double TSpectrumAnalyser::AmplitudeToDbv(double amplitude) {
    const double rms = amplitude / std::sqrt(2.0);
    return rms > 0.0 ? std::max(FloorDbv, 20.0 * std::log10(rms)) : FloorDbv;
}

TSpectrum TSpectrumAnalyser::Analyse(const std::vector<double>& samples, double sampleRate,
                                     int harmonics) {
    TSpectrum result;
    result.SampleRate = sampleRate;
    const int count = static_cast<int>(samples.size());
    if (count < 8 || !(sampleRate > 0.0)) return result;
    int size = 16;
    while (size < count) size *= 2;
    result.BinHz = sampleRate / size;

    Windowed w;
    w.Values.resize(count);
    double windowedSum = 0.0;
    for (int n = 0; n < count; ++n) {
        const double window = 0.5 - 0.5 * std::cos(2.0 * Pi * n / (count - 1));
        w.Values[n] = window * samples[n];
        w.WindowSum += window;
        windowedSum += w.Values[n];
    }
    // Weighted by the window, a part period at either end hardly moves it.
    result.Mean = windowedSum / w.WindowSum;

    std::vector<double> re(size, 0.0), im(size, 0.0);
    std::copy(w.Values.begin(), w.Values.end(), re.begin());
    const TFFT fft(size);
    fft.Transform(re.data(), im.data());
    fft.BitReverse(re.data(), im.data());
    const int half = size / 2;
    std::vector<double> amplitude(half + 1);
    result.Dbv.resize(half + 1);
    for (int k = 0; k <= half; ++k) {
        amplitude[k] = (k == 0 ? 1.0 : 2.0) * std::hypot(re[k], im[k]) / w.WindowSum;
        result.Dbv[k] = k == 0
                            ? std::max(FloorDbv, 20.0 * std::log10(std::max(amplitude[0], 1e-12)))
                            : AmplitudeToDbv(amplitude[k]);
    }

    // The constant part spreads over two bins of the unpadded length on either side of 0 Hz.
    const int first = static_cast<int>(std::ceil(2.0 * size / count)) + 1;
    if (first >= half) return result;
    const int strongest = static_cast<int>(
        std::max_element(amplitude.begin() + first, amplitude.end() - 1) - amplitude.begin());
    const double peakHz =
        Strongest(w, (strongest - 1) * result.BinHz, (strongest + 1) * result.BinHz, sampleRate);
    result.HasPeak = true;
    result.Peak = Measure(w, 1, peakHz, sampleRate);

    // Each harmonic is looked for within half a bin of the unpadded length around its place.
    const double reach = 0.5 * sampleRate / count;
    for (int number = 1; number <= harmonics; ++number) {
        const double expected = number * peakHz;
        if (expected + reach >= sampleRate / 2.0) break;
        const double hz =
            number == 1 ? peakHz : Strongest(w, expected - reach, expected + reach, sampleRate);
        result.Harmonics.push_back(Measure(w, number, hz, sampleRate));
    }
    return result;
}
