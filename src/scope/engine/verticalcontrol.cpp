/*
 * Edits one channel at a time for the vertical controls. Scale, display and colour changes redraw
 * at once, while a new position waits in the channel for ApplyPosition. ChooseChannel moves only
 * the index; the scale and position limit kept here are renewed by ChooseScale, which must
 * therefore follow with the new channel's scale item before steps are used.
 */
#include "scope/engine/verticalcontrol.h"

#include "scope/channels/analogchannel.h"
#include "scope/channels/pixelmath.h"
#include "scope/channels/timebase.h"
#include "scope/engine/scopegraphs.h"

TVerticalControl::TVerticalControl(std::vector<TAnalogChannel*> channels, TScopeGraphs& graphs)
    : FChannels(std::move(channels)), FGraphs(graphs) {
    if (!FChannels.empty()) {
        FVerticalScale = ScaleForIndex(FChannels[0]->ScaleIndex());
        FPositionMaximum = OffsetLimitSteps(FChannels[0]->ScaleIndex());
    }
}

void TVerticalControl::ChooseChannel(int index) {
    if (index < 0 || index >= ChannelCount()) return;
    FChannelIndex = index;
}

TAnalogChannel& TVerticalControl::ChannelAt(int index) const {
    // A bad index throws std::out_of_range, a negative one too since it becomes a huge size_t;
    // SetDisplay and SetName ignore it instead.
    return *FChannels.at(static_cast<size_t>(index));
}

void TVerticalControl::ChooseScale(int item) {
    if (item < 0 || item >= ScaleCount) return;
    FVerticalScale = ScaleTable[item];
    TAnalogChannel& channel = Channel();
    // The height of the image that shows the channel in the layout shown.
    const int height = FGraphs.GraphFor(channel, FGraphs.CurrentKind()).Height();
    // Pixels per volt depend on the image: a division is about 40 pixels on a height of 321 but 10
    // on a height of 81.
    channel.SetVertical(FVerticalScale, height, TScopeGraphs::YDivisions);
    channel.SetScaleIndex(item);
    FPositionMaximum = OffsetLimitSteps(item);
    FGraphs.RedrawGraphs();
}

int TVerticalControl::PositionInSteps() const {
    return PixelRound(Channel().Position() / PositionStep());
}

void TVerticalControl::SetPositionFromSteps(int steps) {
    Channel().SetPosition(steps * PositionStep());
}

bool TVerticalControl::EnterPosition(double volts) {
    const double step = PositionStep();
    double position = volts;
    bool limited = false;
    if (position > PositionMaximum() * step) {
        position = PositionMaximum() * step;
        limited = true;
    } else if (position < PositionMinimum() * step) {
        position = PositionMinimum() * step;
        limited = true;
    }
    // A value in range is passed on unrounded: at a scale of 1, 0.23 V stays 0.23 V while
    // PositionInSteps gives 2.
    Channel().SetPosition(position);
    return limited;
}

void TVerticalControl::ApplyPosition() { FGraphs.RedrawGraphs(); }

void TVerticalControl::SetDisplay(int index, bool display) {
    if (index < 0 || index >= ChannelCount()) return;
    FChannels[index]->SetDisplay(display);
    FGraphs.RedrawGraphs();
}

void TVerticalControl::SetColor(uint32_t color) {
    Channel().SetColor(color);
    FGraphs.RedrawGraphs();
}

void TVerticalControl::SetName(int index, const QString& name) {
    if (index < 0 || index >= ChannelCount()) return;
    // A new name causes no redraw here.
    FChannels[index]->SetName(name);
}
