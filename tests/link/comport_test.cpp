/*
 * Runs the serial port class against a simulated board. Opening reports its progress through a
 * status signal, reads return at once, and writes report how many bytes are left. OK tells whether
 * the port is usable, while Connected is a separate state that detection sets and RefreshConnected
 * updates. The two can disagree after the board vanishes, and the tests pin down when.
 */
#include "link/comport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSerialPort>
#include <QStringList>
#include <QThread>

#include "link/protocol.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "support/devicemapfixture.h"

namespace {

// The key and value under which detection looks up the board's port name in the device map.
const QString Key = QStringLiteral("Hardware\\DeviceMap\\SerialComm");
const QString Value = QStringLiteral("\\Device\\USBSER000");
// The texts are compared as a whole list, so a missing, extra or reordered step fails.
const QStringList OpenTexts = {QStringLiteral("Comms status: Opening port..."),
                               QStringLiteral("Comms status: Getting state..."),
                               QStringLiteral("Comms status: Setting state..."),
                               QStringLiteral("Comms status: Setting time outs..."),
                               QStringLiteral("Comms status: OK")};
// Shown when the port cannot be opened, be it held by another program or not present.
const QStringList BusyTexts = {QStringLiteral("Comms status: Opening port..."),
                               QStringLiteral("Comms status: Waiting for device...")};

// Reads until `count` bytes came or the board stayed silent for a long while.
QByteArray ReadBytes(TCOMPort& port, int count) {
    QByteArray got;
    QElapsedTimer quiet;
    quiet.start();
    // The timer restarts with each byte, so the 5 seconds limit silence and not the whole read. A
    // port that closes ends the loop early, and the caller may then get fewer bytes than it asked
    // for.
    while (got.size() < count && quiet.elapsed() < 5000 && port.OK()) {
        uint8_t b = 0;
        if (port.ReadByte(b)) {
            got.append(char(b));
            quiet.restart();
        } else {
            // ReadByte does not wait, so a short sleep keeps the loop from spinning.
            QThread::msleep(1);
        }
    }
    return got;
}

QByteArray PacketBytes(uint8_t c, uint8_t p1, uint8_t p2, uint8_t p3) {
    return BoardPacket::Make(c, p1, p2, p3).Bytes();
}

// Starts a simulated board for each test and collects the status texts of the port.
class ComPortTest : public ::testing::Test {
protected:
    ComPortTest() {
        // The lambda writes to the status list, which is why the port is declared after the list
        // and destroyed before it.
        QObject::connect(&port, &TCOMPort::statusShown,
                         [this](const QString& text) { status << text; });
    }

    // The start-up is here and not in the constructor because ASSERT macros return from the
    // function, which a constructor does not allow.
    void SetUp() override {
        SimulatorOptions options;
        options.runtimeFolder = fixture.RuntimeFolder();
        options.boardNumber = 0x1234;
        // One hour, so that no periodic clock packet lands among the bytes a test expects.
        options.clockIntervalMs = 3600 * 1000;
        sim = std::make_unique<OstrelSimulator>(options);
        QString error;
        ASSERT_TRUE(sim->Start(&error)) << qPrintable(error);
    }

    // The announcement the board sends when a program opens its port, clock left out.
    QByteArray Announcement() const {
        // The board number 0x1234 is sent low byte first, as 34 12. Callers add 5 bytes to this
        // length for the clock packet that follows.
        return PacketBytes(Protocol::CmdStartup, 0, 0, 0) +
               PacketBytes(Protocol::CmdBoardNumber, 1, 0x34, 0x12) +
               PacketBytes(Protocol::CmdSpecial, 'v', 1, 5) +
               PacketBytes(Protocol::CmdSpecial, 'a', 0, 0) +
               PacketBytes(Protocol::CmdAtdMode, 0, 0, 0) +
               PacketBytes(Protocol::CmdPacketMode, 1, 0, 0);
    }

