#include "scope/measure/spectrum.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

#include "base/conversions.h"
#include "base/fft.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

using Matrix3 = std::array<std::array<double, 3>, 3>;
using Vector3 = std::array<double, 3>;

double Determinant(const Matrix3& m) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// m x = b by Cramer's rule; false when m is singular.
bool Solve(const Matrix3& m, const Vector3& b, Vector3& x) {
    const double det = Determinant(m);
    if (!(std::abs(det) > 1e-9)) return false;
    for (int i = 0; i < 3; ++i) {
        Matrix3 column = m;
        for (int r = 0; r < 3; ++r) column[r][i] = b[r];
        x[i] = Determinant(column) / det;
    }
    return true;
}

// A tone fitted to the samples at one frequency: x[n] ~ Mean + Amplitude cos(w n + Degrees).
struct ToneFit {
    double Mean = 0.0;
    double Amplitude = 0.0;
    double Degrees = 0.0;
    double Explained = 0.0;  // the weighted energy the fit accounts for: the search maximises it
};

// The samples weighted by the Hann window, ready for a fit at any frequency.
class Windowed {
public:
    explicit Windowed(const std::vector<double>& samples)
        : FWeights(samples.size()), FValues(samples.size()) {
        const size_t count = samples.size();
        for (size_t n = 0; n < count; ++n) {
            FWeights[n] = 0.5 - 0.5 * std::cos(2.0 * Pi * n / (count - 1));
            FValues[n] = FWeights[n] * samples[n];
            FWindowSum += FWeights[n];
            FValueSum += FValues[n];
        }
    }

    const std::vector<double>& Weights() const { return FWeights; }
    const std::vector<double>& Values() const { return FValues; }
    double WindowSum() const { return FWindowSum; }
    // Weighted by the window, a part period at either end hardly moves it.
    double Mean() const { return FValueSum / FWindowSum; }

    // Least squares weighted by the window: other tones leak into the fit no more than into the
    // windowed transform, and solving for the cosine, the sine and the constant together undoes
    // the window's leakage between them (the tone's negative-frequency image and the constant
    // part, which add to the plain transform of a tone a few bins from 0 Hz or half the rate).
    ToneFit Fit(double hz, double sampleRate) const {
        // The transforms of the windowed samples at w and of the window at w and 2w.
        const std::complex<double> step = std::polar(1.0, -2.0 * Pi * hz / sampleRate);
        std::complex<double> turn(1.0, 0.0), x(0.0, 0.0), w1(0.0, 0.0), w2(0.0, 0.0);
        for (size_t n = 0; n < FValues.size(); ++n) {
            x += FValues[n] * turn;
            w1 += FWeights[n] * turn;
            w2 += FWeights[n] * (turn * turn);
            turn *= step;
            if ((n & 255) == 255) turn /= std::abs(turn);  // keeps the phasor on the unit circle
        }
        // The normal equations for (constant, cosine, sine), divided by the window's sum: the
        // weighted sums of cos, sin, cos^2, cos sin and sin^2 follow from w1 and w2.
        const double s = FWindowSum;
        const double c1 = w1.real() / s, s1 = -w1.imag() / s;
        const double c2 = w2.real() / s, s2 = -w2.imag() / s;
        const Matrix3 m = {
            {{1.0, c1, s1}, {c1, (1.0 + c2) / 2.0, s2 / 2.0}, {s1, s2 / 2.0, (1.0 - c2) / 2.0}}};
        const Vector3 b = {FValueSum / s, x.real() / s, -x.imag() / s};
        Vector3 c{};
        if (!Solve(m, b, c)) c = {b[0], 2.0 * b[1], 2.0 * b[2]};  // the plain transform
        ToneFit fit;
        fit.Mean = c[0];
        fit.Amplitude = std::hypot(c[1], c[2]);
        fit.Degrees = std::atan2(-c[2], c[1]) * 180.0 / Pi;
        fit.Explained = b[0] * c[0] + b[1] * c[1] + b[2] * c[2];
        return fit;
    }

private:
    std::vector<double> FWeights;  // w[n]
    std::vector<double> FValues;   // w[n] x[n]
    double FWindowSum = 0.0;
    double FValueSum = 0.0;
};

