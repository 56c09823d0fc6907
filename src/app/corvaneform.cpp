#include "app/corvaneform.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/appversion.h"
#include "app/closerequest.h"
#include "app/settings/builtinchannels.h"
#include "app/settings/settingsfile.h"
#include "app/statuspanels.h"
#include "app/windowplacer.h"
#include "board/ui/dataacquisitionpanel.h"
#include "board/ui/ostrelinfopanel.h"
#include "board/ui/pellixsetuppanel.h"
#include "board/ui/titlepanel.h"
#include "generator/ui/arbwavepanel.h"
#include "generator/ui/functiongeneratorpanel.h"
#include "generator/ui/phasoruploadpanel.h"
#include "link/devicelink.h"
#include "monitor/baudrates.h"
#include "monitor/ui/packetspage.h"
#include "phasors/phasorgridtexts.h"
#include "phasors/ui/phasorspage.h"
#include "phasors/ui/spectrumwindow.h"
#include "scope/acquisitionlog.h"
#include "scope/acquisitionrecorder.h"
#include "scope/analogchannel.h"
#include "scope/livescope.h"
#include "scope/samplehistory.h"
#include "scope/ui/acquisitionactions.h"
#include "scope/ui/recordactions.h"
#include "scope/ui/scopepanel.h"
#include "widgets/setenabledtree.h"

namespace {

// The client area opens at this size when the font leaves room for every text.
constexpr int ClientWidth = 907;
constexpr int ClientHeight = 697;
constexpr int BevelHeight = 2;
constexpr int InfoWidth = 116;
constexpr int InfoMargin = 4;
constexpr int PageMargin = 4;
constexpr int GroupGap = 4;

// A page that shows one widget over all of it.
void FillPage(QWidget* page, QWidget* content) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

}  // namespace

TCorvaneFormSetup TCorvaneFormSetup::Program() {
    TCorvaneFormSetup setup;
    setup.iniFileName =
        SettingsFileName(QCoreApplication::applicationFilePath(),
                         QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    return setup;
}

TCorvaneForm::TCorvaneForm(TCorvaneFormSetup setup) : QMainWindow(nullptr) {
    setObjectName(QStringLiteral("CorvaneForm"));

    // The link and the dispatcher come first: the panels built with the form talk through them.
    // The port writes its "Comms status: " texts into status panel 1.
    FLink = std::make_unique<TDeviceLink>(
        static_cast<TLinkView*>(this), [this](const QString& text) { SetStatusText(1, text); },
        std::move(setup.deviceMap));
    FDispatcher = std::make_unique<TPacketDispatcher>(
        static_cast<TBoardStatusView&>(*this), FLink->Sender(),
        [this] { return FLink->DeviceReady(); },
        [this](bool ready) { FLink->SetDeviceReady(ready); });
    FCloseRequest =
        std::make_unique<TCloseRequest>([this] { return FLink->InWait(); }, [this] { close(); });
    connect(FLink.get(), &TDeviceLink::WaitsReturned, FCloseRequest.get(),
            &TCloseRequest::WaitsReturned);

    // 1. The form from its layout, with the panels of the pages.
    BuildLayout();
    BuildMenu();
    InstallGeneratorPanel();
    InstallPacketsPage();
    InstallPhasorsPage();

    // 2. The caption, which is also the application's title.
    const QString caption = QStringLiteral("Corvane Interface V") + VersionText();
    setWindowTitle(caption);
    QGuiApplication::setApplicationDisplayName(caption);

    // 3.-4. The link's routing: the page showing, then the dispatcher for every good packet.
    FLink->activePage = [this] { return FPageControl->currentIndex(); };
    FLink->dispatchPacket = [this](TPacket& packet) { FDispatcher->DispatchPacket(packet); };

    // 6. The line speed shown until the settings are read.
    FPacketsPage->BaudRateComboBox()->setCurrentIndex(DefaultBaudRateIndex);
    // 8. The settings file.
    FIniFileName = setup.iniFileName;
    // 9.
    FPellixSetupGroupBox->ATDModeComboBox()->setCurrentIndex(0);
    // 10. The channels' stored settings, then the scope built on them.
    LoadChannelRecords();
    InstallScope();
    InstallSpectrum();
    // 11.
    FLink->SetDeviceReady(false);
    FDispatcher->SetAcquiring(false);
    FActivated = false;
    ArrangePages();
    ResizeToDesignSize();
    RestoreWindowPlacement(*this, FIniFileName);
}

TCorvaneForm::~TCorvaneForm() {
    // The scope's panels refer to the scope, which goes with the window's members before Qt
    // deletes the window's children.
    delete FScopeControls;
    delete FSpectrumWindow;
}

void TCorvaneForm::BuildLayout() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);

    auto* menuBevel = new QFrame(client);
    menuBevel->setObjectName(QStringLiteral("MenuBevel"));
    menuBevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    menuBevel->setFixedHeight(BevelHeight);

    FTitlePanel = new TTitlePanel(client);
    QWidget* info = BuildInfoPanel(client);
    FPageControl = new QTabWidget(client);
    FPageControl->setObjectName(QStringLiteral("PageControl"));
    const char* const pageNames[3] = {"FGTab", "PacketsTab", "PhasorsTab"};
    const char* const pageCaptions[3] = {"Function Generator", "Packets", "Phasors"};
    for (int i = 0; i < 3; ++i) {
        FPages[i] = new QWidget;
        FPages[i]->setObjectName(QLatin1String(pageNames[i]));
        FPageControl->addTab(FPages[i], QLatin1String(pageCaptions[i]));
    }
    FSlots = std::make_unique<TPanelSlots>(FPages);
    FPageControl->setCurrentIndex(pgFunctionGenerator);

    FStatusPanels = new TStatusPanels(client);

    // Top to bottom: the bevel, the title, the information panel beside the pages, the status
    // bar. The pages take every extra pixel.
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(info);
    body->addWidget(FPageControl, 1);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(menuBevel);
    layout->addWidget(FTitlePanel);
    layout->addLayout(body, 1);
    layout->addWidget(FStatusPanels);
}

