#include "app/corvaneform.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/appversion.h"
#include "app/settings/builtinchannels.h"
#include "app/settings/mathsettings.h"
#include "app/settings/settingsfile.h"
#include "app/settings/windowplacement.h"
#include "app/statuspanels.h"
#include "app/windowplacer.h"
#include "board/linkdisplay.h"
#include "board/packetrouter.h"
#include "board/ui/ostrelinfopanel.h"
#include "board/ui/pellixsetuppanel.h"
#include "board/ui/titlepanel.h"
#include "generator/ui/arbwavepanel.h"
#include "generator/ui/functiongeneratorpanel.h"
#include "generator/ui/phasoruploadpanel.h"
#include "link/devicelink.h"
#include "link/sendjob.h"
#include "monitor/baudrates.h"
#include "monitor/ui/packetspage.h"
#include "phasors/phasorgridtexts.h"
#include "phasors/ui/phasorspage.h"
#include "response/frequencysweep.h"
#include "response/ui/frequencyresponsewindow.h"
#include "review/ui/reviewwindow.h"
#include "scope/channels/analogchannel.h"
#include "scope/livescope.h"
#include "scope/record/acquisitionlog.h"
#include "scope/record/acquisitionrecorder.h"
#include "scope/ui/dataacquisitionpanel.h"
#include "scope/ui/referencespanel.h"
#include "scope/ui/scopepanel.h"
#include "scope/ui/spectrumwindow.h"
#include "setup/ui/setupmenu.h"
#include "widgets/filedialogs.h"
#include "widgets/pagescroller.h"
#include "widgets/tightgroups.h"

namespace {

// The client area opens at this size when the font leaves room for every text.
constexpr int ClientWidth = 907;
constexpr int ClientHeight = 697;
constexpr int BevelHeight = 2;
constexpr int InfoWidth = 116;
constexpr int InfoMargin = 4;
constexpr int PageMargin = 4;
constexpr int GroupGap = 4;

// A page whose content takes every extra pixel, beside and over the room that the window's
// design size leaves empty on it (see FitPageRooms). The room gives way before the content does.
QGridLayout* LayOutPage(QWidget* page) {
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Maximum, QSizePolicy::Maximum), 0, 1);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Maximum, QSizePolicy::Maximum), 1, 0);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    return grid;
}

// The tab of a page: where the window is too small for the page, the page scrolls.
QWidget* ScrollingTab(QWidget* page) {
    auto* scroller = new TPageScroller(page);
    scroller->setObjectName(page->objectName() + QStringLiteral("Scroller"));
    // The tab's own background shows behind the page.
    scroller->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    return scroller;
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

    // The link, its router and the dispatcher come first: the panels built with the form talk
    // through them. The router hands the dispatcher the board's status packets on every page.
    FLink = std::make_unique<TDeviceLink>(std::move(setup.deviceMap));
    FRouter = std::make_unique<TPacketRouter>();
    connect(FLink.get(), &TDeviceLink::received, FRouter.get(), &TPacketRouter::Route);
    FLinkDisplay = std::make_unique<TLinkDisplay>();
    connect(FLink.get(), &TDeviceLink::statusChanged, FLinkDisplay.get(),
            &TLinkDisplay::ShowStatus);
    FDispatcher = std::make_unique<TPacketDispatcher>(*FLink, *FRouter, FLink->Sender());
    // 8., 10. The settings file, and the scope on the channels' stored settings, which the
    // "Data Acquisition" group of the information panel shows.
    FIniFileName = setup.iniFileName;
    auto loader = [this](TChannelSettings& settings, int n) {
        return LoadChannelDefaults(settings, FIniFileName, n, BuiltInChannelRecords()[n - 1]);
    };
    auto mathLoader = [this](TMathDefinition& definition, TChannelSettings& settings, int m) {
        return LoadMathChannel(FIniFileName, m, definition, settings);
    };
    FLiveScope = std::make_unique<TLiveScope>(FLink->Sender(), loader, mathLoader);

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

    // 3.-4. The link's state in the window and its routing by the page showing.
    ConnectLink();

    // 6. The line speed shown until the settings are read.
    FPacketsPage->BaudRateComboBox()->setCurrentIndex(DefaultBaudRateIndex);
    // 9.
    FPellixSetupGroupBox->ATDModeComboBox()->setCurrentIndex(0);
    // 10. The scope's panels and what it takes from the board.
    InstallScope();
    InstallSpectrum();
    InstallFrequencyResponse();
    FollowTheBoard();
    InstallSetups();
    // 11.
    FLink->SetDeviceReady(false);
    FLiveScope->Acquisition().SetAcquiring(false);
    FActivated = false;
    ArrangePages();
    ResizeToDesignSize();
    RestoreWindowPlacement(*this, FIniFileName);
    FocusFirstControl();
}

