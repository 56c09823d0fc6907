#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <deque>

// How many frames a second really arrive, against the rate the timebase asks of the board. The
// line carries at most baud / 300 frames a second (six packets of five ten-bit bytes), and a
// board may be slower still, so the program counts instead of assuming, over the last couple of
// seconds. Frames are handled in bursts, one per poll of the link, so the count runs from the
// end of one burst to the end of the last: that keeps it exact to a frame or two over the
// window, where counting from a burst's middle would be off by up to a whole burst.
//
// When steadily fewer arrive than asked (Short), every figure that depends on time is computed
// from the counted rate: each frame then stands for 1 / counted seconds, not for the timebase's
// sample period, and TimeScale() is the factor between the two. While the frames keep up the
// scale is exactly 1 and nothing is marked.
class TFrameRate : public QObject {
    Q_OBJECT
public:
    // Seconds of frames the count looks back over, and the least it needs to judge.
    static constexpr int64_t WindowMs = 2000;
    static constexpr int64_t MinSpanMs = 1000;
    static constexpr int MinFrames = 3;
    // Short below this fraction of the asked rate; keeping up again above the second one.
    static constexpr double ShortBelow = 0.97;
    static constexpr double KeepsUpAbove = 0.985;
    // Frames handled less than BurstGapMs apart belong to one burst, for at most MaxBurstMs.
    static constexpr int64_t BurstGapMs = 5;
    static constexpr int64_t MaxBurstMs = 25;

    using QObject::QObject;

    // A new timebase (or a new line speed): what was counted no longer applies.
    void Restart(double requestedRate);
    // A new run of the same timebase: the count starts again, the last verdict stands until the
    // new count has enough to judge (the screen still shows frames taken at that rate).
    void Resume();
    // frames arrived at nowMs (a monotonic clock in milliseconds).
    void Count(int64_t nowMs, int frames = 1);

    double Requested() const { return FRequested; }
    // Frames a second counted over the window; 0 until there is enough to judge.
    double Counted() const { return FCounted; }
    // The count covers enough time and frames to judge.
    bool Settled() const { return FSettled; }
    bool Short() const { return FShort; }
    // Seconds a frame really stands for, over the timebase's sample period: 1 while the frames
    // keep up.
    double TimeScale() const;
    // The seconds one frame stands for.
    double FramePeriod(double samplePeriod) const { return samplePeriod * TimeScale(); }

    // What the user is told while short, or an empty text:
    // "Only 384 frames/s arrive; this timebase needs 500 ..."
    QString WarningText() const;

signals:
    // The verdict or the counted rate changed (at most a few times a second).
    void changed();

private:
    // The end of a burst.
    struct TMark {
        int64_t Ms;
        int64_t Frames;  // frames counted up to and including the burst
    };
    void CloseBurst();
    void Judge();

    double FRequested = 0.0;
    double FCounted = 0.0;
    double FAnnounced = 0.0;
    bool FSettled = false;
    bool FShort = false;
    int64_t FTotal = 0;
    bool FInBurst = false;
    int64_t FBurstStartMs = 0;
    int64_t FBurstEndMs = 0;
    std::deque<TMark> FMarks;
};
