// The device link against the simulated board on a real pty, found through a private runtime
// device map.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTest>
#include <functional>
#include <vector>

#include "board/packetrouter.h"
#include "link/devicelink.h"
#include "link/protocol.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "support/devicemapfixture.h"
#include "support/recordinglinkview.h"

namespace {

// Runs the device link against a simulated board and records what comes out of it, with most tests
// polling by hand so that they decide when bytes are read. Received packets go from the link to
// the router, which passes them to the consumers of the page in front, and also straight to a list
// of good packets that ignores pages. Each record keeps the number of the poll that delivered it,
// which lets a test tell one poll from several. Tests that start from a connected board call
// Connect first: it detects the board, drains the announcement and empties the lists.
struct Routed {
    int poll;
    TReceiveResult result;
    TPacket packet;
};

// Gives the five bytes as they travel, checksum included, so that tests can join packets and stray
// bytes into one write.
QByteArray PacketBytes(uint8_t c, uint8_t p1, uint8_t p2, uint8_t p3) {
    return BoardPacket::Make(c, p1, p2, p3).Bytes();
}

// Keeps order and duplicates, so a comparison checks the sequence as well as the contents.
std::vector<int> Commands(const std::vector<Routed>& routed) {
    std::vector<int> commands;
    for (const Routed& r : routed) commands.push_back(r.packet.Command);
    return commands;
}

class LinkE2eTest : public ::testing::Test {
protected:
    // The recorders are attached before any detection, so even the first status text is caught. A
    // failed start of the simulator is fatal here, and the test body is then skipped.
    void SetUp() override {
        SimulatorOptions options;
        options.runtimeFolder = fixture.RuntimeFolder();
        // Comes back in the announcement, where the detection test reads it from the 0x0B packet.
        options.boardNumber = 0x1234;
        options.clockIntervalMs = 3600 * 1000;  // one clock packet, at the announcement
        sim = std::make_unique<OstrelSimulator>(options);
        QString error;
        ASSERT_TRUE(sim->Start(&error)) << qPrintable(error);

        link = std::make_unique<TDeviceLink>(fixture.MakeMap());
        view.Attach(*link);
        QObject::connect(&link->Port(), &TCOMPort::statusShown,
                         [this](const QString& t) { status << t; });
        // The pages' consumers through the router, as the window registers them.
        QObject::connect(link.get(), &TDeviceLink::received, &router, &TPacketRouter::Route);
        // No consumer is registered for this page, so rows and intake stay empty until a test
        // brings another page to the front.
        router.SetPageInFront(PagePhasors);
        router.AddPageConsumer(PagePackets, &pages, &PageConsumers::Row);
        router.AddPageConsumer(PageFunctionGenerator, &pages, &PageConsumers::Intake);
        // Every good packet, on any page, as the dispatcher's codes would get it.
        QObject::connect(link.get(), &TDeviceLink::received,
                         [this](TReceiveResult r, const TPacket& p) {
                             // Bad checksums are left out here; they can be seen only in rows.
                             if (r == rrPacket) dispatched.push_back({polls, r, p});
                         });
    }

    static constexpr int PageFunctionGenerator = 0;
    static constexpr int PagePackets = 1;
    static constexpr int PagePhasors = 2;

    // Gives the router an object with member functions to call. Row gets the result as well, so it
    // can record bad packets; Intake gets the packet alone and is recorded as rrPacket.
    struct PageConsumers : QObject {
        explicit PageConsumers(LinkE2eTest& test) : Test(test) {}
        void Row(TReceiveResult r, const TPacket& p) { Test.rows.push_back({Test.polls, r, p}); }
        void Intake(const TPacket& p) { Test.intake.push_back({Test.polls, rrPacket, p}); }
        LinkE2eTest& Test;
    };

    // One poll by hand; the timer stays off between polls so that only these polls run.
    void Poll() {
        // Counted before the call, so whatever arrives during it carries this poll's number,
        // starting at 1.
        ++polls;
        link->ReceiveTimerTimer();
        // Stopped after the handler, since a stop before it would not hold if the handler started
        // the timer.
        link->ReceiveTimer().stop();
    }

