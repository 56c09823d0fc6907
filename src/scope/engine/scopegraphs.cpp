/*
 * Owns the images and graphs of three layouts and directs work to the graphs of one of them. A
 * channel is registered in every layout at once, so a change of layout only moves FCurrentGraph,
 * whose kind then tells ForEachOf which graphs to visit. Redrawing paints those graphs and then
 * the trigger's marker.
 */
#include "scope/engine/scopegraphs.h"

#include <algorithm>

#include "scope/channels/analogchannel.h"
#include "scope/trigger/trigger.h"

TScopeGraphs::TScopeGraphs(int nbPoints) {
    TGraphParams params;
    params.NbPoints = nbPoints;
    params.BackColor = BackColor;
    params.GridColor = GridColor;
    params.XDivisions = XDivisions;
    params.YDivisions = YDivisions;
    params.Grid = true;

    // The graphs share params; only the height, image and kind differ per call. Slot 0 is the
    // single graph, 1 and 2 the dual ones, 3 to 6 the quad ones. FImages is a fixed array, so the
    // image addresses handed out hold as long as this object.
    auto build = [&](int slot, int height, TGraphKind kind) {
        FImages[slot] = QImage(ImageWidth, height, QImage::Format_RGB32);
        params.Image = &FImages[slot];
        params.Kind = kind;
        return std::make_unique<TMyGraph>(params);
    };
    FSingleGraph = build(0, SingleHeight, gkSingle);
    for (int i = 0; i < 2; ++i) FDualGraphs[i] = build(1 + i, DualHeight, gkDual);
    for (int i = 0; i < 4; ++i) FQuadGraphs[i] = build(3 + i, QuadHeight, gkQuad);
    FCurrentGraph = FSingleGraph.get();
    FTriggerImage = FSingleGraph.get();
}

TMyGraph& TScopeGraphs::Dual(int index) { return *FDualGraphs[std::clamp(index, 0, 1)]; }

TMyGraph& TScopeGraphs::Quad(int index) { return *FQuadGraphs[std::clamp(index, 0, 3)]; }

// Moves the pointer alone: the trigger image stays where it was, the channels keep their mapping
// and nothing is redrawn, so the caller must see to these.
void TScopeGraphs::SetCurrent(TGraphKind kind) {
    switch (kind) {
        case gkSingle:
            FCurrentGraph = FSingleGraph.get();
            break;
        case gkDual:
            FCurrentGraph = FDualGraphs[0].get();
            break;
        case gkQuad:
            FCurrentGraph = FQuadGraphs[0].get();
            break;
    }
}

TMyGraph& TScopeGraphs::GraphFor(const TAnalogChannel& channel, TGraphKind kind) {
    switch (kind) {
        case gkDual:
            return Dual(channel.DualIndex());
        case gkQuad:
            return Quad(channel.QuadIndex());
        case gkSingle:
            break;
    }
    return Single();
}

void TScopeGraphs::AddChannel(TAnalogChannel* channel) {
    if (!channel) return;
    FSingleGraph->AddChannel(channel);
    Dual(channel->DualIndex()).AddChannel(channel);
    Quad(channel->QuadIndex()).AddChannel(channel);
}

void TScopeGraphs::SetGrid(bool grid) {
    FSingleGraph->SetGrid(grid);
    for (auto& graph : FDualGraphs) graph->SetGrid(grid);
    for (auto& graph : FQuadGraphs) graph->SetGrid(grid);
}

void TScopeGraphs::ResizeGraph(TMyGraph& graph, int width, int height) {
    // A graph of a hidden layout takes its size but leaves its channels alone, because they are
    // mapped onto the layout shown.
    if (!graph.SetSize(width, height) || graph.Kind() != CurrentKind()) return;
    for (TAnalogChannel* channel : graph.Channels())
        channel->Resize(width, height, XDivisions, YDivisions);
    RedrawGraphs();
}

template <typename F>
void TScopeGraphs::ForEachOf(TGraphKind kind, F f) {
    switch (kind) {
        case gkSingle:
            f(*FSingleGraph);
            break;
        case gkDual:
            for (auto& graph : FDualGraphs) f(*graph);
            break;
        case gkQuad:
            for (auto& graph : FQuadGraphs) f(*graph);
            break;
    }
}

void TScopeGraphs::FramePoints(int last) { FramePoints(CurrentKind(), last); }

void TScopeGraphs::RollPoints(int last) { RollPoints(CurrentKind(), last); }

void TScopeGraphs::FramePoints(TGraphKind kind, int last) {
    ForEachOf(kind, [last](TMyGraph& graph) { graph.FramePoints(last); });
}

void TScopeGraphs::RollPoints(TGraphKind kind, int last) {
    ForEachOf(kind, [last](TMyGraph& graph) { graph.RollPoints(last); });
}

void TScopeGraphs::RedrawGraphs() {
    ForEachOf(CurrentKind(), [](TMyGraph& graph) { graph.Draw(); });
    // The marker follows the graphs so that it lies over what they drew.
    if (FTrigger && FTriggerImage) FTrigger->DrawMarker(*FTriggerImage);
    ++FRedraws;
}
