#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "scope/trigger.h"

class TAnalogChannel;
class TScopeGraphs;

// What the trigger's controls show, as the trigger-mode logic needs it.
class TTriggerView {
public:
    virtual ~TTriggerView() = default;
    // Enables or disables the level panel and every control in it.
    virtual void SetLevelPanelEnabled(bool enabled) = 0;
    // True when the "Show" box is ticked.
    virtual bool ShowChecked() const = 0;
    // Shows a mode list item as chosen, without running the list's handler.
    virtual void ShowModeItem(int item) = 0;
};

// What the trigger-mode logic takes from the rest of the scope.
struct TTriggerControlHooks {
    std::function<double()> TimePerDiv;  // seconds per division of the timebase (0.5 if unset)
    std::function<int()> SampleIndex;    // the intake's write index (0 if unset)
    std::function<void(const QString&)> SetAutoRollCaption;  // AutoRollLabel of the Timebase group
};

// The main window's trigger state and trigger-mode logic: the trigger channel and its index, the
// level the user entered, the trigger channel's scale, the mode list's item, SetTriggerMode and
// UpdateAutoRollLabel. The "Trigger" panel drives it; the intake reads the trigger channel index
// and selects "Stop" after a single shot.
class TTriggerControl {
public:
    TTriggerControl(TTrigger& trigger, std::vector<TAnalogChannel*> channels, TScopeGraphs& graphs,
                    TTriggerControlHooks hooks);

    void SetView(TTriggerView* view) { FView = view; }

    // Applies a mode request (a mode list item, or the trigger's own mode after a timebase change).
    void SetTriggerMode(int request);
    void UpdateAutoRollLabel();

    // The mode list: the item chosen by the user (SetTriggerMode then RedrawGraphs), and the item
    // chosen from code, which runs the same when the item changes.
    void ModeItemClicked(int item);
    void SetModeItemIndex(int item);
    int ModeItemIndex() const { return FModeItem; }

    // Makes channel index the trigger channel (an index outside 0..5 is ignored): the trigger
    // follows it, its scale gives the level step, its graph in the layout shown gets the marker.
    void ChooseChannel(int index);
    // The graph that holds the trigger channel in the layout shown becomes the marker's image.
    void ChooseTriggerImage();

    // The level up-down: a step is a tenth of a division of the trigger channel; the limit
    // comes from the offset limit of its scale.
    double LevelStep() const { return 0.1 * FTriggerScale; }
    int LevelMaximum() const { return FLevelMaximum; }
    int LevelMinimum() const { return -LevelMaximum(); }
    int LevelPosition() const;  // the level in steps
    // The level from an up-down position.
    void SetLevelFromPosition(int position);
    // The level typed by the user, limited to the up-down's range; true when a limit applied.
    bool EnterLevel(double volts);
    // Hands the level to the trigger with the marker as the "Show" box says and the level line
    // for the next redraw.
    void ApplyLevel();

    TTrigger& Trigger() { return FTrigger; }
    TScopeGraphs& Graphs() { return FGraphs; }
    const std::vector<TAnalogChannel*>& Channels() const { return FChannels; }
    TAnalogChannel* TriggerChannel() const { return FTriggerChannel; }
    int TriggerChannelIndex() const { return FTriggerChannelIndex; }
    double TriggerLevel() const { return FTriggerLevel; }
    double TriggerScale() const { return FTriggerScale; }

private:
    bool ShowChecked() const;  // the "Show" box; ticked when there is no view

    TTrigger& FTrigger;
    std::vector<TAnalogChannel*> FChannels;
    TScopeGraphs& FGraphs;
    TTriggerControlHooks FHooks;
    TTriggerView* FView = nullptr;
    TAnalogChannel* FTriggerChannel = nullptr;
    int FTriggerChannelIndex = 0;
    double FTriggerLevel = 0.0;
    double FTriggerScale = 2.0;
    int FLevelMaximum = 120;  // the up-down's limit, set with the trigger channel
    int FModeItem = tmAuto;
};
