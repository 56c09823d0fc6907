#pragma once

#include <array>

// The lists of the scope controls and the numbers behind their items.

inline constexpr int TimePerDivCount = 13;
inline constexpr int ScaleCount = 11;

// Seconds per division of the items of the time-per-division list.
extern const std::array<double, TimePerDivCount> TimePerDivTable;
extern const std::array<const char*, TimePerDivCount> TimePerDivItems;  // "50 ms" .. "500 s"

// Volts per division of the items of the scale list.
extern const std::array<double, ScaleCount> ScaleTable;
extern const std::array<const char*, ScaleCount> ScaleItems;  // "2m" .. "5"

// Limit of a position or level up-down in steps of a tenth of a division, by scale item.
extern const std::array<double, ScaleCount> OffsetLimitTable;

// The scale of a scale item; an index outside the list gives the scale of its nearest item.
double ScaleForIndex(int scaleIndex);
// OffsetLimitTable of a scale item truncated to whole steps (nearest item when outside).
int OffsetLimitSteps(int scaleIndex);

// What a time per division gives: the screen is ten divisions of 50 frames, 501 points.
struct TTimebase {
    double TimePerDiv = 0.5;
    double TotalTime = 5.0;      // seconds across the screen
    double SamplePeriod = 0.01;  // seconds between frames
    double SampleRate = 100.0;   // frames per second
    int NbPoints = 501;
    int PeriodMs = 10;  // sample period in whole milliseconds, as the board is told
};

TTimebase TimebaseFor(double timePerDiv);
