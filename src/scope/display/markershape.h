#pragma once

#include <cstdint>

// What one level marker draws on an image: the two triangles and/or the level line at Row, in
// the trigger channel's colour. Taken from the trigger at a redraw, painted when the image is.
struct TMarkerShape {
    int Row = 0;
    int Width = 0;
    int Size = 4;        // how far a triangle reaches from the edge, and above and below Row
    uint32_t Color = 0;  // 0x00BBGGRR
    bool Triangles = false;
    bool Line = false;
};
