/*
 * Cuts a span of time out of a recording and hands its samples on as figures, cursor readings or a
 * reference trace. The constructor turns the two times into the half-open row range First to Last,
 * which the other methods use to index the recording. The recording is held by reference, so it
 * must outlive the part.
 */
#include "review/viewpart.h"

#include <cmath>

#include "review/recording.h"

// Last is held at First or above, so a span that falls between two rows gives zero rows, not a
// negative count. It reads First, so First must stay declared before it.
TViewPart::TViewPart(const TRecording& recording, double start, double end)
    : Recording(recording),
      First(recording.RowAtOrAfter(start)),
      Last(std::max(First, recording.RowAfter(end))) {}

std::vector<double> TViewPart::Values(int channel) const {
    const std::vector<float>& volts = Recording.Channels.at(channel).Volts;
    return std::vector<double>(volts.begin() + First, volts.begin() + Last);
}

double TViewPart::SamplePeriod() const {
    if (Rows() < 2) return Recording.SamplePeriod();
    // n rows have n - 1 gaps between them: 5 rows from 1.0 s to 1.8 s give 0.8 / 4 = 0.2 s.
    return (Recording.Times[Last - 1] - Recording.Times[First]) / (Rows() - 1);
}

TWaveMeasurement TViewPart::Measure(int channel) const {
    std::vector<double> values = Values(channel);
    std::erase_if(values, [](double v) { return std::isnan(v); });
    return MeasureWave(values, SamplePeriod());
}

double TViewPart::ValueAt(int channel, double time) const {
    const int64_t row = Recording.NearestRow(time);
    return row < 0 ? 0.0 : Recording.Channels.at(channel).Volts[row];
}

TReferenceTrace TViewPart::Reference(int channel) const {
    const TRecordingChannel& source = Recording.Channels.at(channel);
    TReferenceTrace trace;
    trace.Name = QStringLiteral("Ref: %1").arg(source.Name);
    trace.Color = source.Color;
    trace.SamplePeriod = SamplePeriod();
    trace.Volts.assign(source.Volts.begin() + First, source.Volts.begin() + Last);
    return trace;
}
