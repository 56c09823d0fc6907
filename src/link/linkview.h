#pragma once

#include <QString>

// What the link shows of its state in the main window. The window implements it with its status
// bar, pages, board information and progress bar; TDeviceLink decides what is shown and when.
class TLinkView {
public:
    virtual ~TLinkView() = default;

    // Status bar panel 0 ("Comms port: ttyACM0") and panel 2 ("Packet mode: ---").
    virtual void SetCommsPortText(const QString& text) = 0;
    virtual void SetPacketModeText(const QString& text) = 0;
    // OstrelLabel, OstrelNbEdit, VersionEdit, OstrelControlUtilizationLabel,
    // OstrelPacketUtilizationLabel.
    virtual void SetDeviceInfoTexts(const QString& ostrel, const QString& boardNumber,
                                    const QString& version, const QString& controlUtilization,
                                    const QString& packetUtilization) = 0;
    // PageControl with its three pages.
    virtual void SetPagesVisible(bool visible) = 0;
    // SetEnabledTree on OstrelInfoGroupBox and on AcquisitionGroupBox.
    virtual void SetLinkGroupsEnabled(bool enabled) = 0;
    // OstrelTimeLabel.
    virtual void SetClockVisible(bool visible) = 0;
    virtual void ClearAcquireMemo() = 0;
    // DetectingProgressBar: shown at `position`, or hidden (and its position set to 0).
    virtual void ShowDetectingProgress(int position) = 0;
    virtual void HideDetectingProgress() = 0;
    // Selects the BaudRateComboBox item whose text equals `text`; none when no item matches.
    virtual void SelectBaudRateItem(const QString& text) = 0;
};
