/*
 * Announces the board when a program opens the port, then repeats its clock. SendClock also sets
 * the next due time, so the call in PortOpened starts the cycle that Tick continues and PortClosed
 * ends.
 */
#include "ostrel-sim/statusreportfeature.h"

#include "link/protocol.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/simulatoroptions.h"

void StatusReportFeature::PortOpened(BoardIo& io) {
    const SimulatorOptions& options = io.Options();
    io.Send(Protocol::CmdStartup, 0, 0, 0);
    io.Send(Protocol::CmdBoardNumber, Protocol::BoardNumberSubCode, uint8_t(options.boardNumber),
            uint8_t(options.boardNumber >> 8));
    io.Send(Protocol::CmdSpecial, Protocol::SpecialVersion, options.versionMajor,
            options.versionMinor);
    io.Send(Protocol::CmdSpecial, Protocol::SpecialAutoMode, options.autoMode, 0);
    io.Send(Protocol::CmdAtdMode, 0, options.atdMode, 0);
    io.Send(Protocol::CmdPacketMode, Protocol::PacketModeReport, Protocol::PacketModeAsynchronous,
            0);
    SendClock(io, io.NowMs());
}

// -1 means that no clock is due; Tick sends nothing until the next opening.
void StatusReportFeature::PortClosed() { FNextClockMs = -1; }

void StatusReportFeature::Tick(BoardIo& io, qint64 nowMs) {
    if (FNextClockMs >= 0 && nowMs >= FNextClockMs) SendClock(io, nowMs);
}

void StatusReportFeature::SendClock(BoardIo& io, qint64 nowMs) {
    const SimulatorOptions& options = io.Options();
    const QTime start = options.clockStart.isValid() ? options.clockStart : QTime(0, 0);
    // The remainder of a day fits an int, and addMSecs wraps at midnight: 23:59:50 plus 15000 ms
    // gives 00:00:05.
    const QTime now = start.addMSecs(int(nowMs % (24 * 3600 * 1000)));
    io.Send(Protocol::CmdClock, uint8_t(now.hour()), uint8_t(now.minute()), uint8_t(now.second()));
    // Counted from this call, so a late tick shifts the following ones instead of causing a burst.
    FNextClockMs = nowMs + options.clockIntervalMs;
}
