#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "link/packet.h"
#include "link/packetsender.h"

// The controls that show the board's status. The window implements it; tests use a recorder.
class TBoardStatusView {
public:
    virtual ~TBoardStatusView() = default;

    // OstrelLabel ("Ostrel: 4660") and OstrelNbEdit ("4660").
    virtual void ShowBoardNumber(const QString& title, const QString& number) = 0;
    // VersionEdit.
    virtual void ShowVersion(const QString& text) = 0;
    // OstrelTimeLabel.
    virtual void ShowClock(const QString& text) = 0;
    // Status panel 2.
    virtual void ShowPacketMode(const QString& text) = 0;
    // Acquisition buttons: running shows Stop and disables Save; stopped shows Start, enables Save.
    virtual void ShowAcquisition(bool acquiring) = 0;

    // AutoModeCheckBox; setting it does not run its click handling.
    virtual bool AutoModeChecked() const = 0;
    virtual void SetAutoModeChecked(bool checked) = 0;
    // ATDModeComboBox ("...", "Calibrate", "Normal"); selecting does not run its change handling.
    virtual int ATDModeIndex() const = 0;
    virtual void SelectATDMode(int index) = 0;
};

// Acts on every good packet the board sends: start-up, version, board number, clock, packet mode,
// ATD mode and Auto Mode, and hands function-generator reports on. Also sends the Auto Mode and
// ATD mode settings back to the board.
class TPacketDispatcher {
public:
    // The board's ready flag lives with the link, which clears it at every detection attempt;
    // the dispatcher reads and sets it through these two.
    using ReadyGetter = std::function<bool()>;
    using ReadySetter = std::function<void(bool ready)>;

    TPacketDispatcher(TBoardStatusView& view, SendPacketFn sendPacket, ReadyGetter deviceReady,
                      ReadySetter setDeviceReady);

    // Receives the three parameters of every 0x60 report (the generator panel's HandleWaveReport).
    std::function<void(uint8_t p1, uint8_t p2, uint8_t p3)> onWaveReport;

    // Handles the packet in the receive window; clears bit 7 of its command byte in place.
    void DispatchPacket(TPacket& window);

    // The click of AutoModeCheckBox: tells the board the box's state when the board is ready.
    void AutoModeCheckBoxClick();
    // The change of ATDModeComboBox: sets both channels to "Calibrate" or "Normal" when ready.
    void ATDModeComboBoxChange();

    // The acquisition state: set by the board's mode reports and by the acquisition buttons.
    bool Acquiring() const { return FAcquiring; }
    void SetAcquiring(bool acquiring) { FAcquiring = acquiring; }
    double Version() const { return FVersion; }
    uint16_t BoardNumber() const { return FBoardNumber; }

private:
    void HandleSpecial(const TPacket& packet);
    void HandlePacketMode(const TPacket& packet);

    TBoardStatusView& FView;
    SendPacketFn FSendPacket;
    ReadyGetter FDeviceReady;
    ReadySetter FSetDeviceReady;
    bool FAcquiring = false;
    double FVersion = 0.0;
    uint16_t FBoardNumber = 0;
};
