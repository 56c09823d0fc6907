#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// One packet waiting to be sent.
struct TOutgoingPacket {
    uint8_t Command = 0;
    uint8_t P1 = 0;
    uint8_t P2 = 0;
    uint8_t P3 = 0;
    bool operator==(const TOutgoingPacket&) const = default;
};

// An operation of many packets (an upload, a generator update, the close packets), run by the
// sender one packet per settle interval. The sender asks for each packet only when the line takes
// it, so a packet that depends on what happened meanwhile (the output switched off by a click, a
// table cell typed) is decided at its turn. The job tells its progress and, once, how it ended.
class TSendJob : public QObject {
    Q_OBJECT
public:
    enum TEnd {
        jeComplete,   // every packet was sent and the last one has settled
        jeStopped,    // the job stopped for a reason of its own, Error() says which
        jeBoardLost,  // the connection it started on went away before it was done
        jeClosing,    // the program is closing and the job gave way to the close packets
    };
    Q_ENUM(TEnd)

    // The job's next packet, or none when it has no more. A job that stops early for a reason of
    // its own sets Error() before answering none.
    virtual std::optional<TOutgoingPacket> NextPacket() = 0;
    // Whether a close of the program ends the job (an upload) or lets it finish first (a few
    // packets that leave the board's settings whole).
    virtual bool EndsOnClose() const { return true; }

    const QString& Error() const { return FError; }
    int PacketsSent() const { return FSent; }

    // For the sender: the packet to write now, on the connection `session` (see
    // TSendQueue::Session), or none once the job has ended, with why in end. A job started on
    // a connection ends when that connection is gone.
    std::optional<TOutgoingPacket> Step(unsigned session, TEnd& end);
    // One more packet written; the job's end, told once.
    void CountSent();
    void Finish(TEnd end);

signals:
    // After each packet of the job is written; sent counts them from 1.
    void packetSent(int sent);
    void finished(TSendJob::TEnd end);

protected:
    void SetError(const QString& error) { FError = error; }

private:
    QString FError;
    int FSent = 0;
    bool FStarted = false;
    unsigned FSession = 0;  // the connection of the first step
    bool FFinished = false;
};

// A job of packets known when it starts.
class TPacketListJob : public TSendJob {
    Q_OBJECT
public:
    explicit TPacketListJob(std::vector<TOutgoingPacket> packets, bool endsOnClose = true)
        : FPackets(std::move(packets)), FEndsOnClose(endsOnClose) {}
    std::optional<TOutgoingPacket> NextPacket() override;
    bool EndsOnClose() const override { return FEndsOnClose; }

private:
    std::vector<TOutgoingPacket> FPackets;
    size_t FNext = 0;
    bool FEndsOnClose;
};
