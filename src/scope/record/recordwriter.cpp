/*
 * Moves rows from the caller to the disk through a queue and a second thread. Add appends to
 * FQueue under FLock; Run swaps the whole queue out, then formats and writes it with the lock
 * released, so a slow disk does not block Add. Open starts the thread and Close joins it before
 * closing the descriptor. FFailed can be set from either side and stops both: Add refuses rows and
 * Run leaves its loop.
 */
#include "scope/record/recordwriter.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <chrono>

#include "scope/record/csvline.h"

namespace {

// The longest Run waits before taking what is queued, so a slow stream still reaches the file; a
// full batch wakes it sooner.
constexpr auto BatchInterval = std::chrono::milliseconds(250);
constexpr int BatchRows = 512;

QString SystemError(int code) { return QString::fromLocal8Bit(strerror(code)); }

// Writes all of text; returns 0 or the error number (ENOSPC for a write that takes nothing),
// with the bytes that did go in done.
int WriteAll(int file, const QByteArray& text, qint64& done) {
    done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(file, text.constData() + done, text.size() - done);
        // A signal interrupted the call before any byte went in, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        done += n;
    }
    return 0;
}

}  // namespace

TRecordWriter::TRecordWriter(int columns) : FColumns(columns) {
    FQueue.reserve(static_cast<size_t>(BatchRows) * (columns + 1));
}

TRecordWriter::~TRecordWriter() { Close(); }

bool TRecordWriter::Open(const QString& fileName, const QByteArray& header, QString& error) {
    // An earlier thread must have ended before the fields it uses are reset, which happens here
    // without the lock.
    Close();
    FFileName = fileName;
    FFailed = false;
    FRowsWritten = 0;
    FBytesWritten = 0;
    FClosing = false;
    FError.clear();
    FQueue.clear();
    const QByteArray path = QFile::encodeName(fileName);
    // A pipe or a device in the file's place is refused, not written to (nor waited on).
    struct stat before {};
    if (::stat(path.constData(), &before) == 0 && !S_ISREG(before.st_mode)) {
        error = QStringLiteral("Not a regular file");
        return false;
    }
    // The path may change after the check above, so the opened descriptor is checked again.
    // O_NONBLOCK keeps the open from waiting on a pipe without a reader.
    FFile = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    struct stat info {};
    if (FFile >= 0 && (::fstat(FFile, &info) != 0 || !S_ISREG(info.st_mode))) {
        const bool regular = S_ISREG(info.st_mode);
        ::close(FFile);
        FFile = -1;
        if (!regular) {
            error = QStringLiteral("Not a regular file");
            return false;
        }
    }
    if (FFile < 0) {
        error = SystemError(errno);
        return false;
    }
    // These two identify the file itself, whatever its path later leads to; StillInPlace compares
    // them.
    FDevice = info.st_dev;
    FInode = info.st_ino;
    qint64 done = 0;
    // The header is written on the caller's thread, so a full disk can already make Open fail.
    if (const int code = WriteAll(FFile, header, done)) {
        error = SystemError(code);
        if (::ftruncate(FFile, 0) != 0) error += QStringLiteral(" (the file is left as it is)");
        ::close(FFile);
        FFile = -1;
        return false;
    }
    FBytesWritten = header.size();
    // Started last, because Run uses the descriptor, the identity and the byte count set above.
    FThread = std::thread(&TRecordWriter::Run, this);
    return true;
}

bool TRecordWriter::Add(double time, const double* values) {
    if (FFailed.load()) return false;
    std::lock_guard<std::mutex> lock(FLock);
    const size_t stride = FColumns + 1;
    // The queue is flat, so rows are counted by dividing: with six columns, 4096 rows are 28672
    // numbers.
    if (FQueue.size() / stride >= static_cast<size_t>(MaxQueuedRows)) {
        FError = QStringLiteral("The disk cannot keep up with the stream");
        FFailed = true;
        FWake.notify_one();
        return false;
    }
    FQueue.push_back(time);
    FQueue.insert(FQueue.end(), values, values + FColumns);
    if (FQueue.size() / stride >= static_cast<size_t>(BatchRows)) FWake.notify_one();
    return true;
}

