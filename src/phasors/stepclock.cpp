#include "phasors/stepclock.h"

TStepClock::TStepClock(qint64 intervalMs, NowFn now)
    : FIntervalNs(intervalMs * 1000000), FNow(std::move(now)) {
    FElapsed.start();
    Restart();
}

void TStepClock::Restart() {
    FStartNs = Now();
    FTaken = 0;
}

int TStepClock::StepsDue() {
    const qint64 elapsed = Now() - FStartNs;
    const qint64 due = (elapsed + FIntervalNs / 2) / FIntervalNs;
    qint64 steps = due - FTaken;
    if (steps <= 0) return 0;
    if (steps > MaxCatchUp) {
        // Too far behind to catch up unnoticed: take one step and count on from here.
        FStartNs = Now() - FIntervalNs;
        FTaken = 0;
        steps = 1;
    }
    FTaken += steps;
    return static_cast<int>(steps);
}

qint64 TStepClock::Now() const { return FNow ? FNow() : FElapsed.nsecsElapsed(); }
