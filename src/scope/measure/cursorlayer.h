#pragma once

#include <cstdint>
#include <vector>

#include "scope/measure/cursorreadout.h"

class QImage;
class QPainter;
class TAnalogChannel;
class TMyGraph;
class TScopeCursors;

// One cursor as drawn on a graph: a column (time cursor) or a row (voltage cursor) of its image.
struct TCursorMark {
    TCursorId Id = cuT1;
    int Pixel = 0;
};

// The cursors that are on and belong on a graph: the time cursors on every graph that holds a
// channel, the voltage cursors on the graph that holds the channel they measure.
std::vector<TCursorMark> CursorMarks(const TScopeCursors& cursors, const TMyGraph& graph);

// The cursors' colour: the first of a few plain colours that no channel uses and that is
// neither the background nor the grid. Colours are 0x00BBGGRR.
uint32_t CursorColor(const std::vector<TAnalogChannel*>& channels, uint32_t background,
                     uint32_t grid);

// Draws the marks, each a one-pixel line across the image with its name ("t1", "V2") at one
// end, in image coordinates. A cursor covers only pixels where the graph's image under it shows
// the background colour, so every pixel of a trace, the grid and the trigger marker stays as it
// is: the traces stay readable where a cursor crosses them.
void PaintCursorMarks(QPainter& painter, const QImage& under, const std::vector<TCursorMark>& marks,
                      uint32_t color, uint32_t background);
