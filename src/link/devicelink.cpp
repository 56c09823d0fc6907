#include "link/devicelink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "link/linuxdevicemap.h"

namespace {

// Sleeps in the event loop until an event arrives or `ms` have passed. The deadline timer is what
// wakes the loop when nothing else happens.
void SleepInEventLoop(QTimer& deadline, qint64 ms) {
    if (ms <= 0) return;
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    deadline.start(static_cast<int>(ms));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    deadline.stop();
}

void ProcessPendingEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// A poll that drains many packets lets the window's events run once per slice rather than after
// every packet: repainting the Packets page after every byte of a fast stream (or of garbage)
// takes longer than the line needs to bring the next byte, and the program would fall ever
// further behind the board while still looking responsive.
constexpr qint64 EventSliceMs = 10;

}  // namespace

// Counts one wait for as long as it runs; the last to return says so.
class TDeviceLink::TWaitScope {
public:
    explicit TWaitScope(TDeviceLink& link) : FLink(link) { ++FLink.FWaitDepth; }
    ~TWaitScope() {
        if (--FLink.FWaitDepth == 0) emit FLink.WaitsReturned();
    }
    TWaitScope(const TWaitScope&) = delete;
    TWaitScope& operator=(const TWaitScope&) = delete;

private:
    TDeviceLink& FLink;
};

TDeviceLink::TDeviceLink(std::unique_ptr<TKeyTree> deviceMap, QObject* parent)
    : QObject(parent),
      FDeviceMap(deviceMap ? std::move(deviceMap) : TLinuxDeviceMap::ForThisMachine()),
      FComPort(std::make_unique<TCOMPort>()),
      FReadByte([this](uint8_t& b) { return FComPort->ReadByte(b); }) {
    FReceiveTimer.setInterval(FirstPollMs);
    connect(&FReceiveTimer, &QTimer::timeout, this, &TDeviceLink::ReceiveTimerTimer);
}

TDeviceLink::~TDeviceLink() = default;

void TDeviceLink::Start() {
    if (FClosing) return;
    FReceiveTimer.setInterval(FirstPollMs);
    FReceiveTimer.start();
}

void TDeviceLink::BeginClose() {
    FClosing = true;
    FReceiveTimer.stop();
}

void TDeviceLink::SendPacket(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) {
    FTxBuffer.AssemblePacket(command, p1, p2, p3);
    int count = FTxBuffer.FTxCount;
    FComPort->Write(FTxBuffer.Data(), count);
    FTxBuffer.FTxCount = 0;
    WaitWithMessages(FSettleDelay);
}

SendPacketFn TDeviceLink::Sender() {
    return [this](uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) {
        SendPacket(command, p1, p2, p3);
    };
}

unsigned TDeviceLink::Session() const { return FComPort->OK() ? FSessions : 0; }

LinkSessionFn TDeviceLink::SessionFunction() {
    return [this] { return Session(); };
}

qint64 TDeviceLink::WaitWithMessages(qint64 ms) {
    const TWaitScope wait(*this);
    QElapsedTimer elapsed;
    elapsed.start();
    ProcessPendingEvents();
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    while (elapsed.elapsed() < ms) SleepInEventLoop(deadline, ms - elapsed.elapsed());
    return elapsed.elapsed();
}

bool TDeviceLink::WaitForPacket(qint64 limitMs) {
    const TWaitScope wait(*this);
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    if (!FEventSlice.isValid() || FEventSlice.elapsed() >= EventSliceMs) {
        ProcessPendingEvents();
        FEventSlice.start();
    }
    while (true) {
        FRxWindow.ReceivePacket(FReadByte);
        if (FRxWindow.FRxResult != rrNone || FClosing || elapsed.elapsed() >= limitMs) break;
        // Bytes arriving at the port wake the event loop through the port's notifier.
        SleepInEventLoop(deadline, limitMs - elapsed.elapsed());
    }
    return (FRxWindow.FRxResult == rrPacket || FRxWindow.FRxResult == rrBadChecksum) && !FClosing;
}

void TDeviceLink::RoutePacket(int pageIndex) {
    const TReceiveResult result = FRxWindow.FRxResult;
    if (result == rrPacket) emit packetArrived(FRxWindow.Window());
    if (pageIndex == PagePackets) {
        emit packetsPageReceived(result, FRxWindow.Window());
    } else if (pageIndex == PageFunctionGenerator) {
        if (result == rrPacket) emit generatorPageReceived(FRxWindow.Window());
    }
    if (result == rrPacket) emit packetReceived(FRxWindow.Window());
}

void TDeviceLink::ReceiveTimerTimer() {
    const TWaitScope wait(*this);
    FReceiveTimer.stop();
    if (FComPort->Connected() && FComPort->RefreshConnected()) {
        while (WaitForPacket(0)) RoutePacket(FActivePage);
    } else {
        DetectDevice();
    }
    if (!FClosing) FReceiveTimer.start();
}

bool TDeviceLink::DetectDevice() {
    const TWaitScope wait(*this);
    FReceiveTimer.stop();
    // An attempt while the state says connected: the port it had is gone.
    if (FState == lsConnected) SetState(lsLost);
    FComPort->FindAndOpenPort(*FDeviceMap, QLatin1String(TLinuxDeviceMap::SerialCommKey),
                              QLatin1String(TLinuxDeviceMap::UsbSerialValue), FBaudRate);
    if (FComPort->Connected()) ++FSessions;
    UpdateLinkDisplay();
    if (FComPort->Connected())
        SetState(lsConnected);
    else if (FState == lsStarting)
        SetState(lsSearching);
    FReceiveTimer.setInterval(PollIntervalMs);
    if (!FClosing) FReceiveTimer.start();
    return FComPort->Connected();
}

void TDeviceLink::UpdateLinkDisplay() {
    const QString& portName = FComPort->PortName();
    emit commsPortTextChanged(QStringLiteral("Comms port: ") + portName);
    if (portName == TCOMPort::AutoPortName) {
        ResetDeviceInfo();
        ++FDetectingProgress;
        if (FDetectingProgress >= DetectingProgressMaximum) FDetectingProgress = 0;
        emit linkGroupsEnabledChanged(false);
        emit clockVisibleChanged(false);
        emit acquireMemoCleared();
        emit packetModeTextChanged(QStringLiteral("Packet mode: ---"));
        emit detectingProgressShown(FDetectingProgress);
    } else {
        FDetectingProgress = 0;
        emit linkGroupsEnabledChanged(true);
        emit clockVisibleChanged(true);
        emit baudRateShown(FBaudRate);
        emit detectingProgressHidden();
    }
    FDeviceReady = false;
}

void TDeviceLink::SetState(TLinkState state) {
    if (state == FState) return;
    FState = state;
    emit stateChanged(state);
}

void TDeviceLink::ResetDeviceInfo() {
    const QString none = QStringLiteral("---");
    emit deviceInfoTextsChanged(QStringLiteral("Ostrel:"), none, none, none, none);
}
