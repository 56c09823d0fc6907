/*
 * Builds the box of prepared commands and sends the chosen one. The parameter lists carry the
 * values: a locked preset writes its bytes into them, and AutoSendBtnClick reads the lists whether
 * the preset is locked or free. An index in a parameter list is the byte itself, and an index in
 * the command list is a position in AutoPresets.
 */
#include "monitor/ui/autopacketpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QStyle>

#include "monitor/autopresets.h"
#include "monitor/packetcomposer.h"
#include "monitor/ui/bytelistbox.h"

// The sender is held by reference and must outlive the panel.
TAutoPacketPanel::TAutoPacketPanel(TPacketSender& sender, QWidget* parent)
    : QGroupBox(QStringLiteral("Automatic Packet"), parent), FSender(sender) {
    setObjectName(QStringLiteral("AutoGroupBox"));
    auto* grid = new QGridLayout(this);

    FAutoCommandBox = new QComboBox(this);
    FAutoCommandBox->setObjectName(QStringLiteral("AutoCommandBox"));
    for (const TAutoPreset& preset : AutoPresets())
        FAutoCommandBox->addItem(QString::fromLatin1(preset.Text));
    AddLabelledRow(grid, 0, QStringLiteral("Command"), QStringLiteral("AutoCommandLabel"),
                   FAutoCommandBox);

    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        QComboBox* box = NewByteListBox(QStringLiteral("AutoParameter%1Box").arg(n), this);
        AddLabelledRow(grid, i + 1, QStringLiteral("Parameter ") + n,
                       QStringLiteral("AutoParameter%1Label").arg(n), box);
        FParameterBoxes[static_cast<size_t>(i)] = box;
    }

    FAutoRequestAck = new QCheckBox(QStringLiteral("Request ACK"), this);
    FAutoRequestAck->setObjectName(QStringLiteral("AutoRequestAck"));
    FAutoSendBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                   QStringLiteral("Send"), this);
    FAutoSendBtn->setObjectName(QStringLiteral("AutoSendBtn"));
    grid->addWidget(FAutoRequestAck, 4, 0);
    grid->addWidget(FAutoSendBtn, 4, 1, Qt::AlignRight);

    // Connected only now, since the slot uses the parameter boxes, and adding the first item above
    // already changed the index while they were still null.
    connect(FAutoCommandBox, &QComboBox::currentIndexChanged, this,
            &TAutoPacketPanel::AutoCommandBoxChange);
    connect(FAutoSendBtn, &QPushButton::clicked, this, &TAutoPacketPanel::AutoSendBtnClick);
    // That first index change went unheard, so preset 0 is applied by hand.
    AutoCommandBoxChange();
}

void TAutoPacketPanel::AutoCommandBoxChange() {
    const int index = FAutoCommandBox->currentIndex();
    if (index < 0 || index >= AutoPresetCount) return;
    const TAutoPreset& preset = AutoPresets()[static_cast<size_t>(index)];
    if (preset.Locked) {
        const uint8_t values[3] = {preset.Parameter1, preset.Parameter2, preset.Parameter3};
        for (int i = 0; i < 3; ++i)
            FParameterBoxes[static_cast<size_t>(i)]->setCurrentIndex(values[i]);
    }
    // Runs for both kinds, so a free preset chosen after a locked one unlocks the lists with the
    // locked values still in them.
    for (QComboBox* box : FParameterBoxes) box->setEnabled(!preset.Locked);
}

void TAutoPacketPanel::AutoSendBtnClick() {
    // Emitted before the send, so directly connected slots have finished when the packet goes out.
    emit SendClicked();
    const int index = FAutoCommandBox->currentIndex();
    if (index < 0 || index >= AutoPresetCount) return;
    const uint8_t command =
        TPacketComposer::CommandByte(AutoCommandCode(index), FAutoRequestAck->isChecked());
    // The lists hold 256 items, so a selected index of 0..255 fits the byte unchanged.
    FSender.SendPacket(command, static_cast<uint8_t>(FParameterBoxes[0]->currentIndex()),
                       static_cast<uint8_t>(FParameterBoxes[1]->currentIndex()),
                       static_cast<uint8_t>(FParameterBoxes[2]->currentIndex()));
}
