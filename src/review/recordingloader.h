#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

#include "review/recordingreader.h"

// Reads a recording on a thread of its own, so the window that waits for it stays usable. Its
// signals arrive on the thread that owns the loader.
class TRecordingLoader : public QObject {
    Q_OBJECT
public:
    explicit TRecordingLoader(QObject* parent = nullptr) : QObject(parent) {}
    ~TRecordingLoader() override;

    // Starts reading, after cancelling a reading that still runs.
    void Start(const QString& fileName);
    // The reading ends soon, with Cancelled set; finished still arrives.
    void Cancel();
    bool Running() const { return FRunning; }
    // The result, once finished has arrived.
    TRecordingRead Take();

signals:
    // The fraction of the file read, 0..1.
    void progressed(double fraction);
    void finished();

private:
    void Join();

    std::thread FThread;
    std::atomic<bool> FCancel{false};
    bool FRunning = false;
    int FGeneration = 0;  // the reading started last
    std::mutex FLock;
    TRecordingRead FResult;  // guarded by FLock
};
