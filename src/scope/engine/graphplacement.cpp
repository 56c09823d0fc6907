/*
 * Controls which layout is shown and which dual and quad graph holds each channel. A move keeps
 * the index stored in the channel and the graphs' channel lists in step, then redraws. The graphs
 * and the trigger control are held by reference and must outlive this object.
 */
#include "scope/engine/graphplacement.h"

#include "scope/channels/analogchannel.h"
#include "scope/engine/scopegraphs.h"
#include "scope/engine/triggercontrol.h"

TGraphPlacement::TGraphPlacement(std::vector<TAnalogChannel*> channels, TScopeGraphs& graphs,
                                 TTriggerControl& triggerControl)
    : FChannels(std::move(channels)), FGraphs(graphs), FTriggerControl(triggerControl) {}

void TGraphPlacement::ShowLayout(TGraphKind kind) {
    FGraphs.SetCurrent(kind);
    // Every image of a layout has the same size, so each channel takes the mapping of the
    // layout shown whichever of its images holds it.
    for (TAnalogChannel* channel : FChannels) {
        const TMyGraph& graph = FGraphs.GraphFor(*channel, kind);
        channel->Resize(graph.Width(), graph.Height(), TScopeGraphs::XDivisions,
                        TScopeGraphs::YDivisions);
    }
}

void TGraphPlacement::SetGrid(bool grid) {
    FGraphs.SetGrid(grid);
    FGraphs.RedrawGraphs();
}

void TGraphPlacement::Redraw() { FGraphs.RedrawGraphs(); }

void TGraphPlacement::ChooseChannel(int index) {
    // An ignored index keeps the earlier choice, so Channel() stays within a list that is not
    // empty.
    if (index < 0 || index >= static_cast<int>(FChannels.size())) return;
    FChannelIndex = index;
}

void TGraphPlacement::MoveToDual(int d) {
    TAnalogChannel& channel = Channel();
    if (d < 0 || d > 1 || d == channel.DualIndex()) return;
    // The old graph is found through the channel's index, so removal must come before
    // SetDualIndex; otherwise the channel would stay in the old list.
    FGraphs.Dual(channel.DualIndex()).RemoveChannel(&channel);
    channel.SetDualIndex(d);
    FGraphs.Dual(d).AddChannel(&channel);
    if (TAnalogChannel* trigger = FTriggerControl.TriggerChannel())
        FGraphs.SetTriggerImage(&FGraphs.Dual(trigger->DualIndex()));
    FGraphs.RedrawGraphs();
}

// Follows the same order as MoveToDual and leaves the dual index alone. The trigger's graph is
// looked up after the move because the moved channel may be the trigger itself.
void TGraphPlacement::MoveToQuad(int q) {
    TAnalogChannel& channel = Channel();
    if (q < 0 || q > 3 || q == channel.QuadIndex()) return;
    FGraphs.Quad(channel.QuadIndex()).RemoveChannel(&channel);
    channel.SetQuadIndex(q);
    FGraphs.Quad(q).AddChannel(&channel);
    if (TAnalogChannel* trigger = FTriggerControl.TriggerChannel())
        FGraphs.SetTriggerImage(&FGraphs.Quad(trigger->QuadIndex()));
    FGraphs.RedrawGraphs();
}
