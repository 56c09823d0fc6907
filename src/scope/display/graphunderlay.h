#pragma once

#include <QPoint>
#include <cstdint>
#include <vector>

class TMyGraph;

// A trace drawn on a graph under its channels' traces.
struct TUnderlayTrace {
    uint32_t Color = 0;  // 0x00BBGGRR, as it is drawn
    std::vector<QPoint> Points;
};

// Whatever a graph draws under its channels' traces, asked for each time the graph is drawn.
class TGraphUnderlay {
public:
    virtual ~TGraphUnderlay() = default;
    // Makes traces hold exactly what goes under the channels of graph, first drawn first. The
    // vector is the graph's own and keeps what it held the last time, so its storage is reused.
    virtual void UnderlayFor(const TMyGraph& graph, std::vector<TUnderlayTrace>& traces) const = 0;
};