TCorvaneForm::~TCorvaneForm() {
    // The scope's panels refer to the scope, which goes with the window's members before Qt
    // deletes the window's children.
    delete FScopeControls;
    delete FSpectrumWindow;
    delete FFrequencyResponseWindow;
    delete FAcquisitionGroupBox;
}

void TCorvaneForm::BuildLayout() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);

    auto* menuBevel = new QFrame(client);
    menuBevel->setObjectName(QStringLiteral("MenuBevel"));
    menuBevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    menuBevel->setFixedHeight(BevelHeight);

    FTitlePanel = new TTitlePanel(*FLink, *FLinkDisplay, *FDispatcher, client);
    QWidget* info = BuildInfoPanel(client);
    FPageControl = new QTabWidget(client);
    FPageControl->setObjectName(QStringLiteral("PageControl"));
    const char* const pageNames[3] = {"FGTab", "PacketsTab", "PhasorsTab"};
    const char* const pageCaptions[3] = {"Function Generator", "Packets", "Phasors"};
    for (int i = 0; i < 3; ++i) {
        FPages[i] = new QWidget;
        FPages[i]->setObjectName(QLatin1String(pageNames[i]));
        FPageControl->addTab(ScrollingTab(FPages[i]), QLatin1String(pageCaptions[i]));
    }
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
    TightenGroupBoxes(*this);
    // The information panel as narrow as its texts allow, 116 pixels at least.
    auto* info = findChild<QWidget*>(QStringLiteral("InfoPanel"));
    info->setFixedWidth(std::max(InfoWidth, info->minimumSizeHint().width()));

    // "Ostrel Function Generator" over "Graphs", which takes the extra height.
    auto* generator = new QVBoxLayout;
    generator->setContentsMargins(PageMargin, 2, PageMargin, PageMargin);
    generator->setSpacing(GroupGap);
    generator->addWidget(FFunctionGeneratorPanel);
    generator->addWidget(FScopeControls, 1);
    LayOutPage(FPages[pgFunctionGenerator])->addLayout(generator, 0, 0);
    LayOutPage(FPages[pgPackets])->addWidget(FPacketsPage, 0, 0);
    LayOutPage(FPages[pgPhasors])->addWidget(FPhasorsPage, 0, 0);
    // The settings groups of the scope keep one width, whatever they show.
    FScopeControls->FixSettingsWidth();
}

void TCorvaneForm::ResizeToDesignSize() {
    // The design size, or what the font needs where that is more. The pages' area grows with the
    // client area; the tab frame's share is known only once the window is shown.
    QSize pages;
    for (QWidget* page : FPages) pages = pages.expandedTo(page->sizeHint());
    const QSize needed = centralWidget()->sizeHint();
    FDesignClient = needed.expandedTo(QSize(ClientWidth, ClientHeight));
    FitPageRooms(pages + (FDesignClient - needed));
    const int menu = menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
    // The least size the layouts allow now is kept as the window's least size: nothing that
    // changes in the window later makes it grow by itself; only the user resizes it.
    const QSize least = minimumSizeHint();
    setMinimumSize(least);
    // Inside the screen's free area: on a small screen the window opens smaller than its design
    // size.
    const QSize wanted(FDesignClient.width(), FDesignClient.height() + menu);
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (shownOn)
        setGeometry(OpeningGeometry(wanted, least, shownOn->availableGeometry()));
    else
        resize(wanted);
}

