#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

#include "link/packet.h"
#include "link/packetsender.h"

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
    // The "Received Packet" boxes follow the receive window at most this often.
    static constexpr int FrameMs = 16;

    // sender: the link's sender (automatic packets). txBuffer: the transmit buffer that
    // manual packets are put into before WriteToPort hands them out.
    TPacketsPage(TPacketSender& sender, TTxBuffer& txBuffer, QWidget* parent = nullptr);
    ~TPacketsPage() override;

    // From the link's router, for every rrPacket and rrBadChecksum while this page shows.
    void AddReceivedRow(TReceiveResult result, const TPacket& window);
    // Display slots: connect TTxBuffer::byteShown and TRxWindow::windowChanged here. The
    // "Received Packet" boxes show the newest window once per frame, while they can be seen.
    void ShowTxByte(int position, uint8_t b);
    void ShowRxWindow(const TPacket& window, int rxCount);

    // The user chose a line speed in BaudRateComboBox.
    void BaudRateComboBoxChange();
    // Selects the item whose text is baudRate, or none; the line speed is not changed.
    void SelectBaudRateItem(int baudRate);
    // A board was found or lost: "Automatic Packet" and "Manual Packet", which send to it, are
    // usable only while one is connected; the rest of the page stays as it is.
    void ShowBoardConnected(bool connected);
    // The board went away: see TReceivedPacketsPanel::EndCaptureForLostBoard.
    QString EndCaptureForLostBoard();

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

signals:
    // "Manual Packet" bytes for the port, to be written at once (nothing when no port is open).
    void WriteToPort(const QByteArray& bytes);
    // The user chose a line speed: kept for every later connection and applied to an open port.
    void BaudRateChosen(int baudRate);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowNewestRxWindow();

    // The newest receive window, waiting for the next frame (or, while the page cannot be seen,
    // for showEvent).
    TPacket FNewestRxWindow;
    int FNewestRxCount = 0;
    bool FRxWindowPending = false;
    QTimer FRxFrame;
    QComboBox* FBaudRateComboBox = nullptr;
    TPacketBytesPanel* FTransmittedBox = nullptr;
    TPacketBytesPanel* FReceivedPacketBox = nullptr;
    TAutoPacketPanel* FAutoBox = nullptr;
    TManualPacketPanel* FManualBox = nullptr;
    TReceivedPacketsPanel* FReceivedBox = nullptr;
};
