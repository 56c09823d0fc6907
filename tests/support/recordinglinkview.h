#pragma once

#include <QString>
#include <QStringList>

#include "board/linkdisplay.h"
#include "link/devicelink.h"

// Keeps what a link tells the window: its status turned into the window's texts (as the window's
// TLinkDisplay turns it), its state changes, the state a window would show and every signal in
// order.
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

private:
    TLinkDisplay FDisplay;
};
