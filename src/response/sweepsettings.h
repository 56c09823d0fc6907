#pragma once

#include <vector>

// What one frequency sweep does: the stimulus, the channels it reads, the frequencies and how
// long it looks at each. Channels are the scope's indices: 0..3 "In 1".."In 4", 4 "Out 1",
// 5 "Out 2"; the stimulus itself as reference is its own Out channel.
struct TSweepSettings {
    int StimulusOutput = 0;  // the generator's output: 0 Out 1, 1 Out 2
    double Amplitude = 2.0;  // volts
    double Offset = 0.0;     // volts
    int ReferenceChannel = 0;
    std::vector<int> ResponseChannels{1};
    double StartHz = 0.5;
    double StopHz = 50.0;
    bool Logarithmic = true;
    int PointsPerDecade = 10;  // logarithmic sweeps, unless PointCount is set
    int PointCount = 0;        // linear sweeps; a logarithmic sweep too when above 0
    int SettlingPeriods = 1;
    int MeasuredPeriods = 3;
};

// The lowest and highest frequency the generator makes.
inline constexpr double SweepMinHz = 0.1;
inline constexpr double SweepMaxHz = 100.0;

// The scope channel an output drives: Out 1 is channel 4, Out 2 channel 5.
inline constexpr int OutputChannel(int output) { return 4 + output; }

// The frequencies of a sweep, lowest first, both ends included, clamped to 0.1-100 Hz. A
// logarithmic sweep steps by 10^(1/PointsPerDecade) from StartHz (the last step is shortened to
// end on StopHz when the span is not a whole number of steps), or takes PointCount points evenly
// spaced on the log axis; a linear one takes PointCount points evenly spaced (at least 2). A
// start above the stop is swapped; a start equal to the stop gives that one frequency.
std::vector<double> SweepFrequencies(const TSweepSettings& settings);
