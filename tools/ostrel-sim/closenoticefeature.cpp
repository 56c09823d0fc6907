/*
 * A control packet with the close code sets FQuiet and passes PortClosed on to the other features;
 * further notices do nothing until PortOpened clears the flag.
 */
#include "ostrel-sim/closenoticefeature.h"

#include "link/protocol.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/commandtable.h"

void CloseNoticeFeature::AddHandlers(CommandTable& table) {
    table.On(Protocol::CmdControl, [this](BoardIo& io, const BoardPacket& p) {
        if (p.Parameter1 != Protocol::ControlClose || FQuiet) return;
        FQuiet = true;
        for (BoardFeature* feature : io.Features())
            if (feature != this) feature->PortClosed();
    });
}

void CloseNoticeFeature::PortOpened(BoardIo& io) {
    Q_UNUSED(io);
    FQuiet = false;
}
