#pragma once

#include <QElapsedTimer>
#include <QGroupBox>
#include <QTime>
#include <QTimer>
#include <functional>
#include <memory>

#include "link/packet.h"
#include "monitor/packetlistmodel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TPacketCapture;
class TPacketListView;

// "Received Packets": the list of what the board sends, its filters and display formats, the
// optional time column, Clear, Dump and Capture.
//
// Rows reach the view in batches: the results of one poll are stored as they come and listed,
// captured and scrolled to once, when the event loop next runs.
class TReceivedPacketsPanel : public QGroupBox {
    Q_OBJECT
public:
    // A stream's rows reach the view at most this often.
    static constexpr int ListIntervalMs = 200;

    explicit TReceivedPacketsPanel(QWidget* parent = nullptr);
    ~TReceivedPacketsPanel() override;

    // One receive result (rrPacket or rrBadChecksum) with the receive window. Does nothing while
    // "Receive Enable" is unchecked; otherwise lists the packet if the filters admit it, an error
    // row for a bad checksum, and moves the list down one row so the newest rows come into view.
    void AddReceivedRow(TReceiveResult result, const TPacket& window);
    // Lists, captures and scrolls to the rows added since the last batch.
    void ListPendingRows();
    // Rows have been added that the view does not list yet.
    bool RowsPending() const { return FBatchQueued; }
    void ClearCommsBtnClick();
    // Asks for a file and writes the dump there; a failure is reported and the list kept.
    void DumpBtnClick();
    // Starts a capture into a file the user chooses, or ends the one running.
    void CaptureBtnClick();
    // The board went away: a capture running ends (what was listed goes to the file first) and
    // its label says why. Returns the status bar's words for it, empty when none was running.
    QString EndCaptureForLostBoard();

    // Replace the save dialogs: return the chosen file name, empty when cancelled.
    void SetDumpFileChooser(std::function<QString()> chooser) {
        FChooseDumpFile = std::move(chooser);
    }
    void SetCaptureFileChooser(std::function<QString()> chooser) {
        FChooseCaptureFile = std::move(chooser);
    }

    QCheckBox* ReceiveEnableCheckBox() const { return FReceiveEnableCheckBox; }
    const TPacketListModel& Model() const { return *FModel; }
    TPacketListView* View() const { return FPacketList; }
    const TPacketCapture& Capture() const { return *FCapture; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TListSettings Settings() const;
    // "Stop capture" while a capture runs, "Capture..." otherwise; the label says where the
    // capture writes and what became of it.
    void ShowCaptureState();
    // The label's text at its width.
    void ShowCaptureLabel();

    std::unique_ptr<TPacketListModel> FModel;
    std::unique_ptr<TPacketCapture> FCapture;
    TPacketListView* FPacketList = nullptr;
    QCheckBox* FReceiveEnableCheckBox = nullptr;
    QPushButton* FClearCommsBtn = nullptr;
    QPushButton* FDumpBtn = nullptr;
    QComboBox* FPacketCommandFilterComboBox = nullptr;
    QComboBox* FPacketParameter1FilterComboBox = nullptr;
    QComboBox* FPacketDisplayFormatComboBox = nullptr;
    QCheckBox* FShowTimeCheckBox = nullptr;
    QPushButton* FCaptureBtn = nullptr;
    QLabel* FCaptureLabel = nullptr;
    std::function<QString()> FChooseDumpFile;
    std::function<QString()> FChooseCaptureFile;
    QElapsedTimer FEnabledClock;  // since "Receive Enable" was ticked
    int FPendingScrollRows = 0;
    bool FBatchQueued = false;
    QTimer FListTimer;           // lists the rows received since the last listing
    QElapsedTimer FSinceListed;  // since the rows were last listed
    int FCapturedRows = 0;       // rows of the list handed to the capture
    bool FCaptureLost = false;   // the last capture ended because the board went away
    QTime FCaptureEnded;         // when the last capture ended
    QString FCaptureState;       // the label's text after the file's name
};
