#pragma once

#include <cstdint>
#include <vector>

#include "scope/channels/referencetrace.h"
#include "scope/measure/cursorreadout.h"
#include "scope/measure/wavemeasure.h"

class TRecording;

// The rows of a recording that lie in view, and what the scope's tools make of them: the
// "Measure" figures, the values at the time cursors, the samples for the spectrum, a reference
// trace.
struct TViewPart {
    TViewPart(const TRecording& recording, double start, double end);

    const TRecording& Recording;
    int64_t First = 0;  // the first row at or after the view's start
    int64_t Last = 0;   // after the last row at or before its end

    int64_t Rows() const { return Last - First; }
    // A channel's samples in view, in volts (NaN for a gap).
    std::vector<double> Values(int channel) const;
    // The mean time between the rows in view (the file's when fewer than two).
    double SamplePeriod() const;
    // The figures of the samples in view, gaps left out.
    TWaveMeasurement Measure(int channel) const;
    // The channel's sample nearest to a time (0 for an empty recording, NaN on a gap).
    double ValueAt(int channel, double time) const;
    // The samples in view as a reference trace, named "Ref: <channel name>" in its colour.
    TReferenceTrace Reference(int channel) const;
};
