/*
 * Measures the frame rate between bursts. Count adds frames to the open burst, and CloseBurst
 * turns a finished one into a mark and trims the old marks. Judge then divides the frames between
 * the oldest and the newest mark by their time and updates the verdict that TimeScale and
 * WarningText read.
 */
#include "scope/intake/framerate.h"

#include <algorithm>
#include <cmath>

#include "base/numberformat.h"

namespace {

// A new count is announced when it differs from the last announced by more than this.
constexpr double AnnounceStep = 0.005;

}  // namespace

void TFrameRate::Restart(double requestedRate) {
    const bool wasShort = FShort;
    FRequested = requestedRate;
    FCounted = 0.0;
    FAnnounced = 0.0;
    FSettled = false;
    FShort = false;
    Resume();
    // Only a withdrawn warning is announced here; the next count announces itself, as it differs
    // enough from an announced 0.
    if (wasShort) emit changed();
}

void TFrameRate::Resume() {
    FTotal = 0;
    FInBurst = false;
    FMarks.clear();
}

void TFrameRate::Count(int64_t nowMs, int frames) {
    // A burst ends only when a later call finds it over: frames at 0, 4 and 8 ms share one, and a
    // frame at 14 ms closes it.
    if (FInBurst && (nowMs - FBurstEndMs > BurstGapMs || nowMs - FBurstStartMs > MaxBurstMs))
        CloseBurst();
    if (!FInBurst) {
        FInBurst = true;
        FBurstStartMs = FBurstEndMs = nowMs;
    }
    FBurstEndMs = std::max(FBurstEndMs, nowMs);
    FTotal += frames;
}

void TFrameRate::CloseBurst() {
    FInBurst = false;
    FMarks.push_back({FBurstEndMs, FTotal});
    // The oldest mark kept is the newest that lies at least a window back; at slow timebases the
    // window holds a few frames.
    const double periodMs = FRequested > 0 ? 1000.0 / FRequested : 0.0;
    // At 1 frame/s the window is 4 periods, 4000 ms instead of 2000.
    const auto window = std::max<int64_t>(WindowMs, std::llround((MinFrames + 1) * periodMs));
    while (FMarks.size() > 2 && FMarks[1].Ms <= FBurstEndMs - window) FMarks.pop_front();
    Judge();
}

void TFrameRate::Judge() {
    const TMark& first = FMarks.front();
    const TMark& last = FMarks.back();
    const int64_t span = last.Ms - first.Ms;
    const int64_t frames = last.Frames - first.Frames;
    const double periodMs = FRequested > 0 ? 1000.0 / FRequested : 0.0;
    if (span < MinSpanMs || frames < MinFrames || span < MinFrames * periodMs) return;
    FCounted = frames * 1000.0 / static_cast<double>(span);
    FSettled = true;
    const bool wasShort = FShort;
    if (FRequested > 0) {
        // With 500 asked, the verdict turns short below 485 and recovers above 492.5; in between
        // the old one stands.
        if (FCounted < ShortBelow * FRequested)
            FShort = true;
        else if (FCounted > KeepsUpAbove * FRequested)
            FShort = false;
    }
    if (FShort != wasShort || std::abs(FCounted - FAnnounced) > AnnounceStep * FAnnounced) {
        FAnnounced = FCounted;
        emit changed();
    }
}

double TFrameRate::TimeScale() const {
    // With 500 asked and 400 counted, a frame stands for 1.25 sample periods.
    return FShort && FCounted > 0 ? FRequested / FCounted : 1.0;
}

QString TFrameRate::WarningText() const {
    if (!FShort) return QString();
    return tr("Only %1 frames/s arrive; this timebase needs %2. Times and frequencies are "
              "computed from the frames counted. Choose 250000 baud on the Packets page or a "
              "slower timebase.")
        .arg(FormatGeneral(std::round(FCounted)), FormatGeneral(FRequested));
}
