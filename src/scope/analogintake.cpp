/*
 * Converts analog packets to volts, shows them and, during an acquisition, stores them in the
 * channel rings. The trigger channel sets the pace: each of its packets first closes the open
 * frame and updates the graphs, then moves the shared write index on. Values of other channels go
 * into whichever frame is open.
 */
#include "scope/analogintake.h"

#include "base/conversions.h"
#include "base/numberformat.h"
#include "link/protocol.h"
#include "scope/acquisitionstate.h"
#include "scope/channeldefaults.h"
#include "scope/scopeengine.h"
#include "scope/scopetimebase.h"

TAnalogIntake::TAnalogIntake(TScopeEngine& engine, TScopeTimebase& timebase,
                             const TAcquisitionState& acquisition)
    : FEngine(engine), FTimebase(timebase), FAcquisition(acquisition) {}

void TAnalogIntake::AnalogIntake(const TPacket& packet) {
    const int value = packet.SignedValue16();
    double volts = 0.0;
    int slot = 0;
    switch (packet.Command) {
        case Protocol::CmdAnalogInput:
            if (packet.Parameter1 >= NbInputs) return;
            slot = packet.Parameter1;
            volts = value * InputVoltsPerCount;
            break;
        case Protocol::CmdAnalogOutput:
            if (packet.Parameter1 >= NbOutputs) return;
            // Output slots follow the inputs: with four inputs, output 1 is slot 5.
            slot = NbInputs + packet.Parameter1;
            volts = value / OutputCountsPerVolt;
            break;
        default:
            return;
    }
    ++FPacketsAccepted;
    emit valueShown(slot, FormatFixed(volts, 3));
    if (FAcquisition.Acquiring()) {
        // This must come before the store: the trigger channel's value belongs to the new frame,
        // and stored first it would land in the one being closed.
        AdvanceFrame(slot);
        FEngine.Channel(slot).SetSample(FTimebase.SampleIndex(), volts);
        emit sampleStored(slot);
    }
}

void TAnalogIntake::AdvanceFrame(int slot) {
    if (slot != FEngine.TriggerControl().TriggerChannelIndex()) return;
    switch (FEngine.Graphs().CurrentKind()) {
        case gkSingle:
            UpdateSingleGraph();
            break;
        case gkDual:
            UpdateDualGraphs();
            break;
        case gkQuad:
            UpdateQuadGraphs();
            break;
    }
    // Emitted before the index moves, so listeners receive the index of the frame just completed.
    emit frameClosed(FTimebase.SampleIndex());
    FTimebase.AdvanceSampleIndex();
}

void TAnalogIntake::UpdateGraphs(TGraphKind kind) {
    const int i = FTimebase.SampleIndex();
    TTrigger& trigger = FEngine.Trigger();
    TScopeGraphs& graphs = FEngine.Graphs();
    switch (trigger.Mode()) {
        case tmAuto:
        case tmNormal:
        case tmSingle:
            trigger.Check(i);
            // Until the trigger has captured, the graphs keep their last picture and nothing is
            // redrawn.
            if (trigger.State() != tsCaptured) return;
            graphs.FramePoints(kind, i);
            if (trigger.Mode() == tmSingle)
                // Choosing "Stop" runs the mode list's handler, which stops the trigger.
                FEngine.TriggerControl().SetModeItemIndex(tmStop);
            else
                trigger.Reset(i);
            graphs.RedrawGraphs();
            break;
        case tmRoll:
        case tmAutoRoll:
            graphs.RollPoints(kind, i);
            graphs.RedrawGraphs();
            break;
        // The picture stands still here, but AdvanceFrame still closes the frame and moves the
        // index.
        case tmStop:
        case tmUpdate:
            break;
    }
}
