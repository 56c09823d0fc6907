#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "channelsettings.h"
#include "packetdispatcher.h"
#include "packetsender.h"
#include "panelslots.h"

class QComboBox;
class QDialog;
class QLabel;
class QTabWidget;
class TAcquisitionGroupBox;
class TOstrelInfoGroupBox;
class TPellixSetupGroupBox;
class TStatusPanels;
class TTitlePanel;

// What the window needs from its surroundings; the program uses Program(), tests their own.
struct TCorvaneFormSetup {
    QString iniFileName;  // the settings file

    // The settings file beside the program, or in the per-user configuration folder.
    static TCorvaneFormSetup Program();
};

// The main window: title panel, information panel, the three pages, the status bar and the menu.
// It owns the long-lived objects (the link, the dispatcher) and hands each panel what it needs.
class TCorvaneForm : public QMainWindow, private BoardStatusView {
    Q_OBJECT
public:
    explicit TCorvaneForm(TCorvaneFormSetup setup);
    ~TCorvaneForm() override;

    // Pages of PageControl.
    enum TPage { pgFunctionGenerator = 0, pgPackets = 1, pgPhasors = 2 };

    // --- Placing panels ---
    // Puts a panel in place of a slot's placeholder and returns it (the window owns it from then
    // on).
    template <class T>
    T* InstallPanel(TPanelSlot slot, std::unique_ptr<T> panel) {
        return static_cast<T*>(FSlots->Install(slot, std::unique_ptr<QWidget>(panel.release())));
    }
    QWidget* Placeholder(TPanelSlot slot) const { return FSlots->Placeholder(slot); }
    QWidget* Page(TPage page) const;

    // --- What panels are handed ---
    SendPacketFn SendPacketFunction();
    PacketDispatcher& Dispatcher() { return *FDispatcher; }
    // Status panels 0..3; the phasor page writes panels 1 and 2.
    void SetStatusText(int panel, const QString& text);
    QString StatusText(int panel) const;
    QComboBox* BaudRateComboBox() const { return FBaudRateComboBox; }
    TAcquisitionGroupBox* AcquisitionGroupBox() const { return FAcquisitionGroupBox; }
    const QString& IniFileName() const { return FIniFileName; }
    // The channels' stored settings that the window saves at close, in channel order. Until the
    // scope sets its own source, the window keeps the records it loaded at start-up.
    void SetChannelSettingsSource(std::function<std::vector<TChannelSettings>()> source);

    // The about box shown by Help, About (created by main after the window).
    void SetAboutBox(QDialog* aboutBox) { FAboutBox = aboutBox; }

    // --- Handlers ---
    void FormActivate();
    void FormClose();
    void MFileExitClick();
    void MHelpAboutClick();
    void LoadSettings();
    void SaveSettings();
    void SendPacket(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3);

    // Board information back to its placeholders.
    void ResetDeviceInfo();
    // The outcome of a detection attempt: the searching state for the port name "Auto", the
    // connected state for any other.
    void UpdateLinkDisplay(const QString& portName);

    bool Activated() const { return FActivated; }
    bool Closing() const { return FClosing; }
    int BaudRate() const { return FBaudRate; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // BoardStatusView
    void ShowBoardNumber(const QString& title, const QString& number) override;
    void ShowVersion(const QString& text) override;
    void ShowClock(const QString& text) override;
    void ShowPacketMode(const QString& text) override;
    void ShowAcquisition(bool acquiring) override;
    bool AutoModeChecked() const override;
    void SetAutoModeChecked(bool checked) override;
    int ATDModeIndex() const override;
    void SelectATDMode(int index) override;

    void BuildLayout();
    void BuildMenu();
    QWidget* BuildInfoPanel(QWidget* parent);
    void BuildPacketsPageControls(QWidget* page);
    void LoadChannelRecords();

    QString FIniFileName;
    int FBaudRate = 115200;
    bool FDeviceReady = false;
    bool FActivated = false;
    bool FClosing = false;
    bool FClosed = false;
    std::vector<TChannelSettings> FChannelRecords;
    std::function<std::vector<TChannelSettings>()> FChannelSettingsSource;

    std::unique_ptr<PacketDispatcher> FDispatcher;

    // Controls (owned by their Qt parents).
    TTitlePanel* FTitlePanel = nullptr;
    TPellixSetupGroupBox* FPellixSetupGroupBox = nullptr;
    TOstrelInfoGroupBox* FOstrelInfoGroupBox = nullptr;
    TAcquisitionGroupBox* FAcquisitionGroupBox = nullptr;
    QTabWidget* FPageControl = nullptr;
    std::array<QWidget*, 3> FPages{};
    QLabel* FBaudRateLabel = nullptr;
    QComboBox* FBaudRateComboBox = nullptr;
    TStatusPanels* FStatusPanels = nullptr;
    QDialog* FAboutBox = nullptr;
    std::unique_ptr<TPanelSlots> FSlots;
};
