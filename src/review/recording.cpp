/*
 * Finds rows by time and adds up the memory a recording holds. The row searches are binary, so
 * Times must be in ascending order.
 */
#include "review/recording.h"

#include <algorithm>

double TRecording::SamplePeriod() const {
    // Rows at 0, 1 and 2 s span two gaps, giving 2 / 2 = 1 s.
    return Times.size() < 2 ? 0.0 : (Times.back() - Times.front()) / (Times.size() - 1);
}

int64_t TRecording::RowAtOrAfter(double time) const {
    return std::lower_bound(Times.begin(), Times.end(), time) - Times.begin();
}

int64_t TRecording::RowAfter(double time) const {
    return std::upper_bound(Times.begin(), Times.end(), time) - Times.begin();
}

// Times outside the recording give its first or last row, a tie the earlier row, and an empty
// recording -1.
int64_t TRecording::NearestRow(double time) const {
    if (Times.empty()) return -1;
    const int64_t after = RowAtOrAfter(time);
    if (after >= Rows()) return Rows() - 1;
    if (after == 0) return 0;
    return time - Times[after - 1] <= Times[after] - time ? after - 1 : after;
}

void TRecording::BuildPyramids() {
    for (TRecordingChannel& channel : Channels) channel.Pyramid.Build(channel.Volts);
}

int64_t TRecording::Bytes() const {
    int64_t bytes =
        Head.capacity() + Times.capacity() * sizeof(double) + RowMarks.capacity() * sizeof(int64_t);
    for (const TRecordingChannel& channel : Channels)
        bytes += channel.Volts.capacity() * sizeof(float) + channel.Pyramid.Bytes();
    return bytes;
}