    // Declared first so that its runtime folder outlives the simulator using it.
    DeviceMapFixture fixture;
    std::unique_ptr<OstrelSimulator> sim;
    QStringList status;
    TCOMPort port;
};

// A bare name gets "/dev/" in front, whatever its style, and a full path is left as it is.
TEST(ComPortNameTest, PortNamesMapToDevicePaths) {
    EXPECT_EQ(TCOMPort::DevicePath(QStringLiteral("pts/4")), QStringLiteral("/dev/pts/4"));
    EXPECT_EQ(TCOMPort::DevicePath(QStringLiteral("ttyACM0")), QStringLiteral("/dev/ttyACM0"));
    EXPECT_EQ(TCOMPort::DevicePath(QStringLiteral("COM10")), QStringLiteral("/dev/COM10"));
    EXPECT_EQ(TCOMPort::DevicePath(QStringLiteral("/dev/pts/9")), QStringLiteral("/dev/pts/9"));
}

TEST(ComPortClosedTest, ClosedPortDoesNothing) {
    QStringList status;
    TCOMPort port;
    QObject::connect(&port, &TCOMPort::statusShown, [&](const QString& text) { status << text; });
    EXPECT_FALSE(port.Open(QStringLiteral("Auto"), 115200));
    EXPECT_EQ(status, BusyTexts);
    uint8_t b = 0x42;
    EXPECT_FALSE(port.ReadByte(b));
    // A failed read leaves the caller's byte untouched.
    EXPECT_EQ(b, 0x42);
    const uint8_t data[3] = {1, 2, 3};
    // Write takes the count by reference and leaves in it the number of bytes not sent, so 3 stays
    // 3 here and a full write ends at 0.
    int count = 3;
    port.Write(data, count);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(port.SetBaudRate(9600));
    EXPECT_EQ(port.LineSettings().BaudRate, 0) << "a rate set while closed is not kept";
    EXPECT_FALSE(port.RefreshConnected());
}

// With nobody connected to the status signal, a failed open still has to return normally.
TEST(ComPortClosedTest, NoStatusPanelStillOpens) {
    TCOMPort port;
    EXPECT_FALSE(port.Open(QStringLiteral("ttyNoSuchPort3"), 115200));
    EXPECT_FALSE(port.OK());
}

TEST_F(ComPortTest, OpenShowsEveryStepAndReadsTheBoard) {
    ASSERT_TRUE(port.Open(sim->PortName(), 115200));
    EXPECT_EQ(status, OpenTexts);
    EXPECT_TRUE(port.OK());
    EXPECT_FALSE(port.Connected()) << "only detection or RefreshConnected set it";
    EXPECT_EQ(port.LineSettings().BaudRate, 115200);
    EXPECT_EQ(port.LineSettings().DataBits, 8);
    EXPECT_EQ(port.LineSettings().Parity, 'N');
    EXPECT_EQ(port.LineSettings().StopBits, 1);
    // The board announces itself once it notices the open, so this wait comes before the read.
    ASSERT_TRUE(sim->WaitForPortOpen(true, 5000));
    const QByteArray expected = Announcement();
    const QByteArray got = ReadBytes(port, int(expected.size()) + 5);
    // Compared as hex so that a mismatch is readable in the test output.
    EXPECT_EQ(got.left(expected.size()).toHex(' '), expected.toHex(' '));
    EXPECT_EQ(got.mid(expected.size(), 1), QByteArray(1, char(Protocol::CmdClock)));
    uint8_t b = 0;
    EXPECT_FALSE(port.ReadByte(b)) << "nothing more waiting, and the read does not wait";
    EXPECT_TRUE(port.OK());
}

TEST_F(ComPortTest, WrittenBytesArriveExactly) {
    ASSERT_TRUE(port.Open(sim->PortName(), 115200));
    const QByteArray bytes = PacketBytes(0x0C, 5, 0xE8, 0x03) + PacketBytes(0x8A, 2, 1, 0);
    int count = int(bytes.size());
    port.Write(reinterpret_cast<const uint8_t*>(bytes.constData()), count);
    EXPECT_EQ(count, 0);
    ASSERT_TRUE(sim->WaitForPackets(2, 5000));
    EXPECT_EQ(sim->ReceivedBytes().toHex(' '), bytes.toHex(' '));
}

TEST_F(ComPortTest, EveryOfferedBaudRateReachesTheLine) {
    ASSERT_TRUE(port.Open(sim->PortName(), 250000));
    EXPECT_EQ(sim->BaudRate(), 250000);
    // The last rate equals the one used for opening, so the line has to come back to it after the
    // others.
    for (int rate : {2400, 4800, 9600, 14400, 19200, 38400, 115200, 128000, 250000}) {
        EXPECT_TRUE(port.SetBaudRate(rate)) << rate;
        EXPECT_EQ(sim->BaudRate(), rate);
        EXPECT_EQ(port.LineSettings().BaudRate, rate);
    }
    EXPECT_TRUE(port.OK());
}

// QSerialPort opens with exclusive access, so holding the port here makes it busy for the class
// under test.
TEST_F(ComPortTest, PortHeldByAnotherProgramIsBusy) {
    QSerialPort other;
    other.setPortName(sim->SlavePath());
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    EXPECT_FALSE(port.Open(sim->PortName(), 115200));
    EXPECT_EQ(status, BusyTexts);
    other.close();
    // Dropping the first attempt's texts lets the second open be compared with the full list
    // alone.
    status.clear();
    EXPECT_TRUE(port.Open(sim->PortName(), 115200));
    EXPECT_EQ(status, OpenTexts);
}

TEST_F(ComPortTest, OpeningAgainFreesThePreviousPort) {
    SimulatorOptions options;
    options.runtimeFolder = fixture.RuntimeFolder();
    OstrelSimulator second(options);
    ASSERT_TRUE(second.Start());
    ASSERT_TRUE(port.Open(sim->PortName(), 115200));
    ASSERT_TRUE(port.Open(second.PortName(), 115200));
    QSerialPort other;
    other.setPortName(sim->SlavePath());
    // Exclusive access turns this into a probe: it succeeds just when the first port has been
    // released.
    EXPECT_TRUE(other.open(QIODevice::ReadWrite)) << "the first port was closed";
}

TEST_F(ComPortTest, PurgeDropsWhatWasReceived) {
    ASSERT_TRUE(port.Open(sim->PortName(), 115200));
    ASSERT_TRUE(sim->WaitForPortOpen(true, 5000));
    const int announced = int(Announcement().size()) + 5;
    // The announcement and its clock packet are read away first, so that later reads see nothing
    // but the bytes sent below.
    ASSERT_EQ(ReadBytes(port, announced).size(), announced);
    sim->SendRaw(QByteArray(10, '\x11'));
    // Reading one of the ten proves that data has begun to arrive before the purge, which then has
    // the rest to drop.
    ASSERT_EQ(ReadBytes(port, 1), QByteArray(1, '\x11'));
    port.PurgeBuffers();
    EXPECT_TRUE(port.OK());
    uint8_t b = 0;
    EXPECT_FALSE(port.ReadByte(b));
    // A byte sent after the purge must still come through, so purging leaves reception running.
    sim->SendStrayByte(0x22);
    EXPECT_EQ(ReadBytes(port, 1), QByteArray(1, '\x22'));
}

TEST_F(ComPortTest, FailedReadClosesThePortButConnectedWaitsForRefresh) {
    const auto map = fixture.MakeMap();
    // Unlike a plain Open, detection through the device map also sets Connected.
    ASSERT_TRUE(port.FindAndOpenPort(*map, Key, Value, 115200));
    EXPECT_EQ(port.PortName(), sim->PortName());
    EXPECT_TRUE(port.Connected());
    sim->Vanish();
    QElapsedTimer waited;
    waited.start();
    uint8_t b = 0;
    // The loss is noticed by a failing read, so the loop keeps reading until the port closes or 5
    // seconds pass.
    while (port.OK() && waited.elapsed() < 5000) {
        port.ReadByte(b);
        QThread::msleep(1);
    }
    EXPECT_FALSE(port.OK());
    EXPECT_TRUE(port.Connected());
    EXPECT_FALSE(port.ReadByte(b));
    // Connected was still true above although the port had closed, and this call is what brings it
    // down.
    EXPECT_FALSE(port.RefreshConnected());
    EXPECT_FALSE(port.Connected());
    status.clear();
    EXPECT_FALSE(port.FindAndOpenPort(*map, Key, Value, 115200));
    EXPECT_EQ(port.PortName(), QStringLiteral("Auto"));
    // With no board in the map there is no port to try. The name falls back to "Auto" and no
    // opening text is shown.
    EXPECT_TRUE(status.isEmpty());
}

TEST_F(ComPortTest, WriteToAVanishedBoardFailsQuietly) {
    ASSERT_TRUE(port.Open(sim->PortName(), 115200));
    sim->Vanish();
    const QByteArray bytes = PacketBytes(0x20, 'a', 1, 0);
    // Up to three writes are allowed before the port must have closed. The count is set anew each
    // round because Write changes it.
    for (int i = 0; i < 3 && port.OK(); ++i) {
        int count = int(bytes.size());
        port.Write(reinterpret_cast<const uint8_t*>(bytes.constData()), count);
    }
    EXPECT_FALSE(port.OK());
}

}  // namespace
