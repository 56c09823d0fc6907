/*
 * Holds the user's trigger choices and passes them to the trigger and, through signals, to the
 * panel. SetTriggerMode acts on the mode the trigger reports after the request. A level entered
 * stays here until ApplyLevel, or a mode that uses the level, hands it over.
 */
#include "scope/engine/triggercontrol.h"

#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/channels/timebase.h"
#include "scope/engine/scopegraphs.h"
#include "scope/engine/scopetimebase.h"

namespace {
// From this time per division on, "Auto" and "Normal" run as a rolling display.
constexpr double SlowTimePerDiv = 0.5;
}  // namespace

TTriggerControl::TTriggerControl(TTrigger& trigger, std::vector<TAnalogChannel*> channels,
                                 TScopeGraphs& graphs, const TScopeTimebase* timebase)
    : FTrigger(trigger), FChannels(std::move(channels)), FGraphs(graphs), FTimebase(timebase) {
    if (!FChannels.empty()) {
        // The trigger is not told of this channel here, so it must already be on channel 0, as
        // TScopeEngine builds it.
        FTriggerChannel = FChannels[0];
        FTriggerScale = ScaleForIndex(FTriggerChannel->ScaleIndex());
        FLevelMaximum = OffsetLimitSteps(FTriggerChannel->ScaleIndex());
    }
}

void TTriggerControl::SetTriggerMode(int request) {
    const double timePerDiv = FTimebase ? FTimebase->TimePerDiv() : 0.5;
    // Exactly 0.5 s/div already counts as slow, and so does having no timebase. The switch below
    // reads the mode back, since it can differ from the request.
    FTrigger.SetMode(request, timePerDiv >= SlowTimePerDiv);
    switch (FTrigger.Mode()) {
        case tmNormal:
        case tmSingle:
            // Normal and Single start afresh at the frame being filled; Stop joins below, for the
            // level part alone.
            FTrigger.Reset(FTimebase ? FTimebase->SampleIndex() : 0);
            [[fallthrough]];
        case tmStop:
            emit levelPanelEnabledChanged(true);
            FTrigger.SetLevel(FTriggerLevel);
            FTrigger.SetShowMarker(ShowChecked());
            break;
        case tmAuto:
        case tmRoll:
        case tmAutoRoll:
        case tmUpdate:
            emit levelPanelEnabledChanged(false);
            FTrigger.SetShowMarker(false);
            break;
    }
    UpdateAutoRollLabel();
}

void TTriggerControl::UpdateAutoRollLabel() {
    emit autoRollCaptionChanged(FTrigger.Mode() == tmAutoRoll ? QStringLiteral("AUTO-ROLL")
                                                              : QString());
}

void TTriggerControl::ModeItemClicked(int item) {
    FModeItem = item;
    SetTriggerMode(item);
    FGraphs.RedrawGraphs();
}

void TTriggerControl::SetModeItemIndex(int item) {
    // Choosing the current item again from code does nothing, so it neither resets the trigger nor
    // redraws.
    if (item == FModeItem) return;
    emit modeItemShown(item);
    ModeItemClicked(item);
}

void TTriggerControl::ChooseChannel(int index) {
    if (index < 0 || index >= static_cast<int>(FChannels.size())) return;
    FTriggerChannelIndex = index;
    FTriggerChannel = FChannels[index];
    FTrigger.SetChannel(FTriggerChannel);
    // The level is kept in volts, so its step count changes with the scale: 1 V is 5 steps at a
    // scale of 2 and 10 steps at a scale of 1.
    FTriggerScale = ScaleForIndex(FTriggerChannel->ScaleIndex());
    FLevelMaximum = OffsetLimitSteps(FTriggerChannel->ScaleIndex());
    ChooseTriggerImage();
}

void TTriggerControl::ChooseTriggerImage() {
    if (!FTriggerChannel) return;
    // Needed again after each change of layout, or the marker would go to a graph that is not
    // shown.
    FGraphs.SetTriggerImage(&FGraphs.GraphFor(*FTriggerChannel, FGraphs.CurrentKind()));
}

int TTriggerControl::LevelPosition() const { return PixelRound(FTriggerLevel / LevelStep()); }

void TTriggerControl::SetLevelFromPosition(int position) { FTriggerLevel = position * LevelStep(); }

bool TTriggerControl::EnterLevel(double volts) {
    FTriggerLevel = volts;
    const double step = LevelStep();
    // The limits are step counts: a scale of 2 and a limit of 120 hold the level within 24 V of
    // zero. A level exactly on the limit is not reported as limited.
    if (FTriggerLevel > LevelMaximum() * step) {
        FTriggerLevel = LevelMaximum() * step;
        return true;
    }
    if (FTriggerLevel < LevelMinimum() * step) {
        FTriggerLevel = LevelMinimum() * step;
        return true;
    }
    return false;
}

void TTriggerControl::ApplyLevel() {
    FTrigger.SetLevel(FTriggerLevel);
    FTrigger.SetShowMarker(ShowChecked());
    FTrigger.SetShowLevelLine(true);
}
