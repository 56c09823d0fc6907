#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "link/packet.h"
#include "link/packetsender.h"

class TDeviceLink;
class TPacketRouter;

// Acts on every good packet the board sends: start-up, version, board number, clock, packet mode,
// ATD mode and Auto Mode, and hands function-generator reports on. Also sends the Auto Mode and
// ATD mode settings back to the board. What it learns it tells through its signals; the panels
// that show it connect to them.
class TPacketDispatcher : public QObject {
    Q_OBJECT
public:
    // Takes the board's status packets from the router, on every page. The board's ready flag
    // lives with the link, which clears it at every detection attempt; the start-up packet sets
    // it. Packets go out through sender (the link's).
    TPacketDispatcher(TDeviceLink& link, TPacketRouter& router, TPacketSender& sender,
                      QObject* parent = nullptr);

    // Handles one good packet; its command byte is taken without bit 7.
    void DispatchPacket(const TPacket& packet);

    // The click of AutoModeCheckBox, checked as the user left it: tells the board when it is
    // ready.
    void AutoModeCheckBoxClick(bool checked);
    // The change of ATDModeComboBox to item ("...", "Calibrate", "Normal"): sets both channels
    // to "Calibrate" or "Normal" when the board is ready.
    void ATDModeComboBoxChange(int item);

    bool AutoMode() const { return FAutoMode; }
    int ATDModeItem() const { return FATDModeItem; }
    double Version() const { return FVersion; }
    uint16_t BoardNumber() const { return FBoardNumber; }

signals:
    // The board announced its start-up (0x04 0 0 0): it runs with its start-up settings.
    void boardStarted();
    // OstrelLabel ("Ostrel: 4660") and OstrelNbEdit ("4660").
    void boardNumberChanged(const QString& title, const QString& number);
    // VersionEdit.
    void versionChanged(const QString& text);
    // OstrelTimeLabel.
    void clockChanged(const QString& text);
    // Status panel 2: "Packet mode: Synchronous" or "Packet mode: Asynchronous".
    void packetModeTextChanged(const QString& text);
    // The board reports that it streams (synchronous mode) or stopped: the acquisition state.
    void acquisitionReported(bool acquiring);
    // AutoModeCheckBox and ATDModeComboBox as the board reports them; showing them must not run
    // their handlers.
    void autoModeChanged(bool checked);
    void atdModeChanged(int item);
    // The three parameters of a 0x60 report (command bit 7 already cleared).
    void waveReported(uint8_t p1, uint8_t p2, uint8_t p3);

private:
    void HandleSpecial(const TPacket& packet);
    void HandlePacketMode(const TPacket& packet);
    void SendAutoMode();

    TDeviceLink& FLink;
    TPacketSender& FSender;
    bool FAutoMode = false;
    int FATDModeItem = 0;
    double FVersion = 0.0;
    uint16_t FBoardNumber = 0;
};
