/*
 * Runs ReadRecording on a worker thread and hands its result over through FResult. The worker
 * posts progress and completion as queued calls, so FRunning and FGeneration are touched only on
 * the owner's thread; Take is called after finished.
 */
#include "review/recordingloader.h"

#include <QMetaObject>

#include "review/recording.h"

TRecordingLoader::~TRecordingLoader() {
    FCancel = true;
    Join();
}

void TRecordingLoader::Join() {
    if (FThread.joinable()) FThread.join();
}

void TRecordingLoader::Start(const QString& fileName) {
    // The old thread has to be joined before FThread is assigned, as assigning over a joinable
    // std::thread ends the program. FCancel is cleared only after that, or the old reading could
    // miss it.
    FCancel = true;
    Join();
    FCancel = false;
    FRunning = true;
    // What a cancelled reading still had queued is dropped.
    const int generation = ++FGeneration;
    FThread = std::thread([this, fileName, generation] {
        TRecordingRead read = ReadRecording(fileName, &FCancel, [this, generation](double part) {
            QMetaObject::invokeMethod(
                this,
                [this, part, generation] {
                    if (generation == FGeneration) emit progressed(part);
                },
                Qt::QueuedConnection);
        });
        {
            std::lock_guard<std::mutex> lock(FLock);
            FResult = std::move(read);
        }
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (generation != FGeneration) return;
                Join();
                FRunning = false;
                emit finished();
            },
            Qt::QueuedConnection);
    });
}

void TRecordingLoader::Cancel() { FCancel = true; }

TRecordingRead TRecordingLoader::Take() {
    std::lock_guard<std::mutex> lock(FLock);
    return std::move(FResult);
}
