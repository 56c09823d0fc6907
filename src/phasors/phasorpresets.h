#pragma once

#include <QStringList>

class TPhasorWorkbench;

// The nine waveform presets of the "Waveform:" list. Each loader expects cleared phasors
// (ResetWorkbench runs first), enters the preset's Fourier coefficients through EnterPhasor and
// fills the ideal wave.

inline constexpr int PresetCount = 9;

// "Custom Phasors", "Custom Time", "Square", ... "Impulse train", indexes 0..8.
QStringList PresetItemTexts();

void LoadCustomPhasors(TPhasorWorkbench& workbench);
void LoadCustomTime(TPhasorWorkbench& workbench);
void LoadSquare(TPhasorWorkbench& workbench);
void LoadRectangularPulse(TPhasorWorkbench& workbench);
void LoadBipolarPulse(TPhasorWorkbench& workbench);
void LoadTriangle(TPhasorWorkbench& workbench);
void LoadSawtooth(TPhasorWorkbench& workbench);
void LoadRectifiedCosine(TPhasorWorkbench& workbench);
void LoadImpulseTrain(TPhasorWorkbench& workbench);

// Runs the loader of list index 0..8; other indexes load nothing.
void LoadPreset(TPhasorWorkbench& workbench, int index);
