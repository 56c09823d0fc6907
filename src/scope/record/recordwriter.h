#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// Appends rows of numbers to a CSV file on a thread of its own, so the one who adds them never
// waits for the disk. Rows wait in a queue of bounded length and are written in batches, at
// least every quarter of a second. A failure (disk full, device gone, the file or its folder
// removed) stops the writing and cuts the file back to its last whole line.
class TRecordWriter {
public:
    // Rows held in memory at most; a few seconds of the board's fastest stream.
    static constexpr int MaxQueuedRows = 4096;

    // columns: values per row after the time.
    explicit TRecordWriter(int columns);
    ~TRecordWriter();
    TRecordWriter(const TRecordWriter&) = delete;
    TRecordWriter& operator=(const TRecordWriter&) = delete;

    // Creates or empties the file, writes the header line and starts the thread. On failure
    // returns false with the reason in error.
    bool Open(const QString& fileName, const QByteArray& header, QString& error);
    // Queues one row. Returns false, keeping nothing, when the writer has failed or when the
    // queue is full (the disk cannot keep up); Failed() then tells which.
    bool Add(double time, const double* values);
    // Writes what is queued, stops the thread and closes the file. Returns false when the
    // writing failed at any time.
    bool Close();

    bool IsOpen() const { return FThread.joinable(); }
    int64_t RowsWritten() const { return FRowsWritten.load(); }
    int64_t BytesWritten() const { return FBytesWritten.load(); }
    bool Failed() const { return FFailed.load(); }
    int QueuedRows() const;
    QString Error() const;
    QString FileName() const { return FFileName; }

private:
    void Run();
    bool WriteBatch(const std::vector<double>& rows);
    bool StillInPlace();
    void Fail(const QString& reason);

    const int FColumns;
    QString FFileName;
    int FFile = -1;
    uint64_t FDevice = 0;
    uint64_t FInode = 0;

    mutable std::mutex FLock;
    std::condition_variable FWake;
    std::vector<double> FQueue;  // rows of time and FColumns values, guarded by FLock
    bool FClosing = false;       // guarded by FLock
    QString FError;              // guarded by FLock
    std::thread FThread;

    std::atomic<bool> FFailed{false};
    std::atomic<int64_t> FRowsWritten{0};
    std::atomic<int64_t> FBytesWritten{0};
};
