#include "monitor/ui/receivedpacketspanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "monitor/parameteritemtext.h"
#include "monitor/ui/packetlistview.h"

TReceivedPacketsPanel::TReceivedPacketsPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("Received Packets"), parent),
      FModel(std::make_unique<TPacketListModel>()) {
    setObjectName(QStringLiteral("ReceivedGroupBox"));
    auto* grid = new QGridLayout(this);

    FPacketList = new TPacketListView(this);
    FPacketList->setModel(FModel.get());
    grid->addWidget(FPacketList, 0, 0, 1, 4);

    FReceiveEnableCheckBox = new QCheckBox(QStringLiteral("Receive Enable"), this);
    FReceiveEnableCheckBox->setObjectName(QStringLiteral("ReceiveEnableCheckBox"));
    FClearCommsBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogResetButton),
                                     QStringLiteral("&Clear"), this);
    FClearCommsBtn->setObjectName(QStringLiteral("ClearCommsBtn"));
    FDumpBtn = new QPushButton(QStringLiteral("Dump"), this);
    FDumpBtn->setObjectName(QStringLiteral("DumpBtn"));
    grid->addWidget(FReceiveEnableCheckBox, 1, 0);
    grid->addWidget(FClearCommsBtn, 1, 2);
    grid->addWidget(FDumpBtn, 1, 3);

    FPacketCommandFilterComboBox = new QComboBox(this);
    FPacketCommandFilterComboBox->setObjectName(QStringLiteral("PacketCommandFilterComboBox"));
    FPacketCommandFilterComboBox->addItems(
        {QStringLiteral("All packets"), QStringLiteral("Analog Input"),
         QStringLiteral("Analog Output"), QStringLiteral("Control"), QStringLiteral("Wave")});
    FPacketParameter1FilterComboBox = new QComboBox(this);
    FPacketParameter1FilterComboBox->setObjectName(
        QStringLiteral("PacketParameter1FilterComboBox"));
    FPacketParameter1FilterComboBox->setAccessibleName(
        QStringLiteral("PacketParameter1FilterComboBox"));
    FPacketParameter1FilterComboBox->addItem(QStringLiteral("All parameters"));
    FPacketParameter1FilterComboBox->addItems(ParameterItemTexts());
    FPacketParameter1FilterComboBox->setMaxVisibleItems(16);
    auto* filterLabel = new QLabel(QStringLiteral("Filters:"), this);
    filterLabel->setObjectName(QStringLiteral("PacketFilterLabel"));
    filterLabel->setBuddy(FPacketCommandFilterComboBox);
    grid->addWidget(filterLabel, 2, 0);
    grid->addWidget(FPacketCommandFilterComboBox, 2, 1);
    grid->addWidget(FPacketParameter1FilterComboBox, 2, 2, 1, 2);

    FPacketDisplayFormatComboBox = new QComboBox(this);
    FPacketDisplayFormatComboBox->setObjectName(QStringLiteral("PacketDisplayFormatComboBox"));
    FPacketDisplayFormatComboBox->addItems({QStringLiteral("All"), QStringLiteral("Hex"),
                                            QStringLiteral("Decimal"), QStringLiteral("ASCII")});
    auto* formatLabel = new QLabel(QStringLiteral("Display Format"), this);
    formatLabel->setObjectName(QStringLiteral("DisplayFormatLabel"));
    formatLabel->setBuddy(FPacketDisplayFormatComboBox);
    grid->addWidget(formatLabel, 3, 0);
    grid->addWidget(FPacketDisplayFormatComboBox, 3, 1);

    grid->setRowStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    connect(FClearCommsBtn, &QPushButton::clicked, this,
            &TReceivedPacketsPanel::ClearCommsBtnClick);
    connect(FDumpBtn, &QPushButton::clicked, this, &TReceivedPacketsPanel::DumpBtnClick);
}

// The model goes before the view's children; detach it first.
TReceivedPacketsPanel::~TReceivedPacketsPanel() { FPacketList->setModel(nullptr); }

void TReceivedPacketsPanel::AddReceivedRow(TReceiveResult result, const TPacket& window) {
    if (!FReceiveEnableCheckBox->isChecked()) return;
    TListSettings settings;
    settings.CommandFilter =
        static_cast<TCommandFilter>(qMax(0, FPacketCommandFilterComboBox->currentIndex()));
    settings.Parameter1FilterIndex = FPacketParameter1FilterComboBox->currentIndex();
    settings.Format =
        static_cast<TDisplayFormat>(qMax(0, FPacketDisplayFormatComboBox->currentIndex()));
    FModel->AddReceivedRow(result, window, settings);
    // One row down per result, applied once per batch after the new rows are laid out.
    if (FPendingScrollRows++ == 0)
        QMetaObject::invokeMethod(this, &TReceivedPacketsPanel::ApplyPendingScroll,
                                  Qt::QueuedConnection);
}

void TReceivedPacketsPanel::ApplyPendingScroll() {
    const int rows = FPendingScrollRows;
    FPendingScrollRows = 0;
    FPacketList->ScrollDownRows(rows);
}

void TReceivedPacketsPanel::ClearCommsBtnClick() { FModel->Clear(); }

void TReceivedPacketsPanel::DumpBtnClick() {
    const QString fileName = FChooseDumpFile ? FChooseDumpFile() : ChooseDumpFile();
    if (fileName.isEmpty()) return;
    FModel->Dump(fileName);
}

QString TReceivedPacketsPanel::ChooseDumpFile() {
    QFileDialog dialog(window(), QStringLiteral("Save As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Comma Separated Variables (*.csv)"));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(QString());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}
