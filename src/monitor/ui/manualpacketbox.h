#pragma once

#include <QGroupBox>
#include <array>
#include <functional>

#include "packetcomposer.h"
#include "porthooks.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TxBuffer;

// "Manual Packet": sends any four bytes, as a whole packet or one byte per click, straight to the
// port without the settle delay.
class ManualPacketBox : public QGroupBox {
    Q_OBJECT
public:
    // Bytes are put into txBuffer (shown through its onShowByte hook), then written with
    // writePort and the buffer emptied. showUnknownTx shows "???" in the Tx boxes.
    ManualPacketBox(TxBuffer& txBuffer, WritePortFn writePort, std::function<void()> showUnknownTx,
                    QWidget* parent = nullptr);

    void ManSendBtnClick();
    // Entering one-byte mode blanks the Tx boxes; leaving it abandons an unfinished sequence.
    void OneByteCheckBoxClick();
    // Unchecks "One byte at a time" (what an automatic send does first).
    void EndOneByteMode();

    const PacketComposer& Composer() const { return FComposer; }

private:
    TxBuffer& FTxBuffer;
    WritePortFn FWritePort;
    std::function<void()> FShowUnknownTx;
    PacketComposer FComposer;
    QComboBox* FManCommandBox = nullptr;
    std::array<QComboBox*, 3> FParameterBoxes{};
    QCheckBox* FManRequestAck = nullptr;
    QCheckBox* FOneByteCheckBox = nullptr;
    QPushButton* FManSendBtn = nullptr;
};