void TCorvaneForm::FitPageRooms(QSize designArea) {
    // At the design size every graph and image has its design size: the room a page does not
    // need stays empty beside and under its content, and only what the user adds later goes to
    // the content.
    for (QWidget* page : FPages) {
        auto* grid = static_cast<QGridLayout*>(page->layout());
        QSpacerItem* beside = grid->itemAtPosition(0, 1)->spacerItem();
        QSpacerItem* under = grid->itemAtPosition(1, 0)->spacerItem();
        const QSize content =
            page->sizeHint() - QSize(beside->sizeHint().width(), under->sizeHint().height());
        const QSize room = (designArea - content).expandedTo(QSize(0, 0));
        beside->changeSize(room.width(), 0, QSizePolicy::Maximum, QSizePolicy::Maximum);
        under->changeSize(0, room.height(), QSizePolicy::Maximum, QSizePolicy::Maximum);
        grid->invalidate();
        grid->activate();
    }
}

QWidget* TCorvaneForm::BuildInfoPanel(QWidget* parent) {
    auto* info = new QWidget(parent);
    info->setObjectName(QStringLiteral("InfoPanel"));

    FPellixSetupGroupBox = new TPellixSetupPanel(*FDispatcher, info);
    FPellixSetupGroupBox->hide();
    FOstrelInfoGroupBox = new TOstrelInfoPanel(*FLinkDisplay, *FDispatcher, info);
    FAcquisitionGroupBox = new TDataAcquisitionPanel(*FLiveScope, *FLinkDisplay, info);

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
    QAction* open = file->addAction(QStringLiteral("Open Re&cording..."));
    open->setObjectName(QStringLiteral("MFileOpenRecording"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &TCorvaneForm::MFileOpenRecordingClick);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("MFileExit"));
    connect(exit, &QAction::triggered, this, &TCorvaneForm::MFileExitClick);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("MHelp"));
    QAction* about = help->addAction(QStringLiteral("&About..."));
    about->setObjectName(QStringLiteral("MHelpAbout"));
    connect(about, &QAction::triggered, this, &TCorvaneForm::MHelpAboutClick);
}

void TCorvaneForm::MFileOpenRecordingClick() {
    const QString fileName =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open Recording"), StartFolder(),
                                     QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (fileName.isEmpty()) return;
    RememberFolder(fileName);
    OpenRecording(fileName);
}

