#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "scope/intake/framestream.h"

class TAcquisitionState;
class TAnalogChannel;
class TFrameRate;
class TRecordWriter;
class TScopeTimebase;

// The recording of a whole acquisition: once a file is chosen, the next Start appends every
// frame the board streams to it (same header, time column and numbers as "&Save", the time counted
// from the start of the recording), whatever page is in front, until Stop, the board's own return
// to asynchronous mode, the window's close or the board's loss. The rows go to a TRecordWriter; a
// failing write ends the recording with one error naming the file.
//
// Each row's time is the frames before it times the seconds a frame stands for: the sample period,
// or what the counted frame rate gives where the line cannot carry the timebase. Until the count
// can judge, rows wait (two seconds of frames at most), so even the first rows get the true time.
class TAcquisitionRecorder : public QObject {
    Q_OBJECT
public:
    // Rows of the channels' values from the frames, timed by the timebase's sample period or
    // the frame rate's count; the acquisition state tells when the board ended it.
    TAcquisitionRecorder(const std::vector<TAnalogChannel*>& channels,
                         const TScopeTimebase& timebase, const TFrameStream& frames,
                         const TFrameRate& rate, const TAcquisitionState& acquisition);
    ~TAcquisitionRecorder() override;

    // Chooses the file of the next recording; an empty name gives up a chosen one. A recording
    // that ends gives up its file, so the next Start does not overwrite it.
    void Arm(const QString& fileName);
    // The acquisition starts: a chosen file is created and recorded to.
    void Begin();
    // The acquisition stops: the rest, the frame still open with it when it is whole, is written
    // and the file closed.
    void End();
    // The board went away: the recording ends as End does and says so in the group's status.
    // Returns what to tell the user, naming the file and the rows kept; empty when no recording
    // ran.
    QString BoardLost();
    // One frame as it arrived (TFrameStream::frameArrived), with the math channels' values of it.
    // A math channel displayed when the recording began has its column after the six.
    void FrameArrived(const TFrameValues& values, bool whole, const TMathFrameValues& math = {});
    // Computes the math values of the frame still open at the end (none: they read as no number).
    void SetMathOf(std::function<TMathFrameValues(const TFrameValues&)> mathOf) {
        FMathOf = std::move(mathOf);
    }

    bool Armed() const { return !FFileName.isEmpty(); }
    bool Recording() const;
    QString FileName() const { return FFileName; }
    int64_t RowsWritten() const;
    int64_t BytesWritten() const;
    QString StatusText() const;

    // Looks at the writer: reports a failure, notices the end of the acquisition, shows the
    // status. Runs four times a second while recording.
    void Poll();

signals:
    // What the recording is at: the file, the rows and the size written.
    void statusChanged(const QString& text);

private:
    void Finish();
    void Hold(const std::vector<double>& row);
    void WriteHeld();
    void WriteRow(const double* values);

    const std::vector<TAnalogChannel*>& FChannels;
    const TScopeTimebase& FTimebase;
    const TFrameStream& FFrames;
    const TFrameRate& FRate;
    const TAcquisitionState& FAcquisition;
    std::unique_ptr<TRecordWriter> FWriter;
    QTimer FPoll;
    QString FFileName;   // the file of the next or the running recording
    QString FShownName;  // the file the status tells of
    QString FEndNote;    // why the last recording ended, when not by the user's Stop
    bool FFirstFrame = false;
    double FPeriod = 0.0;
    // The rows written since a frame's seconds last changed, from the time of the first of them.
    double FStretchStart = 0.0;
    int64_t FStretchRows = 0;
    double FStretchPeriod = 0.0;
    std::vector<int> FColumns;  // the channels recorded: the six, then the math channels shown
    std::function<TMathFrameValues(const TFrameValues&)> FMathOf;
    std::vector<double> FRow;
    std::vector<double> FHeld;  // rows waiting for the frame count, FColumns.size() values each
    int64_t FLastRows = 0;
    int64_t FLastBytes = 0;
};
