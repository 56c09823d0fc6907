#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "link/comport.h"
#include "link/keytree.h"
#include "link/packet.h"
#include "link/sendqueue.h"

// Keeps the program connected to the board and moves packets both ways, without knowing what the
// screen shows. ReceiveTimer polls: with no port open it runs one detection attempt per tick; with
// a port open it drains the complete packets and hands each result on (received). Sender() is the
// one way the program sends. Everything runs on the GUI thread, and nothing here waits: a poll
// that finds more than it can handle in one slice lets the event loop run and goes on at once.
class TDeviceLink : public QObject {
    Q_OBJECT

public:
    static constexpr int FirstPollMs = 10;
    static constexpr int PollIntervalMs = 100;
    static constexpr int DetectingProgressMaximum = 250;
    static constexpr int DefaultBaudRate = 115200;
    // The longest a poll handles packets before the event loop gets its turn.
    static constexpr int PollSliceMs = 10;

    // Where the link stands with the board; stateChanged tells every change.
    enum TLinkState {
        lsStarting,   // no detection attempt yet
        lsSearching,  // no board found since the program started; an attempt every poll
        lsConnected,  // a port is open; polls drain it
        lsLost,       // the open port was lost (unplugged, a failed read or write); searching again
    };
    Q_ENUM(TLinkState)

    // What a detection attempt leaves: the window makes its texts from it.
    struct TStatus {
        TLinkState State = lsStarting;
        QString PortName;           // the port open, or "Auto" while none is
        bool PortOpen = false;      // PortName is a port, not "Auto"
        int DetectingProgress = 0;  // steps with every attempt that opened nothing, 0 once open
        int BaudRate = 0;           // the rate ports are opened at
    };

    // deviceMap is the tree port discovery reads (null: this machine's TLinuxDeviceMap).
    explicit TDeviceLink(std::unique_ptr<TKeyTree> deviceMap = nullptr, QObject* parent = nullptr);
    ~TDeviceLink() override;

    // Starts polling: the first tick after FirstPollMs, later ones every PollIntervalMs.
    void Start();
    // Stops polling for good and ends the jobs a close ends; the sender keeps sending (the close
    // packets).
    void BeginClose();

    // The paced send queue: every packet to the board goes through it.
    TSendQueue& Sender() { return *FSender; }
    // The connection the packets go to: counts the ports opened, 0 while the port is not OK.
    unsigned Session() const;

    // One poll.
    void ReceiveTimerTimer();
    // One detection attempt; true when a port opened.
    bool DetectDevice();
    TStatus Status() const;

    TCOMPort& Port() { return *FComPort; }
    TTxBuffer& Tx() { return FTxBuffer; }
    TRxWindow& Rx() { return FRxWindow; }
    QTimer& ReceiveTimer() { return FReceiveTimer; }
    const TKeyTree& DeviceMap() const { return *FDeviceMap; }

    int BaudRate() const { return FBaudRate; }
    void SetBaudRate(int baudRate) { FBaudRate = baudRate; }
    bool DeviceReady() const { return FDeviceReady; }
    void SetDeviceReady(bool ready) { FDeviceReady = ready; }
    bool Closing() const { return FClosing; }
    int DetectingProgressPosition() const { return FDetectingProgress; }
    TLinkState State() const { return FState; }

    const unsigned FSettleDelay = TSendQueue::SettleMs;

signals:
    // After every detection attempt, for the window's texts.
    void statusChanged(const TDeviceLink::TStatus& status);
    // Every change of State(). lsLost comes as the first detection attempt after the loss
    // begins, lsSearching and lsConnected once the attempt that found them has told its status.
    // Each new connection is a change into lsConnected (a board lost and found again within one
    // attempt passes through lsLost first), so lsConnected means "a board is there that knows
    // nothing of this program's settings yet", and lsLost "the board went away": whatever ran on
    // it (a capture, a recording) has ended.
    void stateChanged(TDeviceLink::TLinkState state);
    // Every packet a poll completes, good (rrPacket) or with a bad checksum, in arrival order.
    void received(TReceiveResult result, const TPacket& packet);

private:
    // Hands on the complete packets for up to PollSliceMs; false when more may be waiting.
    bool Drain();
    void SetState(TLinkState state);

    std::unique_ptr<TKeyTree> FDeviceMap;
    std::unique_ptr<TCOMPort> FComPort;
    TTxBuffer FTxBuffer;
    TRxWindow FRxWindow;
    QTimer FReceiveTimer;
    // Runs the rest of a poll that used up its slice, once the event loop has had its turn.
    QTimer FDrainOn;
    std::function<bool(uint8_t&)> FReadByte;
    bool FClosing = false;
    bool FDeviceReady = false;
    int FBaudRate = DefaultBaudRate;
    int FDetectingProgress = 0;
    TLinkState FState = lsStarting;
    unsigned FSessions = 0;  // ports opened so far
    std::unique_ptr<TSendQueue> FSender;
};
