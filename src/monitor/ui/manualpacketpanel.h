#pragma once

#include <QGroupBox>
#include <array>
#include <functional>

#include "monitor/packetcomposer.h"
#include "monitor/porthooks.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TTxBuffer;

// "Manual Packet": sends any four bytes, as a whole packet or one byte per click, straight to the
// port without the settle delay.
class TManualPacketPanel : public QGroupBox {
    Q_OBJECT
public:
    // Bytes are put into txBuffer (shown through its byteShown signal), then written with
    // writePort and the buffer emptied. showUnknownTx shows "???" in the Tx boxes.
    TManualPacketPanel(TTxBuffer& txBuffer, WritePortFn writePort,
                       std::function<void()> showUnknownTx, QWidget* parent = nullptr);

    void ManSendBtnClick();
    // Entering one-byte mode blanks the Tx boxes; leaving it abandons an unfinished sequence.
    void OneByteCheckBoxClick();
    // Unchecks "One byte at a time" (what an automatic send does first).
    void EndOneByteMode();

    const TPacketComposer& Composer() const { return FComposer; }

private:
    TTxBuffer& FTxBuffer;
    WritePortFn FWritePort;
    std::function<void()> FShowUnknownTx;
    TPacketComposer FComposer;
    QComboBox* FManCommandBox = nullptr;
    std::array<QComboBox*, 3> FParameterBoxes{};
    QCheckBox* FManRequestAck = nullptr;
    QCheckBox* FOneByteCheckBox = nullptr;
    QPushButton* FManSendBtn = nullptr;
};
