#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "scope/channels/referencetrace.h"
#include "scope/display/graphkind.h"
#include "scope/display/graphunderlay.h"
#include "scope/reference/referencepoints.h"

class TAnalogChannel;
class TScopeGraphs;

// The references laid over the scope: at most four traces kept until they are removed, each
// with its own name, a display flag and the channel it belongs to (or none).
//
// A reference is drawn on the graph that holds its channel in the layout shown, at that
// channel's volts per division, or, without a channel, on the first graph of the layout at the
// volts per division of the first channel that graph holds. Its volts are the values as shown
// (a channel's position included when it was taken from the screen), so the channel's position
// does not move it. Its first sample lies on the left edge and its own sample period sets its
// columns against the time per division shown: after a timebase change it keeps its own time
// scale, growing or shrinking on the screen with the timebase. It is drawn in its colour dimmed
// halfway to the background, under the channels' traces.
class TReferenceTraces : public QObject, public TGraphUnderlay {
    Q_OBJECT
public:
    static constexpr int MaxReferences = 4;

    struct TReference {
        TReferenceTrace Trace;
        bool Display = true;
        int Channel = -1;  // index into the scope's channels; -1 for none
    };

    // Draws under the traces of every graph of graphs.
    TReferenceTraces(TScopeGraphs& graphs, const std::vector<TAnalogChannel*>& channels);
    ~TReferenceTraces() override;

    // Adds a reference shown on the graph of channel (an index into the channels; any other value
    // for none) and redraws. Refused, with the reason in error, when four are kept already or the
    // trace has no samples or no sample period above 0. An empty name becomes "Reference n".
    bool Add(const TReferenceTrace& trace, QString& error, int channel = -1);
    // Adds the N values channel shows now (DisplayedValue), with its sample period and colour,
    // named after it.
    bool AddFromScreen(int channel, QString& error);
    // Removes reference index and redraws; an index outside changes nothing.
    void Remove(int index);
    // Shows or hides reference index and redraws.
    void SetDisplay(int index, bool display);

    int Count() const { return static_cast<int>(FReferences.size()); }
    const TReference& At(int index) const { return FReferences[index]; }
    // The colour reference index is drawn in.
    uint32_t DrawnColor(int index) const;
    // The volts per division reference index is drawn at.
    double ScaleOf(int index) const;

    void UnderlayFor(const TMyGraph& graph, std::vector<TUnderlayTrace>& traces) const override;

signals:
    // A reference was added or removed, or its display flag changed.
    void changed();

private:
    const TAnalogChannel* ChannelOf(const TReference& reference) const;
    // The graph of a layout that reference index is drawn on.
    const TMyGraph& GraphOf(const TReference& reference, TGraphKind kind) const;
    double ScaleOn(const TReference& reference, const TMyGraph& graph) const;
    void Changed();

    // The points of a reference on a graph as last worked out, kept until the graph's frame
    // changes, so that redrawing a long reference at a steady screen costs a copy.
    struct TCached {
        const TMyGraph* Graph = nullptr;
        TReferenceFrame Frame;
        std::vector<QPoint> Points;
    };
    const std::vector<QPoint>& PointsOn(int index, const TMyGraph& graph,
                                        const TReferenceFrame& frame) const;

    TScopeGraphs& FGraphs;
    const std::vector<TAnalogChannel*>& FChannels;
    std::vector<TReference> FReferences;
    mutable std::vector<std::vector<TCached>> FCache;  // one list a reference
    int FAdded = 0;                                    // references added so far, for the names
};
