// Port discovery against real ptys and a real simulator: only live registrations of serial
// terminals are ever opened. Opens are watched with inotify on files only this test reaches, and
// through this process's open file descriptors, not only through what the link shows.

#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <functional>
#include <memory>

#include "link/devicelink.h"
#include "ostrel-sim/ostrelsimulator.h"
#include "support/devicemapfixture.h"
#include "support/openwatch.h"
#include "support/processguard.h"
#include "support/qtprinters.h"
#include "support/recordinglinkview.h"

namespace {

QString FileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).trimmed()
                                          : QString();
}

class DiscoveryE2eTest : public ::testing::Test {
protected:
    std::unique_ptr<TDeviceLink> MakeLink() {
        auto link = std::make_unique<TDeviceLink>(fixture.MakeMap());
        view.Attach(*link);
        QObject::connect(&link->Port(), &TCOMPort::statusShown,
                         [this](const QString& t) { status << t; });
        return link;
    }

    // One poll by hand; the timer stays off between polls.
    void Poll(TDeviceLink& link) {
        link.ReceiveTimerTimer();
        link.ReceiveTimer().stop();
    }

    DeviceMapFixture fixture;
    RecordingLinkView view;
    QStringList status;
};

// An entry that must never be opened, registered (and locked, unless said otherwise) beside the
// live simulator.
struct Refused {
    const char* name;
    QString path;
    bool live = true;
    bool watched = false;  // opens seen by inotify; otherwise by this process's descriptors
};

TEST_F(DiscoveryE2eTest, OnlyTheLiveBoardIsOpenedAndFoundWithinTwoPolls) {
    // Nodes made here with the numbers of /dev/null, /dev/zero and /dev/tty can be watched for
    // opens without seeing everybody else's; where nodes cannot be made, the system's are used.
    auto node = [this](const char* name, unsigned major, unsigned minor, const char* system) {
        const QString made = fixture.MakeDeviceNode(QLatin1String(name), major, minor);
        return made.isEmpty() ? Refused{name, QLatin1String(system)}
                              : Refused{name, made, true, true};
    };
    const QString plain = fixture.FilePath(QStringLiteral("plain"));
    QFile(plain).open(QIODevice::WriteOnly);
    const QString fifo = fixture.FilePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    std::vector<Refused> refused = {node("null", 1, 3, "/dev/null"),
                                    node("zero", 1, 5, "/dev/zero"),
                                    node("tty", 5, 0, "/dev/tty"),
                                    {"ptmx", QStringLiteral("/dev/ptmx")},
                                    {"plain", plain, true, true},
                                    {"fifo", fifo, true, true},
                                    {"unlocked-pty", fixture.NewPty(), false, true}};

    OpenWatch opens;
    for (const Refused& entry : refused) {
        fixture.Register(QLatin1String(entry.name), entry.path + QLatin1Char('\n'), entry.live);
        if (entry.watched) {
            ASSERT_TRUE(opens.Watch(entry.path)) << entry.name;
        }
    }
    // The descriptors this process holds on them (the simulator's pty master is one on /dev/ptmx),
    // counted again whenever the simulator changes them.
    std::map<QString, int> descriptors;
    auto countDescriptors = [&] {
        for (const Refused& entry : refused)
            descriptors[entry.path] = DescriptorsOpenOn(entry.path);
    };
    auto expectNoneOpened = [&](const char* when) {
        EXPECT_TRUE(opens.Opened().isEmpty())
            << when << ": " << opens.Opened().join(' ').toStdString();
        for (const Refused& entry : refused)
            EXPECT_EQ(DescriptorsOpenOn(entry.path), descriptors[entry.path])
                << when << ": " << entry.name;
    };

    SimulatorOptions options;
    options.runtimeFolder = fixture.RuntimeFolder();
    OstrelSimulator sim(options);
    QString error;
    ASSERT_TRUE(sim.Start(&error)) << error.toStdString();
    countDescriptors();
    const auto link = MakeLink();

    int polls = 0;
    while (polls < 2 && view.commsPort != QStringLiteral("Comms port: ") + sim.PortName()) {
        Poll(*link);
        ++polls;
    }
    EXPECT_EQ(view.commsPort, QStringLiteral("Comms port: ") + sim.PortName());
    EXPECT_TRUE(sim.WaitForPortOpen(true, 5000));
    expectNoneOpened("connecting");

    // Unplugged: searching again for a second, with every refused entry still there.
    sim.Vanish();
    countDescriptors();
    QElapsedTimer searching;
    searching.start();
    while (searching.elapsed() < 1000) {
        Poll(*link);
        QTest::qWait(TDeviceLink::PollIntervalMs);
    }
    EXPECT_EQ(view.commsPort, QStringLiteral("Comms port: Auto"));
    expectNoneOpened("searching");
    EXPECT_FALSE(QFile::exists(fixture.RuntimeFolder() + QStringLiteral("/unlocked-pty")))
        << "a stale entry is removed";
}

// The simulator killed outright leaves its file; the next pty given its number belongs to
// someone else and is never opened.
TEST_F(DiscoveryE2eTest, KilledSimulatorsPtyNumberIsNeverOpened) {
    QProcess program;
    const ProcessGuard guard{program};
    program.start(QStringLiteral(OSTREL_SIM_PROGRAM),
                  {QStringLiteral("--folder"), fixture.RuntimeFolder()});
    ASSERT_TRUE(program.waitForStarted(5000));
    const QString registration =
        fixture.RuntimeFolder() + QStringLiteral("/ostrel-sim-%1-0").arg(program.processId());
    QElapsedTimer waited;
    waited.start();
    while (FileText(registration).isEmpty() && waited.elapsed() < 5000) QThread::msleep(10);
    const QString slave = FileText(registration);
    ASSERT_TRUE(slave.startsWith(QStringLiteral("/dev/pts/"))) << slave.toStdString();

    program.kill();
    ASSERT_TRUE(program.waitForFinished(5000));
    ASSERT_TRUE(QFile::exists(registration)) << "SIGKILL leaves the file behind";

    // Ptys take the lowest free number: hold new ones until one has the dead simulator's.
    QString reused;
    waited.restart();
    while (reused != slave && waited.elapsed() < 5000) reused = fixture.NewPty();
    if (reused != slave) GTEST_SKIP() << "another process holds " << slave.toStdString();
    const QString other = fixture.NewPty();
    fixture.Register(QStringLiteral("without-lock"), other + QLatin1Char('\n'), false);
    OpenWatch opens;
    ASSERT_TRUE(opens.Watch(slave));
    ASSERT_TRUE(opens.Watch(other));

    const auto link = MakeLink();
    link->Start();
    QTest::qWait(2000);
    EXPECT_TRUE(opens.Opened().isEmpty()) << opens.Opened().join(' ').toStdString();
    EXPECT_EQ(DescriptorsOpenOn(slave), 0);
    EXPECT_FALSE(link->Port().OK());
    EXPECT_EQ(view.commsPort, QStringLiteral("Comms port: Auto"));
    EXPECT_FALSE(QFile::exists(registration)) << "the stale file is removed";
    EXPECT_FALSE(QFile::exists(fixture.RuntimeFolder() + QStringLiteral("/without-lock")));
}

}  // namespace