TReviewWindow* TCorvaneForm::OpenRecording(const QString& fileName) {
    auto* window = new TReviewWindow(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A file it cannot read leaves no empty window behind its message.
    connect(window, &TReviewWindow::loaded, window, [window](bool ok) {
        if (!ok && !window->Recording()) window->close();
    });
    connect(window, &TReviewWindow::referenceAdded, &FScopeControls->References(),
            &TReferencesPanel::AddReference);
    window->Open(fileName);
    window->show();
    return window;
}

QWidget* TCorvaneForm::Page(TPage page) const { return FPages.at(page); }

// --- The panels of the pages ---

void TCorvaneForm::InstallGeneratorPanel() {
    FFunctionGeneratorPanel =
        new TFunctionGeneratorPanel(FLink->Sender(), FPages[pgFunctionGenerator]);
    FFunctionGeneratorPanel->ArbWaveGroupBox()->SetArbDownloadBox(FDownloadBox);
    connect(FDispatcher.get(), &TPacketDispatcher::waveReported, FFunctionGeneratorPanel,
            &TFunctionGeneratorPanel::HandleWaveReport);
}

void TCorvaneForm::InstallPacketsPage() {
    TDeviceLink& link = *FLink;
    FPacketsPage = new TPacketsPage(link.Sender(), link.Tx(), FPages[pgPackets]);
    // Manual bytes go straight to the port, without the settle delay of SendPacket.
    connect(FPacketsPage, &TPacketsPage::WriteToPort, this, [&link](const QByteArray& bytes) {
        int count = int(bytes.size());
        link.Port().Write(reinterpret_cast<const uint8_t*>(bytes.constData()), count);
    });
    // The chosen rate is kept for every later connection and applied to an open port.
    connect(FPacketsPage, &TPacketsPage::BaudRateChosen, this, [this, &link](int rate) {
        link.SetBaudRate(rate);
        link.Port().SetBaudRate(rate);
        if (FLiveScope) FLiveScope->LineChanged();
    });
    // The page widget of the tab is "PacketsTab"; the page of controls on it takes another name,
    // so that a name finds one widget.
    FPacketsPage->setObjectName(QStringLiteral("PacketsTabArea"));
    FRouter->AddPageConsumer(pgPackets, FPacketsPage, &TPacketsPage::AddReceivedRow);
    connect(&link.Tx(), &TTxBuffer::byteShown, FPacketsPage, &TPacketsPage::ShowTxByte);
    connect(&link.Rx(), &TRxWindow::windowChanged, FPacketsPage, &TPacketsPage::ShowRxWindow);
    connect(FLinkDisplay.get(), &TLinkDisplay::baudRateShown, FPacketsPage,
            &TPacketsPage::SelectBaudRateItem);
}

void TCorvaneForm::InstallPhasorsPage() {
    FPhasorsPage = new TPhasorsPage(FPages[pgPhasors]);
    // The page widget of the tab is "PhasorsTab"; the page of controls on it takes another name.
    FPhasorsPage->setObjectName(QStringLiteral("PhasorsTabArea"));
    // The workbench writes its time step into status panel 1 and the pointer's coordinates into
    // panel 2 while its page is in front; what it drew while it was built leaves the link's texts
    // in place.
    connect(FPhasorsPage, &TPhasorsPage::statusTextChanged, this,
            [this](int panel, const QString& text) {
                FStatusPanels->SetWriterText(TStatusPanels::wrWorkbench, panel, text);
            });
    // The generator's "Phasors" group uploads the phasor table's texts, row by row as it goes.
    const QPointer<TPhasorsPage> page = FPhasorsPage;
    FFunctionGeneratorPanel->SetPhasorTable(
        [page](int col, int row) { return page ? page->PhasorGrid().Cell(col, row) : QString(); });
}

void TCorvaneForm::ConnectLink() {
    FStatusPanels->FollowLink(*FLinkDisplay, FLink->Port(), *FDispatcher);
    // The page in front decides who gets the packets besides the dispatcher.
    FRouter->SetPageInFront(FPageControl->currentIndex());
    connect(FPageControl, &QTabWidget::currentChanged, FRouter.get(),
            &TPacketRouter::SetPageInFront);
    connect(FPageControl, &QTabWidget::currentChanged, FStatusPanels,
            [panels = FStatusPanels](int page) { panels->SetWorkbenchInFront(page == pgPhasors); });
    // A page shown starts at its first control; a user going from tab to tab with the arrow
    // keys stays on the tabs.
    connect(FPageControl, &QTabWidget::currentChanged, this, [this] {
        if (!FPageControl->hasFocus()) FocusFirstControl();
    });
}

// As the board comes and goes: what sends to it is usable only while it is there, a board found
// anew is set up again and shows nothing of the one before, the status bar never says "OK" while
// searching, and a capture that the loss ended says so. The pages stay as they are.
void TCorvaneForm::FollowTheBoard() {
    connect(FLink.get(), &TDeviceLink::stateChanged, this, [this](TDeviceLink::TLinkState state) {
        const bool connected = state == TDeviceLink::lsConnected;
        FFunctionGeneratorPanel->ShowBoardConnected(connected);
        FPacketsPage->ShowBoardConnected(connected);
        // The focus, lost with the controls the loss disabled or held in place of the
        // first control until the board came, goes to the page's first control.
        const QWidget* focus = focusWidget();
        if (!focus || !focus->isEnabled() || (connected && focus == FFocusStandIn))
            FocusFirstControl();
        if (connected) FLiveScope->BoardStarted();
        if (state == TDeviceLink::lsLost) EndWhatNeedsTheBoard();
    });
    // A board that starts again without the port closing is back at its own sample period too.
    connect(FDispatcher.get(), &TPacketDispatcher::boardStarted, this,
            [this] { FLiveScope->BoardStarted(); });
}

void TCorvaneForm::EndWhatNeedsTheBoard() {
    SetLinkStatusText(1, QStringLiteral("Comms status: Detecting..."));
    // What the board's loss ended is said once, in one message.
    QStringList ended;
    const QString recording = FLiveScope->BoardLost();
    if (!recording.isEmpty()) ended << recording;
    const QString capture = FPacketsPage->EndCaptureForLostBoard();
    if (!capture.isEmpty()) ended << capture;
    if (!ended.isEmpty()) ShowStatusMessage(ended.join(QStringLiteral("; ")));
}

QWidget* TCorvaneForm::FirstControl(int page) const {
    switch (page) {
        case pgPackets:
            return FPacketsPage->BaudRateComboBox();
        case pgPhasors:
            return FPhasorsPage->WaveformComboBox();
        default:
            return FFunctionGeneratorPanel->FunctionComboBox();
    }
}

void TCorvaneForm::FocusFirstControl() {
    const int index = FPageControl->currentIndex();
    QWidget* page = FPages.at(index);
    QWidget* first = FirstControl(index);
    QWidget* control = first;
    do {
        if (page->isAncestorOf(control) && control->isEnabled() && control->isVisibleTo(page) &&
            (control->focusPolicy() & Qt::TabFocus)) {
            control->setFocus(Qt::OtherFocusReason);
            FFocusStandIn = control == first ? nullptr : control;
            return;
        }
        control = control->nextInFocusChain();
    } while (control != first);
}

void TCorvaneForm::SetDownloadBox(TArbDownloadBox* downloadBox) {
    FDownloadBox = downloadBox;
    FFunctionGeneratorPanel->ArbWaveGroupBox()->SetArbDownloadBox(downloadBox);
}

QComboBox* TCorvaneForm::BaudRateComboBox() const { return FPacketsPage->BaudRateComboBox(); }

bool TCorvaneForm::Closing() const { return FLink->Closing(); }

void TCorvaneForm::SetLinkStatusText(int panel, const QString& text) {
    FStatusPanels->SetWriterText(TStatusPanels::wrLink, panel, text);
}

QString TCorvaneForm::StatusText(int panel) const { return FStatusPanels->PanelText(panel); }

void TCorvaneForm::ShowStatusMessage(const QString& text) { FStatusPanels->ShowMessage(text); }

QString TCorvaneForm::StatusMessage() const { return FStatusPanels->Message(); }

void TCorvaneForm::SetChannelSettingsSource(std::function<std::vector<TChannelSettings>()> source) {
    FChannelSettingsSource = std::move(source);
}

// --- The scope ---

void TCorvaneForm::InstallScope() {
    FLiveScope->Attach(*FRouter, pgFunctionGenerator);
    connect(FDispatcher.get(), &TPacketDispatcher::acquisitionReported, &FLiveScope->Acquisition(),
            &TAcquisitionState::SetAcquiring);
    FScopeControls = new TScopePanel(*FLiveScope, FPages[pgFunctionGenerator]);
    // Stop unticks "Receive Enable" of the Packets page.
    QCheckBox* receiveEnable = FPacketsPage->ReceiveEnableCheckBox();
    connect(&FLiveScope->Log(), &TAcquisitionLog::stopped, receiveEnable,
            [receiveEnable] { receiveEnable->setChecked(false); });
}

// "View > Spectrum": the spectrum of a channel, whose "Send to Phasors" fills the workbench and
// shows its page.
void TCorvaneForm::InstallSpectrum() {
    FSpectrumWindow = new TSpectrumWindow(*FLiveScope, this);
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
    connect(FSpectrumWindow, &TSpectrumWindow::sentToPhasors, this,
            [this](const std::array<TPhasorEntry, 26>& entries, double volts) {
                std::array<std::pair<double, double>, 26> phasors;
                for (size_t k = 0; k < entries.size(); ++k)
                    phasors[k] = {entries[k].Magnitude, entries[k].Degrees};
                FPhasorsPage->LoadMeasuredPhasors(phasors, volts);
                FPageControl->setCurrentIndex(pgPhasors);
            });
}

// "View > Frequency Response": the generator swept while the inputs answer, as a Bode plot.
void TCorvaneForm::InstallFrequencyResponse() {
    TDeviceLink* link = FLink.get();
    FFrequencyResponseWindow = new TFrequencyResponseWindow(
        *FLiveScope, link->Sender(), [link] { return link->BaudRate(); }, *FLinkDisplay, this);
    connect(link, &TDeviceLink::stateChanged, &FFrequencyResponseWindow->Sweep(),
            &TFrequencySweep::LinkStateChanged);
    auto* view = menuBar()->findChild<QMenu*>(QStringLiteral("MView"));
    QAction* response = view->addAction(QStringLiteral("&Frequency Response..."));
    response->setObjectName(QStringLiteral("MViewFrequencyResponse"));
    TFrequencyResponseWindow* window = FFrequencyResponseWindow;
    connect(response, &QAction::triggered, window, [window] {
        window->show();
        window->raise();
    });
}

// "File > Open Setup..." and the other lab setups; the recent ones are kept beside the settings.
void TCorvaneForm::InstallSetups() {
    auto* file = menuBar()->findChild<QMenu*>(QStringLiteral("MFile"));
    auto* exit = file->findChild<QAction*>(QStringLiteral("MFileExit"));
    const TBenchPanels panels{FFunctionGeneratorPanel, FScopeControls, FLiveScope.get(),
                              FPhasorsPage, FPacketsPage};
    const QString recent = QFileInfo(FIniFileName).dir().filePath(QStringLiteral("recent-setups"));
    FSetupMenu = new TSetupMenu(panels, *FLink, *this, *file, exit, recent);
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
    if (!FRoomsFitted) {
        // Now the pages' area is known.
        FRoomsFitted = true;
        FitRoomsToWindow();
    }
}

void TCorvaneForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (FRoomsFitted) FitRoomsToWindow();
}

