#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "link/comport.h"
#include "link/keytree.h"
#include "link/packet.h"
#include "link/packetsender.h"

// Keeps the program connected to the board and moves packets both ways. ReceiveTimer polls: with
// no port open it runs one detection attempt per tick and shows the searching state; with a port
// open it drains every complete packet and routes each to the page showing and to the dispatcher.
// SendPacket is the one way the program sends a command. Everything runs on the GUI thread; the
// waits keep the event loop running and sleep in it until their deadline.
//
// It tells the window its state and hands received packets on through its signals; the port's
// "Comms status: " texts come from Port(), the packet boxes' bytes from Tx() and Rx().
class TDeviceLink : public QObject {
    Q_OBJECT

public:
    static constexpr int FirstPollMs = 10;
    static constexpr int PollIntervalMs = 100;
    static constexpr int DetectingProgressMaximum = 250;
    static constexpr int DefaultBaudRate = 115200;
    static constexpr int PageFunctionGenerator = 0;
    static constexpr int PagePackets = 1;
    static constexpr int PagePhasors = 2;

    // Where the link stands with the board; stateChanged tells every change.
    enum TLinkState {
        lsStarting,   // no detection attempt yet
        lsSearching,  // no board found since the program started; an attempt every poll
        lsConnected,  // a port is open; polls drain it
        lsLost,       // the open port was lost (unplugged, a failed read or write); searching again
    };
    Q_ENUM(TLinkState)

    // deviceMap is the tree port discovery reads (null: this machine's TLinuxDeviceMap).
    explicit TDeviceLink(std::unique_ptr<TKeyTree> deviceMap = nullptr, QObject* parent = nullptr);
    ~TDeviceLink() override;

    // The page showing, whose consumer gets the packets a poll drains (-1: none).
    void SetActivePage(int pageIndex) { FActivePage = pageIndex; }
    int ActivePage() const { return FActivePage; }

    // Starts polling: the first tick after FirstPollMs, later ones every PollIntervalMs.
    void Start();
    // Stops polling for good and ends a running WaitForPacket; SendPacket keeps working.
    void BeginClose();

    // Assembles the packet (shown in the Tx boxes), writes it if a port is open, empties the
    // transmit buffer and waits FSettleDelay milliseconds with the event loop running.
    void SendPacket(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3);
    // SendPacket as a function for panels.
    SendPacketFn Sender();
    // The connection the packets go to (see LinkSessionFn): counts the ports opened, 0 while the
    // port is not OK.
    unsigned Session() const;
    LinkSessionFn SessionFunction();
    // Runs the event loop (at least once) until ms have passed; returns the milliseconds waited.
    qint64 WaitWithMessages(qint64 ms);
    // Receives into the window until a result other than rrNone, limitMs or closing; true for
    // rrPacket or rrBadChecksum while not closing. With 0 it makes exactly one pass. Pending
    // events run first unless they ran in an earlier call less than 10 ms ago, so a poll that
    // drains a fast stream keeps up with the line and still lets the window respond.
    bool WaitForPacket(qint64 limitMs);
    // Hands the last receive result to the page consumer of pageIndex (packetsPageReceived or
    // generatorPageReceived) and, if good, to packetReceived.
    void RoutePacket(int pageIndex);
    // One poll.
    void ReceiveTimerTimer();
    // One detection attempt; true when a port opened.
    bool DetectDevice();
    void UpdateLinkDisplay();
    void ResetDeviceInfo();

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
    // True while a wait of the link runs (a poll, a detection attempt, the settle after a packet,
    // a receive wait): an event handled now runs inside that wait.
    bool InWait() const { return FWaitDepth > 0; }
    int DetectingProgressPosition() const { return FDetectingProgress; }
    TLinkState State() const { return FState; }

    const unsigned FSettleDelay = 10;

signals:
    // --- What the window shows of the link's state ---
    // Status bar panel 0: "Comms port: ttyACM0", after every detection attempt.
    void commsPortTextChanged(const QString& text);
    // Status bar panel 2 while no port is open: "Packet mode: ---".
    void packetModeTextChanged(const QString& text);
    // OstrelLabel, OstrelNbEdit, VersionEdit, OstrelControlUtilizationLabel,
    // OstrelPacketUtilizationLabel, while no port is open.
    void deviceInfoTextsChanged(const QString& ostrel, const QString& boardNumber,
                                const QString& version, const QString& controlUtilization,
                                const QString& packetUtilization);
    // Every change of State(). lsLost comes as the first detection attempt after the loss
    // begins, lsSearching and lsConnected once the attempt that found them has shown its texts.
    // Each new connection is a change into lsConnected (a board lost and found again within one
    // attempt passes through lsLost first), so lsConnected means "a board is there that knows
    // nothing of this program's settings yet", and lsLost "the board went away": whatever ran on
    // it (a capture, a recording) has ended.
    void stateChanged(TDeviceLink::TLinkState state);
    // "Ostrel Info" and "Data Acquisition", with every control in them.
    void linkGroupsEnabledChanged(bool enabled);
    // OstrelTimeLabel.
    void clockVisibleChanged(bool visible);
    // AcquireMemo of "Data Acquisition" is emptied.
    void acquireMemoCleared();
    // DetectingProgressBar shown at `position`, or hidden (and its position set to 0).
    void detectingProgressShown(int position);
    void detectingProgressHidden();
    // The line speed of the port just opened, for the BaudRateComboBox item of that text.
    void baudRateShown(int baudRate);

    // --- Received packets, in this order for each one ---
    // Every good packet as received, before the page's share and the dispatcher: what must see
    // every packet whatever page is in front (a recording).
    void packetArrived(const TPacket& window);
    // Every result while the "Packets" page shows, bad checksums too.
    void packetsPageReceived(TReceiveResult result, const TPacket& window);
    // Good packets while the "Function Generator" page shows.
    void generatorPageReceived(const TPacket& window);
    // Every good packet, on any page; the receiver may change the window's packet (the
    // dispatcher clears bit 7).
    void packetReceived(TPacket& window);

    // The last wait of the link that was running has returned.
    void WaitsReturned();

private:
    class TWaitScope;

    void SetState(TLinkState state);

    std::unique_ptr<TKeyTree> FDeviceMap;
    std::unique_ptr<TCOMPort> FComPort;
    TTxBuffer FTxBuffer;
    TRxWindow FRxWindow;
    QTimer FReceiveTimer;
    std::function<bool(uint8_t&)> FReadByte;
    bool FClosing = false;
    bool FDeviceReady = false;
    int FActivePage = -1;
    int FBaudRate = DefaultBaudRate;
    int FDetectingProgress = 0;
    TLinkState FState = lsStarting;
    unsigned FSessions = 0;     // ports opened so far
    int FWaitDepth = 0;         // waits running, nested
    QElapsedTimer FEventSlice;  // since WaitForPacket last let events run
};