    // Polls until done() holds, letting the event loop run between polls; false after 5 s.
    bool PollUntil(const std::function<bool()>& done) {
        // Polls before it checks, so at least one poll runs even if the condition already holds.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000) {
            Poll();
            if (done()) return true;
            QTest::qWait(5);
        }
        return false;
    }

    // Detects the board and drains its announcement.
    void Connect() {
        ASSERT_TRUE(link->DetectDevice());
        // Keeps the timer from polling during the waits of PollUntil, which would deliver packets
        // outside a counted poll.
        link->ReceiveTimer().stop();
        // The announcement is seven packets. Left undrained, they would mix with those a test
        // sends and upset its counts.
        ASSERT_TRUE(PollUntil([this] { return dispatched.size() >= 7; }));
        rows.clear();
        intake.clear();
        dispatched.clear();
        sim->ClearReceived();
    }

    void ExpectSearching() {
        EXPECT_EQ(view.commsPort, QStringLiteral("Comms port: Auto"));
        // Either state will do: searching if no board was found yet, lost if one was connected
        // before.
        EXPECT_TRUE(view.state == TDeviceLink::lsSearching || view.state == TDeviceLink::lsLost);
        EXPECT_EQ(link->State(), view.state);
        EXPECT_FALSE(view.groupsEnabled);
        EXPECT_FALSE(view.clockVisible);
        EXPECT_TRUE(view.progressVisible);
        EXPECT_EQ(view.packetMode, QStringLiteral("Packet mode: ---"));
        EXPECT_EQ(view.deviceInfo, (QStringList{"Ostrel:", "---", "---", "---", "---"}));
    }

    void ExpectConnected() {
        EXPECT_EQ(view.commsPort, QStringLiteral("Comms port: ") + sim->PortName());
        EXPECT_EQ(view.state, TDeviceLink::lsConnected);
        EXPECT_EQ(link->State(), TDeviceLink::lsConnected);
        EXPECT_TRUE(view.groupsEnabled);
        EXPECT_TRUE(view.clockVisible);
        EXPECT_FALSE(view.progressVisible);
        // Guards last(), which must not be called on an empty list.
        ASSERT_FALSE(status.isEmpty());
        EXPECT_EQ(status.last(), QStringLiteral("Comms status: OK"));
    }

    DeviceMapFixture fixture;
    std::unique_ptr<OstrelSimulator> sim;
    RecordingLinkView view;
    QStringList status;
    // Declared after view and status, so it is destroyed before them and they outlive any signal
    // it sends while closing.
    std::unique_ptr<TDeviceLink> link;
    TPacketRouter router;
    PageConsumers pages{*this};
    int polls = 0;
    std::vector<Routed> rows;
    std::vector<Routed> intake;
    std::vector<Routed> dispatched;
};

TEST_F(LinkE2eTest, DetectionOpensTheBoardAndItsAnnouncementIsDispatched) {
    ASSERT_TRUE(link->DetectDevice());
    EXPECT_EQ(status,
              (QStringList{"Comms status: Opening port...", "Comms status: Getting state...",
                           "Comms status: Setting state...", "Comms status: Setting time outs...",
                           "Comms status: OK"}));
    ExpectConnected();
    EXPECT_EQ(view.baudItem, QStringLiteral("115200"));
    EXPECT_EQ(view.deviceInfo, QStringList{"Ostrel: Detecting"}) << "connecting resets nothing";
    EXPECT_EQ(link->ReceiveTimer().interval(), 100);
    EXPECT_TRUE(sim->WaitForPortOpen(true, 5000));

    link->ReceiveTimer().stop();
    ASSERT_TRUE(PollUntil([this] { return dispatched.size() >= 7; }));
    // The order matters, and 0x09 comes twice.
    EXPECT_EQ(Commands(dispatched), (std::vector<int>{0x04, 0x0B, 0x09, 0x09, 0x31, 0x0A, 0x0C}));
    EXPECT_EQ(dispatched[1].packet.Value16(), 0x1234);
    EXPECT_EQ(dispatched[2].packet.Parameter1, 'v');
    EXPECT_EQ(dispatched[5].packet.Parameter1, 1);
    EXPECT_EQ(dispatched[5].packet.Parameter2, 0) << "asynchronous packet mode";
    EXPECT_TRUE(rows.empty()) << "the Packets page is not showing";
}

