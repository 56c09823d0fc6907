/*
 * Looks for the level crossing in the channel's ring and works out at which index the window
 * around it is complete. Check runs once for each closed frame and moves the state from armed to
 * triggered to captured; Reset arms it again. The extremes gathered on the way give auto mode its
 * next level, and TakeMarker turns the level into a shape to paint.
 */
#include "scope/trigger/trigger.h"

#include <QImage>

#include "scope/channels/analogchannel.h"
#include "scope/display/graphpainter.h"
#include "scope/display/mygraph.h"

TTrigger::TTrigger(TAnalogChannel* channel) { SetChannel(channel); }

void TTrigger::SetChannel(TAnalogChannel* channel) {
    FChannel = channel;
    FMin = FMax = channel ? channel->Position() : 0.0;
}

// While stopped the state is left alone, so the call that ends SetMode does not rearm after a stop
// request.
void TTrigger::Reset(int index) {
    if (FMode == tmStop) return;
    FState = tsArmed;
    FResetIndex = index;
}

void TTrigger::SetMode(int request, bool slow) {
    switch (request) {
        case tmStop:
        case tmUpdate:
            FSavedMode = tmStop;
            FMode = tmStop;
            break;
        case tmAuto:
        case tmNormal:
            if (slow) {
                // Remembers the mode to return to: tmNormal at a slow timebase runs as tmAutoRoll,
                // and a later tmAutoRoll request with slow false restores tmNormal.
                FSavedMode = static_cast<TTriggerMode>(request);
                FMode = tmAutoRoll;
            } else {
                FMode = static_cast<TTriggerMode>(request);
            }
            break;
        case tmSingle:
            FMode = tmSingle;
            break;
        case tmRoll:
            FMode = tmRoll;
            break;
        case tmAutoRoll:
            if (!slow) FMode = FSavedMode;
            break;
        default:
            break;
    }
    Reset(0);
}

void TTrigger::Check(int index) {
    if (!FChannel) return;
    const int n = FChannel->NbPoints();
    const int c = FChannel->Capacity();
    if (index < 0 || index >= c) return;
    const double position = FChannel->Position();
    const double v = FChannel->Sample(index) + position;
    if (v > FMax)
        FMax = v;
    else if (v < FMin)
        FMin = v;

    // Auto mode does not wait for a crossing: the frame n - 1 places after the reset index sets
    // the triggered state by itself.
    if (FMode == tmAuto && index == FChannel->Wrap(n + FResetIndex - 1)) FState = tsTriggered;

    switch (FState) {
        case tsArmed: {
            // Adding c keeps the index from going negative: with c = 1000, index 0 gives 999.
            FTriggerIndex = (c + index - 1) % c;
            const double p = FChannel->Sample(FTriggerIndex) + position;
            // Strict on the older sample and inclusive on the newer, so touching the level counts
            // once: at level 1.0, a rise from 0.8 to 1.0 triggers, and 1.0 to 1.2 does not.
            const bool crossed = (FSlope == 0 && p < FLevel && v >= FLevel) ||
                                 (FSlope == 1 && p > FLevel && v <= FLevel);
            if (crossed) {
                FState = tsTriggered;
                // Leaves about a tenth of the window before the crossing: n = 500 gives 449 more
                // frames, which with the crossing makes 450 and leaves 50 earlier ones.
                FStopIndex = (index + (9 * n - 9) / 10) % c;
            }
            break;
        }
        case tsTriggered:
            if (index == FStopIndex) {
                FState = tsCaptured;
                // Centres the level, then draws both extremes halfway towards it so old peaks
                // fade: 0 and 4 V give level 2, then 1 and 3 V.
                if (FMode == tmAuto) FLevel = (FMin + FMax) * 0.5;
                FMin = (FMin - FLevel) * 0.5 + FLevel;
                FMax = (FMax - FLevel) * 0.5 + FLevel;
            }
            break;
        case tsCaptured:
            break;
    }
}

TMarkerShape TTrigger::TakeMarker(int width, int size) {
    TMarkerShape shape;
    if (!FChannel) return shape;
    shape.Row = FChannel->VoltsToRow(FLevel);
    shape.Width = width;
    shape.Size = size;
    shape.Color = FChannel->Color();
    shape.Triangles = FShowMarker;
    shape.Line = FShowLevelLine;
    if (FShowMarker) {
        const int y = shape.Row;
        FMarker = {QPoint(width - 1 - size, y), QPoint(width - 1, y + size),
                   QPoint(width - 1, y - size)};
    }
    // The level line is shown once per request, so taking a marker uses it up, even if the caller
    // does not paint the shape.
    FShowLevelLine = false;
    return shape;
}

void TTrigger::DrawMarker(QImage& image) {
    if (!FChannel) return;
    PaintMarker(image, TakeMarker(image.width()));
}

void TTrigger::DrawMarker(TMyGraph& graph) {
    if (!FChannel) return;
    graph.AddMarker(TakeMarker(graph.Width(), graph.MarkerSize()));
}
