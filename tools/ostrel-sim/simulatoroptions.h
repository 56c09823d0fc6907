#pragma once

#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>

#include "ostrel-sim/circuit.h"

// How the simulated board presents itself.
struct SimulatorOptions {
    // Folder the pty is registered in; empty: DefaultDeviceMapFolder().
    QString runtimeFolder;
    uint16_t boardNumber = 1;
    uint8_t versionMajor = 1;
    uint8_t versionMinor = 5;
    uint8_t autoMode = 0;
    uint8_t atdMode = 0;
    // The board's clock at start; invalid: the local time when the simulator starts.
    QTime clockStart;
    int clockIntervalMs = 1000;
    // Pause between noticing that a program opened the port and the announcement, so that the
    // program has set the line up.
    int announceDelayMs = 20;
    // A circuit between Out 1 and In 2; none: In 2 is Out 2 wired back.
    std::optional<Circuit> circuit;
};
