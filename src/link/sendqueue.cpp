#include "link/sendqueue.h"

#include "link/comport.h"
#include "link/packet.h"

TSendQueue::TSendQueue(TTxBuffer& tx, TCOMPort& port, const unsigned& sessions, QObject* parent)
    : QObject(parent), FTx(tx), FPort(port), FSessions(sessions) {
    FSettle.setSingleShot(true);
    FSettle.setTimerType(Qt::PreciseTimer);
    connect(&FSettle, &QTimer::timeout, this, &TSendQueue::Pump);
}

TSendQueue::~TSendQueue() = default;

void TSendQueue::SendPacket(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) {
    FQueue.push_back({{command, p1, p2, p3}, nullptr});
    Pump();
}

void TSendQueue::Run(std::unique_ptr<TSendJob> job) {
    FQueue.push_back({{}, std::move(job)});
    Pump();
}

unsigned TSendQueue::Session() const { return FPort.OK() ? FSessions : 0; }

bool TSendQueue::Idle() const { return FQueue.empty() && !FRunning && !FSettle.isActive(); }

void TSendQueue::EndJobsForClose() {
    if (FRunning && FRunning->EndsOnClose()) EndRunning(TSendJob::jeClosing);
    for (auto item = FQueue.begin(); item != FQueue.end();) {
        if (item->Job && item->Job->EndsOnClose()) {
            std::unique_ptr<TSendJob> job = std::move(item->Job);
            item = FQueue.erase(item);
            Report(this, std::move(job), TSendJob::jeClosing);
        } else {
            ++item;
        }
    }
}

void TSendQueue::Pump() {
    // A timer may come back a little early; the line is free only a whole settle interval after
    // the last write.
    if (FSinceWrite.isValid() && FSinceWrite.elapsed() < SettleMs) {
        if (!FSettle.isActive()) FSettle.start(int(SettleMs - FSinceWrite.elapsed()));
        return;
    }
    while (!FSettle.isActive()) {
        if (FRunning) {
            TSendJob::TEnd end = TSendJob::jeComplete;
            const std::optional<TOutgoingPacket> packet = FRunning->Step(Session(), end);
            if (!packet) {
                EndRunning(end);
                continue;
            }
            Write(*packet);
            FRunning->CountSent();
            continue;
        }
        if (FQueue.empty()) {
            emit idle();
            return;
        }
        TItem item = std::move(FQueue.front());
        FQueue.pop_front();
        if (item.Job) {
            FRunning = std::move(item.Job);
        } else {
            Write(item.Packet);
        }
    }
}

void TSendQueue::Write(const TOutgoingPacket& packet) {
    FTx.AssemblePacket(packet.Command, packet.P1, packet.P2, packet.P3);
    int count = FTx.FTxCount;
    FPort.Write(FTx.Data(), count);
    FTx.FTxCount = 0;
    FSinceWrite.start();
    FSettle.start(SettleMs);
}

void TSendQueue::EndRunning(TSendJob::TEnd end) { Report(this, std::move(FRunning), end); }

// A job tells its end from the event loop, not from inside the queue's work, and goes after it.
void TSendQueue::Report(QObject* queue, std::unique_ptr<TSendJob> job, TSendJob::TEnd end) {
    TSendJob* ended = job.release();
    // Kept by the queue until then, so a job whose report never ran goes with the queue.
    ended->setParent(queue);
    QMetaObject::invokeMethod(
        ended,
        [ended, end] {
            ended->Finish(end);
            ended->deleteLater();
        },
        Qt::QueuedConnection);
}
