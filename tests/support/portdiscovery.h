#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "link/comport.h"

// The device map's key and value of the discovery tests' registrations.
inline const QString SerialCommKey = QStringLiteral("Hardware\\DeviceMap\\SerialComm");
inline const QString SerialCommValue = QStringLiteral("\\Device\\USBSER000");

// A port whose discovery texts are kept: the status texts and the trace lines.
struct Discovery {
    Discovery() {
        QObject::connect(&port, &TCOMPort::statusShown, [this](const QString& t) { status << t; });
        QObject::connect(&port, &TCOMPort::traceLine, [this](const QString& t) { trace << t; });
    }
    QStringList trace;
    QStringList status;
    TCOMPort port;
};
