#include "board/packetdispatcher.h"

#include "base/numberformat.h"
#include "link/protocol.h"

namespace {

const QString AsynchronousText = QStringLiteral("Packet mode: Asynchronous");
const QString SynchronousText = QStringLiteral("Packet mode: Synchronous");

constexpr int ATDItemCalibrate = 1;
constexpr int ATDItemNormal = 2;

}  // namespace

TPacketDispatcher::TPacketDispatcher(TBoardStatusView& view, SendPacketFn sendPacket,
                                     ReadyGetter deviceReady, ReadySetter setDeviceReady)
    : FView(view),
      FSendPacket(std::move(sendPacket)),
      FDeviceReady(std::move(deviceReady)),
      FSetDeviceReady(std::move(setDeviceReady)) {}

void TPacketDispatcher::DispatchPacket(TPacket& window) {
    window.Command &= Protocol::CommandMask;
    const TPacket& p = window;
    switch (p.Command) {
        case Protocol::CmdStartup:
            FSetDeviceReady(p.Parameter1 == 0 && p.Parameter2 == 0 && p.Parameter3 == 0);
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
                FView.ShowBoardNumber(QStringLiteral("Ostrel: ") + number, number);
            }
            break;
        case Protocol::CmdClock:
            FView.ShowClock(QStringLiteral("%1:%2:%3")
                                .arg(p.Parameter1, 2, 10, QLatin1Char('0'))
                                .arg(p.Parameter2, 2, 10, QLatin1Char('0'))
                                .arg(p.Parameter3, 2, 10, QLatin1Char('0')));
            break;
        case Protocol::CmdAtdMode:
            if (p.Parameter1 == 0) FView.SelectATDMode((p.Parameter2 & 1) + 1);
            break;
        case Protocol::CmdWave:
            if (onWaveReport) onWaveReport(p.Parameter1, p.Parameter2, p.Parameter3);
            break;
        default:
            break;
    }
}

void TPacketDispatcher::HandleSpecial(const TPacket& p) {
    if (p.Parameter1 == Protocol::SpecialAutoMode) {
        const bool checked = p.Parameter2 == 1;
        if (checked == FView.AutoModeChecked()) return;
        // A change of the box runs its click handling, as a user's click would.
        FView.SetAutoModeChecked(checked);
        AutoModeCheckBoxClick();
    } else if (p.Parameter1 == Protocol::SpecialVersion) {
        FVersion = p.Parameter2 + p.Parameter3 * 0.01;
        FView.ShowVersion(FormatGeneral(FVersion));
    }
}

void TPacketDispatcher::HandlePacketMode(const TPacket& p) {
    if (p.Parameter2 != Protocol::PacketModeAsynchronous &&
        p.Parameter2 != Protocol::PacketModeSynchronous)
        return;
    const bool synchronous = p.Parameter2 == Protocol::PacketModeSynchronous;
    if (p.Parameter1 == Protocol::PacketModeReport) {
        FView.ShowPacketMode(synchronous ? SynchronousText : AsynchronousText);
        FView.ShowAcquisition(synchronous);
        FAcquiring = synchronous;
    } else if (p.Parameter1 == Protocol::PacketModeRequest) {
        FView.ShowPacketMode(synchronous ? SynchronousText : AsynchronousText);
    }
}

void TPacketDispatcher::AutoModeCheckBoxClick() {
    if (!FDeviceReady() || !FSendPacket) return;
    FSendPacket(Protocol::CmdControl, Protocol::ControlAutoMode, FView.AutoModeChecked() ? 1 : 0,
                0);
}

void TPacketDispatcher::ATDModeComboBoxChange() {
    if (!FDeviceReady() || !FSendPacket) return;
    const int item = FView.ATDModeIndex();
    if (item != ATDItemCalibrate && item != ATDItemNormal) return;
    const uint8_t mode = item == ATDItemNormal ? 1 : 0;
    for (uint8_t channel = 0; channel < 2; ++channel)
        FSendPacket(Protocol::CmdAtdMode, channel, mode, 0);
}
