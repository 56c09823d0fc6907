#pragma once

#include <QWidget>
#include <functional>

#include "link/packet.h"
#include "link/packetsender.h"
#include "monitor/porthooks.h"

class QCheckBox;
class QComboBox;
class TAutoPacketPanel;
class TManualPacketPanel;
class TPacketBytesPanel;
class TPacketListModel;
class TReceivedPacketsPanel;

// The "Packets" page: line speed, the automatic and manual composer, the received list and the
// transmitted / received packet boxes.
class TPacketsPage : public QWidget {
    Q_OBJECT
public:
    // sendPacket: the link's SendPacket (automatic packets). txBuffer: the transmit buffer that
    // manual packets are put into; writePort writes its bytes to the port. setBaudRate: the
    // user chose a line speed.
    TPacketsPage(SendPacketFn sendPacket, TTxBuffer& txBuffer, WritePortFn writePort,
                 SetBaudRateFn setBaudRate, QWidget* parent = nullptr);
    ~TPacketsPage() override;

    // From the link's router, for every rrPacket and rrBadChecksum while this page shows.
    void AddReceivedRow(TReceiveResult result, const TPacket& window);
    // Display hooks: connect TTxBuffer::byteShown and TRxWindow::windowChanged here.
    void ShowTxByte(int position, uint8_t b);
    void ShowRxWindow(const TPacket& window, int rxCount);

    // The user chose a line speed in BaudRateComboBox.
    void BaudRateComboBoxChange();
    // Selects the item whose text is baudRate, or none; the line speed is not changed.
    void SelectBaudRateItem(int baudRate);

    QComboBox* BaudRateComboBox() const { return FBaudRateComboBox; }
    QCheckBox* ReceiveEnableCheckBox() const;
    const TPacketListModel& ReceivedRows() const;
    // Replaces the dump's save dialog: returns the chosen file, empty when cancelled.
    void SetDumpFileChooser(std::function<QString()> chooser);

    TAutoPacketPanel* AutoBox() const { return FAutoBox; }
    TManualPacketPanel* ManualBox() const { return FManualBox; }
    TReceivedPacketsPanel* ReceivedBox() const { return FReceivedBox; }
    TPacketBytesPanel* TransmittedBox() const { return FTransmittedBox; }
    TPacketBytesPanel* ReceivedPacketBox() const { return FReceivedPacketBox; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // While another page of a shown window is in front, the Rx boxes keep only the newest window
    // and show it when this page comes to the front: nobody sees the boxes change in between.
    TPacket FHiddenRxWindow;
    int FHiddenRxCount = -1;
    SetBaudRateFn FSetBaudRate;
    QComboBox* FBaudRateComboBox = nullptr;
    TPacketBytesPanel* FTransmittedBox = nullptr;
    TPacketBytesPanel* FReceivedPacketBox = nullptr;
    TAutoPacketPanel* FAutoBox = nullptr;
    TManualPacketPanel* FManualBox = nullptr;
    TReceivedPacketsPanel* FReceivedBox = nullptr;
};
