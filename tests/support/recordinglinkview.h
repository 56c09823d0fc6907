#pragma once

#include <QString>
#include <QStringList>

#include "link/devicelink.h"

// Keeps what a link tells the window through its signals: the state a window would show, and
// every signal in order.
class RecordingLinkView {
public:
    // Records the signals of link from now on.
    void Attach(TDeviceLink& link);

    QStringList calls;
    QString commsPort = QStringLiteral("Comms port: Auto");
    QString packetMode = QStringLiteral("Comms mode: ---");
    QStringList deviceInfo = {QStringLiteral("Ostrel: Detecting")};
    TDeviceLink::TLinkState state = TDeviceLink::lsStarting;
    QStringList states;  // every state told, in order: "searching", "connected", "lost"
    bool groupsEnabled = true;
    bool clockVisible = true;
    int memoClears = 0;
    bool progressVisible = false;
    int progressPosition = 0;
    QString baudItem;
};
