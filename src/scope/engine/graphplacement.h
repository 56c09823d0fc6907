#pragma once

#include <vector>

#include "scope/display/graphkind.h"

class TAnalogChannel;
class TScopeGraphs;
class TTriggerControl;

// The logic of the "Graph" group: which layout is shown, the grid, and on which dual and quad
// graph each channel goes (the channel the "Goes on" lists edit is FGraphChannel).
class TGraphPlacement {
public:
    TGraphPlacement(std::vector<TAnalogChannel*> channels, TScopeGraphs& graphs,
                    TTriggerControl& triggerControl);

    // Shows a layout: it becomes the current graph and every channel is mapped onto the size of
    // its images (10 x 8 divisions). The caller then chooses the marker's image and redraws.
    void ShowLayout(TGraphKind kind);
    // Grid on or off on all seven graphs; redraws.
    void SetGrid(bool grid);
    // Draws the layout shown with the trigger's marker.
    void Redraw();

    // Makes channel index (0..5) the one the "Goes on" lists edit; other indices are ignored.
    void ChooseChannel(int index);
    int ChannelIndex() const { return FChannelIndex; }
    TAnalogChannel& Channel() const { return *FChannels[FChannelIndex]; }
    const std::vector<TAnalogChannel*>& Channels() const { return FChannels; }

    // Moves the graph channel to dual graph d (0 "Top", 1 "Bottom") or quad graph q (0..3): out
    // of its old graph's list, onto the end of the new one. The marker goes to the graph of that
    // kind that holds the trigger channel, whatever layout is shown; then the graphs are
    // redrawn. The same place, or one outside the list, changes nothing.
    void MoveToDual(int d);
    void MoveToQuad(int q);

private:
    std::vector<TAnalogChannel*> FChannels;
    TScopeGraphs& FGraphs;
    TTriggerControl& FTriggerControl;
    int FChannelIndex = 0;
};
