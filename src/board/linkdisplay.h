#pragma once

#include <QObject>
#include <QString>

#include "link/devicelink.h"

// What the window shows of the link's status after each detection attempt: the texts and states
// of the status bar, the board information and the groups that need a board. The link tells only
// its status; this turns it into what each control shows, through the signals below, in the
// order the window updates them.
class TLinkDisplay : public QObject {
    Q_OBJECT
public:
    explicit TLinkDisplay(QObject* parent = nullptr) : QObject(parent) {}

    // Connected to the link's statusChanged.
    void ShowStatus(const TDeviceLink::TStatus& status);
    // The board information back to its placeholders.
    void ResetDeviceInfo();

signals:
    // Status bar panel 0: "Comms port: ttyACM0".
    void commsPortTextChanged(const QString& text);
    // Status bar panel 2 while no port is open: "Packet mode: ---".
    void packetModeTextChanged(const QString& text);
    // OstrelLabel, OstrelNbEdit, VersionEdit, OstrelControlUtilizationLabel,
    // OstrelPacketUtilizationLabel, while no port is open.
    void deviceInfoTextsChanged(const QString& ostrel, const QString& boardNumber,
                                const QString& version, const QString& controlUtilization,
                                const QString& packetUtilization);
    // "Ostrel Info" and "Data Acquisition", with every control in them.
    void linkGroupsEnabledChanged(bool enabled);
    // OstrelTimeLabel.
    void clockVisibleChanged(bool visible);
    // AcquireMemo of "Data Acquisition" is emptied.
    void acquireMemoCleared();
    // DetectingProgressBar shown at `position`, or hidden (and its position set to 0).
    void detectingProgressShown(int position);
    void detectingProgressHidden();
    // The line speed of the port just opened, for the BaudRateComboBox item of that text.
    void baudRateShown(int baudRate);
};
