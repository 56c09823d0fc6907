#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <sys/types.h>

#include <cstdint>

class TPacketRowStore;

// Writes listed rows to a file as they arrive, in the dump's line format. Lines are gathered in
// memory and written in batches: when FlushBytes have gathered or FlushIntervalMs after the first
// line of a batch, so a crash loses less than a second. A write that fails (full disk, the file
// removed) stops the capture with one message naming the file; the whole batches written before
// stay in the file.
class TPacketCapture : public QObject {
    Q_OBJECT
public:
    static constexpr int FlushIntervalMs = 500;
    static constexpr qsizetype FlushBytes = 64 * 1024;

    explicit TPacketCapture(QObject* parent = nullptr);
    // Writes what is gathered and closes the file.
    ~TPacketCapture() override;

    // Starts a capture into fileName, replacing what the file held; withTime puts each row's time
    // first. A file that cannot be opened, or a pipe or a device in its place, is reported with
    // one message and false.
    bool Start(const QString& fileName, bool withTime);
    // Writes what is gathered and closes the file.
    void Stop();
    bool Active() const { return FFile.isOpen(); }

    // Gathers the rows [from, to) of the store.
    void Append(const TPacketRowStore& rows, int from, int to);

    const QString& FileName() const { return FFileName; }
    int64_t RowsWritten() const { return FRowsWritten; }

signals:
    // Rows have reached the file; the count is that of the whole capture.
    void RowsWrittenChanged(int64_t rowsWritten);
    // The capture ended, by Stop or by a failed write.
    void Stopped();

private:
    // Writes the gathered lines; on failure stops the capture and returns false.
    bool WriteGathered();
    // Ends the capture after a failed write and reports it.
    void Fail(const QString& reason);
    static void Report(const QString& fileName, const QString& reason);

    QFile FFile;
    QString FFileName;
    QTimer FFlushTimer;
    QByteArray FGathered;
    int64_t FGatheredRows = 0;
    int64_t FRowsWritten = 0;
    off_t FBytesWritten = 0;
    bool FWithTime = false;
};
