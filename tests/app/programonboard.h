#pragma once

#include <signal.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "ostrel-sim/ostrelsimulator.h"
#include "support/devicemapfixture.h"
#include "support/processguard.h"

// The real program against a simulated board on a private device map. The program runs as a copy
// in a folder of its own, where it keeps its settings, and ends with the test.
class ProgramOnBoard {
public:
    ProgramOnBoard() : sim(BoardOptions(deviceMap)) {}

    // Starts the board and copies the program; false with the reason in error.
    bool Prepare(QString* error) {
        if (!sim.Start(error)) return false;
        program = dir.filePath(QStringLiteral("corvane-interface"));
        if (QFile::copy(QStringLiteral(CORVANE_PROGRAM), program)) return true;
        *error = QStringLiteral("cannot copy the program to ") + program;
        return false;
    }

    // Starts the program on the given platform, with the termination signals at their default
    // actions whatever this test was started with.
    bool Start(const QStringList& arguments, const QString& platform) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), deviceMap.XdgRuntimeDir());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           dir.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        process.setProcessEnvironment(environment);
        process.setChildProcessModifier([] {
            for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::signal(signal, SIG_DFL);
        });
        process.start(program, arguments);
        return process.waitForStarted(5000);
    }

    DeviceMapFixture deviceMap;
    OstrelSimulator sim;
    QTemporaryDir dir;
    QString program;
    QProcess process;

private:
    static SimulatorOptions BoardOptions(const DeviceMapFixture& deviceMap) {
        SimulatorOptions options;
        options.runtimeFolder = deviceMap.RuntimeFolder();
        return options;
    }

    ProcessGuard FGuard{process};
};
