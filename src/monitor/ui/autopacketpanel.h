#pragma once

#include <QGroupBox>
#include <array>

#include "link/packetsender.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// "Automatic Packet": sends one of the twelve prepared commands through SendPacket.
class TAutoPacketPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TAutoPacketPanel(TPacketSender& sender, QWidget* parent = nullptr);

    // Locked presets fill and disable the three parameter lists; free ones enable them and keep
    // their selections.
    void AutoCommandBoxChange();
    void AutoSendBtnClick();

signals:
    // "Send" was clicked; the packet follows (the manual box leaves its one-byte mode here).
    void SendClicked();

private:
    TPacketSender& FSender;
    QComboBox* FAutoCommandBox = nullptr;
    std::array<QComboBox*, 3> FParameterBoxes{};
    QCheckBox* FAutoRequestAck = nullptr;
    QPushButton* FAutoSendBtn = nullptr;
};
