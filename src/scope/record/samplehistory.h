#pragma once

#include <vector>

#include "scope/intake/framestream.h"

class TScopeTimebase;

// The last Length frames the board streamed, for every channel, in volts as received (no
// offset): a longer run than the scope's rings for the spectrum, taken as the frames arrive
// whatever page is in front. A change of the sample period empties it.
class TSampleHistory {
public:
    static constexpr int Length = 4096;

    // channels: how many values a frame holds; the timebase tells the sample period.
    TSampleHistory(const TScopeTimebase& timebase, int channels);

    // One frame as it arrived (TFrameStream::frameArrived), with its math values for the rings
    // after the six.
    void FrameArrived(const TFrameValues& values, const TMathFrameValues& math = {});
    void Clear();

    // Up to Length values of a channel, oldest first.
    std::vector<double> Last(int channel) const;
    int Count() const { return FCount; }
    // The timebase's sample period the frames were taken at.
    double SamplePeriod() const { return FPeriod; }

private:
    const TScopeTimebase& FTimebase;
    std::vector<std::vector<double>> FRings;
    int FNext = 0;
    int FCount = 0;
    double FPeriod = 0.0;
};
