// The real program against the simulated board, ended by a signal as a logout, Ctrl-C or a closed
// terminal would: it closes as by its close button.

#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <functional>

#include "programonboard.h"

namespace {

// The lock file the serial port keeps while the program holds the board's port.
QString PortLockFile(const QString& slavePath) {
    // mid(5) drops "/dev/" and the remaining slashes become underscores: /dev/pts/3 gives
    // LCK..pts_3.
    const QString name =
        QStringLiteral("LCK..") + slavePath.mid(5).replace(QLatin1Char('/'), QLatin1Char('_'));
    // The first folder that holds the file wins; with none the result is empty, which the test
    // takes as no lock.
    for (const QString& folder :
         {QStringLiteral("/var/lock"), QStringLiteral("/run/lock"), QStringLiteral("/tmp"),
          QStringLiteral("/var/tmp"), QDir::tempPath()})
        if (QFile::exists(folder + QLatin1Char('/') + name))
            return folder + QLatin1Char('/') + name;
    return {};
}

bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer waited;
    waited.start();
    // The condition is tested before the clock, so it is tried at least once even with a limit of
    // 0.
    while (!done()) {
        if (waited.elapsed() > ms) return false;
        QThread::msleep(10);
    }
    return true;
}

struct SignalCase {
    const char* name;
    int signal;
};

class ProgramSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(ProgramSignal, ClosesAsTheCloseButtonDoes) {
    ProgramOnBoard run;
    QString error;
    ASSERT_TRUE(run.Prepare(&error)) << error.toStdString();
    const QString ini = run.dir.filePath(QStringLiteral("corvane-interface.ini"));
    run.process.setProcessChannelMode(QProcess::ForwardedChannels);
    ASSERT_TRUE(run.Start({}, QStringLiteral("offscreen")));
    OstrelSimulator& sim = run.sim;
    QProcess& process = run.process;
    ASSERT_TRUE(sim.WaitForPortOpen(true, 20000));
    // Looked up while the program still holds the port; the path is kept to check its removal at
    // the end.
    const QString lock = PortLockFile(sim.SlavePath());
    ASSERT_FALSE(lock.isEmpty()) << "the port's lock file, while connected";
    // No settings file yet: the one read below must therefore come from the closing, not from
    // start-up.
    EXPECT_FALSE(QFile::exists(ini));

    ASSERT_EQ(::kill(pid_t(process.processId()), GetParam().signal), 0);
    ASSERT_TRUE(process.waitForFinished(20000));
    // A process ended by the signal's default action would count as CrashExit here.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);

    // The length is given because the bytes contain zeros, at which a plain C string would end.
    const QByteArray closePackets("\xE0\x06\x00\x00\xE6\xA0\x63\x00\x00\xC3", 10);
    // The simulator may still be taking in the last bytes after the program has gone, so the check
    // polls for up to 5 seconds.
    EXPECT_TRUE(WaitFor([&] { return sim.ReceivedBytes().endsWith(closePackets); }, 5000))
        << sim.ReceivedBytes().toHex(' ').toStdString();
    QFile settings(ini);
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << "the settings were written";
    EXPECT_TRUE(settings.readAll().contains("[Comms]\nBaud Rate=115200\n"));
    EXPECT_FALSE(QFile::exists(lock));
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramSignal,
                         ::testing::Values(SignalCase{"Term", SIGTERM}, SignalCase{"Int", SIGINT},
                                           SignalCase{"Hup", SIGHUP}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                             return info.param.name;
                         });

}  // namespace
