#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "review/recording.h"

// What reading a recording gave: the recording, or one message naming the line and why.
struct TRecordingRead {
    std::unique_ptr<TRecording> Recording;
    QString Error;
    bool Cancelled = false;
};

// Reads a CSV recording: the files "&Save" and "Record..." write ("Time, In 1, .." with ", "
// between fields, CR LF) and those of other instruments: a leading block of comment lines (`#` or
// `;`), a header line of names (optional: without one the channels are "Channel 1" ..), a time
// column in seconds and one column per channel in volts, fields between `,` or `;` (with `;` a
// decimal comma is read as a point), names in double quotes, CR LF or LF, each line perhaps ended
// by a separator. The times must not go back. Reading stops at the first fault; cancel (when given)
// is looked at between blocks, and progress hears the fraction read, 0..1, after each block.
TRecordingRead ReadRecording(const QString& fileName, const std::atomic<bool>* cancel = nullptr,
                             const std::function<void(double)>& progress = {});
