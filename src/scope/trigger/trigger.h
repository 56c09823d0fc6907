#pragma once

#include <QPoint>
#include <array>
#include <cstdint>

#include "scope/display/markershape.h"

class QImage;
class TAnalogChannel;
class TMyGraph;

enum TTriggerMode : int32_t {
    tmStop = 0,
    tmAuto = 1,
    tmNormal = 2,
    tmSingle = 3,
    tmRoll = 4,
    tmUpdate = 5,    // a request only; it is stored as tmStop
    tmAutoRoll = 6,  // tmAuto or tmNormal running as a rolling display at a slow timebase
};

enum TTriggerState : int32_t { tsArmed = 0, tsTriggered = 1, tsCaptured = 2 };

// Decides which window of samples the scope shows: looks for a crossing of the level on the
// trigger channel (ring value + the channel's offset) and reports a captured frame once the rest
// of the window has arrived; also holds the scope's mode.
class TTrigger {
public:
    explicit TTrigger(TAnalogChannel* channel);

    void SetChannel(TAnalogChannel* channel);
    void SetLevel(double volts) { FLevel = volts; }
    void Reset(int index);
    // request is a TTriggerMode (a mode list item, or tmAutoRoll from a timebase change);
    // slow is true at 0.5 s/div and more.
    void SetMode(int request, bool slow);
    // Index: ring index of the frame just closed.
    void Check(int index);

    // Takes the marker for an image of the given width, with triangles of the given size: the
    // triangles when ShowMarker is set, the level line once after a level entry (the flag is
    // cleared). Without a channel the shape draws nothing.
    TMarkerShape TakeMarker(int width, int size = 4);
    // Draws the marker on an image at once.
    void DrawMarker(QImage& image);
    // Draws the marker on the image of a graph, after what the graph has drawn so far.
    void DrawMarker(TMyGraph& graph);

    TAnalogChannel* Channel() const { return FChannel; }
    int TriggerIndex() const { return FTriggerIndex; }
    int StopIndex() const { return FStopIndex; }
    int ResetIndex() const { return FResetIndex; }
    double Min() const { return FMin; }
    double Max() const { return FMax; }
    double Level() const { return FLevel; }
    const std::array<QPoint, 3>& Marker() const { return FMarker; }
    TTriggerMode SavedMode() const { return FSavedMode; }
    TTriggerState State() const { return FState; }
    int Slope() const { return FSlope; }
    void SetSlope(int slope) { FSlope = slope; }  // 0 positive, 1 negative
    TTriggerMode Mode() const { return FMode; }
    bool ShowMarker() const { return FShowMarker; }
    void SetShowMarker(bool show) { FShowMarker = show; }
    bool ShowLevelLine() const { return FShowLevelLine; }
    void SetShowLevelLine(bool show) { FShowLevelLine = show; }

private:
    int FTriggerIndex = 0;
    int FStopIndex = 0;
    int FResetIndex = 0;
    TAnalogChannel* FChannel = nullptr;
    double FMin = 0.0;
    double FMax = 0.0;
    double FLevel = 0.0;
    std::array<QPoint, 3> FMarker{};
    TTriggerMode FSavedMode = tmStop;
    TTriggerState FState = tsArmed;
    int FSlope = 0;
    TTriggerMode FMode = tmAuto;
    bool FShowMarker = false;
    bool FShowLevelLine = false;
};
