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

class TLinkView;

// Keeps the program connected to the board and moves packets both ways. ReceiveTimer polls: with
// no port open it runs one detection attempt per tick and shows the searching state; with a port
// open it drains every complete packet and routes each to the page showing and to the dispatcher.
// SendPacket is the one way the program sends a command. Everything runs on the GUI thread; the
// waits keep the event loop running and sleep in it until their deadline.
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

    // view may be null (nothing is shown); statusPanel receives the port's "Comms status: "
    // texts; deviceMap is the tree port discovery reads (null: this machine's TLinuxDeviceMap).
    explicit TDeviceLink(TLinkView* view, TCOMPort::TextFn statusPanel = {},
                         std::unique_ptr<TKeyTree> deviceMap = nullptr, QObject* parent = nullptr);
    ~TDeviceLink() override;

    // Hooks filled by the window. activePage gives the index of the page showing (-1 or missing:
    // no page consumer); addReceivedRow gets every result while the Packets page shows;
    // analogIntake gets good packets while the Function Generator page shows; dispatchPacket gets
    // every good packet on any page, and may change the window's packet (it clears bit 7).
    std::function<int()> activePage;
    std::function<void(TReceiveResult result, const TPacket& packet)> addReceivedRow;
    std::function<void(const TPacket& packet)> analogIntake;
    std::function<void(TPacket& packet)> dispatchPacket;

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
    // Hands the last receive result to the page consumer of pageIndex and, if good, to the
    // dispatcher.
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

    const unsigned FSettleDelay = 10;

signals:
    // The last wait of the link that was running has returned.
    void WaitsReturned();

private:
    class TWaitScope;

    TLinkView* FView;
    std::unique_ptr<TKeyTree> FDeviceMap;
    std::unique_ptr<TCOMPort> FComPort;
    TTxBuffer FTxBuffer;
    TRxWindow FRxWindow;
    QTimer FReceiveTimer;
    std::function<bool(uint8_t&)> FReadByte;
    bool FClosing = false;
    bool FDeviceReady = false;
    int FBaudRate = DefaultBaudRate;
    int FDetectingProgress = 0;
    unsigned FSessions = 0;     // ports opened so far
    int FWaitDepth = 0;         // waits running, nested
    QElapsedTimer FEventSlice;  // since WaitForPacket last let events run
};
