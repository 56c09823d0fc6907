#pragma once

#include <vector>

class TLiveScope;

// The last Length frames the acquisition closed, for every channel, in volts as received (no
// offset): a longer run than the scope's rings for the spectrum. A change of the sample period
// empties it.
class TSampleHistory {
public:
    static constexpr int Length = 4096;

    explicit TSampleHistory(TLiveScope& scope);

    // One frame closed by the scope at ring index.
    void FrameClosed(int index);
    void Clear();

    // Up to Length values of a channel, oldest first.
    std::vector<double> Last(int channel) const;
    int Count() const { return FCount; }
    double SamplePeriod() const { return FPeriod; }

private:
    TLiveScope& FScope;
    std::vector<std::vector<double>> FRings;
    int FNext = 0;
    int FCount = 0;
    double FPeriod = 0.0;
};
