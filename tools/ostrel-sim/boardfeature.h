#pragma once

#include <QtGlobal>

class BoardIo;
class CommandTable;

// One part of the board's behaviour: the commands it answers, what it does when a program opens
// or closes the port, and work it does on a timer. Features live on the simulator's thread and
// keep their own state; they find each other through BoardIo::Feature<T>().
class BoardFeature {
public:
    virtual ~BoardFeature() = default;

    // Adds the handlers of this feature's command codes (CommandTable::On).
    virtual void AddHandlers(CommandTable& table) { Q_UNUSED(table); }
    // A program opened the port (called once it has had a moment to set the line up).
    virtual void PortOpened(BoardIo& io) { Q_UNUSED(io); }
    // The program closed the port, or the board vanished.
    virtual void PortClosed() {}
    // When this feature next wants Tick, in BoardIo::NowMs() time; negative for never.
    virtual qint64 NextTickMs() const { return -1; }
    virtual void Tick(BoardIo& io, qint64 nowMs) {
        Q_UNUSED(io);
        Q_UNUSED(nowMs);
    }
};
