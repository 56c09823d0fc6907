#pragma once

#include <QStringList>

// The items of the generator's drop-down lists; a waveform or channel index is a position here.
QStringList WaveFunctionNames();  // "Sine" ... "Phasors", indices 0..6
QStringList WaveChannelNames();   // "Ch 0", "Ch 1"

inline constexpr int WaveFunctionArbitrary = 5;
inline constexpr int WaveFunctionPhasors = 6;
