/*
 * Translates each link status into a full set of signals for an open or a closed port, without
 * remembering the previous status.
 */
#include "board/linkdisplay.h"

void TLinkDisplay::ShowStatus(const TDeviceLink::TStatus& status) {
    emit commsPortTextChanged(QStringLiteral("Comms port: ") + status.PortName);
    if (!status.PortOpen) {
        ResetDeviceInfo();
        emit linkGroupsEnabledChanged(false);
        emit clockVisibleChanged(false);
        emit acquireMemoCleared();
        emit packetModeTextChanged(QStringLiteral("Packet mode: ---"));
        emit detectingProgressShown(status.DetectingProgress);
    } else {
        // Opening a port leaves the board's texts and the memo as they are; only the closed branch
        // resets them.
        emit linkGroupsEnabledChanged(true);
        emit clockVisibleChanged(true);
        emit baudRateShown(status.BaudRate);
        emit detectingProgressHidden();
    }
}

void TLinkDisplay::ResetDeviceInfo() {
    const QString none = QStringLiteral("---");
    emit deviceInfoTextsChanged(QStringLiteral("Ostrel:"), none, none, none, none);
}
