// The link's paced sender, with no port open: every packet is assembled in the transmit buffer
// (shown in the Tx boxes) as it goes, at least the settle interval after the one before, and
// nothing waits.

#include "link/sendqueue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <vector>

#include "link/comport.h"
#include "link/packet.h"
#include "link/sendjob.h"

namespace {

struct Written {
    std::vector<uint8_t> commands;  // the command byte of each packet, as it went
    std::vector<qint64> at;         // when, in ms since the test started
};

class SendQueueTest : public ::testing::Test {
protected:
    SendQueueTest() {
        clock.start();
        QObject::connect(&tx, &TTxBuffer::byteShown, [this](int position, uint8_t b) {
            if (position != 0) return;
            written.commands.push_back(b);
            written.at.push_back(clock.elapsed());
        });
    }
    // Runs the event loop until the queue has written and settled everything (or 5 s).
    void RunUntilIdle() {
        QEventLoop loop;
        QObject::connect(&queue, &TSendQueue::idle, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        if (!queue.Idle()) loop.exec();
        // A job tells its end from the event loop, just after its last packet settled.
        QCoreApplication::processEvents();
    }
    void ExpectSpacedBySettle() {
        for (size_t i = 1; i < written.at.size(); ++i)
            EXPECT_GE(written.at[i] - written.at[i - 1], TSendQueue::SettleMs) << "packet " << i;
    }

    QElapsedTimer clock;
    TTxBuffer tx;
    TCOMPort port;
    unsigned sessions = 0;
    TSendQueue queue{tx, port, sessions};
    Written written;
};

TEST_F(SendQueueTest, APacketGoesAtOnceTheNextOnlyAfterTheSettleAndNothingWaits) {
    queue.SendPacket(0x8A, 2, 1, 0);
    queue.SendPacket(0x0B, 1, 0, 0);
    queue.SendPacket(0x0C, 5, 1, 0);
    EXPECT_EQ(written.commands, std::vector<uint8_t>{0x8A}) << "the others wait in the queue";
    EXPECT_EQ(tx.FTxCount, 0);
    EXPECT_FALSE(queue.Idle());
    RunUntilIdle();
    EXPECT_EQ(written.commands, (std::vector<uint8_t>{0x8A, 0x0B, 0x0C}));
    ExpectSpacedBySettle();
    EXPECT_TRUE(queue.Idle());
}

// A job of packets waits behind the single packets queued before it, and those queued after it
// wait for the whole job; its progress and its end follow the packets.
TEST_F(SendQueueTest, AJobKeepsItsPlaceInTheQueueAndTellsItsProgressAndEnd) {
    auto job = std::make_unique<TPacketListJob>(
        std::vector<TOutgoingPacket>{{0xE1, 1, 2, 0}, {0xE1, 2, 0, 0}, {0xE1, 2, 1, 0}});
    std::vector<int> progress;
    std::vector<TSendJob::TEnd> ends;
    size_t writtenAtEnd = 0;
    QObject::connect(job.get(), &TSendJob::packetSent, [&](int sent) { progress.push_back(sent); });
    QObject::connect(job.get(), &TSendJob::finished, [&](TSendJob::TEnd end) {
        ends.push_back(end);
        writtenAtEnd = written.commands.size();
    });
    queue.SendPacket(0x0A, 1, 0, 0);
    queue.Run(std::move(job));
    queue.SendPacket(0x0C, 5, 1, 0);
    RunUntilIdle();
    EXPECT_EQ(written.commands, (std::vector<uint8_t>{0x0A, 0xE1, 0xE1, 0xE1, 0x0C}));
    ExpectSpacedBySettle();
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ends, std::vector<TSendJob::TEnd>{TSendJob::jeComplete});
    EXPECT_GE(writtenAtEnd, 4u) << "the end is told once its last packet has gone";
}

TEST_F(SendQueueTest, AClosingProgramEndsTheUploadsAndKeepsTheRest) {
    std::vector<TSendJob::TEnd> uploadEnds;
    auto addUpload = [&] {
        auto upload = std::make_unique<TPacketListJob>(
            std::vector<TOutgoingPacket>(20, TOutgoingPacket{0xE1, 2, 0, 0}));
        QObject::connect(upload.get(), &TSendJob::finished,
                         [&](TSendJob::TEnd end) { uploadEnds.push_back(end); });
        queue.Run(std::move(upload));
    };
    addUpload();
    queue.SendPacket(0x20, 'a', 1, 0);
    addUpload();
    queue.Run(std::make_unique<TPacketListJob>(
        std::vector<TOutgoingPacket>{{0x60, 6, 0, 0}, {0xE0, 1, 0, 0}}, false));
    queue.EndJobsForClose();
    queue.SendPacket(0xA0, 'c', 0, 0);
    RunUntilIdle();
    ASSERT_FALSE(written.commands.empty());
    EXPECT_EQ(written.commands.front(), 0xE1) << "the first upload had begun";
    const std::vector<uint8_t> rest(written.commands.begin() + 1, written.commands.end());
    EXPECT_EQ(rest, (std::vector<uint8_t>{0x20, 0x60, 0xE0, 0xA0}));
    EXPECT_EQ(uploadEnds, (std::vector<TSendJob::TEnd>{TSendJob::jeClosing, TSendJob::jeClosing}));
}

TEST_F(SendQueueTest, WithNoBoardAJobRunsThroughAndThePortWritesNothing) {
    // Without a port open there is no connection the job could lose.
    std::vector<TSendJob::TEnd> ends;
    auto job = std::make_unique<TPacketListJob>(
        std::vector<TOutgoingPacket>(3, TOutgoingPacket{0xE2, 2, 0, 0}));
    QObject::connect(job.get(), &TSendJob::finished,
                     [&](TSendJob::TEnd end) { ends.push_back(end); });
    queue.Run(std::move(job));
    RunUntilIdle();
    EXPECT_EQ(ends, std::vector<TSendJob::TEnd>{TSendJob::jeComplete});
    EXPECT_EQ(written.commands.size(), 3u);
    EXPECT_EQ(queue.Session(), 0u);
}

}  // namespace
