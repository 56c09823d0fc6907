#include "packetspage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "autopacketbox.h"
#include "baudrates.h"
#include "manualpacketbox.h"
#include "packetbytesbox.h"
#include "receivedpacketsbox.h"

PacketsPage::PacketsPage(SendPacketFn sendPacket, TxBuffer& txBuffer, WritePortFn writePort,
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

    FTransmittedBox =
        new PacketBytesBox(QStringLiteral("Transmitted Packet"), QStringLiteral("Tx"), false, this);
    FReceivedPacketBox =
        new PacketBytesBox(QStringLiteral("Received Packet"), QStringLiteral("Rx"), true, this);
    FManualBox = new ManualPacketBox(
        txBuffer, std::move(writePort), [this] { FTransmittedBox->ShowUnknown(); }, this);
    FAutoBox = new AutoPacketBox(
        std::move(sendPacket), [this] { FManualBox->EndOneByteMode(); }, this);
    FReceivedBox = new ReceivedPacketsBox(this);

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
    connect(FBaudRateComboBox, &QComboBox::activated, this, &PacketsPage::BaudRateComboBoxChange);
}

PacketsPage::~PacketsPage() = default;

void PacketsPage::AddReceivedRow(TReceiveResult result, const TPacket& window) {
    FReceivedBox->AddReceivedRow(result, window);
}

void PacketsPage::ShowTxByte(int position, uint8_t b) { FTransmittedBox->ShowByte(position, b); }

void PacketsPage::ShowRxWindow(const TPacket& rxWindow, int rxCount) {
    if (window()->isVisible() && !isVisible()) {
        FHiddenRxWindow = rxWindow;
        FHiddenRxCount = rxCount;
        return;
    }
    FReceivedPacketBox->ShowWindow(rxWindow, rxCount);
}

void PacketsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (FHiddenRxCount < 0) return;
    FReceivedPacketBox->ShowWindow(FHiddenRxWindow, FHiddenRxCount);
    FHiddenRxCount = -1;
}

void PacketsPage::BaudRateComboBoxChange() {
    const int index = FBaudRateComboBox->currentIndex();
    if (index < 0 || index >= int(BaudRates.size())) return;
    if (FSetBaudRate) FSetBaudRate(BaudRates[static_cast<size_t>(index)]);
}

void PacketsPage::SelectBaudRateItem(int baudRate) {
    FBaudRateComboBox->setCurrentIndex(FBaudRateComboBox->findText(QString::number(baudRate)));
}

QCheckBox* PacketsPage::ReceiveEnableCheckBox() const {
    return FReceivedBox->ReceiveEnableCheckBox();
}

const PacketListModel& PacketsPage::ReceivedRows() const { return FReceivedBox->Model(); }

void PacketsPage::SetDumpFileChooser(std::function<QString()> chooser) {
    FReceivedBox->SetDumpFileChooser(std::move(chooser));
}
