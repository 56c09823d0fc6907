#pragma once

#include "ostrel-sim/boardfeature.h"

// The PC's close notice, 0x20 'c': the board stops streaming and sends nothing more of its own
// (no clock, no values) until a program opens the port again. Every other feature is told, as if
// the port had closed. The acknowledgement that the notice asks for still goes out first.
class CloseNoticeFeature : public BoardFeature {
public:
    void AddHandlers(CommandTable& table) override;
    void PortOpened(BoardIo& io) override;

    // True from a close notice until the next opening.
    bool Quiet() const { return FQuiet; }

private:
    bool FQuiet = false;
};
