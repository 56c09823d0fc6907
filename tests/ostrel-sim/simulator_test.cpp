/*
 * Exercises the simulator both as an object inside the test process and as a separate program run
 * through QProcess. Its registration files are the main evidence: one must appear while the
 * simulator's pty is there and be gone after a stop, a signal or a refused start. For the traffic
 * itself, a QSerialPort opens the pty as a client would and compares the bytes it reads in units
 * of five-byte packets.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QThread>
#include <csignal>

#include "ostrel-sim/boardfeature.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/commandtable.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "support/devicemapfixture.h"

namespace {

// A folder that does not exist gives an empty list too, and hidden files are not counted.
QStringList Registrations(const QString& folder) { return QDir(folder).entryList(QDir::Files); }

// Waits (event loop running) until the folder holds `count` registrations.
bool WaitForRegistrations(const QString& folder, int count) {
    QElapsedTimer waited;
    waited.start();
    while (Registrations(folder).size() != count && waited.elapsed() < 10000) QThread::msleep(10);
    // Listed once more, so the result is right for a timeout as well as for a match.
    return Registrations(folder).size() == count;
}

TEST(SimulatorTest, RegistersItsPtyAndRemovesItOnStop) {
    QTemporaryDir root;
    // Neither level of this path exists yet, so Start has to create both.
    const QString folder = root.path() + QStringLiteral("/made/serialcomm");
    SimulatorOptions options;
    options.runtimeFolder = folder;
    OstrelSimulator sim(options);
    ASSERT_TRUE(sim.Start());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    // The mask drops the file type bits; what remains must give access to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(Registrations(folder).size(), 1);
    QFile file(sim.RegistrationFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QFile::encodeName(sim.SlavePath()) + '\n');
    EXPECT_TRUE(sim.SlavePath().startsWith(QStringLiteral("/dev/pts/")));
    // The port name is the path without "/dev/", for example pts/3 for /dev/pts/3.
    EXPECT_EQ(QStringLiteral("/dev/") + sim.PortName(), sim.SlavePath());

    sim.Vanish();
    EXPECT_TRUE(Registrations(folder).isEmpty());
    EXPECT_TRUE(sim.SlavePath().isEmpty());
    ASSERT_TRUE(sim.ComeBack());
    // Just the count is checked, as the new pty may have another number than the first.
    EXPECT_EQ(Registrations(folder).size(), 1);
    sim.Stop();
    EXPECT_TRUE(Registrations(folder).isEmpty());
}

TEST(SimulatorTest, RefusesAFolderOthersMayWriteTo) {
    DeviceMapFixture fixture;
    // Write permission for group and others is what Start must refuse, with the folder named in
    // the error and nothing registered.
    fixture.SetRuntimeFolderMode(0777);
    SimulatorOptions options;
    options.runtimeFolder = fixture.RuntimeFolder();
    OstrelSimulator sim(options);
    QString error;
    EXPECT_FALSE(sim.Start(&error));
    EXPECT_TRUE(error.contains(fixture.RuntimeFolder()));
    EXPECT_TRUE(Registrations(fixture.RuntimeFolder()).isEmpty());
    fixture.SetRuntimeFolderMode(0700);
}

// A feature added from outside: the way further board behaviour plugs in.
class CountingFeature : public BoardFeature {
public:
    // Echoes requests 0x0C whose first parameter is 5; others with that command get no answer from
    // this feature.
    void AddHandlers(CommandTable& table) override {
        table.On(0x0C, [this](BoardIo& io, const BoardPacket& p) {
            if (p.Parameter1 == 5) io.Send(0x0C, 5, p.Parameter2, p.Parameter3);
        });
    }
    void PortOpened(BoardIo& io) override { io.Send(0x7E, 1, 2, 3); }
};

TEST(SimulatorTest, NoticesOpensAndClosesAndRunsAddedFeatures) {
    DeviceMapFixture fixture;
    SimulatorOptions options;
    options.runtimeFolder = fixture.RuntimeFolder();
    OstrelSimulator sim(options);
    sim.AddFeature(std::make_unique<CountingFeature>());
    ASSERT_TRUE(sim.Start());
    EXPECT_FALSE(sim.PortOpen());
    // The second round shows that a close is noticed, that a new open is counted and that the
    // feature's PortOpened runs again.
    for (int round = 1; round <= 2; ++round) {
        QSerialPort port;
        port.setPortName(sim.SlavePath());
        ASSERT_TRUE(port.open(QIODevice::ReadWrite));
        // The port is opened on the client's side, so the simulator needs time to notice before
        // its count can be read.
        ASSERT_TRUE(sim.WaitForPortOpen(true, 5000));
        EXPECT_EQ(sim.OpenCount(), round);
        // The announcement (7 packets) and the added feature's packet, then a reply to a request.
        const auto readUntil = [&port](QByteArray& got, int size) {
            QElapsedTimer waited;
            waited.start();
            // The size is the total wanted in the buffer, not the amount to add, and the loop
            // gives up after 5 seconds.
            while (got.size() < size && waited.elapsed() < 5000)
                if (port.waitForReadyRead(100)) got += port.readAll();
        };
        QByteArray got;
        // Seven announcement packets and the feature's one make 8 times 5 bytes, with the
        // feature's packet starting at byte 35.
        readUntil(got, 40);
        ASSERT_EQ(got.size(), 40);
        EXPECT_EQ(got.left(5), BoardPacket::Make(0x04, 0, 0, 0).Bytes());
        EXPECT_EQ(got.mid(35, 5), BoardPacket::Make(0x7E, 1, 2, 3).Bytes());
        const QByteArray request = BoardPacket::Make(0x0C, 5, 0xE8, 0x03).Bytes();
        port.write(request);
        port.waitForBytesWritten(1000);
        readUntil(got, 45);
        // Takes everything after byte 40, so surplus bytes fail the comparison as well as wrong
        // ones.
        EXPECT_EQ(got.mid(40), request);
        port.close();
        EXPECT_TRUE(sim.WaitForPortOpen(false, 5000));
    }
}

struct SignalCase {
    const char* name;
    int signal;
};

class SimulatorProgramTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SimulatorProgramTest, RemovesItsRegistrationWhenStopped) {
    DeviceMapFixture fixture;
    QProcess program;
    program.start(QStringLiteral(OSTREL_SIM_PROGRAM),
                  {QStringLiteral("--folder"), fixture.RuntimeFolder()});
    ASSERT_TRUE(program.waitForStarted());
    // The registration shows that the program is up; a signal sent sooner could reach it before it
    // is ready.
    ASSERT_TRUE(WaitForRegistrations(fixture.RuntimeFolder(), 1));
    ::kill(pid_t(program.processId()), GetParam().signal);
    ASSERT_TRUE(program.waitForFinished(10000));
    // A normal exit shows that the program handled the signal. The default action would kill it,
    // which QProcess reports as a crash.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(Registrations(fixture.RuntimeFolder()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Signals, SimulatorProgramTest,
                         ::testing::Values(SignalCase{"Interrupt", SIGINT},
                                           SignalCase{"Terminate", SIGTERM}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                             // This becomes part of the test's name, where spaces and punctuation
                             // are not allowed.
                             return info.param.name;
                         });

TEST(SimulatorProgramTest, HelpSaysWhatItDoes) {
    QProcess program;
    program.start(QStringLiteral(OSTREL_SIM_PROGRAM), {QStringLiteral("--help")});
    ASSERT_TRUE(program.waitForFinished(10000));
    const QString help = QString::fromLocal8Bit(program.readAllStandardOutput());
    EXPECT_TRUE(help.contains(QStringLiteral("Ostrel board")));
    EXPECT_TRUE(help.contains(QStringLiteral("--folder")));
    EXPECT_TRUE(help.contains(QStringLiteral("--circuit")));
    EXPECT_TRUE(help.contains(QStringLiteral("lowpass2:f0=<Hz>,Q=<q>")));
}

TEST(SimulatorProgramTest, ABadCircuitEndsItWithOneLine) {
    DeviceMapFixture fixture;
    QProcess program;
    program.start(QStringLiteral(OSTREL_SIM_PROGRAM),
                  {QStringLiteral("--folder"), fixture.RuntimeFolder(), QStringLiteral("--circuit"),
                   QStringLiteral("lowpass:R=10k")});
    ASSERT_TRUE(program.waitForFinished(10000));
    // Differs from the 0 of a regular stop, so a script can tell a refused argument.
    EXPECT_EQ(program.exitCode(), 2);
    const QString error = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(error.count(QChar('\n')), 1) << qPrintable(error);
    EXPECT_TRUE(error.contains(QStringLiteral("C is missing"))) << qPrintable(error);
    EXPECT_TRUE(Registrations(fixture.RuntimeFolder()).isEmpty());
}

}  // namespace
