/*
 * Feeds an endless byte stream from one block of samples: SetSamples rewinds the cursor and
 * reopens the device, and readData copies onward from that cursor.
 */
#include "phasors/audio/loopedsamples.h"

#include <algorithm>
#include <cstring>

TLoopedSamples::TLoopedSamples(QObject* parent) : QIODevice(parent) {}

void TLoopedSamples::SetSamples(const QByteArray& samples) {
    if (isOpen()) close();
    FSamples = samples;
    FOffset = 0;
    open(QIODevice::ReadOnly);
}

qint64 TLoopedSamples::bytesAvailable() const {
    // Endless while there is anything to loop; report a generous amount.
    return FSamples.isEmpty() ? QIODevice::bytesAvailable()
                              : QIODevice::bytesAvailable() + (qint64(1) << 20);
}

qint64 TLoopedSamples::readData(char* data, qint64 maxSize) {
    const qint64 size = FSamples.size();
    if (size == 0 || maxSize <= 0) return 0;
    qint64 done = 0;
    while (done < maxSize) {
        // A chunk ends at the block's end: with 256 samples, offset 250 and 20 bytes wanted, it
        // copies 6, wraps to 0, then copies 14.
        const qint64 chunk = std::min(maxSize - done, size - FOffset);
        std::memcpy(data + done, FSamples.constData() + FOffset, static_cast<size_t>(chunk));
        done += chunk;
        FOffset = (FOffset + chunk) % size;
    }
    return done;
}

qint64 TLoopedSamples::writeData(const char*, qint64) { return -1; }