void TCorvaneForm::ArrangePages() {
    // "Ostrel Function Generator" over "Graphs", which takes the extra height, in the area that
    // fills the page.
    QWidget* generatorArea = FFunctionGeneratorPanel->parentWidget();
    if (generatorArea != FPages[pgFunctionGenerator])
        FillPage(FPages[pgFunctionGenerator], generatorArea);
    auto* generatorPage = new QVBoxLayout(generatorArea);
    generatorPage->setContentsMargins(PageMargin, 2, PageMargin, PageMargin);
    generatorPage->setSpacing(GroupGap);
    generatorPage->addWidget(FFunctionGeneratorPanel);
    generatorPage->addWidget(FScopeControls, 1);
    FillPage(FPages[pgPackets], FPacketsPage);
    FillPage(FPages[pgPhasors], FPhasorsPage);
}

void TCorvaneForm::ResizeToDesignSize() {
    // The design size, or what the font needs where that is more.
    centralWidget()->layout()->activate();
    const QSize client =
        centralWidget()->minimumSizeHint().expandedTo(QSize(ClientWidth, ClientHeight));
    const int menu = menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
    resize(client.width(), client.height() + menu);
}

QWidget* TCorvaneForm::BuildInfoPanel(QWidget* parent) {
    auto* info = new QWidget(parent);
    info->setObjectName(QStringLiteral("InfoPanel"));

    info->setMinimumWidth(InfoWidth);

    FPellixSetupGroupBox = new TPellixSetupPanel(*FDispatcher, info);
    FPellixSetupGroupBox->hide();
    FOstrelInfoGroupBox = new TOstrelInfoPanel(info);
    FAcquisitionGroupBox = new TDataAcquisitionPanel(info);

    // Top to bottom: "Pellix Setup" (hidden), "Ostrel Info", "Data Acquisition".
    auto* layout = new QVBoxLayout(info);
    layout->setContentsMargins(InfoMargin, 0, InfoMargin, 0);
    layout->setSpacing(6);
    layout->addWidget(FPellixSetupGroupBox);
    layout->addWidget(FOstrelInfoGroupBox);
    layout->addWidget(FAcquisitionGroupBox);
    layout->addStretch(1);
    return info;
}

void TCorvaneForm::BuildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("MFile"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("MFileExit"));
    connect(exit, &QAction::triggered, this, &TCorvaneForm::MFileExitClick);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("MHelp"));
    QAction* about = help->addAction(QStringLiteral("&About..."));
    about->setObjectName(QStringLiteral("MHelpAbout"));
    connect(about, &QAction::triggered, this, &TCorvaneForm::MHelpAboutClick);
}

QWidget* TCorvaneForm::Page(TPage page) const { return FPages.at(page); }

// --- The panels of the pages ---

