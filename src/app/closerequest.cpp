#include "app/closerequest.h"

#include <QMetaObject>

TCloseRequest::TCloseRequest(std::function<bool()> busy, std::function<void()> carryOut,
                             QObject* parent)
    : QObject(parent), FBusy(std::move(busy)), FCarryOut(std::move(carryOut)) {}

bool TCloseRequest::Defer() {
    if (!FBusy()) {
        FPending = false;
        return false;
    }
    FPending = true;
    return true;
}

void TCloseRequest::WaitsReturned() {
    if (FPending) Schedule();
}

// Queued, so the check runs from the event loop: when the handler that waited has more waits to
// make, the check runs inside the next one, finds it busy and waits for it to return in turn.
void TCloseRequest::Schedule() {
    if (FScheduled) return;
    FScheduled = true;
    QMetaObject::invokeMethod(this, &TCloseRequest::CarryOutIfIdle, Qt::QueuedConnection);
}

void TCloseRequest::CarryOutIfIdle() {
    FScheduled = false;
    if (!FPending || FBusy()) return;
    FPending = false;
    FCarryOut();
}
