/*
 * Polls for the board: a poll either drains packets from the open port and emits them, or makes
 * one attempt to find a port. The receive timer is stopped while a poll runs and started again at
 * its end, so the interval counts from the end of the work. Start begins the cycle, and BeginClose
 * sets FClosing, which keeps it from being started again.
 */
#include "link/devicelink.h"

#include "link/linuxdevicemap.h"

// FSender is built from FTxBuffer, the port and FSessions, so it has to be declared after them.
TDeviceLink::TDeviceLink(std::unique_ptr<TKeyTree> deviceMap, QObject* parent)
    : QObject(parent),
      FDeviceMap(deviceMap ? std::move(deviceMap) : TLinuxDeviceMap::ForThisMachine()),
      FComPort(std::make_unique<TCOMPort>()),
      FReadByte([this](uint8_t& b) { return FComPort->ReadByte(b); }),
      FSender(std::make_unique<TSendQueue>(FTxBuffer, *FComPort, FSessions)) {
    FReceiveTimer.setInterval(FirstPollMs);
    connect(&FReceiveTimer, &QTimer::timeout, this, &TDeviceLink::ReceiveTimerTimer);
    FDrainOn.setSingleShot(true);
    FDrainOn.setInterval(0);
    connect(&FDrainOn, &QTimer::timeout, this, &TDeviceLink::ReceiveTimerTimer);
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
    FDrainOn.stop();
    FSender->EndJobsForClose();
}

unsigned TDeviceLink::Session() const { return FSender->Session(); }

void TDeviceLink::ReceiveTimerTimer() {
    FReceiveTimer.stop();
    // Connected() is the result of the last look and RefreshConnected() takes a new one; a port
    // that failed in between leads to detection.
    if (FComPort->Connected() && FComPort->RefreshConnected()) {
        if (!Drain()) {
            if (!FClosing) FDrainOn.start();
            return;
        }
    } else {
        DetectDevice();
    }
    if (!FClosing) FReceiveTimer.start();
}

bool TDeviceLink::Drain() {
    QElapsedTimer slice;
    slice.start();
    while (!FClosing) {
        const TReceiveResult result = FRxWindow.ReceivePacket(FReadByte);
        if (result == rrNone) return true;
        emit received(result, FRxWindow.Window());
        // Checked after a packet is handed on, so even a slow receiver gets at least one per poll.
        if (slice.elapsed() >= PollSliceMs) return false;
    }
    return true;
}

bool TDeviceLink::DetectDevice() {
    FReceiveTimer.stop();
    // An attempt while the state says connected: the port it had is gone.
    if (FState == lsConnected) SetState(lsLost);
    FComPort->FindAndOpenPort(*FDeviceMap, QLatin1String(TLinuxDeviceMap::SerialCommKey),
                              QLatin1String(TLinuxDeviceMap::UsbSerialValue), FBaudRate);
    const bool open = FComPort->Connected();
    if (open) ++FSessions;
    if (FComPort->PortName() == TCOMPort::AutoPortName) {
        // Runs from 0 to 249; the step to 250 wraps to 0.
        ++FDetectingProgress;
        if (FDetectingProgress >= DetectingProgressMaximum) FDetectingProgress = 0;
    } else {
        FDetectingProgress = 0;
    }
    FDeviceReady = false;
    // Taken after the change to lsLost, so a board found again in the same attempt still emits a
    // change to lsConnected. A failed attempt leaves lsLost as it is.
    const TLinkState before = FState;
    if (open)
        FState = lsConnected;
    else if (FState == lsStarting)
        FState = lsSearching;
    emit statusChanged(Status());
    if (FState != before) emit stateChanged(FState);
    FReceiveTimer.setInterval(PollIntervalMs);
    if (!FClosing) FReceiveTimer.start();
    return open;
}

TDeviceLink::TStatus TDeviceLink::Status() const {
    TStatus status;
    status.State = FState;
    status.PortName = FComPort->PortName();
    status.PortOpen = status.PortName != TCOMPort::AutoPortName;
    status.DetectingProgress = FDetectingProgress;
    status.BaudRate = FBaudRate;
    return status;
}

void TDeviceLink::SetState(TLinkState state) {
    if (state == FState) return;
    FState = state;
    emit stateChanged(state);
}
