/*
 * Builds a page with the sending controls on the left and the received list on the right, and
 * passes data between its owner and the panels. Received rows and transmitted bytes go straight to
 * their panels. A receive window is stored first: ShowRxWindow keeps the newest and starts a
 * single-shot timer, and ShowNewestRxWindow draws it when the timer fires or the page is shown.
 * FRxWindowPending links the two, so a stored window is drawn at most once and one overtaken in
 * the meantime is not drawn.
 */
#include "monitor/ui/packetspage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "monitor/baudrates.h"
#include "monitor/ui/autopacketpanel.h"
#include "monitor/ui/manualpacketpanel.h"
#include "monitor/ui/packetbytespanel.h"
#include "monitor/ui/receivedpacketspanel.h"

namespace {

constexpr int PageMargin = 4;

}  // namespace

TPacketsPage::TPacketsPage(TPacketSender& sender, TTxBuffer& txBuffer, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PacketsTab"));

    FBaudRateComboBox = new QComboBox(this);
    FBaudRateComboBox->setObjectName(QStringLiteral("BaudRateComboBox"));
    // The items keep the order of BaudRates, so an item's index is also the index of its rate;
    // BaudRateComboBoxChange relies on this.
    for (int rate : BaudRates) FBaudRateComboBox->addItem(QString::number(rate));
    FBaudRateComboBox->setCurrentIndex(DefaultBaudRateIndex);
    auto* baudLabel = new QLabel(QStringLiteral("Baud Rate:"), this);
    baudLabel->setObjectName(QStringLiteral("BaudRateLabel"));
    baudLabel->setBuddy(FBaudRateComboBox);

    FTransmittedBox = new TPacketBytesPanel(QStringLiteral("Transmitted Packet"),
                                            QStringLiteral("Tx"), false, this);
    FReceivedPacketBox =
        new TPacketBytesPanel(QStringLiteral("Received Packet"), QStringLiteral("Rx"), true, this);
    FManualBox = new TManualPacketPanel(txBuffer, this);
    FAutoBox = new TAutoPacketPanel(sender, this);
    FReceivedBox = new TReceivedPacketsPanel(this);

    auto* baudRow = new QHBoxLayout;
    baudRow->addWidget(baudLabel);
    baudRow->addWidget(FBaudRateComboBox);
    baudRow->addStretch(1);

    auto* packetBoxes = new QHBoxLayout;
    packetBoxes->addWidget(FTransmittedBox);
    packetBoxes->addWidget(FReceivedPacketBox);

    auto* left = new QVBoxLayout;
    left->addLayout(baudRow);
    left->addWidget(FAutoBox);
    left->addWidget(FManualBox);
    left->addLayout(packetBoxes);
    // Takes the spare height, so the panels stay together at the top.
    left->addStretch(1);

    // The page's margins as those of the generator's page.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(PageMargin, 2, PageMargin, PageMargin);
    layout->addLayout(left);
    // The stretch factor gives the list the page's extra width.
    layout->addWidget(FReceivedBox, 1);

    // activated: only the user's choice changes the line speed, not a selection made by code.
    connect(FBaudRateComboBox, &QComboBox::activated, this, &TPacketsPage::BaudRateComboBoxChange);
    connect(FManualBox, &TManualPacketPanel::WriteRequested, this, &TPacketsPage::WriteToPort);
    connect(FManualBox, &TManualPacketPanel::OneByteModeEntered, FTransmittedBox,
            &TPacketBytesPanel::ShowUnknown);
    // The two panels do not know each other; the page joins them, so a send from the automatic
    // panel ends the manual panel's one-byte mode.
    connect(FAutoBox, &TAutoPacketPanel::SendClicked, FManualBox,
            &TManualPacketPanel::EndOneByteMode);
    FRxFrame.setSingleShot(true);
    FRxFrame.setInterval(FrameMs);
    connect(&FRxFrame, &QTimer::timeout, this, &TPacketsPage::ShowNewestRxWindow);
}

TPacketsPage::~TPacketsPage() = default;

void TPacketsPage::AddReceivedRow(TReceiveResult result, const TPacket& window) {
    FReceivedBox->AddReceivedRow(result, window);
}

void TPacketsPage::ShowTxByte(int position, uint8_t b) { FTransmittedBox->ShowByte(position, b); }

void TPacketsPage::ShowRxWindow(const TPacket& rxWindow, int rxCount) {
    // Windows arriving at 0, 5 and 12 ms start the timer once and then only overwrite each other;
    // at 16 ms the one from 12 ms is drawn.
    FNewestRxWindow = rxWindow;
    FNewestRxCount = rxCount;
    FRxWindowPending = true;
    // Behind another page, or before the window shows, the boxes wait for showEvent.
    if (!FRxFrame.isActive() && isVisible()) FRxFrame.start();
}

void TPacketsPage::ShowNewestRxWindow() {
    // The timer can fire after the page was hidden. The pending flag then stays set, and showEvent
    // draws the window later.
    if (!FRxWindowPending || !isVisible()) return;
    FRxWindowPending = false;
    FReceivedPacketBox->ShowWindow(FNewestRxWindow, FNewestRxCount);
}

void TPacketsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Draws at once what came in while the page was hidden, without waiting for a frame.
    ShowNewestRxWindow();
}

void TPacketsPage::BaudRateComboBoxChange() {
    const int index = FBaudRateComboBox->currentIndex();
    // The index is -1 when no item is selected, which must not reach the array.
    if (index < 0 || index >= int(BaudRates.size())) return;
    emit BaudRateChosen(BaudRates[static_cast<size_t>(index)]);
}

void TPacketsPage::SelectBaudRateItem(int baudRate) {
    // findText gives -1 for a rate that is not listed, and setting -1 leaves the box without a
    // selection. setCurrentIndex does not emit activated, so BaudRateChosen is not sent back to
    // the caller.
    FBaudRateComboBox->setCurrentIndex(FBaudRateComboBox->findText(QString::number(baudRate)));
}

void TPacketsPage::ShowBoardConnected(bool connected) {
    FAutoBox->setEnabled(connected);
    FManualBox->setEnabled(connected);
}

QString TPacketsPage::EndCaptureForLostBoard() { return FReceivedBox->EndCaptureForLostBoard(); }

QCheckBox* TPacketsPage::ReceiveEnableCheckBox() const {
    return FReceivedBox->ReceiveEnableCheckBox();
}

const TPacketListModel& TPacketsPage::ReceivedRows() const { return FReceivedBox->Model(); }

void TPacketsPage::SetDumpFileChooser(std::function<QString()> chooser) {
    FReceivedBox->SetDumpFileChooser(std::move(chooser));
}
