#pragma once

#include <QGroupBox>
#include <array>

#include "monitor/packetcomposer.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TTxBuffer;

// "Manual Packet": sends any four bytes, as a whole packet or one byte per click, straight to the
// port without the settle delay.
class TManualPacketPanel : public QGroupBox {
    Q_OBJECT
public:
    // Bytes are put into txBuffer (shown through its byteShown signal), handed out by
    // WriteRequested and the buffer emptied.
    explicit TManualPacketPanel(TTxBuffer& txBuffer, QWidget* parent = nullptr);

    void ManSendBtnClick();
    // Entering one-byte mode blanks the Tx boxes; leaving it abandons an unfinished sequence.
    void OneByteCheckBoxClick();
    // Unchecks "One byte at a time" (what an automatic send does first).
    void EndOneByteMode();

    const TPacketComposer& Composer() const { return FComposer; }

signals:
    // The bytes of a send, for the port; written straight away, without the settle delay.
    void WriteRequested(const QByteArray& bytes);
    // "One byte at a time" was ticked: the Tx boxes no longer show a whole packet.
    void OneByteModeEntered();

private:
    TTxBuffer& FTxBuffer;
    TPacketComposer FComposer;
    QComboBox* FManCommandBox = nullptr;
    std::array<QComboBox*, 3> FParameterBoxes{};
    QCheckBox* FManRequestAck = nullptr;
    QCheckBox* FOneByteCheckBox = nullptr;
    QPushButton* FManSendBtn = nullptr;
};
