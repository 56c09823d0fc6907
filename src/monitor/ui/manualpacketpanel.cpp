/*
 * Sends hand-picked bytes, whole or stepwise. A click reads the lists, lets the composer fill the
 * transmit buffer, emits the content for writing and empties the buffer. The check box holds the
 * mode and the composer holds the step; the toggled signal ties them together, so each change of
 * mode restarts the sequence.
 */
#include "monitor/ui/manualpacketpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QStyle>

#include "link/packet.h"
#include "monitor/ui/bytelistbox.h"

// Panel and composer keep references to the same buffer, so txBuffer must outlive the panel.
TManualPacketPanel::TManualPacketPanel(TTxBuffer& txBuffer, QWidget* parent)
    : QGroupBox(QStringLiteral("Manual Packet"), parent), FTxBuffer(txBuffer), FComposer(txBuffer) {
    setObjectName(QStringLiteral("ManualGroupBox"));
    auto* grid = new QGridLayout(this);

    FManCommandBox = NewByteListBox(QStringLiteral("ManCommandBox"), this);
    AddLabelledRow(grid, 0, QStringLiteral("Command"), QStringLiteral("ManualCommandLabel"),
                   FManCommandBox);
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        QComboBox* box = NewByteListBox(QStringLiteral("ManParameter%1Box").arg(n), this);
        AddLabelledRow(grid, i + 1, QStringLiteral("Parameter ") + n,
                       QStringLiteral("ManualParameter%1Label").arg(n), box);
        FParameterBoxes[static_cast<size_t>(i)] = box;
    }

    FManRequestAck = new QCheckBox(QStringLiteral("Request ACK"), this);
    FManRequestAck->setObjectName(QStringLiteral("ManRequestAck"));
    FOneByteCheckBox = new QCheckBox(QStringLiteral("One byte at a time"), this);
    FOneByteCheckBox->setObjectName(QStringLiteral("OneByteCheckBox"));
    FManSendBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                  QStringLiteral("Send"), this);
    FManSendBtn->setObjectName(QStringLiteral("ManSendBtn"));
    grid->addWidget(FManRequestAck, 4, 0);
    grid->addWidget(FManSendBtn, 4, 1, Qt::AlignRight);
    grid->addWidget(FOneByteCheckBox, 5, 0, 1, 2);

    connect(FManSendBtn, &QPushButton::clicked, this, &TManualPacketPanel::ManSendBtnClick);
    // toggled, not clicked: unchecking from code must end the sequence too.
    connect(FOneByteCheckBox, &QCheckBox::toggled, this, &TManualPacketPanel::OneByteCheckBoxClick);
}

void TManualPacketPanel::ManSendBtnClick() {
    // The list index is the byte itself. The acknowledge bit is only ever added: a command picked
    // with that bit set keeps it when the box is unticked.
    const uint8_t command = TPacketComposer::CommandByte(
        static_cast<uint8_t>(FManCommandBox->currentIndex()), FManRequestAck->isChecked());
    const auto p1 = static_cast<uint8_t>(FParameterBoxes[0]->currentIndex());
    const auto p2 = static_cast<uint8_t>(FParameterBoxes[1]->currentIndex());
    const auto p3 = static_cast<uint8_t>(FParameterBoxes[2]->currentIndex());
    // In one-byte mode the lists are read anew on each click, so a step sends the present value of
    // its field. The fifth click sends the checksum, and unticking the box then returns the panel
    // to whole packets.
    if (!FOneByteCheckBox->isChecked())
        FComposer.AssembleWhole(command, p1, p2, p3);
    else if (FComposer.PushNextByte(command, p1, p2, p3))
        FOneByteCheckBox->setChecked(false);
    // QByteArray copies the bytes, so the receiver's data survives the Clear below even over a
    // queued connection.
    if (FTxBuffer.FTxCount > 0)
        emit WriteRequested(QByteArray(reinterpret_cast<const char*>(FTxBuffer.Data()),
                                       FTxBuffer.FTxCount));
    // Emptied after one-byte clicks too, so the next click hands out only its new byte; progress
    // is kept in the composer, not here.
    FTxBuffer.Clear();
}

void TManualPacketPanel::OneByteCheckBoxClick() {
    // Runs on ticking and unticking alike. After a completed sequence the step is already 0 and
    // this changes nothing.
    FComposer.StartOver();
    if (FOneByteCheckBox->isChecked()) emit OneByteModeEntered();
}

// setChecked emits toggled only on a real change, so this does nothing when the box is already
// clear; otherwise the slot above abandons the sequence.
void TManualPacketPanel::EndOneByteMode() { FOneByteCheckBox->setChecked(false); }