void TCorvaneForm::InstallGeneratorPanel() {
    FFunctionGeneratorPanel = InstallPanel(
        TPanelSlot::OstrelFunctionGenerator,
        std::make_unique<TFunctionGeneratorPanel>(SendPacketFunction(), FLink->SessionFunction()));
    FFunctionGeneratorPanel->ArbWaveGroupBox()->SetArbDownloadBox(FDownloadBox);
    FDispatcher->onWaveReport = [this](uint8_t p1, uint8_t p2, uint8_t p3) {
        FFunctionGeneratorPanel->HandleWaveReport(p1, p2, p3);
    };
}

void TCorvaneForm::InstallPacketsPage() {
    TDeviceLink& link = *FLink;
    FPacketsPage = InstallPanel(TPanelSlot::TPacketsPage,
                                std::make_unique<TPacketsPage>(SendPacketFunction(), link.Tx()));
    // Manual bytes go straight to the port, without the settle delay of SendPacket.
    connect(FPacketsPage, &TPacketsPage::WriteToPort, this, [&link](const QByteArray& bytes) {
        int count = int(bytes.size());
        link.Port().Write(reinterpret_cast<const uint8_t*>(bytes.constData()), count);
    });
    // The chosen rate is kept for every later connection and applied to an open port.
    connect(FPacketsPage, &TPacketsPage::BaudRateChosen, this, [&link](int rate) {
        link.SetBaudRate(rate);
        link.Port().SetBaudRate(rate);
    });
    // The page widget of the tab is "PacketsTab"; the installed page keeps the slot's name so
    // that name finds one widget.
    FPacketsPage->setObjectName(TPanelSlots::ObjectName(TPanelSlot::TPacketsPage));
    TPacketsPage* page = FPacketsPage;
    link.addReceivedRow = [page](TReceiveResult result, const TPacket& window) {
        page->AddReceivedRow(result, window);
    };
    link.Tx().onShowByte = [page](int position, uint8_t b) { page->ShowTxByte(position, b); };
    link.Rx().onWindowChanged = [page](const TPacket& window, int rxCount) {
        page->ShowRxWindow(window, rxCount);
    };
}

void TCorvaneForm::InstallPhasorsPage() {
    // The workbench writes its time step into status panel 1 and the pointer's coordinates into
    // panel 2; its drawing while it is built leaves the link's texts in place.
    auto statusText = [this](int panel, const QString& text) {
        if (FPhasorsPage) SetStatusText(panel, text);
    };
    FPhasorsPage =
        InstallPanel(TPanelSlot::TPhasorsPage, std::make_unique<TPhasorsPage>(statusText));
    // The page widget of the tab is "PhasorsTab"; the installed page keeps the slot's name.
    FPhasorsPage->setObjectName(TPanelSlots::ObjectName(TPanelSlot::TPhasorsPage));
    // The generator's "Phasors" group uploads the phasor table's texts, row by row as it goes.
    const QPointer<TPhasorsPage> page = FPhasorsPage;
    FFunctionGeneratorPanel->SetPhasorsGroupBox(new TPhasorUploadPanel(
        SendPacketFunction(),
        [page](int col, int row) { return page ? page->PhasorGrid().Cell(col, row) : QString(); },
        FLink->SessionFunction()));
}

void TCorvaneForm::SetDownloadBox(TArbDownloadBox* downloadBox) {
    FDownloadBox = downloadBox;
    FFunctionGeneratorPanel->ArbWaveGroupBox()->SetArbDownloadBox(downloadBox);
}

QComboBox* TCorvaneForm::BaudRateComboBox() const { return FPacketsPage->BaudRateComboBox(); }

SendPacketFn TCorvaneForm::SendPacketFunction() { return FLink->Sender(); }

void TCorvaneForm::SendPacket(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) {
    FLink->SendPacket(command, p1, p2, p3);
}

bool TCorvaneForm::Closing() const { return FLink->Closing(); }

void TCorvaneForm::SetStatusText(int panel, const QString& text) {
    FStatusPanels->SetPanelText(panel, text);
}

QString TCorvaneForm::StatusText(int panel) const { return FStatusPanels->PanelText(panel); }

void TCorvaneForm::SetChannelSettingsSource(std::function<std::vector<TChannelSettings>()> source) {
    FChannelSettingsSource = std::move(source);
}

void TCorvaneForm::LoadChannelRecords() {
    FChannelRecords.clear();
    for (int n = 1; n <= ChannelCount; ++n) {
        const TChannelSettings& builtIn = BuiltInChannelRecords()[n - 1];
        TChannelSettings record;
        if (!LoadChannelDefaults(record, FIniFileName, n, builtIn)) record = builtIn;
        FChannelRecords.push_back(record);
    }
}

