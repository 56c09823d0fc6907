/*
 * Loads waveforms into the workbench in two matching forms: samples of the ideal wave and the
 * Fourier coefficients of harmonics 0..25. Apart from the two custom entries, which ask for an
 * input mode, a loader fills the wave, enters its series through the workbench's editor path and
 * finally copies the first period over the second.
 */
#include "phasors/phasorpresets.h"

#include <cmath>
#include <numbers>

#include "base/polarmath.h"
#include "phasors/phasorworkbench.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr int Period = TPhasorWorkbench::StepsPerPeriod;

// Writes f(i) into the first period of the ideal wave.
template <typename F>
void FillPeriod(TPhasorWorkbench& workbench, F f) {
    for (int i = 0; i < Period; ++i) workbench.IdealWave()[i] = f(i);
}

// Enters harmonic 0 and then harmonics 1..25 in that order; the current harmonic ends at 26.
template <typename F>
void EnterSeries(TPhasorWorkbench& workbench, TRect constant, F harmonic) {
    workbench.SetCurrentHarmonic(0);
    workbench.EnterPhasor(constant.X, constant.Y);
    // Ascending order matters, because StorePhasor builds each tip on the tip of the harmonic
    // before it.
    for (int k = 1; k < TPhasorWorkbench::HarmonicCount; ++k) {
        workbench.SetCurrentHarmonic(k);
        const TRect entry = harmonic(k);
        workbench.EnterPhasor(entry.X, entry.Y);
    }
    // One past the last harmonic, so a further EnterPhasor does nothing until a harmonic is
    // chosen.
    workbench.SetCurrentHarmonic(TPhasorWorkbench::HarmonicCount);
}

}  // namespace

QStringList PresetItemTexts() {
    return {QStringLiteral("Custom Phasors"), QStringLiteral("Custom Time"),
            QStringLiteral("Square"),         QStringLiteral("Rectangular Pulse"),
            QStringLiteral("Bipolar Pulse"),  QStringLiteral("Triangle"),
            QStringLiteral("Sawtooth"),       QStringLiteral("Rectified Cosine"),
            QStringLiteral("Impulse train")};
}

void LoadCustomPhasors(TPhasorWorkbench& workbench) {
    FillPeriod(workbench, [](int) { return 0.0; });
    workbench.SetCurrentHarmonic(0);
    workbench.EnterPhasor(0, 0);
    workbench.CopyFirstPeriod();
    // The commit inside EnterPhasor leaves the current harmonic at 0, so harmonic 1 has to be
    // chosen after it.
    workbench.SetCurrentHarmonic(1);
    workbench.RequestInputMode(1);
}

void LoadCustomTime(TPhasorWorkbench& workbench) {
    workbench.RequestInputMode(2);
    workbench.IdealWave().fill(0.0);
}

void LoadSquare(TPhasorWorkbench& workbench) {
    FillPeriod(workbench, [](int i) { return (i < 64 || i >= 192) ? 0.5 : -0.5; });
    EnterSeries(workbench, {0, 0}, [](int k) { return TRect{Sinc(k * 0.5), 0}; });
    workbench.CopyFirstPeriod();
}

void LoadRectangularPulse(TPhasorWorkbench& workbench) {
    FillPeriod(workbench, [](int i) { return (i < 32 || i >= 224) ? 0.75 : 0.0; });
    // The mean is 64 of 256 steps at 0.75, which is 0.1875; the higher harmonics are scaled by
    // twice that, 0.375.
    EnterSeries(workbench, {0.1875 * Sinc(0), 0}, [](int k) {
        return TRect{0.375 * Sinc(k * 0.25), 0};
    });
    workbench.CopyFirstPeriod();
}

void LoadBipolarPulse(TPhasorWorkbench& workbench) {
    FillPeriod(workbench, [](int i) {
        if (i < 32 || i >= 224) return 0.75;
        if (i >= 96 && i < 160) return -0.75;
        return 0.0;
    });
    EnterSeries(workbench, {0, 0}, [](int k) {
        // Shifting this wave by 128 steps negates it (step 0 is 0.75, step 128 is -0.75), so its
        // even harmonics vanish.
        return k % 2 == 1 ? TRect{0.75 * Sinc(k * 0.25), 0} : TRect{0, 0};
    });
    workbench.CopyFirstPeriod();
}

void LoadTriangle(TPhasorWorkbench& workbench) {
    FillPeriod(workbench,
               [](int i) { return i < 128 ? (i - 64) * (-0.75) / 64 : (i - 192) * 0.75 / 64; });
    EnterSeries(workbench, {0, 0}, [](int k) {
        const double half = Sinc(k * 0.5);
        return TRect{1.5 * (half * half - Sinc(k)), 0};
    });
    workbench.CopyFirstPeriod();
}

void LoadSawtooth(TPhasorWorkbench& workbench) {
    FillPeriod(workbench, [](int i) { return i < 128 ? i * 0.75 / 128 : (i - 256) * 0.75 / 128; });
    EnterSeries(workbench, {0, 0}, [](int k) {
        // The ramp is odd about step 0, so the entries are purely imaginary; k starts at 1, which
        // keeps the divisor from being zero.
        return TRect{0, 1.5 * std::cos(k * Pi) / (k * Pi)};
    });
    workbench.CopyFirstPeriod();
}

void LoadRectifiedCosine(TPhasorWorkbench& workbench) {
    FillPeriod(workbench, [](int i) { return 0.75 * std::fabs(std::cos(2 * Pi * i / 512)); });
    EnterSeries(workbench, {0.375 * (Sinc(-0.5) + Sinc(0.5)), 0}, [](int k) {
        return TRect{0.75 * (Sinc(k - 0.5) + Sinc(k + 0.5)), 0};
    });
    workbench.CopyFirstPeriod();
}

void LoadImpulseTrain(TPhasorWorkbench& workbench) {
    for (int i = 0; i < TPhasorWorkbench::TimeStepCount; ++i)
        workbench.IdealWave()[i] = i == 0 ? 1.0 : 0.0;
    // At step 0 the harmonics are all in phase and add up to 0.02 + 25 * 0.04 = 1.02, close to the
    // ideal 1.0.
    EnterSeries(workbench, {0.02, 0}, [](int) { return TRect{0.04, 0}; });
    // Puts the second impulse at step 256, which the loop above set to 0.
    workbench.CopyFirstPeriod();
}

void LoadPreset(TPhasorWorkbench& workbench, int index) {
    using Loader = void (*)(TPhasorWorkbench&);
    // Same order as PresetItemTexts, because the list index selects the entry.
    static constexpr Loader loaders[PresetCount] = {
        LoadCustomPhasors,    LoadCustomTime,      LoadSquare,
        LoadRectangularPulse, LoadBipolarPulse,    LoadTriangle,
        LoadSawtooth,         LoadRectifiedCosine, LoadImpulseTrain};
    if (index >= 0 && index < PresetCount) loaders[index](workbench);
}
