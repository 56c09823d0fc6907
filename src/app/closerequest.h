#pragma once

#include <QObject>
#include <functional>

// A close of the main window that is never lost. A close that arrives while the link is inside a
// wait (a poll, a detection attempt, the settle after a packet) would run in the middle of that
// work; instead it is remembered, and carried out from the event loop once the link's waits have
// returned and the handler that was waiting has finished, so the board gets its close packets
// after whatever that handler was sending.
class TCloseRequest : public QObject {
    Q_OBJECT
public:
    // busy: whether a wait is running now; carryOut: closes the window (and comes back through
    // Defer, which then lets it through).
    TCloseRequest(std::function<bool()> busy, std::function<void()> carryOut,
                  QObject* parent = nullptr);

    // For the window's close event: true when the close must wait, and is now remembered (the
    // event is then ignored); false when it may go ahead now.
    bool Defer();
    bool Pending() const { return FPending; }

    // Connected to the link's WaitsReturned.
    void WaitsReturned();

private:
    void Schedule();
    void CarryOutIfIdle();

    std::function<bool()> FBusy;
    std::function<void()> FCarryOut;
    bool FPending = false;
    bool FScheduled = false;
};
