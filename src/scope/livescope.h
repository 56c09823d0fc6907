#pragma once

#include <QString>
#include <memory>

#include "link/packetsender.h"
#include "scope/engine/createchannels.h"
#include "scope/engine/graphplacement.h"
#include "scope/engine/scopeengine.h"
#include "scope/engine/scopetimebase.h"
#include "scope/engine/verticalcontrol.h"
#include "scope/intake/acquisitionstate.h"
#include "scope/intake/analogintake.h"
#include "scope/intake/framerate.h"
#include "scope/intake/framestream.h"

// The live scope's long-lived objects, built in start-up order: the timebase at 0.5 s/div (the
// board already samples every 10 ms, so nothing is sent), the graphs, channels and trigger, then
// the logic of the vertical and graph controls and the analog intake, and the acquisition state.
// The panels show it; the link hands it the board's analog packets through Intake() (the page in
// front's share, for the graphs) and through Frames() (every one, as it arrives, for the
// recording, the history and the frame-rate count).
class TLiveScope {
public:
    // The timebase item chosen at start-up: "0.5 s".
    static constexpr int InitialTimePerDivItem = 3;

    TLiveScope(TPacketSender& sender, const TChannelLoader& loader);
    TLiveScope(const TLiveScope&) = delete;
    TLiveScope& operator=(const TLiveScope&) = delete;

    // The change of the time-per-division list: the new timebase, every ring emptied and every
    // trace flattened onto the new columns, and the trigger mode applied again (which moves
    // between a triggered mode and the automatic rolling display at 0.5 s/div). No redraw.
    void ChangeTimebase(int item);
    // The line speed changed: what the frame count found no longer applies.
    void LineChanged();

    // Whether an acquisition runs.
    TAcquisitionState& Acquisition() { return FAcquisition; }
    const TAcquisitionState& Acquisition() const { return FAcquisition; }
    TScopeTimebase& Timebase() { return FTimebase; }
    TScopeEngine& Engine() { return *FEngine; }
    TScopeGraphs& Graphs() { return FEngine->Graphs(); }
    TTrigger& Trigger() { return FEngine->Trigger(); }
    TTriggerControl& TriggerControl() { return FEngine->TriggerControl(); }
    TAnalogChannel& Channel(int index) { return FEngine->Channel(index); }
    const std::vector<TAnalogChannel*>& Channels() const { return FEngine->Channels(); }
    TVerticalControl& Vertical() { return *FVertical; }
    TGraphPlacement& Placement() { return *FPlacement; }
    TAnalogIntake& Intake() { return *FIntake; }
    TFrameStream& Frames() { return *FFrames; }
    const TFrameStream& Frames() const { return *FFrames; }
    // How many frames a second arrive against what the timebase asks.
    TFrameRate& FrameRate() { return FFrameRate; }
    const TFrameRate& FrameRate() const { return FFrameRate; }

private:
    TAcquisitionState FAcquisition;
    TScopeTimebase FTimebase;
    std::unique_ptr<TScopeEngine> FEngine;
    std::unique_ptr<TVerticalControl> FVertical;
    std::unique_ptr<TGraphPlacement> FPlacement;
    std::unique_ptr<TAnalogIntake> FIntake;
    TFrameRate FFrameRate;
    std::unique_ptr<TFrameStream> FFrames;
};