// --- The scope ---

void TCorvaneForm::InstallScope() {
    TPacketDispatcher& dispatcher = *FDispatcher;
    TAcquiringFlag acquiring{[&dispatcher] { return dispatcher.Acquiring(); },
                             [&dispatcher](bool a) { dispatcher.SetAcquiring(a); }};
    auto loader = [this](TChannelSettings& settings, int n) {
        return LoadChannelDefaults(settings, FIniFileName, n, BuiltInChannelRecords()[n - 1]);
    };
    FLiveScope = std::make_unique<TLiveScope>(SendPacketFunction(), loader, std::move(acquiring));
    FScopeControls = InstallPanel(TPanelSlot::Graphs, std::make_unique<TScopePanel>(*FLiveScope));
    FLink->analogIntake = [this](const TPacket& packet) {
        FLiveScope->Intake().AnalogIntake(packet);
    };
    SetChannelSettingsSource([this] {
        std::vector<TChannelSettings> settings;
        for (const TAnalogChannel* channel : FLiveScope->Channels())
            settings.push_back(channel->Settings());
        return settings;
    });

    FAcquisitionLog = std::make_unique<TAcquisitionLog>(*FLiveScope, SendPacketFunction());
    // Stop unticks "Receive Enable" of the Packets page.
    TPacketsPage* packets = FPacketsPage;
    FAcquisitionLog->onUntickReceiveEnable = [packets] {
        packets->ReceiveEnableCheckBox()->setChecked(false);
    };
    TDataAcquisitionPanel* group = FAcquisitionGroupBox;
    FAcquisitionPanel = new TAcquisitionActions(
        {group->AcquisitionStartBtn(), group->AcquisitionStopBtn(), group->SaveAcquisitionBtn()},
        *FAcquisitionLog, group);

    FRecorder = std::make_unique<TAcquisitionRecorder>(*FLiveScope);
    TAcquisitionRecorder* recorder = FRecorder.get();
    FHistory = std::make_unique<TSampleHistory>(*FLiveScope);
    TSampleHistory* history = FHistory.get();
    FLiveScope->onSampleStored = [recorder](int slot) { recorder->SampleStored(slot); };
    FLiveScope->onFrameClosed = [recorder, history](int index) {
        recorder->FrameClosed(index);
        history->FrameClosed(index);
    };
    FAcquisitionLog->onRunning = [recorder](bool running) {
        if (running)
            recorder->Begin();
        else
            recorder->End();
    };
    FRecordActions = new TRecordActions(group->RecordBtn(), group->RecordLabel(), *FRecorder, group);
}

// "View > Spectrum": the spectrum of a channel, whose "Send to Phasors" fills the workbench and
// shows its page.
void TCorvaneForm::InstallSpectrum() {
    FSpectrumWindow = new TSpectrumWindow(*FLiveScope, *FHistory, this);
    auto* view = new QMenu(QStringLiteral("&View"), menuBar());
    view->setObjectName(QStringLiteral("MView"));
    QAction* spectrum = view->addAction(QStringLiteral("&Spectrum..."));
    spectrum->setObjectName(QStringLiteral("MViewSpectrum"));
    auto* help = menuBar()->findChild<QMenu*>(QStringLiteral("MHelp"));
    menuBar()->insertMenu(help ? help->menuAction() : nullptr, view);
    TSpectrumWindow* window = FSpectrumWindow;
    connect(spectrum, &QAction::triggered, window, [window] {
        window->show();
        window->raise();
    });
    FSpectrumWindow->onSendToPhasors = [this](const std::array<TPhasorEntry, 26>& entries) {
        std::array<std::pair<double, double>, 26> phasors;
        for (size_t k = 0; k < entries.size(); ++k)
            phasors[k] = {entries[k].Magnitude, entries[k].Degrees};
        FPhasorsPage->LoadMeasuredPhasors(phasors);
        FPageControl->setCurrentIndex(pgPhasors);
    };
}

// --- Activation, closing ---

bool TCorvaneForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QMainWindow::event(event);
}

void TCorvaneForm::showEvent(QShowEvent* event) {
    // The first showing counts as the first activation, also where the platform activates no
    // window, so the settings are read before the first detection attempt.
    FormActivate();
    QMainWindow::showEvent(event);
}

void TCorvaneForm::FormActivate() {
    if (FActivated) return;
    LoadSettings();
    FActivated = true;
    // Polling starts only now, so the first detection attempt uses the rate just read.
    FLink->Start();
}

