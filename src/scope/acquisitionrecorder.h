#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>

class TLiveScope;
class TRecordWriter;

// The recording of a whole acquisition: once a file is chosen, the next Start appends every
// frame the scope closes to it (same header, time column and numbers as "&Save", the time counted
// from the start of the recording), until Stop or the board's own return to asynchronous mode.
// The rows go to a TRecordWriter; a failing write ends the recording with one error naming the
// file.
class TAcquisitionRecorder : public QObject {
    Q_OBJECT
public:
    explicit TAcquisitionRecorder(TLiveScope& scope);
    ~TAcquisitionRecorder() override;

    // Chooses the file of the next recording; an empty name gives up a chosen one. A recording
    // that ends gives up its file, so the next Start does not overwrite it.
    void Arm(const QString& fileName);
    // The acquisition starts: a chosen file is created and recorded to.
    void Begin();
    // The acquisition stops: the rest is written and the file closed.
    void End();
    // One frame closed by the scope at ring index.
    void FrameClosed(int index);
    // A value stored in the open frame for a channel slot.
    void SampleStored(int slot);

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
    void AddRow(int index);
    bool OpenFrameWhole() const;

    TLiveScope& FScope;
    std::unique_ptr<TRecordWriter> FWriter;
    QTimer FPoll;
    QString FFileName;   // the file of the next or the running recording
    QString FShownName;  // the file the status tells of
    bool FFirstFrame = false;
    uint32_t FOpenFrame = 0;  // bit per channel slot: stored in the open frame
    double FPeriod = 0.0;
    double FPeriodStart = 0.0;  // time of the first row at the current sample period
    int64_t FPeriodRows = 0;    // rows at the current sample period
    int64_t FLastRows = 0;
    int64_t FLastBytes = 0;
};
