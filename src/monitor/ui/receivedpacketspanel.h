#pragma once

#include <QGroupBox>
#include <functional>
#include <memory>

#include "link/packet.h"
#include "monitor/packetlistmodel.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TPacketListView;

// "Received Packets": the list of what the board sends, its filters and display formats, Clear
// and Dump.
class TReceivedPacketsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TReceivedPacketsPanel(QWidget* parent = nullptr);
    ~TReceivedPacketsPanel() override;

    // One receive result (rrPacket or rrBadChecksum) with the receive window. Does nothing while
    // "Receive Enable" is unchecked; otherwise lists the packet if the filters admit it, an error
    // row for a bad checksum, and moves the list down one row so the newest rows come into view.
    void AddReceivedRow(TReceiveResult result, const TPacket& window);
    void ClearCommsBtnClick();
    // Asks for a file and writes the dump there; a failure is reported and the list kept.
    void DumpBtnClick();

    // Replaces the save dialog: returns the chosen file name, empty when cancelled.
    void SetDumpFileChooser(std::function<QString()> chooser) {
        FChooseDumpFile = std::move(chooser);
    }

    QCheckBox* ReceiveEnableCheckBox() const { return FReceiveEnableCheckBox; }
    const TPacketListModel& Model() const { return *FModel; }
    TPacketListView* View() const { return FPacketList; }

private:
    QString ChooseDumpFile();
    void ApplyPendingScroll();

    std::unique_ptr<TPacketListModel> FModel;
    TPacketListView* FPacketList = nullptr;
    QCheckBox* FReceiveEnableCheckBox = nullptr;
    QPushButton* FClearCommsBtn = nullptr;
    QPushButton* FDumpBtn = nullptr;
    QComboBox* FPacketCommandFilterComboBox = nullptr;
    QComboBox* FPacketParameter1FilterComboBox = nullptr;
    QComboBox* FPacketDisplayFormatComboBox = nullptr;
    std::function<QString()> FChooseDumpFile;
    int FPendingScrollRows = 0;
};
