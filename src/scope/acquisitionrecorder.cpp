/*
 * Records each complete frame of an acquisition as a CSV row. Arm picks the file, Begin opens the
 * writer, SampleStored and FrameClosed feed it, and End or a failed write leads to Finish.
 * FOpenFrame collects which channels have delivered a value since the last frame closed. A timer
 * calls Poll to notice failures and an acquisition that ended by itself.
 */
#include "scope/acquisitionrecorder.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <iterator>
#include <vector>

#include "base/errorreport.h"
#include "scope/analogchannel.h"
#include "scope/csvline.h"
#include "scope/livescope.h"
#include "scope/recordwriter.h"

namespace {

// Steps by 1024: 1023 gives "1023 B", 1536 gives "1.5 KB".
QString SizeText(int64_t bytes) {
    if (bytes < 1024) return QStringLiteral("%1 B").arg(bytes);
    if (bytes < 1024 * 1024) return QStringLiteral("%1 KB").arg(bytes / 1024.0, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(bytes / (1024.0 * 1024.0), 0, 'f', 1);
}

}  // namespace

TAcquisitionRecorder::TAcquisitionRecorder(TLiveScope& scope) : FScope(scope) {
    FPoll.setInterval(250);
    connect(&FPoll, &QTimer::timeout, this, &TAcquisitionRecorder::Poll);
}

TAcquisitionRecorder::~TAcquisitionRecorder() {
    if (FWriter) FWriter->Close();
}

void TAcquisitionRecorder::Arm(const QString& fileName) {
    // The file cannot be changed in mid-recording, since Finish and the status text still rely on
    // the names.
    if (Recording()) return;
    FFileName = fileName;
    FShownName = fileName;
    FLastRows = FLastBytes = 0;
    emit statusChanged(StatusText());
}

bool TAcquisitionRecorder::Recording() const { return FWriter && FWriter->IsOpen(); }

void TAcquisitionRecorder::Begin() {
    if (!Armed() || Recording()) return;
    const std::vector<TAnalogChannel*>& channels = FScope.Channels();
    FWriter = std::make_unique<TRecordWriter>(static_cast<int>(channels.size()));
    QString error;
    if (!FWriter->Open(FFileName, CsvLine::Header(channels), error)) {
        FWriter.reset();
        // Giving up the name disarms the recorder, so the next Begin does not retry it. FShownName
        // stays for the message and the status.
        FFileName.clear();
        ReportError(QStringLiteral("Could not record the acquisition to \"%1\": %2")
                        .arg(QDir::toNativeSeparators(FShownName), error));
        emit statusChanged(StatusText());
        return;
    }
    FFirstFrame = true;
    FOpenFrame = 0;
    FPeriod = FScope.Timebase().SamplePeriod();
    FPeriodStart = 0.0;
    FPeriodRows = 0;
    FPoll.start();
    // Poll ends a recording when no acquisition runs, so the acquisition state must be set before
    // Begin is called.
    Poll();
}

void TAcquisitionRecorder::End() {
    if (!Recording()) return;
    // The last frame is still open: it is written when every channel has its value in it.
    if (OpenFrameWhole()) AddRow(FScope.Timebase().SampleIndex());
    Finish();
}

bool TAcquisitionRecorder::OpenFrameWhole() const {
    const int channels = static_cast<int>(FScope.Channels().size());
    // Shifting a 32-bit value by 32 is undefined, hence the separate case. Six channels give the
    // mask 0x3F.
    const uint32_t all = channels >= 32 ? ~0u : (1u << channels) - 1;
    return (FOpenFrame & all) == all;
}

void TAcquisitionRecorder::SampleStored(int slot) {
    if (slot >= 0 && slot < 32) FOpenFrame |= 1u << slot;
}

void TAcquisitionRecorder::FrameClosed(int index) {
    if (!Recording()) return;
    // The frame open at Start holds values from before it unless all came after; a timebase
    // change empties the rings, the open frame with them.
    bool skip = FFirstFrame && !OpenFrameWhole();
    const double period = FScope.Timebase().SamplePeriod();
    if (period != FPeriod) {
        // The rows so far keep their times and the new period counts on from there: 100 rows at
        // 0.01 s put the next row at 1.0 s, whatever the new period is.
        FPeriodStart += FPeriodRows * FPeriod;
        FPeriodRows = 0;
        FPeriod = period;
        skip = true;
    }
    FFirstFrame = false;
    FOpenFrame = 0;
    if (!skip) AddRow(index);
}

void TAcquisitionRecorder::AddRow(int index) {
    const std::vector<TAnalogChannel*>& channels = FScope.Channels();
    double values[16];
    const size_t count = std::min<size_t>(channels.size(), std::size(values));
    for (size_t c = 0; c < count; ++c)
        values[c] = channels[c]->Sample(index) + channels[c]->Position();
    // The time is a product, not a running sum, so rounding errors do not pile up. A row the
    // writer refuses does not advance the time.
    if (FWriter->Add(FPeriodStart + FPeriodRows * FPeriod, values)) ++FPeriodRows;
}

int64_t TAcquisitionRecorder::RowsWritten() const {
    return FWriter ? FWriter->RowsWritten() : FLastRows;
}

int64_t TAcquisitionRecorder::BytesWritten() const {
    return FWriter ? FWriter->BytesWritten() : FLastBytes;
}

QString TAcquisitionRecorder::StatusText() const {
    if (FShownName.isEmpty()) return QString();
    return QStringLiteral("%1\n%2 rows, %3")
        .arg(QFileInfo(FShownName).fileName())
        .arg(RowsWritten())
        .arg(SizeText(BytesWritten()));
}

void TAcquisitionRecorder::Poll() {
    // Failure is tested first, so a broken writer goes straight to Finish and End does not try to
    // add another row.
    if (Recording() && FWriter->Failed()) {
        Finish();
        return;
    }
    // The board can leave synchronous mode without End being called; this catches it at the next
    // tick.
    if (Recording() && !FScope.Acquisition().Acquiring()) {
        End();
        return;
    }
    emit statusChanged(StatusText());
}

void TAcquisitionRecorder::Finish() {
    FPoll.stop();
    const bool written = FWriter->Close();
    // Counts and error are fetched after Close, which can still change them, and before the writer
    // is destroyed. From then on RowsWritten and BytesWritten answer from these copies.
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