// Can be called again: with no thread to join and no descriptor open, it only returns the result.
bool TRecordWriter::Close() {
    if (FThread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(FLock);
            // Set under FLock so Run cannot test it, miss the notify and sleep out its interval.
            FClosing = true;
        }
        FWake.notify_one();
        FThread.join();
    }
    if (FFile >= 0) {
        ::close(FFile);
        FFile = -1;
    }
    return !FFailed.load();
}

int TRecordWriter::QueuedRows() const {
    std::lock_guard<std::mutex> lock(FLock);
    return static_cast<int>(FQueue.size() / (FColumns + 1));
}

QString TRecordWriter::Error() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FError;
}

void TRecordWriter::Run() {
    std::vector<double> batch;
    auto lastCheck = std::chrono::steady_clock::now();
    for (;;) {
        bool closing = false;
        {
            std::unique_lock<std::mutex> lock(FLock);
            FWake.wait_for(lock, BatchInterval, [this] {
                return FClosing || FFailed.load() ||
                       FQueue.size() >= static_cast<size_t>(BatchRows) * (FColumns + 1);
            });
            // The emptied batch goes back as the new queue, so the two buffers trade places and
            // keep their capacity. After a timeout it may hold few rows or none.
            batch.swap(FQueue);
            // A full queue ends the writing too, after what it holds.
            closing = FClosing || FFailed.load();
        }
        if (!WriteBatch(batch)) return;
        batch.clear();
        const auto now = std::chrono::steady_clock::now();
        // Closing forces one last check, so Close also reports a file removed within the past
        // second.
        if (closing || now - lastCheck >= std::chrono::seconds(1)) {
            lastCheck = now;
            if (!StillInPlace()) return;
        }
        if (closing) return;
    }
}

bool TRecordWriter::WriteBatch(const std::vector<double>& rows) {
    if (rows.empty()) return true;
    const size_t stride = FColumns + 1;
    QByteArray text;
    text.reserve(static_cast<int>(rows.size() / stride) * 16 * static_cast<int>(stride));
    for (size_t r = 0; r + stride <= rows.size(); r += stride)
        text += CsvLine::Row(rows[r], rows.data() + r + 1, FColumns);
    const int64_t before = FBytesWritten.load();
    qint64 done = 0;
    if (const int code = WriteAll(FFile, text, done)) {
        // Back to the last whole line, so the rows written stay readable.
        const qint64 kept = done > 0 ? text.lastIndexOf('\n', done - 1) + 1 : 0;
        // If 30 bytes went in and their last line end is at index 21, kept is 22 and the partial
        // line after it is cut. The counters move only when the cut succeeds.
        if (::ftruncate(FFile, before + kept) == 0) {
            FBytesWritten = before + kept;
            FRowsWritten += text.left(kept).count('\n');
        }
        Fail(SystemError(code));
        return false;
    }
    FBytesWritten = before + text.size();
    FRowsWritten += static_cast<int64_t>(rows.size() / stride);
    return true;
}

// Writing to a file whose folder was removed succeeds on Linux and keeps nothing; so the path
// must still lead to the file being written.
bool TRecordWriter::StillInPlace() {
    struct stat info {};
    const QByteArray path = QFile::encodeName(FFileName);
    // Another file put at the same path has a different inode, so it counts as removal too.
    if (::stat(path.constData(), &info) == 0 && info.st_dev == FDevice && info.st_ino == FInode)
        return true;
    Fail(QStringLiteral("The file or its folder was removed"));
    return false;
}

void TRecordWriter::Fail(const QString& reason) {
    std::lock_guard<std::mutex> lock(FLock);
    // The first reason stays: after a full queue, the last batch may fail as well.
    if (FError.isEmpty()) FError = reason;
    FFailed = true;
}
