#pragma once

#include <QImage>
#include <array>
#include <memory>

#include "scope/display/graphkind.h"
#include "scope/display/mygraph.h"

class TAnalogChannel;
class TTrigger;

// The seven scope graphs and their images: one single graph (AnalogSingleImage, 501 x 321),
// two dual graphs (AnalogDual1Image "Top", AnalogDual2Image "Bottom", 501 x 161) and four quad
// graphs (AnalogQuad1Image .. AnalogQuad4Image, 501 x 81), with the layout shown, the image that
// carries the trigger's level marker, and RedrawGraphs. The sizes are the design sizes; each
// image then takes the size it is shown at (ResizeGraph), and every channel is mapped onto the
// graph that holds it in the layout shown.
class TScopeGraphs {
public:
    static constexpr int ImageWidth = 501;
    static constexpr int SingleHeight = 321;
    static constexpr int DualHeight = 161;
    static constexpr int QuadHeight = 81;
    static constexpr uint32_t BackColor = 0xC0C0C0;  // silver
    static constexpr uint32_t GridColor = 0x808080;  // grey
    static constexpr int XDivisions = 10;
    static constexpr int YDivisions = 8;

    explicit TScopeGraphs(int nbPoints);
    TScopeGraphs(const TScopeGraphs&) = delete;
    TScopeGraphs& operator=(const TScopeGraphs&) = delete;

    TMyGraph& Single() { return *FSingleGraph; }
    TMyGraph& Dual(int index);  // 0 "Top", 1 "Bottom"; an index outside is taken to the nearest
    TMyGraph& Quad(int index);  // 0 "First" .. 3 "Fourth"; likewise

    // The layout shown: FCurrentGraph is the single graph, dual graph 0 or quad graph 0.
    TMyGraph& Current() { return *FCurrentGraph; }
    TGraphKind CurrentKind() const { return FCurrentGraph->Kind(); }
    void SetCurrent(TGraphKind kind);

    // The graph of a layout that holds a channel: the single graph, dual graph DualIndex or
    // quad graph QuadIndex.
    TMyGraph& GraphFor(const TAnalogChannel& channel, TGraphKind kind);
    // Adds a channel to the single graph, its dual graph and its quad graph.
    void AddChannel(TAnalogChannel* channel);
    // Grid on or off on all seven graphs.
    void SetGrid(bool grid);
    // A graph shown at another size: its image takes that size and, when its layout is the one
    // shown, the channels it holds are mapped onto it and the layout is redrawn.
    void ResizeGraph(TMyGraph& graph, int width, int height);

    // FramePoints / RollPoints on every graph of the layout shown, or of a given layout.
    void FramePoints(int last);
    void RollPoints(int last);
    void FramePoints(TGraphKind kind, int last);
    void RollPoints(TGraphKind kind, int last);

    // The trigger whose marker RedrawGraphs draws, and the graph whose image carries it.
    void SetTrigger(TTrigger* trigger) { FTrigger = trigger; }
    TTrigger* Trigger() const { return FTrigger; }
    void SetTriggerImage(TMyGraph* graph) { FTriggerImage = graph; }
    TMyGraph* TriggerImage() const { return FTriggerImage; }

    // Draws the graphs of the layout shown, then the trigger's marker on the trigger image.
    void RedrawGraphs();
    // How many redraws there have been: whoever follows the screen sees that it changed.
    unsigned Redraws() const { return FRedraws; }

private:
    template <typename F>
    void ForEachOf(TGraphKind kind, F f);

    std::array<QImage, 7> FImages;
    std::unique_ptr<TMyGraph> FSingleGraph;
    std::array<std::unique_ptr<TMyGraph>, 2> FDualGraphs;
    std::array<std::unique_ptr<TMyGraph>, 4> FQuadGraphs;
    TMyGraph* FCurrentGraph = nullptr;
    TTrigger* FTrigger = nullptr;
    TMyGraph* FTriggerImage = nullptr;
    unsigned FRedraws = 0;
};
