#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "base/channelsettings.h"
#include "board/packetdispatcher.h"
#include "link/keytree.h"

class TDeviceLink;
class TLinkDisplay;
class TPacketRouter;
class QComboBox;
class QDialog;
class QLabel;
class QTabWidget;
class TDataAcquisitionPanel;
class TSpectrumWindow;
class TFrequencyResponseWindow;
class TReviewWindow;
class TArbDownloadBox;
class TPacketsPage;
class TPhasorsPage;
class TFunctionGeneratorPanel;
class TLiveScope;
class TScopePanel;
class TOstrelInfoPanel;
class TPellixSetupPanel;
class TStatusPanels;
class TTitlePanel;
class TSetupMenu;

// What the window needs from its surroundings; the program uses Program(), tests their own.
struct TCorvaneFormSetup {
    QString iniFileName;                  // the settings file
    std::unique_ptr<TKeyTree> deviceMap;  // where the board is looked for; null: this machine

    // The settings file beside the program, or in the per-user configuration folder.
    static TCorvaneFormSetup Program();
};

// The main window: title panel, information panel, the three pages, the status bar and the menu.
// It owns the long-lived objects (the link, the dispatcher, the scope), hands each panel what it
// needs and connects the signals that cross from one floor to another.
class TCorvaneForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TCorvaneForm(TCorvaneFormSetup setup);
    ~TCorvaneForm() override;

    // Pages of PageControl.
    enum TPage { pgFunctionGenerator = 0, pgPackets = 1, pgPhasors = 2 };

    // The widget of a page; the page's panels lie on it.
    QWidget* Page(TPage page) const;
    // The client area at the window's design size: 907 x 697, or larger where the font needs it.
    // The window opens at it where the screen has room.
    QSize DesignClientSize() const { return FDesignClient; }

    // --- What panels are handed ---
    TDeviceLink& Link() { return *FLink; }
    TPacketRouter& Router() { return *FRouter; }
    TPacketDispatcher& Dispatcher() { return *FDispatcher; }
    // What status panels 0..3 show: the link's texts, and in panels 1 and 2 the phasor page's
    // while it is in front.
    QString StatusText(int panel) const;
    // The message right of the status panels: what ended when the board went away.
    void ShowStatusMessage(const QString& text);
    QString StatusMessage() const;
    // The "Baud Rate:" box of the Packets page.
    QComboBox* BaudRateComboBox() const;
    // "Data Acquisition": its buttons and what they do.
    TDataAcquisitionPanel* AcquisitionGroupBox() const { return FAcquisitionGroupBox; }
    const QString& IniFileName() const { return FIniFileName; }
    // Replaces where the channels' settings saved at close come from (tests); without it they
    // are the scope's channels' settings, in channel order.
    void SetChannelSettingsSource(std::function<std::vector<TChannelSettings>()> source);

    // The scope of the Function Generator page and its "Graphs" group.
    TLiveScope& LiveScope() { return *FLiveScope; }
    TScopePanel* ScopeControls() const { return FScopeControls; }
    TSpectrumWindow* SpectrumWindow() const { return FSpectrumWindow; }
    TFrequencyResponseWindow* FrequencyResponseWindow() const { return FFrequencyResponseWindow; }

    // The about box shown by Help, About, and the download box of the arbitrary-wave upload; main
    // creates both after the window and hands them over.
    void SetAboutBox(QDialog* aboutBox) { FAboutBox = aboutBox; }
    void SetDownloadBox(TArbDownloadBox* downloadBox);
    TArbDownloadBox* DownloadBox() const { return FDownloadBox; }

    // The panels the window builds itself.
    TFunctionGeneratorPanel* FunctionGeneratorPanel() const { return FFunctionGeneratorPanel; }
    TPacketsPage* PacketsPanel() const { return FPacketsPage; }
    TPhasorsPage* PhasorsPanel() const { return FPhasorsPage; }
    // The lab setups of the File menu.
    TSetupMenu* SetupMenu() const { return FSetupMenu; }

    // --- Handlers ---
    void FormActivate();
    void FormClose();
    void MFileExitClick();
    void MHelpAboutClick();
    // "File, Open Recording...": a CSV file chosen in a dialog, shown in a review window of its
    // own. OpenRecording opens that window on a file without asking.
    void MFileOpenRecordingClick();
    TReviewWindow* OpenRecording(const QString& fileName);
    void LoadSettings();
    void SaveSettings();

    bool Activated() const { return FActivated; }
    bool Closing() const;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    // The panels on their pages, with layouts.
    void ArrangePages();
    // The client area at its design size, or larger where the font needs it, and smaller where
    // the screen is; the window's least size.
    void ResizeToDesignSize();
    // The empty room of each page for a pages' area of designArea at the design size.
    void FitPageRooms(QSize designArea);
    // At the size the window opens at, every graph and image has its design size; at any other
    // size the pages' content takes all of their room.
    void FitRoomsToWindow();
    void BuildMenu();
    QWidget* BuildInfoPanel(QWidget* parent);
    void InstallGeneratorPanel();
    void InstallPacketsPage();
    void InstallPhasorsPage();
    void ConnectLink();
    // A text of the link's for a status panel.
    void SetLinkStatusText(int panel, const QString& text);
    // The control a user changes first on a page: "Function", "Baud Rate:", "Waveform:".
    QWidget* FirstControl(int page) const;
    // The focus to the first control of the page in front or, while that is disabled (no board),
    // to the next control of the page that takes the focus.
    void FocusFirstControl();
    void FollowTheBoard();
    // The board went away: the recording, the acquisition and a capture end, and say so.
    void EndWhatNeedsTheBoard();
    void InstallScope();
    void InstallSpectrum();
    void InstallFrequencyResponse();
    void InstallSetups();

    QString FIniFileName;
    bool FActivated = false;
    bool FClosing = false;  // the close packets are on their way
    bool FClosed = false;   // they have gone and the settings are saved
    bool FRoomsFitted = false;
    QSize FDesignClient;
    std::function<std::vector<TChannelSettings>()> FChannelSettingsSource;

    // The link outlives what sends through it and what its packets are routed to.
    std::unique_ptr<TDeviceLink> FLink;
    std::unique_ptr<TPacketRouter> FRouter;
    std::unique_ptr<TLinkDisplay> FLinkDisplay;
    std::unique_ptr<TPacketDispatcher> FDispatcher;
    // The scope sends through the link; the dispatcher's mode reports set its acquisition state.
    std::unique_ptr<TLiveScope> FLiveScope;

    // Controls (owned by their Qt parents).
    TTitlePanel* FTitlePanel = nullptr;
    TPellixSetupPanel* FPellixSetupGroupBox = nullptr;
    TOstrelInfoPanel* FOstrelInfoGroupBox = nullptr;
    TDataAcquisitionPanel* FAcquisitionGroupBox = nullptr;
    QTabWidget* FPageControl = nullptr;
    // The pages, each in the scroller that is its tab.
    std::array<QWidget*, 3> FPages{};
    TStatusPanels* FStatusPanels = nullptr;
    QDialog* FAboutBox = nullptr;
    TArbDownloadBox* FDownloadBox = nullptr;
    TFunctionGeneratorPanel* FFunctionGeneratorPanel = nullptr;
    TPacketsPage* FPacketsPage = nullptr;
    TPhasorsPage* FPhasorsPage = nullptr;
    TScopePanel* FScopeControls = nullptr;
    TSpectrumWindow* FSpectrumWindow = nullptr;
    TFrequencyResponseWindow* FFrequencyResponseWindow = nullptr;
    TSetupMenu* FSetupMenu = nullptr;
    // The control that holds the focus in place of a page's first control while that is
    // disabled; the first control takes it over once enabled.
    QPointer<QWidget> FFocusStandIn;
};
