/*
 * Streams rows to a file in batches. Start opens the file and resets the counts, Append gathers
 * lines, and WriteGathered is the one way to disk, reached from Append, the timer and Stop. The
 * open file itself marks an active capture. A failed write goes through Fail, which drops the
 * gathered lines, closes the file, and then reports and signals the end.
 */
#include "monitor/packetcapture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "base/errorreport.h"
#include "monitor/packetdump.h"
#include "monitor/packetrowstore.h"

TPacketCapture::TPacketCapture(QObject* parent) : QObject(parent) {
    FFlushTimer.setSingleShot(true);
    FFlushTimer.setInterval(FlushIntervalMs);
    connect(&FFlushTimer, &QTimer::timeout, this, &TPacketCapture::WriteGathered);
}

TPacketCapture::~TPacketCapture() {
    // Whoever listens may be half destroyed already.
    blockSignals(true);
    Stop();
}

bool TPacketCapture::Start(const QString& fileName, bool withTime) {
    // Ends a running capture first, so its last rows reach its own file before the name and counts
    // change. This happens even if the new file then cannot be opened.
    Stop();
    // Opening a pipe for writing waits for a reader; a device is no place for a capture either.
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile()) {
        Report(fileName, QStringLiteral("Not a regular file"));
        return false;
    }
    FFile.setFileName(fileName);
    // Unbuffered, because WriteGathered writes to the handle directly, past any buffer QFile would
    // keep.
    if (!FFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        Report(fileName, FFile.errorString());
        return false;
    }
    FFileName = fileName;
    FWithTime = withTime;
    FRowsWritten = 0;
    FBytesWritten = 0;
    FGatheredRows = 0;
    FGathered.clear();
    emit RowsWrittenChanged(0);
    return true;
}

void TPacketCapture::Stop() {
    if (!Active()) return;
    // On failure Fail has already closed the file and emitted Stopped, so going on would emit it
    // twice.
    if (!WriteGathered()) return;
    FFile.close();
    emit Stopped();
}

void TPacketCapture::Append(const TPacketRowStore& rows, int from, int to) {
    if (!Active() || from >= to) return;
    for (int i = from; i < to; ++i) AppendDumpLine(FGathered, rows.At(i), FWithTime);
    FGatheredRows += to - from;
    // A running timer is not restarted, so a steady stream of rows cannot keep putting the write
    // off.
    if (FGathered.size() >= FlushBytes)
        WriteGathered();
    else if (!FFlushTimer.isActive())
        FFlushTimer.start();
}

bool TPacketCapture::WriteGathered() {
    // Stopped on every path, so the next Append starts a full interval for its own batch.
    FFlushTimer.stop();
    if (!Active()) return false;
    if (FGathered.isEmpty()) return true;
    // Writing to a file that was deleted (or whose folder was) succeeds and keeps nothing.
    struct stat st {};
    if (::fstat(FFile.handle(), &st) == 0 && st.st_nlink == 0) {
        Fail(QStringLiteral("The file was removed"));
        return false;
    }
    const char* data = FGathered.constData();
    qsizetype left = FGathered.size();
    while (left > 0) {
        // write may take only part of the data; the loop goes on from there and repeats a call
        // that a signal interrupted.
        const ssize_t n = ::write(FFile.handle(), data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Taken before ftruncate, which may overwrite errno.
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            // Only whole batches stay: a line cut off by a full disk goes.
            [[maybe_unused]] const int cut = ::ftruncate(FFile.handle(), FBytesWritten);
            Fail(reason);
            return false;
        }
        data += n;
        left -= n;
    }
    // Raised only once the whole batch is written, so it is the length a failure cuts back to:
    // with 100 bytes stored and 30 of the next batch written, the file shrinks from 130 to 100.
    FBytesWritten += FGathered.size();
    FRowsWritten += FGatheredRows;
    FGatheredRows = 0;
    // Unlike clear(), resize(0) keeps the allocated memory for the next batch.
    FGathered.resize(0);
    emit RowsWrittenChanged(FRowsWritten);
    return true;
}

void TPacketCapture::Fail(const QString& reason) {
    FFlushTimer.stop();
    FGathered.clear();
    FGatheredRows = 0;
    // Closed before the report and the signal, so listeners already see Active() as false.
    FFile.close();
    Report(FFileName, reason);
    emit Stopped();
}

void TPacketCapture::Report(const QString& fileName, const QString& reason) {
    ReportError(QStringLiteral("Could not write the packet capture \"%1\": %2")
                    .arg(QDir::toNativeSeparators(fileName), reason));
}
