#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "review/minmaxpyramid.h"

// One channel of a recording: its name from the header, its colour and its samples in volts.
struct TRecordingChannel {
    QString Name;
    uint32_t Color = 0;  // 0x00BBGGRR
    std::vector<float> Volts;
    TMinMaxPyramid Pyramid;
};

// A CSV recording read into memory. Each value is kept as the 32-bit float nearest to the number
// in the file (NaN for a sample that is no number: a gap), the time column as the doubles written
// (the file's own seconds, exactly). The
// rows' text stays in the file: every RowsPerMark rows the offset of a row's first byte is kept,
// so a selection is exported as the file's own bytes.
class TRecording {
public:
    static constexpr int RowsPerMark = 64;

    QString FileName;
    QByteArray Head;  // the bytes before the first row: comment lines and the header line
    std::vector<double> Times;
    std::vector<TRecordingChannel> Channels;
    std::vector<int64_t> RowMarks;  // offset of row k x RowsPerMark
    int64_t DataEnd = 0;            // offset just after the last row's line end
    int64_t FileSize = 0;

    int64_t Rows() const { return static_cast<int64_t>(Times.size()); }
    // The mean time between rows (0 for a single row).
    double SamplePeriod() const;
    double FirstTime() const { return Times.empty() ? 0.0 : Times.front(); }
    double LastTime() const { return Times.empty() ? 0.0 : Times.back(); }
    // The first row at or after time, and the first after it.
    int64_t RowAtOrAfter(double time) const;
    int64_t RowAfter(double time) const;
    // The row whose time lies nearest.
    int64_t NearestRow(double time) const;
    // The pyramids of every channel, once the samples are all in.
    void BuildPyramids();
    // What the recording holds in memory.
    int64_t Bytes() const;
};