void TCorvaneForm::closeEvent(QCloseEvent* event) {
    if (FCloseRequest->Defer()) return event->ignore();
    FormClose();
    event->accept();
}

void TCorvaneForm::FormClose() {
    if (FClosed) return;
    FClosed = true;
    FLink->BeginClose();
    SendPacket(0xE0, 6, 0, 0);
    SendPacket(0xA0, 'c', 0, 0);
    SaveSettings();
}

void TCorvaneForm::MFileExitClick() { close(); }

void TCorvaneForm::MHelpAboutClick() {
    if (FAboutBox) FAboutBox->exec();
}

// --- Settings ---

void TCorvaneForm::LoadSettings() {
    const int rate = LoadBaudRate(FIniFileName);
    FLink->SetBaudRate(rate);
    BaudRateComboBox()->setCurrentIndex(BaudRateItemAfterLoad(rate));
    FLink->Port().SetBaudRate(rate);
}

void TCorvaneForm::SaveSettings() {
    const std::vector<TChannelSettings> channels =
        FChannelSettingsSource ? FChannelSettingsSource() : FChannelRecords;
    ::SaveSettings(FIniFileName, FLink->BaudRate(), channels, WindowPlacementOf(*this));
}

// --- Link display ---

void TCorvaneForm::SetCommsPortText(const QString& text) { SetStatusText(0, text); }

void TCorvaneForm::SetPacketModeText(const QString& text) { SetStatusText(2, text); }

void TCorvaneForm::SetDeviceInfoTexts(const QString& ostrel, const QString& boardNumber,
                                      const QString& version, const QString& controlUtilization,
                                      const QString& packetUtilization) {
    FTitlePanel->OstrelLabel()->setText(ostrel);
    FOstrelInfoGroupBox->OstrelNbEdit()->setText(boardNumber);
    FOstrelInfoGroupBox->VersionEdit()->setText(version);
    FOstrelInfoGroupBox->OstrelControlUtilizationLabel()->setText(controlUtilization);
    FOstrelInfoGroupBox->OstrelPacketUtilizationLabel()->setText(packetUtilization);
}

void TCorvaneForm::SetPagesVisible(bool visible) { FPageControl->setVisible(visible); }

void TCorvaneForm::SetLinkGroupsEnabled(bool enabled) {
    SetEnabledTree(FOstrelInfoGroupBox, enabled);
    SetEnabledTree(FAcquisitionGroupBox, enabled);
}

void TCorvaneForm::SetClockVisible(bool visible) {
    FTitlePanel->OstrelTimeLabel()->setVisible(visible);
}

void TCorvaneForm::ClearAcquireMemo() { FAcquisitionGroupBox->AcquireMemo()->clear(); }

void TCorvaneForm::ShowDetectingProgress(int position) {
    QProgressBar* progress = FStatusPanels->DetectingProgressBar();
    progress->setValue(position);
    progress->show();
}

void TCorvaneForm::HideDetectingProgress() {
    QProgressBar* progress = FStatusPanels->DetectingProgressBar();
    progress->hide();
    progress->setValue(0);
}

void TCorvaneForm::SelectBaudRateItem(const QString& text) {
    FPacketsPage->SelectBaudRateItem(text.toInt());
}

// --- Board status ---

void TCorvaneForm::ShowBoardNumber(const QString& title, const QString& number) {
    FTitlePanel->OstrelLabel()->setText(title);
    FOstrelInfoGroupBox->OstrelNbEdit()->setText(number);
}

void TCorvaneForm::ShowVersion(const QString& text) {
    FOstrelInfoGroupBox->VersionEdit()->setText(text);
}

void TCorvaneForm::ShowClock(const QString& text) { FTitlePanel->OstrelTimeLabel()->setText(text); }

void TCorvaneForm::ShowPacketMode(const QString& text) { SetStatusText(2, text); }

void TCorvaneForm::ShowAcquisition(bool acquiring) {
    FAcquisitionGroupBox->ShowAcquisition(acquiring);
}

bool TCorvaneForm::AutoModeChecked() const {
    return FPellixSetupGroupBox->AutoModeCheckBox()->isChecked();
}

void TCorvaneForm::SetAutoModeChecked(bool checked) {
    FPellixSetupGroupBox->AutoModeCheckBox()->setChecked(checked);
}

int TCorvaneForm::ATDModeIndex() const {
    return FPellixSetupGroupBox->ATDModeComboBox()->currentIndex();
}

void TCorvaneForm::SelectATDMode(int index) {
    FPellixSetupGroupBox->ATDModeComboBox()->setCurrentIndex(index);
}
