/*
 * Drives the device link with no board to find and checks what it tells its view, how it steps the
 * detection progress and how its receive timer starts, slows down and stops. The link searches an
 * in-memory key tree without entries, so detection does not depend on the machine's own ports.
 * Some tests call the poll or the detection directly, while one lets the timer do it through the
 * event loop.
 */
#include "link/devicelink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <vector>

#include "support/memorykeytree.h"
#include "support/recordinglinkview.h"

namespace {

// A link over an empty device map: no board is ever found.
struct BoardlessLink {
    BoardlessLink() {
        view.Attach(link);
        // The lambda keeps this pointer, so the struct has to stay where it was constructed.
        QObject::connect(&link.Port(), &TCOMPort::statusShown,
                         [this](const QString& t) { status << t; });
    }
    TDeviceLink link{std::make_unique<MemoryKeyTree>()};
    RecordingLinkView view;
    QStringList status;
};

// Runs the event loop for ms milliseconds.
void RunEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(DeviceLinkTest, FirstTickWithNoBoardShowsTheSearchingState) {
    BoardlessLink b;
    b.link.Start();
    EXPECT_TRUE(b.link.ReceiveTimer().isActive());
    EXPECT_EQ(b.link.ReceiveTimer().interval(), 10);
    // Set first so that the false checked below shows the tick clearing it.
    b.link.SetDeviceReady(true);
    b.link.ReceiveTimerTimer();
    EXPECT_EQ(b.view.calls,
              (QStringList{"port Comms port: Auto", "info Ostrel:|---|---|---|---", "groups off",
                           "clock off", "memo clear", "mode Packet mode: ---", "progress 1",
                           "state searching"}));
    EXPECT_EQ(b.link.ReceiveTimer().interval(), 100);
    EXPECT_TRUE(b.link.ReceiveTimer().isActive());
    EXPECT_FALSE(b.link.DeviceReady());
    EXPECT_TRUE(b.status.isEmpty()) << "no candidate: the status panel keeps its text";
    EXPECT_EQ(b.link.Port().PortName(), QStringLiteral("Auto"));
}

TEST(DeviceLinkTest, TheTimerPollsThroughTheEventLoop) {
    BoardlessLink b;
    b.link.Start();
    // The 5 second limit turns a timer that never fires into a failure instead of an endless wait.
    QElapsedTimer waited;
    waited.start();
    while (b.view.progressPosition < 2 && waited.elapsed() < 5000) RunEventLoop(20);
    EXPECT_GE(b.view.progressPosition, 2);
    EXPECT_EQ(b.view.states, QStringList{"searching"}) << "told once, at the first attempt";
}

TEST(DeviceLinkTest, ProgressBarWrapsAtItsMaximum) {
    BoardlessLink b;
    std::vector<int> positions;
    for (int i = 0; i < 252; ++i) {
        // Attempt i leaves the bar at (i + 1) % 250, so 252 attempts run two steps past the wrap.
        b.link.DetectDevice();
        positions.push_back(b.view.progressPosition);
    }
    EXPECT_EQ(positions[0], 1);
    EXPECT_EQ(positions[248], 249);
    EXPECT_EQ(positions[249], 0) << "reaching 250 starts again";
    EXPECT_EQ(positions[250], 1);
    EXPECT_TRUE(b.view.progressVisible);
}

TEST(DeviceLinkTest, NothingNeedsToListen) {
    TDeviceLink link(std::make_unique<MemoryKeyTree>());
    EXPECT_FALSE(link.DetectDevice());
    EXPECT_FALSE(link.DetectDevice());
    EXPECT_EQ(link.DetectingProgressPosition(), 2) << "two searching attempts stepped the bar";
    EXPECT_EQ(link.Status().PortName, QStringLiteral("Auto"));
    EXPECT_FALSE(link.Status().PortOpen);
}

TEST(DeviceLinkTest, ClosingStopsThePollingForGood) {
    BoardlessLink b;
    b.link.Start();
    b.link.BeginClose();
    EXPECT_FALSE(b.link.ReceiveTimer().isActive());
    // Called directly to stand for a poll already under way when closing began; neither it nor a
    // later Start() may restart the timer.
    b.link.ReceiveTimerTimer();
    EXPECT_FALSE(b.link.ReceiveTimer().isActive()) << "a poll running at close does not restart it";
    b.link.Start();
    EXPECT_FALSE(b.link.ReceiveTimer().isActive());
}

}  // namespace
