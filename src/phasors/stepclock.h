#pragma once

#include <QElapsedTimer>
#include <QtGlobal>
#include <functional>

// Paces an animation by the clock rather than by counting timer ticks: a tick asks how many
// steps have come due since the last one, so late or merged ticks do not slow the animation
// down. After a long stall (more than MaxCatchUp steps behind, say while a modal box was open)
// it does not race ahead: it takes one step and runs on from there.
class TStepClock {
public:
    // Nanoseconds from any fixed start.
    using NowFn = std::function<qint64()>;
    static constexpr int MaxCatchUp = 10;

    // Without a clock function it reads a monotonic clock of its own.
    explicit TStepClock(qint64 intervalMs, NowFn now = {});

    // Counts steps from now on.
    void Restart();
    // The steps due since the last call (or Restart): the number of whole intervals passed,
    // each counted once a half interval has passed, so jitter of the timer does not lose steps.
    int StepsDue();

    qint64 IntervalNs() const { return FIntervalNs; }

private:
    qint64 Now() const;

    qint64 FIntervalNs;
    NowFn FNow;
    QElapsedTimer FElapsed;
    qint64 FStartNs = 0;
    qint64 FTaken = 0;
};
