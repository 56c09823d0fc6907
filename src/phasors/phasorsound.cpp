/*
 * Turns the phasor sum into 8-bit samples: each stored phasor is converted to polar form once,
 * then every frame adds up the cosines of the harmonics. A sound without a data buffer is left
 * alone.
 */
#include "phasors/phasorsound.h"

#include <cmath>
#include <numbers>

#include "base/polarmath.h"
#include "phasors/mysound.h"
#include "phasors/phasorworkbench.h"

unsigned char SoundSampleByte(double v) {
    // The mask in the next step keeps the low byte: v = 4 gives 160 + 128 = 288, stored as 32, and
    // v = -4 gives -32, stored as 224.
    const auto b = static_cast<long long>(std::trunc(v * SoundStepsPerUnit)) + 128;
    return static_cast<unsigned char>(b & 0xFF);
}

void BuildSound(const TPhasorWorkbench& workbench, TMySound& sound) {
    uint8_t* data = sound.Data();
    if (!data) return;
    const int channels = sound.Format().Channels;
    const int frames = sound.Frames();
    const double rate = sound.Format().SampleRate;
    const int highest = workbench.HighestHarmonic();
    constexpr double Pi = std::numbers::pi;

    TPolar polar[TPhasorWorkbench::HarmonicCount];
    for (int k = 0; k <= highest; ++k)
        polar[k] = ToPolar(workbench.Phasor(k).Re, workbench.Phasor(k).Im);

    for (int i = 0; i < frames; ++i) {
        double v = 0;
        for (int k = 0; k <= highest; ++k)
            v += polar[k].Magnitude *
                 std::cos(2 * Pi * k * SoundFundamentalHz * i / rate + polar[k].Angle * Pi / 180);
        const unsigned char byte = SoundSampleByte(v);
        for (int c = 0; c < channels; ++c) data[i * channels + c] = byte;
    }
}
