#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "scope/trigger/trigger.h"

class TAnalogChannel;
class TScopeGraphs;
class TScopeTimebase;

// The main window's trigger state and trigger-mode logic: the trigger channel and its index, the
// level the user entered, the trigger channel's scale, the mode list's item, SetTriggerMode and
// UpdateAutoRollLabel. The "Trigger" panel drives it and shows what its signals say; the intake
// reads the trigger channel index and selects "Stop" after a single shot.
class TTriggerControl : public QObject {
    Q_OBJECT
public:
    // timebase gives the time per division and the intake's write index (none: 0.5 s/div and
    // index 0).
    TTriggerControl(TTrigger& trigger, std::vector<TAnalogChannel*> channels, TScopeGraphs& graphs,
                    const TScopeTimebase* timebase = nullptr);

    // The "Show" box, ticked at start-up.
    bool ShowChecked() const { return FShowChecked; }
    void SetShowChecked(bool checked) { FShowChecked = checked; }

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
    // The channel whose value opens each frame (the write index moves on as it arrives): the
    // trigger channel, or "In 1" when the trigger channel is a math channel, which the board does
    // not send.
    int FrameSlot() const { return FTriggerChannelIndex < FrameSlots ? FTriggerChannelIndex : 0; }
    double TriggerLevel() const { return FTriggerLevel; }
    double TriggerScale() const { return FTriggerScale; }

signals:
    // The level panel and every control in it.
    void levelPanelEnabledChanged(bool enabled);
    // A mode list item chosen from code, to be shown without running the list's handler.
    void modeItemShown(int item);
    // AutoRollLabel of the "Timebase" group: "AUTO-ROLL" or empty.
    void autoRollCaptionChanged(const QString& caption);

private:
    static constexpr int FrameSlots = 6;  // the board's channels

    TTrigger& FTrigger;
    std::vector<TAnalogChannel*> FChannels;
    TScopeGraphs& FGraphs;
    const TScopeTimebase* FTimebase;
    bool FShowChecked = true;
    TAnalogChannel* FTriggerChannel = nullptr;
    int FTriggerChannelIndex = 0;
    double FTriggerLevel = 0.0;
    double FTriggerScale = 2.0;
    int FLevelMaximum = 120;  // the up-down's limit, set with the trigger channel
    int FModeItem = tmAuto;
};
