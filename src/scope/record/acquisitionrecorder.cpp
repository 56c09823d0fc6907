/*
 * Turns arriving frames into timed CSV rows, from a chosen file name to a closed file. Arm stores
 * the name, Begin opens a writer on it, and FrameArrived builds rows that Hold keeps back until
 * WriteHeld passes them through WriteRow to the writer's queue. A 250 ms timer looks for a failed
 * writer or an ended acquisition. End and a failed write both go through Finish, which saves the
 * totals, drops the writer and clears the file name.
 */
#include "scope/record/acquisitionrecorder.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "base/errorreport.h"
#include "base/readingtext.h"
#include "scope/channels/analogchannel.h"
#include "scope/engine/scopetimebase.h"
#include "scope/intake/acquisitionstate.h"
#include "scope/intake/framerate.h"
#include "scope/record/csvline.h"
#include "scope/record/recordwriter.h"

TAcquisitionRecorder::TAcquisitionRecorder(const std::vector<TAnalogChannel*>& channels,
                                           const TScopeTimebase& timebase,
                                           const TFrameStream& frames, const TFrameRate& rate,
                                           const TAcquisitionState& acquisition)
    : FChannels(channels),
      FTimebase(timebase),
      FFrames(frames),
      FRate(rate),
      FAcquisition(acquisition) {
    FPoll.setInterval(250);
    connect(&FPoll, &QTimer::timeout, this, &TAcquisitionRecorder::Poll);
}

TAcquisitionRecorder::~TAcquisitionRecorder() {
    if (FWriter) FWriter->Close();
}

void TAcquisitionRecorder::Arm(const QString& fileName) {
    // A running recording keeps its name; FFileName is cleared only when the recording finishes or
    // cannot open its file.
    if (Recording()) return;
    FEndNote.clear();
    FFileName = fileName;
    FShownName = fileName;
    // The counts fall back on these while there is no writer, so a newly chosen file starts at 0
    // rows.
    FLastRows = FLastBytes = 0;
    emit statusChanged(StatusText());
}

bool TAcquisitionRecorder::Recording() const { return FWriter && FWriter->IsOpen(); }

void TAcquisitionRecorder::Begin() {
    if (!Armed() || Recording()) return;
    // The six, and after them each math channel shown as the recording begins.
    FColumns.clear();
    std::vector<TAnalogChannel*> recorded;
    for (int c = 0; c < static_cast<int>(FChannels.size()); ++c) {
        // The choice holds for the whole recording: FrameArrived goes by FColumns, so hiding a
        // math channel later does not shift values under the header.
        if (c >= NbAnalogChannels && !FChannels[c]->Display()) continue;
        FColumns.push_back(c);
        recorded.push_back(FChannels[c]);
    }
    FWriter = std::make_unique<TRecordWriter>(static_cast<int>(FColumns.size()));
    FEndNote.clear();
    QString error;
    if (!FWriter->Open(FFileName, CsvLine::Header(recorded), error)) {
        // Dropping both the writer and the name leaves the recorder neither armed nor recording;
        // FShownName stays for the message.
        FWriter.reset();
        FFileName.clear();
        ReportError(QStringLiteral("Could not record the acquisition to \"%1\": %2")
                        .arg(QDir::toNativeSeparators(FShownName), error));
        emit statusChanged(StatusText());
        return;
    }
    FFirstFrame = true;
    FPeriod = FTimebase.SamplePeriod();
    FStretchStart = 0.0;
    FStretchRows = 0;
    FStretchPeriod = 0.0;
    FHeld.clear();
    FPoll.start();
    // Polling at once shows the status without the first 250 ms wait. The acquisition must already
    // be acquiring here, or this call would end the recording.
    Poll();
}

void TAcquisitionRecorder::End() {
    if (!Recording()) return;
    const TFrameStream& stream = FFrames;
    // After a change of period the open frame mixes both periods, so it is left out as in
    // FrameArrived.
    if (stream.OpenFrameWhole() && FTimebase.SamplePeriod() == FPeriod)
        FrameArrived(stream.OpenFrame(), true,
                     FMathOf ? FMathOf(stream.OpenFrame()) : TMathFrameValues{NAN, NAN});
    // Rows may still wait for the frame count; they are timed now with what FramePeriod gives, and
    // must go before Finish drops the writer.
    WriteHeld();
    Finish();
}

QString TAcquisitionRecorder::BoardLost() {
    if (!Recording()) return {};
    End();
    // Finish has already sent a status without this note, hence the second signal.
    FEndNote = QStringLiteral("ended: no board");
    emit statusChanged(StatusText());
    return QStringLiteral("Recording to %1 ended: the board was disconnected; %2 rows kept")
        .arg(QFileInfo(FShownName).fileName())
        .arg(FLastRows);
}

