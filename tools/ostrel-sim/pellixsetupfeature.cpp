/*
 * Holds two settings that the PC changes by command; each opening of the port reloads both from
 * the options, so a change lasts for one connection only.
 */
#include "ostrel-sim/pellixsetupfeature.h"

#include "link/protocol.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/commandtable.h"
#include "ostrel-sim/simulatoroptions.h"

void PellixSetupFeature::AddHandlers(CommandTable& table) {
    table.On(Protocol::CmdControl, [this](BoardIo& io, const BoardPacket& p) {
        if (p.Parameter1 != Protocol::ControlAutoMode) return;
        // A state other than 1 counts as off: 2 is stored and reported as 0.
        FAutoMode = p.Parameter2 == 1 ? 1 : 0;
        io.Send(Protocol::CmdSpecial, Protocol::SpecialAutoMode, FAutoMode, 0);
    });
    table.On(Protocol::CmdAtdMode, [this](BoardIo& io, const BoardPacket& p) {
        if (p.Parameter1 >= FAtdModes.size()) return;
        FAtdModes[p.Parameter1] = p.Parameter2 & 1;
        io.Send(Protocol::CmdAtdMode, 0, FAtdModes[0], 0);
    });
}

void PellixSetupFeature::PortOpened(BoardIo& io) {
    FAutoMode = io.Options().autoMode;
    FAtdModes.fill(io.Options().atdMode & 1);
}