TEST_F(LinkE2eTest, TheTimerConnectsOnItsOwn) {
    // Waits with qWait instead of PollUntil, because Poll would stop the timer under test.
    link->Start();
    QElapsedTimer waited;
    waited.start();
    while (dispatched.size() < 7 && waited.elapsed() < 5000) QTest::qWait(20);
    ExpectConnected();
    // If the wait ran out with nothing received, at() throws and the test fails instead of reading
    // past the end.
    EXPECT_EQ(Commands(dispatched).at(0), 0x04);
    EXPECT_TRUE(link->ReceiveTimer().isActive());
    EXPECT_EQ(link->ReceiveTimer().interval(), 100);
}

TEST_F(LinkE2eTest, SentPacketArrivesByteExactAndItsEchoComesBack) {
    Connect();
    link->Sender().SendPacket(0xE0, 1, 2, 0);
    // The transmit buffer is already empty when SendPacket returns; the board still needs time to
    // read the bytes, hence the wait below.
    EXPECT_EQ(link->Tx().FTxCount, 0);
    ASSERT_TRUE(sim->WaitForPackets(1, 5000));
    EXPECT_EQ(sim->ReceivedBytes().toHex(' '), QByteArray("e0 01 02 00 e3"));
    ASSERT_TRUE(PollUntil([this] { return dispatched.size() >= 2; }));
    EXPECT_EQ(Commands(dispatched), (std::vector<int>{0xE0, 0x60}))
        << "the board returns it unchanged, then reports the waveform it set";
    EXPECT_EQ(dispatched[0].packet.Checksum, 0xE3);
}

TEST_F(LinkE2eTest, ThreePacketsBetweenTwoPollsAreRoutedInOnePollInOrder) {
    Connect();
    router.SetPageInFront(PageFunctionGenerator);
    // One write, so the three packets are there together for the next poll.
    sim->SendRaw(PacketBytes(0x50, 0, 0x10, 0x00) + PacketBytes(0x51, 1, 0x20, 0x00) +
                 PacketBytes(0x60, 2, 0x30, 0x00));
    // Waits only for the first packet. A link that routed one packet per poll would leave intake
    // with one entry here, not three.
    ASSERT_TRUE(PollUntil([this] { return !intake.empty(); }));
    EXPECT_EQ(Commands(intake), (std::vector<int>{0x50, 0x51, 0x60}));
    EXPECT_EQ(Commands(dispatched), (std::vector<int>{0x50, 0x51, 0x60}));
    ASSERT_EQ(intake.size(), 3u);
    EXPECT_EQ(intake[0].poll, intake[2].poll);
    EXPECT_TRUE(rows.empty());
}

TEST_F(LinkE2eTest, StrayByteGivesBadChecksumsThenLocksOn) {
    Connect();
    router.SetPageInFront(PagePackets);
    // The first five bytes, 55 50 01 34 12, fail the checksum. Dropping just the 55 lines up the
    // next five, so exactly one bad result comes before the two good ones; dropping all five would
    // lose the first packet.
    sim->SendRaw(QByteArray(1, '\x55') + PacketBytes(0x50, 1, 0x34, 0x12) +
                 PacketBytes(0x51, 0, 0xFF, 0x7F));
    ASSERT_TRUE(PollUntil([this] { return rows.size() >= 3; }));
    std::vector<TReceiveResult> results;
    for (const Routed& r : rows) results.push_back(r.result);
    EXPECT_EQ(results, (std::vector<TReceiveResult>{rrBadChecksum, rrPacket, rrPacket}));
    EXPECT_EQ(Commands(dispatched), (std::vector<int>{0x50, 0x51}));
    EXPECT_TRUE(intake.empty());
}

