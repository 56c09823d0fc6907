#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class TAnalogChannel;
class TScopeGraphs;

// The logic of the "Vertical" group: the channel it edits (FVerticalChannel), that channel's
// scale from the scale list (FVerticalScale), its offset in steps of a tenth of a division with
// the limit of its scale, its display flag, colour and name.
class TVerticalControl {
public:
    TVerticalControl(std::vector<TAnalogChannel*> channels, TScopeGraphs& graphs);

    // Makes channel index (0..5) the one the controls edit; other indices are ignored.
    void ChooseChannel(int index);
    int ChannelIndex() const { return FChannelIndex; }
    TAnalogChannel& Channel() const { return *FChannels[FChannelIndex]; }
    TAnalogChannel& ChannelAt(int index) const;
    int ChannelCount() const { return static_cast<int>(FChannels.size()); }

    // A scale list item (0..10): the channel takes the scale, mapped onto the height of the
    // layout shown with 8 divisions, and the graphs are redrawn. Other items are ignored.
    void ChooseScale(int item);
    double VerticalScale() const { return FVerticalScale; }

    // The position up-down: one step is a tenth of a division of the scale chosen; its limit
    // comes from the offset limit of that scale.
    double PositionStep() const { return 0.1 * FVerticalScale; }
    int PositionMaximum() const { return FPositionMaximum; }
    int PositionMinimum() const { return -FPositionMaximum; }
    // The channel's offset in steps.
    int PositionInSteps() const;
    // An up-down position becomes the channel's offset.
    void SetPositionFromSteps(int steps);
    // An offset typed by the user becomes the channel's offset, held inside the up-down's range;
    // true when a limit applied.
    bool EnterPosition(double volts);
    // Shows the channel at its offset: redraws the graphs.
    void ApplyPosition();

    // The display flag of channel index; redraws.
    void SetDisplay(int index, bool display);
    // The colour of the channel edited (0x00BBGGRR); redraws.
    void SetColor(uint32_t color);
    // The name of channel index.
    void SetName(int index, const QString& name);

private:
    std::vector<TAnalogChannel*> FChannels;
    TScopeGraphs& FGraphs;
    int FChannelIndex = 0;
    double FVerticalScale = 2.0;
    int FPositionMaximum = 120;
};
