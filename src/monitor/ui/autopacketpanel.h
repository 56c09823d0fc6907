#pragma once

#include <QGroupBox>
#include <array>
#include <functional>

#include "link/packetsender.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// "Automatic Packet": sends one of the twelve prepared commands through SendPacket.
class TAutoPacketPanel : public QGroupBox {
    Q_OBJECT
public:
    // endOneByteMode unchecks "One byte at a time" of the manual box before a send.
    TAutoPacketPanel(SendPacketFn sendPacket, std::function<void()> endOneByteMode,
                     QWidget* parent = nullptr);

    // Locked presets fill and disable the three parameter lists; free ones enable them and keep
    // their selections.
    void AutoCommandBoxChange();
    void AutoSendBtnClick();

private:
    SendPacketFn FSendPacket;
    std::function<void()> FEndOneByteMode;
    QComboBox* FAutoCommandBox = nullptr;
    std::array<QComboBox*, 3> FParameterBoxes{};
    QCheckBox* FAutoRequestAck = nullptr;
    QPushButton* FAutoSendBtn = nullptr;
};
