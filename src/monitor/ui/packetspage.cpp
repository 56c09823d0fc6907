#include "monitor/ui/packetspage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "monitor/baudrates.h"
#include "monitor/ui/autopacketpanel.h"
#include "monitor/ui/manualpacketpanel.h"
#include "monitor/ui/packetbytespanel.h"
#include "monitor/ui/receivedpacketspanel.h"

TPacketsPage::TPacketsPage(SendPacketFn sendPacket, TTxBuffer& txBuffer, WritePortFn writePort,
                           SetBaudRateFn setBaudRate, QWidget* parent)
    : QWidget(parent), FSetBaudRate(std::move(setBaudRate)) {
    setObjectName(QStringLiteral("PacketsTab"));

    FBaudRateComboBox = new QComboBox(this);
    FBaudRateComboBox->setObjectName(QStringLiteral("BaudRateComboBox"));
    for (int rate : BaudRates) FBaudRateComboBox->addItem(QString::number(rate));
    FBaudRateComboBox->setCurrentIndex(DefaultBaudRateIndex);
    auto* baudLabel = new QLabel(QStringLiteral("Baud Rate:"), this);
    baudLabel->setObjectName(QStringLiteral("BaudRateLabel"));
    baudLabel->setBuddy(FBaudRateComboBox);

    FTransmittedBox = new TPacketBytesPanel(QStringLiteral("Transmitted Packet"),
                                            QStringLiteral("Tx"), false, this);
    FReceivedPacketBox =
        new TPacketBytesPanel(QStringLiteral("Received Packet"), QStringLiteral("Rx"), true, this);
    FManualBox = new TManualPacketPanel(
        txBuffer, std::move(writePort), [this] { FTransmittedBox->ShowUnknown(); }, this);
    FAutoBox = new TAutoPacketPanel(
        std::move(sendPacket), [this] { FManualBox->EndOneByteMode(); }, this);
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
    left->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(FReceivedBox, 1);

    // activated: only the user's choice changes the line speed, not a selection made by code.
    connect(FBaudRateComboBox, &QComboBox::activated, this, &TPacketsPage::BaudRateComboBoxChange);
}

TPacketsPage::~TPacketsPage() = default;

void TPacketsPage::AddReceivedRow(TReceiveResult result, const TPacket& window) {
    FReceivedBox->AddReceivedRow(result, window);
}

void TPacketsPage::ShowTxByte(int position, uint8_t b) { FTransmittedBox->ShowByte(position, b); }

void TPacketsPage::ShowRxWindow(const TPacket& rxWindow, int rxCount) {
    if (window()->isVisible() && !isVisible()) {
        FHiddenRxWindow = rxWindow;
        FHiddenRxCount = rxCount;
        return;
    }
    FReceivedPacketBox->ShowWindow(rxWindow, rxCount);
}

void TPacketsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (FHiddenRxCount < 0) return;
    FReceivedPacketBox->ShowWindow(FHiddenRxWindow, FHiddenRxCount);
    FHiddenRxCount = -1;
}

void TPacketsPage::BaudRateComboBoxChange() {
    const int index = FBaudRateComboBox->currentIndex();
    if (index < 0 || index >= int(BaudRates.size())) return;
    if (FSetBaudRate) FSetBaudRate(BaudRates[static_cast<size_t>(index)]);
}

void TPacketsPage::SelectBaudRateItem(int baudRate) {
    FBaudRateComboBox->setCurrentIndex(FBaudRateComboBox->findText(QString::number(baudRate)));
}

QCheckBox* TPacketsPage::ReceiveEnableCheckBox() const {
    return FReceivedBox->ReceiveEnableCheckBox();
}

const TPacketListModel& TPacketsPage::ReceivedRows() const { return FReceivedBox->Model(); }

void TPacketsPage::SetDumpFileChooser(std::function<QString()> chooser) {
    FReceivedBox->SetDumpFileChooser(std::move(chooser));
}
