#pragma once

#include <QString>
#include <memory>

#include "link/packetsender.h"
#include "scope/display/xyplot.h"
#include "scope/engine/createchannels.h"
#include "scope/engine/graphplacement.h"
#include "scope/engine/scopeengine.h"
#include "scope/engine/scopetimebase.h"
#include "scope/engine/verticalcontrol.h"
#include "scope/intake/acquisitionstate.h"
#include "scope/intake/analogintake.h"
#include "scope/intake/framerate.h"
#include "scope/intake/framestream.h"

class TAcquisitionLog;
class TAcquisitionRecorder;
class TPacketRouter;
class TReferenceTraces;
class TSampleHistory;
class TScopeCursors;
class TScopeMeasure;
class TScopePicture;

// The live scope: the one owner of every part of the scope, built in start-up order and wired
// here. The timebase at 0.5 s/div (the board already samples every 10 ms, so nothing is sent), the
// graphs, channels and trigger, the logic of the vertical and graph controls, the analog intake,
// the acquisition state and the frame stream; then the cursors, the measurements and the picture,
// the acquisition log, the recorder and the sample history. The recorder and the history follow
// the frame stream; the log's Start and Stop begin and end the recording.
//
// What crosses to other floors goes through a few entry points: Attach (the board's packets),
// BoardStarted and BoardLost (the board comes and goes), LineChanged (the line speed), and the
// acquisition state, which the board's mode reports set. The panels show the parts.
class TLiveScope {
public:
    // The timebase item chosen at start-up: "0.5 s".
    static constexpr int InitialTimePerDivItem = 3;

    // mathLoader, when given, reads the math channels' stored definitions and settings.
    TLiveScope(TPacketSender& sender, const TChannelLoader& loader,
               const TMathLoader& mathLoader = nullptr);
    ~TLiveScope();
    TLiveScope(const TLiveScope&) = delete;
    TLiveScope& operator=(const TLiveScope&) = delete;

    // The board's packets: the intake takes them while `page` is in front (for the graphs), the
    // frame stream takes every one as it arrives (for the recording, the history and the
    // frame-rate count).
    void Attach(TPacketRouter& router, int page);
    // The board started (found, or started again without the port closing): it is back at its
    // own sample period.
    void BoardStarted();
    // The board went away: a recording ends and no acquisition runs (the board comes back in its
    // own start-up mode). Returns what to tell the user of the recording; empty when none ran.
    QString BoardLost();
    // The line speed changed: what the frame count found no longer applies.
    void LineChanged();

    // The change of the time-per-division list: the new timebase, every ring emptied and every
    // trace flattened onto the new columns, and the trigger mode applied again (which moves
    // between a triggered mode and the automatic rolling display at 0.5 s/div). No redraw.
    void ChangeTimebase(int item);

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
    // M1 and M2: their definitions and what they compute.
    TMathChannels& Math() { return FEngine->Math(); }
    // The XY display ("XY" of the "Graph" group).
    TXYPlot& XY() { return FXY; }
    TVerticalControl& Vertical() { return *FVertical; }
    TGraphPlacement& Placement() { return *FPlacement; }
    TAnalogIntake& Intake() { return *FIntake; }
    TFrameStream& Frames() { return *FFrames; }
    const TFrameStream& Frames() const { return *FFrames; }
    // How many frames a second arrive against what the timebase asks.
    TFrameRate& FrameRate() { return FFrameRate; }
    const TFrameRate& FrameRate() const { return FFrameRate; }
    TScopeCursors& Cursors() { return *FCursors; }
    TScopeMeasure& Measure() { return *FMeasure; }
    // The reference traces laid over the graphs, kept until removed.
    TReferenceTraces& References() { return *FReferences; }
    const TReferenceTraces& References() const { return *FReferences; }
    const TScopePicture& Picture() const { return *FPicture; }
    // Start, Stop and "&Save" of the "Data Acquisition" group.
    TAcquisitionLog& Log() { return *FLog; }
    const TAcquisitionLog& Log() const { return *FLog; }
    TAcquisitionRecorder& Recorder() { return *FRecorder; }
    const TSampleHistory& History() const { return *FHistory; }

private:
    TAcquisitionState FAcquisition;
    TXYPlot FXY;
    TScopeTimebase FTimebase;
    std::unique_ptr<TScopeEngine> FEngine;
    std::unique_ptr<TVerticalControl> FVertical;
    std::unique_ptr<TGraphPlacement> FPlacement;
    std::unique_ptr<TReferenceTraces> FReferences;
    std::unique_ptr<TAnalogIntake> FIntake;
    TFrameRate FFrameRate;
    std::unique_ptr<TFrameStream> FFrames;
    std::unique_ptr<TScopeCursors> FCursors;
    std::unique_ptr<TScopeMeasure> FMeasure;
    std::unique_ptr<TScopePicture> FPicture;
    std::unique_ptr<TAcquisitionLog> FLog;
    std::unique_ptr<TAcquisitionRecorder> FRecorder;
    std::unique_ptr<TSampleHistory> FHistory;
};
