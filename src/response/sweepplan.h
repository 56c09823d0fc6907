#pragma once

#include <vector>

#include "response/sweepsettings.h"

// How one point of a sweep is read: the frequency the generator makes, the board's sample
// period, and how many frames (one a sample period on the board's clock) are let go by while the
// stimulus settles and then measured.
struct TPointPlan {
    double FrequencyHz = 0.0;      // as the generator makes it: its code's 1/256 Hz steps
    int SamplePeriodMs = 0;        // whole milliseconds (0x0C 5 low high)
    int SettlingFrames = 0;        // at least the settling periods
    int MeasuredFrames = 0;        // the measured periods, to the nearest whole sample
    double CyclesPerSample = 0.0;  // FrequencyHz x SamplePeriodMs / 1000
    // The board's time the point takes: settling and measured frames.
    double Seconds() const { return (SettlingFrames + MeasuredFrames) * SamplePeriodMs / 1000.0; }
};

// The shortest sample period the line carries a frame in (30 bytes of 10 bits):
// ceil(300000 / baud) ms, at least 1.
int MinSamplePeriodMs(int baudRate);

// The plan of one point. The sample period is one of those from the line's shortest to the
// longest that still gives 20 samples a period (the shortest where the line gives fewer), the
// one whose measured window comes nearest a whole number of samples, the shorter of equals. The
// window is then round(MeasuredPeriods x samples a period) frames: when a period is not a whole
// number of samples it spans the measured periods within half a sample.
TPointPlan PlanPoint(double requestedHz, const TSweepSettings& settings, int baudRate);

// The plans of every point of a sweep, and the board's time they take with one poll of the link
// (100 ms) a point for the stimulus to be seen changed.
std::vector<TPointPlan> PlanSweep(const TSweepSettings& settings, int baudRate);
double SweepSeconds(const std::vector<TPointPlan>& plans);