void TAcquisitionRecorder::FrameArrived(const TFrameValues& values, bool whole,
                                        const TMathFrameValues& math) {
    if (!Recording()) return;
    // A change of the sample period restarts the rows' clock on the new period; the frame it cuts
    // holds values of both and is left out, as is a frame the run began in the middle of.
    const double period = FTimebase.SamplePeriod();
    if (period != FPeriod) {
        // WriteRow times rows by FPeriod, so the held ones must go out before it takes the new
        // value.
        WriteHeld();
        FPeriod = period;
        return;
    }
    const bool skip = FFirstFrame && !whole;
    FFirstFrame = false;
    if (skip) return;
    FRow.resize(FColumns.size());
    for (size_t at = 0; at < FColumns.size(); ++at) {
        const int c = FColumns[at];
        const double v = c < NbAnalogChannels ? values[c] : math[c - NbAnalogChannels];
        // The offset is the one set when the frame arrives, so moving a channel during the
        // recording changes only later rows.
        FRow[at] = v + FChannels[c]->Position();
    }
    Hold(FRow);
}

void TAcquisitionRecorder::Hold(const std::vector<double>& row) {
    FHeld.insert(FHeld.end(), row.begin(), row.end());
    // Until the frame count can judge, a frame's seconds are not known: up to two seconds of
    // frames at the asked rate wait for it. Slow timebases, which every line carries, are
    // written after a few frames.
    const TFrameRate& rate = FRate;
    // A requested rate of 100 allows 200 held rows; 0.1 rounds to 0 and is raised to 1, so each
    // row is written at once.
    const size_t limit = std::max<size_t>(1, std::llround(2.0 * rate.Requested()));
    if (rate.Settled() || FHeld.size() / row.size() >= limit) WriteHeld();
}

void TAcquisitionRecorder::WriteHeld() {
    const size_t stride = std::max<size_t>(1, FColumns.size());
    for (size_t at = 0; at + stride <= FHeld.size(); at += stride) WriteRow(&FHeld[at]);
    FHeld.clear();
}

// Example: after 100 rows at 0.01 s the seconds change to 0.02, so FStretchStart becomes 1.0 and
// the next rows read 1.00, 1.02. A row the writer refuses does not advance the count.
void TAcquisitionRecorder::WriteRow(const double* values) {
    // Times are counted from the last change of a frame's seconds, not summed frame by frame, so
    // they keep the digits "&Save" writes.
    const double framePeriod = FRate.FramePeriod(FPeriod);
    if (framePeriod != FStretchPeriod) {
        FStretchStart += FStretchRows * FStretchPeriod;
        FStretchRows = 0;
        FStretchPeriod = framePeriod;
    }
    if (FWriter->Add(FStretchStart + FStretchRows * FStretchPeriod, values)) ++FStretchRows;
}

int64_t TAcquisitionRecorder::RowsWritten() const {
    return FWriter ? FWriter->RowsWritten() : FLastRows;
}

int64_t TAcquisitionRecorder::BytesWritten() const {
    return FWriter ? FWriter->BytesWritten() : FLastBytes;
}

QString TAcquisitionRecorder::StatusText() const {
    if (FShownName.isEmpty()) return QString();
    const QString text = QStringLiteral("%1\n%2 rows\n%3")
                             .arg(QFileInfo(FShownName).fileName())
                             .arg(RowsWritten())
                             .arg(SizeReading(BytesWritten()));
    return FEndNote.isEmpty() || Recording() ? text : text + QLatin1Char('\n') + FEndNote;
}

void TAcquisitionRecorder::Poll() {
    if (Recording() && FWriter->Failed()) {
        // A failed writer would refuse the rows End tries to add, so End is skipped.
        Finish();
        return;
    }
    if (Recording() && !FAcquisition.Acquiring()) {
        End();
        return;
    }
    emit statusChanged(StatusText());
}

void TAcquisitionRecorder::Finish() {
    FPoll.stop();
    // Close joins the writer's thread, so the totals and the error read next are final; they must
    // be copied before the writer is dropped.
    const bool written = FWriter->Close();
    FLastRows = FWriter->RowsWritten();
    FLastBytes = FWriter->BytesWritten();
    const QString error = FWriter->Error();
    FWriter.reset();
    FFileName.clear();
    emit statusChanged(StatusText());
    if (!written)
        ReportError(QStringLiteral("Recording to \"%1\" stopped: %2")
                        .arg(QDir::toNativeSeparators(FShownName), error));
}
