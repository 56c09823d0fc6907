#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <memory>

#include "link/packetsender.h"
#include "link/sendjob.h"

class TCOMPort;
class TTxBuffer;

// The link's sender: packets and jobs wait in one queue, and a timer writes them one per settle
// interval, so the board gets them in the order they were queued, at least SettleMs apart, while
// the event loop runs on undisturbed. A packet queued while the line is idle is written at once.
// Each packet is assembled in the transmit buffer (shown in the Tx boxes) as it is written, and
// written only while a port is open.
class TSendQueue : public QObject, public TPacketSender {
    Q_OBJECT
public:
    static constexpr int SettleMs = 10;

    // sessions: the number of ports the link has opened so far (see Session).
    TSendQueue(TTxBuffer& tx, TCOMPort& port, const unsigned& sessions, QObject* parent = nullptr);
    ~TSendQueue() override;

    void SendPacket(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) override;
    void Run(std::unique_ptr<TSendJob> job) override;

    // The program closes: the job running and those waiting that a close ends finish now (their
    // packets not yet sent are dropped); single packets and the other jobs stay queued.
    void EndJobsForClose();

    // Which connection the packets go to: the count of ports opened, 0 while none is open. A job
    // started on one connection ends (jeBoardLost) when that connection is gone.
    unsigned Session() const;
    // Nothing waits and the last packet has settled.
    bool Idle() const;

signals:
    // The queue ran empty and the last packet settled.
    void idle();

private:
    struct TItem {
        TOutgoingPacket Packet;
        std::unique_ptr<TSendJob> Job;
    };

    // Writes what is due, as long as the line is free.
    void Pump();
    void Write(const TOutgoingPacket& packet);
    void EndRunning(TSendJob::TEnd end);
    static void Report(QObject* queue, std::unique_ptr<TSendJob> job, TSendJob::TEnd end);

    TTxBuffer& FTx;
    TCOMPort& FPort;
    const unsigned& FSessions;
    std::deque<TItem> FQueue;
    std::unique_ptr<TSendJob> FRunning;
    QTimer FSettle;
    QElapsedTimer FSinceWrite;
};
