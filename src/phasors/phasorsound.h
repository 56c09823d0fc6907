#pragma once

class TMySound;
class TPhasorWorkbench;

// Sample frequency and tone of the workbench's sound: 100 frames at 44100 per second hold one
// period of the fundamental, which so sounds at 441 Hz.
inline constexpr int SoundFramesPerPeriod = 100;
inline constexpr double SoundFundamentalHz = 441.0;
// A model amplitude of 1 is 40 steps of the 8-bit sample.
inline constexpr double SoundStepsPerUnit = 40.0;

// Writes one period of the sum of harmonics 0..HighestHarmonic(), the stored phasors at time
// step 0, into every frame of the sound: each channel of frame i gets the low eight bits of
// trunc(v * 40) + 128, so sums beyond the 8-bit range wrap around. Frame i lies at time
// i / SampleRate.
void BuildSound(const TPhasorWorkbench& workbench, TMySound& sound);

// The byte that value v becomes in the sound.
unsigned char SoundSampleByte(double v);
