#pragma once

#include <QProcess>

// A program started for a test ends with the test, however the test ends.
struct ProcessGuard {
    QProcess& process;
    ~ProcessGuard() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};