TEST_F(LinkE2eTest, BadChecksumPacketReachesOnlyThePacketList) {
    Connect();
    router.SetPageInFront(PagePackets);
    sim->SendBadChecksumPacket(0x60, 1, 2, 3);
    sim->SendPacket(0x0B, 1, 7, 0);
    // The good packet is sent last, so once it is dispatched the bad one has been dealt with.
    ASSERT_TRUE(PollUntil([this] { return !dispatched.empty(); }));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.front().result, rrBadChecksum);
    EXPECT_EQ(rows.back().result, rrPacket);
    // The number of bad rows is left open, since finding the next packet may take several tries;
    // only the last row may be good.
    for (size_t i = 0; i + 1 < rows.size(); ++i) EXPECT_EQ(rows[i].result, rrBadChecksum);
    EXPECT_EQ(Commands(dispatched), std::vector<int>{0x0B});
}

TEST_F(LinkE2eTest, VanishShowsSearchingWithinTwoPollsAndComeBackConnects) {
    Connect();
    sim->Vanish();
    Poll();
    Poll();
    ExpectSearching();
    EXPECT_EQ(link->Port().PortName(), QStringLiteral("Auto"));
    EXPECT_FALSE(link->Port().Connected());

    ASSERT_TRUE(sim->ComeBack());
    // Makes the "OK" that ExpectConnected looks for come from the new connection, not the first
    // one.
    status.clear();
    Poll();
    ExpectConnected();
    EXPECT_EQ(view.states, (QStringList{"connected", "lost", "connected"}));
    ASSERT_TRUE(PollUntil([this] { return dispatched.size() >= 7; }));
    EXPECT_EQ(Commands(dispatched).at(0), 0x04) << "the board announces itself again";
}

TEST_F(LinkE2eTest, ABoardBackBeforeTheLossIsNoticedIsANewConnection) {
    Connect();
    sim->Vanish();
    ASSERT_TRUE(sim->ComeBack());
    // One poll finds the old port gone, the detection attempt that follows opens the new one.
    ASSERT_TRUE(PollUntil(
        [this] { return view.commsPort == QStringLiteral("Comms port: ") + sim->PortName(); }));
    ExpectConnected();
    // "lost" must appear even though the board was already back, so the new port is not taken for
    // the old connection.
    EXPECT_EQ(view.states, (QStringList{"connected", "lost", "connected"}));
}

TEST_F(LinkE2eTest, VanishDuringSendsNeitherHangsNorCrashes) {
    Connect();
    sim->Vanish();
    // The sends go out before any poll has noticed the loss, so the link still counts as
    // connected.
    for (int i = 0; i < 3; ++i) link->Sender().SendPacket(0x20, 'a', 1, 0);
    Poll();
    Poll();
    ExpectSearching();
}

TEST_F(LinkE2eTest, PortHeldByAnotherProgramKeepsSearching) {
    QSerialPort other;
    other.setPortName(sim->SlavePath());
    // QSerialPort opens a port for exclusive use, so the link cannot open it until other.close().
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    EXPECT_FALSE(link->DetectDevice());
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.last(), QStringLiteral("Comms status: Waiting for device..."));
    ExpectSearching();
    other.close();
    EXPECT_TRUE(link->DetectDevice());
    ExpectConnected();
    // No "lost" here, as there was no connection to lose.
    EXPECT_EQ(view.states, (QStringList{"searching", "connected"}));
}

TEST_F(LinkE2eTest, BaudRateReachesTheLineAndSelectsItsItem) {
    // Set before detection, so the port opens at this rate; the later call on Port() changes the
    // line while it is open.
    link->SetBaudRate(250000);
    ASSERT_TRUE(link->DetectDevice());
    EXPECT_EQ(view.baudItem, QStringLiteral("250000"));
    EXPECT_EQ(sim->BaudRate(), 250000);
    EXPECT_TRUE(link->Port().SetBaudRate(14400));
    EXPECT_EQ(sim->BaudRate(), 14400);
}

}  // namespace
