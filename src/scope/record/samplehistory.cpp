/*
 * Keeps recent frames in one ring per channel. The rings share FNext and FCount, so one index
 * means the same frame in each; FrameArrived writes and advances, and Last unrolls a ring.
 */
#include "scope/record/samplehistory.h"

#include "scope/engine/scopetimebase.h"

TSampleHistory::TSampleHistory(const TScopeTimebase& timebase, int channels)
    : FTimebase(timebase), FRings(channels, std::vector<double>(Length, 0.0)) {}

void TSampleHistory::Clear() {
    // The old numbers stay in the rings but are not read, since Last takes only FCount of them.
    FNext = 0;
    FCount = 0;
}

void TSampleHistory::FrameArrived(const TFrameValues& values, const TMathFrameValues& math) {
    const double period = FTimebase.SamplePeriod();
    if (period != FPeriod) {
        Clear();
        FPeriod = period;
    }
    for (size_t c = 0; c < FRings.size() && c < values.size(); ++c) FRings[c][FNext] = values[c];
    for (size_t m = 0; m < math.size() && values.size() + m < FRings.size(); ++m)
        FRings[values.size() + m][FNext] = math[m];
    FNext = (FNext + 1) % Length;
    if (FCount < Length) ++FCount;
}

std::vector<double> TSampleHistory::Last(int channel) const {
    std::vector<double> values;
    if (channel < 0 || channel >= static_cast<int>(FRings.size())) return values;
    values.reserve(FCount);
    // With FNext at 10, a full ring starts at 10 and one holding 10 frames at 0.
    const int first = (FNext - FCount + Length) % Length;
    for (int i = 0; i < FCount; ++i) values.push_back(FRings[channel][(first + i) % Length]);
    return values;
}