void TCorvaneForm::FitRoomsToWindow() {
    const bool opened = centralWidget()->size() == FDesignClient;
    FitPageRooms(opened ? FPageControl->currentWidget()->size() : QSize(0, 0));
}

void TCorvaneForm::FormActivate() {
    if (FActivated) return;
    LoadSettings();
    FActivated = true;
    // Polling starts only now, so the first detection attempt uses the rate just read.
    FLink->Start();
}

// The window closes once the board has its close packets and the settings are saved; until
// then a close is remembered, not repeated.
void TCorvaneForm::closeEvent(QCloseEvent* event) {
    if (FClosed) return event->accept();
    event->ignore();
    FormClose();
}

void TCorvaneForm::FormClose() {
    if (FClosing) return;
    FClosing = true;
    // A recording keeps every frame that arrived, the last one too.
    FLiveScope->Recorder().End();
    // What the board was being sent goes first, but an upload gives way to the close.
    FLink->BeginClose();
    auto closePackets = std::make_unique<TPacketListJob>(
        std::vector<TOutgoingPacket>{{0xE0, 6, 0, 0}, {0xA0, 'c', 0, 0}}, false);
    connect(closePackets.get(), &TSendJob::finished, this, [this] {
        SaveSettings();
        FClosed = true;
        close();
    });
    FLink->Sender().Run(std::move(closePackets));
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
    std::vector<TChannelSettings> channels;
    if (FChannelSettingsSource) {
        channels = FChannelSettingsSource();
    } else {
        for (int c = 0; c < NbAnalogChannels; ++c)
            channels.push_back(FLiveScope->Channel(c).Settings());
    }
    TMathChannels& math = FLiveScope->Math();
    auto writeMath = [&math](TIniFile& ini) {
        for (int m = 0; m < NbMathChannels; ++m)
            SaveMathChannel(ini, m, math.Definition(m), math.Channel(m).Settings());
    };
    ::SaveSettings(FIniFileName, FLink->BaudRate(), channels, WindowPlacementOf(*this), writeMath);
}
