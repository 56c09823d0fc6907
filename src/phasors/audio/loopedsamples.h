#pragma once

#include <QByteArray>
#include <QIODevice>

// A read-only device that plays its samples over and over: every read continues where the last
// one ended and wraps around at the end, so a sound output pulling from it loops one period
// seamlessly. Empty samples read as nothing.
class TLoopedSamples : public QIODevice {
public:
    explicit TLoopedSamples(QObject* parent = nullptr);

    // New samples, read from their start; the device is (re)opened for reading.
    void SetSamples(const QByteArray& samples);
    const QByteArray& Samples() const { return FSamples; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QByteArray FSamples;
    qint64 FOffset = 0;
};