// The frequency in [low, high] where a tone fits best (golden-section search).
double Strongest(const Windowed& w, double low, double high, double sampleRate) {
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    auto fitness = [&](double hz) { return w.Fit(hz, sampleRate).Explained; };
    double a = low, b = high;
    double c = b - ratio * (b - a), d = a + ratio * (b - a);
    double fc = fitness(c), fd = fitness(d);
    for (int i = 0; i < 48; ++i) {
        if (fc > fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - ratio * (b - a);
            fc = fitness(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + ratio * (b - a);
            fd = fitness(d);
        }
    }
    return (a + b) / 2.0;
}

TSpectrumHarmonic Harmonic(int number, double hz, const ToneFit& fit) {
    TSpectrumHarmonic h;
    h.Number = number;
    h.Hz = hz;
    h.Amplitude = fit.Amplitude;
    h.Dbv = TSpectrumAnalyser::AmplitudeToDbv(h.Amplitude);
    h.Degrees = fit.Degrees;
    return h;
}

double Median(std::vector<double> values) {
    if (values.empty()) return TSpectrumAnalyser::FloorDbv;
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

bool TSpectrum::StandsClear(const TSpectrumHarmonic& harmonic) const {
    return harmonic.Dbv >= NoiseDbv + TSpectrumAnalyser::ClearOfNoiseDb &&
           harmonic.Amplitude >= InputVoltsPerCount;
}

double TSpectrumAnalyser::AmplitudeToDbv(double amplitude) {
    const double rms = amplitude / std::sqrt(2.0);
    return rms > 0.0 ? std::max(FloorDbv, 20.0 * std::log10(rms)) : FloorDbv;
}

TSpectrum TSpectrumAnalyser::Analyse(const std::vector<double>& given, double sampleRate,
                                     int harmonics) {
    // A math channel's values that are no number (a quotient by 0, a clipped source) hold the
    // value before them (the first finite one at the start), so one gap does not spoil the rest.
    std::vector<double> held;
    const bool gaps =
        std::any_of(given.begin(), given.end(), [](double v) { return !std::isfinite(v); });
    if (gaps) {
        held = given;
        const auto first =
            std::find_if(held.begin(), held.end(), [](double v) { return std::isfinite(v); });
        double last = first == held.end() ? 0.0 : *first;
        for (double& v : held) {
            if (std::isfinite(v))
                last = v;
            else
                v = last;
        }
    }
    const std::vector<double>& samples = gaps ? held : given;
    TSpectrum result;
    result.SampleRate = sampleRate;
    const int count = static_cast<int>(samples.size());
    if (count < 8 || !(sampleRate > 0.0)) return result;
    int size = 16;
    while (size < count) size *= 2;
    result.BinHz = sampleRate / size;

    const Windowed w(samples);
    result.Mean = w.Mean();
    std::vector<double> re(size, 0.0), im(size, 0.0);
    for (int n = 0; n < count; ++n) re[n] = w.Values()[n] - result.Mean * w.Weights()[n];
    const TFFT fft(size);
    fft.Transform(re.data(), im.data());
    fft.BitReverse(re.data(), im.data());
    const int half = size / 2;
    std::vector<double> amplitude(half + 1, 0.0);
    result.Dbv.resize(half + 1);
    result.Dbv[0] = std::max(FloorDbv, 20.0 * std::log10(std::max(std::abs(result.Mean), 1e-12)));
    for (int k = 1; k <= half; ++k) {
        amplitude[k] = 2.0 * std::hypot(re[k], im[k]) / w.WindowSum();
        result.Dbv[k] = AmplitudeToDbv(amplitude[k]);
    }
    result.NoiseDbv = Median(std::vector<double>(result.Dbv.begin() + 1, result.Dbv.end()));

    // Every bin above 0 Hz and below half the sample rate. A tone needs one whole period in the
    // samples to be told from a slope, and as much room below half the sample rate.
    const double lowest = sampleRate / count;
    const double highest = sampleRate / 2.0 - lowest;
    const int strongest = static_cast<int>(
        std::max_element(amplitude.begin() + 1, amplitude.end() - 1) - amplitude.begin());
    const double low = std::max(lowest, (strongest - 1) * result.BinHz);
    const double high = std::min(highest, (strongest + 1) * result.BinHz);
    if (!(high > low)) return result;
    const double peakHz = Strongest(w, low, high, sampleRate);
    // Pressed against the one-period limit, the best fit is a slope or a drift, not a tone.
    if (peakHz - lowest < 1e-3 * lowest) return result;
    const ToneFit tone = w.Fit(peakHz, sampleRate);
    const TSpectrumHarmonic peak = Harmonic(1, peakHz, tone);
    if (!result.StandsClear(peak)) return result;
    result.HasPeak = true;
    result.Peak = peak;
    result.Mean = tone.Mean;

    // Each harmonic is looked for within half a bin of the unpadded length around its place.
    const double reach = 0.5 * sampleRate / count;
    for (int number = 1; number <= harmonics; ++number) {
        const double expected = number * peakHz;
        if (expected + reach >= sampleRate / 2.0) break;
        if (number == 1) {
            result.Harmonics.push_back(peak);
            continue;
        }
        const double hz = Strongest(w, expected - reach, expected + reach, sampleRate);
        result.Harmonics.push_back(Harmonic(number, hz, w.Fit(hz, sampleRate)));
    }
    return result;
}
