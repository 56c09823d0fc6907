/*
 * Registers for the board's status codes with the router, stores what each packet reports and
 * passes it on as signals. The Auto Mode and ATD mode values are shared by two paths, reports from
 * the board and changes by the user. Settings go out only while the link says the board is ready,
 * a flag that the start-up packet sets here.
 */
#include "board/packetdispatcher.h"

#include "base/numberformat.h"
#include "board/packetrouter.h"
#include "link/devicelink.h"
#include "link/protocol.h"

namespace {

const QString AsynchronousText = QStringLiteral("Packet mode: Asynchronous");
const QString SynchronousText = QStringLiteral("Packet mode: Synchronous");

// Positions in the combo box; item 0 is the "..." entry, which sends nothing.
constexpr int ATDItemCalibrate = 1;
constexpr int ATDItemNormal = 2;

}  // namespace

TPacketDispatcher::TPacketDispatcher(TDeviceLink& link, TPacketRouter& router,
                                     TPacketSender& sender, QObject* parent)
    : QObject(parent), FLink(link), FSender(sender) {
    // A case added to DispatchPacket also needs its code in this list, or the router never
    // delivers it.
    router.AddConsumer(
        {Protocol::CmdStartup, Protocol::CmdSpecial, Protocol::CmdPacketMode,
         Protocol::CmdBoardNumber, Protocol::CmdClock, Protocol::CmdAtdMode, Protocol::CmdWave},
        this, &TPacketDispatcher::DispatchPacket);
}

void TPacketDispatcher::DispatchPacket(const TPacket& packet) {
    TPacket p = packet;
    // The router looks up the masked code but passes the packet on with its command byte
    // unchanged, so a set bit 7 would match no case below.
    p.Command &= Protocol::CommandMask;
    switch (p.Command) {
        case Protocol::CmdStartup:
            // A start-up packet with any non-zero parameter marks the board as not ready, which
            // stops the settings from being sent.
            FLink.SetDeviceReady(p.Parameter1 == 0 && p.Parameter2 == 0 && p.Parameter3 == 0);
            if (FLink.DeviceReady()) emit boardStarted();
            break;
        case Protocol::CmdSpecial:
            HandleSpecial(p);
            break;
        case Protocol::CmdPacketMode:
            HandlePacketMode(p);
            break;
        case Protocol::CmdBoardNumber:
            if (p.Parameter1 == Protocol::BoardNumberSubCode) {
                FBoardNumber = p.Value16();
                const QString number = QString::number(FBoardNumber);
                emit boardNumberChanged(QStringLiteral("Ostrel: ") + number, number);
            }
            break;
        case Protocol::CmdClock:
            // Each part is padded to two digits: 9, 5, 3 reads "09:05:03".
            emit clockChanged(QStringLiteral("%1:%2:%3")
                                  .arg(p.Parameter1, 2, 10, QLatin1Char('0'))
                                  .arg(p.Parameter2, 2, 10, QLatin1Char('0'))
                                  .arg(p.Parameter3, 2, 10, QLatin1Char('0')));
            break;
        case Protocol::CmdAtdMode:
            // Only the report for channel 0 moves the combo box, which has one item for both
            // channels. Bit 0 of the mode picks it: 0 gives item 1 (Calibrate), 1 gives item 2
            // (Normal).
            if (p.Parameter1 == 0) {
                FATDModeItem = (p.Parameter2 & 1) + 1;
                emit atdModeChanged(FATDModeItem);
            }
            break;
        case Protocol::CmdWave:
            emit waveReported(p.Parameter1, p.Parameter2, p.Parameter3);
            break;
        default:
            break;
    }
}

void TPacketDispatcher::HandleSpecial(const TPacket& p) {
    if (p.Parameter1 == Protocol::SpecialAutoMode) {
        const bool checked = p.Parameter2 == 1;
        // A report that matches the known state ends here, so a board that repeats the setting it
        // was sent does not start an endless exchange.
        if (checked == FAutoMode) return;
        // A change of the box runs its click handling, as a user's click would.
        FAutoMode = checked;
        emit autoModeChanged(checked);
        SendAutoMode();
    } else if (p.Parameter1 == Protocol::SpecialVersion) {
        // The parameters are the whole part and the hundredths: 3 and 7 read "3.07", while 2 and
        // 10 read "2.1".
        FVersion = p.Parameter2 + p.Parameter3 * 0.01;
        emit versionChanged(FormatGeneral(FVersion));
    }
}

void TPacketDispatcher::HandlePacketMode(const TPacket& p) {
    // Other mode values are dropped first, so below "not synchronous" can only mean asynchronous.
    if (p.Parameter2 != Protocol::PacketModeAsynchronous &&
        p.Parameter2 != Protocol::PacketModeSynchronous)
        return;
    const bool synchronous = p.Parameter2 == Protocol::PacketModeSynchronous;
    if (p.Parameter1 == Protocol::PacketModeReport) {
        emit packetModeTextChanged(synchronous ? SynchronousText : AsynchronousText);
        emit acquisitionReported(synchronous);
    } else if (p.Parameter1 == Protocol::PacketModeRequest) {
        // A request changes only the text; the acquisition state follows the report alone.
        emit packetModeTextChanged(synchronous ? SynchronousText : AsynchronousText);
    }
}

void TPacketDispatcher::AutoModeCheckBoxClick(bool checked) {
    FAutoMode = checked;
    SendAutoMode();
}

// Sends FAutoMode as it stands, so callers must set it first. While the board is not ready nothing
// is sent or queued.
void TPacketDispatcher::SendAutoMode() {
    if (!FLink.DeviceReady()) return;
    FSender.SendPacket(Protocol::CmdControl, Protocol::ControlAutoMode, FAutoMode ? 1 : 0, 0);
}

void TPacketDispatcher::ATDModeComboBoxChange(int item) {
    // Stored before the checks, so ATDModeItem follows the box even when nothing is sent.
    FATDModeItem = item;
    if (!FLink.DeviceReady()) return;
    if (item != ATDItemCalibrate && item != ATDItemNormal) return;
    const uint8_t mode = item == ATDItemNormal ? 1 : 0;
    for (uint8_t channel = 0; channel < 2; ++channel)
        FSender.SendPacket(Protocol::CmdAtdMode, channel, mode, 0);
}
